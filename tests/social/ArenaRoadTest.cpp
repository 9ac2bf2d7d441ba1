/*
 * Follows one long path through the client: from the hub into the arena, through a challenge and
 * its battle, back to the arena in a new hub, and on to the rankings. The fake server is told its
 * answer before the tap that causes the request; Exchange then carries the messages and Advance
 * lets the client's time run. Panels are looked up by tag, and label texts show what the player
 * would see. The steps depend on each other, since each begins on the screen the last one left.
 */
#include "Classes/battle/FightScene.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PanelOf.h"
#include "Classes/social/RankLayer.h"
#include "Classes/social/RankLogic.h"
#include "Classes/social/XianZhan.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/FightReportBuilder.h"
#include "tests/support/PlayerBuilder.h"
#include "tests/support/RoadSteps.h"

#include "Cmd.CS.pb.h"

#include <algorithm>

namespace {

// The arena and the rankings played as a player plays them: the whole
// client from its launch, signed in, with every feature, the real hub and
// the real battle with its result panel, against the fake server.
class ArenaRoadTest : public ClientFixture
{
protected:
	static constexpr uint32_t OwnRole = 5;

	// Builds any row of the ladder, the player's own included; Ladder passes OwnRole for that one.
	static Common::StArenaUser Opponent(uint32_t roleid, uint32_t rank)
	{
		Common::StArenaUser user;
		user.set_roleid(roleid);
		user.set_rank(rank);
		user.set_level(12);
		user.set_cardid(2002);
		user.set_name("p" + std::to_string(roleid));
		user.set_isatt(1);
		user.set_desc("700");
		return user;
	}

	// The list has two rows, role 300 one rank above the player and then the player. An ownRank of
	// 301 puts role 300 at rank 300; ownRank must be above 1 for the row above to have a valid
	// rank.
	static Common::MsgArenaRsp Ladder(uint32_t ownRank, uint32_t score, uint32_t limit)
	{
		Common::MsgArenaRsp reply;
		reply.mutable_arena()->set_score(score);
		reply.mutable_arena()->set_rank(ownRank);
		reply.mutable_arena()->set_limit(limit);
		*reply.add_arenaitem() = Opponent(300, ownRank - 1);
		*reply.add_arenaitem() = Opponent(OwnRole, ownRank);
		return reply;
	}

	// The player's card wins over the opponent's in one blow.
	static Common::MsgArenaChallengeRsp Won()
	{
		// The hit of 300 matches the 300 given to the enemy card. Idx 11 and card 2001 are those
		// of the card the test signs in with, so the report speaks of the player's own card.
		FightReportBuilder report;
		report.Own(11, 2001, 1, 900).Enemy(901, 2002, 1, 300).Result(3);
		report.Round().Attack(11, 1001).Hit(901, 0, 300);
		Common::MsgArenaChallengeRsp reply;
		reply.set_rcode(0);
		*reply.mutable_mycards() = report.Get().mycards();
		*reply.mutable_dstcards() = report.Get().dstcards();
		reply.set_result(3);
		*reply.mutable_proc() = report.Get().proc();
		// The standing after the win: up from rank 301 to 300, score from 300 to 310, limit from 5
		// to 4. The ladder sent after the battle has to carry the same numbers.
		reply.mutable_arena()->set_score(310);
		reply.mutable_arena()->set_rank(300);
		reply.mutable_arena()->set_limit(4);
		return reply;
	}

	// Looked up afresh at each call and null while the panel is closed, so no pointer to an arena
	// from before the battle is kept.
	static XianZhan *Arena() { return FindPanel<XianZhan>(LAYER_XIANZHAN); }

	// A missing panel or label gives a text that matches no expected value, so the check fails
	// with a readable message and nothing null is followed.
	static std::string Text(eng::Widget *root, const char *name)
	{
		auto *label = root ? root->findByName<eng::Text>(name) : nullptr;
		return label ? label->getText() : "<none>";
	}
};

} // namespace

TEST_F(ArenaRoadTest, AChallengeFromTheHubPlaysAndComesBackToTheArenaWithTheNewRank)
{
	Hub *hub = RoadSteps::SignInAs(*this, PlayerBuilder().Card(11, 2001, 1));
	ASSERT_TRUE(hub);
	Answer(Common::MSG_ARENA_LIST_REQ, Common::MSG_ARENA_LIST_RSP, Ladder(301, 300, 5));
	Tap("btn_xianzhan");
	Exchange();
	Advance(0.1);
	ASSERT_TRUE(Arena());
	EXPECT_FALSE(hub->GetUILayer()->isVisible());
	EXPECT_EQ(Text(Arena()->getRoot(), "label_paiming"), "301");

	Answer(Common::MSG_ARENA_CHALLENGE_REQ, Common::MSG_ARENA_CHALLENGE_RSP, Won());
	Tap("parter_300/btn_tiaozhan");
	Exchange();
	Advance(0.1);
	FightScene *battle = FightScene::s_fightScene;
	ASSERT_TRUE(battle && battle->isRunning());
	EXPECT_EQ(battle->fightType, 3);
	// The battle carries the rank and score from the challenge reply.
	EXPECT_EQ(battle->jingJiChangRank, 300);
	EXPECT_EQ(battle->jingJiChangScore, 310);
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 0u) << "every panel left with the hub";

	// The result panel's continue: a new hub asks for the arena again, and
	// the arena opens at the rank won.
	Answer(Common::MSG_ARENA_LIST_REQ, Common::MSG_ARENA_LIST_RSP, Ladder(300, 310, 4));
	// The answer above has to be in place by now, because the new hub asks for the arena by
	// itself, without a tap.
	Hub *next = RoadSteps::FinishBattle(*this);
	ASSERT_TRUE(next);
	// The old hub's pointer is only compared here, not followed, as that hub was left behind when
	// the battle began.
	EXPECT_NE(next, hub);
	Exchange();
	Advance(0.1);
	const std::vector<int> sent = Sent();
	// One request came from the tap on the first hub and one from the return; a third would mean
	// the arena was asked for twice on the way back.
	EXPECT_EQ(std::count(sent.begin(), sent.end(), Common::MSG_ARENA_LIST_REQ), 2);
	ASSERT_TRUE(Arena());
	EXPECT_EQ(Text(Arena()->getRoot(), "label_paiming"), "300");
	EXPECT_EQ(Text(Arena()->getRoot(), "label_num"), "4");
	EXPECT_FALSE(next->GetUILayer()->isVisible());

	// Closed, the hub shows again; its rankings open on the first page and page once.
	Tap("btn_close");
	EXPECT_TRUE(next->GetUILayer()->isVisible());
	Common::ViewRankRsp page;
	for(uint32_t k = 0; k < 5; ++k)
	{
		Common::StRankInfo *row = page.add_ranks();
		row->set_rname("r" + std::to_string(k));
		row->set_rid(400 + k);
		row->set_level(20);
		row->set_fighting(5000 - k);
	}
	Answer(Common::MSG_VIEWRANKREQ, Common::MSG_VIEWRANKRSP, page);
	Tap("btn_rank");
	Exchange();
	ASSERT_TRUE(RankLogic::getScreen());
	EXPECT_EQ(Text(RankLogic::getScreen()->getRoot(), "lab_page"), "1/20");
	// The same five rows are sent again, so the second page can differ only in what the client
	// works out itself.
	Answer(Common::MSG_VIEWRANKREQ, Common::MSG_VIEWRANKRSP, page);
	Tap("btn_next");
	Exchange();
	EXPECT_EQ(Text(RankLogic::getScreen()->getRoot(), "lab_page"), "2/20");
	eng::Widget *list = RankLogic::getScreen()->getRoot()->findByName("list_panel");
	ASSERT_TRUE(list);
	// Five and not ten: the new page replaces the rows of the first.
	ASSERT_EQ(list->getWidgetChildren().size(), 5u);
	// The rows carry no place set here, so it follows from the page: one full page of 5 comes
	// before, and the first row is 5 + 1 = 6.
	EXPECT_EQ(Text(list->getWidgetChildren().front(), "lab_paiming"), "6");
}
