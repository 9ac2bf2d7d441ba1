#pragma once

#include "engine/app/Application.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

#include <functional>

// The application object the platform creates once and drives: the start-up
// when launching has finished, the frame loop and music around background
// and foreground, and the one setting written when it is destroyed.
class AppDelegate : public eng::Application
{
public:
	using SceneFactory = std::function<eng::RefPtr<eng::Scene>()>;

	// Written by a hub operation nothing calls; read by nothing.
	static bool isAbleMusic;

	// `firstScene` builds the scene shown at launch; the placeholder scene
	// until the game has its login screen.
	explicit AppDelegate(SceneFactory firstScene = nullptr);
	// Joins the table loader and writes "musicsound" false (sound effects on
	// at the next start).
	~AppDelegate() override;

	// Reads the client configuration, the general table and the language
	// table, builds the first scene, starts the table loader and runs the
	// scene. True.
	bool didFinishLaunching() override;
	// Stops the frame loop, then pauses the background music.
	void didEnterBackground() override;
	// Restarts the frame loop, then resumes the background music.
	void willEnterForeground() override;

private:
	SceneFactory firstScene;
};
