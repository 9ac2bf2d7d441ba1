#pragma once

#include "engine/app/Application.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <vector>

class NetManager;

// The application object the platform creates once and drives: the start-up
// when launching has finished, the frame loop and music around background
// and foreground, and the one setting written when it is destroyed.
class AppDelegate : public eng::Application
{
public:
	using SceneFactory = std::function<eng::RefPtr<eng::Scene>()>;
	using ReplyRows = std::function<void(NetManager &)>;

	// What the feature libraries above the core plug into the start-up.
	struct Features
	{
		// Builds the scene shown at launch; the placeholder scene when empty.
		SceneFactory firstScene;
		// Each adds its subsystem's rows to the reply table, at launch,
		// before the first scene is built.
		std::vector<ReplyRows> replyRows;
	};

	// Written by a hub operation nothing calls; read by nothing.
	static bool isAbleMusic;

	// The settings that turn music and sound effects off, true meaning off.
	static constexpr const char *MusicOffKey = "musicmucis";
	static constexpr const char *SoundOffKey = "musicsound";

	explicit AppDelegate(Features features = Features());
	// Joins the table loader and writes "musicsound" false (sound effects on
	// at the next start).
	~AppDelegate() override;

	// Reads the client configuration, the general table and the language
	// table, adds the reply rows, builds the first scene, starts the table
	// loader and runs the scene. True.
	bool didFinishLaunching() override;
	// Stops the frame loop, then pauses the background music.
	void didEnterBackground() override;
	// Restarts the frame loop, then resumes the background music.
	void willEnterForeground() override;

private:
	Features features;
};
