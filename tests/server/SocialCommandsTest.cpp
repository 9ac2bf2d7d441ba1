/*
 * Tests friend requests and sparring between two roles of one world. The fixture holds a single
 * session, so all requests go out as the hero, the role entered last. Replies are checked as the
 * client would read them, and then the roles are read directly in the world to see what was stored
 * or left alone. Some tests also write to the roles first, to set up a friendship or an empty
 * formation.
 */
#include "server/SocialCommands.h"

#include "tests/server/WorldFixture.h"

#include <set>

namespace {

using namespace SocialCommands;

// Two roles of one world in the game; the fixture plays the hero.
class SocialCommandsTest : public WorldFixture
{
protected:
	void SetUp() override
	{
		WorldFixture::SetUp();
		// Registering a player moves the fixture's session to that account. The friend therefore
		// has to come first; with the order swapped, the tests would send their requests as the
		// friend.
		friendRole = NewPlayer("friend", "Friend", 2002);
		ASSERT_EQ(Enter(friendRole).retcode(), 0u);
		heroRole = NewPlayer("hero", "Hero", 2001);
		ASSERT_EQ(Enter(heroRole).retcode(), 0u);
	}

	// The id must belong to an existing role, as the result of the lookup is used unchecked. The
	// reference is to the world's own role, so changes made through it are seen by later requests.
	LocalGameWorld::Role &role(uint32_t id) { return *world.FindRole(id); }

	static Common::MsgSocialAddFriendReq AddOf(uint32_t roleId)
	{
		Common::MsgSocialAddFriendReq request;
		request.set_roleid(roleId);
		return request;
	}

	static Common::MsgSocialFightReq SparOf(uint32_t roleId)
	{
		Common::MsgSocialFightReq request;
		request.set_roleid(roleId);
		return request;
	}

	// Also fails the test when the answer is not the common error reply, so an accepted request
	// can't pass for a refusal.
	uint32_t Refusal(int cmd, const google::protobuf::Message &request) { return ErrorOf(cmd, &request); }

	uint32_t heroRole = 0;
	uint32_t friendRole = 0;
};

TEST_F(SocialCommandsTest, AFriendRequestWaitsWithTheRoleItIsSentTo)
{
	const Common::MsgSocailActionRsp sent =
		Send<Common::MsgSocailActionRsp>(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddOf(friendRole), Common::MSG_SOCIAL_ACTION_RSP);
	EXPECT_EQ(sent.res(), 0u);
	EXPECT_EQ(sent.msgtype(), uint32_t(Common::MSG_SOCIAL_ADD_FIREND_REQ));
	// Find, unlike Get, doesn't create the record, so a null here would mean the request never
	// reached this role.
	const SocialState *theirs = role(friendRole).parts.Find<SocialState>();
	ASSERT_TRUE(theirs);
	EXPECT_EQ(theirs->requests.size(), 1u);
	EXPECT_TRUE(theirs->requests.count(heroRole));
	// The sender's own state holds no request.
	const SocialState *own = role(heroRole).parts.Find<SocialState>();
	EXPECT_TRUE(!own || own->requests.empty());

	// The same request again must be refused and must not add a second entry.
	EXPECT_EQ(Refusal(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddOf(friendRole)), RequestWaitingError);
	EXPECT_EQ(theirs->requests.size(), 1u);
}

TEST_F(SocialCommandsTest, AFriendRequestIsRefusedWithoutAnotherRoleToBefriend)
{
	// The friendship is entered only on the friend's side, so the refusal below has to come from
	// the record of the role being asked.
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
	EXPECT_TRUE(role(friendRole).parts.Get<SocialState>().requests.empty());
	EXPECT_TRUE(role(heroRole).parts.Get<SocialState>().requests.empty());
}

TEST_F(SocialCommandsTest, ASparFightsBothFormationsAndChangesNothing)
{
	// Copies, not references: a reference would follow any change the spar made and the comparison
	// at the end would prove nothing.
	const Common::StUserBase before = role(heroRole).base;
	const std::vector<Common::StCardInfo> cards = role(heroRole).cards;
	const Common::MsgFightBeginNotify fought =
		Send<Common::MsgFightBeginNotify>(Common::MSG_SOCIAL_FIGHT_REQ, SparOf(friendRole), Common::MSG_SOCIAL_FIGHT_RSP);
	ASSERT_EQ(fought.mycards_size(), 1);
	ASSERT_EQ(fought.dstcards_size(), 1);
	EXPECT_EQ(fought.mycards(0).cardid(), 2001u);
	EXPECT_EQ(fought.dstcards(0).cardid(), 2002u);
	// The two sides' cards are told apart in the report.
	EXPECT_NE(fought.mycards(0).idx(), fought.dstcards(0).idx());
	// Gathers who struck at least once. Equality with the two cards shows that both sides fought
	// and that no attacker is missing from the lists sent.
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
	// Place 0 is the reserve, and this is the friend's only card, so the friend now has no
	// formation to fight with.
	role(friendRole).cards.at(0).set_place(0);
	EXPECT_EQ(Refusal(Common::MSG_SOCIAL_FIGHT_REQ, SparOf(friendRole)), OpponentLineupError);
	// Both formations are empty now, and the role's own lack is reported ahead of the opponent's.
	role(heroRole).cards.at(0).set_place(0);
	EXPECT_EQ(Refusal(Common::MSG_SOCIAL_FIGHT_REQ, SparOf(friendRole)), NoFormationError);
}

} // namespace
