/*
 * Plays the arena from the player's side against a fake server and checks what is sent, shown and
 * kept. Most tests open the panel with OpenUsualArena(), queue a reply with answer(), tap a
 * widget, and let exchange() carry the request and its reply. They then compare the commands sent,
 * the panel's labels and images, the fields of arena() and the player's own attributes. The reply
 * has to be queued before the exchange that asks for it. Refusals are in places handed straight to
 * the logic's result handlers instead. The logic, the player's data and the list of battles are
 * shared state, so cases in one loop build on each other unless they clear it.
 */
#include "Classes/core/BagLogic.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/PlayerCard.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/social/SocialWorld.h"

#include <algorithm>

namespace {

class XianZhanTest : public SocialWorld
{
protected:
	// A refusal carries its code and nothing else; code 0 carries a whole fight. The own cards
	// come in places 3, 1, 2, so a battle that lists them as 11, 12, 13 must have sorted them,
	// while the enemy's places 2, 1 show whether that side keeps the order sent.
	static Common::MsgArenaChallengeRsp Fought(uint32_t rcode)
	{
		Common::MsgArenaChallengeRsp reply;
		reply.set_rcode(rcode);
		if(rcode != 0)
			return reply;
		*reply.add_mycards() = CardRecord(13, 2001, 3);
		*reply.add_mycards() = CardRecord(11, 2002, 1);
		*reply.add_mycards() = CardRecord(12, 2003, 2);
		*reply.add_dstcards() = CardRecord(902, 2005, 2);
		*reply.add_dstcards() = CardRecord(901, 2001, 1);
		reply.set_result(2);
		reply.mutable_proc()->add_rounds()->add_attacks()->set_attacker(11);
		// Score 330, rank 3 and limit 4 differ from the usual ladder's 320, 6 and 5, so a test can
		// tell whether the reply's values were taken.
		reply.mutable_arena()->set_score(330);
		reply.mutable_arena()->set_rank(3);
		reply.mutable_arena()->set_limit(4);
		return reply;
	}

	// The score stays at the ladder's 320; a test varies just the rank and the challenges left.
	static Common::MsgArenaScoreRsp Values(uint32_t rank, uint32_t limit)
	{
		Common::MsgArenaScoreRsp reply;
		reply.mutable_arena()->set_score(320);
		reply.mutable_arena()->set_rank(rank);
		reply.mutable_arena()->set_limit(limit);
		return reply;
	}

	// Keeps the order of the cards, so comparing the result checks their order as well as which
	// cards they are.
	static std::vector<uint32_t> Idx(const std::vector<Cards> &cards)
	{
		std::vector<uint32_t> idx;
		for(const Cards &card : cards)
			idx.push_back(card.idx);
		return idx;
	}

	// Challenges left, as the panel shows them.
	static std::string Left(XianZhan *panel) { return TextIn(panel->getRoot(), "label_num"); }
};

} // namespace

TEST_F(XianZhanTest, LayoutsHoldEveryWidgetTheArenaNeeds)
{
	struct File
	{
		const char *file;
		std::vector<const char *> widgets;
	} files[] = {
		{XianZhan::LayoutFile, {"btn_close", "btn_jingji", "btn_jiangli", "menu_tab", "label_score", "label_paiming",
			"label_num", "label_score_rule", "label_gold", "label_copper", "jingji_panel", "reward_panel",
			"btn_update", "btn_add", "scroll_panel"}},
		{XianZhan::RowFile, {"label_paiming", "label_level", "label_name", "label_power", "img_pro",
			"img_information", "icon_hero", "btn_tiaozhan", "btn_revenge"}},
		{XianZhan::BuyFile, {"text_frame", "btn_ok", "btn_cancle"}},
		{XianZhan::RewardFile, {"item_frame", "icon_item", "label_cailiao_name", "label_num", "btn_use"}},
	};
	// A file that does not load ends the test, since nothing could be looked up in it. A missing
	// widget is only noted, so one run names the other gaps too.
	for(const File &file : files)
	{
		eng::RefPtr<eng::Widget> root = eng::LayoutReader::loadFromFile(file.file);
		ASSERT_TRUE(root) << file.file;
		for(const char *name : file.widgets)
			EXPECT_TRUE(In(root, name)) << file.file << " " << name;
	}
	// Here the name alone is not enough: these lookups ask for the widget's type as well, and the
	// two tabs must also take taps although they are images.
	eng::RefPtr<eng::Widget> scene = eng::LayoutReader::loadFromFile(XianZhan::LayoutFile);
	EXPECT_TRUE(In<eng::ScrollView>(scene, "scroll_panel"));
	EXPECT_TRUE(In<eng::ScrollView>(scene, "reward_panel"));
	EXPECT_TRUE(In<eng::ImageView>(scene, "btn_jingji") && In(scene, "btn_jingji")->isTouchEnabled());
	EXPECT_TRUE(In<eng::ImageView>(scene, "btn_jiangli") && In(scene, "btn_jiangli")->isTouchEnabled());
	EXPECT_FALSE(In(scene, "reward_panel")->isVisible()) << "the arena tab shows first";
	eng::RefPtr<eng::Widget> reward = eng::LayoutReader::loadFromFile(XianZhan::RewardFile);
	EXPECT_TRUE(In<eng::Button>(reward, "btn_use"));
}

TEST_F(XianZhanTest, TheListOpensTheArenaWithTheLadderByRank)
{
	XianZhan *panel = OpenUsualArena();
	ASSERT_TRUE(panel);
	EXPECT_FALSE(hub->GetUILayer()->isVisible()) << "the arena covers the hub";
	eng::Layout *root = panel->getRoot();
	EXPECT_EQ(TextIn(root, "label_score"), "320");
	EXPECT_EQ(TextIn(root, "label_paiming"), "6");
	EXPECT_EQ(TextIn(root, "label_num"), "5");
	EXPECT_EQ(TextIn(root, "label_gold"), "50");
	EXPECT_EQ(TextIn(root, "label_copper"), "1000");
	ASSERT_TRUE(panel->getTabHighlight());
	EXPECT_EQ(panel->getTabHighlight()->getDisplayImage(), "ui/xianzhan/btn_jingji_selected.png");

	// The reply lists the roles as 107, 103, 5, 104, 105. By rank, 3 to 7, they must stand in this
	// order, 190 apart: role 105 with rank 5 has index 2 and so x = 380.
	const std::vector<uint32_t> order = {103, 104, 105, OwnRole, 107};
	for(size_t i = 0; i < order.size(); ++i)
	{
		SCOPED_TRACE(order[i]);
		eng::Widget *row = Row(panel, order[i]);
		ASSERT_TRUE(row);
		EXPECT_FLOAT_EQ(row->getPositionX(), 190.0f * float(i));
	}
	// Opponent() derives its values from the rank, so rank 3 gives level 10 + 3 = 13 and a power
	// text of 1000 * 3 = 3000.
	eng::Widget *top = Row(panel, 103);
	EXPECT_EQ(TextIn(top, "label_paiming"), "3");
	EXPECT_EQ(TextIn(top, "label_level"), "13");
	EXPECT_EQ(TextIn(top, "label_name"), "p103");
	EXPECT_EQ(TextIn(top, "label_power"), "3000");
	EXPECT_EQ(ImageIn(top, "img_pro"), "ui/common/pic_zhan.png");
	EXPECT_EQ(ImageIn(top, "img_information"), "ui/common/card_blue.png");
	EXPECT_EQ(ImageIn(top, "icon_hero"), "ui/cardbigHead/" + arena().arenaList.front().icon + ".png");
	// The picture's tag holds the role id of the row it belongs to.
	EXPECT_EQ(In(top, "icon_hero")->getTag(), 103);

	// A challenge on those above, revenge instead where offered, nothing on
	// the player's own row or below it.
	struct Buttons
	{
		uint32_t role;
		bool challenge;
		bool revenge;
	} buttons[] = {{103, true, false}, {104, false, true}, {105, true, false}, {OwnRole, false, false},
		{107, false, false}};
	// Only role 104 was built with isbck set, hence the single revenge button. The rows were found
	// above, so a false here is about the button and not about a missing row.
	for(const Buttons &b : buttons)
	{
		SCOPED_TRACE(b.role);
		EXPECT_EQ(Offered(Row(panel, b.role), "btn_tiaozhan"), b.challenge);
		EXPECT_EQ(Offered(Row(panel, b.role), "btn_revenge"), b.revenge);
	}

	tap("btn_close");
	EXPECT_FALSE(ArenaPanel());
	EXPECT_TRUE(hub->GetUILayer()->isVisible()) << "the hub shows again";
}

TEST_F(XianZhanTest, AListWithoutOpponentsKeepsTheValuesAndOpensNothing)
{
	// OpenArena() returns the panel it finds afterwards, so null here means that the empty list
	// opened none. The own rank, score and limit of that reply must still reach the logic.
	ASSERT_FALSE(OpenArena(Ladder(42, 3, {})));
	EXPECT_EQ(arena().rank, 42u);
	EXPECT_EQ(arena().score, 320u);
	EXPECT_EQ(arena().challengesLeft, 3u);
	EXPECT_TRUE(hub->GetUILayer()->isVisible());

	// The arena's gate is the hub button's: below level 2 nothing is asked.
	PlayerCard::GetAttribute()->level = 1;
	// Drops the list request made above, so the empty list below speaks for this attempt alone.
	server.clearRequests();
	EXPECT_FALSE(hub->Open(XianZhanLogic::ArenaEntry()));
	EXPECT_EQ(exchange(), std::vector<int>{});
	EXPECT_EQ(notice(), lang("XIANZHAN_LV"));
}

TEST_F(XianZhanTest, TheScoreRuleLineIsTheRanksBandAndStaysWhenNoneHoldsIt)
{
	XianZhan *panel = OpenUsualArena();
	ASSERT_TRUE(panel);
	// Looks the label up again on each call, because its text changes with the replies below.
	auto rule = [&] { return TextIn(panel->getRoot(), "label_score_rule"); };
	// The usual ladder puts the player at rank 6, whose band gives 800.
	EXPECT_EQ(rule(), LangFormat::Lang(LangFormat::ScoreRule, int32_t{800}));

	struct Case
	{
		uint32_t rank;
		int32_t shown;
	} cases[] = {{1, 1000}, {301, 300}, {8000, 120}, {9000, 100}, {0, 100}};
	// The order of the cases matters. Rank 9000 moves the line from 120 to 100, and rank 0, which
	// no band holds, must then leave that 100 standing. With rank 0 placed after another case the
	// expected number would be a different one.
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.rank);
		answer(Common::MSG_ARENA_SCORE_REQ, Common::MSG_ARENA_SCORE_RSP, Values(c.rank, 5));
		tap("btn_update");
		exchange();
		// The rank label follows even for rank 0. This shows that the reply was taken and that
		// only the rule line stayed as it was.
		EXPECT_EQ(TextIn(panel->getRoot(), "label_paiming"), std::to_string(c.rank));
		EXPECT_EQ(rule(), LangFormat::Lang(LangFormat::ScoreRule, c.shown));
	}
}

TEST_F(XianZhanTest, AChallengeFightsTheRowsRoleAndComesBackToTheArena)
{
	XianZhan *panel = OpenUsualArena();
	ASSERT_TRUE(panel);
	// The button carries its role: a list replaced meanwhile changes nothing.
	arena().arenaList.clear();
	answer(Common::MSG_ARENA_CHALLENGE_REQ, Common::MSG_ARENA_CHALLENGE_RSP, Fought(0));
	// The row's name comes first in the path because the other rows hold a button of the same
	// name.
	tap("parter_103/btn_tiaozhan");
	exchange();
	const std::optional<Common::MsgArenaChallengeReq> sent =
		lastSent<Common::MsgArenaChallengeReq>(Common::MSG_ARENA_CHALLENGE_REQ);
	ASSERT_TRUE(sent);
	// Role and rank both arrive although the logic's list was emptied before the tap.
	EXPECT_EQ(sent->roleid(), 103u);
	EXPECT_EQ(sent->rank(), 3u);
	EXPECT_EQ(sent->optype(), 1u);

	ASSERT_EQ(battles.size(), 1u);
	const BattleStart &battle = battles[0];
	EXPECT_EQ(battle.type, FIGHT_JINGJICHANG);
	EXPECT_EQ(Idx(battle.own), (std::vector<uint32_t>{11, 12, 13})) << "by formation place";
	EXPECT_EQ(Idx(battle.enemy), (std::vector<uint32_t>{902, 901})) << "as sent";
	EXPECT_EQ(battle.result, 2);
	// Stops here when there is no report, since the next check reads through it.
	ASSERT_TRUE(battle.report);
	EXPECT_EQ(battle.report->rounds_size(), 1);
	EXPECT_EQ(battle.context.arenaRank, 3) << "the result panel's rank and score";
	EXPECT_EQ(battle.context.arenaScore, 330);
	// The arena's own count follows the fight's reply too: 5 before, 4 now.
	EXPECT_EQ(arena().challengesLeft, 4u);

	// The next hub takes the arena's own way in again, and its list reopens the arena.
	const HubEntry back = HubLinks::GetInstance().battleReturn.reopen;
	EXPECT_EQ(back, XianZhanLogic::ArenaEntry());
	EXPECT_FALSE(HubLinks::GetInstance().battleReturn.inTutorial);
	// The old panel has to go first, so that the one found below can only come from the reopening.
	tap("btn_close");
	server.clearRequests();
	answer(Common::MSG_ARENA_LIST_REQ, Common::MSG_ARENA_LIST_RSP,
		Ladder(3, 4, {Opponent(OwnRole, 3), Opponent(102, 2), Opponent(103, 4)}));
	EXPECT_TRUE(hub->Open(back));
	EXPECT_EQ(exchange(), std::vector<int>{Common::MSG_ARENA_LIST_REQ});
	ASSERT_TRUE(ArenaPanel());
	EXPECT_EQ(TextIn(ArenaPanel()->getRoot(), "label_paiming"), "3");
}

TEST_F(XianZhanTest, AFightWhileHoldingArenaTokensTakesTheBagFromTheServerAgain)
{
	// The server spends a token on a fight past the day's challenges, and
	// its reply does not say which: only a player holding tokens asks.
	for(const bool holding : {false, true})
	{
		SCOPED_TRACE(holding ? "holding a token" : "no token");
		// Opened anew in each pass, because the pass before ended by closing the panel.
		ASSERT_TRUE(OpenUsualArena());
		if(holding)
		{
			// The token is put straight into the client's bag under its uid, so no item request is
			// made just to set up the case.
			Common::StItemObj token;
			token.set_uid(77);
			token.set_id(BagLogic::ArenaToken);
			token.set_num(1);
			PlayerCard::GetAttribute()->cailiaoMap[77] = StackOf(token);
		}
		server.clearRequests();
		answer(Common::MSG_ARENA_CHALLENGE_REQ, Common::MSG_ARENA_CHALLENGE_RSP, Fought(0));
		tap("parter_103/btn_tiaozhan");
		// The first exchange brings the fight's reply. A request for the bag can only follow from
		// that reply, so a second exchange is needed to see it.
		exchange();
		const std::vector<int> sent = exchange();
		EXPECT_EQ(std::count(sent.begin(), sent.end(), Common::MSG_VIEW_ITEMS_REQ), holding ? 1 : 0);
		EXPECT_EQ(battles.size(), 1u);
		// Emptied so that the next pass again counts one battle and not two.
		battles.clear();
		tap("btn_close");
	}
}

TEST_F(XianZhanTest, ARefusedOrUnplayableChallengeStartsNoBattle)
{
	XianZhan *panel = OpenUsualArena();
	ASSERT_TRUE(panel);
	// The three replies below start from a complete fight and lose one part each, so that part
	// alone is what keeps the battle from starting.
	Common::MsgArenaChallengeRsp noOpponent = Fought(0);
	noOpponent.clear_dstcards();
	Common::MsgArenaChallengeRsp noOwn = Fought(0);
	noOwn.clear_mycards();
	Common::MsgArenaChallengeRsp unread = Fought(0);
	// A cleared number reads as its default, normally 0, which would look like success. The case
	// therefore holds only if the logic checks that the code is present at all.
	unread.clear_rcode();
	struct Case
	{
		const char *what;
		Common::MsgArenaChallengeRsp reply;
		std::string shown;
	} cases[] = {
		{"the ladder changed", Fought(1), lang("SHUAXIN_RANK")},
		{"the opponent moved", Fought(2), lang("SHUAXIN_RANK")},
		{"no challenge left", Fought(3), lang("NUM_OUT")},
		{"no opponent's cards", noOpponent, ""},
		{"no own cards", noOwn, ""},
		{"no result", unread, ""},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		// The reply goes straight to the handler, without a tap or a request before it.
		arena().challengeReuslt(c.reply);
		EXPECT_EQ(notice(), c.shown);
		EXPECT_TRUE(battles.empty());
		EXPECT_TRUE(HubLinks::GetInstance().battleReturn.reopen.IsNone());
		// The complete replies carry rank 3, so a 6 here shows that the handler stopped before
		// taking the arena's values.
		EXPECT_EQ(arena().rank, 6u) << "nothing of the reply is taken";
		// Lets time pass so that the next case does not read this one's notice; three of the cases
		// expect none.
		stepSeconds(1.1);
	}
}

TEST_F(XianZhanTest, NoChallengeIsSentWithNoneLeft)
{
	// The ladder is the usual one, so the challenge button is there to be tapped; only the limit
	// is 0. The refusal comes from the client itself, before anything is sent.
	ASSERT_TRUE(OpenUsualArena(0));
	server.clearRequests();
	tap("parter_103/btn_tiaozhan");
	EXPECT_EQ(exchange(), std::vector<int>{});
	EXPECT_EQ(notice(), lang("NUM_OUT"));
}

TEST_F(XianZhanTest, TheBuyDialogOpensOnceAndClosesEitherWay)
{
	XianZhan *panel = OpenUsualArena();
	ASSERT_TRUE(panel);
	tap("btn_add");
	eng::Widget *dialog = panel->getBuyDialog();
	ASSERT_TRUE(dialog);
	// The text names the price, 10. The purchase further down is tried with 9, one short of it.
	EXPECT_EQ(TextIn(dialog, "text_frame"), LangFormat::Lang(LangFormat::TimesUp, int32_t{10}));
	// A second tap while it shows opens no second one.
	tap("btn_add");
	EXPECT_EQ(panel->getBuyDialog(), dialog);
	const std::vector<eng::Widget *> children = panel->getRoot()->getWidgetChildren();
	// The pointer alone would not show a second dialog lying on the same root, so the children of
	// that name are counted as well.
	EXPECT_EQ(std::count_if(children.begin(), children.end(), [](eng::Widget *w) { return w->getName() == "buy"; }), 1);
	tap("btn_cancle");
	EXPECT_FALSE(panel->getBuyDialog());
	// The panel must forget the dialog and the widget must also leave the tree.
	EXPECT_FALSE(In(panel->getRoot(), "buy"));

	// Too little money: no request, and the dialog goes.
	PlayerCard::GetAttribute()->money = 9;
	server.clearRequests();
	tap("btn_add");
	tap("btn_ok");
	// The price is checked on the client, so the refusal needs no answer from the server.
	EXPECT_EQ(exchange(), std::vector<int>{});
	EXPECT_EQ(notice(), lang("YUANBAO_LESS"));
	EXPECT_FALSE(panel->getBuyDialog());
}

TEST_F(XianZhanTest, APurchaseIsChargedOnlyWhenTheReplyShowsIt)
{
	XianZhan *panel = OpenUsualArena();
	ASSERT_TRUE(panel);
	// Left without an arena part, so it says nothing of rank, score or limit.
	Common::MsgArenaScoreRsp bare;
	struct Case
	{
		const char *what;
		Common::MsgArenaScoreRsp reply;
		uint32_t money;
		std::string left;
		bool askedForBalance;
	} cases[] = {
		{"one more challenge", Values(6, 6), 40, "6", false},
		{"no more challenges", Values(6, 6), 40, "6", true},
		{"no values at all", bare, 40, "6", true},
	};
	// The cases build on each other. The first raises the limit from 5 to 6, so 50 - 10 = 40 is
	// left and the hub is refreshed once. The second sends 6 again, which is no more than is held:
	// the money stays at 40 and the balance is asked for instead. The third has no values, so the
	// 6 stays and the balance is asked for again.
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		// Taken before the tap, because the hub's counter runs on through the cases.
		const int refreshes = hub->refreshes;
		server.clearRequests();
		answer(Common::MSG_ARENA_SCORE_REQ, Common::MSG_ARENA_SCORE_RSP, c.reply);
		tap("btn_add");
		tap("btn_ok");
		// The reply, then what it sends in turn.
		exchange();
		exchange();
		const std::vector<int> sent = server.getCommands();
		const std::optional<Common::MsgArenaScoreReq> request = lastSent<Common::MsgArenaScoreReq>(Common::MSG_ARENA_SCORE_REQ);
		ASSERT_TRUE(request);
		EXPECT_EQ(request->optype(), 1u);
		EXPECT_EQ(PlayerCard::GetAttribute()->money, c.money);
		EXPECT_EQ(TextIn(panel->getRoot(), "label_gold"), std::to_string(c.money));
		EXPECT_EQ(Left(panel), c.left);
		EXPECT_EQ(std::count(sent.begin(), sent.end(), Common::MSG_USERBASEINFO_REQ), c.askedForBalance ? 1 : 0);
		EXPECT_EQ(hub->refreshes, refreshes + (c.askedForBalance ? 0 : 1));
	}

	// Never below zero, whatever the money the client held.
	PlayerCard::GetAttribute()->money = 10;
	// A limit of 7 is above the 6 held, so this counts as bought and takes the last 10.
	answer(Common::MSG_ARENA_SCORE_REQ, Common::MSG_ARENA_SCORE_RSP, Values(6, 7));
	tap("btn_add");
	tap("btn_ok");
	exchange();
	EXPECT_EQ(PlayerCard::GetAttribute()->money, 0u);

	// A refresh costs nothing.
	answer(Common::MSG_ARENA_SCORE_REQ, Common::MSG_ARENA_SCORE_RSP, Values(6, 8));
	tap("btn_update");
	exchange();
	// The limit rises here as well, from 7 to 8, yet nothing is charged. What separates a purchase
	// from a refresh is the request's optype, 1 or 0, and not the higher count alone.
	EXPECT_EQ(lastSent<Common::MsgArenaScoreReq>(Common::MSG_ARENA_SCORE_REQ)->optype(), 0u);
	EXPECT_EQ(PlayerCard::GetAttribute()->money, 0u);
	EXPECT_EQ(Left(panel), "8");
}

TEST_F(XianZhanTest, TheRewardTabListsEveryRewardAndClaimsByTheRowsKind)
{
	XianZhan *panel = OpenUsualArena();
	ASSERT_TRUE(panel);
	Common::MsgArenaRewardRsp listed;
	// Reward 5 is listed with state 0, still to be claimed, and reward 6 with state 1, already
	// claimed.
	for(auto [id, state] : {std::pair{5u, 0u}, std::pair{6u, 1u}})
	{
		Common::StReward *reward = listed.add_rewards();
		reward->set_id(id);
		reward->set_state(state);
	}
	answer(Common::MSG_ARENA_REWARD_REQ, Common::MSG_ARENA_REWARD_RSP, listed);
	server.clearRequests();
	tap("btn_jiangli");
	EXPECT_EQ(exchange(), std::vector<int>{Common::MSG_ARENA_REWARD_REQ});
	EXPECT_EQ(panel->getTabHighlight()->getDisplayImage(), "ui/xianzhan/btn_jiangli_selected.png");
	EXPECT_TRUE(panel->getRewardTab()->isVisible());
	EXPECT_FALSE(panel->getArenaTab()->isVisible());

	const auto &table = XianZhanConfig::GetInstance()->GetRewards();
	// The server named two rewards, but the rows come from the whole table; its states only decide
	// what a rank reward's button looks like.
	ASSERT_EQ(arena().rewardRows.size(), table.size());
	int i = 0;
	for(const auto &entry : table)
	{
		const Rewardlist &row = entry.second;
		SCOPED_TRACE(row.id);
		eng::Widget *shown = RewardRow(panel, row.id);
		ASSERT_TRUE(shown);
		// Rows stand 232 apart in the table's own order, so the third one is at x = 464. The
		// counter moves on here, once for each row.
		EXPECT_FLOAT_EQ(shown->getPositionX(), 232.0f * float(i++));
		EXPECT_EQ(TextIn(shown, "label_cailiao_name"), row.title);
		EXPECT_EQ(TextIn(shown, "label_num"), std::to_string(row.reward_num));
		EXPECT_EQ(ImageIn(shown, "icon_item"),
			"icon/cailiao/" + CailiaoItemsConfig::GetInstance()->FindItem(uint32_t(row.reward_id)).icon + ".png");
		EXPECT_EQ(ImageIn(shown, "item_frame"), "ui/common/pic_cardbox_red.png");
		const std::vector<eng::Widget *> parts = shown->getWidgetChildren();
		// The description is looked for by its text among the row's direct children, not by a
		// widget name.
		EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](eng::Widget *w) { return w->getDisplayText() == row.des; }));
		// Rank rewards the server did not name have no button; the rest claim or exchange.
		std::string button = "<none>";
		if(row.type != Rewardlist::RankReward)
			button = "ui/xianzhan/duihuan1.png";
		else if(row.id == 5)
			button = "ui/xianzhan/btn_lingqu_nomal.png";
		else if(row.id == 6)
			button = "ui/Email/pic_yilingqu.png";
		EXPECT_EQ(ImageIn(shown, "btn_use"), button);
		// Reward 6 does show a picture but takes no taps; of the rank rewards only 5 can be
		// claimed.
		EXPECT_EQ(Offered(shown, "btn_use"), row.id == 5 || row.type != Rewardlist::RankReward);
	}

	// A claim of the rank reward.
	Common::MsgArenaGetRewardRsp granted;
	granted.set_rcode(0);
	Common::StItemObj *item = granted.add_items();
	item->set_uid(31);
	item->set_id(1002);
	item->set_num(10);
	answer(Common::MSG_ARENA_GET_REWARD_REQ, Common::MSG_ARENA_GET_REWARD_RSP, granted);
	// The tap lands on the button's centre on screen, so the row has to be scrolled into view
	// first. It goes to the widget itself because the other rows have a btn_use too.
	ScrollTo(panel->getRewardTab(), RewardRow(panel, 5));
	tapOn(In(RewardRow(panel, 5), "btn_use"));
	exchange();
	std::optional<Common::MsgArenaGetRewardReq> asked = lastSent<Common::MsgArenaGetRewardReq>(Common::MSG_ARENA_GET_REWARD_REQ);
	ASSERT_TRUE(asked);
	EXPECT_EQ(asked->optype(), 1u);
	EXPECT_EQ(asked->rewardid(), 5u);
	EXPECT_EQ(notice(), lang("LINGQU_SUCCEED"));
	// The granted item is kept in the bag under its uid, 31, not under its item id, 1002.
	ASSERT_TRUE(PlayerCard::GetAttribute()->cailiaoMap.count(31));
	EXPECT_EQ(PlayerCard::GetAttribute()->cailiaoMap.at(31).num, 10u);
	EXPECT_EQ(ImageIn(RewardRow(panel, 5), "btn_use"), "ui/Email/pic_yilingqu.png");
	EXPECT_FALSE(Offered(RewardRow(panel, 5), "btn_use"));
	stepSeconds(1.1);

	// An exchange right after a claim is still an exchange; too little score changes nothing.
	Common::MsgArenaGetRewardRsp tooLittle;
	tooLittle.set_rcode(1);
	answer(Common::MSG_ARENA_GET_REWARD_REQ, Common::MSG_ARENA_GET_REWARD_RSP, tooLittle);
	ScrollTo(panel->getRewardTab(), RewardRow(panel, 7));
	tapOn(In(RewardRow(panel, 7), "btn_use"));
	exchange();
	asked = lastSent<Common::MsgArenaGetRewardReq>(Common::MSG_ARENA_GET_REWARD_REQ);
	// The kind is 2 now, although the request before was a claim of kind 1: it comes from the row
	// tapped.
	EXPECT_EQ(asked->optype(), 2u);
	EXPECT_EQ(asked->rewardid(), 7u);
	EXPECT_EQ(notice(), lang("SCORE_LESS"));
	EXPECT_EQ(arena().score, 320u);
	stepSeconds(1.1);

	Common::MsgArenaGetRewardRsp exchanged;
	exchanged.set_rcode(0);
	answer(Common::MSG_ARENA_GET_REWARD_REQ, Common::MSG_ARENA_GET_REWARD_RSP, exchanged);
	ScrollTo(panel->getRewardTab(), RewardRow(panel, 7));
	tapOn(In(RewardRow(panel, 7), "btn_use"));
	exchange();
	// The reply holds no score, so the client takes the price in the table off its own 320.
	EXPECT_EQ(arena().score, 320u - uint32_t(XianZhanConfig::GetInstance()->FindReward(7).score));
	EXPECT_EQ(TextIn(panel->getRoot(), "label_score"), std::to_string(arena().score));

	// Back to the ladder and to the rewards again: the rows kept, no request.
	stepSeconds(1.1);
	tap("btn_jingji");
	EXPECT_TRUE(panel->getArenaTab()->isVisible());
	EXPECT_FALSE(panel->getRewardTab()->isVisible());
	// Leaving the tab removes its row widgets. What is kept are the rows and states in the logic,
	// from which they are built again.
	EXPECT_TRUE(panel->getRewardTab()->getInnerContainer()->getWidgetChildren().empty());
	server.clearRequests();
	tap("btn_jiangli");
	EXPECT_EQ(exchange(), std::vector<int>{});
	// Reward 5 was listed with state 0, so its claimed look can only come from the state changed
	// by the claim above.
	EXPECT_EQ(ImageIn(RewardRow(panel, 5), "btn_use"), "ui/Email/pic_yilingqu.png");
}

TEST_F(XianZhanTest, AClaimRefusedChangesNothing)
{
	ASSERT_TRUE(OpenUsualArena());
	Common::MsgArenaRewardRsp listed;
	listed.add_rewards()->set_id(5);
	arena().rewardResult(listed);
	for(uint32_t rcode : {2u, 3u})
	{
		SCOPED_TRACE(rcode);
		// The reply built below names neither the reward nor the kind, so the logic can know them
		// only from this request. It has to be made before the result is handed over.
		arena().requestReceive(XianZhanLogic::ClaimReward, 5);
		exchange();
		Common::MsgArenaGetRewardRsp refused;
		refused.set_rcode(rcode);
		// An item comes with the refusal on purpose: it must not reach the bag.
		refused.add_items()->set_uid(40);
		arena().receiveResult(refused);
		EXPECT_EQ(notice(), lang(rcode == 2 ? "SCORE_LESS" : "REWARD_LINGQU"));
		EXPECT_EQ(arena().rewardStates.at(5).state, 0);
		EXPECT_FALSE(PlayerCard::GetAttribute()->cailiaoMap.count(40));
		stepSeconds(1.1);
	}
	// A claim the server granted for a reward it never listed changes no state.
	arena().requestReceive(XianZhanLogic::ClaimReward, 4);
	exchange();
	Common::MsgArenaGetRewardRsp granted;
	granted.set_rcode(0);
	arena().receiveResult(granted);
	// Reward 4 must not gain an entry through the lookup either, and the listed reward 5 must stay
	// untouched.
	EXPECT_FALSE(arena().rewardStates.count(4));
	EXPECT_EQ(arena().rewardStates.at(5).state, 0);
}
