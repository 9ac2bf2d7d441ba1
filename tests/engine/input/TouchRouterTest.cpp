/*
 * Feeds touches by id into a router and checks which delegates hear which phase. Delegates are
 * asked in ascending priority, and among equals the latest registration comes first. One that
 * returns true on began claims the touch and hears its later phases, and a swallowing claim also
 * hides the touch from those behind it. The recorders write each call to a shared log, so most
 * tests compare one list. The remaining tests change registrations, priorities or lifetimes in the
 * middle of a touch, where stale pointers and half-updated order would show.
 */
#include "engine/input/TouchRouter.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A delegate that writes "<name> <phase>" to a shared log and claims or
// declines as told; `onBegan` lets a case act inside the handler.
class Recorder : public eng::TouchDelegate
{
public:
	Recorder(std::string name, Calls &calls, bool claims = true) : name(std::move(name)), calls(calls), claims(claims) {}

	bool onTouchBegan(eng::Touch *) override
	{
		calls.push_back(name + " began");
		if(onBegan)
			onBegan();
		// Returned after the hook, so a delegate can remove itself inside the handler and still
		// claim the touch.
		return claims;
	}
	void onTouchMoved(eng::Touch *) override { calls.push_back(name + " moved"); }
	void onTouchEnded(eng::Touch *touch) override
	{
		calls.push_back(name + " ended");
		// Both points are copied out, so a test can compare them after the touch is over.
		endedAt = touch->getLocation();
		startedAt = touch->getStartLocation();
	}
	void onTouchCancelled(eng::Touch *) override { calls.push_back(name + " cancelled"); }

	std::string name;
	Calls &calls;
	bool claims;
	std::function<void()> onBegan;
	eng::Vec2 startedAt, endedAt;
};

// Reference-counted like an engine node: frees itself at zero and retains
// itself while pinned, as a layer does.
class CountedRecorder : public Recorder
{
public:
	CountedRecorder(std::string name, Calls &calls, bool *destroyed) : Recorder(std::move(name), calls), destroyed(destroyed) {}
	~CountedRecorder() override { *destroyed = true; }

	void retain() { ++count; }
	void release()
	{
		if(--count == 0)
			delete this;
	}
	void pinForDispatch() override { retain(); }
	void unpinAfterDispatch() override { release(); }

private:
	// Starts with the creator's own reference, so an object made with new needs exactly one
	// release from its owner.
	int count = 1;
	// The flag lives outside the object, because it is read after the object has deleted itself.
	bool *destroyed;
};

// One delegate of a table row. The position in the row is the registration order, which decides
// ties of priority.
struct Registration
{
	const char *name;
	int priority;
	bool swallows;
	bool claims;
};

struct DispatchCase
{
	const char *why;
	std::vector<Registration> delegates;
	Calls expected;
};

// In the tutorial row, tutorial at -20 claims without swallowing, so panel at -10 is still asked.
// Panel claims and swallows, so battle at 0 hears nothing. Moved and ended then go to both
// claimers in the order they claimed.
const DispatchCase kCases[] = {
	{"the lower priority is served first and its swallowed claim hides the touch",
		{{"panel", -10, true, true}, {"overlay", -130, true, true}, {"battle", 0, true, true}},
		{"overlay began", "overlay moved", "overlay ended"}},
	{"among equal priorities the one registered last is served first",
		{{"first", -10, true, true}, {"second", -10, true, true}},
		{"second began", "second moved", "second ended"}},
	{"a claim without swallow lets lower delegates claim too, both hear the rest",
		{{"tutorial", -20, false, true}, {"panel", -10, true, true}, {"battle", 0, true, true}},
		{"tutorial began", "panel began", "tutorial moved", "panel moved", "tutorial ended", "panel ended"}},
	{"a decline passes the touch on even when the decliner swallows",
		{{"story", 0, true, true}, {"overlay", -130, true, false}},
		{"overlay began", "story began", "story moved", "story ended"}},
	{"a touch nobody claims reaches every delegate once and no further",
		{{"a", 0, true, false}, {"b", 5, false, false}},
		{"a began", "b began"}},
	{"no delegates, no calls", {}, {}},
};

TEST(TouchRouter, DispatchTable)
{
	for(const DispatchCase &c : kCases)
	{
		SCOPED_TRACE(c.why);
		Calls calls;
		// The router is given plain pointers, so each recorder sits in its own allocation and
		// keeps its address when the vector grows.
		std::vector<std::unique_ptr<Recorder>> recorders;
		eng::TouchRouter router;
		for(const Registration &r : c.delegates)
		{
			recorders.push_back(std::make_unique<Recorder>(r.name, calls, r.claims));
			router.addTargetedDelegate(recorders.back().get(), r.priority, r.swallows);
		}
		// The three calls carry the same id, which is what ties moved and ended to the claims made
		// on began.
		router.touchBegan(1, {10, 10});
		router.touchMoved(1, {12, 10});
		router.touchEnded(1, {14, 10});
		EXPECT_EQ(calls, c.expected);
		// Ending a touch forgets it, whether or not somebody claimed it.
		EXPECT_EQ(router.getActiveTouchCount(), 0u);
	}
}

TEST(TouchRouter, ChangedPriorityReordersButKeepsRegistrationTies)
{
	Calls calls;
	Recorder a("a", calls), b("b", calls), c("c", calls);
	eng::TouchRouter router;
	router.addTargetedDelegate(&a, 0, true);
	router.addTargetedDelegate(&b, -10, true);
	router.addTargetedDelegate(&c, 5, true);
	// Moves c from last place to a tie with b. The tie is broken by the original registration, so
	// changing a priority does not count as registering anew.
	router.setPriority(&c, -10);
	router.touchBegan(1, {});
	router.touchEnded(1, {});
	// c was registered after b, so at equal priority c goes first.
	EXPECT_EQ(calls, (Calls{"c began", "c ended"}));

	calls.clear();
	// One below the two at -10 is enough to go first, although a was registered before both.
	router.setPriority(&a, -11);
	router.touchBegan(2, {});
	router.touchCancelled(2, {});
	EXPECT_EQ(calls, (Calls{"a began", "a cancelled"}));
}

TEST(TouchRouter, ClaimerRemovingItselfOnBeganHearsNothingMoreAndStillSwallows)
{
	Calls calls;
	Recorder top("top", calls), below("below", calls);
	eng::TouchRouter router;
	router.addTargetedDelegate(&below, 0, true);
	router.addTargetedDelegate(&top, -10, true);
	top.onBegan = [&] { router.removeDelegate(&top); };

	router.touchBegan(1, {});
	router.touchMoved(1, {});
	router.touchEnded(1, {});
	// The claim was made and it swallowed, so below is not asked about touch 1, and the later
	// phases find nobody to go to.
	EXPECT_EQ(calls, (Calls{"top began"}));
	EXPECT_FALSE(router.isRegistered(&top));

	// The next touch goes to what is left.
	calls.clear();
	router.touchBegan(2, {});
	router.touchEnded(2, {});
	EXPECT_EQ(calls, (Calls{"below began", "below ended"}));
}

TEST(TouchRouter, ChangesDuringBeganApplyToLaterDelegatesAndLaterTouches)
{
	Calls calls;
	Recorder top("top", calls), removed("removed", calls), added("added", calls);
	eng::TouchRouter router;
	router.addTargetedDelegate(&removed, 0, true);
	router.addTargetedDelegate(&top, -10, false);
	// Removal and addition differ during a walk: removed is skipped at once, while added has to
	// wait for the next touch.
	top.onBegan = [&] {
		router.removeDelegate(&removed);
		router.addTargetedDelegate(&added, 0, true);
		top.onBegan = nullptr;
	};

	router.touchBegan(1, {});
	router.touchEnded(1, {});
	EXPECT_EQ(calls, (Calls{"top began", "top ended"}));

	// Top does not swallow, so added at priority 0 is asked as well and both hear the end.
	calls.clear();
	router.touchBegan(2, {});
	router.touchEnded(2, {});
	EXPECT_EQ(calls, (Calls{"top began", "added began", "top ended", "added ended"}));

	// A priority changed during a walk orders the next touch, not this one.
	calls.clear();
	// Touch 3 keeps the order it began with, top at -10 and then added at 0. From the next touch
	// on, top stands at 5.
	top.onBegan = [&] { router.setPriority(&top, 5); };
	router.touchBegan(3, {});
	top.onBegan = nullptr;
	router.touchBegan(4, {});
	// Now behind the swallowing "added", top sees nothing of touch 4.
	EXPECT_EQ(calls, (Calls{"top began", "added began", "added began"}));
}

TEST(TouchRouter, RemovalBetweenBeganAndEndedVoidsTheClaim)
{
	Calls calls;
	Recorder a("a", calls), b("b", calls);
	eng::TouchRouter router;
	router.addTargetedDelegate(&a, 0, false);
	router.addTargetedDelegate(&b, 1, false);
	router.touchBegan(1, {});
	// Both delegates hold a claim on the touch at this point. Only the removed one loses its
	// claim, and b still gets its ended call.
	router.removeDelegate(&a);
	router.touchEnded(1, {});
	EXPECT_EQ(calls, (Calls{"a began", "b began", "b ended"}));
}

TEST(TouchRouter, DelegateFreeingItselfInItsHandlerStaysValidAndLeavesTheRouter)
{
	Calls calls;
	bool destroyed = false;
	auto *layer = new CountedRecorder("layer", calls, &destroyed);
	eng::TouchRouter router;
	router.addTargetedDelegate(layer, -10, true);
	// Dropping the owner's reference inside the handler, as a node removing
	// itself from its parent would: the pin keeps it until the call returns.
	layer->onBegan = [&] {
		// The count goes from 1 to 2 with the pin and back to 1 here, so the object outlives its
		// own handler. The unpin after the call brings it to 0 and deletes it.
		layer->release();
		EXPECT_FALSE(destroyed);
	};
	router.touchBegan(1, {});
	EXPECT_TRUE(destroyed);
	// The destructor took the delegate out of the router, so the ended call below does not touch
	// freed memory.
	EXPECT_EQ(router.getDelegateCount(), 0u);
	router.touchEnded(1, {});
	EXPECT_EQ(calls, (Calls{"layer began"}));
}

TEST(TouchRouter, DelegateDestroyedWhileHoldingAClaimIsNeverCalled)
{
	Calls calls;
	eng::TouchRouter router;
	Recorder survivor("survivor", calls);
	router.addTargetedDelegate(&survivor, 0, false);
	{
		// Destroyed at the closing brace while touch 1 is still down and claimed by both
		// delegates. Nothing removes it from the router explicitly.
		Recorder gone("gone", calls);
		router.addTargetedDelegate(&gone, -1, false);
		router.touchBegan(1, {});
	}
	router.touchMoved(1, {});
	router.touchEnded(1, {});
	EXPECT_EQ(calls, (Calls{"gone began", "survivor began", "survivor moved", "survivor ended"}));
}

TEST(TouchRouter, RouterDyingFirstLeavesItsDelegatesSound)
{
	Calls calls;
	Recorder delegate("d", calls);
	{
		// The router goes first this time. The delegate must not keep a link to it, or registering
		// elsewhere and its own destruction would reach a dead router.
		eng::TouchRouter router;
		router.addTargetedDelegate(&delegate, 0, true);
	}
	eng::TouchRouter other;
	other.addTargetedDelegate(&delegate, 0, true);
	other.touchBegan(1, {});
	EXPECT_EQ(calls, (Calls{"d began"}));
}

TEST(TouchRouter, SecondRegistrationIsRefusedWithALogLine)
{
	Calls calls;
	Recorder delegate("d", calls);
	eng::TouchRouter router;
	router.addTargetedDelegate(&delegate, 0, true);
	eng::LogCapture log;
	// The refused call changes nothing: the count stays at 1 and a touch is delivered once, not
	// twice.
	router.addTargetedDelegate(&delegate, -130, true);
	EXPECT_TRUE(log.contains("already registered"));
	EXPECT_EQ(router.getDelegateCount(), 1u);
	router.touchBegan(1, {});
	EXPECT_EQ(calls, (Calls{"d began"}));
}

TEST(TouchRouter, TouchKeepsItsStartAndEndPointsAndIdsAreIndependent)
{
	Calls calls;
	Recorder a("a", calls);
	eng::TouchRouter router;
	router.addTargetedDelegate(&a, 0, true);
	router.touchBegan(1, {100, 50});
	// One delegate can hold claims on several touches at once, each followed by its own id.
	router.touchBegan(2, {300, 50});
	router.touchMoved(1, {150, 60});
	router.touchEnded(1, {250, 70});
	// The start point is the one from began and is not shifted by the move to (150, 60).
	EXPECT_EQ(a.startedAt, eng::Vec2(100, 50));
	EXPECT_EQ(a.endedAt, eng::Vec2(250, 70));
	// Touch 1 has ended, while touch 2 is still down.
	EXPECT_EQ(router.getActiveTouchCount(), 1u);
	// A began for an id still down cancels the stale touch first.
	router.touchBegan(2, {0, 0});
	// The log ends with two cancels: the first for the stale touch 2 replaced by the new began,
	// the second for that new touch.
	router.cancelAllTouches();
	EXPECT_EQ(calls, (Calls{"a began", "a began", "a moved", "a ended", "a cancelled", "a began", "a cancelled"}));
	EXPECT_EQ(router.getActiveTouchCount(), 0u);
}

static_assert(!std::is_copy_constructible_v<eng::TouchRouter>, "the router is not copyable");
static_assert(!std::is_copy_constructible_v<eng::TouchDelegate>, "a delegate is not copyable");

} // namespace
