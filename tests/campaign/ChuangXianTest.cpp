/*
 * Tests the activity dungeon screen and the logic behind it, either by tapping laid-out rows and
 * reading the requests that go out, or by handing reply messages straight to the logic. The order
 * matters: the clock is set first, then the screen is opened, then a levels reply fills the list.
 * A fight reply does not name its level, so currentLevelId has to be set before it, by a tap on a
 * row or by the test. The logic then updates the player and any open screen and starts a battle,
 * which the fixture records in `battles` together with the way back to this screen.
 */
#include "Classes/campaign/ChuangXian.h"

#include "Classes/campaign/ChuangXianLogic.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LevelsItemConfig.h"
#include "engine/ui/LayoutReader.h"
#include "tests/campaign/CampaignWorld.h"

#include <cstdint>
#include <limits>

namespace {

class ChuangXianTest : public CampaignWorld
{
protected:
	// Tests read and preset the same shared object that the screen's taps and the server's replies
	// change.
	ChuangXianLogic &logic() { return *ChuangXianLogic::GetInstance(); }

	// The local clock stands at hh:mm.
	static void At(int hour, int minute)
	{
		eng::LocalClock &clock = eng::LocalClock::getInstance();
		clock.setUtcOffset(0);
		// With the offset at 0 the local day starts at a multiple of 86400 seconds. At(10, 0)
		// therefore stands 36000 seconds into day 20000, whatever the machine's time zone.
		clock.setFixedTime(20000LL * 86400 + hour * 3600 + minute * 60);
	}

	// Opens the dungeon screen over the hub, as the hub's button does; null
	// (a test failure) when it lacks its layout or either of its lists.
	ChuangXian *open()
	{
		// This reference ends when the function returns. From then on the hub holds the screen, so
		// the plain pointer handed out is good only until the layer is closed.
		eng::RefPtr<ChuangXian> screen = CommonLayer::createWithTag<ChuangXian>(LAYER_CHUANGXIAN);
		EXPECT_TRUE(screen && screen->getRootLayout() && screen->getActivityPanel() && screen->getLevelsScrollPanel());
		// EXPECT_TRUE reports the failure but does not leave the function, so the same conditions
		// are tested again before the screen is put on the hub.
		if(!screen || !screen->getRootLayout() || !screen->getActivityPanel() || !screen->getLevelsScrollPanel())
			return nullptr;
		hub->addChild(screen, 10);
		director().stepFrames(1);
		return screen;
	}

	// A dungeon row of the screen, or null.
	static eng::Widget *Row(ChuangXian *screen, uint32_t id)
	{
		// Dungeon rows and level rows share the name pattern item_<id>, so each helper searches
		// only its own list.
		eng::Widget *rows = screen ? screen->getActivityPanel() : nullptr;
		return rows ? rows->findByName("item_" + std::to_string(id)) : nullptr;
	}

	// A level row of the screen's level list, or null.
	static eng::Widget *LevelItem(ChuangXian *screen, uint32_t id)
	{
		// Level rows are children of the scroll view's inner container, not of the view itself.
		eng::ScrollView *list = screen ? screen->getLevelsScrollPanel() : nullptr;
		return list ? list->getInnerContainer()->findByName("item_" + std::to_string(id)) : nullptr;
	}

	// Each pair is a level id and the tries left. Order and repeated ids are passed on as given,
	// so a test can send an unsorted list.
	static Common::MsgViewActivityCopyRsp Levels(uint32_t copyId, std::vector<std::pair<uint32_t, uint32_t>> tries)
	{
		Common::MsgViewActivityCopyRsp reply;
		reply.set_copyid(copyId);
		for(const auto &level : tries)
		{
			Common::StActivityLevel *entry = reply.add_levels();
			entry->set_levelid(level.first);
			entry->set_num(level.second);
		}
		return reply;
	}

	// The dungeon screen showing the levels of 6001 with these tries.
	ChuangXian *showLevels(std::vector<std::pair<uint32_t, uint32_t>> tries)
	{
		// At noon 6001 is open. The screen has to exist before the reply is handed in, since a
		// levels reply shows nothing when no screen is open.
		At(12, 0);
		ChuangXian *screen = open();
		if(!screen)
			return nullptr;
		logic().RequestChaungxianResult(Levels(6001, std::move(tries)));
		return screen;
	}

	// Any result above 0 counts as passed. Level, exp, energy and coin are left unset, so each
	// test sets just the fields it is about. Both sides get a card because a reply with an empty
	// side starts no battle.
	static Common::MsgBattleActivitycopyRsp Fought(uint32_t result)
	{
		Common::MsgBattleActivitycopyRsp reply;
		reply.set_result(result);
		reply.set_ispassed(result > 0);
		*reply.add_mycards() = CardRecord(12, 2002, 1, 4);
		*reply.add_dstcards() = CardRecord(900, 2005, 1, 20);
		reply.mutable_proc()->add_rounds()->add_attacks()->set_attacker(12);
		return reply;
	}
};

} // namespace

TEST_F(ChuangXianTest, LayoutsHoldEveryWidgetTheScreenNeeds)
{
	// Collects what is logged while the three layouts load, for the check at the end that loading
	// them logged nothing.
	eng::LogCapture quiet;
	eng::RefPtr<eng::Widget> scene = eng::LayoutReader::loadFromFile(ChuangXian::LayoutFile);
	ASSERT_TRUE(scene);
	EXPECT_TRUE(scene->findByName<eng::Layout>("activity_panel"));
	EXPECT_TRUE(scene->findByName<eng::ScrollView>("levels_scroll_panel"));
	EXPECT_TRUE(scene->findByName<eng::ImageView>("img_levels"));
	for(const char *name : {"btn_close", "btn_back"})
		EXPECT_TRUE(scene->findByName<eng::Button>(name)) << name;
	for(const char *name : {"label_gold", "label_copper", "label_levels_time"})
		EXPECT_TRUE(scene->findByName<eng::Text>(name)) << name;
	eng::RefPtr<eng::Widget> dungeon = eng::LayoutReader::loadFromFile(ChuangXian::DungeonFile);
	ASSERT_TRUE(dungeon);
	for(const char *name : {"pic_name", "pic"})
		EXPECT_TRUE(dungeon->findByName<eng::ImageView>(name)) << name;
	for(const char *name : {"label_level", "label_time"})
		EXPECT_TRUE(dungeon->findByName<eng::Text>(name)) << name;
	eng::RefPtr<eng::Widget> level = eng::LayoutReader::loadFromFile(ChuangXian::LevelFile);
	ASSERT_TRUE(level);
	for(const char *name : {"label_title_name", "label_get_gold", "label_get_exp", "label_energy", "item_name",
			"label_times"})
		EXPECT_TRUE(level->findByName<eng::Text>(name)) << name;
	for(const char *name : {"item_icon", "icon_goods"})
		EXPECT_TRUE(level->findByName<eng::ImageView>(name)) << name;
	// The message after the check is built only when the check fails, so front() is not called on
	// an empty list.
	EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
}

TEST_F(ChuangXianTest, DungeonsOpenInTheirHoursOfTheLocalDay)
{
	// 6001 opens 10:00 to 20:00, 6002 12:00 to 22:00, 6003 18:00 to 23:00.
	struct Case
	{
		int hour, minute;
		bool open;
		std::string text;
		const char *why;
	};
	// The hours left are the closing hour minus the current hour: at 17:45 that is 20 - 17 = 3,
	// although only two and a quarter hours remain. Both the opening and the closing minute count
	// as open.
	const Case cases[] = {
		{9, 59, false, lang("NOT_NOW"), "a minute before"},
		{10, 0, true, "距离关闭还有10小时", "the opening minute"},
		{17, 45, true, "距离关闭还有3小时", "minutes do not count in the hours left"},
		{20, 0, true, "距离关闭还有0小时", "the closing minute"},
		{20, 1, false, lang("NOT_NOW"), "a minute after"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		At(c.hour, c.minute);
		// A new screen is opened for each case, because the row must be worked out at the hour
		// just set.
		ChuangXian *screen = open();
		ASSERT_TRUE(screen);
		eng::Widget *row = Row(screen, 6001);
		ASSERT_TRUE(row);
		EXPECT_EQ(TextIn(row, "label_time"), c.text);
		EXPECT_EQ(row->isTouchEnabled(), c.open);
		// The expected text is the hour and minute as four digits: 9:59 gives 959 with a 0 in
		// front, 17:45 gives 1745.
		EXPECT_EQ(screen->getTimeText(), (c.hour < 10 ? "0" : "") + std::to_string(c.hour * 100 + c.minute));
		EXPECT_EQ(screen->getHourText().size(), 2u);

		// Drops the requests of the opening and of earlier cases, so the count below covers the
		// tap alone.
		server.clearRequests();
		eng::UiDriver::tapAt(row->getWorldCenter());
		const std::vector<int> sent = exchange();
		// A closed row does not take touches, so the tap on it must send nothing at all.
		ASSERT_EQ(sent.size(), c.open ? 1u : 0u);
		if(c.open)
		{
			const auto view = lastSent<Common::MsgViewActivityCopyReq>(Common::MSG_VIEW_ACTIVITYCOPY_REQ);
			ASSERT_TRUE(view);
			EXPECT_EQ(view->copyid(), 6001u);
		}
		// Without this the next case would open its screen while this one still carries the same
		// layer tag.
		screen->closeLayer();
	}
}

TEST_F(ChuangXianTest, DungeonRowsShowTheirTableRows)
{
	// 19:00 lies within the hours of all three dungeons, so 6003 can be tapped further down.
	At(19, 0);
	ChuangXian *screen = open();
	ASSERT_TRUE(screen);
	struct Case
	{
		uint32_t id;
		float x;
		const char *name;
		const char *picture;
		const char *level;
	};
	const Case cases[] = {
		{6001, 0, "ui/chuangxian/pic_difu.png", "icon/activity/hddifu.png", "20"},
		{6002, 250, "ui/chuangxian/pic_neg.png", "icon/activity/hdnverguo.png", "25"},
		{6003, 500, "ui/chuangxian/pic_hys.png", "icon/activity/hdhuoyanshan.png", "30"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.id);
		eng::Widget *row = Row(screen, c.id);
		ASSERT_TRUE(row);
		EXPECT_EQ(row->getPositionX(), c.x);
		EXPECT_EQ(ImageIn(row, "pic_name"), c.name);
		EXPECT_EQ(ImageIn(row, "pic"), c.picture);
		EXPECT_EQ(TextIn(row, "label_level"), c.level);
	}
	EXPECT_EQ(TextIn(screen->getRootLayout(), "label_levels_time"), lang("OPEN_TIME"));
	// 1000 and 30 are the gold and money that CampaignWorld signs the player in with.
	EXPECT_EQ(TextIn(screen->getRootLayout(), "label_copper"), "1000");
	EXPECT_EQ(TextIn(screen->getRootLayout(), "label_gold"), "30");

	// 6003 says it is closed, yet while open it takes the tap.
	eng::Widget *closed = Row(screen, 6003);
	ASSERT_TRUE(closed);
	EXPECT_EQ(TextIn(closed, "label_time"), lang("CLOSE"));
	eng::UiDriver::tapAt(closed->getWorldCenter());
	// The whole list is compared, so a second request sent by the same tap would fail as well.
	ASSERT_EQ(exchange(), std::vector<int>{Common::MSG_VIEW_ACTIVITYCOPY_REQ});
	const auto view = lastSent<Common::MsgViewActivityCopyReq>(Common::MSG_VIEW_ACTIVITYCOPY_REQ);
	ASSERT_TRUE(view);
	EXPECT_EQ(view->copyid(), 6003u);
}

TEST_F(ChuangXianTest, HoursLeftOfAMorningDungeon)
{
	// Times before ten have three digits in the table. The closing hour of 930 is 9, and 9 - 9
	// leaves 0 hours; taking the first two digits as the hour would give 93.
	UseTables(ChapterRow(6101, 3, 0, "starttime=\"900\" endtime=\"930\""), "");
	At(9, 15);
	ChuangXian *screen = open();
	ASSERT_TRUE(screen);
	EXPECT_EQ(TextIn(Row(screen, 6101), "label_time"), "距离关闭还有0小时");
	EXPECT_EQ(ImageIn(Row(screen, 6101), "pic_name"), "ui/chuangxian/pic_difu.png")
		<< "another map keeps the layout's picture";
}

TEST_F(ChuangXianTest, LevelsReplyListsEachLevelWithItsOwnTries)
{
	// The reply is out of order and names 69011 twice. The rows must come out sorted by id, 260
	// apart, and 69011 must keep its 2 tries and not take the later 9.
	ChuangXian *screen = showLevels({{69013, 0}, {69011, 2}, {69012, 1}, {69011, 9}});
	ASSERT_TRUE(screen);
	EXPECT_EQ(logic().currentCopyId, 6001u);
	// The dungeons and their levels take turns in one screen: the reply hides the first list and
	// shows the second with its banner and back button.
	EXPECT_FALSE(screen->getActivityPanel()->isVisible());
	EXPECT_TRUE(screen->getLevelsScrollPanel()->isVisible());
	auto *back = In<eng::Button>(screen->getRootLayout(), "btn_back");
	auto *banner = In<eng::ImageView>(screen->getRootLayout(), "img_levels");
	ASSERT_TRUE(back && banner);
	EXPECT_TRUE(back->isVisible());
	EXPECT_TRUE(banner->isVisible());
	EXPECT_EQ(banner->getDisplayImage(), "ui/chuangxian/hddifu.png");
	EXPECT_EQ(screen->getLevelsScrollPanel()->getInnerContainerSize(), eng::Size(765, 370));

	struct Case
	{
		uint32_t id;
		float x;
		const char *tries;
	};
	const Case cases[] = {
		{69011, 0, "2"},  // the first entry of a repeated level stays
		{69012, 260, "1"},
		{69013, 520, "0"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.id);
		eng::Widget *row = LevelItem(screen, c.id);
		ASSERT_TRUE(row);
		// The expected texts come from the loaded level table, so a changed coin or energy value
		// there does not break this test.
		const LevelsItem level = LevelsItemConfig::GetInstance()->FindItem(c.id);
		EXPECT_EQ(row->getPositionX(), c.x);
		EXPECT_EQ(TextIn(row, "label_title_name"), level.name);
		EXPECT_EQ(TextIn(row, "label_get_gold"), std::to_string(level.coin));
		EXPECT_EQ(TextIn(row, "label_get_exp"), std::to_string(level.exp));
		EXPECT_EQ(TextIn(row, "label_energy"), std::to_string(level.energy));
		EXPECT_EQ(TextIn(row, "label_times"), c.tries);
	}
	// 69011 drops "3010|": the equipment with its quality's box.
	eng::Widget *first = LevelItem(screen, 69011);
	EXPECT_EQ(ImageIn(first, "icon_goods"), "ui/common/pic_cardbox_red.png");
	EXPECT_EQ(ImageIn(first, "item_icon"), "icon/equip/equip3010.png");
	EXPECT_EQ(TextIn(first, "item_name"), "湛卢");

	// Back to the dungeons, and a reply without levels changes nothing.
	tap("btn_back");
	EXPECT_TRUE(screen->getActivityPanel()->isVisible());
	EXPECT_FALSE(screen->getLevelsScrollPanel()->isVisible());
	// Going back also removes the level rows, not just hides them, so the next reply starts from
	// an empty list.
	EXPECT_EQ(screen->getLevelsScrollPanel()->getInnerContainer()->getChildrenCount(), 0u);
	EXPECT_FALSE(back->isVisible());
	EXPECT_FALSE(banner->isVisible());
	logic().RequestChaungxianResult(Levels(6002, {}));
	// Four entries with one repeated id make three levels, and the empty reply for 6002 has not
	// cleared them.
	EXPECT_EQ(PlayerCard::GetAttribute()->activityLevelMap.size(), 3u);
	EXPECT_TRUE(screen->getActivityPanel()->isVisible());
}

TEST_F(ChuangXianTest, ASingleEquipmentIdShowsTheSouls)
{
	// The hours from 0 to 2359 keep the dungeon open at the noon set by showLevels. The equipment
	// is written "3010" without the bar of the shipped "3010|", and then the row shows the 10
	// souls instead.
	UseTables(ChapterRow(6001, 3, 0, "starttime=\"0\" endtime=\"2359\""),
		LevelRow(69011, 6001, 0, 0, "soulitem=\"10\" equipitem=\"3010\""));
	ChuangXian *screen = showLevels({{69011, 2}});
	ASSERT_TRUE(screen);
	eng::Widget *row = LevelItem(screen, 69011);
	EXPECT_EQ(ImageIn(row, "item_icon"), "ui/partner/hun.png");
	EXPECT_EQ(TextIn(row, "item_name"), "魂魄×10");
	EXPECT_EQ(ImageIn(row, "icon_goods"), "ui/common/pic_cardbox_gray.png")
		<< "the layout's box";
}

TEST_F(ChuangXianTest, LevelRowRefusesWithoutTriesOrEnergy)
{
	struct Case
	{
		uint32_t tries;
		uint32_t energy;
		std::string notice;
		const char *why;
	};
	// 69012 costs 20 energy.
	const Case cases[] = {
		{0, 60, lang("NO_TIMES"), "no tries left, energy enough"},
		{0, 5, lang("NO_TIMES"), "no tries and no energy"},
		{1, 19, "体力不足，需要20点体力", "one energy short"},
		{1, 20, "", "exactly the cost"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// Clears the notice of the case before, which notice() would otherwise still return when
		// this one shows none.
		SystemLayer::Destroy();
		server.clearRequests();
		PlayerCard::GetAttribute()->energy = c.energy;
		// 69011 has tries in every case, so a row that read its neighbour's count would wrongly
		// let the first two cases fight.
		ChuangXian *screen = showLevels({{69011, 3}, {69012, c.tries}});
		ASSERT_TRUE(screen);
		eng::Widget *level = LevelItem(screen, 69012);
		ASSERT_TRUE(level);
		eng::UiDriver::tapAt(level->getWorldCenter());
		const std::vector<int> sent = exchange();
		EXPECT_EQ(notice(), c.notice);
		if(c.notice.empty())
		{
			ASSERT_EQ(sent, std::vector<int>{Common::MSG_BATTLE_ACTIVITYCOPY_REQ});
			const auto fight = lastSent<Common::MsgBattleActivitycopyReq>(Common::MSG_BATTLE_ACTIVITYCOPY_REQ);
			ASSERT_TRUE(fight);
			EXPECT_EQ(fight->copyid(), 6001u);
			EXPECT_EQ(fight->levelid(), 69012u);
			// The tap has recorded the level, which the fight reply relies on later to know whose
			// tries to lower.
			EXPECT_EQ(logic().currentLevelId, 69012);
		}
		else
		{
			EXPECT_TRUE(sent.empty());
		}
		screen->closeLayer();
	}
}

TEST_F(ChuangXianTest, WinTakesTheRepliesTotalsAndUsesOneTry)
{
	GiveFormation();
	ChuangXian *screen = showLevels({{69011, 2}, {69012, 0}, {69013, 3}});
	ASSERT_TRUE(screen);
	// No row is tapped here, so the level fought is set by hand; the reply does not carry it.
	logic().currentLevelId = 69011;
	Common::MsgBattleActivitycopyRsp reply = Fought(2);
	reply.set_level(9);
	reply.set_exp(15);
	reply.set_energy(50);
	reply.set_coin(500);
	reply.set_soulitem(10);
	logic().RequestHuodongFightResult(reply);

	const PlayerCard &player = *PlayerCard::GetAttribute();
	// The player had 1000. A total of 500 shows that the coins are replaced, where adding them
	// would give 1500.
	EXPECT_EQ(player.gold, 500u) << "the reply's coin is the new total";
	EXPECT_EQ(player.level, 9u);
	EXPECT_EQ(player.exp, 15u);
	EXPECT_EQ(player.energy, 50u);
	// Souls are a gain and not a total: the 4 held plus 10 make 14.
	EXPECT_EQ(player.sounum, 14u);
	EXPECT_EQ(hub->refreshes, 1);
	EXPECT_EQ(logic().levelGain, 1);
	EXPECT_EQ(logic().returnLayerTag, 1015);
	EXPECT_TRUE(logic().ispassed);
	EXPECT_EQ(TextIn(screen->getRootLayout(), "label_copper"), "500");
	EXPECT_EQ(TextIn(LevelItem(screen, 69011), "label_times"), "1") << "the level fought";
	EXPECT_EQ(TextIn(LevelItem(screen, 69012), "label_times"), "0");
	EXPECT_EQ(TextIn(LevelItem(screen, 69013), "label_times"), "3");

	ASSERT_EQ(battles.size(), 1u);
	EXPECT_EQ(battles[0].type, 2);
	EXPECT_EQ(battles[0].result, 2);
	// The reply lists one own card, but the battle gets the player's two formation cards. They are
	// sorted by place, so 12 at place 1 comes before 11 at place 3, and 13 stays out in reserve.
	ASSERT_EQ(battles[0].own.size(), 2u);
	EXPECT_EQ(battles[0].own[0].idx, 12u);
	EXPECT_EQ(battles[0].reward.equipitem.id, 0u) << "no equipment dropped";
	EXPECT_EQ(battles[0].reward.carditem.cardid, 0u) << "no card dropped";
	EXPECT_TRUE(battles[0].reward.goodsitem.empty());
	// What the battle and the next hub take of the fight.
	const BattleStart::Context &fought = battles[0].context;
	EXPECT_EQ(fought.checkPointId, 69011);
	EXPECT_TRUE(fought.passed) << "the reply's pass flag";
	// The next hub reads this entry to reopen the dungeon screen at z-order 100.
	EXPECT_EQ(fought.back.reopen, HubEntry::Panel(LAYER_CHUANGXIAN, 100));
	EXPECT_TRUE(fought.back.inTutorial) << "the tutorial leads the player back to the dungeons";
	EXPECT_EQ(fought.back.levelGain, 1);

	// The fought level's last try shows 0, never -1.
	logic().currentLevelId = 69012;
	logic().RequestHuodongFightResult(Fought(1));
	// 69012 had no tries in the list, so taking one away has to stop at 0.
	EXPECT_EQ(TextIn(LevelItem(screen, 69012), "label_times"), "0");
	EXPECT_EQ(player.gold, 500u) << "a reply without coin leaves the coins";
	EXPECT_EQ(player.level, 9u);
}

TEST_F(ChuangXianTest, HostileNumbersStayInRange)
{
	constexpr uint32_t Top = std::numeric_limits<uint32_t>::max();
	for(const LevelGainCase &c : LevelGainCases())
	{
		SCOPED_TRACE(c.why);
		PlayerCard &player = *PlayerCard::GetAttribute();
		// Level and souls are set anew in each round, because the round before has left its own
		// large values in the same player.
		player.level = c.before;
		player.sounum = 4;
		GiveFormation();
		battles.clear();
		logic().currentLevelId = 69011;
		Common::MsgBattleActivitycopyRsp reply = Fought(c.result);
		// The loss case leaves the level unset, and its gain is then counted from 0, which is
		// below the int range and stops at the smallest int.
		if(c.withLevel)
			reply.set_level(c.replied);
		reply.set_soulitem(Top);
		logic().RequestHuodongFightResult(reply);

		// 2147483648 - 8 = 2147483640 still fits an int. 4294967295 - 8 does not and stops at
		// 2147483647.
		EXPECT_EQ(logic().levelGain, c.gain);
		EXPECT_EQ(player.level, c.result ? c.replied : c.before);
		// Added without a limit, 4 + 4294967295 would wrap round to 3.
		EXPECT_EQ(player.sounum, c.result ? Top : 4u) << "souls stop at the largest count";
		ASSERT_EQ(battles.size(), 1u);
		EXPECT_EQ(battles[0].reward.soulitem, std::numeric_limits<int>::max()) << "shown, not read as -1";
	}
}

TEST_F(ChuangXianTest, LossChargesEnergyOnly)
{
	GiveFormation();
	logic().currentLevelId = 69011;
	// Level, exp and coin are filled in although the fight is lost, to show that a loss ignores
	// them and takes only the energy.
	Common::MsgBattleActivitycopyRsp reply = Fought(0);
	reply.set_level(20);
	reply.set_exp(99);
	reply.set_coin(1);
	reply.set_energy(40);
	logic().RequestHuodongFightResult(reply);
	const PlayerCard &player = *PlayerCard::GetAttribute();
	EXPECT_EQ(player.energy, 40u);
	EXPECT_EQ(player.level, 8u);
	EXPECT_EQ(player.exp, 100u);
	EXPECT_EQ(player.gold, 1000u);
	EXPECT_EQ(hub->refreshes, 0);
	EXPECT_EQ(logic().returnLayerTag, 1015);
	EXPECT_FALSE(logic().ispassed);
	ASSERT_EQ(battles.size(), 1u);
	EXPECT_EQ(battles[0].result, 0);

	// A reply without any field is a loss that starts no battle, and so
	// sends the next hub nowhere.
	logic().returnLayerTag = 0;
	HubLinks::GetInstance().battleReturn = BattleReturn();
	logic().RequestHuodongFightResult(Common::MsgBattleActivitycopyRsp());
	// The energy keeps its 40: an absent field is not taken as 0.
	EXPECT_EQ(player.energy, 40u);
	EXPECT_EQ(logic().returnLayerTag, 1015);
	// Still the one battle of the loss before, since this reply has no cards on either side.
	EXPECT_EQ(battles.size(), 1u);
	EXPECT_TRUE(HubLinks::GetInstance().battleReturn.reopen.IsNone());
}

TEST_F(ChuangXianTest, DropsAreFiledAsInTheCampaign)
{
	GiveFormation();
	PlayerCard &player = *PlayerCard::GetAttribute();
	// The stack has the same uid as the drop below, so the 3 gained join the 4 held and make 7 in
	// one entry.
	HoldStack(70, 1002, 4);
	logic().currentLevelId = 69011;
	Common::MsgBattleActivitycopyRsp reply = Fought(1);
	reply.mutable_goodsitem()->set_uid(70);
	reply.mutable_goodsitem()->set_id(1002);
	reply.mutable_goodsitem()->set_num(3);
	reply.mutable_equipitem()->set_uid(600);
	reply.mutable_equipitem()->set_id(3010);
	reply.mutable_equipitem()->set_place(1);
	*reply.mutable_carditem() = CardRecord(15, 2003, 0, 1);
	*reply.add_uplevelcard() = CardRecord(12, 2002, 1, 30);
	logic().RequestHuodongFightResult(reply);

	EXPECT_EQ(player.cailiaoMap.at(70).num, 7u) << "the count gained is added to the stack";
	ASSERT_EQ(logic().dropItems.size(), 1u);
	EXPECT_EQ(logic().dropItems[0].name, "培养丹");
	EXPECT_EQ(player.weaponMap.count(600), 1u);
	EXPECT_EQ(player.FindCard(15).cardid, 2003u);
	// The same card comes twice in the reply, at level 4 among the own cards and at level 30 among
	// the level-ups. The player keeps the 4; the 30 goes only to the battle's reward.
	EXPECT_EQ(player.FindCard(12).level, 4u) << "level-up cards are not stored; the own cards carry their values";
	ASSERT_EQ(battles.size(), 1u);
	EXPECT_EQ(battles[0].reward.equipitem.id, 3010u);
	EXPECT_EQ(battles[0].reward.carditem.idx, 15u);
	ASSERT_EQ(battles[0].reward.goodsitem.size(), 1u);
	EXPECT_EQ(battles[0].reward.goodsitem[0].num, 3u);
	ASSERT_EQ(battles[0].reward.uplevelCard.size(), 1u);
	EXPECT_EQ(battles[0].reward.uplevelCard[0].level, 30u);

	// Either side empty: no battle, nothing filed.
	for(bool ownSide : {true, false})
	{
		SCOPED_TRACE(ownSide ? "no own cards" : "no enemies");
		battles.clear();
		// Works on a copy, so each round empties one side only and keeps the other along with all
		// the drops.
		Common::MsgBattleActivitycopyRsp empty = reply;
		if(ownSide)
			empty.clear_mycards();
		else
			empty.clear_dstcards();
		// A larger count makes a wrongly filed drop show: the stack would grow from 7 to 107.
		empty.mutable_goodsitem()->set_num(100);
		logic().RequestHuodongFightResult(empty);
		EXPECT_TRUE(battles.empty());
		EXPECT_EQ(player.cailiaoMap.at(70).num, 7u);
	}
}

TEST_F(ChuangXianTest, CloseShowsTheHubAgain)
{
	ChuangXian *screen = open();
	ASSERT_TRUE(screen);
	// Hidden by hand, as open() does not go through the hub's button. Closing the screen is then
	// the only thing here that can show it again.
	hub->GetUILayer()->setVisible(false);
	tap("btn_close");
	EXPECT_TRUE(hub->GetUILayer()->isVisible());
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerByTag(LAYER_CHUANGXIAN), nullptr);
}

TEST_F(ChuangXianTest, RepliesFindTheScreenOnlyWhileItIsOpen)
{
	GiveFormation();
	ChuangXian *screen = showLevels({{69011, 2}});
	ASSERT_TRUE(screen);
	screen->closeLayer();
	// The frame lets the closing finish. The screen pointer is not used from here on, as the layer
	// may be destroyed.
	director().stepFrames(1);

	// The screen is gone: the replies still fill the player, and show nothing.
	logic().RequestChaungxianResult(Levels(6002, {{69021, 1}}));
	// Storing the levels does not depend on the screen; only drawing the rows does.
	EXPECT_EQ(PlayerCard::GetAttribute()->activityLevelMap.count(69021), 1u);
	logic().currentLevelId = 69021;
	Common::MsgBattleActivitycopyRsp won = Fought(1);
	won.set_coin(700);
	logic().RequestHuodongFightResult(won);
	EXPECT_EQ(PlayerCard::GetAttribute()->gold, 700u);
	// The battle starts without a screen too, so closing it while a fight is under way does not
	// lose the fight.
	EXPECT_EQ(battles.size(), 1u);
}

TEST_F(ChuangXianTest, UnreadableFightReplyChangesNothingAndTellsThePlayer)
{
	GiveFormation();
	// The reply has the right message number but a body that cannot be parsed, so it fails before
	// any field reaches the logic.
	server.answer(Common::MSG_BATTLE_ACTIVITYCOPY_REQ,
		FakeReply::frame(Common::MSG_BATTLE_ACTIVITYCOPY_RSP, std::string("\x0f\x01", 2)));
	// The request goes through the logic and the fake server, because handing over a finished
	// message would skip the parsing tested here.
	logic().RequestHuodongFight(69011);
	exchange();
	EXPECT_EQ(PlayerCard::GetAttribute()->energy, 60u);
	// The tag stays 0, unlike after a readable but empty reply, which still sets it to 1015.
	EXPECT_EQ(logic().returnLayerTag, 0);
	EXPECT_TRUE(battles.empty());
	EXPECT_EQ(notice(), " server error ");
}
