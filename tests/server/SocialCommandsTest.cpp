#include "server/SocialCommands.h"

#include "Classes/core/MessageText.h"
#include "Classes/core/NetFrame.h"
#include "server/ArenaCommands.h"
#include "tests/server/WorldFixture.h"

#include <set>

namespace {

using namespace SocialCommands;

// Two roles of one world in the game, each with its own session; the
// fixture plays the hero unless a test turns to the friend.
class SocialCommandsTest : public WorldFixture
{
protected:
	void SetUp() override
	{
		WorldFixture::SetUp();
		friendRole = NewPlayer("friend", "Friend", 2002);
		ASSERT_EQ(Enter(friendRole).retcode(), 0u);
		friendSession = session;
		heroRole = NewPlayer("hero", "Hero", 2001);
		ASSERT_EQ(Enter(heroRole).retcode(), 0u);
		heroSession = session;
	}

	void AsHero() { session = heroSession; }
	void AsFriend() { session = friendSession; }

	LocalGameWorld::Role &role(uint32_t id) { return *world.FindRole(id); }
	const SocialState &social(uint32_t id) { return role(id).parts.Get<SocialState>(); }
	const MailBox &box(uint32_t id) { return role(id).parts.Get<MailBox>(); }
	// Everything a role keeps of friends and mail, to see it stay as it was.
	std::string Held(uint32_t id)
	{
		std::string held;
		for(const auto &[other, since] : social(id).requests)
			held += "r" + std::to_string(other) + ",";
		for(const auto &[other, since] : social(id).friends)
			held += "f" + std::to_string(other) + ",";
		for(const auto &[idx, mail] : box(id).mails)
			held += mail.SerializeAsString();
		return held + "/" + std::to_string(box(id).lastIdx);
	}
	uint32_t Stack(uint32_t id, uint32_t itemId)
	{
		uint32_t count = 0;
		for(const Common::StItemObj &item : role(id).items)
			if(item.id() == itemId)
				count += item.num();
		return count;
	}

	static Common::MsgSocialAddFriendReq AddOf(uint32_t roleId)
	{
		Common::MsgSocialAddFriendReq request;
		request.set_roleid(roleId);
		return request;
	}
	static Common::MsgSocialProcAddinfoReq AnswerOf(uint32_t roleId, uint32_t opt)
	{
		Common::MsgSocialProcAddinfoReq request;
		request.set_roleid(roleId);
		request.set_opt(opt);
		return request;
	}
	static Common::MsgSocialDelFriendReq DeleteOf(uint32_t roleId)
	{
		Common::MsgSocialDelFriendReq request;
		request.set_roleid(roleId);
		return request;
	}
	static Common::MsgSocialFightReq SparOf(uint32_t roleId)
	{
		Common::MsgSocialFightReq request;
		request.set_roleid(roleId);
		return request;
	}
	static Common::MsgMailOperateReq MessageTo(uint32_t roleId, const std::string &content)
	{
		Common::MsgMailOperateReq request;
		request.set_mailop(SendMail);
		request.set_toid(roleId);
		request.set_content(content);
		return request;
	}
	static Common::MsgMailOperateReq MailOp(uint32_t op, uint32_t idx)
	{
		Common::MsgMailOperateReq request;
		request.set_mailop(op);
		request.set_mailidx(idx);
		return request;
	}

	Common::MsgSocailActionRsp Act(int cmd, const google::protobuf::Message &request)
	{
		return Send<Common::MsgSocailActionRsp>(cmd, request, Common::MSG_SOCIAL_ACTION_RSP);
	}
	Common::MsgMailOperateRsp Mail(const Common::MsgMailOperateReq &request)
	{
		return Send<Common::MsgMailOperateRsp>(Common::MSG_MAIL_OPERATE_REQ, request, Common::MSG_MAIL_OPERATE_RSP);
	}
	Common::MsgSocialGetRelationRsp Relations()
	{
		return Send<Common::MsgSocialGetRelationRsp>(Common::MSG_SOCIAL_GET_RELATON_REQ,
			Common::MsgSocialGetRelationReq(), Common::MSG_SOCIAL_GET_RELATON_RSP);
	}
	Common::MsgPushInfoRsp MailList()
	{
		Common::MsgPushInfoReq request;
		request.set_opflag(3);
		return Send<Common::MsgPushInfoRsp>(Common::MSG_PUSH_INFO_REQ, request, Common::MSG_PUSH_INFO_RSP);
	}
	uint32_t Refusal(int cmd, const google::protobuf::Message &request) { return ErrorOf(cmd, &request); }

	// The hero's request, agreed by the friend.
	void Befriend()
	{
		AsHero();
		ASSERT_EQ(Act(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddOf(friendRole)).res(), 0u);
		AsFriend();
		ASSERT_EQ(Act(Common::MSG_SOCIAL_PROC_ADDINFO_REQ, AnswerOf(heroRole, Agree)).res(), 0u);
		AsHero();
	}

	uint32_t heroRole = 0;
	uint32_t friendRole = 0;
	std::string heroSession;
	std::string friendSession;
};

TEST_F(SocialCommandsTest, AFriendRequestWaitsWithTheRoleItIsSentTo)
{
	const Common::MsgSocailActionRsp sent = Act(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddOf(friendRole));
	EXPECT_EQ(sent.res(), 0u);
	EXPECT_EQ(sent.msgtype(), uint32_t(Common::MSG_SOCIAL_ADD_FIREND_REQ));
	EXPECT_EQ(social(friendRole).requests.size(), 1u);
	EXPECT_TRUE(social(friendRole).requests.count(heroRole));
	// The sender's own state holds no request.
	EXPECT_TRUE(social(heroRole).requests.empty());

	EXPECT_EQ(Refusal(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddOf(friendRole)), RequestWaitingError);
	EXPECT_EQ(social(friendRole).requests.size(), 1u);

	// The friend sees who asks, as that role stands.
	AsFriend();
	const Common::MsgSocialGetRelationRsp lists = Relations();
	ASSERT_EQ(lists.addreq_size(), 1);
	EXPECT_EQ(lists.addreq(0).id(), heroRole);
	EXPECT_EQ(lists.addreq(0).name(), "hero");
	EXPECT_EQ(lists.addreq(0).lv(), role(heroRole).base.level());
	EXPECT_EQ(lists.addreq(0).cid(), 2001u) << "the head is the formation's first card";
	EXPECT_EQ(lists.addreq(0).fighting(), role(heroRole).base.fighting());
	EXPECT_EQ(lists.friends_size(), 0);
}

TEST_F(SocialCommandsTest, AFriendRequestIsRefusedWithoutAnotherRoleToBefriend)
{
	role(friendRole).parts.Get<SocialState>().friends[heroRole] = 0;
	struct Case
	{
		const char *what;
		uint32_t roleId;
		uint32_t error;
	} cases[] = {
		{"no such role", 4242, NoSuchRoleError},
		{"the role itself", 0, SelfError},
		{"a friend already", 0, AlreadyFriendsError},
	};
	cases[1].roleId = heroRole;
	cases[2].roleId = friendRole;
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		EXPECT_EQ(Refusal(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddOf(c.roleId)), c.error);
	}
	EXPECT_TRUE(social(friendRole).requests.empty());
	EXPECT_TRUE(social(heroRole).requests.empty());
}

TEST_F(SocialCommandsTest, AnAgreedRequestMakesBothRolesFriendsOnce)
{
	// Both asked each other before either answered.
	ASSERT_EQ(Act(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddOf(friendRole)).res(), 0u);
	AsFriend();
	ASSERT_EQ(Act(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddOf(heroRole)).res(), 0u);
	const Common::MsgSocailActionRsp agreed = Act(Common::MSG_SOCIAL_PROC_ADDINFO_REQ, AnswerOf(heroRole, Agree));
	EXPECT_EQ(agreed.res(), 0u);
	EXPECT_EQ(agreed.msgtype(), uint32_t(Common::MSG_SOCIAL_PROC_ADDINFO_REQ));
	EXPECT_TRUE(social(friendRole).friends.count(heroRole));
	EXPECT_TRUE(social(heroRole).friends.count(friendRole));
	EXPECT_TRUE(social(friendRole).requests.empty());
	EXPECT_TRUE(social(heroRole).requests.empty()) << "the crossing request is answered too";

	// The same answer again finds no request and changes nobody.
	const std::string friendHeld = Held(friendRole), heroHeld = Held(heroRole);
	EXPECT_EQ(Refusal(Common::MSG_SOCIAL_PROC_ADDINFO_REQ, AnswerOf(heroRole, Agree)), NoRequestError);
	EXPECT_EQ(Held(friendRole), friendHeld);
	EXPECT_EQ(Held(heroRole), heroHeld);

	// Each lists the other as a friend.
	const Common::MsgSocialGetRelationRsp theirs = Relations();
	ASSERT_EQ(theirs.friends_size(), 1);
	EXPECT_EQ(theirs.friends(0).id(), heroRole);
	EXPECT_EQ(theirs.addreq_size(), 0);
	AsHero();
	const Common::MsgSocialGetRelationRsp mine = Relations();
	ASSERT_EQ(mine.friends_size(), 1);
	EXPECT_EQ(mine.friends(0).id(), friendRole);
	EXPECT_EQ(mine.friends(0).name(), "friend");
	EXPECT_EQ(mine.friends(0).cid(), 2002u);
}

TEST_F(SocialCommandsTest, ARefusedAnswerChangesNeitherRole)
{
	ASSERT_EQ(Act(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddOf(friendRole)).res(), 0u);
	AsFriend();
	// The friend's list is full, with friends of a hundred made-up ids.
	SocialState &full = role(friendRole).parts.Get<SocialState>();
	for(uint32_t k = 0; k < MaxFriends; ++k)
		full.friends[90000 + k] = 0;
	struct Case
	{
		const char *what;
		Common::MsgSocialProcAddinfoReq request;
		uint32_t error;
	} cases[] = {
		{"no request from that role", AnswerOf(4242, Agree), NoRequestError},
		{"an answer that is neither", AnswerOf(heroRole, 3), LocalGameWorld::BadRequestError},
		{"a full friends list", AnswerOf(heroRole, Agree), FriendsFullError},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::string friendHeld = Held(friendRole), heroHeld = Held(heroRole);
		EXPECT_EQ(Refusal(Common::MSG_SOCIAL_PROC_ADDINFO_REQ, c.request), c.error);
		EXPECT_EQ(Held(friendRole), friendHeld);
		EXPECT_EQ(Held(heroRole), heroHeld);
	}
	EXPECT_TRUE(social(friendRole).requests.count(heroRole)) << "the request still waits";

	// Refused outright: the request goes, nobody befriends anybody.
	full.friends.clear();
	EXPECT_EQ(Act(Common::MSG_SOCIAL_PROC_ADDINFO_REQ, AnswerOf(heroRole, Refuse)).res(), 0u);
	EXPECT_TRUE(social(friendRole).requests.empty());
	EXPECT_TRUE(social(friendRole).friends.empty());
	EXPECT_TRUE(social(heroRole).friends.empty());
}

TEST_F(SocialCommandsTest, ListsStayWithinTheirBounds)
{
	// A role asked by as many as it takes refuses the next.
	SocialState &asked = role(friendRole).parts.Get<SocialState>();
	for(uint32_t k = 0; k < MaxRequests; ++k)
		asked.requests[90000 + k] = 0;
	EXPECT_EQ(Refusal(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddOf(friendRole)), RequestsFullError);
	EXPECT_FALSE(asked.requests.count(heroRole));

	// A full mail box takes no message; full of the longest messages, it
	// still lists in one frame.
	const std::string longest(MessageText::MaxBytes, 'x');
	uint32_t sent = 0;
	while(box(friendRole).mails.size() < MaxMails)
	{
		ASSERT_EQ(Mail(MessageTo(friendRole, longest)).ret(), 0u);
		++sent;
	}
	EXPECT_EQ(sent, MaxMails - 1) << "beside the welcome mail";
	EXPECT_EQ(Refusal(Common::MSG_MAIL_OPERATE_REQ, MessageTo(friendRole, "one more")), MailBoxFullError);
	AsFriend();
	const Common::MsgPushInfoRsp all = MailList();
	EXPECT_EQ(all.maillist_size(), int(MaxMails));
	EXPECT_LE(all.ByteSizeLong(), NetFrame::MaxReplyPayload);
}

TEST_F(SocialCommandsTest, ADeletedFriendLeavesBothLists)
{
	Befriend();
	EXPECT_EQ(Act(Common::MSG_SOCIAL_DEL_FRIEND_REQ, DeleteOf(friendRole)).res(), 0u);
	EXPECT_TRUE(social(heroRole).friends.empty());
	EXPECT_TRUE(social(friendRole).friends.empty());
	EXPECT_EQ(Refusal(Common::MSG_SOCIAL_DEL_FRIEND_REQ, DeleteOf(friendRole)), NotFriendsError);
}

TEST_F(SocialCommandsTest, TheSearchFindsARoleById)
{
	const Common::MsgSocialSearchRsp found = Send<Common::MsgSocialSearchRsp>(Common::MSG_SOCIAL_SEARCH_REQ,
		[this] {
			Common::MsgSocialSearchReq request;
			request.set_roleid(friendRole);
			return request;
		}(),
		Common::MSG_SOCIAL_SEARCH_RSP);
	ASSERT_EQ(found.res_size(), 1);
	EXPECT_EQ(found.num(), 1u);
	EXPECT_EQ(found.res(0).id(), friendRole);
	EXPECT_EQ(found.res(0).name(), "friend");
	EXPECT_EQ(found.res(0).cid(), 2002u);
	EXPECT_EQ(found.res(0).fight(), role(friendRole).base.fighting());

	Common::MsgSocialSearchReq nobody;
	nobody.set_roleid(4242);
	const Common::MsgSocialSearchRsp none =
		Send<Common::MsgSocialSearchRsp>(Common::MSG_SOCIAL_SEARCH_REQ, nobody, Common::MSG_SOCIAL_SEARCH_RSP);
	EXPECT_EQ(none.res_size(), 0);
	EXPECT_EQ(none.num(), 0u);
}

TEST_F(SocialCommandsTest, TheEnemiesAreThoseWhoTookTheRolesArenaRank)
{
	ArenaCommands::ArenaLadder &ladder = world.Parts().Get<ArenaCommands::ArenaLadder>();
	ladder.built = true;
	ladder.byRank = {friendRole, heroRole};
	role(heroRole).parts.Get<ArenaCommands::ArenaState>().revenge.insert(friendRole);
	const Common::MsgSocialGetRelationRsp lists = Relations();
	ASSERT_EQ(lists.enemies_size(), 1);
	EXPECT_EQ(lists.enemies(0).id(), friendRole);
	EXPECT_EQ(lists.enemies(0).rank(), 1u);
	EXPECT_EQ(lists.enemies(0).name(), "friend");
}

TEST_F(SocialCommandsTest, ASparFightsBothFormationsAndChangesNothing)
{
	const Common::StUserBase before = role(heroRole).base;
	const std::vector<Common::StCardInfo> cards = role(heroRole).cards;
	const Common::MsgFightBeginNotify fought = Send<Common::MsgFightBeginNotify>(Common::MSG_SOCIAL_FIGHT_REQ,
		SparOf(friendRole), Common::MSG_SOCIAL_FIGHT_RSP);
	ASSERT_EQ(fought.mycards_size(), 1);
	ASSERT_EQ(fought.dstcards_size(), 1);
	EXPECT_EQ(fought.mycards(0).cardid(), 2001u);
	EXPECT_EQ(fought.dstcards(0).cardid(), 2002u);
	// The two sides' cards are told apart in the report.
	EXPECT_NE(fought.mycards(0).idx(), fought.dstcards(0).idx());
	std::set<uint32_t> attackers;
	for(const Common::StFightRound &round : fought.proc().rounds())
		for(const Common::StFightAttack &attack : round.attacks())
			attackers.insert(attack.attacker());
	EXPECT_EQ(attackers, (std::set<uint32_t>{fought.mycards(0).idx(), fought.dstcards(0).idx()}));

	EXPECT_EQ(role(heroRole).base.SerializeAsString(), before.SerializeAsString());
	ASSERT_EQ(role(heroRole).cards.size(), cards.size());
	EXPECT_EQ(role(heroRole).cards[0].SerializeAsString(), cards[0].SerializeAsString());
}

TEST_F(SocialCommandsTest, ASparNeedsAnotherRoleAndTwoFormations)
{
	EXPECT_EQ(Refusal(Common::MSG_SOCIAL_FIGHT_REQ, SparOf(4242)), NoSuchRoleError);
	EXPECT_EQ(Refusal(Common::MSG_SOCIAL_FIGHT_REQ, SparOf(heroRole)), SelfError);
	role(friendRole).cards.at(0).set_place(0);
	EXPECT_EQ(Refusal(Common::MSG_SOCIAL_FIGHT_REQ, SparOf(friendRole)), OpponentLineupError);
	role(heroRole).cards.at(0).set_place(0);
	EXPECT_EQ(Refusal(Common::MSG_SOCIAL_FIGHT_REQ, SparOf(friendRole)), NoFormationError);
}

TEST_F(SocialCommandsTest, ANewRoleFindsTheWelcomeMailAndTakesItsGiftOnce)
{
	const Common::MsgPushInfoRsp list = MailList();
	ASSERT_EQ(list.maillist_size(), 1);
	const Common::StPushInfo &welcome = list.maillist(0);
	EXPECT_EQ(welcome.type(), SystemMail);
	EXPECT_EQ(welcome.open(), 0u);
	EXPECT_FALSE(welcome.title().empty());
	ASSERT_EQ(welcome.items_size(), int(WelcomeGift().size()));
	for(size_t k = 0; k < WelcomeGift().size(); ++k)
	{
		EXPECT_EQ(welcome.items(int(k)).id(), WelcomeGift()[k].id);
		EXPECT_EQ(welcome.items(int(k)).num(), WelcomeGift()[k].num);
	}

	// Each gift joins the role's stack of its kind, once.
	const uint32_t energyItems = Stack(heroRole, 1001), stones = Stack(heroRole, 1016);
	const Common::MsgMailOperateRsp taken = Mail(MailOp(TakeAttachments, welcome.idx()));
	EXPECT_EQ(taken.ret(), 0u);
	EXPECT_EQ(taken.optype(), TakeAttachments);
	ASSERT_EQ(taken.item_s_size(), 2);
	EXPECT_EQ(taken.item_s(0).id(), 1001u);
	EXPECT_EQ(taken.item_s(0).num(), 2u) << "the count granted";
	EXPECT_NE(taken.item_s(0).uid(), 0u) << "the stack it joined";
	EXPECT_EQ(Stack(heroRole, 1001), energyItems + 2);
	EXPECT_EQ(Stack(heroRole, 1016), stones + 5);

	const std::string held = Held(heroRole);
	EXPECT_EQ(Refusal(Common::MSG_MAIL_OPERATE_REQ, MailOp(TakeAttachments, welcome.idx())), NoAttachmentError);
	EXPECT_EQ(Stack(heroRole, 1001), energyItems + 2);
	EXPECT_EQ(Stack(heroRole, 1016), stones + 5);
	EXPECT_EQ(Held(heroRole), held);
	const Common::MsgPushInfoRsp after = MailList();
	ASSERT_EQ(after.maillist_size(), 1);
	EXPECT_EQ(after.maillist(0).items_size(), 0);
	EXPECT_EQ(after.maillist(0).open(), 1u) << "taking reads it";

	// The friend's mail box is the friend's own.
	AsFriend();
	EXPECT_EQ(MailList().maillist(0).items_size(), 2);
}

TEST_F(SocialCommandsTest, AMessageWaitsInTheOtherRolesMailBoxOnly)
{
	const std::string heroHeld = Held(heroRole);
	const Common::MsgMailOperateRsp sent = Mail(MessageTo(friendRole, "  你好，切磋一下吧？\n明天见  "));
	EXPECT_EQ(sent.ret(), 0u);
	EXPECT_EQ(sent.optype(), SendMail);
	EXPECT_EQ(Held(heroRole), heroHeld) << "nothing changes in the sender's box";

	AsFriend();
	const Common::MsgPushInfoRsp list = MailList();
	ASSERT_EQ(list.maillist_size(), 2);
	const Common::StPushInfo &message = list.maillist(1);
	EXPECT_GT(message.idx(), list.maillist(0).idx());
	EXPECT_EQ(message.type(), PlayerMail);
	EXPECT_EQ(message.fromid(), heroRole);
	EXPECT_EQ(message.name(), "hero");
	EXPECT_EQ(message.icon(), 2001u);
	EXPECT_EQ(message.content(), "你好，切磋一下吧？\n明天见") << "trimmed";
	EXPECT_EQ(message.title(), "你好，切磋一下吧？") << "its first line";
	EXPECT_EQ(message.items_size(), 0);
	EXPECT_EQ(Refusal(Common::MSG_MAIL_OPERATE_REQ, MailOp(TakeAttachments, message.idx())), NoAttachmentError);

	// Read, then deleted; a deleted mail is no more.
	EXPECT_EQ(Mail(MailOp(ReadMail, message.idx())).optype(), ReadMail);
	EXPECT_EQ(box(friendRole).mails.at(message.idx()).open(), 1u);
	EXPECT_EQ(Mail(MailOp(DeleteMail, message.idx())).optype(), DeleteMail);
	EXPECT_FALSE(box(friendRole).mails.count(message.idx()));
	for(uint32_t op : {ReadMail, DeleteMail, TakeAttachments})
		EXPECT_EQ(Refusal(Common::MSG_MAIL_OPERATE_REQ, MailOp(op, message.idx())), NoSuchMailError) << op;
	EXPECT_EQ(Refusal(Common::MSG_MAIL_OPERATE_REQ, MailOp(7, list.maillist(0).idx())),
		LocalGameWorld::BadRequestError);

	// A long first line makes a title cut at a character's start.
	AsHero();
	ASSERT_EQ(Mail(MessageTo(friendRole, "一二三四五六七八九十十一")).ret(), 0u);
	EXPECT_EQ(box(friendRole).mails.rbegin()->second.title(), "一二三四五六七八九十");
}

TEST_F(SocialCommandsTest, AMessageThatMayNotBeSentReachesNobody)
{
	struct Case
	{
		const char *what;
		uint32_t to;
		std::string content;
		uint32_t error;
	} cases[] = {
		{"nothing but blanks", friendRole, " \n ", MessageRefusedError},
		{"a control character", friendRole, "hi\x1b[2J", MessageRefusedError},
		{"broken UTF-8", friendRole, "\xe4\xbd", MessageRefusedError},
		{"too long", friendRole, std::string(MessageText::MaxBytes + 1, 'x'), MessageRefusedError},
		{"to the role itself", heroRole, "hi", SelfError},
		{"to nobody", 4242, "hi", NoSuchRoleError},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::string friendHeld = Held(friendRole), heroHeld = Held(heroRole);
		EXPECT_EQ(Refusal(Common::MSG_MAIL_OPERATE_REQ, MessageTo(c.to, c.content)), c.error);
		EXPECT_EQ(Held(friendRole), friendHeld);
		EXPECT_EQ(Held(heroRole), heroHeld);
	}
}

// What a reply changes in another role happens only once the reply is sure
// to reach the caller.
TEST(SocialSettled, AReplyTooLargeForAFrameChangesNoOtherRole)
{
	struct Case
	{
		size_t bytes;
		bool sent;
	} cases[] = {{10, true}, {NetFrame::MaxReplyPayload + 1, false}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.bytes);
		Common::MsgPushInfoRsp list;
		list.add_maillist()->set_content(std::string(c.bytes, 'x'));
		bool changed = false;
		const WorldReply reply =
			Settled(WorldReply::Of(Common::MSG_PUSH_INFO_RSP, std::move(list)), [&changed] { changed = true; });
		EXPECT_EQ(changed, c.sent);
		EXPECT_EQ(reply.cmd, c.sent ? Common::MSG_PUSH_INFO_RSP : Common::MSG_COMM_RETURN_RSP);
	}
}

} // namespace
