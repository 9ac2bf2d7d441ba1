/*
 * Drives the friends panel and its logic against a fake server: relation lists, requests,
 * deletion, search, sparring, line-ups and messages. A test opens the panel through the hub's
 * button with a prepared answer, taps a button in a row and checks three things: the request sent,
 * the player's maps and the rows drawn. Social actions share one reply type, which names the
 * request it answers, so the logic has to remember what is in flight. Notices are waited out with
 * stepSeconds(1.1) before the next step.
 */
#include "Classes/core/CardLooks.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/MessageText.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/social/EnyuanLogic.h"
#include "Classes/social/EnyuanPanel.h"
#include "Classes/social/LeaveMessage.h"
#include "Classes/social/LookInfo.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/social/SocialWorld.h"

namespace {

class FriendsTest : public SocialWorld
{
protected:
	// Builds a friend, a request or an enemy, whose messages share these fields. The values follow
	// from the id, so a row shows whose data it holds: id 7 gives the name r7, level 10 + 7 % 10 =
	// 17 and power 700.
	template <class Record>
	static Record Role(uint32_t id, uint32_t cid)
	{
		Record record;
		record.set_id(id);
		record.set_time(1000 + id);
		record.set_name("r" + std::to_string(id));
		record.set_lv(10 + id % 10);
		record.set_cid(cid);
		record.set_fighting(100 * id);
		return record;
	}

	// Friends and requests get different card ids, 2002 and 2003. The answer stands for the
	// server's complete lists, so a role left out here is one the client must forget.
	static Common::MsgSocialGetRelationRsp Lists(std::vector<uint32_t> friends, std::vector<uint32_t> requests = {})
	{
		Common::MsgSocialGetRelationRsp reply;
		for(uint32_t id : friends)
			*reply.add_friends() = Role<Common::StOneFriend>(id, 2002);
		for(uint32_t id : requests)
			*reply.add_addreq() = Role<Common::StFriendReq>(id, 2003);
		return reply;
	}

	// msgtype holds the id of the request being answered. It lets the tests build a reply that
	// succeeds but belongs to another request.
	static Common::MsgSocailActionRsp Outcome(int request, uint32_t res)
	{
		Common::MsgSocailActionRsp reply;
		reply.set_res(res);
		reply.set_msgtype(static_cast<uint32_t>(request));
		return reply;
	}

	// Searched roles are named with an s instead of an r, so a search row cannot be mistaken for a
	// relation row. An empty list gives num 0, the answer for nobody found.
	static Common::MsgSocialSearchRsp Found(std::vector<uint32_t> ids)
	{
		Common::MsgSocialSearchRsp reply;
		for(uint32_t id : ids)
		{
			Common::StSearchRole *role = reply.add_res();
			role->set_id(id);
			role->set_name("s" + std::to_string(id));
			role->set_lv(20);
			role->set_cid(2001);
			role->set_fight(900);
		}
		reply.set_num(static_cast<uint32_t>(ids.size()));
		return reply;
	}

	static EnyuanLogic &social() { return *EnyuanLogic::GetInstance(); }
	static EnyuanPanel *Panel() { return FindPanel<EnyuanPanel>(LAYER_ENYUAN); }

	// The friends panel as the hub's button opens it, answered with `lists`.
	EnyuanPanel *Open(const Common::MsgSocialGetRelationRsp &lists)
	{
		// The answer is queued before the button opens anything, because the relation request goes
		// out with the opening and the panel is drawn from its reply.
		answer(Common::MSG_SOCIAL_GET_RELATON_REQ, Common::MSG_SOCIAL_GET_RELATON_RSP, lists);
		const HubRow *row = HubLinks::GetInstance().FindHubRow("btn_enyuan");
		EXPECT_TRUE(row && hub->Open(row->opens));
		exchange();
		director().stepFrames(1);
		return Panel();
	}

	// Looks a row up by the role id in its name; null means the role is not drawn, and a missing
	// list gives null too.
	static eng::Widget *RowIn(eng::ScrollView *list, uint32_t id)
	{
		return list ? list->getInnerContainer()->findByName("item_" + std::to_string(id)) : nullptr;
	}
	// Returns the rows in the order they were added to the container, which the tests compare with
	// the order on screen.
	static std::vector<eng::Widget *> Rows(eng::ScrollView *list)
	{
		return list ? list->getInnerContainer()->getWidgetChildren() : std::vector<eng::Widget *>();
	}

	// Each text entered in the search field sends a search, or shows its
	// notice and sends nothing.
	std::optional<uint32_t> SearchedFor(const std::string &text)
	{
		// Without the clearing, lastSent() could find the search of an earlier text and report a
		// refused one as sent. An empty result means that no search went out, which is different
		// from a search for role 0.
		server.clearRequests();
		social().RequestCheck(text);
		exchange();
		const std::optional<Common::MsgSocialSearchReq> sent =
			lastSent<Common::MsgSocialSearchReq>(Common::MSG_SOCIAL_SEARCH_REQ);
		return sent ? std::optional<uint32_t>(sent->roleid()) : std::nullopt;
	}
};

} // namespace

// The panels look their widgets up by name, so a renamed or missing widget in a layout file shows
// up here by file and name instead of as a null in another test.
TEST_F(FriendsTest, LayoutsHoldEveryWidgetTheFriendsPanelNeeds)
{
	struct File
	{
		const char *file;
		std::vector<const char *> widgets;
	} files[] = {
		{EnyuanPanel::LayoutFile, {"btn_close", "btn_friend", "btn_choudi", "btn_yaoqing", "btn_find", "menu_tab",
			"label_gold", "label_copper", "friend_panel", "choudi_panel", "yaoqing_panel", "find_panel", "label_id",
			"input_id", "btn_ck"}},
		{EnyuanPanel::FriendFile, {"pic_cardbox_blue", "icon_hero_male", "pic_pro", "label_hero_name", "label_lv",
			"power_num", "btn_qiecuo", "btn_liuyan", "btn_chakan", "btn_shanchu"}},
		{EnyuanPanel::RequestFile, {"pic_cardbox_blue", "icon_hero_male", "pic_pro", "label_hero_name", "label_lv",
			"btn_tongyi", "btn_jvjue"}},
		{EnyuanPanel::SearchFile, {"pic_cardbox_blue", "icon_hero_male", "pic_pro", "label_name", "label_lv",
			"label_level", "btn_qingqiu"}},
		{EnyuanPanel::EnemyFile, {"pic_cardbox_blue", "icon_hero_male", "pic_pro", "label_hero_name", "label_lv",
			"label_rank", "power_num", "btn_qiecuo"}},
		{LeaveMessage::LayoutFile, {"ta_content", "input_content", "btn_close", "btn_sendmessage"}},
	};
	for(const File &file : files)
	{
		eng::RefPtr<eng::Widget> root = eng::LayoutReader::loadFromFile(file.file);
		ASSERT_TRUE(root) << file.file;
		for(const char *name : file.widgets)
			EXPECT_TRUE(In(root, name)) << file.file << " " << name;
	}
	// A name is not enough for these widgets: the lists must be scroll views, the tabs touchable
	// images and the inputs text fields for the typed lookups to find them.
	eng::RefPtr<eng::Widget> scene = eng::LayoutReader::loadFromFile(EnyuanPanel::LayoutFile);
	for(const char *list : {"friend_panel", "choudi_panel", "yaoqing_panel"})
		EXPECT_TRUE(In<eng::ScrollView>(scene, list)) << list;
	for(const char *tab : {"btn_friend", "btn_choudi", "btn_yaoqing", "btn_find"})
		EXPECT_TRUE(In<eng::ImageView>(scene, tab) && In(scene, tab)->isTouchEnabled()) << tab;
	EXPECT_TRUE(In<eng::TextField>(scene, "input_id"));
	eng::RefPtr<eng::Widget> writer = eng::LayoutReader::loadFromFile(LeaveMessage::LayoutFile);
	EXPECT_TRUE(In<eng::TextField>(writer, "input_content"));
	EXPECT_TRUE(In<eng::Text>(writer, "ta_content"));
}

TEST_F(FriendsTest, TheRelationListOpensTheFriendsTabOverTheHub)
{
	// The ids are given out of order on purpose, so that the ascending order checked below cannot
	// come from the order of the reply.
	EnyuanPanel *panel = Open(Lists({7, 3, 12}, {42}));
	ASSERT_TRUE(panel);
	EXPECT_FALSE(hub->GetUILayer()->isVisible()) << "the friends cover the hub";
	EXPECT_EQ(TextIn(panel->getRoot(), "label_gold"), "50");
	EXPECT_EQ(TextIn(panel->getRoot(), "label_copper"), "1000");
	ASSERT_TRUE(panel->getTabHighlight());
	EXPECT_EQ(panel->getTabHighlight()->getDisplayImage(), "ui/enyuan/btn_friend_selected.png");
	EXPECT_TRUE(panel->getFriendList()->isVisible());
	for(eng::Widget *page : {static_cast<eng::Widget *>(panel->getEnemyList()),
			static_cast<eng::Widget *>(panel->getRequestList()), panel->getFindPage()})
		EXPECT_FALSE(page->isVisible()) << page->getName();

	// In role id order, 235 apart.
	const std::vector<eng::Widget *> rows = Rows(panel->getFriendList());
	ASSERT_EQ(rows.size(), 3u);
	const uint32_t order[] = {3, 7, 12};
	for(size_t i = 0; i < rows.size(); ++i)
	{
		SCOPED_TRACE(order[i]);
		EXPECT_EQ(rows[i]->getName(), "item_" + std::to_string(order[i]));
		// The rows stand side by side from the left edge: role 3 at 0, role 7 at 235 and role 12
		// at 470.
		EXPECT_FLOAT_EQ(rows[i]->getPositionX(), 235.0f * float(i));
		EXPECT_FLOAT_EQ(rows[i]->getPositionY(), 0.0f);
		// The buttons carry the role id as their user text. This is how a tap knows which role it
		// is meant for, so a wrong id here would act on the wrong friend.
		for(const char *button : {"btn_qiecuo", "btn_liuyan", "btn_chakan", "btn_shanchu"})
			EXPECT_EQ(In(rows[i], button)->getUserText(), std::to_string(order[i])) << button;
	}
	// Three rows take less than the list: it scrolls over its own width.
	EXPECT_EQ(panel->getFriendList()->getInnerContainerSize(), eng::Size(920, 480));
	// In id order the second row is role 7, whose level 17 and power 700 come from Role().
	eng::Widget *row = rows[1];
	const CardsItem head = CardsItemConfig::GetInstance()->FindCards(2002);
	EXPECT_EQ(TextIn(row, "label_hero_name"), "r7");
	EXPECT_EQ(In(row, "label_hero_name")->getColor(),
		CardLooks::Unpack(CardLooks::GetColorByQuality(static_cast<int>(head.quality))));
	EXPECT_EQ(TextIn(row, "label_lv"), "17");
	EXPECT_EQ(TextIn(row, "power_num"), "700");
	EXPECT_EQ(ImageIn(row, "pic_cardbox_blue"), CardLooks::getCardbgPath(static_cast<int>(head.quality)));
	EXPECT_EQ(ImageIn(row, "icon_hero_male"), "ui/bigHead/" + head.icon + ".png");
	EXPECT_EQ(ImageIn(row, "pic_pro"), CardLooks::GetIconPath(static_cast<int>(head.race)));
	EXPECT_TRUE(Offered(row, "btn_liuyan"));

	// The requests are drawn when their tab is chosen.
	tap("btn_yaoqing");
	// The highlight is a single image that changes with the tab, so its picture tells which tab is
	// chosen.
	EXPECT_EQ(panel->getTabHighlight()->getDisplayImage(), "ui/enyuan/btn_yaoqing_selected.png");
	EXPECT_TRUE(panel->getRequestList()->isVisible());
	EXPECT_FALSE(panel->getFriendList()->isVisible());
	ASSERT_TRUE(RowIn(panel->getRequestList(), 42));
	EXPECT_EQ(TextIn(RowIn(panel->getRequestList(), 42), "label_hero_name"), "r42");
	EXPECT_EQ(In(RowIn(panel->getRequestList(), 42), "btn_tongyi")->getUserText(), "42");

	tap("btn_close");
	EXPECT_FALSE(Panel());
	EXPECT_TRUE(hub->GetUILayer()->isVisible()) << "closing brings the hub back";
}

TEST_F(FriendsTest, EachRelationListReplacesTheLast)
{
	EnyuanPanel *first = Open(Lists({3, 7, 9, 11, 13}, {42}));
	ASSERT_TRUE(first);
	// Five rows need 1175, more than the list's own 920, so the container grows to fit them. With
	// three rows it stayed at 920.
	EXPECT_EQ(first->getFriendList()->getInnerContainerSize(), eng::Size(5 * 235, 480));
	tap("btn_close");
	// Friend 7 and the request went on the server, friend 3 was renamed.
	Common::MsgSocialGetRelationRsp later = Lists({3});
	later.mutable_friends(0)->set_name("renamed");
	EnyuanPanel *panel = Open(later);
	ASSERT_TRUE(panel);
	const PlayerCard &player = *PlayerCard::GetAttribute();
	// The new list must replace the stored one. Merging would keep the four friends that are gone,
	// and skipping known ids would keep the old name of friend 3.
	EXPECT_EQ(player.friendMap.size(), 1u);
	EXPECT_EQ(player.friendMap.at(3).name, "renamed");
	EXPECT_TRUE(player.friendReqMap.empty());
	EXPECT_EQ(Rows(panel->getFriendList()).size(), 1u);

	// A list while the panel is open redraws it; no second panel opens.
	Open(Lists({}));
	// The same pointer and a layer count of one show that the open panel was reused and redrawn.
	EXPECT_EQ(Panel(), panel);
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 1u);
	EXPECT_TRUE(Rows(panel->getFriendList()).empty());
	EXPECT_EQ(panel->getFriendList()->getInnerContainerSize(), eng::Size(920, 480)) << "no row, the list's own width";
}

TEST_F(FriendsTest, AnAnswerToARequestTakesEffectOnlyWhenTheServerSaysSo)
{
	// applied says whether the request leaves the list, befriended whether the role becomes a
	// friend. They differ for a refusal: it is carried out, so the request goes, but nobody is
	// added. A null notice means that nothing may be shown.
	struct Case
	{
		const char *what;
		const char *button;
		uint32_t opt;
		Common::MsgSocailActionRsp reply;
		bool applied;
		bool befriended;
		const char *notice;
	} cases[] = {
		{"agreed", "btn_tongyi", EnyuanLogic::Agree, Outcome(Common::MSG_SOCIAL_PROC_ADDINFO_REQ, 0), true, true,
			"ADD_SUCCEED"},
		{"refused", "btn_jvjue", EnyuanLogic::Refuse, Outcome(Common::MSG_SOCIAL_PROC_ADDINFO_REQ, 0), true, false,
			"DISAGREE_SUCCEED"},
		{"an agreement the server refused", "btn_tongyi", EnyuanLogic::Agree,
			Outcome(Common::MSG_SOCIAL_PROC_ADDINFO_REQ, 1), false, false, "ACTION_FAILED"},
		{"a reply to another request", "btn_tongyi", EnyuanLogic::Agree, Outcome(Common::MSG_SOCIAL_DEL_FRIEND_REQ, 0),
			false, false, nullptr},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		// Opening with the full lists again undoes what the case before did, so the cases do not
		// depend on each other.
		EnyuanPanel *panel = Open(Lists({3}, {42, 50}));
		ASSERT_TRUE(panel);
		tap("btn_yaoqing");
		answer(Common::MSG_SOCIAL_PROC_ADDINFO_REQ, Common::MSG_SOCIAL_ACTION_RSP, c.reply);
		tapOn(In(RowIn(panel->getRequestList(), 42), c.button));
		exchange();
		const std::optional<Common::MsgSocialProcAddinfoReq> sent =
			lastSent<Common::MsgSocialProcAddinfoReq>(Common::MSG_SOCIAL_PROC_ADDINFO_REQ);
		ASSERT_TRUE(sent);
		EXPECT_EQ(sent->roleid(), 42u);
		EXPECT_EQ(sent->opt(), c.opt);

		const PlayerCard &player = *PlayerCard::GetAttribute();
		// The request goes when the server's reply comes back with res 0 for this very request.
		// The last case has res 0 too, but names the deletion, and must change nothing.
		EXPECT_EQ(player.friendReqMap.count(42), c.applied ? 0u : 1u);
		EXPECT_EQ(RowIn(panel->getRequestList(), 42) == nullptr, c.applied) << "the list is drawn again";
		// Request 50 stands beside the answered one to show that drawing the list again removes a
		// single row.
		EXPECT_TRUE(RowIn(panel->getRequestList(), 50));
		EXPECT_EQ(player.friendMap.count(42), c.befriended ? 1u : 0u);
		EXPECT_EQ(notice(), c.notice ? lang(c.notice) : std::string());
		// The friends tab shows a new friend once it is chosen again.
		EXPECT_FALSE(RowIn(panel->getFriendList(), 42));
		// The notice has to go first, since it would take the tap on the tab.
		stepSeconds(1.1);
		tap("btn_friend");
		EXPECT_EQ(RowIn(panel->getFriendList(), 42) != nullptr, c.befriended);
		tap("btn_close");
		// A request left over from this case would let the next one pass its check on what was
		// sent even if its tap sent nothing.
		server.clearRequests();
	}
}

TEST_F(FriendsTest, ADeletedFriendGoesOnlyWhenTheServerDeletedIt)
{
	EnyuanPanel *panel = Open(Lists({3, 7}));
	ASSERT_TRUE(panel);
	answer(Common::MSG_SOCIAL_DEL_FRIEND_REQ, Common::MSG_SOCIAL_ACTION_RSP, Outcome(Common::MSG_SOCIAL_DEL_FRIEND_REQ, 1));
	tapOn(In(RowIn(panel->getFriendList(), 7), "btn_shanchu"));
	exchange();
	ASSERT_TRUE(lastSent<Common::MsgSocialDelFriendReq>(Common::MSG_SOCIAL_DEL_FRIEND_REQ));
	EXPECT_EQ(lastSent<Common::MsgSocialDelFriendReq>(Common::MSG_SOCIAL_DEL_FRIEND_REQ)->roleid(), 7u);
	// The friend may not be taken out when the request is sent, because a refusal such as this one
	// would then leave the client without a friend the server still has.
	EXPECT_TRUE(PlayerCard::GetAttribute()->friendMap.count(7));
	EXPECT_TRUE(RowIn(panel->getFriendList(), 7));
	EXPECT_EQ(notice(), lang("ACTION_FAILED"));
	stepSeconds(1.1);

	answer(Common::MSG_SOCIAL_DEL_FRIEND_REQ, Common::MSG_SOCIAL_ACTION_RSP, Outcome(Common::MSG_SOCIAL_DEL_FRIEND_REQ, 0));
	tapOn(In(RowIn(panel->getFriendList(), 7), "btn_shanchu"));
	exchange();
	EXPECT_FALSE(PlayerCard::GetAttribute()->friendMap.count(7));
	EXPECT_EQ(notice(), lang("DEL_SUCCEED"));
	ASSERT_EQ(Rows(panel->getFriendList()).size(), 1u);
	EXPECT_EQ(Rows(panel->getFriendList())[0]->getName(), "item_3");

	// The same reply once more answers nothing in flight.
	stepSeconds(1.1);
	// The target is set by hand to a friend who exists, so the deletion would find someone to
	// remove. What must stop it is that no deletion is waiting for a reply any more.
	social().targetRoleid = 3;
	social().RequestSocialActionResult(Outcome(Common::MSG_SOCIAL_DEL_FRIEND_REQ, 0));
	EXPECT_TRUE(PlayerCard::GetAttribute()->friendMap.count(3));
	EXPECT_EQ(notice(), "");
}

TEST_F(FriendsTest, ASearchIsSentOnlyForARoleId)
{
	// An empty sent means that the text is refused with a notice. Signs, spaces, a hexadecimal
	// prefix and exponents are refused rather than read in part, and leading zeros are read as
	// decimal, so 0010 is role 10. The two long numbers mark the edge: 4294967295 is the largest
	// value of 32 bits, and one more must be refused instead of wrapping to 0.
	struct Case
	{
		const char *text;
		std::optional<uint32_t> sent;
	} cases[] = {
		{"123", 123u},
		{"0", 0u},
		{"0010", 10u},
		{"4294967295", 4294967295u},
		{"abc", std::nullopt},
		{"0x10", std::nullopt},
		{"-1", std::nullopt},
		{"+5", std::nullopt},
		{" 12", std::nullopt},
		{"12 ", std::nullopt},
		{"1e3", std::nullopt},
		{"4294967296", std::nullopt},
		{"12345678901", std::nullopt},
		{"\xef\xbc\x91\xef\xbc\x92", std::nullopt},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(SearchedFor(c.text), c.sent);
		EXPECT_EQ(notice(), c.sent ? std::string() : lang("IDISWRONG"));
		// The wait keeps the notice of one text from being read as the notice of the next.
		stepSeconds(1.1);
	}

	// From the search page: an empty field asks for an id first.
	ASSERT_TRUE(Open(Lists({})));
	tap("btn_find");
	// The search page shows the player's own id.
	EXPECT_EQ(TextIn(Panel()->getFindPage(), "label_id"), std::to_string(OwnRole));
	server.clearRequests();
	tap("btn_ck");
	// An empty field has its own notice and sends nothing, so it is told apart from a text that is
	// not an id.
	EXPECT_EQ(exchange(), std::vector<int>{});
	EXPECT_EQ(notice(), lang("IDISNULL"));
	stepSeconds(1.1);
	answer(Common::MSG_SOCIAL_SEARCH_REQ, Common::MSG_SOCIAL_SEARCH_RSP, Found({123}));
	ASSERT_TRUE(eng::UiDriver::type("input_id", "123"));
	tap("btn_ck");
	exchange();
	ASSERT_TRUE(lastSent<Common::MsgSocialSearchReq>(Common::MSG_SOCIAL_SEARCH_REQ));
	EXPECT_EQ(lastSent<Common::MsgSocialSearchReq>(Common::MSG_SOCIAL_SEARCH_REQ)->roleid(), 123u);
}

TEST_F(FriendsTest, ASearchResultReplacesTheLastAndOffersAFriendRequest)
{
	EnyuanPanel *panel = Open(Lists({}));
	ASSERT_TRUE(panel);
	tap("btn_find");
	answer(Common::MSG_SOCIAL_SEARCH_REQ, Common::MSG_SOCIAL_SEARCH_RSP, Found({42}));
	// The search starts in the logic instead of the text field. The result still has to reach the
	// open page, where the row is added directly and not inside a scroll list.
	social().RequestCheck("42");
	exchange();
	eng::Widget *row = In(panel->getFindPage(), "item_42");
	ASSERT_TRUE(row);
	EXPECT_EQ(row->getParent(), panel->getFindPage());
	EXPECT_EQ(row->getPosition(), eng::Vec2(0, 0));
	EXPECT_EQ(TextIn(row, "label_name"), "s42");
	EXPECT_EQ(TextIn(row, "label_lv"), "20");
	EXPECT_EQ(TextIn(row, "label_level"), "20");
	EXPECT_EQ(ImageIn(row, "icon_hero_male"), "ui/bigHead/" + CardsItemConfig::GetInstance()->FindCards(2001).icon + ".png");

	answer(Common::MSG_SOCIAL_ADD_FIREND_REQ, Common::MSG_SOCIAL_ACTION_RSP, Outcome(Common::MSG_SOCIAL_ADD_FIREND_REQ, 0));
	tapOn(In(row, "btn_qingqiu"));
	exchange();
	// The button passes on the id of the found role. Success here means that the request was sent;
	// the other player has yet to agree.
	ASSERT_TRUE(lastSent<Common::MsgSocialAddFriendReq>(Common::MSG_SOCIAL_ADD_FIREND_REQ));
	EXPECT_EQ(lastSent<Common::MsgSocialAddFriendReq>(Common::MSG_SOCIAL_ADD_FIREND_REQ)->roleid(), 42u);
	EXPECT_EQ(notice(), lang("ADD_SENT"));
	stepSeconds(1.1);

	// Nobody found: said so, and the last result goes with it.
	answer(Common::MSG_SOCIAL_SEARCH_REQ, Common::MSG_SOCIAL_SEARCH_RSP, Found({}));
	social().RequestCheck("43");
	exchange();
	EXPECT_EQ(notice(), lang("IDISNOTEXIST"));
	// The stored result and its row must both go. A row left standing would offer a friend request
	// to a role that the last search did not find.
	EXPECT_TRUE(PlayerCard::GetAttribute()->searchRoleMap.empty());
	EXPECT_FALSE(In(panel->getFindPage(), "item_42"));
	stepSeconds(1.1);

	// The player's own role offers no request to itself.
	answer(Common::MSG_SOCIAL_SEARCH_REQ, Common::MSG_SOCIAL_SEARCH_RSP, Found({OwnRole}));
	// The server may well find the player's own role. The row is shown, but its request button
	// must not be offered.
	social().RequestCheck(std::to_string(OwnRole));
	exchange();
	ASSERT_TRUE(In(panel->getFindPage(), "item_" + std::to_string(OwnRole)));
	EXPECT_FALSE(Offered(In(panel->getFindPage(), "item_" + std::to_string(OwnRole)), "btn_qingqiu"));
}

TEST_F(FriendsTest, ASparWithAFriendPlaysWithNoWayBack)
{
	EnyuanPanel *panel = Open(Lists({3}));
	ASSERT_TRUE(panel);
	Common::MsgFightBeginNotify fought;
	*fought.add_mycards() = CardRecord(12, 2003, 3);
	*fought.add_mycards() = CardRecord(11, 2002, 1);
	*fought.add_dstcards() = CardRecord(901, 2001, 1);
	fought.set_result(2);
	fought.mutable_proc()->add_rounds();
	answer(Common::MSG_SOCIAL_FIGHT_REQ, Common::MSG_SOCIAL_FIGHT_RSP, fought);
	tapOn(In(RowIn(panel->getFriendList(), 3), "btn_qiecuo"));
	exchange();
	ASSERT_TRUE(lastSent<Common::MsgSocialFightReq>(Common::MSG_SOCIAL_FIGHT_REQ));
	EXPECT_EQ(lastSent<Common::MsgSocialFightReq>(Common::MSG_SOCIAL_FIGHT_REQ)->roleid(), 3u);
	ASSERT_EQ(battles.size(), 1u);
	EXPECT_EQ(battles[0].type, FIGHT_QIECUO);
	EXPECT_FALSE(battles[0].withRewards);
	ASSERT_EQ(battles[0].own.size(), 2u);
	EXPECT_EQ(battles[0].own[0].idx, 11u) << "by formation place";
	// Other battles may leave a panel to reopen on return; a spar must leave none.
	EXPECT_TRUE(HubLinks::GetInstance().battleReturn.reopen.IsNone()) << "the hub reopens nothing";

	// A side without cards is no fight.
	Common::MsgFightBeginNotify alone = fought;
	// A copy of the same fight without the opponent's cards. The battle count stays at one, so the
	// reply was dropped before a battle was started.
	alone.clear_dstcards();
	social().RequestQiecuoResult(alone);
	EXPECT_EQ(battles.size(), 1u);
}

TEST_F(FriendsTest, AFriendsLineupShowsOnThePanel)
{
	EnyuanPanel *panel = Open(Lists({3}));
	ASSERT_TRUE(panel);
	Common::MsgSocialViewSquadRsp seen;
	seen.set_res(0);
	seen.set_uid(3);
	seen.set_fight(1300);
	*seen.add_cardlist() = CardRecord(31, 2002, 1);
	answer(Common::MSG_SOCIAL_VIEW_SQUAD_REQ, Common::MSG_SOCIAL_VIEW_SQUAD_RSP, seen);
	tapOn(In(RowIn(panel->getFriendList(), 3), "btn_chakan"));
	exchange();
	ASSERT_TRUE(lastSent<Common::MsgSocialViewSquadReq>(Common::MSG_SOCIAL_VIEW_SQUAD_REQ));
	EXPECT_EQ(lastSent<Common::MsgSocialViewSquadReq>(Common::MSG_SOCIAL_VIEW_SQUAD_REQ)->roleid(), 3u);
	// The viewer hangs in the panel's own layer, so it is looked for by type among that layer's
	// children. It stays null when the reply opened nothing.
	LookInfo *viewer = nullptr;
	for(eng::Node *child : panel->getGuiLayer()->getChildren())
		if(auto *found = dynamic_cast<LookInfo *>(child))
			viewer = found;
	ASSERT_TRUE(viewer);
	// Closing takes the viewer off its parent, which may hold the last reference. This one keeps
	// the object alive so that its parent can still be read afterwards.
	const eng::RefPtr<LookInfo> kept(viewer);
	EXPECT_EQ(viewer->getZOrder(), EnyuanPanel::LineupZ);
	EXPECT_EQ(TextIn(viewer->getRoot(), "total_fight"), "1300");
	tapOn(In(viewer->getRoot(), "btn_close"));
	EXPECT_EQ(viewer->getParent(), nullptr);
	// Closing the viewer must leave the friends panel below it open.
	EXPECT_TRUE(Panel());
}

TEST_F(FriendsTest, AMessageToAFriendIsCheckedSentAndClosesTheWriter)
{
	EnyuanPanel *panel = Open(Lists({3, 7}));
	ASSERT_TRUE(panel);
	tapOn(In(RowIn(panel->getFriendList(), 7), "btn_liuyan"));
	// The writer is found through its layer tag and is a child of the hub, not of the friends
	// panel. It keeps the role id of the tapped row as the receiver.
	auto *writer = FindPanel<LeaveMessage>(LAYER_LEAVE_MESSAGE);
	ASSERT_TRUE(writer);
	EXPECT_EQ(writer->getRoleid(), 7u);
	EXPECT_EQ(writer->getParent(), hub.get());
	EXPECT_EQ(writer->getZOrder(), LeaveMessage::PanelZ);

	// What is typed shows in the text as it goes.
	ASSERT_TRUE(eng::UiDriver::type("input_content", "  明天切磋？  "));
	// The shown text keeps its outer spaces; trimming happens when the message is sent.
	EXPECT_EQ(TextIn(writer->getRoot(), "ta_content"), "  明天切磋？  ");

	// Texts that may not be sent stay with the writer.
	struct Case
	{
		std::string text;
		const char *notice;
	} refused[] = {
		{" \n ", "MESSAGE_EMPTY"},
		{"hi\x07", "MESSAGE_INVALID"},
		{"\xe4\xbd", "MESSAGE_INVALID"},
		{std::string(MessageText::MaxBytes + 1, 'x'), "MESSAGE_LONG"},
	};
	for(const Case &c : refused)
	{
		SCOPED_TRACE(c.notice);
		server.clearRequests();
		// These texts go straight to the logic and leave the input field alone, so the message
		// typed above is still there for the send button. The false result and the empty request
		// list show that the check comes before sending. The last text is a single byte over the
		// limit.
		EXPECT_FALSE(social().RequestLeaveMessage(7, c.text));
		EXPECT_EQ(exchange(), std::vector<int>{});
		EXPECT_EQ(notice(), lang(c.notice));
		stepSeconds(1.1);
	}

	Common::MsgMailOperateRsp done;
	done.set_ret(0);
	// The mail reply names its operation as well, so it has to carry the sending one to count as
	// the answer to this message.
	done.set_optype(EnyuanLogic::SendMail);
	answer(Common::MSG_MAIL_OPERATE_REQ, Common::MSG_MAIL_OPERATE_RSP, done);
	tap("btn_sendmessage");
	// The writer waits for the server's answer, so a message that fails is not lost with the
	// panel.
	EXPECT_TRUE(FindPanel<LeaveMessage>(LAYER_LEAVE_MESSAGE)) << "open until the reply";
	exchange();
	const std::optional<Common::MsgMailOperateReq> sent = lastSent<Common::MsgMailOperateReq>(Common::MSG_MAIL_OPERATE_REQ);
	ASSERT_TRUE(sent);
	EXPECT_EQ(sent->mailop(), EnyuanLogic::SendMail);
	EXPECT_EQ(sent->toid(), 7u);
	EXPECT_EQ(sent->content(), "明天切磋？") << "trimmed";
	EXPECT_EQ(notice(), lang("SENT_MAIL_SUCCEED"));
	EXPECT_FALSE(FindPanel<LeaveMessage>(LAYER_LEAVE_MESSAGE));
	EXPECT_EQ(Panel(), panel) << "the friends panel stays";
}

TEST_F(FriendsTest, TheEnemiesTabListsWhoTookTheRank)
{
	Common::MsgSocialGetRelationRsp lists = Lists({3});
	Common::StOneEnemy &enemy = *lists.add_enemies();
	// The assignment replaces the whole record, so the rank has to be set after it. Role() does
	// not fill a rank, as friends and requests have none here.
	enemy = Role<Common::StOneEnemy>(8, 2005);
	enemy.set_rank(4);
	EnyuanPanel *panel = Open(lists);
	ASSERT_TRUE(panel);
	tap("btn_choudi");
	EXPECT_TRUE(panel->getEnemyList()->isVisible());
	EXPECT_FALSE(panel->getFriendList()->isVisible());
	eng::Widget *row = RowIn(panel->getEnemyList(), 8);
	ASSERT_TRUE(row);
	// Role 8 gives the name r8 and power 800, while the rank 4 comes from the enemy record alone.
	// The spar button carries the id, as it does in a friend's row.
	EXPECT_EQ(TextIn(row, "label_hero_name"), "r8");
	EXPECT_EQ(TextIn(row, "label_rank"), "4");
	EXPECT_EQ(TextIn(row, "power_num"), "800");
	EXPECT_EQ(In(row, "btn_qiecuo")->getUserText(), "8");
}
