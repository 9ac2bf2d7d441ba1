/*
 * Checks the ranking screen page by page, and the two requests a row can make about its player. A
 * test scripts a page of players, has the logic ask for it and lets the exchange draw it; the page
 * number moves only when the reply arrives. Moving on stops at the last page or after a page that
 * came back short. Friend requests and spars start from a row's buttons, and their outcome is read
 * from the notice or from the recorded battle starts.
 */
#include "Classes/core/HubLinks.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/social/EnyuanLogic.h"
#include "Classes/social/RankLayer.h"
#include "Classes/social/RankLogic.h"
#include "engine/ui/LayoutReader.h"
#include "tests/social/SocialWorld.h"

namespace {

class RankTest : public SocialWorld
{
protected:
	static RankLogic &ranks() { return *RankLogic::GetInstance(); }

	// `count` players from `firstRole` on; the player's own among them when
	// `withOwn`.
	static Common::ViewRankRsp Page(int count, uint32_t firstRole = 200, bool withOwn = false)
	{
		// Level and fighting power fall with each row, so rows can be told apart: the first has 30
		// and 9000, the second 29 and 8900. A count of 0 gives an empty page.
		Common::ViewRankRsp reply;
		for(int i = 0; i < count; ++i)
		{
			Common::StRankInfo *row = reply.add_ranks();
			// The player's own row is the second: Page(5, 200, true) holds 200, OwnRole, 202, 203
			// and 204.
			const uint32_t role = withOwn && i == 1 ? OwnRole : firstRole + uint32_t(i);
			row->set_rname("r" + std::to_string(role));
			row->set_rid(role);
			row->set_level(30 - uint32_t(i));
			row->set_fighting(9000 - 100 * uint32_t(i));
		}
		return reply;
	}

	// Null while the rankings are closed.
	static eng::Widget *Root()
	{
		RankLayer *screen = RankLogic::getScreen();
		return screen ? screen->getRoot() : nullptr;
	}

	static std::vector<eng::Widget *> Rows()
	{
		eng::Widget *list = In(Root(), "list_panel");
		return list ? list->getWidgetChildren() : std::vector<eng::Widget *>();
	}

	// Sends what the hub's button sends and answers it with `page`.
	void OpenRanks(const Common::ViewRankRsp &page)
	{
		answer(Common::MSG_VIEWRANKREQ, Common::MSG_VIEWRANKRSP, page);
		ranks().reqRankList();
		exchange();
	}

	// Call it only once a ranking request has been sent, since the result is dereferenced
	// directly.
	uint32_t LastPageAsked() { return lastSent<Common::ViewRankReq>(Common::MSG_VIEWRANKREQ)->page(); }
};

} // namespace

TEST_F(RankTest, TheLayoutHoldsEveryWidgetTheRankingsNeed)
{
	eng::RefPtr<eng::Widget> root = eng::LayoutReader::loadFromFile(RankLayer::LayoutFile);
	ASSERT_TRUE(root);
	for(const char *name : {"btn_close", "btn_next", "btn_last", "btn_add", "btn_qiecuo"})
		EXPECT_TRUE(In<eng::Button>(root, name)) << name;
	for(const char *name : {"lab_page", "lab_paiming", "lab_name", "lab_id", "lab_lv", "lab_zhandouli"})
		EXPECT_TRUE(In<eng::Text>(root, name)) << name;
	EXPECT_TRUE(In(root, "list_panel"));
	// The row that the others are modelled on. It has to lie outside the list, where clearing the
	// rows cannot take it along.
	ASSERT_TRUE(In<eng::ImageView>(root, "img_line"));
	EXPECT_FALSE(In(In(root, "list_panel"), "img_line")) << "the template outlives the rows it leaves";
}

TEST_F(RankTest, TheFirstPageNumbersColoursAndFadesInItsRows)
{
	OpenRanks(Page(5, 200, true));
	EXPECT_EQ(LastPageAsked(), 1u);
	ASSERT_TRUE(RankLogic::getScreen());
	EXPECT_EQ(RankLogic::getScreen()->getParent(), hub.get());
	EXPECT_EQ(TextIn(Root(), "lab_page"), "1/20");
	// The template stays hidden while the rows drawn from it are visible.
	EXPECT_FALSE(In(Root(), "img_line")->isVisible());

	const std::vector<eng::Widget *> rows = Rows();
	ASSERT_EQ(rows.size(), 5u);
	// Ranks one to three have colours of their own; the others on this page are white.
	const eng::Color3B colours[] = {{255, 255, 0}, {255, 204, 153}, {255, 153, 102}, {255, 255, 255}, {255, 255, 255}};
	for(size_t i = 0; i < rows.size(); ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_TRUE(rows[i]->isVisible());
		EXPECT_EQ(TextIn(rows[i], "lab_paiming"), std::to_string(i + 1));
		EXPECT_FLOAT_EQ(rows[i]->getPositionX(), 480.0f);
		// Rows go down by 80 from 500, so the fifth stands at 180.
		EXPECT_FLOAT_EQ(rows[i]->getPositionY(), 500.0f - 80.0f * float(i));
		for(const char *name : {"lab_paiming", "lab_name", "lab_id", "lab_lv", "lab_zhandouli"})
			EXPECT_EQ(In(rows[i], name)->getColor(), colours[i]) << name;
		// The player's own row offers neither a friend request nor a spar.
		EXPECT_EQ(Offered(rows[i], "btn_add"), i != 1);
		EXPECT_EQ(Offered(rows[i], "btn_qiecuo"), i != 1);
	}
	EXPECT_EQ(TextIn(rows[0], "lab_name"), "r200");
	EXPECT_EQ(TextIn(rows[0], "lab_id"), "200");
	EXPECT_EQ(TextIn(rows[0], "lab_lv"), "30");
	EXPECT_EQ(TextIn(rows[0], "lab_zhandouli"), "9000");
	EXPECT_EQ(TextIn(rows[1], "lab_id"), std::to_string(OwnRole));

	// One after another, 0.05 s apart, each fading in over 0.2 s (the first
	// began in the frame that drew it).
	for(size_t i = 1; i < rows.size(); ++i)
		EXPECT_EQ(rows[i]->getOpacity(), 0) << i;
	// Row i starts at 0.05 * i. After 0.1 s the first is halfway through its fade, while rows 3
	// and 4 wait for 0.15 s and 0.2 s.
	stepSeconds(0.1);
	EXPECT_GT(rows[0]->getOpacity(), 0);
	EXPECT_EQ(rows[3]->getOpacity(), 0) << "still waiting its 0.15 s";
	EXPECT_EQ(rows[4]->getOpacity(), 0);
	// Now at 0.25 s: the first row finished at 0.2 s, and the last is 0.05 s into its fade.
	stepSeconds(0.15);
	EXPECT_EQ(rows[0]->getOpacity(), 255);
	EXPECT_LT(rows[4]->getOpacity(), 255);
	EXPECT_GT(rows[4]->getOpacity(), 0);
	// At 0.45 s even the last row is done, since it ends at 0.2 + 0.2 = 0.4 s.
	stepSeconds(0.2);
	for(eng::Widget *row : rows)
		EXPECT_EQ(row->getOpacity(), 255);
}

TEST_F(RankTest, APageChangesWhenItsReplyArrives)
{
	OpenRanks(Page(5));
	// Drops the first page's request, so that the page asked below is the one from the tap.
	server.clearRequests();
	// The answer is scripted before the tap sends the request, which the
	// fake server may take at once.
	answer(Common::MSG_VIEWRANKREQ, Common::MSG_VIEWRANKRSP, Page(5, 300));
	tap("btn_next");
	// Asked, not shown yet: the reply lands in a later frame.
	EXPECT_EQ(ranks().getCurrentPage(), 1);
	EXPECT_EQ(TextIn(Root(), "lab_page"), "1/20");
	exchange();
	EXPECT_EQ(LastPageAsked(), 2u);
	EXPECT_EQ(ranks().getCurrentPage(), 2);
	EXPECT_EQ(TextIn(Root(), "lab_page"), "2/20");
	const std::vector<eng::Widget *> rows = Rows();
	ASSERT_EQ(rows.size(), 5u);
	// Ranks run on across pages of five: the first row of page 2 is 1 * 5 + 1 = 6.
	EXPECT_EQ(TextIn(rows[0], "lab_paiming"), "6");
	EXPECT_EQ(TextIn(rows[4], "lab_paiming"), "10");
	// Past the first page the rows keep the template's colours.
	const eng::Color3B plain = In(In(Root(), "img_line"), "lab_name")->getColor();
	EXPECT_EQ(In(rows[0], "lab_name")->getColor(), plain);

	// A page of four has no next one; back goes to the first.
	answer(Common::MSG_VIEWRANKREQ, Common::MSG_VIEWRANKRSP, Page(4, 400));
	tap("btn_next");
	exchange();
	EXPECT_EQ(ranks().getCurrentPage(), 3);
	EXPECT_EQ(TextIn(Rows()[0], "lab_paiming"), "11");
	server.clearRequests();
	// Four rows are fewer than a full page, so the tap must send nothing.
	tap("btn_next");
	EXPECT_EQ(exchange(), std::vector<int>{});
	answer(Common::MSG_VIEWRANKREQ, Common::MSG_VIEWRANKRSP, Page(5));
	tap("btn_last");
	exchange();
	// The button steps back by one page, from 3 to 2, and does not jump to an end.
	EXPECT_EQ(LastPageAsked(), 2u);
	EXPECT_EQ(ranks().getCurrentPage(), 2);

	// An empty page draws nothing and still shows where it stands.
	answer(Common::MSG_VIEWRANKREQ, Common::MSG_VIEWRANKRSP, Page(0));
	tap("btn_last");
	exchange();
	EXPECT_TRUE(Rows().empty());
	EXPECT_EQ(TextIn(Root(), "lab_page"), "1/20");
	server.clearRequests();
	// Both ways are shut here: this is page 1, and it came back empty.
	tap("btn_last");
	tap("btn_next");
	EXPECT_EQ(exchange(), std::vector<int>{}) << "no page before the first, no next after an empty one";
}

TEST_F(RankTest, TheLastPageHasNoNext)
{
	OpenRanks(Page(5));
	// Nineteen taps lead from page 1 to page 20. Each reply is a full page, so only the page limit
	// can stop the next tap.
	for(int page = 2; page <= RankLogic::LastPage; ++page)
	{
		answer(Common::MSG_VIEWRANKREQ, Common::MSG_VIEWRANKRSP, Page(5));
		tap("btn_next");
		exchange();
	}
	EXPECT_EQ(ranks().getCurrentPage(), 20);
	EXPECT_EQ(TextIn(Root(), "lab_page"), "20/20");
	// The fifth row of page 20 is 19 * 5 + 5 = 100.
	EXPECT_EQ(TextIn(Rows()[4], "lab_paiming"), "100");
	server.clearRequests();
	tap("btn_next");
	EXPECT_EQ(exchange(), std::vector<int>{});
	EXPECT_EQ(ranks().getCurrentPage(), 20);
}

TEST_F(RankTest, ClosingAndReopeningStartsAtTheFirstPage)
{
	OpenRanks(Page(5));
	// Moves to page 2 before closing, so a page number left over from the last visit would show on
	// reopening.
	answer(Common::MSG_VIEWRANKREQ, Common::MSG_VIEWRANKRSP, Page(5));
	tap("btn_next");
	exchange();
	tap("btn_close");
	EXPECT_FALSE(RankLogic::getScreen());
	OpenRanks(Page(3));
	EXPECT_EQ(LastPageAsked(), 1u);
	ASSERT_TRUE(RankLogic::getScreen());
	EXPECT_EQ(TextIn(Root(), "lab_page"), "1/20");
	EXPECT_EQ(Rows().size(), 3u);
	// A second reply while it shows draws on the same screen.
	RankLayer *shown = RankLogic::getScreen();
	// Two rows replace the three drawn before; they are not added to them.
	OpenRanks(Page(2));
	EXPECT_EQ(RankLogic::getScreen(), shown);
	EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(RankTest, ARowAsksToBefriendItsPlayerAndSaysSoOnlyWhenSent)
{
	OpenRanks(Page(5));
	Common::MsgSocailActionRsp sent;
	sent.set_res(0);
	// One reply type answers several social requests, and this field says which one it belongs to.
	sent.set_msgtype(Common::MSG_SOCIAL_ADD_FIREND_REQ);
	answer(Common::MSG_SOCIAL_ADD_FIREND_REQ, Common::MSG_SOCIAL_ACTION_RSP, sent);
	// The third row of a page that starts at 200, so player 202.
	tapOn(In(Rows()[2], "btn_add"));
	exchange();
	const std::optional<Common::MsgSocialAddFriendReq> asked =
		lastSent<Common::MsgSocialAddFriendReq>(Common::MSG_SOCIAL_ADD_FIREND_REQ);
	ASSERT_TRUE(asked);
	EXPECT_EQ(asked->roleid(), 202u);
	EXPECT_EQ(notice(), lang("ADD_SENT"));
	// Lets the notice run out, or the empty notices expected below would still find this one.
	stepSeconds(1.1);

	Common::MsgSocailActionRsp refused = sent;
	refused.set_res(3);
	EnyuanLogic::GetInstance()->RequestSocialActionResult(refused);
	EXPECT_EQ(notice(), "") << "a refused request is not announced as sent";
	Common::MsgSocailActionRsp other = sent;
	// Still a success, but for a deletion, so it must not be announced as a friend request sent.
	other.set_msgtype(Common::MSG_SOCIAL_DEL_FRIEND_REQ);
	EnyuanLogic::GetInstance()->RequestSocialActionResult(other);
	EXPECT_EQ(notice(), "");
}

TEST_F(RankTest, ASparFromARowPlaysWithNoWayBack)
{
	OpenRanks(Page(5));
	// The cards arrive out of slot order: 13 in slot 5, 11 in slot 1 and 12 in slot 3.
	Common::MsgFightBeginNotify fought;
	*fought.add_mycards() = CardRecord(13, 2001, 5);
	*fought.add_mycards() = CardRecord(11, 2002, 1);
	*fought.add_mycards() = CardRecord(12, 2003, 3);
	*fought.add_dstcards() = CardRecord(902, 2005, 2);
	*fought.add_dstcards() = CardRecord(901, 2001, 1);
	fought.set_result(0);
	fought.mutable_proc()->add_rounds();
	answer(Common::MSG_SOCIAL_FIGHT_REQ, Common::MSG_SOCIAL_FIGHT_RSP, fought);
	tapOn(In(Rows()[0], "btn_qiecuo"));
	exchange();
	const std::optional<Common::MsgSocialFightReq> asked = lastSent<Common::MsgSocialFightReq>(Common::MSG_SOCIAL_FIGHT_REQ);
	ASSERT_TRUE(asked);
	EXPECT_EQ(asked->roleid(), 200u);

	ASSERT_EQ(battles.size(), 1u);
	const BattleStart &battle = battles[0];
	EXPECT_EQ(battle.type, FIGHT_QIECUO);
	EXPECT_FALSE(battle.withRewards);
	std::vector<uint32_t> own, enemy;
	for(const Cards &card : battle.own)
		own.push_back(card.idx);
	for(const Cards &card : battle.enemy)
		enemy.push_back(card.idx);
	// The player's own cards are put in slot order.
	EXPECT_EQ(own, (std::vector<uint32_t>{11, 12, 13})) << "slots 1, 3, 5";
	// The enemy's cards stay as they arrived, although 902 has slot 2 and 901 slot 1.
	EXPECT_EQ(enemy, (std::vector<uint32_t>{902, 901}));
	EXPECT_TRUE(HubLinks::GetInstance().battleReturn.reopen.IsNone()) << "the hub reopens nothing";

	// A side without cards is no fight.
	for(bool ownSide : {true, false})
	{
		// A fresh copy each time, so exactly one side is empty in each round.
		Common::MsgFightBeginNotify half = fought;
		if(ownSide)
			half.clear_mycards();
		else
			half.clear_dstcards();
		EnyuanLogic::GetInstance()->RequestQiecuoResult(half);
		// The count stays at the one battle from before, so neither half fight started another.
		EXPECT_EQ(battles.size(), 1u) << ownSide;
	}
}
