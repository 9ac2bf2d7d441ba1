/*
 * Loops an inner action without end, seeking it to the time within the current round.
 */
#include "engine/actions/RepeatForever.h"

namespace eng {

RefPtr<RepeatForever> RepeatForever::create(FiniteTimeAction *inner)
{
	return inner ? make<RepeatForever>(inner) : nullptr;
}

RepeatForever::RepeatForever(FiniteTimeAction *innerAction) : inner(innerAction)
{
}

void RepeatForever::startWithTarget(Node *node)
{
	Action::startWithTarget(node);
	elapsed = 0;
	inner->startWithTarget(node);
}

void RepeatForever::step(int64_t dt)
{
	if(cancelled)
		return;
	int64_t d = inner->getDurationMicros();
	if(d <= 0)
	{
		// A round that takes no time runs once per frame, not endlessly.
		inner->seek(0);
		if(cancelled)
			return;
		inner->stop();
		inner->startWithTarget(target);
		return;
	}
	elapsed += dt;
	// A long frame can finish several rounds: with d = 100, elapsed 80 and dt 150 make 230, so two
	// rounds end and 30 carries over.
	while(elapsed >= d)
	{
		inner->seek(d);
		// Without this check a cancel during the seek would still be followed by a restart.
		if(cancelled)
			return;
		inner->stop();
		elapsed -= d;
		inner->startWithTarget(target);
	}
	inner->seek(elapsed);
}

void RepeatForever::cancel()
{
	Action::cancel();
	inner->cancel();
}

} // namespace eng
