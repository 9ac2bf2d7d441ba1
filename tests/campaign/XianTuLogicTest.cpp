/*
 * Feeds hand-built campaign replies to the logic singleton and checks what they leave in the
 * player record, in the logic's own fields and in the list of battles the fixture records.
 * Progress and fight replies mostly go straight to the result handlers; a few tests queue them on
 * the fake server and send the real request. The usual order is formation, chapter progress, then
 * the fight, because a win reads the formation for its battle and the chapter record for its
 * stars. Tests with several cases rebuild or reset the shared player and clear the battles before
 * a case runs.
 */
#include "Classes/campaign/XianTuLogic.h"

#include "Classes/campaign/SelectLevels.h"
#include "Classes/campaign/XianTuPanel.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "tests/campaign/CampaignWorld.h"

#include <cstdint>
#include <limits>

namespace {

class XianTuLogicTest : public CampaignWorld
{
protected:
	// The singleton keeps its fields between two fights of one test, so a later check can depend
	// on what an earlier fight left there.
	XianTuLogic &logic() { return *XianTuLogic::GetInstance(); }

	// A won or lost fight on the current level with one enemy and one round.
	static Common::MsgCopyLevelFightReport Report(uint32_t stars)
	{
		// With the defaults a win takes a level 8 player to level 9, a gain of 1, and raises 4
		// souls by 2 to 6. Tests clear or overwrite single fields to get their own case.
		Common::MsgCopyLevelFightReport report;
		// The result doubles as the star count: 0 is a loss and anything above it a win.
		report.set_result(stars);
		report.set_level(9);
		report.set_exp(30);
		report.set_energy(54);
		report.set_soulitem(2);
		*report.add_mycards() = CardRecord(12, 2002, 1, 4);
		*report.add_mycards() = CardRecord(11, 2001, 3, 3);
		*report.add_dstcards() = CardRecord(900, 2005, 1, 2);
		// One hit of card 12 on enemy 900 for 200 damage, enough to show that the round data
		// reaches the started battle unchanged.
		Common::StFightAttack *attack = report.mutable_proc()->add_rounds()->add_attacks();
		attack->set_attacker(12);
		attack->set_skillid(1001);
		Common::StSkillEffect *hit = attack->add_targeteffect();
		hit->set_target(900);
		hit->set_damge(200);
		return report;
	}

	// Hands the report straight to the result handler, with no request and no server. The report
	// holds no id of the level fought, so currentLevelId has to be set first; it decides which
	// chapter record, coins and way back the handler works with.
	void Fight(uint32_t levelId, const Common::MsgCopyLevelFightReport &report)
	{
		logic().currentLevelId = static_cast<int>(levelId);
		logic().RequestChallengeResult(report);
	}
};

} // namespace

// Copy type 1 asks for the normal progress and 2 for the elite one. A challenge is given just the
// level id: the chapter is looked up, here 70102 giving 1101, and the level is remembered for the
// reply, which does not name it.
TEST_F(XianTuLogicTest, RequestsCarryTheirFields)
{
	logic().RequestFuben();
	logic().RequestFubenElite();
	logic().RequestChallenge(70102);
	// The requests are read by index below, so their order is settled here first.
	ASSERT_EQ(exchange(), (std::vector<int>{Common::MSG_GET_COPY_INFO_REQ, Common::MSG_GET_COPY_INFO_REQ,
		Common::MSG_COPY_LEVEL_FIGHT_REQ}));

	const std::vector<ReceivedRequest> requests = server.getRequests();
	ASSERT_EQ(requests.size(), 3u);
	// Both messages must have parsed before the next lines dereference them.
	ASSERT_TRUE(requests[0].as<Common::MsgGetCopyInfoReq>() && requests[1].as<Common::MsgGetCopyInfoReq>());
	EXPECT_EQ(requests[0].as<Common::MsgGetCopyInfoReq>()->copytype(), 1u);
	EXPECT_EQ(requests[1].as<Common::MsgGetCopyInfoReq>()->copytype(), 2u);
	const auto *fight = requests[2].as<Common::MsgCopyLevelFightReq>();
	ASSERT_TRUE(fight);
	EXPECT_EQ(fight->copyid(), 1101u) << "the level's chapter from the level table";
	EXPECT_EQ(fight->levelid(), 70102u);
	EXPECT_EQ(logic().currentLevelId, 70102);
}

// Compares two copies of the way back: the one stored with a started battle, which the hub also
// receives, and the one the logic keeps for itself even when no battle starts.
TEST_F(XianTuLogicTest, TheFightsWayBackGoesWithItsBattleAlone)
{
	GiveFormation();
	Progress(101, {{60101, 0}});
	Fight(60101, Report(2));
	ASSERT_EQ(battles.size(), 1u);
	const BattleStart::Context &fought = battles[0].context;
	EXPECT_EQ(fought.checkPointId, 60101) << "the battle shows the level fought";
	EXPECT_FALSE(fought.passed) << "a campaign reply has no pass flag";
	EXPECT_EQ(fought.back.reopen, HubEntry::Panel(LAYER_SELECT_LEVELS, 100));
	EXPECT_FALSE(fought.back.inTutorial) << "the tutorial leads a new player itself";
	// The reply's level 9 less the player's 8.
	EXPECT_EQ(fought.back.levelGain, 1);
	EXPECT_EQ(HubLinks::GetInstance().battleReturn.reopen, fought.back.reopen) << "the started battle's, for the hub";

	// What the logic keeps of a fight no battle shows stays its own: the
	// next hub reopens nothing for it.
	HubLinks::GetInstance().battleReturn = BattleReturn();
	// A loss without enemy cards has an empty side, so it changes the logic's fields but starts no
	// battle.
	Common::MsgCopyLevelFightReport lost = Report(0);
	lost.clear_dstcards();
	Fight(60101, lost);
	EXPECT_EQ(battles.size(), 1u);
	// The tag is set although the hub's own return, blanked above, stays blank.
	EXPECT_EQ(logic().returnLayerTag, 1011);
	EXPECT_TRUE(HubLinks::GetInstance().battleReturn.reopen.IsNone());
	EXPECT_EQ(HubLinks::GetInstance().battleReturn.levelGain, 0);
}

// Sends the request through the fake server, so parsing and dispatch are covered as well as the
// handler. The reply must be queued before the request goes out.
TEST_F(XianTuLogicTest, NormalProgressReplacesTheMapAndOpensTheChapterMap)
{
	// Chapter 105 is missing from the reply, so its absence afterwards proves that the map was
	// replaced and not merged.
	Progress(105, {{60101, 3}}, 1);
	Common::MsgCopyInfoRsp reply;
	reply.set_copytype(1);
	Common::StCopyInfo *first = reply.add_data();
	first->set_copyid(101);
	first->set_finished(1);
	for(uint32_t id : {60101u, 60102u})
	{
		Common::StCopyLevelInfo *level = first->add_levels();
		level->set_levelid(id);
		level->set_result(2);
	}
	// A chapter without levels still gets a record, which makes the count two.
	reply.add_data()->set_copyid(102);
	answer(Common::MSG_GET_COPY_INFO_REQ, Common::MSG_COPY_INFO_RSP, reply);
	logic().RequestFuben();
	exchange();

	const PlayerCard &player = *PlayerCard::GetAttribute();
	ASSERT_EQ(player.fubenMap.size(), 2u);
	EXPECT_EQ(player.fubenMap.count(105), 0u) << "the reply replaces the whole progress";
	EXPECT_EQ(player.FindFuben(101).finished, 1u);
	EXPECT_EQ(player.FindFuben(101).levels.size(), 2u);
	auto *map = dynamic_cast<XianTuPanel *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_XIANTU));
	ASSERT_TRUE(map);
	EXPECT_EQ(map->getParent(), hub.get());
	EXPECT_EQ(map->getZOrder(), 10);

	// An empty reply still opens a map, with every chapter locked.
	map->closeLayer();
	answer(Common::MSG_GET_COPY_INFO_REQ, Common::MSG_COPY_INFO_RSP, [] {
		Common::MsgCopyInfoRsp empty;
		empty.set_copytype(1);
		return empty;
	}());
	logic().RequestFuben();
	exchange();
	EXPECT_TRUE(player.fubenMap.empty());
	// The first map was closed above, so a layer found under this tag is the one the empty reply
	// opened.
	EXPECT_TRUE(LayerManager::GetInstance()->GetLayerByTag(LAYER_XIANTU));
}

// Runs the same elite reply twice, first with no level select and then with one open, because
// storing the progress and redrawing the screen are separate effects.
TEST_F(XianTuLogicTest, EliteProgressRefreshesOnlyTheOpenLevelSelect)
{
	Progress(101, {{60101, 0}});
	// The level select is built for the chapter chosen here. The reply's elite chapter 1101 stands
	// beside normal chapter 101.
	logic().currentCopyId = 101;
	Common::MsgCopyInfoRsp reply;
	reply.set_copytype(2);
	Common::StCopyInfo *elite = reply.add_data();
	elite->set_copyid(1101);
	elite->add_levels()->set_levelid(70101);

	// No level select open: the progress is kept, nothing opens.
	logic().RequestFubenResult(reply);
	EXPECT_EQ(PlayerCard::GetAttribute()->fubenEliteMap.size(), 1u);
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 0u);
	EXPECT_TRUE(log.contains("fubenelite size = 1"));

	// The tag is what makes the layer findable, so it is created with one before the reply
	// arrives.
	eng::RefPtr<SelectLevels> levels = CommonLayer::createWithTag<SelectLevels>(LAYER_SELECT_LEVELS);
	ASSERT_TRUE(levels && levels->getRootLayout());
	hub->addChild(levels, 100);
	logic().RequestFubenResult(reply);
	auto *picture = levels->getRootLayout()->findByName<eng::ImageView>("img_level");
	ASSERT_TRUE(picture);
	EXPECT_EQ(picture->getDisplayImage(), "ui/xiantu/levels/pic_elite_levels_on.png");

	// Another copy type changes nothing.
	reply.set_copytype(3);
	// The chapter id changes together with the type, so this reply differs from what is stored.
	// Finding 1101 afterwards shows that the elite progress was not replaced.
	reply.mutable_data(0)->set_copyid(1102);
	logic().RequestFubenResult(reply);
	EXPECT_EQ(PlayerCard::GetAttribute()->fubenEliteMap.count(1101), 1u);
}

// Level, experience and energy are taken over as totals, souls are added to those held, and coins
// come from the level table.
TEST_F(XianTuLogicTest, WinAppliesTheRepliesValuesAndTheLevelsCoins)
{
	GiveFormation();
	Progress(101, {{60101, 0}});
	Common::MsgCopyLevelFightReport report = Report(3);
	report.set_fighting(4321);
	// A value far from the table's 120, so the two sources cannot be confused: 1000 held plus 120
	// gives 1120.
	report.set_coin(99999);
	Fight(60101, report);

	const PlayerCard &player = *PlayerCard::GetAttribute();
	EXPECT_EQ(player.level, 9u);
	EXPECT_EQ(player.exp, 30u);
	EXPECT_EQ(player.energy, 54u);
	EXPECT_EQ(player.sounum, 6u);
	EXPECT_EQ(player.fighting, 4321u);
	EXPECT_EQ(player.gold, 1120u) << "the level table's 120 coins, not the reply's";
	EXPECT_EQ(hub->refreshes, 1) << "the hub's top bar is redrawn";
	EXPECT_EQ(logic().levelGain, 1);
	EXPECT_EQ(logic().returnLayerTag, 1011);
	// Level 60101 belongs to a normal chapter, so the way back does not ask for the elite view.
	EXPECT_EQ(logic().showElite, 0);
}

// An absent number reads as 0 in a protobuf message, so a win has to test for presence; otherwise
// a reply without a level would set the player to level 0.
TEST_F(XianTuLogicTest, AWinTakesOnlyTheValuesTheReplyCarries)
{
	// A true flag means the reply carries that value; a false one means the player's own must
	// survive.
	struct Case
	{
		bool level, exp, energy;
		const char *why;
	};
	const Case cases[] = {
		{false, true, true, "no level"},
		{true, false, true, "no experience"},
		{true, true, false, "no energy"},
		{false, false, false, "none of the three"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		PlayerCard &player = *PlayerCard::GetAttribute();
		// The starting values 8, 100 and 60 all differ from the reply's 9, 30 and 54, so each
		// check can tell a kept value from a replaced one.
		player.level = 8;
		player.exp = 100;
		player.energy = 60;
		GiveFormation();
		Progress(101, {{60101, 0}});
		battles.clear();
		Common::MsgCopyLevelFightReport report = Report(2);
		if(!c.level)
			report.clear_level();
		if(!c.exp)
			report.clear_exp();
		if(!c.energy)
			report.clear_energy();
		Fight(60101, report);

		EXPECT_EQ(player.level, c.level ? 9u : 8u);
		EXPECT_EQ(player.exp, c.exp ? 30u : 100u);
		EXPECT_EQ(player.energy, c.energy ? 54u : 60u);
		EXPECT_EQ(player.sounum, 6u) << "the rest of the win still counts";
		ASSERT_EQ(battles.size(), 1u);
		EXPECT_EQ(battles[0].reward.level, c.level ? 9 : 8) << "the result panel shows the level the player has";
		// Back to the fixture's 4 souls, because the same player serves the next case and 4 plus 2
		// must give 6 again.
		player.sounum = 4;
	}
}

// Levels are unsigned 32-bit values while the gain is signed, so the difference of two large
// levels needs care. The shared cases give the level before, the replied level and the expected
// gain.
TEST_F(XianTuLogicTest, LevelGainIsWorkedOutBeyondTheIntRange)
{
	for(const LevelGainCase &c : LevelGainCases())
	{
		SCOPED_TRACE(c.why);
		PlayerCard::GetAttribute()->level = c.before;
		GiveFormation();
		Progress(101, {{60101, 0}});
		Common::MsgCopyLevelFightReport report = Report(c.result);
		// Clearing the field differs from setting it to 0, and the cases use both forms.
		if(c.withLevel)
			report.set_level(c.replied);
		else
			report.clear_level();
		Fight(60101, report);
		EXPECT_EQ(logic().levelGain, c.gain);
		// The gain is worked out for a loss too, but the player's level moves on a win alone.
		EXPECT_EQ(PlayerCard::GetAttribute()->level, c.result ? c.replied : c.before);
	}
}

// Values at the top of the unsigned range must be capped before they are stored or shown as a
// signed int.
TEST_F(XianTuLogicTest, SoulsStopAtTheLargestCountAndStarsAtThree)
{
	constexpr uint32_t Top = std::numeric_limits<uint32_t>::max();
	GiveFormation();
	Progress(101, {{60101, 0}});
	PlayerCard &player = *PlayerCard::GetAttribute();
	Common::MsgCopyLevelFightReport report = Report(4);
	// In 32 bits, 4 plus 4294967295 would wrap to 3, leaving the player with fewer souls than
	// before.
	report.set_soulitem(Top);
	Fight(60101, report);

	EXPECT_EQ(player.sounum, Top) << "4 souls and the largest drop";
	// FindLevel gives back a pointer, so the record it is asked on stays in a local for the checks
	// that follow.
	const LevelInfo record = player.FindFuben(101);
	const Levels *fought = record.FindLevel(60101);
	ASSERT_TRUE(fought);
	EXPECT_EQ(fought->result, 3u) << "what the level select and the result panel can show";
	ASSERT_EQ(battles.size(), 1u);
	// The battle takes an int, so the drop is capped at 2147483647; a plain conversion of the
	// largest unsigned value would give -1.
	EXPECT_EQ(battles[0].reward.soulitem, std::numeric_limits<int>::max()) << "shown, not read as -1";

	// More souls keep the count where it is; the largest result is a win with three stars.
	report.set_soulitem(5);
	report.set_result(Top);
	Fight(60101, report);
	EXPECT_EQ(player.sounum, Top);
	// The first win stored level 60101 and opened 60102. The repeat adds no further level.
	ASSERT_EQ(player.FindFuben(101).levels.size(), 2u);
	EXPECT_EQ(player.FindFuben(101).levels[0].result, 3u);
	ASSERT_EQ(battles.size(), 2u);
	EXPECT_GT(battles[1].result, 0) << "a win, not a result of -1";
}

// The losing report still carries experience, energy and souls, so unchanged player values show
// that the handler skips them on a result of 0.
TEST_F(XianTuLogicTest, LossKeepsThePlayerAndReturnsToTheLevelList)
{
	struct Case
	{
		uint32_t level;
		int showElite;
		const char *why;
	};
	const Case cases[] = {
		{60106, 0, "a normal chapter's last level"},
		{70106, 1, "an elite level reopens the elite view"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// A new player per case; its soul count starts at 0, unlike the fixture's 4, which is why
		// 0 is expected below.
		PlayerCard::Destroy();
		PlayerCard::GetAttribute()->level = 8;
		PlayerCard::GetAttribute()->gold = 1000;
		PlayerCard::GetAttribute()->energy = 60;
		GiveFormation();
		Progress(101, {{60106, 0}});
		battles.clear();
		Common::MsgCopyLevelFightReport report = Report(0);
		// The missing level counts as 0 in the gain, and 0 less 8 gives -8.
		report.clear_level();
		// The elite level has no chapter record here, since only 101 was set up. A loss stores no
		// stars and needs none.
		Fight(c.level, report);

		const PlayerCard &player = *PlayerCard::GetAttribute();
		EXPECT_EQ(player.level, 8u);
		EXPECT_EQ(player.gold, 1000u);
		EXPECT_EQ(player.energy, 60u);
		EXPECT_EQ(player.sounum, 0u);
		EXPECT_EQ(player.FindFuben(101).levels.size(), 1u);
		// A loss on a chapter's last level leads to the level list, 1011, where a win on it would
		// lead to the map, 1004.
		EXPECT_EQ(logic().returnLayerTag, 1011);
		EXPECT_EQ(logic().showElite, c.showElite);
		EXPECT_EQ(logic().levelGain, -8) << "a loss without a level";
		ASSERT_EQ(battles.size(), 1u) << "a lost fight is still shown";
		EXPECT_EQ(battles[0].result, 0);
	}
}

// Each row gives one chapter record before and after a single win. A rise from 0 stars in an
// uncleared chapter opens the next level, or clears the chapter when there is none. Stored stars
// never fall.
TEST_F(XianTuLogicTest, ProgressFollowsTheUnlockRules)
{
	struct Case
	{
		std::vector<Levels> before;
		uint32_t finished;
		uint32_t fought;
		uint32_t stars;
		std::vector<Levels> after;
		uint32_t finishedAfter;
		// The layer to return to: 1011 for the level list, 1004 for the chapter map after a win on
		// a last level.
		int tag;
		const char *why;
	};
	const Case cases[] = {
		{{{60101, 0}}, 0, 60101, 2, {{60101, 2}, {60102, 0}}, 0, 1011, "a first clear opens the next level"},
		{{{60101, 1}}, 0, 60101, 3, {{60101, 3}}, 0, 1011, "more stars raise the level only"},
		{{{60101, 3}}, 0, 60101, 2, {{60101, 3}}, 0, 1011, "fewer stars store nothing"},
		{{{60101, 0}, {60102, 2}}, 0, 60101, 1, {{60101, 1}, {60102, 2}}, 0, 1011,
			"a first clear keeps the stars the next level already has"},
		{{{60101, 0}}, 1, 60101, 2, {{60101, 2}}, 1, 1011, "a cleared chapter opens nothing, even at 0 stars"},
		{{{60105, 2}, {60106, 0}}, 0, 60106, 3, {{60105, 2}, {60106, 3}}, 1, 1004,
			"a chapter's last level clears it and returns to the map"},
		{{{60106, 2}}, 1, 60106, 3, {{60106, 3}}, 1, 1004, "a repeated last level with more stars"},
		{{{60106, 3}}, 1, 60106, 3, {{60106, 3}}, 1, 1004, "a repeated last level with as many stars"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		PlayerCard::Destroy();
		GiveFormation();
		// Filled by hand so that the cleared flag and the level list come from the case exactly as
		// written.
		LevelInfo record;
		record.copyid = 101;
		record.finished = c.finished;
		record.levels = c.before;
		PlayerCard::GetAttribute()->AddFuben(record);
		Fight(c.fought, Report(c.stars));

		const LevelInfo now = PlayerCard::GetAttribute()->FindFuben(101);
		// The sizes must agree before the loop indexes both lists.
		ASSERT_EQ(now.levels.size(), c.after.size());
		for(size_t i = 0; i < c.after.size(); ++i)
		{
			EXPECT_EQ(now.levels[i].levelid, c.after[i].levelid);
			EXPECT_EQ(now.levels[i].result, c.after[i].result);
		}
		EXPECT_EQ(now.finished, c.finishedAfter);
		EXPECT_EQ(logic().returnLayerTag, c.tag);
	}
}

// Covers three states of the following chapter: no record yet, a record with progress, and an
// elite chapter whose last level was already won.
TEST_F(XianTuLogicTest, FirstClearOfALastLevelOpensTheNextChapterOnce)
{
	GiveFormation();
	Progress(101, {{60105, 2}, {60106, 0}});
	Fight(60106, Report(3));
	LevelInfo next = PlayerCard::GetAttribute()->FindFuben(102);
	// Checks the id first, so that a missing chapter fails here and not at the level list.
	ASSERT_EQ(next.copyid, 102u);
	ASSERT_EQ(next.levels.size(), 1u);
	EXPECT_EQ(next.levels[0].levelid, 60201u);
	EXPECT_EQ(next.levels[0].result, 0u);

	// A record the server already reported for the next chapter is kept whole.
	PlayerCard::Destroy();
	GiveFormation();
	Progress(101, {{60106, 0}});
	Progress(102, {{60201, 3}, {60202, 1}}, 0);
	Fight(60106, Report(2));
	next = PlayerCard::GetAttribute()->FindFuben(102);
	// Adding a fresh record would have left the single level 60201 at 0 stars.
	ASSERT_EQ(next.levels.size(), 2u);
	EXPECT_EQ(next.levels[0].result, 3u);
	EXPECT_EQ(next.levels[1].levelid, 60202u);

	// A repeated win on an elite chapter's last level leaves the next elite chapter alone.
	PlayerCard::Destroy();
	GiveFormation();
	// Already cleared with 1 star, so the win below improves nothing and counts as a repeat.
	Progress(1101, {{70106, 1}}, 1);
	Fight(70106, Report(1));
	EXPECT_EQ(PlayerCard::GetAttribute()->fubenEliteMap.count(1102), 0u);
	EXPECT_EQ(logic().showElite, 0) << "a last level keeps the flag";
	// Has to come after the last-level fight: this win sets the flag to 1, and the check above
	// relies on it still being 0.
	Fight(70105, Report(2));
	EXPECT_EQ(logic().showElite, 1) << "any other elite win reopens the elite view";
}

// Follows one reply with every kind of drop into the inventory and into the battle's reward. The
// two differ on purpose: the inventory holds the new totals, the reward what this fight gave.
TEST_F(XianTuLogicTest, WinFilesTheDropsAndStartsTheBattle)
{
	GiveFormation();
	Progress(101, {{60101, 0}});
	PlayerCard &player = *PlayerCard::GetAttribute();
	// Uid 70 is held with 4 pieces, so a drop of 3 makes 7. Uid 71 is not held and becomes a stack
	// of 2.
	HoldStack(70, 1002, 4);
	Goods worn;
	worn.uid = 501;
	worn.id = 3001;
	player.equipMap[501] = worn;

	Common::MsgCopyLevelFightReport report = Report(2);
	report.mutable_equipitem()->set_uid(502);
	report.mutable_equipitem()->set_id(3013);
	report.mutable_equipitem()->set_place(2);
	*report.mutable_carditem() = CardRecord(14, 2005, 0, 1);
	// Both drops have item id 1002 and differ in uid, which shows that stacks are told apart by
	// uid.
	for(auto [uid, num] : {std::pair<uint32_t, uint32_t>{70, 3}, {71, 2}})
	{
		Common::StItemObj *item = report.add_goodsitem();
		item->set_uid(uid);
		item->set_id(1002);
		item->set_num(num);
		// A parameter on the item, there to show that the reward's copy leaves it out: its pid is
		// expected to be 0.
		item->add_param()->set_pid(5);
	}
	*report.add_uplevelcard() = CardRecord(12, 2002, 1, 4);
	Fight(60101, report);

	// Drops in the inventory: the piece with its slot, the card, the
	// materials added to their stacks and named from the item table.
	ASSERT_NE(player.equipMap.count(502), 0u);
	EXPECT_EQ(player.clothesMap.count(502), 1u);
	EXPECT_EQ(player.FindCard(14).cardid, 2005u);
	EXPECT_EQ(player.cailiaoMap.at(70).num, 7u);
	EXPECT_EQ(player.cailiaoMap.at(71).num, 2u);
	EXPECT_EQ(player.cailiaoMap.at(71).name, "培养丹");
	EXPECT_EQ(player.FindCard(12).level, 4u) << "the reply's own cards are stored";

	ASSERT_EQ(battles.size(), 1u);
	const BattleStart &battle = battles[0];
	EXPECT_EQ(battle.type, 1);
	EXPECT_EQ(battle.result, 2);
	ASSERT_EQ(battle.own.size(), 2u) << "the formation, without the reserve card";
	EXPECT_EQ(battle.own[0].idx, 12u);
	// The formation has to be copied before the reply's cards are stored. Afterwards card 12 is at
	// level 4, and the battle would show that instead of 3.
	EXPECT_EQ(battle.own[0].level, 3u) << "the formation as it was before the reply";
	EXPECT_EQ(battle.own[1].idx, 11u);
	ASSERT_EQ(battle.enemy.size(), 1u);
	EXPECT_EQ(battle.enemy[0].idx, 900u);
	EXPECT_EQ(battle.enemy[0].name, "赤魅");
	ASSERT_TRUE(battle.report);
	ASSERT_EQ(battle.report->rounds_size(), 1);
	EXPECT_EQ(battle.report->rounds(0).attacks(0).targeteffect(0).damge(), 200u);
	EXPECT_EQ(battle.reward.soulitem, 2);
	EXPECT_EQ(battle.reward.equipitem.uid, 502u);
	EXPECT_TRUE(battle.reward.equipitem.name.empty()) << "the result panel gets the numbers only";
	EXPECT_EQ(battle.reward.carditem.idx, 14u);
	ASSERT_EQ(battle.reward.goodsitem.size(), 2u);
	EXPECT_EQ(battle.reward.goodsitem[0].pid, 0u);
	EXPECT_EQ(battle.reward.goodsitem[0].num, 3u) << "the drop itself, not the new stack";
	EXPECT_EQ(battle.reward.level, 9);
	EXPECT_EQ(battle.reward.exp, 30);
	EXPECT_EQ(battle.reward.energy, 54);
	ASSERT_EQ(battle.reward.uplevelCard.size(), 1u);
	EXPECT_EQ(battle.reward.uplevelCard[0].idx, 12u);
	EXPECT_EQ(logic().upLevelCards.size(), 1u);
}

// A piece whose uid the player already holds is left as it is, yet still appears among the drops
// of the fight.
TEST_F(XianTuLogicTest, HeldEquipmentIsListedButNotFiledAgain)
{
	GiveFormation();
	Progress(101, {{60101, 0}});
	Goods held;
	held.uid = 502;
	held.id = 3001;
	// Marks the held piece: the reply gives no level, so storing it again would lose the 7.
	held.level = 7;
	PlayerCard::GetAttribute()->equipMap[502] = held;
	Common::MsgCopyLevelFightReport report = Report(1);
	report.mutable_equipitem()->set_uid(502);
	report.mutable_equipitem()->set_id(3013);
	Fight(60101, report);

	EXPECT_EQ(PlayerCard::GetAttribute()->equipMap.at(502).level, 7u);
	ASSERT_EQ(logic().dropEquips.size(), 1u);
	// The list shows the reply's id 3013, not the held piece's 3001.
	EXPECT_EQ(logic().dropEquips[0].id, 3013u);
	ASSERT_EQ(battles.size(), 1u);
	EXPECT_EQ(battles[0].reward.equipitem.id, 3013u);

	// A fight without drops lists one blank of each kind.
	Fight(60101, Report(1));
	// The size is still 1, so the lists are rebuilt for each fight and the earlier drop does not
	// linger.
	ASSERT_EQ(logic().dropEquips.size(), 1u);
	EXPECT_EQ(logic().dropEquips[0].uid, 0u);
	ASSERT_EQ(logic().dropCards.size(), 1u);
	EXPECT_EQ(logic().dropCards[0].cardid, 0u);
	ASSERT_EQ(logic().dropItems.size(), 1u);
	EXPECT_EQ(logic().dropItems[0].uid, 0u);
	EXPECT_EQ(battles.back().reward.goodsitem.size(), 1u);
}

// A battle needs the reply's own cards, its enemy cards and the player's formation. The first two
// are checked before the drops are filed, the formation after, so the drop's fate differs between
// the cases.
TEST_F(XianTuLogicTest, AFightWithAnEmptySideStartsNoBattle)
{
	struct Case
	{
		bool own;
		bool enemy;
		bool formation;
		// Whether the dropped piece 502 is expected in the inventory.
		bool filed;
		const char *why;
	};
	const Case cases[] = {
		{false, true, true, false, "a reply without own cards"},
		{true, false, true, false, "a reply without enemy cards"},
		{true, true, false, true, "a player without a formation"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		PlayerCard::Destroy();
		PlayerCard::GetAttribute()->level = 8;
		if(c.formation)
			GiveFormation();
		Progress(101, {{60101, 0}});
		battles.clear();
		Common::MsgCopyLevelFightReport report = Report(3);
		if(!c.own)
			report.clear_mycards();
		if(!c.enemy)
			report.clear_dstcards();
		report.mutable_equipitem()->set_uid(502);
		Fight(60101, report);

		const PlayerCard &player = *PlayerCard::GetAttribute();
		EXPECT_TRUE(battles.empty());
		EXPECT_EQ(player.level, 9u) << "the reply's values stay applied";
		// Level 60101 got its stars and 60102 was opened.
		EXPECT_EQ(player.FindFuben(101).levels.size(), 2u) << "and so does the progress";
		EXPECT_EQ(logic().returnLayerTag, 1011);
		EXPECT_EQ(player.equipMap.count(502) != 0, c.filed);
	}

	// A reply without any field is a loss without cards.
	PlayerCard::GetAttribute()->level = 8;
	// A missing result reads as 0 and so takes the path of a loss, which still sets the tag.
	Fight(60101, Common::MsgCopyLevelFightReport());
	EXPECT_TRUE(battles.empty());
	EXPECT_EQ(logic().returnLayerTag, 1011);
}

// Goes through the fake server because the failure happens while the reply is parsed, before the
// result handler could run.
TEST_F(XianTuLogicTest, UnreadableReplyChangesNothingAndTellsThePlayer)
{
	GiveFormation();
	Progress(101, {{60101, 0}});
	logic().currentLevelId = 60101;
	// A field of a kind the wire does not know: not a fight report.
	server.answer(Common::MSG_COPY_LEVEL_FIGHT_REQ,
		FakeReply::frame(Common::MSG_COPY_LEVEL_FIGHT_REPORT, std::string("\x0f\x01", 2)));
	logic().RequestChallenge(60101);
	exchange();

	EXPECT_EQ(PlayerCard::GetAttribute()->level, 8u);
	EXPECT_EQ(PlayerCard::GetAttribute()->FindFuben(101).levels.size(), 1u);
	// No earlier fight in this test set the tag, so 0 means the handler never reached that step.
	EXPECT_EQ(logic().returnLayerTag, 0);
	EXPECT_TRUE(battles.empty());
	EXPECT_EQ(notice(), " server error ");
}
