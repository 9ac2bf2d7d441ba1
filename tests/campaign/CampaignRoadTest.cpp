#include "Classes/battle/FightScene.h"
#include "Classes/campaign/ChuangXian.h"
#include "Classes/campaign/SelectLevels.h"
#include "Classes/campaign/XianTuLogic.h"
#include "Classes/campaign/XianTuPanel.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/UiDriver.h"
#include "tests/login/HubTestWorld.h"

namespace {

// The campaign played from the hub: the real hub, the real battle and every
// feature plugged in as the game plugs them, against the fake server. The
// battle's end stands in for its result panel, which puts a new hub on the
// screen.
class CampaignRoadTest : public HubTestWorld
{
protected:
	void SetUp() override
	{
		HubTestWorld::SetUp();
		for(bool loaded : {LevelConfig::GetInstance()->init(), LevelsItemConfig::GetInstance()->init(),
				CardsItemConfig::GetInstance()->init(), GoodsItemsConfig::GetInstance()->init(),
				CailiaoItemsConfig::GetInstance()->init()})
			ASSERT_TRUE(loaded);
		PlayerCard &player = *PlayerCard::GetAttribute();
		player.updateCardInfo(Card(11, 2001, 1));
	}

	void TearDown() override
	{
		eng::LocalClock::getInstance().reset();
		HubTestWorld::TearDown();
	}

	static Cards Card(uint32_t idx, uint32_t cardid, uint32_t place)
	{
		Cards card;
		card.idx = idx;
		card.cardid = cardid;
		card.place = place;
		return card;
	}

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

	static Common::MsgCopyLevelFightReport Won(uint32_t stars, uint32_t level)
	{
		Common::MsgCopyLevelFightReport report;
		report.set_result(stars);
		report.set_level(level);
		report.set_exp(10);
		report.set_energy(74);
		Common::StCardInfo *own = report.add_mycards();
		own->set_idx(11);
		own->set_cardid(2001);
		own->set_place(1);
		Common::StCardInfo *enemy = report.add_dstcards();
		enemy->set_idx(900);
		enemy->set_cardid(2005);
		Common::StItemObj *drop = report.add_goodsitem();
		drop->set_uid(31);
		drop->set_id(1002);
		drop->set_num(2);
		return report;
	}

	// From the hub's campaign entrance to the level select of chapter 101.
	SelectLevels *OpenChapter(const Common::MsgCopyInfoRsp &progress)
	{
		server.answer(Common::MSG_GET_COPY_INFO_REQ, FakeReply::message(Common::MSG_COPY_INFO_RSP, progress));
		EXPECT_TRUE(eng::UiDriver::tap("pic_xiantu_in"));
		sent();
		auto *map = dynamic_cast<XianTuPanel *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_XIANTU));
		EXPECT_TRUE(map);
		if(!map)
			return nullptr;
		director().stepFrames(1);
		eng::Widget *chapter = map->getRootLayout()->findByName("item_101");
		EXPECT_TRUE(chapter);
		if(!chapter)
			return nullptr;
		eng::UiDriver::tapAt(chapter->findByName("fubentu")->getWorldCenter());
		director().stepFrames(1);
		return OpenLevels();
	}

	static SelectLevels *OpenLevels()
	{
		return dynamic_cast<SelectLevels *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_SELECT_LEVELS));
	}

	static eng::Widget *Item(SelectLevels *levels, uint32_t id)
	{
		return levels->getRootLayout()->findByName<eng::ScrollView>("levels_panel")->getInnerContainer()->findByName(
			"item_" + std::to_string(id));
	}

	// Challenges the level the select offers: the battle of the reply takes
	// the screen in the next frame.
	void Challenge(SelectLevels *levels, uint32_t id, const Common::MsgCopyLevelFightReport &report)
	{
		server.answer(Common::MSG_COPY_LEVEL_FIGHT_REQ, FakeReply::message(Common::MSG_COPY_LEVEL_FIGHT_REPORT, report));
		eng::Button *challenge = Item(levels, id)->findByName<eng::Button>("btn_challenge");
		ASSERT_TRUE(challenge->isEnabled());
		eng::UiDriver::tapAt(challenge->getWorldCenter());
		sent();
		director().stepFrames(1);
	}

	// The battle on the screen, or null.
	FightScene *Battle() const
	{
		FightScene *battle = FightScene::s_fightScene;
		return battle && FightScene::of(battle) == battle && battle->isRunning() ? battle : nullptr;
	}

	// What the battle's result panel does at its end: a new hub.
	MainScene *BackToTheHub()
	{
		eng::RefPtr<Hub> next = HubLinks::GetInstance().MakeHub();
		EXPECT_TRUE(next);
		director().replaceScene(next.get());
		director().stepFrames(1);
		return director().getRunningSceneAs<MainScene>();
	}
};

} // namespace

TEST_F(CampaignRoadTest, WinReturnsToTheLevelSelectWithTheNextLevelOpen)
{
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	SelectLevels *levels = OpenChapter(Chapters({{60101, 0}}, 0));
	ASSERT_TRUE(levels);
	Challenge(levels, 60101, Won(3, 6));

	auto *fight = server.findLast(Common::MSG_COPY_LEVEL_FIGHT_REQ)->as<Common::MsgCopyLevelFightReq>();
	ASSERT_TRUE(fight);
	EXPECT_EQ(fight->copyid(), 101u);
	EXPECT_EQ(fight->levelid(), 60101u);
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
	ASSERT_NE(next, hub);
	levels = OpenLevels();
	ASSERT_TRUE(levels);
	EXPECT_EQ(levels->getParent(), next);
	EXPECT_EQ(levels->getZOrder(), 100);
	EXPECT_EQ(HubLinks::GetInstance().campaign.returnLayerTag, 0);
	eng::Widget *won = Item(levels, 60101);
	EXPECT_EQ(won->findByName<eng::ImageView>("img_start_2")->getDisplayImage(), "ui/xiantu/levels/pic_start_on.png");
	EXPECT_TRUE(Item(levels, 60102)->findByName<eng::Button>("btn_challenge")->isEnabled());
	EXPECT_EQ(widget<eng::Text>(next, "label_copper")->getText(), "3120") << "3000 and the level's 120";
	EXPECT_EQ(widget<eng::Text>(next, "label_energy")->getText(), "74/120");
	ASSERT_TRUE(next->getLevelUpLayer()) << "a gain of one level";
	EXPECT_EQ(HubLinks::GetInstance().campaign.levelGain, 0);
}

TEST_F(CampaignRoadTest, WinOnAChaptersLastLevelReturnsToTheMap)
{
	ASSERT_TRUE(enterHub());
	std::initializer_list<std::pair<uint32_t, uint32_t>> reached = {
		{60101, 1}, {60102, 1}, {60103, 1}, {60104, 1}, {60105, 1}, {60106, 0}};
	SelectLevels *levels = OpenChapter(Chapters(reached, 0));
	ASSERT_TRUE(levels);
	Challenge(levels, 60106, Won(2, 5));
	ASSERT_TRUE(Battle());
	ASSERT_TRUE(BackToTheHub());

	auto *map = dynamic_cast<XianTuPanel *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_XIANTU));
	ASSERT_TRUE(map);
	EXPECT_EQ(map->getParent(), director().getRunningScene());
	EXPECT_EQ(OpenLevels(), nullptr);
	eng::Widget *opened = map->getRootLayout()->findByName("item_102");
	EXPECT_TRUE(opened->findByName("fubentu")->isTouchEnabled()) << "the next chapter is open";
	EXPECT_EQ(map->getRootLayout()->findByName("item_101")->findByName<eng::Text>("label_progress")->getText(),
		lang("PASS"));
	EXPECT_FALSE(director().getRunningSceneAs<MainScene>()->getLevelUpLayer()) << "no level gained";
}

TEST_F(CampaignRoadTest, LossReturnsToTheLevelSelectUnchanged)
{
	ASSERT_TRUE(enterHub());
	SelectLevels *levels = OpenChapter(Chapters({{60101, 0}}, 0));
	ASSERT_TRUE(levels);
	Common::MsgCopyLevelFightReport lost = Won(0, 5);
	Challenge(levels, 60101, lost);
	ASSERT_TRUE(Battle()) << "a lost fight is shown too";
	ASSERT_TRUE(BackToTheHub());

	levels = OpenLevels();
	ASSERT_TRUE(levels);
	EXPECT_TRUE(Item(levels, 60101)->findByName<eng::Button>("btn_challenge")->isEnabled()) << "the same level again";
	EXPECT_FALSE(Item(levels, 60102)->findByName("img_level")->isTouchEnabled());
	EXPECT_EQ(PlayerCard::GetAttribute()->gold, 3000u);
}

TEST_F(CampaignRoadTest, ActivityFightReturnsToTheDungeonScreen)
{
	// Noon: the first dungeon is open.
	eng::LocalClock::getInstance().setUtcOffset(0);
	eng::LocalClock::getInstance().setFixedTime(20000LL * 86400 + 12 * 3600);
	PlayerCard::GetAttribute()->level = 20;
	for(bool tutorial : {false, true})
	{
		SCOPED_TRACE(tutorial ? "while the tutorial runs" : "after the tutorial");
		MainScene *hub = enterHub();
		ASSERT_TRUE(hub);
		ASSERT_TRUE(eng::UiDriver::tap("btn_chuangxian"));
		auto *screen = dynamic_cast<ChuangXian *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_CHUANGXIAN));
		ASSERT_TRUE(screen);
		EXPECT_FALSE(hub->GetUILayer()->isVisible());
		director().stepFrames(1);

		Common::MsgViewActivityCopyRsp levels;
		levels.set_copyid(6001);
		Common::StActivityLevel *level = levels.add_levels();
		level->set_levelid(69011);
		level->set_num(2);
		server.answer(Common::MSG_VIEW_ACTIVITYCOPY_REQ, FakeReply::message(Common::MSG_VIEW_ACTIVITYCOPY_RSP, levels));
		eng::UiDriver::tapAt(screen->getActivityPanel()->findByName("item_6001")->getWorldCenter());
		sent();
		eng::Widget *row = screen->getLevelsScrollPanel()->getInnerContainer()->findByName("item_69011");
		ASSERT_TRUE(row);

		Common::MsgBattleActivitycopyRsp won;
		won.set_result(1);
		won.set_ispassed(true);
		won.set_energy(70);
		won.set_coin(8000);
		Common::StCardInfo *own = won.add_mycards();
		own->set_idx(11);
		own->set_cardid(2001);
		own->set_place(1);
		won.add_dstcards()->set_idx(900);
		server.answer(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, FakeReply::message(Common::MSG_BATTLE_ACTIVITYCOPY_RSP, won));
		eng::UiDriver::tapAt(row->getWorldCenter());
		sent();
		director().stepFrames(1);
		FightScene *battle = Battle();
		ASSERT_TRUE(battle);
		EXPECT_EQ(battle->fightType, 2);
		EXPECT_EQ(battle->checkPointId, 69011);
		EXPECT_TRUE(battle->fubenReward.ispassed);

		// The hub after the battle honours the activity's tag also while
		// the tutorial leads the player.
		NewPlayer::isNewPlayer = tutorial;
		PlayerCard::GetAttribute()->newtaskid = tutorial ? 30 : 60;
		MainScene *next = BackToTheHub();
		ASSERT_TRUE(next);
		ASSERT_NE(next, hub);
		auto *reopened = dynamic_cast<ChuangXian *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_CHUANGXIAN));
		ASSERT_TRUE(reopened);
		EXPECT_EQ(reopened->getParent(), next);
		EXPECT_EQ(reopened->getZOrder(), 100);
		EXPECT_EQ(HubLinks::GetInstance().activity.returnLayerTag, 0);
		EXPECT_EQ(widget<eng::Text>(next, "label_copper")->getText(), "8000");
		reopened->closeLayer();
		// The tutorial's overlay on the new hub reports its step.
		sent();
		NewPlayer::isNewPlayer = false;
	}
}

TEST_F(CampaignRoadTest, TheTutorialLeadsANewPlayerIntoTheFirstFight)
{
	NewPlayer::isNewPlayer = true;
	PlayerCard::GetAttribute()->newtaskid = 1;
	ASSERT_TRUE(enterHub());
	ASSERT_TRUE(NewPlayer::s_newPlayer);
	// The opening talk goes with a touch; then each highlight frames the
	// control the player taps next, and a tap inside it reaches that control.
	// Each step reports itself to the server; the waiting indicator holds
	// the touches until the answer.
	sent();
	eng::UiDriver::tapAt(eng::Vec2(480, 320));
	sent();
	const eng::Vec2 entrance(235, 376), firstChapter(302, 552), firstChallenge(130, 95);

	server.answer(Common::MSG_GET_COPY_INFO_REQ, FakeReply::message(Common::MSG_COPY_INFO_RSP, Chapters({{60101, 0}}, 0)));
	eng::UiDriver::tapAt(entrance);
	sent();
	ASSERT_TRUE(LayerManager::GetInstance()->GetLayerByTag(LAYER_XIANTU)) << "the entrance under the first frame";
	director().stepFrames(1);

	sent();
	eng::UiDriver::tapAt(firstChapter);
	director().stepFrames(1);
	sent();
	ASSERT_TRUE(OpenLevels()) << "the first chapter under the second frame";
	EXPECT_EQ(XianTuLogic::GetInstance()->currentCopyId, 101u);

	server.answer(Common::MSG_COPY_LEVEL_FIGHT_REQ, FakeReply::message(Common::MSG_COPY_LEVEL_FIGHT_REPORT, Won(3, 6)));
	eng::UiDriver::tapAt(firstChallenge);
	sent();
	director().stepFrames(1);
	auto fight = server.findLast(Common::MSG_COPY_LEVEL_FIGHT_REQ);
	ASSERT_TRUE(fight) << "the first level's challenge under the third frame";
	EXPECT_EQ(fight->as<Common::MsgCopyLevelFightReq>()->levelid(), 60101u);
	ASSERT_TRUE(Battle());

	// While the tutorial runs the hub after the fight opens no campaign panel.
	ASSERT_TRUE(BackToTheHub());
	EXPECT_EQ(OpenLevels(), nullptr);
	EXPECT_EQ(HubLinks::GetInstance().campaign.returnLayerTag, 0);
	sent();
}
