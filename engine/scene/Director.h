#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchRouter.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <cstdint>
#include <memory>

namespace eng {

class Renderer;

// The frame loop and the screen: owns the running scene, the scheduler and
// the action manager, and the integer clock (microseconds). step() runs one
// frame: the pending scene switch, finished work from other threads, timers,
// updates, actions, drawing, then the autorelease pool.
class Director
{
public:
	static constexpr int64_t kMicrosPerSecond = 1000000;

	static Director &getInstance();
	Director(const Director &) = delete;
	Director &operator=(const Director &) = delete;

	// Screen: a 960 x 640 design area stretched to the window (exact fit), so
	// the whole design area is visible.
	Size getWinSize() const { return designSize; }
	Size getVisibleSize() const { return designSize; }
	Vec2 getVisibleOrigin() const { return Vec2(); }
	void setFrameSize(const Size &size) { frameSize = size; }
	Size getFrameSize() const { return frameSize; }
	Size getWinSizeInPixels() const { return frameSize; }
	float getScaleX() const { return frameSize.width / designSize.width; }
	float getScaleY() const { return frameSize.height / designSize.height; }

	// Scenes. The Director retains the running and the pending scene.
	// The first scene enters at once.
	void runWithScene(Scene *scene);
	// Takes effect at the start of the next step: the old scene's exit hooks,
	// its clean-up and release, then the new scene's enter hooks. A second
	// call before then replaces the pending scene.
	void replaceScene(Scene *scene);
	Scene *getRunningScene() const { return running.get(); }
	// The running scene as T, or null when there is none or it is another kind.
	template <class T>
	T *getRunningSceneAs() const { return dynamic_cast<T *>(running.get()); }
	Scene *getPendingScene() const { return pending.get(); }

	// Frame loop. While stopped, or after end(), step() does nothing at all.
	void stopAnimation() { animating = false; }
	void startAnimation() { animating = true; }
	bool isAnimating() const { return animating; }
	// Ends the run: the next step frees every scene, node and action.
	void end() { endRequested = true; }
	bool isEnded() const { return ended; }
	// One frame; false when nothing ran (stopped or ended).
	bool step();
	// Runs `frames` steps.
	void stepFrames(int frames);
	// Steps until the clock has advanced by at least `seconds`.
	void advance(double seconds);

	// The frame interval (1/60 s by default). Rates that are whole frames per
	// second are kept exact: 60 frames make exactly one second.
	void setAnimationInterval(double seconds);
	double getAnimationInterval() const;
	int64_t getTime() const { return now; }
	double getTimeSeconds() const { return static_cast<double>(now) / kMicrosPerSecond; }
	int64_t getFrameCount() const { return frameCount; }
	float getDeltaTime() const { return static_cast<float>(lastDelta) / kMicrosPerSecond; }

	Scheduler &getScheduler() { return scheduler; }
	ActionManager &getActionManager() { return actionManager; }
	// Input: layers of the running scene register here; the platform (or a
	// test) feeds touches and keys in.
	TouchRouter &getTouchRouter() { return touchRouter; }
	KeypadDispatcher &getKeypadDispatcher() { return keypadDispatcher; }

	// Drawing: none by default (headless).
	void setRenderer(std::unique_ptr<Renderer> renderer);
	Renderer *getRenderer() const { return renderer.get(); }

	// Frees every scene, node, timer, action and cached image, drops tasks
	// queued for the main thread, and restores the defaults (clock at zero,
	// 1/60 s, running loop). Tests call it so that each starts clean.
	void reset();

private:
	Director();
	~Director();

	void purge();
	void switchScene();
	// Exit hooks, clean-up and release of a scene leaving the screen.
	static void retire(RefPtr<Scene> scene);

	Size designSize{960, 640};
	Size frameSize{960, 640};
	RefPtr<Scene> running;
	RefPtr<Scene> pending;
	Scheduler scheduler;
	ActionManager actionManager;
	TouchRouter touchRouter;
	KeypadDispatcher keypadDispatcher;
	std::unique_ptr<Renderer> renderer;
	bool animating = true;
	bool endRequested = false;
	bool ended = false;
	int64_t now = 0;
	int64_t lastDelta = 0;
	int64_t frameCount = 0;
	// Frame times are base + frames * numerator / denominator, so no rounding drifts.
	int64_t clockBase = 0;
	int64_t framesSinceBase = 0;
	int64_t intervalNumerator = kMicrosPerSecond;
	int64_t intervalDenominator = 60;
};

} // namespace eng
