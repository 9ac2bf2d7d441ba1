#pragma once

#include <chrono>

class Console;

// Steps the Director frame after frame and runs the console's commands
// between frames, on the game's own clock: a console `wait 2` lasts 120
// frames however long they take.
struct FrameLoop
{
	// At the frame rate on the wall clock (frames lost to a stall are not
	// caught up); false steps as fast as the machine allows.
	bool paced = true;
	// While a request is out, the game's clock waits for its reply (up to
	// `replyLimit` on the wall clock, then it runs on and the transport's own
	// time-outs decide): a script then sees the same frames whether the
	// server answers at once or the machine is busy.
	bool holdForReplies = false;
	std::chrono::milliseconds replyLimit = std::chrono::seconds(90);

	// Until the console ends the run or the Director ends.
	void run(Console &console) const;
};
