/*
 * Exercises the table that ties a command id to the handler answering it, with small handlers
 * whose replies or side effects show which one ran. Rows are added, looked up with Find and run
 * directly, with no client or server between. For command ids and error numbers alike, the first
 * claim stays and a repeated one is logged.
 */
#include "server/CommandTable.h"

#include "server/LocalGameWorld.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

namespace {

// Differs from NamedAgain in nothing but the name it returns, which tells the test whose row was
// kept.
WorldReply Named(LocalGameWorld &, const Common::MsgUserRandNameReq &)
{
	Common::MsgUserRandNameRsp reply;
	reply.set_name("first");
	return WorldReply::Of(Common::MSG_USER_RAND_NAME_RSP, std::move(reply));
}

WorldReply NamedAgain(LocalGameWorld &, const Common::MsgUserRandNameReq &)
{
	Common::MsgUserRandNameRsp reply;
	reply.set_name("second");
	return WorldReply::Of(Common::MSG_USER_RAND_NAME_RSP, std::move(reply));
}

// Raises gold by one at each run, so the caller can see that its own role was passed on and not a
// copy.
WorldReply Rich(LocalGameWorld &, WorldRole &role, const Common::MsgUserBaseInfoReq &)
{
	role.base.set_gold(role.base.gold() + 1);
	return WorldReply::Of(Common::MSG_USERBASEINFO_RSP, Common::MsgUserBaseInfoRsp());
}

// Takes the role as const and returns its gold as the code, so the reply proves which role was
// read.
WorldReply Look(LocalGameWorld &, const WorldRole &role, const Common::MsgNewTaskReq &)
{
	Common::MsgNewTaskRsp reply;
	reply.set_code(role.base.gold());
	return WorldReply::Of(Common::MSG_NEWTASK_RSP, std::move(reply));
}

TEST(CommandTable, OneRowPerIdAndOneFilePerErrorNumber)
{
	// Has to exist before the repeated row is added, or the message would be missed.
	eng::LogCapture log;
	CommandTable table;
	table.On<Common::MsgUserRandNameReq>(Common::MSG_USER_RAND_NAME_REQ, Named);
	table.On<Common::MsgUserRandNameReq>(Common::MSG_USER_RAND_NAME_REQ, NamedAgain);
	table.OnRole<Common::MsgUserBaseInfoReq>(Common::MSG_USERBASEINFO_REQ, Rich);
	EXPECT_TRUE(log.contains("command 1015 already has a row"));
	EXPECT_EQ(table.Commands(), (std::vector<int>{Common::MSG_USER_RAND_NAME_REQ, Common::MSG_USERBASEINFO_REQ}));

	// The first row stays, and says what it reads and whether it needs a role.
	LocalGameWorld world;
	const CommandTable::Row *names = table.Find(Common::MSG_USER_RAND_NAME_REQ);
	ASSERT_NE(names, nullptr);
	EXPECT_EQ(names->role, CommandTable::RoleUse::None);
	EXPECT_EQ(names->requestType, Common::MsgUserRandNameReq::descriptor());
	// Null will do for the role because this row's use of it is None.
	WorldReply reply = names->run(world, nullptr, Common::MsgUserRandNameReq());
	EXPECT_EQ(static_cast<const Common::MsgUserRandNameRsp &>(*reply.body).name(), "first");
	const CommandTable::Row *base = table.Find(Common::MSG_USERBASEINFO_REQ);
	ASSERT_NE(base, nullptr);
	EXPECT_EQ(base->role, CommandTable::RoleUse::Changes);
	WorldRole role;
	base->run(world, &role, Common::MsgUserBaseInfoReq());
	EXPECT_EQ(role.base.gold(), 1u) << "the role it is handed";
	table.OnRoleRead<Common::MsgNewTaskReq>(Common::MSG_NEWTASK_REQ, Look);
	const CommandTable::Row *look = table.Find(Common::MSG_NEWTASK_REQ);
	ASSERT_NE(look, nullptr);
	EXPECT_EQ(look->role, CommandTable::RoleUse::Reads);
	reply = look->run(world, &role, Common::MsgNewTaskReq());
	// The 1 is the gold that Rich added to this same role above.
	EXPECT_EQ(static_cast<const Common::MsgNewTaskRsp &>(*reply.body).code(), 1u) << "it reads the role it is handed";
	EXPECT_EQ(table.Find(Common::MSG_ACCOUNT_LOGIN), nullptr);

	// Two files naming one number: the second claim is refused.
	table.Refuses({10401, 10402});
	// The refusal is per number: 10402 is turned down while 10501 from the same call is kept.
	table.Refuses({10402, 10501});
	EXPECT_EQ(table.Refusals(), (std::vector<uint32_t>{10401, 10402, 10501}));
	EXPECT_TRUE(log.contains("error 10402 is already another command file's"));
}

} // namespace
