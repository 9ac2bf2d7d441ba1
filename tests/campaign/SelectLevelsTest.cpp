/*
 * Drives the level select layer as a player would: a test puts tables and progress in place, opens
 * the layer over the hub, then reads widgets by name or taps them and checks what reached the
 * server. The order matters, because the layer takes its chapter, its progress and the elite flag
 * from shared singletons when it opens. The fixture's helpers hold no state and look widgets up
 * afresh on each call. Tests that open the layer more than once close the old one first and then
 * use the new pointer.
 */
#include "Classes/campaign/SelectLevels.h"

#include "Classes/campaign/XianTuLogic.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LevelsItemConfig.h"
#include "engine/ui/LayoutReader.h"
#include "tests/campaign/CampaignWorld.h"

namespace {

class SelectLevelsTest : public CampaignWorld
{
protected:
	// Opens the level select of `copyId` over the hub, as the chapter map does.
	SelectLevels *open(uint32_t copyId)
	{
		// createWithTag gets nothing but the tag, so the chapter travels through the singleton and
		// has to be set before the layer is created.
		XianTuLogic::GetInstance()->currentCopyId = copyId;
		// The local reference ends with this function. After addChild the hub keeps the layer
		// alive, so the plain pointer returned here is good until closeLayer.
		eng::RefPtr<SelectLevels> levels = CommonLayer::createWithTag<SelectLevels>(LAYER_SELECT_LEVELS);
		// An ASSERT can't be used in a function that returns a value, so the failure is recorded
		// here and the null return lets the caller stop with its own ASSERT.
		EXPECT_TRUE(levels && levels->getRootLayout());
		if(!levels || !levels->getRootLayout())
			return nullptr;
		hub->addChild(levels, 100);
		director().stepFrames(1);
		return levels;
	}

	// The strip of level items, or null.
	static eng::ScrollView *Strip(SelectLevels *levels)
	{
		return levels ? In<eng::ScrollView>(levels->getRootLayout(), "levels_panel") : nullptr;
	}

	// A level's item in the strip, or null.
	static eng::Widget *Item(SelectLevels *levels, uint32_t id)
	{
		// Items are named after the normal level's id, as in "item_60103". The elite view draws on
		// these same items, so tests look up 60101 even when the item carries 70101.
		eng::ScrollView *strip = Strip(levels);
		return strip ? strip->getInnerContainer()->findByName("item_" + std::to_string(id)) : nullptr;
	}

	static std::string Text(SelectLevels *levels, const char *name)
	{
		auto *label = In<eng::Text>(levels->getRootLayout(), name);
		return label ? label->getText() : "<none>";
	}

	// How many stars below a level are lit.
	static int Lit(eng::Widget *item)
	{
		int lit = 0;
		// A star counts only if it shows exactly the lit picture; with any other picture it counts
		// as unlit.
		for(const char *star : {"img_start_0", "img_start_1", "img_start_2"})
			if(ImageIn(item, star) == "ui/xiantu/levels/pic_start_on.png")
				++lit;
		return lit;
	}

	// The item offers its challenge; a test failure (and false) for an item
	// without its button or its selection.
	static bool Selected(eng::Widget *item)
	{
		auto *challenge = In<eng::Button>(item, "btn_challenge");
		auto *selection = In<eng::ImageView>(item, "img_level_di");
		EXPECT_TRUE(challenge && selection) << "an item with its challenge and its selection";
		return challenge && selection && challenge->isEnabled() && selection->isVisible();
	}

	static void TapIn(eng::Widget *item, const char *name)
	{
		// The tap goes to a point on the screen, not to the widget, so the item has to be inside
		// the visible part of the strip. A failed ASSERT leaves only this helper; the calling test
		// runs on.
		eng::Widget *widget = In<eng::Widget>(item, name);
		ASSERT_TRUE(widget) << name;
		eng::UiDriver::tapAt(widget->getWorldCenter());
	}

	// How far the strip is scrolled to the left; -1 without a strip.
	static float Scrolled(SelectLevels *levels)
	{
		// Scrolling moves the inner container to negative x, so the sign is turned: a container at
		// -700 gives 700.
		eng::ScrollView *strip = Strip(levels);
		return strip ? -strip->getInnerContainerPosition().x : -1;
	}
};

} // namespace

TEST_F(SelectLevelsTest, LayoutsHoldEveryWidgetTheLevelSelectNeeds)
{
	// Must exist before the first layout is loaded, as the test ends by expecting that loading
	// logged nothing.
	eng::LogCapture quiet;
	eng::RefPtr<eng::Widget> root = eng::LayoutReader::loadFromFile(SelectLevels::LayoutFile);
	ASSERT_TRUE(root);
	EXPECT_TRUE(root->findByName<eng::ScrollView>("levels_panel"));
	for(const char *name : {"img_fb_title", "img_fubentu", "pic_di", "pic_levels_di"})
		EXPECT_TRUE(root->findByName<eng::ImageView>(name)) << name;
	for(const char *name : {"label_gold", "label_copper", "label_energy", "label_levels_name", "label_need_energy",
			"label_difficulty", "label_exp", "label_get_copper"})
		EXPECT_TRUE(root->findByName<eng::Text>(name)) << name;
	for(const char *name : {"btn_close", "btn_general", "btn_elite"})
		EXPECT_TRUE(root->findByName<eng::Button>(name)) << name;
	eng::RefPtr<eng::Widget> item = eng::LayoutReader::loadFromFile(SelectLevels::ItemFile);
	ASSERT_TRUE(item);
	for(const char *name : {"label_lv_name", "label_energy"})
		EXPECT_TRUE(item->findByName<eng::Text>(name)) << name;
	EXPECT_TRUE(item->findByName<eng::ImageView>("img_level_di"));
	EXPECT_TRUE(item->findByName<eng::Button>("btn_challenge"));
	// The stars are searched below the picture and not below the whole item, so a star moved
	// elsewhere in the item fails here.
	eng::Widget *picture = item->findByName<eng::ImageView>("img_level");
	ASSERT_TRUE(picture);
	for(const char *name : {"img_start_0", "img_start_1", "img_start_2"})
		EXPECT_TRUE(picture->findByName<eng::ImageView>(name)) << name << " below the level picture";
	// The streamed message is evaluated only when the check fails, so front() is not called on an
	// empty list.
	EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
}

TEST_F(SelectLevelsTest, NewestUnclearedLevelIsPreselected)
{
	// Each pair is a level and its stars. Zero stars means reached but not cleared, while a level
	// without an entry, such as 60104, is still locked.
	Progress(101, {{60101, 3}, {60102, 2}, {60103, 0}});
	SelectLevels *levels = open(101);
	ASSERT_TRUE(levels);

	struct Case
	{
		uint32_t id;
		const char *picture;
		bool touchable;
		int stars;
		bool selected;
	};
	const Case cases[] = {
		{60101, "ui/xiantu/levels/pic_levels_on.png", true, 3, false},
		{60102, "ui/xiantu/levels/pic_levels_on.png", true, 2, false},
		{60103, "ui/xiantu/levels/pic_levels_on.png", true, 0, true},
		{60104, "ui/xiantu/levels/pic_levels_off.png", false, 0, false},
		{60106, "ui/xiantu/levels/pic_levels_off.png", false, 0, false},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.id);
		eng::Widget *item = Item(levels, c.id);
		ASSERT_TRUE(item);
		auto *picture = In<eng::ImageView>(item, "img_level");
		ASSERT_TRUE(picture);
		EXPECT_EQ(picture->getDisplayImage(), c.picture);
		EXPECT_EQ(picture->isTouchEnabled(), c.touchable);
		EXPECT_EQ(Lit(item), c.stars);
		EXPECT_EQ(Selected(item), c.selected);
		// The button carries its level id as user text, on locked items too.
		EXPECT_EQ(UserTextIn(item, "btn_challenge"), std::to_string(c.id));
	}
	ASSERT_TRUE(Item(levels, 60103));
	// Items are 175 wide, so the third one starts after two others: 2 * 175 = 350.
	EXPECT_EQ(Item(levels, 60103)->getPositionX(), 350);
	// The expected texts come from the table row itself, so a change to the level's data doesn't
	// break the test.
	const LevelsItem row = LevelsItemConfig::GetInstance()->FindItem(60103);
	EXPECT_EQ(Text(levels, "label_levels_name"), row.name);
	EXPECT_EQ(Text(levels, "label_need_energy"), std::to_string(row.energy));
	EXPECT_EQ(Text(levels, "label_difficulty"), std::to_string(row.lv));
	EXPECT_EQ(Text(levels, "label_exp"), std::to_string(row.exp));
	EXPECT_EQ(Text(levels, "label_get_copper"), std::to_string(row.coin));
	EXPECT_EQ(TextIn(Item(levels, 60103), "label_lv_name"), row.name);
	ASSERT_TRUE(levels->getEquipFrame()) << "the newest level's rewards";
	EXPECT_EQ(levels->getEquipFrame()->getParent(), levels->getRootLayout()->findByName("pic_di"));
	auto *chapterPicture = In<eng::ImageView>(levels->getRootLayout(), "img_fubentu");
	ASSERT_TRUE(chapterPicture);
	// The f suffix matters: the float nearest 1.65 is not equal to the double 1.65.
	EXPECT_EQ(chapterPicture->getScaleX(), 1.65f);
	EXPECT_EQ(ImageIn(levels->getRootLayout(), "img_fb_title"), "icon/level/level_name/fubentu1.png");
}

TEST_F(SelectLevelsTest, ClearedChapterOffersItsLastLevel)
{
	// With stars on all six levels there is no uncleared one to preselect, so the choice falls on
	// the last, 60106. The others stay touchable for another run.
	std::vector<Levels> all;
	for(uint32_t id = 60101; id <= 60106; ++id)
		all.push_back({id, 2});
	Progress(101, all, 1);
	SelectLevels *levels = open(101);
	ASSERT_TRUE(levels);
	for(uint32_t id = 60101; id <= 60106; ++id)
	{
		SCOPED_TRACE(id);
		EXPECT_EQ(Selected(Item(levels, id)), id == 60106);
		EXPECT_TRUE(TouchableIn(Item(levels, id), "img_level"));
	}
}

TEST_F(SelectLevelsTest, ChapterWithoutProgressIsAllLocked)
{
	SelectLevels *levels = open(101);
	ASSERT_TRUE(levels);
	for(uint32_t id = 60101; id <= 60106; ++id)
		EXPECT_FALSE(Selected(Item(levels, id))) << id;
	EXPECT_EQ(Text(levels, "label_levels_name"), "") << "the layout's own text";
	tap("btn_elite");
	EXPECT_TRUE(exchange().empty()) << "the tabs stay unbound";
}

TEST_F(SelectLevelsTest, TappingALevelSelectsItAlone)
{
	Progress(101, {{60101, 3}, {60102, 0}});
	SelectLevels *levels = open(101);
	ASSERT_TRUE(levels);
	// 60102 was preselected as the newest level, so this tap has to clear that selection as well
	// as set its own.
	TapIn(Item(levels, 60101), "img_level");
	EXPECT_TRUE(Selected(Item(levels, 60101)));
	EXPECT_FALSE(Selected(Item(levels, 60102)));
	EXPECT_EQ(Text(levels, "label_levels_name"), LevelsItemConfig::GetInstance()->FindItem(60101).name);

	// Ids above 70000 are elite levels, shown on their normal level's item.
	UseTables(ChapterRow(301, 1, 0), LevelRow(60001, 301, 0, 0) + LevelRow(70000, 301, 60001, 1) +
		LevelRow(70001, 1301, 0, 0));
	// 70000 sits right on the boundary: it is a normal level of chapter 301 with an item of its
	// own. 70001 is the first elite id and has to land on 60001, which lies 10000 below it.
	Progress(301, {{60001, 0}, {70000, 0}});
	levels->closeLayer();
	levels = open(301);
	ASSERT_TRUE(levels);
	struct Case
	{
		const char *carried;
		uint32_t item;
		const char *selection;
	};
	const Case cases[] = {
		{"70000", 70000, "ui/xiantu/levels/pic_selected.png"},
		{"70001", 60001, "ui/xiantu/levels/pic_elite_di.png"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.carried);
		// The handler is called directly with a bare image, because the level is passed as the
		// sender's user text. This way 70001 can be chosen while the strip is in its normal view.
		eng::RefPtr<eng::ImageView> sender = eng::ImageView::create();
		sender->setUserText(c.carried);
		levels->ShowlevelsItem(sender);
		// Both items are checked each time, so the second case also proves that the selection left
		// on 70000 by the first is taken away.
		for(uint32_t id : {60001u, 70000u})
			EXPECT_EQ(Selected(Item(levels, id)), id == c.item) << id;
		EXPECT_EQ(ImageIn(Item(levels, c.item), "img_level_di"), c.selection);
	}
}

TEST_F(SelectLevelsTest, EliteTabShowsTheEliteViewOnceItsProgressArrives)
{
	Progress(101, {{60101, 2}, {60102, 0}});
	SelectLevels *levels = open(101);
	ASSERT_TRUE(levels);
	// The reply has to be registered before the tab is tapped. It unlocks just 70101, which is why
	// the item of 60102 must be locked in the elite view.
	Common::MsgCopyInfoRsp reply;
	reply.set_copytype(2);
	Common::StCopyInfo *elite = reply.add_data();
	elite->set_copyid(1101);
	elite->add_levels()->set_levelid(70101);
	answer(Common::MSG_GET_COPY_INFO_REQ, Common::MSG_COPY_INFO_RSP, reply);

	tap("btn_elite");
	ASSERT_EQ(exchange(), std::vector<int>{Common::MSG_GET_COPY_INFO_REQ});
	const auto asked = lastSent<Common::MsgGetCopyInfoReq>(Common::MSG_GET_COPY_INFO_REQ);
	ASSERT_TRUE(asked);
	EXPECT_EQ(asked->copytype(), 2u);
	// This pointer and the button below are used again after switching back, so the tabs must
	// restyle the existing items. Rebuilding the strip would leave both dangling.
	eng::Widget *first = Item(levels, 60101);
	auto *challenge = In<eng::Button>(first, "btn_challenge");
	ASSERT_TRUE(challenge);
	EXPECT_EQ(ImageIn(first, "img_level"), "ui/xiantu/levels/pic_elite_levels_on.png");
	EXPECT_EQ(Lit(first), 0) << "the normal stars are cleared";
	EXPECT_TRUE(Selected(first));
	EXPECT_EQ(challenge->getUserText(), "70101");
	EXPECT_EQ(challenge->getNormalImage().path, "ui/xiantu/levels/btn_elite_challenge_nomal.png");
	EXPECT_EQ(ImageIn(levels->getRootLayout(), "pic_levels_di"), "ui/xiantu/levels/pic_elite_bg.png");
	EXPECT_FALSE(TouchableIn(Item(levels, 60102), "img_level"));
	EXPECT_TRUE(log.contains("need energy = 12"));

	// The normal tab comes back from the progress held, without a request.
	tap("btn_general");
	// exchange() lists the requests since the start of the test, so a size of one is still the
	// elite request and nothing new.
	EXPECT_EQ(exchange().size(), 1u);
	EXPECT_EQ(ImageIn(first, "img_level"), "ui/xiantu/levels/pic_levels_on.png");
	EXPECT_EQ(Lit(first), 2);
	EXPECT_EQ(challenge->getUserText(), "60101");
	// The selection is worked out again for the normal view and returns to 60102, the newest level
	// there.
	EXPECT_TRUE(Selected(Item(levels, 60102)));
}

TEST_F(SelectLevelsTest, EliteFlagOpensTheEliteViewAtOnce)
{
	// Progress for both the normal and the elite chapter is already held, so the elite view can be
	// drawn without waiting for a reply.
	Progress(101, {{60101, 0}});
	Progress(1101, {{70101, 0}});
	XianTuLogic::GetInstance()->showElite = 1;
	SelectLevels *levels = open(101);
	ASSERT_TRUE(levels);
	// The flag works once: opening uses it up, and the next opening shows the normal view.
	EXPECT_EQ(XianTuLogic::GetInstance()->showElite, 0);
	EXPECT_EQ(UserTextIn(Item(levels, 60101), "btn_challenge"), "70101");
}

TEST_F(SelectLevelsTest, ChallengeChecksTheEnergyFirst)
{
	Progress(101, {{60101, 0}});
	struct Case
	{
		uint32_t energy;
		bool sent;
		const char *why;
	};
	// Level 60101 costs 6 energy, so the two cases sit on either side of the limit: 6 is enough, 5
	// is refused before anything is sent.
	const Case cases[] = {
		{6, true, "exactly the cost"},
		{5, false, "one short"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		SystemLayer::Destroy();
		// Requests pile up across rounds. Without this the fight request of the first case would
		// still be listed in the second, which expects none.
		server.clearRequests();
		PlayerCard::GetAttribute()->energy = c.energy;
		SelectLevels *levels = open(101);
		ASSERT_TRUE(levels);
		TapIn(Item(levels, 60101), "btn_challenge");
		const std::vector<int> sent = exchange();
		if(c.sent)
		{
			ASSERT_EQ(sent, std::vector<int>{Common::MSG_COPY_LEVEL_FIGHT_REQ});
			const auto fight = lastSent<Common::MsgCopyLevelFightReq>(Common::MSG_COPY_LEVEL_FIGHT_REQ);
			ASSERT_TRUE(fight);
			EXPECT_EQ(fight->copyid(), 101u);
			EXPECT_EQ(fight->levelid(), 60101u);
			EXPECT_EQ(notice(), "");
		}
		else
		{
			EXPECT_TRUE(sent.empty());
			EXPECT_EQ(notice(), "体力不足，需要6点体力");
		}
		levels->closeLayer();
	}
}

TEST_F(SelectLevelsTest, StripScrollsToTheNewestLevel)
{
	std::string rows;
	// Builds a chain from 80001 to 80012 in which each row names the level before it; the first
	// names 0, and the last row alone ends with a 1.
	for(int n = 1; n <= 12; ++n)
		rows += LevelRow(80000 + n, 401, n == 1 ? 0 : 80000 + n - 1, n == 12 ? 1 : 0);
	UseTables(ChapterRow(401, 1, 0), rows);
	struct Case
	{
		uint32_t unlocked;
		float left;
		const char *why;
	};
	// Twelve items of 175 make 2100, and the view shows 800, so the strip can scroll by 1300 at
	// most. With 5 levels the four before the newest go: 4 * 175 = 700. With 10 it would be 9 *
	// 175 = 1575, which is capped at 1300. With 4 levels, 700 fits into 800 and nothing moves.
	const Case cases[] = {
		{10, 1300, "never past the end of the strip"},
		{5, 700, "four levels before the newest scroll away"},
		{4, 0, "four levels fit in the view"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		std::vector<Levels> reached;
		for(uint32_t n = 1; n <= c.unlocked; ++n)
			reached.push_back({80000 + n, n == c.unlocked ? 0u : 1u});
		// The rounds go from more levels to fewer, so this has to replace the chapter's earlier
		// progress; merged, the tenth level would stay the newest.
		Progress(401, reached);
		SelectLevels *levels = open(401);
		ASSERT_TRUE(levels);
		eng::ScrollView *strip = Strip(levels);
		ASSERT_TRUE(strip);
		// The expected offsets hold only for a view of this width, so a changed layout stops the
		// test here instead of failing on the scroll position.
		ASSERT_EQ(strip->getContentSize().width, 800);
		EXPECT_EQ(strip->getInnerContainerSize().width, 2100);
		EXPECT_EQ(Scrolled(levels), c.left);
		levels->closeLayer();
	}
}

TEST_F(SelectLevelsTest, RewardsSitSideBySide)
{
	struct Case
	{
		int souls;
		const char *equip;
		const char *material;
		float soulX, equipX, materialX;
		const char *why;
	};
	// The pieces present are centred 80 apart in the order souls, equipment, material. Three stand
	// at -80, 0 and 80, two at -40 and 40, one at 0. The x of an absent piece is not checked.
	const Case cases[] = {
		{5, "3004", "", 0, 0, 0, "souls alone: an id without '|' gives no piece"},
		{5, "3004|3001", "1002|1003", -80, 0, 80, "all three"},
		{5, "3004|", "", -40, 40, 0, "souls and equipment"},
		{5, "", "1002|", -40, 0, 40, "souls and a material"},
		{0, "3004|", "1002|", 0, -40, 40, "equipment and a material"},
		{0, "3004|", "", 0, 0, 0, "equipment alone"},
	};
	SelectLevels *levels = open(101);
	ASSERT_TRUE(levels);
	eng::RefPtr<eng::ImageView> area = eng::ImageView::create();
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		LevelsItem row;
		row.soulitem = c.souls;
		row.equipitem = c.equip;
		row.goodsitem = c.material;
		area->removeAllChildren();
		levels->RewardList(area, row);

		// One layer serves all the cases, so RewardList must also set its pointers back to null
		// for pieces the new row lacks. Otherwise they would still point at children removed
		// above.
		EXPECT_EQ(levels->getSoulIcon() != nullptr, c.souls > 0);
		if(levels->getSoulIcon())
		{
			ASSERT_TRUE(levels->getSoulLabel());
			EXPECT_EQ(levels->getSoulIcon()->getPosition(), eng::Vec2(c.soulX, 0));
			EXPECT_EQ(levels->getSoulIcon()->getDisplayImage(), "ui/partner/hun.png");
			EXPECT_EQ(levels->getSoulLabel()->getText(), "魂魄×5");
			EXPECT_EQ(levels->getSoulLabel()->getPosition(), eng::Vec2(0, -50));
			EXPECT_EQ(levels->getSoulLabel()->getColor(), eng::Color3B(0, 0, 255));
		}
		// A list with one id and no '|' gives no piece.
		EXPECT_EQ(levels->getEquipFrame() != nullptr, std::string(c.equip).find('|') != std::string::npos);
		if(levels->getEquipFrame())
		{
			ASSERT_TRUE(levels->getEquipIcon() && levels->getEquipLabel());
			EXPECT_EQ(levels->getEquipFrame()->getPosition(), eng::Vec2(c.equipX, 0));
			EXPECT_EQ(levels->getEquipFrame()->getDisplayImage(), "ui/common/pic_cardbox_green.png");
			EXPECT_EQ(levels->getEquipFrame()->getSize(), eng::Size(70, 70));
			// For "3004|3001" the picture is that of 3004 as well: the first id of a list is the
			// one shown.
			EXPECT_EQ(levels->getEquipIcon()->getDisplayImage(), "icon/equip/equip3004.png");
			EXPECT_EQ(levels->getEquipLabel()->getText(), "龙泉剑");
			EXPECT_EQ(levels->getEquipLabel()->getColor(), eng::Color3B(0, 255, 0));
		}
		EXPECT_EQ(levels->getMaterialFrame() != nullptr, std::string(c.material).find('|') != std::string::npos);
		if(levels->getMaterialFrame())
		{
			ASSERT_TRUE(levels->getMaterialLabel());
			EXPECT_EQ(levels->getMaterialFrame()->getPosition(), eng::Vec2(c.materialX, 0));
			EXPECT_EQ(levels->getMaterialFrame()->getDisplayImage(), "ui/common/pic_cardbox_red.png");
			EXPECT_EQ(levels->getMaterialLabel()->getText(), "培养丹");
			EXPECT_EQ(levels->getMaterialLabel()->getColor(), eng::Color3B(255, 0, 255));
		}
		// None of these rows has a card, so no card frame may appear.
		EXPECT_EQ(levels->getCardFrame(), nullptr);
	}

	// A card reward gets its quality's frame and small head, and stays where
	// it is added; an unknown quality draws no frame and keeps the label's colour.
	LevelsItem row;
	row.carditem = "2001|";
	row.equipitem = "9999|";
	area->removeAllChildren();
	levels->RewardList(area, row);
	ASSERT_TRUE(levels->getCardFrame() && levels->getCardIcon());
	EXPECT_EQ(levels->getCardFrame()->getDisplayImage(), "ui/common/pic_cardbox_blue.png");
	EXPECT_EQ(levels->getCardIcon()->getDisplayImage(), "ui/smallHead/head2001.png");
	// The equipment beside it doesn't push the card aside: cards take no part in the 80 spacing.
	EXPECT_EQ(levels->getCardFrame()->getPosition(), eng::Vec2(0, 0));
	ASSERT_TRUE(levels->getEquipFrame() && levels->getEquipLabel());
	EXPECT_EQ(levels->getEquipFrame()->getDisplayImage(), "");
	// Compared with a fresh label, so the test doesn't depend on what the engine's default colour
	// is.
	EXPECT_EQ(levels->getEquipLabel()->getColor(), eng::Text::create()->getColor());
}

TEST_F(SelectLevelsTest, BrokenTablesAndLayoutsAreSkippedWithALogLine)
{
	// An elite level whose normal level is not in the strip.
	UseTables(ChapterRow(101, 1, 0) + ChapterRow(1101, 2, 0),
		LevelRow(60101, 101, 0, 1) + LevelRow(70101, 1101, 0, 0) + LevelRow(70555, 1101, 70101, 1));
	Progress(101, {{60101, 0}});
	Progress(1101, {{70101, 0}, {70555, 0}});
	XianTuLogic::GetInstance()->showElite = 1;
	SelectLevels *levels = open(101);
	ASSERT_TRUE(levels);
	// One elite level without an item must not stop the rest: 70555 is logged and passed over, and
	// 70101 still reaches the item of 60101.
	EXPECT_TRUE(log.contains("level 70555 has no item in the strip"));
	EXPECT_EQ(UserTextIn(Item(levels, 60101), "btn_challenge"), "70101");
	levels->closeLayer();

	// A level item without its challenge button.
	ASSERT_TRUE(tables.write(SelectLevels::ItemFile,
		R"({"kind": "layout", "name": "levels_item", "size": [175, 210], "children": [
			{"kind": "label", "name": "label_lv_name"}, {"kind": "image", "name": "img_level"}]})"));
	// The item layout is read again on opening, so the file written above takes effect now. The
	// elite flag was used up by the first opening, so this is the normal view, and the item's name
	// must be filled in although its button is missing.
	levels = open(101);
	ASSERT_TRUE(levels);
	EXPECT_TRUE(log.contains("levels_item.json has no \"btn_challenge\""));
	EXPECT_EQ(TextIn(Item(levels, 60101), "label_lv_name"), "level 60101");
}

TEST_F(SelectLevelsTest, CloseLeavesTheChapterMapBelow)
{
	SelectLevels *levels = open(101);
	ASSERT_TRUE(levels);
	tap("btn_close");
	// The tag lookup must come back empty at once, whereas the hub's children are counted after
	// one more frame.
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerByTag(LAYER_SELECT_LEVELS), nullptr);
	director().stepFrames(1);
	EXPECT_EQ(hub->getChildrenCount(), 1u);
}

TEST_F(SelectLevelsTest, TutorialOverlayJoinsWhileTheTutorialRuns)
{
	// Both values have to be set before the layer opens, since the overlay is expected as soon as
	// open() returns.
	NewPlayer::isNewPlayer = true;
	PlayerCard::GetAttribute()->newtaskid = 30;
	SelectLevels *levels = open(101);
	ASSERT_TRUE(levels);
	ASSERT_TRUE(NewPlayer::s_newPlayer);
	// The overlay hangs on the hub beside the level select, not inside it.
	EXPECT_EQ(NewPlayer::s_newPlayer->getParent(), hub.get());
	// The overlay reports the steps it moves on to; the level select sends nothing.
	const std::vector<int> sent = exchange();
	// Without this check the loop below would also pass if nothing had been sent.
	EXPECT_FALSE(sent.empty());
	for(int cmd : sent)
		EXPECT_EQ(cmd, Common::MSG_NEWTASK_REQ);
}
