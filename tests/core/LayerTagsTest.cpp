#include "Classes/core/LayerTags.h"

#include "Classes/core/LayerManager.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/WaittingBar.h"
#include "Classes/core/WaittingManager.h"
#include "tests/support/OverlayFixture.h"
#include "tests/support/TestPanel.h"

namespace {

struct TagCase
{
	int constant;
	int value;
	const char *what;
};

// The tags panels are registered and found under, as the game fixes them:
// the hub reopens a panel after a battle by the tag its feature left behind.
const TagCase kPanelTags[] = {
	{LAYER_PARTNER_INFO, 1000, "card details"},
	{LAYER_ENYUAN, 1001, "friends and enemies"},
	{LAYER_EMAIL, 1002, "mail list"},
	{LAYER_RESET_SKILL, 1003, "skill re-roll"},
	{LAYER_XIANTU, 1004, "campaign chapter map"},
	{LAYER_UNUSED, 1005, "the tag no panel takes"},
	{LAYER_PARTNER, 1006, "card collection"},
	{LAYER_XIULIAN, 1007, "cultivation"},
	{LAYER_BUZHEN, 1008, "formation"},
	{LAYER_LEAVE_MESSAGE, 1009, "write a mail"},
	{LAYER_REVIEW_EMAIL, 1010, "read one mail"},
	{LAYER_SELECT_LEVELS, 1011, "campaign level select"},
	{LAYER_XIANZHAN, 1012, "arena"},
	{LAYER_BAG, 1013, "inventory"},
	{LAYER_STRENGTH, 1014, "equipment strengthening"},
	{LAYER_CHUANGXIAN, 1015, "activity dungeons"},
	{LAYER_COLOR_GIFT, 1016, "event gifts"},
	{LAYER_RECHARGE_GIFT, 1017, "first-recharge gift"},
	{LAYER_UPLEVELS, 1018, "card advancement result"},
};

// Nodes beside the panels, and the z orders of the two overlays.
const TagCase kOtherValues[] = {
	{TAG_MSG_BOX, 99999, "the message box's tag"},
	{TAG_WAITTING_BAR, 999, "a waiting indicator's tag"},
	{TAG_HUB_GUI_LAYER, 110, "the hub's widget layer's tag"},
	{Z_MSG_BOX, 999, "the message box's z order"},
	{Z_WAITTING_BAR, 999, "a waiting indicator's z order"},
};

using LayerTagsTest = OverlayFixture;

} // namespace

TEST_F(LayerTagsTest, EveryTagHasItsFixedValue)
{
	for(const TagCase &c : kPanelTags)
	{
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.constant, c.value);
	}
	for(const TagCase &c : kOtherValues)
	{
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.constant, c.value);
	}
}

// Open together, every panel is found again under its own tag, and no other.
TEST_F(LayerTagsTest, EachPanelIsFoundUnderItsOwnTag)
{
	std::vector<TestPanel *> panels;
	for(const TagCase &c : kPanelTags)
	{
		eng::RefPtr<TestPanel> panel = CommonLayer::createWithTag<TestPanel>(c.constant);
		ASSERT_TRUE(panel);
		scene->addChild(panel, 100);
		panels.push_back(panel.get());
	}
	for(size_t i = 0; i < panels.size(); ++i)
	{
		SCOPED_TRACE(kPanelTags[i].what);
		EXPECT_EQ(LayerManager::GetInstance()->GetLayerByTag(kPanelTags[i].value), panels[i]);
		EXPECT_EQ(panels[i]->getTag(), kPanelTags[i].value);
	}
}

// The overlays are found in the running scene under their tags.
TEST_F(LayerTagsTest, OverlaysSitInTheSceneUnderTheirTags)
{
	WaittingManager::share_waitting_manage()->start_waitting();
	SystemLayer::GetInstance()->MsgBox("CHECKNETWORK", "system notice");
	eng::Node *bar = scene->getChildByTag(999);
	ASSERT_NE(dynamic_cast<WaittingBar *>(bar), nullptr);
	EXPECT_EQ(bar->getZOrder(), 999);
	EXPECT_EQ(scene->getChildByTag(99999), SystemLayer::GetInstance());
	EXPECT_EQ(SystemLayer::GetInstance()->getZOrder(), 999);
	WaittingManager::share_waitting_manage()->end_waitting();
	EXPECT_EQ(scene->getChildByTag(999), nullptr);
}
