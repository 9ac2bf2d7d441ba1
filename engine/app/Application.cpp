#include "engine/app/Application.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <chrono>
#include <thread>

namespace eng {

namespace {
Application *liveApplication = nullptr;
}

Application *Application::getInstance()
{
	return liveApplication;
}

Application::Application()
{
	if(liveApplication)
		log("Application: a second application object replaces the first");
	liveApplication = this;
}

Application::~Application()
{
	if(liveApplication == this)
		liveApplication = nullptr;
}

int Application::run()
{
	if(!didFinishLaunching())
	{
		log("Application: launching failed");
		return 1;
	}
	Director &director = Director::getInstance();
	auto due = std::chrono::steady_clock::now();
	while(!director.isEnded())
	{
		director.step();
		// Paced by the clock rather than by sleeping a fixed time, so slow
		// frames do not make the game run slow.
		due += std::chrono::microseconds(static_cast<long long>(director.getAnimationInterval() * 1e6));
		auto now = std::chrono::steady_clock::now();
		if(due < now)
			due = now;
		std::this_thread::sleep_until(due);
	}
	return 0;
}

} // namespace eng
