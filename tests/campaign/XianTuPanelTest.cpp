/*
 * Builds the chapter map over the test hub and checks how the player's progress is drawn, scrolled
 * and tapped. A test stores chapter records first and opens the map afterwards, because the items
 * take their look from the records when the map is built. The widgets are then found by name, with
 * a chapter's item named after its id.
 */
#include "Classes/campaign/XianTuPanel.h"

#include "Classes/campaign/SelectLevels.h"
#include "Classes/campaign/XianTuLogic.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "engine/ui/LayoutReader.h"
#include "tests/campaign/CampaignWorld.h"

namespace {

class XianTuPanelTest : public CampaignWorld
{
protected:
	// Builds the map over the hub as the normal-progress reply does; null (a
	// test failure) when it lacks its layout or its column of chapters.
	XianTuPanel *open()
	{
		// The reference keeps the map alive until the hub takes it as a child. From then on the
		// hub owns it and the raw pointer returned is valid until the map closes.
		eng::RefPtr<XianTuPanel> map = CommonLayer::createWithTag<XianTuPanel>(LAYER_XIANTU);
		// EXPECT and a null return are used because ASSERT works only in functions that return
		// nothing.
		EXPECT_TRUE(map && Column(map));
		if(!map || !Column(map))
			return nullptr;
		hub->addChild(map, 10);
		return map;
	}

	// A record of `copyId` in the normal progress, whatever its id.
	static void NormalProgress(uint32_t copyId, uint32_t finished)
	{
		LevelInfo record;
		record.copyid = copyId;
		record.finished = finished;
		PlayerCard::GetAttribute()->AddFuben(record);
	}

	// The column of chapters, or null.
	static eng::ScrollView *Column(XianTuPanel *map)
	{
		return map ? In<eng::ScrollView>(map->getRootLayout(), "scroll_check_point") : nullptr;
	}

	// A chapter's item in the column, or null.
	static eng::Widget *Chapter(XianTuPanel *map, uint32_t id)
	{
		eng::ScrollView *column = Column(map);
		return column ? column->getInnerContainer()->findByName("item_" + std::to_string(id)) : nullptr;
	}

	// How far the column has moved down from its top; -1 without a column.
	static float Scrolled(XianTuPanel *map)
	{
		eng::ScrollView *column = Column(map);
		if(!column)
			return -1;
		// The container hangs below its top, so the resting position is negative: a view of 600
		// and a column of 2800 give -2200. At a position of -1500 the column has moved down by
		// 700.
		const float top = column->getContentSize().height - column->getInnerContainerSize().height;
		return column->getInnerContainerPosition().y - top;
	}
};

} // namespace

TEST_F(XianTuPanelTest, LayoutsHoldEveryWidgetTheMapNeeds)
{
	eng::LogCapture quiet;
	eng::RefPtr<eng::Widget> scene = eng::LayoutReader::loadFromFile(XianTuPanel::LayoutFile);
	ASSERT_TRUE(scene);
	EXPECT_TRUE(scene->findByName<eng::ScrollView>("scroll_check_point"));
	EXPECT_TRUE(scene->findByName<eng::Button>("btn_close"));
	for(const char *name : {"label_gold", "label_copper", "label_energy"})
		EXPECT_TRUE(scene->findByName<eng::Text>(name)) << name;
	eng::RefPtr<eng::Widget> chapter = eng::LayoutReader::loadFromFile(XianTuPanel::ChapterFile);
	ASSERT_TRUE(chapter);
	for(const char *name : {"img_fbs_name", "fubentu"})
		EXPECT_TRUE(chapter->findByName<eng::ImageView>(name)) << name;
	for(const char *name : {"label_level", "label_progress"})
		EXPECT_TRUE(chapter->findByName<eng::Text>(name)) << name;
	// The message is evaluated only on failure, so front() is not called on an empty list.
	EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
}

TEST_F(XianTuPanelTest, ChaptersShowLockedOpenAndCleared)
{
	NormalProgress(101, 1);
	NormalProgress(102, 0);
	PlayerCard::GetAttribute()->energy = 37;
	XianTuPanel *map = open();
	ASSERT_TRUE(map && map->getRootLayout());

	struct Case
	{
		uint32_t id;
		// Rows are 140 high and are counted down from 2800: the first item sits at 2660, the next
		// at 2520.
		float y;
		const char *picture;
		bool touchable;
		std::string progress;
	};
	// Chapter 103 has no record and is therefore locked; 101 and 102 differ in the cleared flag
	// alone.
	const Case cases[] = {
		{101, 2660, "icon/level/fubentu1.png", true, lang("PASS")},
		{102, 2520, "icon/level/fubentu2.png", true, lang("NOT_PASS")},
		{103, 2380, "icon/level/fubentu3lock.png", false, "未开启"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.id);
		eng::Widget *item = Chapter(map, c.id);
		ASSERT_TRUE(item);
		EXPECT_EQ(item->getPositionY(), c.y);
		auto *picture = In<eng::ImageView>(item, "fubentu");
		ASSERT_TRUE(picture);
		EXPECT_EQ(picture->getDisplayImage(), c.picture);
		EXPECT_EQ(picture->isTouchEnabled(), c.touchable);
		EXPECT_EQ(picture->getUserText(), std::to_string(c.id));
		EXPECT_EQ(TextIn(item, "label_progress"), c.progress);
		EXPECT_EQ(ImageIn(item, "img_fbs_name"), "icon/level/level_name/fubentu" + std::to_string(c.id - 100) + ".png");
	}
	EXPECT_EQ(TextIn(Chapter(map, 102), "label_level"), "6") << "the chapter's required level";
	// Twenty rows of 140.
	EXPECT_EQ(Column(map)->getInnerContainerSize(), eng::Size(550, 2800));
	eng::Text *energy = In<eng::Text>(map->getRootLayout(), "label_energy");
	ASSERT_TRUE(energy);
	EXPECT_EQ(energy->getText(), "37");
	EXPECT_EQ(energy->getColor(), eng::Color3B(255, 255, 255));
	EXPECT_EQ(TextIn(map->getRootLayout(), "label_copper"), "1000");
	EXPECT_EQ(TextIn(map->getRootLayout(), "label_gold"), "30");
}

// A record without an item on the map must be skipped with a log line and must not end the pass
// over the others.
TEST_F(XianTuPanelTest, ProgressOfAChapterTheMapLacksIsPassedOver)
{
	NormalProgress(101, 1);
	NormalProgress(1101, 0);  // an elite chapter: not on the map
	NormalProgress(103, 0);
	XianTuPanel *map = open();
	ASSERT_TRUE(map);
	EXPECT_TRUE(TouchableIn(Chapter(map, 103), "fubentu")) << "the chapters after it still open";
	EXPECT_FALSE(TouchableIn(Chapter(map, 102), "fubentu"));
	EXPECT_TRUE(log.contains("chapter 1101"));
}

// With 21 chapters the height becomes 2940, so the first item moves up to 2800 and the last ends
// at 0. At a fixed 2800 the last would lie at -140, outside the column.
TEST_F(XianTuPanelTest, ColumnGrowsPastTwentyChapters)
{
	std::string chapters;
	for(int id = 1; id <= 21; ++id)
		chapters += ChapterRow(id, 1, id - 1);
	UseTables(chapters, "");
	XianTuPanel *map = open();
	ASSERT_TRUE(map);
	EXPECT_EQ(Column(map)->getInnerContainerSize().height, 21 * 140);
	ASSERT_TRUE(Chapter(map, 1) && Chapter(map, 21));
	EXPECT_EQ(Chapter(map, 1)->getPositionY(), 2800);
	EXPECT_EQ(Chapter(map, 21)->getPositionY(), 0) << "the last chapter is inside the column";
}

// The scroll is 140 for each chapter above the newest, kept at 0 while the opened ones fit in the
// view and limited to 2800 less 600. Six chapters give 5 times 140, or 700; twenty would give 2660
// and stop at 2200.
TEST_F(XianTuPanelTest, ColumnScrollsToTheNewestChapter)
{
	struct Case
	{
		uint32_t opened;
		float down;
		const char *why;
	};
	const Case cases[] = {
		{0, 0, "no progress stays at the top"},
		{3, 0, "three chapters fit in the view"},
		{6, 700, "five chapters above the newest scroll away"},
		{20, 2200, "never past the end of the column"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The player is shared by the cases, so earlier chapters must go before the next set is
		// stored.
		PlayerCard::GetAttribute()->fubenMap.clear();
		for(uint32_t n = 1; n <= c.opened; ++n)
			NormalProgress(100 + n, 0);
		XianTuPanel *map = open();
		ASSERT_TRUE(map);
		ASSERT_EQ(Column(map)->getContentSize().height, 600);
		EXPECT_EQ(Scrolled(map), c.down);
		map->closeLayer();
	}
}

TEST_F(XianTuPanelTest, TappingAnOpenChapterOpensItsLevelsOnTop)
{
	NormalProgress(101, 0);
	XianTuPanel *map = open();
	ASSERT_TRUE(map);
	director().stepFrames(1);

	auto *locked = In<eng::ImageView>(Chapter(map, 102), "fubentu");
	auto *opened = In<eng::ImageView>(Chapter(map, 101), "fubentu");
	ASSERT_TRUE(locked && opened);
	// A locked chapter does not react.
	eng::UiDriver::tapAt(locked->getWorldCenter());
	// The locked chapter is tapped first, because the level select opened by the second tap lies
	// over the map.
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerByTag(LAYER_SELECT_LEVELS), nullptr);

	eng::UiDriver::tapAt(opened->getWorldCenter());
	EXPECT_EQ(XianTuLogic::GetInstance()->currentCopyId, 101u);
	auto *levels = dynamic_cast<SelectLevels *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_SELECT_LEVELS));
	ASSERT_TRUE(levels && levels->getRootLayout());
	EXPECT_EQ(levels->getParent(), hub.get());
	// Above the map's 10, so the levels cover it.
	EXPECT_EQ(levels->getZOrder(), 100);
	EXPECT_TRUE(levels->getRootLayout()->findByName("item_60101")) << "the tapped chapter's levels";
	EXPECT_EQ(map->getParent(), hub.get()) << "the map stays under it";
}

TEST_F(XianTuPanelTest, CloseShowsTheHubAgain)
{
	XianTuPanel *map = open();
	ASSERT_TRUE(map);
	// Hidden by hand, since open() adds the map directly. Otherwise the hub would be visible all
	// along and the check after closing would prove nothing.
	hub->GetUILayer()->setVisible(false);
	director().stepFrames(1);
	tap("btn_close");
	EXPECT_TRUE(hub->GetUILayer()->isVisible());
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerByTag(LAYER_XIANTU), nullptr);
	// The tag is free at once, but the children are counted after a further frame.
	director().stepFrames(1);
	EXPECT_EQ(hub->getChildrenCount(), 1u) << "only the hub's own layer is left";
}

TEST_F(XianTuPanelTest, TutorialOverlayJoinsWhileTheTutorialRuns)
{
	for(bool running : {false, true})
	{
		SCOPED_TRACE(running);
		// A static flag, read when the map is built, so it is set before open().
		NewPlayer::isNewPlayer = running;
		PlayerCard::GetAttribute()->newtaskid = 30;
		XianTuPanel *map = open();
		ASSERT_TRUE(map);
		const bool shown = NewPlayer::s_newPlayer && NewPlayer::s_newPlayer->getParent() == hub.get();
		EXPECT_EQ(shown, running);
		map->closeLayer();
		// A running tutorial reports the steps its overlay moves on to, and
		// the map itself sends nothing.
		const std::vector<int> sent = exchange();
		// Without the tutorial nothing may be sent; with it, at least one step report must go out.
		EXPECT_EQ(sent.empty(), !running);
		for(int cmd : sent)
			EXPECT_EQ(cmd, Common::MSG_NEWTASK_REQ);
		// Keeps this round's requests out of the next one.
		server.clearRequests();
	}
}
