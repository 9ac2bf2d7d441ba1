/*
 * Drives the way from a fight report to a running battle: flattening the report's rounds, handing
 * over both sides and the rewards, refusing an empty side, taking the hub's place and moving the
 * tutorial on. The tests go in through the fixture's Start or through PlayerCard's fight calls,
 * then read what arrived in FightScene::s_fightScene. PlayerCard, HubLinks, LayerManager and the
 * Director are shared by the cases of a loop, so each case sets or clears what it checks. The
 * battle's scene is only pending after a start and runs from the next step, which is why Battle()
 * is asked for after one.
 */
#include "Classes/battle/BattleEntry.h"

#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/core/BattleStart.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "tests/battle/BattleWorld.h"
#include "tests/support/TestPanel.h"

#include "Cmd.Type.pb.h"

#include <chrono>

namespace {

using BattleEntryTest = BattleWorld;

// Cards that differ only in idx and place, in the order given; the card id 2001 and 100 hp are the
// same for each. It serves for both sides of a fight and for the list of levelled cards.
std::vector<Cards> Side(std::initializer_list<std::pair<uint32_t, uint32_t>> idxAndPlace)
{
	std::vector<Cards> side;
	for(const auto &card : idxAndPlace)
	{
		Cards &added = side.emplace_back();
		added.idx = card.first;
		added.cardid = 2001;
		added.place = card.second;
		added.hp = 100;
	}
	return side;
}

TEST_F(BattleEntryTest, FlattensRoundsIntoOneListKeepingEveryEffectInOrder)
{
	FightReportBuilder report;
	// The first round's two attacks become list[0] and list[1], the second round's single attack
	// list[2]. Hit(12, 70, 30, 2, 1006) is read back below as target 12, hp 70, damage 30, event 2
	// and skill 1006.
	report.Round().Attack(1, 1001, 90).Hit(11, 80, 20).Hit(12, 70, 30, 2, 1006);
	report.Attack(2, 1002).Hit(13, 0, 100, 4);
	report.Round().Attack(3, 1004).Hit(1, 5, 85, 3);
	report.Round();

	const std::vector<FS_FightInfo> list = BattleEntry::Flatten(report.Get().proc());
	ASSERT_EQ(list.size(), 3u) << "an empty round adds nothing";
	EXPECT_EQ(list[0].attacker, 1);
	EXPECT_EQ(list[1].attacker, 2);
	EXPECT_EQ(list[2].attacker, 3);
	EXPECT_EQ(list[0].skillid, 1001);
	EXPECT_EQ(list[0].hp, 90);
	EXPECT_EQ(list[2].skillid, 1004);
	ASSERT_EQ(list[0].effects.size(), 2u);
	EXPECT_EQ(list[0].effects[0].target, 11);
	EXPECT_EQ(list[0].effects[1].target, 12);
	EXPECT_EQ(list[0].effects[1].hp, 70);
	EXPECT_EQ(list[0].effects[1].damge, 30);
	EXPECT_EQ(list[0].effects[1].event, 2);
	EXPECT_EQ(list[0].effects[1].skillid, 1006);

	// Every one of the ten fields is copied, and read as a signed number.
	Common::StFightProcess one;
	Common::StSkillEffect &effect = *one.add_rounds()->add_attacks()->add_targeteffect();
	effect.set_target(1);
	// The cast turns -5 into 4294967291, so getting -5 back shows that the copy returns to a
	// signed number.
	effect.set_hp(static_cast<uint32_t>(-5));
	effect.set_event(3);
	effect.set_bufid(4);
	effect.set_bufp1(5);
	effect.set_bufp2(6);
	effect.set_bufp3(7);
	effect.set_heal(8);
	effect.set_damge(9);
	effect.set_skillid(10);
	// Copied by value: the flattened list is a temporary that is gone after this statement, so a
	// reference into it would dangle.
	const FS_SkillInfo copied = BattleEntry::Flatten(one).front().effects.front();
	EXPECT_EQ(copied.hp, -5);
	// The nine values all differ, so two fields swapped in the copy would fail here.
	EXPECT_EQ(std::vector<int>({copied.target, copied.event, copied.bufid, copied.bufp1, copied.bufp2, copied.bufp3,
		copied.heal, copied.damge, copied.skillid}), std::vector<int>({1, 3, 4, 5, 6, 7, 8, 9, 10}));
	EXPECT_TRUE(BattleEntry::Flatten(Common::StFightProcess()).empty());
}

TEST_F(BattleEntryTest, SidesReachTheBattleInTheOrderGiven)
{
	// The places 3, 1, 2 are out of order on purpose: a start that sorted by place would put card
	// 2 first instead of card 1.
	Start(FightReportBuilder().Own(1, 2001, 3, 100).Own(2, 2002, 1, 100).Own(3, 2003, 2, 100)
		.Enemy(9, 2004, 1, 100).Get());
	FightScene *battle = FightScene::s_fightScene;
	ASSERT_TRUE(battle);
	ASSERT_EQ(battle->playerCardInfos.size(), 3u);
	EXPECT_EQ(battle->playerCardInfos[0].place, 3);
	EXPECT_EQ(battle->playerCardInfos[1].place, 1);
	EXPECT_EQ(battle->playerCardInfos[2].place, 2);
	EXPECT_EQ(battle->playerCardInfos[1].cardid, 2002);
	EXPECT_EQ(battle->playerCardInfos[1].hp, 100);
	ASSERT_EQ(battle->enemyCardInfos.size(), 1u);
	EXPECT_EQ(battle->enemyCardInfos[0].idx, 9);
}

TEST_F(BattleEntryTest, EachFightTypeKeepsItsOwnRecords)
{
	struct Case
	{
		int type;
		bool spar;
		int checkPoint;
		bool passed;
		int level;
		int exp;
		const char *why;
	};
	// The level tells the two sources apart: 33 is the argument of the fight call, 20 the player's
	// own level set below.
	const Case cases[] = {
		{FIGHT_FUBEN, false, 10305, false, 33, 120, "a campaign stage keeps its level and the level it was given"},
		{FIGHT_HUODONG, false, 80021, true, 20, 120, "an activity dungeon keeps the player's level and its flag"},
		{FIGHT_JINGJICHANG, false, 0, false, 0, 0, "the arena keeps no rewards"},
		{FIGHT_QIECUO, true, 0, false, 0, 0, "a spar keeps no rewards"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// What each kind's reply handler knows: the level it fought, the pass
		// flag of its reply; the entry keeps what the fight's type calls for.
		BattleStart::Context context;
		// The arena and the spar are also given stage 10305 and the pass flag, so the 0 and false
		// expected of them show that the entry drops these by fight type.
		context.checkPointId = c.type == FIGHT_HUODONG ? 80021 : 10305;
		context.passed = true;
		PlayerCard::GetAttribute()->level = 20;
		std::vector<Cards> own = Side({{1, 1}});
		std::vector<Cards> enemy = Side({{2, 1}});
		Cards drop;
		drop.cardid = 2005;
		Cailiao material;
		material.id = 3001;
		// The spar's call takes no rewards at all, while the arena goes through the full call with
		// the same rewards as the dungeons and must still end with none. There 7, 33, 120 and 6
		// are the soul items, level, experience and energy checked below.
		if(c.spar)
			PlayerCard::GetAttribute()->FightQieCuo(own, enemy, Common::StFightProcess(), 2, c.type, context);
		else
			PlayerCard::GetAttribute()->FightInterface(own, enemy, Common::StFightProcess(), 2, c.type, 7, Goods(),
				drop, {material}, 33, 120, 6, Side({{1, 1}}), context);
		FightScene *battle = FightScene::s_fightScene;
		ASSERT_TRUE(battle);
		EXPECT_EQ(battle->fightType, c.type);
		EXPECT_EQ(battle->fightResult, 2);
		EXPECT_EQ(battle->checkPointId, c.checkPoint);
		EXPECT_EQ(battle->fubenReward.ispassed, c.passed);
		EXPECT_EQ(battle->fubenReward.level, c.level);
		EXPECT_EQ(battle->fubenReward.exp, c.exp);
		// A checkpoint of 0 in the table also marks the two kinds that keep no rewards.
		const bool rewarded = c.checkPoint != 0;
		EXPECT_EQ(battle->fubenReward.soulitem, rewarded ? 7 : 0);
		EXPECT_EQ(battle->fubenReward.carditem.cardid, rewarded ? 2005u : 0u);
		EXPECT_EQ(battle->fubenReward.goodsitem.size(), rewarded ? 1u : 0u);
		EXPECT_EQ(battle->fubenReward.uplevelCard.size(), rewarded ? 1u : 0u);
		EXPECT_EQ(battle->fubenReward.energy, rewarded ? 6 : 0);
		// The next case starts from the hub again.
		eng::Director::getInstance().step();
		// The replacement is pending until the step that follows, so both are needed before the
		// next case starts.
		eng::Director::getInstance().replaceScene(eng::Scene::create());
		eng::Director::getInstance().step();
	}
}

TEST_F(BattleEntryTest, ABattleWithAnEmptySideNeverStarts)
{
	const std::pair<const char *, FightReportBuilder> cases[] = {
		{"no card of the player's", FightReportBuilder().Enemy(2, 2002, 1, 100)},
		{"no enemy card", FightReportBuilder().Own(1, 2001, 1, 100)},
	};
	eng::RefPtr<TestPanel> panel = CommonLayer::createWithTag<TestPanel>(LAYER_SELECT_LEVELS);
	hub->addChild(panel);
	// Registered with the manager so that the check below can tell a refusal that leaves the open
	// panels alone from one that drops them first.
	LayerManager::GetInstance()->AddLayer(panel);
	// The fight's way back, and one an earlier battle left: neither reaches a hub.
	BattleStart::Context context;
	context.back.reopen = HubEntry::Panel(LAYER_SELECT_LEVELS, 100);
	context.back.levelGain = 1;
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.first);
		logs.clear();
		// Set anew for each case, because the refusal before it has cleared it; otherwise the
		// second case would pass without clearing anything.
		HubLinks::GetInstance().battleReturn.reopen = HubEntry::Panel(LAYER_XIANTU, 100);
		Start(c.second.Get(), FIGHT_FUBEN, context);
		EXPECT_TRUE(logs.contains("BattleEntry: fight of type 1 refused")) << logs.lines().size();
		EXPECT_TRUE(HubLinks::GetInstance().battleReturn.reopen.IsNone());
		EXPECT_EQ(HubLinks::GetInstance().battleReturn.levelGain, 0);
		EXPECT_EQ(FightScene::s_fightScene, nullptr);
		EXPECT_EQ(eng::Director::getInstance().getPendingScene(), nullptr);
		EXPECT_EQ(LayerManager::GetInstance()->GetLayerByTag(LAYER_SELECT_LEVELS), panel.get());
		EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, 60u) << "no tutorial step without a battle";
		recorder->stepFrames(2);
		EXPECT_EQ(eng::Director::getInstance().getRunningScene(), hub.get());
	}
}

TEST_F(BattleEntryTest, DropsEveryPanelAndReplacesTheHubWithTheBattle)
{
	for(int tag : {LAYER_XIANTU, LAYER_SELECT_LEVELS})
	{
		eng::RefPtr<TestPanel> panel = CommonLayer::createWithTag<TestPanel>(tag);
		hub->addChild(panel);
		LayerManager::GetInstance()->AddLayer(panel);
	}
	ASSERT_EQ(TestPanel::alive, 2);
	Start(Report("one_each"));
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 0u);
	EXPECT_EQ(eng::Director::getInstance().getRunningScene(), hub.get()) << "the battle runs from the next frame";
	// The manager has let go of the panels, but they are still children of the hub, which runs
	// until the next step.
	EXPECT_EQ(TestPanel::alive, 2) << "the panels leave with their scene";

	eng::Scene *hubScene = hub.get();
	// The fixture's own reference has to go, or the hub and its two panels would outlive the
	// replacement and the count would stay at 2. The raw pointer is kept only to compare addresses
	// and must not be followed.
	hub = nullptr;
	recorder->step();
	ASSERT_TRUE(Battle());
	EXPECT_NE(eng::Director::getInstance().getRunningScene(), hubScene);
	EXPECT_EQ(TestPanel::alive, 0);
	EXPECT_EQ(Battle(), FightScene::s_fightScene);
}

TEST_F(BattleEntryTest, EveryBattleStartAdvancesTheTutorialOnce)
{
	ConnectServer();
	struct Case
	{
		uint32_t step;
		bool tutorial;
		bool reported;
		const char *why;
	};
	// Step 47 is the boundary: the tutorial flag is already off, yet the rise to 48 is still sent,
	// while the rise from 60 to 61 stays local.
	const Case cases[] = {
		{10, true, true, "inside the tutorial the next step is reported"},
		{47, false, true, "the last reported step still goes to the server"},
		{60, false, false, "after the tutorial the step rises without a request"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// Requests of the case before would otherwise count towards this one's total.
		Server().clearRequests();
		PlayerCard::GetAttribute()->newtaskid = c.step;
		NewPlayer::isNewPlayer = c.tutorial;
		Start(Report("one_each"));
		EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, c.step + 1);
		// The request travels outside the frame loop, so it must be finished before the server's
		// commands are counted. The second of play after it gives the battle a chance to send or
		// advance something more.
		ASSERT_TRUE(eng::HttpClient::getInstance().waitUntilIdle(std::chrono::seconds(5)));
		recorder->stepSeconds(1);
		const std::vector<int> sent = Server().getCommands();
		ASSERT_EQ(sent.size(), c.reported ? 1u : 0u);
		if(c.reported)
		{
			auto request = Server().findLast(Common::MSG_NEWTASK_REQ);
			ASSERT_TRUE(request && request->as<Common::MsgNewTaskReq>());
			EXPECT_EQ(request->as<Common::MsgNewTaskReq>()->nums(), c.step + 1);
		}
		EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, c.step + 1) << "playing the battle advances nothing more";
	}
}

TEST_F(BattleEntryTest, TheArenasRankComesWithItsStartAndStaysWithThatBattle)
{
	BattleStart::Context arena;
	arena.arenaRank = 7;
	arena.arenaScore = 120;
	Start(Report("one_each"), FIGHT_JINGJICHANG, arena);
	recorder->step();
	ASSERT_TRUE(Battle());
	EXPECT_EQ(Battle()->jingJiChangRank, 7);
	EXPECT_EQ(Battle()->jingJiChangScore, 120);
	EXPECT_EQ(Battle()->fightType, FIGHT_JINGJICHANG);

	// Only the arena shows a rank: another kind's start leaves it at 0.
	Leave();
	// The same context goes in again, rank 7 and score 120 included, so the zeros below come from
	// the fight type and not from missing values.
	Start(Report("one_each"), FIGHT_QIECUO, arena);
	recorder->step();
	ASSERT_TRUE(Battle());
	EXPECT_EQ(Battle()->jingJiChangRank, 0);
	EXPECT_EQ(Battle()->jingJiChangScore, 0);
}

} // namespace
