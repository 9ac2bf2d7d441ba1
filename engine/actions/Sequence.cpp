#include "engine/actions/Sequence.h"

#include <algorithm>

namespace eng {

RefPtr<Sequence> Sequence::create(std::initializer_list<FiniteTimeAction *> members)
{
	return create(std::vector<RefPtr<FiniteTimeAction>>(members.begin(), members.end()));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>> &members)
{
	return make<Sequence>(members);
}

Sequence::Sequence(const std::vector<RefPtr<FiniteTimeAction>> &list) : members(collect(list))
{
	int64_t total = 0;
	for(const RefPtr<FiniteTimeAction> &m : members)
	{
		int64_t d = m->getDurationMicros();
		total = d > INT64_MAX - total ? INT64_MAX : total + d;
	}
	setDurationMicros(total);
}

void Sequence::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	playing = nullptr;
	playingStart = 0;
	next = 0;
}

void Sequence::seek(int64_t time)
{
	// Members start only when they are reached, so each starts from the
	// state the one before it left.
	while(!cancelled && (playing || startNext()))
	{
		FiniteTimeAction *member = playing;
		int64_t length = member->getDurationMicros();
		// Eases can seek backwards a little; a member never goes before its start.
		int64_t local = std::max<int64_t>(0, time - playingStart);
		if(local < length)
		{
			member->seek(local);
			return;
		}
		// The member ends here; what is left of `time` goes to the next one.
		member->seek(length);
		if(cancelled)
			return;
		member->stop();
		playing = nullptr;
		playingStart = length > INT64_MAX - playingStart ? INT64_MAX : playingStart + length;
	}
}

RefPtr<FiniteTimeAction> Sequence::reverse() const
{
	std::vector<RefPtr<FiniteTimeAction>> reversed = reversedMembers(true);
	if(reversed.empty() && !members.empty())
		return nullptr;
	return Sequence::create(reversed);
}

bool Sequence::startNext()
{
	if(next >= members.size())
		return false;
	playing = members[next++];
	playing->startWithTarget(target);
	return true;
}

} // namespace eng
