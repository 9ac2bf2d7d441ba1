/*
 * Keeps a queue with one entry per started wait. start_waitting() adds at the back on every path,
 * with null where no bar could be shown, and end_waitting() takes from the front.
 */
#include "Classes/core/WaittingManager.h"

#include "Classes/core/LayerTags.h"
#include "Classes/core/WaittingBar.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

std::unique_ptr<WaittingManager> WaittingManager::_waitting_manage;

WaittingManager *WaittingManager::share_waitting_manage()
{
	// Made on first use, so a call after Destroy() gets a new manager with an empty queue;
	// pointers handed out before Destroy() are then invalid.
	if(!_waitting_manage)
		_waitting_manage = std::make_unique<WaittingManager>();
	return _waitting_manage.get();
}

void WaittingManager::Destroy()
{
	_waitting_manage.reset();
}

void WaittingManager::start_waitting()
{
	eng::Scene *scene = eng::Director::getInstance().getRunningScene();
	if(!scene)
	{
		eng::log("WaittingManager::start_waitting: no running scene");
		bars.push_back(nullptr);
		return;
	}
	eng::RefPtr<WaittingBar> bar = WaittingBar::create();
	if(!bar)
	{
		bars.push_back(nullptr);
		return;
	}
	bar->create_animation(kImage);
	scene->addChild(bar, Z_WAITTING_BAR, TAG_WAITTING_BAR);
	// Needs the spinner from create_animation(); without one this does nothing.
	bar->start_animation();
	bars.push_back(bar);
}

void WaittingManager::end_waitting()
{
	if(bars.empty())
		return;
	eng::RefPtr<WaittingBar> bar = std::move(bars.front());
	bars.pop_front();
	if(!bar)
		return;
	bar->stop_animation();
	// Gone with its scene already: nothing left to remove.
	if(bar->getParent())
		bar->removeFromParentAndCleanup(true);
}
