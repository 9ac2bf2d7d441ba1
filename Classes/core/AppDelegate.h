#pragma once

#include "Classes/core/Feature.h"
#include "engine/app/Application.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <vector>

// The application object the platform creates once and drives: the start-up
// when launching has finished, the frame loop and music around background
// and foreground, and the one setting written when it is destroyed.
class AppDelegate : public eng::Application
{
public:
	using SceneFactory = std::function<eng::RefPtr<eng::Scene>()>;

	// What the feature libraries above the core plug into the start-up; the
	// composition root (GameFeatures::ForStartUp) fills it.
	struct Features
	{
		// Builds the scene shown at launch; the placeholder scene when empty.
		SceneFactory firstScene;
		// At launch, before the first scene is built, each in turn adds its
		// reply rows and links itself to the hub.
		std::vector<Feature> list;
	};

	// Written by a hub operation nothing calls; read by nothing.
	static bool isAbleMusic;

	// The settings that turn music and sound effects off, true meaning off.
	static constexpr const char *MusicOffKey = "musicmucis";
	static constexpr const char *SoundOffKey = "musicsound";

	// Adds each feature's reply rows and links it to the hub, in turn; the
	// launch does it, and so do tests that build a world without one.
	static void PlugIn(const std::vector<Feature> &list);

	explicit AppDelegate(Features features = Features());
	// Joins the table loader and writes "musicsound" false (sound effects on
	// at the next start).
	~AppDelegate() override;

	// Reads the client configuration, the general table and the language
	// table, adds every feature's reply rows and links, builds the first
	// scene, starts the table loader and runs the scene. True.
	bool didFinishLaunching() override;
	// Stops the frame loop, then pauses the background music.
	void didEnterBackground() override;
	// Restarts the frame loop, then resumes the background music.
	void willEnterForeground() override;

private:
	Features features;
};
