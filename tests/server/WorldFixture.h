#pragma once

#include "server/LocalGameWorld.h"

#include "Classes/core/LoginSecrets.h"
#include "Classes/core/md5.h"
#include "Classes/protocol/CommandBodies.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "tests/server/ShippedTables.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

#include <string>

inline const std::string Password = "kapse";

inline std::string SignInDigest(const std::string &password)
{
	return md5(std::string(LoginSecrets::DefaultSalt) + password).toString();
}

// A world whose new roles start past the tutorial at `level`, their cards too.
inline LocalGameWorld::Options StartedAt(uint32_t level)
{
	LocalGameWorld::Options options;
	options.startLevel = level;
	options.tutorialStep = 48;
	return options;
}

// A client of a world of its own, for tests that play two worlds the same
// way: from registration it enters a new role, then sends requests with its
// session and hands back each reply's body in wire form.
class OtherWorldClient
{
public:
	explicit OtherWorldClient(LocalGameWorld::Options options = {})
		: world(std::move(options))
	{
	}

	// The body of the answer, serialized; empty when it has none.
	std::string Send(int cmd, const google::protobuf::Message &request)
	{
		WorldReply reply = world.Handle(cmd, &request, {token});
		if(!reply.session.empty())
			token = reply.session;
		return reply.body ? reply.body->SerializeAsString() : std::string();
	}

	// Registers "hero", creates the role "Hero" of `cardId` and enters it;
	// false when a step is refused.
	bool EnterNewRole(uint32_t cardId)
	{
		Common::MsgRegisterAccount account;
		account.set_accountid("hero");
		account.set_hashedpwd(Password);
		Common::MsgRegisterAccountRsp registered;
		if(!registered.ParseFromString(Send(Common::MSG_REGISTER_ACCOUNT, account)))
			return false;
		Common::MsgUserCreateReq create;
		create.set_uin(registered.uin());
		create.set_rname("Hero");
		create.set_cardid(cardId);
		Common::MsgUserCreateRsp created;
		if(!created.ParseFromString(Send(Common::MSG_USER_CREATE_REQ, create)) || created.res() != 0)
			return false;
		Common::MsgUserLoginReq enter;
		enter.set_roleid(created.roleid());
		Common::MsgUserLoginRsp entered;
		return entered.ParseFromString(Send(Common::MSG_USER_LOGIN_REQ, enter)) && entered.retcode() == 0;
	}

	LocalGameWorld world;

private:
	std::string token;
};

// What `play` gets from a new role of profession card 2001 is decided by the
// world's seed: two worlds of the default seed get the same, a world of
// another seed something else.
template <class Play>
void ExpectTheSeedDecides(Play play)
{
	OtherWorldClient first, again;
	LocalGameWorld::Options other;
	other.seed = 2;
	OtherWorldClient reseeded(other);
	for(OtherWorldClient *client : {&first, &again, &reseeded})
		ASSERT_TRUE(client->EnterNewRole(2001));
	const std::string played = play(first);
	EXPECT_EQ(play(again), played);
	EXPECT_NE(play(reseeded), played);
}

// A local world over the shipped tables, driven request by request as the
// client drives it; each test starts with no accounts. The
// fixture plays one client: it keeps the session its last sign-in or
// registration opened and sends it with every request, as a cookie would.
class WorldFixture : public ::testing::Test
{
protected:
	explicit WorldFixture(LocalGameWorld::Options options = {}) : world(std::move(options)) {}

	void SetUp() override { ASSERT_TRUE(tables.isLoaded()); }
	// A layout read by a test waits in the frame's pool; no frame runs here.
	void TearDown() override { eng::AutoreleasePool::getInstance().drainAll(); }

	// The world's answer for the fixture's client, which takes up a session
	// the answer opens.
	WorldReply Handle(int cmd, const google::protobuf::Message *request)
	{
		WorldReply reply = world.Handle(cmd, request, {session});
		if(!reply.session.empty())
			session = reply.session;
		return reply;
	}

	// Sends one request and reads the reply as Rsp, checking that the reply
	// travels under the command whose body it is.
	template <class Rsp>
	Rsp Send(int cmd, const google::protobuf::Message &request, int expectedCmd)
	{
		WorldReply reply = Handle(cmd, &request);
		EXPECT_EQ(reply.cmd, expectedCmd) << "answer to " << cmd;
		Rsp out;
		if(!reply.body)
		{
			ADD_FAILURE() << "no body in the answer to " << cmd;
			return out;
		}
		const google::protobuf::Message *prototype = CommandBodies::Prototype(reply.cmd);
		EXPECT_TRUE(prototype && prototype->GetDescriptor() == reply.body->GetDescriptor())
		    << reply.body->GetDescriptor()->name() << " under " << reply.cmd;
		// Through the wire form, as the client reads it.
		EXPECT_TRUE(out.ParseFromString(reply.body->SerializeAsString()));
		return out;
	}

	Common::MsgRegisterAccountRsp Register(const std::string &name, const std::string &password)
	{
		Common::MsgRegisterAccount request;
		request.set_accountid(name);
		request.set_hashedpwd(password);
		return Send<Common::MsgRegisterAccountRsp>(Common::MSG_REGISTER_ACCOUNT, request, Common::MSG_REGISTER_ACCOUNT_RSP);
	}

	Common::MsgAccountLoginRsp SignIn(const std::string &name, const std::string &digest)
	{
		Common::MsgAccountLogin request;
		request.set_accountid(name);
		request.set_hashedpwd(digest);
		return Send<Common::MsgAccountLoginRsp>(Common::MSG_ACCOUNT_LOGIN, request, Common::MSG_ACCOUNT_LOGIN_RSP);
	}

	Common::MsgUserCreateRsp CreateRole(uint32_t uin, const std::string &name, uint32_t cardId)
	{
		Common::MsgUserCreateReq request;
		request.set_uin(uin);
		request.set_rname(name);
		request.set_cardid(cardId);
		return Send<Common::MsgUserCreateRsp>(Common::MSG_USER_CREATE_REQ, request, Common::MSG_USER_CREATE_RSP);
	}

	Common::MsgUserLoginRsp Enter(uint32_t roleId)
	{
		Common::MsgUserLoginReq request;
		request.set_roleid(roleId);
		return Send<Common::MsgUserLoginRsp>(Common::MSG_USER_LOGIN_REQ, request, Common::MSG_USER_LOGIN_RSP);
	}

	Common::MsgUserRandNameRsp RandomName()
	{
		return Send<Common::MsgUserRandNameRsp>(Common::MSG_USER_RAND_NAME_REQ, Common::MsgUserRandNameReq(),
		    Common::MSG_USER_RAND_NAME_RSP);
	}

	// A registered account with one role of `cardId`; returns the role id.
	uint32_t NewPlayer(const std::string &account, const std::string &role, uint32_t cardId)
	{
		const uint32_t uin = Register(account, Password).uin();
		const Common::MsgUserCreateRsp created = CreateRole(uin, role, cardId);
		EXPECT_EQ(created.res(), 0u) << role;
		return created.roleid();
	}

	uint32_t ErrorOf(int cmd, const google::protobuf::Message *request)
	{
		WorldReply reply = Handle(cmd, request);
		EXPECT_EQ(reply.cmd, Common::MSG_COMM_RETURN_RSP);
		const auto *error = dynamic_cast<const Common::MsgCommReturnRsp *>(reply.body.get());
		return error ? error->errorid() : 0;
	}

	Common::MsgUserBaseInfoRsp BaseInfo()
	{
		return Send<Common::MsgUserBaseInfoRsp>(Common::MSG_USERBASEINFO_REQ, Common::MsgUserBaseInfoReq(),
		    Common::MSG_USERBASEINFO_RSP);
	}

	eng::LogCapture log;
	ShippedTables tables;
	LocalGameWorld world;
	std::string session;
};
