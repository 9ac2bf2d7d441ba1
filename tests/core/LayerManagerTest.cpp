#include "Classes/core/LayerManager.h"

#include "Classes/core/LayerTags.h"
#include "tests/support/OverlayFixture.h"
#include "tests/support/TestPanel.h"

#include <vector>

namespace {

class LayerManagerTest : public OverlayFixture
{
protected:
	LayerManager &registry() { return *LayerManager::GetInstance(); }

	// Opens a panel the way openers do: built, registered, added at z 100.
	TestPanel *open(int tag)
	{
		eng::RefPtr<TestPanel> panel = CommonLayer::createWithTag<TestPanel>(tag);
		scene->addChild(panel, 100);
		return panel;
	}

	// What the panel's close button does.
	void close(int tag)
	{
		CommonLayer *panel = registry().GetLayerByTag(tag);
		ASSERT_NE(panel, nullptr);
		EXPECT_EQ(registry().RomoveLayerByTag(tag), 1);
		panel->removeFromParentAndCleanup(true);
	}

	std::vector<std::string> dump()
	{
		log.clear();
		registry().Des();
		return log.lines();
	}
};

TEST_F(LayerManagerTest, NeverUsedRegistryAnswersHarmlessly)
{
	EXPECT_EQ(registry().GetLayerByTag(LAYER_PARTNER_INFO), nullptr);
	EXPECT_EQ(registry().RomoveLayerByTag(LAYER_PARTNER_INFO), 0);
	registry().CleanAllLayer();
	EXPECT_EQ(dump(), (std::vector<std::string>{"tag = 100000"}));
	EXPECT_EQ(registry().GetLayerCount(), 0u);
}

TEST_F(LayerManagerTest, ClosingTheInventoryKeepsTheCardDetails)
{
	TestPanel *details = open(LAYER_PARTNER_INFO);
	open(LAYER_BAG);
	EXPECT_EQ(dump(), (std::vector<std::string>{"tag = 100000", "tag = 1000", "tag = 1013"}));

	close(LAYER_BAG);
	stepSeconds(0.1);
	EXPECT_EQ(TestPanel::alive, 1);
	EXPECT_EQ(registry().GetLayerByTag(LAYER_BAG), nullptr);
	EXPECT_EQ(registry().GetLayerByTag(LAYER_PARTNER_INFO), details);
	EXPECT_EQ(dump(), (std::vector<std::string>{"tag = 100000", "tag = 1000"}));
}

TEST_F(LayerManagerTest, BattleStartDropsEveryPanelAndTheHubTakesThemAlong)
{
	open(LAYER_XIANTU);
	open(LAYER_SELECT_LEVELS);
	registry().CleanAllLayer();
	EXPECT_EQ(registry().GetLayerByTag(LAYER_SELECT_LEVELS), nullptr);
	EXPECT_EQ(registry().GetLayerByTag(LAYER_XIANTU), nullptr);
	// Still on screen until the battle scene replaces the hub, then gone.
	EXPECT_EQ(TestPanel::alive, 2);
	scene = runScene();
	stepSeconds(0.1);
	EXPECT_EQ(TestPanel::alive, 0);
	EXPECT_EQ(dump(), (std::vector<std::string>{"tag = 100000"}));
}

TEST_F(LayerManagerTest, SharedTagsAreFoundAndDroppedOldestFirst)
{
	TestPanel *first = open(LAYER_REVIEW_EMAIL);
	TestPanel *second = open(LAYER_REVIEW_EMAIL);
	EXPECT_EQ(registry().GetLayerByTag(LAYER_REVIEW_EMAIL), first);
	EXPECT_EQ(registry().RomoveLayerByTag(LAYER_REVIEW_EMAIL), 1);
	EXPECT_EQ(registry().GetLayerByTag(LAYER_REVIEW_EMAIL), second);
	// The node stays where it is: the registry never touches the scene.
	EXPECT_EQ(first->getParent(), scene);
}

TEST_F(LayerManagerTest, APanelClosingItselfDropsItsOwnEntry)
{
	TestPanel *first = open(LAYER_REVIEW_EMAIL);
	TestPanel *second = open(LAYER_REVIEW_EMAIL);
	second->closeLayer();
	stepSeconds(0.1);
	EXPECT_EQ(registry().GetLayerCount(), 1u);
	EXPECT_EQ(registry().GetLayerByTag(LAYER_REVIEW_EMAIL), first);
	EXPECT_EQ(TestPanel::alive, 1);
}

TEST_F(LayerManagerTest, RefusedRegistrationsChangeNothing)
{
	TestPanel *panel = open(LAYER_BUZHEN);
	struct Case
	{
		const char *why;
		CommonLayer *layer;
	};
	const Case cases[] = {{"null", nullptr}, {"already registered", panel}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		registry().AddLayer(c.layer);
		EXPECT_EQ(registry().GetLayerCount(), 1u);
	}
	// One removal is enough to let the panel go.
	EXPECT_EQ(registry().RomoveLayerByTag(LAYER_UNUSED), 0);
	EXPECT_EQ(registry().RomoveLayerByTag(LAYER_BUZHEN), 1);
	EXPECT_EQ(registry().GetLayerByTag(LAYER_BUZHEN), nullptr);
	EXPECT_EQ(registry().RomoveLayerByTag(LAYER_BUZHEN), 0);
}

// A panel whose destructor asks the registry for another panel, as a panel
// that tells its feature it has gone would.
class AskingPanel : public TestPanel
{
public:
	~AskingPanel() override { found = LayerManager::GetInstance()->GetLayerByTag(LAYER_BAG); }
	static inline CommonLayer *found = nullptr;
};

TEST_F(LayerManagerTest, DroppingTheLastReferenceMayReachBackIntoTheRegistry)
{
	TestPanel *bag = open(LAYER_BAG);
	// Registered but never shown: the registry holds the only reference.
	CommonLayer::createWithTag<AskingPanel>(LAYER_EMAIL);
	stepSeconds(0.1);
	ASSERT_EQ(TestPanel::alive, 2);
	EXPECT_EQ(registry().RomoveLayerByTag(LAYER_EMAIL), 1);
	EXPECT_EQ(AskingPanel::found, bag);
	EXPECT_EQ(TestPanel::alive, 1);

	CommonLayer::createWithTag<AskingPanel>(LAYER_EMAIL);
	stepSeconds(0.1);
	AskingPanel::found = bag;
	registry().CleanAllLayer();
	EXPECT_EQ(TestPanel::alive, 1);
	EXPECT_EQ(AskingPanel::found, nullptr);
}

} // namespace
