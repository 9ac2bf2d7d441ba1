/*
 * Fills protobuf messages by hand, passes them to the paseMsg method of four record types and
 * compares the fields that come out. The values within one message all differ, so two swapped
 * assignments would fail a check. Friends and friend requests share one builder and one checker;
 * the other tests fill and check in place.
 */
#include "Classes/core/ActivityLevel.h"
#include "Classes/core/Enemy.h"
#include "Classes/core/FriendReq.h"
#include "Classes/core/SearchRole.h"

#include <gtest/gtest.h>

#include "Data.Struct.pb.h"

namespace {
// Fits any message type with these six setters, so both friend messages carry equal values and
// ExpectFriend can judge either.
template <class Msg>
Msg Friend()
{
	Msg msg;
	msg.set_id(880);
	msg.set_time(1700000000);
	msg.set_name("云游子");
	msg.set_lv(31);
	msg.set_cid(1002);
	msg.set_fighting(12000);
	return msg;
}

void ExpectFriend(const FriendReq &out)
{
	EXPECT_EQ(out.id, 880u);
	EXPECT_EQ(out.time, 1700000000u);
	EXPECT_EQ(out.name, "云游子");
	EXPECT_EQ(out.lv, 31u);
	EXPECT_EQ(out.cid, 1002u);
	EXPECT_EQ(out.fighting, 12000u);
}
}

TEST(FriendReq, FriendsAndRequestsFillTheSameRecord)
{
	FriendReq fromFriend;
	fromFriend.paseMsg(Friend<Common::StOneFriend>());
	ExpectFriend(fromFriend);
	FriendReq fromRequest;
	fromRequest.paseMsg(Friend<Common::StFriendReq>());
	ExpectFriend(fromRequest);
}

TEST(Enemy, TakesRankBesideTheFriendFields)
{
	Common::StOneEnemy msg;
	msg.set_id(9);
	msg.set_time(60);
	msg.set_name("魔");
	msg.set_lv(40);
	msg.set_cid(1001);
	msg.set_rank(3);
	msg.set_fighting(15000);
	Enemy enemy;
	enemy.paseMsg(msg);
	EXPECT_EQ(enemy.id, 9u);
	EXPECT_EQ(enemy.time, 60u);
	EXPECT_EQ(enemy.name, "魔");
	EXPECT_EQ(enemy.lv, 40u);
	EXPECT_EQ(enemy.cid, 1001u);
	EXPECT_EQ(enemy.rank, 3u);
	EXPECT_EQ(enemy.fighting, 15000u);
}

TEST(SearchRole, TakesTheSearchResult)
{
	Common::StSearchRole msg;
	msg.set_id(12);
	msg.set_name("剑");
	msg.set_lv(5);
	msg.set_cid(1002);
	// This message calls the field fight, where the friend and enemy messages have fighting.
	msg.set_fight(777);
	SearchRole role;
	role.paseMsg(msg);
	EXPECT_EQ(role.id, 12u);
	EXPECT_EQ(role.name, "剑");
	EXPECT_EQ(role.lv, 5u);
	EXPECT_EQ(role.cid, 1002u);
	EXPECT_EQ(role.fight, 777u);
}

TEST(ActivityLevel, TakesTheStageAndItsTriesLeft)
{
	Common::StActivityLevel msg;
	msg.set_levelid(80010);
	msg.set_num(2);
	ActivityLevel stage;
	stage.paseMsg(msg);
	EXPECT_EQ(stage.levelid, 80010u);
	EXPECT_EQ(stage.num, 2u);
}
