/*
 * Plays an inner action a fixed number of times by turning a time in the whole run into a round
 * and a time within it. seek() closes the rounds already passed through finishRound(), then seeks
 * the open one.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace eng {

RefPtr<Repeat> Repeat::create(FiniteTimeAction *inner, unsigned times)
{
	return inner ? make<Repeat>(inner, times) : nullptr;
}

Repeat::Repeat(FiniteTimeAction *innerAction, unsigned count) : FiniteTimeAction(0), inner(innerAction), times(count)
{
	int64_t d = inner->getDurationMicros();
	// Checked by division first, because d * times could overflow; the total then stays at
	// INT64_MAX.
	setDurationMicros(d > 0 && times > INT64_MAX / d ? INT64_MAX : d * times);
}

void Repeat::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	roundsDone = 0;
	if(times > 0)
		inner->startWithTarget(node);
}

void Repeat::seek(int64_t time)
{
	int64_t d = inner->getDurationMicros();
	if(d <= 0)
	{
		// Rounds that take no time all happen at once.
		while(roundsDone < times && !cancelled)
			finishRound();
		return;
	}
	// With d = 100, times = 3 and time = 250, two rounds are finished and the third is sought to
	// 50.
	int64_t reached = std::min<int64_t>(time / d, times);
	while(roundsDone < reached && !cancelled)
		finishRound();
	// A time before the open round is held at its start; finished rounds are not reopened.
	if(roundsDone < times && !cancelled)
		inner->seek(std::max<int64_t>(0, time - static_cast<int64_t>(roundsDone) * d));
}

void Repeat::cancel()
{
	FiniteTimeAction::cancel();
	inner->cancel();
}

RefPtr<FiniteTimeAction> Repeat::reverse() const
{
	RefPtr<FiniteTimeAction> r = inner->reverse();
	return r ? RefPtr<FiniteTimeAction>(Repeat::create(r, times)) : nullptr;
}

void Repeat::finishRound()
{
	// The round reaches its exact end before the next start reads the node's state.
	inner->seek(inner->getDurationMicros());
	if(cancelled)
		return;
	inner->stop();
	++roundsDone;
	if(roundsDone < times)
		inner->startWithTarget(target);
}

} // namespace eng
