#include "engine/scene/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Caches hold textures and frames by name; they go with the scenes.
void purgeCaches()
{
	SpriteFrameCache::getInstance().removeSpriteFrames();
	TextureCache::getInstance().removeAllTextures();
}

} // namespace

Director &Director::getInstance()
{
	// Never destroyed: nodes freed at exit would otherwise call into a
	// Director that is already gone.
	static Director *director = new Director();
	return *director;
}

Director::Director() = default;

Director::~Director() = default;

void Director::runWithScene(Scene *scene)
{
	if(!scene)
	{
		log("Director::runWithScene: null scene ignored");
		return;
	}
	if(running)
	{
		replaceScene(scene);
		return;
	}
	running = scene;
	running->onEnter();
}

void Director::replaceScene(Scene *scene)
{
	if(!scene)
	{
		log("Director::replaceScene: null scene ignored");
		return;
	}
	if(!running)
	{
		runWithScene(scene);
		return;
	}
	pending = scene;
}

void Director::switchScene()
{
	RefPtr<Scene> incoming = std::move(pending);
	pending.reset();
	if(incoming == running)
		return;
	// Touches that began on the old scene end with it.
	touchRouter.cancelAllTouches();
	// Usually the last reference: the old scene is destroyed here, before
	// the new one enters.
	retire(std::move(running));
	running = std::move(incoming);
	running->onEnter();
}

void Director::retire(RefPtr<Scene> scene)
{
	if(!scene)
		return;
	if(scene->isRunning())
		scene->onExit();
	scene->cleanup();
}

bool Director::step()
{
	if(ended || !animating)
		return false;
	if(endRequested)
	{
		purge();
		ended = true;
		return false;
	}
	++frameCount;
	++framesSinceBase;
	int64_t next = clockBase + framesSinceBase * intervalNumerator / intervalDenominator;
	lastDelta = next - now;
	now = next;

	if(pending)
		switchScene();
	MainThreadQueue::getInstance().drain();
	scheduler.tick(now, lastDelta);
	actionManager.update(lastDelta);
	if(renderer && running)
	{
		renderer->beginFrame();
		running->visit(*renderer, AffineTransform::identity());
		renderer->endFrame();
	}
	AutoreleasePool::getInstance().drain();
	return true;
}

void Director::stepFrames(int frames)
{
	for(int i = 0; i < frames; ++i)
		step();
}

void Director::advance(double seconds)
{
	int64_t until = now + std::llround(seconds * kMicrosPerSecond);
	while(now < until && step())
	{
	}
}

void Director::setAnimationInterval(double seconds)
{
	if(!(seconds > 0))
	{
		log("Director::setAnimationInterval: %f s refused", seconds);
		return;
	}
	clockBase = now;
	framesSinceBase = 0;
	double rate = 1.0 / seconds;
	double wholeRate = std::round(rate);
	if(wholeRate >= 1 && std::fabs(rate - wholeRate) < 1e-6 * rate)
	{
		intervalNumerator = kMicrosPerSecond;
		intervalDenominator = static_cast<int64_t>(wholeRate);
	}
	else
	{
		intervalNumerator = std::max<int64_t>(1, std::llround(seconds * kMicrosPerSecond));
		intervalDenominator = 1;
	}
}

double Director::getAnimationInterval() const
{
	return static_cast<double>(intervalNumerator) / static_cast<double>(intervalDenominator) / kMicrosPerSecond;
}

void Director::setRenderer(std::unique_ptr<Renderer> value)
{
	renderer = std::move(value);
}

void Director::purge()
{
	// Pending work may hold nodes; drop it first so they can go.
	MainThreadQueue::getInstance().clear();
	RefPtr<Scene> incoming = std::move(pending);
	incoming.reset();
	touchRouter.cancelAllTouches();
	retire(std::move(running));
	// Freeing one kind of object can free another (an action's callback
	// target, a node's pending autorelease): repeat until all are empty.
	for(int round = 0; round < 8; ++round)
	{
		actionManager.removeAll();
		scheduler.unscheduleAll();
		purgeCaches();
		AutoreleasePool::getInstance().drainAll();
		MainThreadQueue::getInstance().clear();
	}
}

void Director::reset()
{
	purge();
	renderer.reset();
	animating = true;
	endRequested = false;
	ended = false;
	now = 0;
	lastDelta = 0;
	frameCount = 0;
	clockBase = 0;
	framesSinceBase = 0;
	intervalNumerator = kMicrosPerSecond;
	intervalDenominator = 60;
	frameSize = designSize;
	scheduler.tick(0, 0);
}

} // namespace eng
