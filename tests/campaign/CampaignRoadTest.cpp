/*
 * Plays fights from sign-in to the hub that follows the battle, and checks which panel that hub
 * reopens. A test hands the fake server its reply before the tap that asks for it, then looks at
 * the request sent, the battle and the new hub. The way back travels through the battleReturn
 * entry of HubLinks, which the new hub empties once it has acted on it. Widgets and panels taken
 * from the old hub are not used after the battle; the tests look them up again.
 */
#include "Classes/battle/FightScene.h"
#include "Classes/campaign/ChuangXian.h"
#include "Classes/campaign/SelectLevels.h"
#include "Classes/campaign/XianTuLogic.h"
#include "Classes/campaign/XianTuPanel.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/login/MainScene.h"
#include "engine/platform/LocalClock.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/LevelReportBuilder.h"
#include "tests/support/PlayerBuilder.h"
#include "tests/support/RoadSteps.h"

#include "Cmd.CS.pb.h"

namespace {

// The campaign and the activity dungeons played as a player plays them: the
// whole client from its launch, signed in, with every feature and the real
// battle and its result panel, against the fake server.
class CampaignRoadTest : public ClientFixture
{
protected:
	// The clock is shared by the whole process, so the fixed noon of the activity test has to be
	// undone here or later tests would run at that hour.
	void TearDown() override
	{
		eng::LocalClock::getInstance().reset();
		ClientFixture::TearDown();
	}

	// A level-5 player with 80 energy, 3000 coins and one card in the formation.
	static PlayerBuilder Player() { return PlayerBuilder().Level(5).Energy(80).Gold(3000).Card(11, 2001, 1); }

	MainScene *SignIn(const PlayerBuilder &player)
	{
		// A scene of another type gives null, so callers assert on the result before using it.
		return dynamic_cast<MainScene *>(RoadSteps::SignInAs(*this, player));
	}

	// Each pair is a level id and its recorded result. {60101, 0} is a level that is open but not
	// won; a result of 1 marks one already won. All of them go into the single chapter 101.
	static Common::MsgCopyInfoRsp Chapters(std::initializer_list<std::pair<uint32_t, uint32_t>> levels, uint32_t finished)
	{
		Common::MsgCopyInfoRsp reply;
		reply.set_copytype(1);
		Common::StCopyInfo *chapter = reply.add_data();
		chapter->set_copyid(101);
		chapter->set_finished(finished);
		for(const auto &level : levels)
		{
			Common::StCopyLevelInfo *reached = chapter->add_levels();
			reached->set_levelid(level.first);
			reached->set_result(level.second);
		}
		return reply;
	}

	// The star count becomes the battle's result: 3 is a full win, 0 a loss. Own card 11 is the
	// same card that Player() puts in the formation.
	static LevelReportBuilder Report(uint32_t stars)
	{
		return LevelReportBuilder(stars).Own(11, 2001, 1).Enemy(900, 2005, 1);
	}

	static SelectLevels *OpenLevels()
	{
		// Null stands for two cases: no layer carries the tag, or the one that does is of another
		// type.
		return dynamic_cast<SelectLevels *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_SELECT_LEVELS));
	}

	static XianTuPanel *OpenMap()
	{
		return dynamic_cast<XianTuPanel *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_XIANTU));
	}

	// A level's item in the strip, or null.
	static eng::Widget *Item(SelectLevels *levels, uint32_t id)
	{
		eng::Widget *root = levels ? levels->getRootLayout() : nullptr;
		auto *strip = root ? root->findByName<eng::ScrollView>("levels_panel") : nullptr;
		return strip ? strip->getInnerContainer()->findByName("item_" + std::to_string(id)) : nullptr;
	}

	// The widget of that name and kind below `root`; null without a root.
	template <class T = eng::Widget>
	static T *In(eng::Widget *root, const char *name)
	{
		return root ? root->findByName<T>(name) : nullptr;
	}

	// The battle on the screen, or null.
	static FightScene *Battle()
	{
		FightScene *battle = FightScene::s_fightScene;
		// The static pointer alone is not enough, since a battle that is not running is not the
		// one on the screen.
		return battle && battle->isRunning() ? battle : nullptr;
	}

	// The battle played out, its result panel's continue button: a new hub.
	MainScene *BackToTheHub()
	{
		return dynamic_cast<MainScene *>(RoadSteps::FinishBattle(*this));
	}

	static std::string Label(MainScene *hub, const char *name)
	{
		eng::Text *label = In<eng::Text>(hub->getMainLayout(), name);
		return label ? label->getText() : "<none>";
	}
};

} // namespace

TEST_F(CampaignRoadTest, WinReturnsToTheLevelSelectWithTheNextLevelOpen)
{
	MainScene *hub = SignIn(Player());
	ASSERT_TRUE(hub);
	// The player signs in at level 5 and the report says level 6, which is the one level of gain
	// checked at the end. Material puts 2 pieces under uid 31, the key looked up in the inventory
	// below.
	ASSERT_TRUE(RoadSteps::FightLevel(*this, Chapters({{60101, 0}}, 0), 101, 60101,
		Report(3).Values(6, 10, 74).Material(31, 1002, 2).Get()));

	auto fight = server().findLast(Common::MSG_COPY_LEVEL_FIGHT_REQ);
	ASSERT_TRUE(fight && fight->as<Common::MsgCopyLevelFightReq>());
	EXPECT_EQ(fight->as<Common::MsgCopyLevelFightReq>()->copyid(), 101u);
	EXPECT_EQ(fight->as<Common::MsgCopyLevelFightReq>()->levelid(), 60101u);
	FightScene *battle = Battle();
	ASSERT_TRUE(battle);
	EXPECT_EQ(battle->fightType, 1);
	EXPECT_EQ(battle->checkPointId, 60101) << "the level fought";
	EXPECT_EQ(battle->fightResult, 3);
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 0u) << "every panel left with the hub";
	EXPECT_EQ(PlayerCard::GetAttribute()->cailiaoMap.at(31).num, 2u) << "the drop is in the inventory";

	// The new hub reopens the level select with the next level offered and
	// shows the player's new values and the level-up popup.
	MainScene *next = BackToTheHub();
	ASSERT_TRUE(next);
	// The old hub is only compared by address and never used through the pointer, as it may
	// already be gone.
	ASSERT_NE(next, hub);
	SelectLevels *levels = OpenLevels();
	ASSERT_TRUE(levels);
	EXPECT_EQ(levels->getParent(), next);
	EXPECT_EQ(levels->getZOrder(), 100);
	// The new hub has used up the return entry, so a later hub would not open the level select a
	// second time.
	EXPECT_TRUE(HubLinks::GetInstance().battleReturn.reopen.IsNone());
	// The star images count from 0, so img_start_2 is the third one and is lit only by a
	// three-star win.
	auto *thirdStar = In<eng::ImageView>(Item(levels, 60101), "img_start_2");
	auto *nextChallenge = In<eng::Button>(Item(levels, 60102), "btn_challenge");
	ASSERT_TRUE(thirdStar && nextChallenge);
	EXPECT_EQ(thirdStar->getDisplayImage(), "ui/xiantu/levels/pic_start_on.png");
	EXPECT_TRUE(nextChallenge->isEnabled());
	EXPECT_EQ(Label(next, "label_copper"), "3120") << "3000 and the level's 120";
	EXPECT_EQ(Label(next, "label_energy"), "74/120");
	ASSERT_TRUE(next->getLevelUpLayer()) << "a gain of one level";
	// The popup has taken the gain, so it is back at 0 and the next hub will not announce the
	// level again.
	EXPECT_EQ(HubLinks::GetInstance().battleReturn.levelGain, 0);
}

TEST_F(CampaignRoadTest, WinOnAChaptersLastLevelReturnsToTheMap)
{
	ASSERT_TRUE(SignIn(Player()));
	// Five levels are won and 60106 is the one still at 0, so this win completes the chapter and
	// there is no next level to offer in it.
	ASSERT_TRUE(RoadSteps::WinLevel(*this,
		Chapters({{60101, 1}, {60102, 1}, {60103, 1}, {60104, 1}, {60105, 1}, {60106, 0}}, 0), 101, 60106));
	ASSERT_TRUE(Battle());
	MainScene *next = BackToTheHub();
	ASSERT_TRUE(next);

	XianTuPanel *map = OpenMap();
	ASSERT_TRUE(map);
	EXPECT_EQ(map->getParent(), next);
	// Only one of the two panels comes back: the map replaces the level select, it is not laid
	// over it.
	EXPECT_EQ(OpenLevels(), nullptr);
	eng::Widget *opened = In(In(map->getRootLayout(), "item_102"), "fubentu");
	eng::Text *cleared = In<eng::Text>(In(map->getRootLayout(), "item_101"), "label_progress");
	ASSERT_TRUE(opened && cleared);
	EXPECT_TRUE(opened->isTouchEnabled()) << "the next chapter is open";
	EXPECT_EQ(cleared->getText(), "已通关");
	EXPECT_FALSE(next->getLevelUpLayer()) << "no level gained";
}

TEST_F(CampaignRoadTest, LossReturnsToTheLevelSelectUnchanged)
{
	ASSERT_TRUE(SignIn(Player()));
	// The report keeps the player at level 5 and brings the energy from 80 to 74. A loss thus
	// still costs energy, while the coins checked below stay at 3000.
	ASSERT_TRUE(RoadSteps::FightLevel(*this, Chapters({{60101, 0}}, 0), 101, 60101, Report(0).Values(5, 0, 74).Get()));
	ASSERT_TRUE(Battle()) << "a lost fight is shown too";
	ASSERT_TRUE(BackToTheHub());

	SelectLevels *levels = OpenLevels();
	ASSERT_TRUE(levels);
	auto *again = In<eng::Button>(Item(levels, 60101), "btn_challenge");
	// The next level still has its item in the strip, so the test checks that its picture refuses
	// touches and not that it is missing.
	eng::Widget *locked = In(Item(levels, 60102), "img_level");
	ASSERT_TRUE(again && locked);
	EXPECT_TRUE(again->isEnabled()) << "the same level again";
	EXPECT_FALSE(locked->isTouchEnabled());
	EXPECT_EQ(PlayerCard::GetAttribute()->gold, 3000u);
}

TEST_F(CampaignRoadTest, TheTutorialLeadsANewPlayerIntoTheFirstFight)
{
	MainScene *hub = SignIn(Player().TutorialStep(1));
	ASSERT_TRUE(hub);
	ASSERT_TRUE(NewPlayer::s_newPlayer);
	// The opening talk goes with a touch; then each highlight frames the
	// control the player taps next, and a tap inside it reaches that control.
	eng::UiDriver::tapAt(eng::Vec2(480, 320));
	Exchange();
	// These are fixed screen positions and not widget lookups, so the test fails when a highlight
	// and its control drift apart. Moving one of the controls in its layout means changing the
	// point here too.
	const eng::Vec2 entrance(235, 376), firstChapter(302, 552), firstChallenge(130, 95);

	Answer(Common::MSG_GET_COPY_INFO_REQ, Common::MSG_COPY_INFO_RSP, Chapters({{60101, 0}}, 0));
	eng::UiDriver::tapAt(entrance);
	Exchange();
	ASSERT_TRUE(OpenMap()) << "the entrance under the first frame";
	Advance(0.1);
	Exchange();

	eng::UiDriver::tapAt(firstChapter);
	Advance(0.1);
	Exchange();
	ASSERT_TRUE(OpenLevels()) << "the first chapter under the second frame";
	EXPECT_EQ(XianTuLogic::GetInstance()->currentCopyId, 101u);

	// The report leaves the player at level 5, so this win brings no level-up into the tutorial.
	Answer(Common::MSG_COPY_LEVEL_FIGHT_REQ, Common::MSG_COPY_LEVEL_FIGHT_REPORT, Report(3).Values(5, 30, 74).Get());
	eng::UiDriver::tapAt(firstChallenge);
	Exchange();
	Advance(0.1);
	auto fight = server().findLast(Common::MSG_COPY_LEVEL_FIGHT_REQ);
	ASSERT_TRUE(fight && fight->as<Common::MsgCopyLevelFightReq>()) << "the first level's challenge under the third frame";
	EXPECT_EQ(fight->as<Common::MsgCopyLevelFightReq>()->levelid(), 60101u);
	ASSERT_TRUE(Battle());
	Exchange();

	// While the tutorial runs the hub after the fight opens no campaign panel.
	ASSERT_TRUE(BackToTheHub());
	// The same win outside the tutorial reopens the level select, as the first test shows; here
	// nothing may cover the hub.
	EXPECT_EQ(OpenLevels(), nullptr);
	EXPECT_TRUE(HubLinks::GetInstance().battleReturn.reopen.IsNone());
}

TEST_F(CampaignRoadTest, ActivityFightReturnsToTheDungeonScreen)
{
	// The second Level call replaces the 5 set by Player().
	MainScene *hub = SignIn(Player().Level(20));
	ASSERT_TRUE(hub);
	// Noon: the first dungeon is open.
	eng::LocalClock::getInstance().setUtcOffset(0);
	// 20000 whole days plus 12 hours is noon once the offset is 0, whatever time zone the machine
	// is in. The clock has to be set before the screen opens, because its rows depend on the hour.
	eng::LocalClock::getInstance().setFixedTime(20000LL * 86400 + 12 * 3600);
	Tap("btn_chuangxian");
	auto *screen = dynamic_cast<ChuangXian *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_CHUANGXIAN));
	ASSERT_TRUE(screen && screen->getActivityPanel() && screen->getLevelsScrollPanel());
	ASSERT_TRUE(hub->GetUILayer());
	// The hub's own interface is hidden while the dungeon screen lies over it.
	EXPECT_FALSE(hub->GetUILayer()->isVisible());
	Advance(0.1);

	Common::MsgViewActivityCopyRsp levels;
	levels.set_copyid(6001);
	Common::StActivityLevel *level = levels.add_levels();
	level->set_levelid(69011);
	level->set_num(2);
	Answer(Common::MSG_VIEW_ACTIVITYCOPY_REQ, Common::MSG_VIEW_ACTIVITYCOPY_RSP, levels);
	eng::Widget *dungeon = screen->getActivityPanel()->findByName("item_6001");
	ASSERT_TRUE(dungeon);
	eng::UiDriver::tapAt(dungeon->getWorldCenter());
	Exchange();
	eng::Widget *row = screen->getLevelsScrollPanel()->getInnerContainer()->findByName("item_69011");
	ASSERT_TRUE(row);

	// The activity reply has the same card and round messages as a campaign report, so the
	// builder's fight is copied over field by field. The report is kept in a variable because the
	// builder is a temporary that ends with this line.
	const Common::MsgCopyLevelFightReport campaignShape = Report(1).Get();
	Common::MsgBattleActivitycopyRsp won;
	*won.mutable_mycards() = campaignShape.mycards();
	*won.mutable_dstcards() = campaignShape.dstcards();
	*won.mutable_proc() = campaignShape.proc();
	won.set_result(1);
	won.set_ispassed(true);
	won.set_energy(70);
	// This is the new total and not a gain: the hub's label must read 8000, not 3000 + 8000 =
	// 11000.
	won.set_coin(8000);
	Answer(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, Common::MSG_BATTLE_ACTIVITYCOPY_RSP, won);
	// The hub after the battle honours the activity's tag also while the
	// tutorial leads the player; at this step (resumed as it is) the result
	// panel's frame lies on its continue button.
	NewPlayer::isNewPlayer = true;
	NewPlayer::isGameBegin = false;
	PlayerCard::GetAttribute()->newtaskid = 5;
	eng::UiDriver::tapAt(row->getWorldCenter());
	Exchange();
	Advance(0.1);
	FightScene *battle = Battle();
	ASSERT_TRUE(battle);
	// Type 2 is an activity fight, where the campaign fights above have type 1.
	EXPECT_EQ(battle->fightType, 2);
	EXPECT_EQ(battle->checkPointId, 69011);
	EXPECT_TRUE(battle->fubenReward.ispassed);

	MainScene *next = BackToTheHub();
	ASSERT_TRUE(next);
	auto *reopened = dynamic_cast<ChuangXian *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_CHUANGXIAN));
	ASSERT_TRUE(reopened);
	// The screen must hang on the new hub, which shows that it was opened again and not carried
	// over from before the battle.
	EXPECT_EQ(reopened->getParent(), next);
	EXPECT_EQ(reopened->getZOrder(), 100);
	EXPECT_TRUE(HubLinks::GetInstance().battleReturn.reopen.IsNone());
	EXPECT_EQ(Label(next, "label_copper"), "8000");
}
