/*
 * Drives the confirm, notice and plain forms of a prompt through simulated taps and direct calls,
 * and checks where its parts lie, who gets called back and what is freed. Instance counts in
 * CountedTips and Owner show lifetimes, so the lifetime tests drop their own references before
 * they check them. A tap test builds the prompt, adds it to the scene, reads the button's point
 * while the prompt still lives, steps the clock and then taps. The layout tests skip the scene and
 * inspect the prompt's children directly.
 */
#include "Classes/core/Tipslayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/UiDriver.h"
#include "tests/support/OverlayFixture.h"

#include <vector>

namespace {

using eng::UiDriver;

// Counts living prompts, so a test sees one freed.
class CountedTips : public Tipslayer
{
public:
	CountedTips() { ++alive; }
	~CountedTips() override { --alive; }
	static inline int alive = 0;
};

// The object a prompt calls back: records each call and whether the prompt
// was still in the running scene at that moment.
class Owner : public eng::Node
{
public:
	Owner() { ++alive; }
	~Owner() override { --alive; }

	void onConfirm() { record(confirms); }
	void onCancel() { record(cancels); }

	int confirms = 0;
	int cancels = 0;
	bool promptOnScreenDuringCall = false;
	static inline int alive = 0;

private:
	void record(int &count)
	{
		++count;
		// Looks only at the scene's direct children, so a prompt nested inside another node is not
		// seen here.
		if(eng::Scene *scene = eng::Director::getInstance().getRunningScene())
			for(eng::Node *child : scene->getChildren())
				if(dynamic_cast<Tipslayer *>(child))
					promptOnScreenDuringCall = true;
	}
};

class TipslayerTest : public OverlayFixture
{
protected:
	void SetUp() override
	{
		OverlayFixture::SetUp();
		eng::FileUtils::getInstance().setSearchRoots({std::string(SOURCE_ROOT) + "/tests/core/fixtures/tips"});
	}

	// A confirm prompt, calling `owner` back when one is given.
	eng::RefPtr<CountedTips> confirmPrompt(Owner *owner)
	{
		// The prompt comes back outside the scene; the caller adds it and, until it drops this
		// reference, keeps it alive.
		eng::RefPtr<CountedTips> prompt = eng::Node::make<CountedTips>();
		prompt->set_msg("QUIT_GAME");
		if(owner)
		{
			prompt->show_msg(eng::Vec2(480, 360), eng::Size(400, 120), TIPS_CONFIRM, "ui/tips/frame.png", owner,
				&Owner::onConfirm);
			prompt->setCancelCallBack(owner, &Owner::onCancel);
		}
		else
			prompt->show_msg(eng::Vec2(480, 360), eng::Size(400, 120), TIPS_CONFIRM, "ui/tips/frame.png");
		return prompt;
	}

	// Where a player touches the button with the tag.
	static eng::Vec2 buttonPoint(Tipslayer &prompt, int tag)
	{
		// Needs a prompt with a menu, which a notice lacks. The item's position is in its parent's
		// space, so the parent does the conversion.
		eng::Node *item = prompt.getMenu()->getChildByTag(tag);
		return item->getParent()->convertToWorldSpace(item->getPosition());
	}

	bool promptOnScreen()
	{
		for(eng::Node *child : scene->getChildren())
			if(dynamic_cast<Tipslayer *>(child))
				return true;
		return false;
	}
};

TEST_F(TipslayerTest, EachButtonClosesThePromptThenCallsItsOwnCallback)
{
	struct Case
	{
		const char *why;
		int button;
		bool withCallbacks;
		int confirms;
		int cancels;
	};
	const Case cases[] = {
		{"confirm", Tipslayer::kConfirmTag, true, 1, 0},
		{"cancel", Tipslayer::kCancelTag, true, 0, 1},
		{"confirm without callbacks", Tipslayer::kConfirmTag, false, 0, 0},
		{"cancel without callbacks", Tipslayer::kCancelTag, false, 0, 0},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		eng::RefPtr<Owner> owner = eng::Node::make<Owner>();
		eng::RefPtr<CountedTips> prompt = confirmPrompt(c.withCallbacks ? owner.get() : nullptr);
		scene->addChild(prompt);
		eng::Vec2 point = buttonPoint(*prompt, c.button);
		// Dropped so that closing can free the prompt; with this reference left, `alive` would
		// stay at 1 below. The point had to be taken first.
		prompt = nullptr;
		stepSeconds(0.1);

		UiDriver::tapAt(point);
		EXPECT_FALSE(promptOnScreen());
		EXPECT_EQ(owner->confirms, c.confirms);
		EXPECT_EQ(owner->cancels, c.cancels);
		EXPECT_FALSE(owner->promptOnScreenDuringCall);
		stepSeconds(0.1);
		EXPECT_EQ(CountedTips::alive, 0);
		// A second tap there reaches what is below.
		UiDriver::tapAt(point);
		EXPECT_EQ(owner->confirms + owner->cancels, c.confirms + c.cancels);
	}
	EXPECT_EQ(hubTaps, 0);
}

TEST_F(TipslayerTest, AnOwnerThatLetGoIsKeptUntilItsCallbackHasRun)
{
	eng::RefPtr<Owner> owner = eng::Node::make<Owner>();
	eng::RefPtr<CountedTips> prompt = confirmPrompt(owner);
	scene->addChild(prompt);
	eng::Vec2 point = buttonPoint(*prompt, Tipslayer::kConfirmTag);
	owner = nullptr;
	prompt = nullptr;
	stepSeconds(0.1);
	// Both local references are gone, so the count of 1 is the prompt's own hold on its callback
	// target.
	ASSERT_EQ(Owner::alive, 1);

	UiDriver::tapAt(point);
	// The owner heard the call; the prompt was its last holder.
	EXPECT_EQ(Owner::alive, 0);
	EXPECT_EQ(CountedTips::alive, 0);
}

TEST_F(TipslayerTest, APromptShownInsideItsOwnerLeavesWithIt)
{
	eng::RefPtr<Owner> owner = eng::Node::make<Owner>();
	scene->addChild(owner);
	eng::RefPtr<CountedTips> prompt = confirmPrompt(owner);
	// Now each holds the other: the owner has the prompt as a child, the prompt has the owner as
	// its callback target. Unless leaving the scene breaks that ring, neither count falls to 0.
	owner->addChild(prompt);
	owner = nullptr;
	prompt = nullptr;
	stepSeconds(0.1);

	// The scene changes with the prompt still up: nothing keeps the pair.
	scene = runScene();
	stepSeconds(0.1);
	EXPECT_EQ(Owner::alive, 0);
	EXPECT_EQ(CountedTips::alive, 0);
}

TEST_F(TipslayerTest, ANoticeHasNoButtonsAndHoldsEveryTouchUntilItsOwnerRemovesIt)
{
	eng::RefPtr<CountedTips> prompt = eng::Node::make<CountedTips>();
	prompt->set_msg("NO_TIMES");
	prompt->show_msg(eng::Vec2(480, 360), eng::Size(400, 120), TIPS_NOTICE, "ui/tips/frame.png");
	EXPECT_EQ(prompt->getMenu(), nullptr);
	scene->addChild(prompt);
	// Five seconds pass to show that a notice does not time out by itself.
	stepSeconds(5.0);

	// 420 and 540 lie 60 to either side of the middle, on the row where a confirm prompt has its
	// buttons; (5, 635) is next to a corner of the 960 by 640 screen.
	const eng::Vec2 points[] = {{150, 130}, {420, 275}, {540, 275}, {5, 635}};
	for(const eng::Vec2 &point : points)
		UiDriver::tapAt(point);
	// True means the tap was sent, not that the button heard it: `hubTaps` is still 0.
	ASSERT_TRUE(UiDriver::tap("btn_hub"));
	EXPECT_EQ(hubTaps, 0);
	EXPECT_TRUE(promptOnScreen());

	prompt->remove_tips_frame();
	EXPECT_FALSE(promptOnScreen());
	ASSERT_TRUE(UiDriver::tap("btn_hub"));
	EXPECT_EQ(hubTaps, 1);
}

TEST_F(TipslayerTest, FramedFormPlacesFrameButtonsAndText)
{
	eng::RefPtr<CountedTips> prompt = confirmPrompt(nullptr);
	EXPECT_EQ(prompt->getContentSize(), director().getWinSize());
	// The checks below index the children, so this order is fixed: frame, then menu, then text.
	const std::vector<eng::Node *> &children = prompt->getChildren();
	ASSERT_EQ(children.size(), 3u);

	auto *frame = dynamic_cast<eng::Sprite *>(children[0]);
	ASSERT_NE(frame, nullptr);
	EXPECT_EQ(frame->getTextureName(), "ui/tips/frame.png");
	// The middle of the screen, not the (480, 360) given to show_msg, which places the text.
	EXPECT_EQ(frame->getPosition(), eng::Vec2(480, 320));
	EXPECT_EQ(frame->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));

	ASSERT_EQ(children[1], prompt->getMenu());
	EXPECT_EQ(prompt->getMenu()->getPosition(), eng::Vec2(480, 275));
	EXPECT_EQ(prompt->getMenu()->getTouchPriority(), Tipslayer::kMenuPriority);
	eng::Vec2 confirm = buttonPoint(*prompt, Tipslayer::kConfirmTag);
	eng::Vec2 cancel = buttonPoint(*prompt, Tipslayer::kCancelTag);
	EXPECT_EQ(confirm.y, 275);
	EXPECT_EQ(cancel.y, 275);
	// One row, centred, confirm first, the two 120-wide images apart.
	EXPECT_FLOAT_EQ(confirm.x + cancel.x, 960);
	EXPECT_GE(cancel.x - confirm.x, 120);

	auto *label = dynamic_cast<eng::Label *>(children[2]);
	ASSERT_NE(label, nullptr);
	EXPECT_EQ(label->getString(), "QUIT_GAME");
	EXPECT_EQ(label->getFontSize(), 28);
	EXPECT_EQ(label->getDimensions(), eng::Size(400, 120));
	EXPECT_EQ(label->getPosition(), eng::Vec2(480, 360));
}

TEST_F(TipslayerTest, PlainFormShowsTheTextAboveTheMiddle)
{
	eng::RefPtr<CountedTips> prompt = eng::Node::make<CountedTips>();
	prompt->set_msg("CLOSE");
	prompt->show_msg();
	ASSERT_EQ(prompt->getChildrenCount(), 1u);
	auto *label = dynamic_cast<eng::Label *>(prompt->getChildren().front());
	ASSERT_NE(label, nullptr);
	EXPECT_EQ(label->getString(), "CLOSE");
	EXPECT_EQ(label->getFontSize(), 36);
	EXPECT_EQ(label->getPosition(), eng::Vec2(480, 380));
}

TEST_F(TipslayerTest, OkClosesWithoutACallback)
{
	eng::RefPtr<Owner> owner = eng::Node::make<Owner>();
	eng::RefPtr<CountedTips> prompt = confirmPrompt(owner);
	scene->addChild(prompt);
	// The test still holds `prompt`, so it outlives its removal from the scene; the owner's
	// counters show that neither callback ran.
	prompt->menu_ok_clicked(nullptr);
	EXPECT_FALSE(promptOnScreen());
	EXPECT_EQ(owner->confirms + owner->cancels, 0);
}

} // namespace
