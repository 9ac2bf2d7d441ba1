#include "engine/actions/FiniteTimeAction.h"

#include "engine/actions/Animate.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/actions/ActionTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::FiniteTimeAction;
using eng::RefPtr;

const std::vector<std::string> kFrames = {"frame1.png", "frame2.png", "frame3.png", "frame4.png"};

// Every kind of wrapper around every kind of action: each runs on a sprite
// that notes the calls it hears and every change of its shown frame.
class FiniteTimeActionTest : public ActionFixture
{
protected:
	void SetUp() override
	{
		ActionFixture::SetUp();
		addFrames(kFrames);
		addFrames({"start.png"});
		sprite = eng::Sprite::createWithSpriteFrameName("start.png");
		scene->addChild(sprite);
	}

	// Runs the action to its end (at most a minute); the journal of what the
	// sprite showed and heard on the way.
	std::vector<std::string> play(FiniteTimeAction *action)
	{
		journal.clear();
		sprite->runAction(action);
		std::string shown = sprite->getDisplayFrameName();
		for(int i = 0; i < 3600 && sprite->getNumberOfRunningActions() > 0; ++i)
		{
			director().step();
			if(sprite->getDisplayFrameName() != shown)
			{
				shown = sprite->getDisplayFrameName();
				journal.push_back(shown);
			}
		}
		EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u) << "the action ended";
		return journal;
	}

	RefPtr<eng::Sprite> sprite;
	std::vector<std::string> journal;
};

using Wrap = std::function<RefPtr<FiniteTimeAction>(FiniteTimeAction *)>;

struct Wrapper
{
	const char *name;
	Wrap wrap;
	// How many times the wrapped action runs.
	int rounds;
};

} // namespace

TEST_F(FiniteTimeActionTest, EveryWrapperDrivesEveryKindOfAction)
{
	// The inner kinds: a call (no duration), a frame animation (driven by
	// time, not progress), a move (driven by progress) and a composite.
	struct Inner
	{
		const char *name;
		std::function<RefPtr<FiniteTimeAction>()> make;
		// What one round leaves in the journal.
		std::vector<std::string> round;
		float moveX;
	};
	auto call = [this] { return eng::CallFunc::create([this] { journal.push_back("call"); }); };
	auto frames = [] {
		// A second per frame: even the fastest curve shows every one.
		RefPtr<eng::Animation> animation = eng::Animation::createWithFrameNames(kFrames, 1.0f);
		return eng::Animate::create(animation);
	};
	const Inner inners[] = {
		{"a call", call, {"call"}, 0},
		{"a frame animation", frames, kFrames, 0},
		{"a move", [] { return eng::MoveBy::create(0.5f, eng::Vec2(10, 0)); }, {}, 10},
		{"a delay and a call", [&] { return eng::Sequence::create({eng::DelayTime::create(0.2f), call()}); }, {"call"}, 0},
	};
	const Wrapper wrappers[] = {
		{"nothing", [](FiniteTimeAction *a) { return RefPtr<FiniteTimeAction>(a); }, 1},
		{"sine in", [](FiniteTimeAction *a) { return RefPtr<FiniteTimeAction>(eng::EaseSineIn::create(a)); }, 1},
		{"sine out", [](FiniteTimeAction *a) { return RefPtr<FiniteTimeAction>(eng::EaseSineOut::create(a)); }, 1},
		{"sine in-out", [](FiniteTimeAction *a) { return RefPtr<FiniteTimeAction>(eng::EaseSineInOut::create(a)); }, 1},
		{"back out", [](FiniteTimeAction *a) { return RefPtr<FiniteTimeAction>(eng::EaseBackOut::create(a)); }, 1},
		{"elastic out", [](FiniteTimeAction *a) { return RefPtr<FiniteTimeAction>(eng::EaseElasticOut::create(a)); }, 1},
		{"a sequence", [](FiniteTimeAction *a) { return RefPtr<FiniteTimeAction>(eng::Sequence::create({a})); }, 1},
		{"a spawn beside a delay",
			[](FiniteTimeAction *a) {
				return RefPtr<FiniteTimeAction>(eng::Spawn::create({eng::DelayTime::create(0.1f), a}));
			},
			1},
		{"a repeat", [](FiniteTimeAction *a) { return RefPtr<FiniteTimeAction>(eng::Repeat::create(a, 2)); }, 2},
		{"an ease in a sequence in a repeat",
			[](FiniteTimeAction *a) {
				return RefPtr<FiniteTimeAction>(eng::Repeat::create(
					eng::Sequence::create({eng::DelayTime::create(0.05f), eng::EaseSineInOut::create(a)}), 2));
			},
			2},
		{"a repeat in an ease",
			[](FiniteTimeAction *a) {
				return RefPtr<FiniteTimeAction>(eng::EaseBackOut::create(eng::Repeat::create(a, 3)));
			},
			3},
	};
	for(const Wrapper &w : wrappers)
		for(const Inner &inner : inners)
		{
			SCOPED_TRACE(testing::Message() << inner.name << " in " << w.name);
			sprite->setPosition(0, 0);
			RefPtr<FiniteTimeAction> action = w.wrap(inner.make());
			ASSERT_NE(action.get(), nullptr);
			std::vector<std::string> expected;
			for(int i = 0; i < w.rounds; ++i)
				expected.insert(expected.end(), inner.round.begin(), inner.round.end());
			EXPECT_EQ(play(action), expected);
			EXPECT_FLOAT_EQ(sprite->getPositionX(), inner.moveX * static_cast<float>(w.rounds));
		}
}

namespace {

// A curve that first runs backwards (down to -1/8 at a quarter), as a
// back-in curve would: the wrapped action is sought before its start.
class DipFirst : public eng::ActionEase
{
public:
	explicit DipFirst(FiniteTimeAction *inner) : ActionEase(inner) {}
	float ease(float t) const override { return t * (2 * t - 1); }
};

} // namespace

TEST_F(FiniteTimeActionTest, TimesBeforeTheStartHoldEachKindAtItsBeginning)
{
	struct Case
	{
		const char *name;
		std::function<RefPtr<FiniteTimeAction>()> make;
		// What the sprite shows at a quarter, deepest in the dip, and at the end.
		std::string frameInDip, frameAtEnd;
		float xInDip, xAtEnd;
	};
	const Case cases[] = {
		// Sixteen frames of 0.1 s: the dip reaches 0.2 s, two frames, before the start.
		{"a frame animation",
			[] { return eng::Animate::create(eng::Animation::createWithFrameNames(kFrames, 0.1f, 4)); },
			"frame1.png", "frame4.png", 0, 0},
		{"a move", [] { return eng::MoveBy::create(1.6f, eng::Vec2(16, 0)); }, "start.png", "start.png", -2, 16},
		{"a sequence", [] { return eng::Sequence::create({eng::MoveBy::create(1.6f, eng::Vec2(16, 0))}); },
			"start.png", "start.png", 0, 16},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		sprite->setPosition(0, 0);
		sprite->setDisplayFrame(eng::SpriteFrameCache::getInstance().spriteFrameByName("start.png"));
		sprite->runAction(eng::Action::make<DipFirst>(c.make().get()));
		stepSeconds(0.4);
		EXPECT_EQ(sprite->getDisplayFrameName(), c.frameInDip);
		EXPECT_NEAR(sprite->getPositionX(), c.xInDip, 1e-3);
		stepSeconds(1.2);
		EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
		EXPECT_EQ(sprite->getDisplayFrameName(), c.frameAtEnd);
		EXPECT_FLOAT_EQ(sprite->getPositionX(), c.xAtEnd);
	}
}
