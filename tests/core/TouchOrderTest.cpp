#include "Classes/core/NetManager.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/WaittingManager.h"
#include "engine/ui/UiDriver.h"
#include "tests/support/OverlayFixture.h"
#include "tests/support/TestPanel.h"

#include <functional>

namespace {

// Who hears a touch first: the message box and the waiting indicator, then
// the tutorial overlay, then the panels, then the screen below. The hub's
// button "btn_hub" lies at (100, 100) to (200, 160); a panel's own button
// lies at the same place.
class TouchOrderTest : public OverlayFixture
{
protected:
	void SetUp() override
	{
		OverlayFixture::SetUp();
		Reset();
	}

	void TearDown() override
	{
		Reset();
		OverlayFixture::TearDown();
	}

	static void Reset()
	{
		NewPlayer::Reset();
		PlayerCard::Destroy();
		NetManager::Destroy();
		WaittingManager::Destroy();
	}

	// The overlay showing `step`, as a screen on the tutorial's path adds it.
	static NewPlayer *ShowStep(uint32_t step)
	{
		NewPlayer::isGameBegin = false;
		PlayerCard::GetAttribute()->newtaskid = step;
		return NewPlayer::ShowOnRunningScene();
	}
};

enum class Above
{
	Nothing,
	MessageBox,
	Waiting,
};

struct OrderCase
{
	Above above;      // shown before the overlay, so it would win a tie
	uint32_t step;    // 1 is a talk; 43 frames (80, 66) to (140, 140)
	bool panel;       // opened after the overlay, so it would win a tie
	eng::Vec2 at;
	bool talkStays;
	int panelTaps, hubTaps;
	const char *why;
};

} // namespace

TEST_F(TouchOrderTest, TutorialOverlayIsServedBetweenTheOverlaysAndThePanels)
{
	const eng::Vec2 onTheButtons(150, 130);
	const eng::Vec2 inTheFrame(120, 120);
	const OrderCase cases[] = {
		{Above::Nothing, 1, false, onTheButtons, false, 0, 0, "alone, a talk takes the touch and goes"},
		{Above::MessageBox, 1, false, onTheButtons, true, 0, 0, "the message box is served before the overlay"},
		{Above::Waiting, 1, false, onTheButtons, true, 0, 0, "the waiting indicator is served before the overlay"},
		{Above::Nothing, 1, true, onTheButtons, false, 0, 0, "the overlay is served before a panel"},
		{Above::Nothing, 43, true, onTheButtons, false, 0, 0, "outside its frame it keeps the touch from the panel"},
		{Above::Nothing, 43, true, inTheFrame, false, 1, 0, "inside its frame the touch goes on to the panel"},
		{Above::Nothing, 43, false, inTheFrame, false, 0, 1, "and with no panel to the screen"},
		{Above::MessageBox, 43, false, inTheFrame, false, 0, 0, "the message box takes even a touch in the frame"},
	};
	for(const OrderCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		scene = runScene();
		director().stepFrames(1);
		hubTaps = 0;
		if(c.above == Above::MessageBox)
			SystemLayer::GetInstance()->MsgBox("CHECKNETWORK", "system notice");
		if(c.above == Above::Waiting)
			WaittingManager::share_waitting_manage()->start_waitting();
		NewPlayer *overlay = ShowStep(c.step);
		ASSERT_NE(overlay, nullptr);
		ASSERT_EQ(overlay->getTalkNode() != nullptr, c.step == 1);
		int panelTaps = 0;
		if(c.panel)
		{
			eng::RefPtr<TestPanel> panel = CommonLayer::createWithTag<TestPanel>(LAYER_BAG);
			panel->taps = &panelTaps;
			scene->addChild(panel, 100);
		}

		eng::UiDriver::tapAt(c.at);

		EXPECT_EQ(overlay->getTalkNode() != nullptr, c.step == 1 && c.talkStays);
		EXPECT_EQ(panelTaps, c.panelTaps);
		EXPECT_EQ(hubTaps, c.hubTaps);
		WaittingManager::share_waitting_manage()->end_waitting();
		LayerManager::Destroy();
		SystemLayer::Destroy();
	}
}
