/*
 * Alternates console commands with Director frames until either side ends the run, logging scene
 * changes after each step.
 */
#include "desktop/FrameLoop.h"

#include "desktop/Console.h"
#include "desktop/SceneWatch.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"

#include <thread>

void FrameLoop::run(Console &console) const
{
	using Clock = std::chrono::steady_clock;
	eng::Director &director = eng::Director::getInstance();
	SceneWatch watch;
	Clock::time_point next = Clock::now();
	watch.check(director.getRunningScene());
	while(!director.isEnded())
	{
		if(!console.poll(director.getTimeSeconds()))
		{
			// Ending the Director does not leave the loop here: step() below still runs once more.
			watch.clear();
			director.end();
		}
		// The replies to what the last frame and the console sent arrive in
		// this frame's drain.
		if(holdForReplies && eng::HttpClient::getInstance().getPendingCount() > 0)
			eng::HttpClient::getInstance().waitUntilIdle(replyLimit);
		director.step();
		if(director.isEnded())
			break;
		watch.check(director.getRunningScene());

		if(!paced)
			continue;
		auto interval = std::chrono::duration_cast<Clock::duration>(
			std::chrono::duration<double>(director.getAnimationInterval()));
		// Counts from the previous deadline, not from now, so the time a frame takes does not add
		// to the interval.
		next += interval;
		if(next < Clock::now())
			next = Clock::now();
		std::this_thread::sleep_until(next);
	}
	watch.clear();
}
