#include "server/LocalGameServer.h"

#include "tests/server/ShippedTables.h"

#include "Classes/core/ClientConfig.h"
#include "Classes/core/LoginSecrets.h"
#include "Classes/core/NetFrame.h"
#include "Classes/core/md5.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <list>
#include <string>
#include <vector>

namespace {

const std::string Password = "kapse";

// The local server on a free port over the shipped tables, spoken to over
// real HTTP the way the client frames its requests.
class LocalGameServerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(tables.isLoaded());
		ASSERT_TRUE(server.isRunning());
	}

	// Posts one request frame; the reply unframed, or nothing when the
	// exchange failed or the frame is cut.
	std::optional<NetFrame::Reply> Post(const std::string &path, int cmd, const std::string &payload)
	{
		httplib::Client client("127.0.0.1", port());
		client.set_connection_timeout(5);
		client.set_read_timeout(5);
		httplib::Result result = client.Post(path, NetFrame::Pack(cmd, payload), "application/octet-stream");
		if(!result || result->status != 200)
			return std::nullopt;
		return NetFrame::Unpack(result->body.data(), result->body.size());
	}

	template <class Rsp>
	Rsp Exchange(const std::string &path, int cmd, const google::protobuf::Message &request, int expectedCmd)
	{
		Rsp reply;
		std::optional<NetFrame::Reply> frame = Post(path, cmd, request.SerializeAsString());
		if(!frame)
		{
			ADD_FAILURE() << "no reply to " << cmd;
			return reply;
		}
		EXPECT_EQ(frame->cmd, expectedCmd);
		EXPECT_EQ(static_cast<size_t>(frame->len), frame->payload.size()) << "the length counts the payload only";
		EXPECT_TRUE(reply.ParseFromString(frame->payload));
		return reply;
	}

	uint32_t SignIn(const std::string &path, const std::string &name)
	{
		Common::MsgAccountLogin request;
		request.set_accountid(name);
		request.set_hashedpwd(md5(std::string(LoginSecrets::DefaultSalt) + Password).toString());
		return Exchange<Common::MsgAccountLoginRsp>(path, Common::MSG_ACCOUNT_LOGIN, request, Common::MSG_ACCOUNT_LOGIN_RSP)
		    .loginres();
	}

	uint32_t Register(const std::string &path, const std::string &name)
	{
		Common::MsgRegisterAccount request;
		request.set_accountid(name);
		request.set_hashedpwd(Password);
		return Exchange<Common::MsgRegisterAccountRsp>(path, Common::MSG_REGISTER_ACCOUNT, request,
		    Common::MSG_REGISTER_ACCOUNT_RSP)
		    .regres();
	}

	int port() const { return server.getPort(); }

	eng::LogCapture log;
	ShippedTables tables;
	LocalGameServer server{0, LocalGameWorld::Options()};
};

TEST_F(LocalGameServerTest, AnswersTheSignInRoadOverHttpWithOneWorldPerPath)
{
	EXPECT_EQ(SignIn("/", "Hero"), 1u) << "nobody is registered at first";
	EXPECT_EQ(Register("/", "hero"), 0u);
	EXPECT_EQ(SignIn("/", "Hero"), 0u);
	EXPECT_EQ(SignIn("/s2", "Hero"), 1u) << "another configured server keeps its own accounts";
	EXPECT_EQ(Register("/s2", "hero"), 0u);
	EXPECT_EQ(SignIn("/s2", "hero"), 0u);
}

TEST_F(LocalGameServerTest, UnknownAndCutRequestsGetTheCommonError)
{
	struct Case
	{
		std::string body;
		uint32_t errorId;
		const char *why;
	};
	const Case cases[] = {
	    {NetFrame::Pack(3050, ""), LocalGameWorld::UnknownCommandError, "a command the server does not know"},
	    {std::string("\x03\x00\x00", 3), LocalGameWorld::UnknownCommandError, "a body shorter than its header"},
	    {NetFrame::Pack(Common::MSG_ACCOUNT_LOGIN, std::string("\x0a\x09hero", 6)), LocalGameWorld::BadRequestError,
	        "a message whose text runs past the end"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		httplib::Client client("127.0.0.1", port());
		httplib::Result result = client.Post("/", c.body, "application/octet-stream");
		ASSERT_TRUE(result);
		std::optional<NetFrame::Reply> frame = NetFrame::Unpack(result->body.data(), result->body.size());
		ASSERT_TRUE(frame);
		EXPECT_EQ(frame->cmd, Common::MSG_COMM_RETURN_RSP);
		Common::MsgCommReturnRsp error;
		ASSERT_TRUE(error.ParseFromString(frame->payload));
		EXPECT_EQ(error.errorid(), c.errorId);
	}
}

TEST_F(LocalGameServerTest, LogsOneLinePerRequestAndReplyWithoutSecrets)
{
	Register("/", "hero");
	SignIn("/", "hero");
	const std::string digest = md5(std::string(LoginSecrets::DefaultSalt) + Password).toString();
	int requests = 0;
	int replies = 0;
	for(const std::string &line : log.lines())
	{
		EXPECT_EQ(line.find(Password), std::string::npos) << line;
		EXPECT_EQ(line.find(digest), std::string::npos) << line;
		requests += line.find(" <- ") != std::string::npos;
		replies += line.find(" -> ") != std::string::npos;
	}
	EXPECT_EQ(requests, 2);
	EXPECT_EQ(replies, 2);
	EXPECT_TRUE(log.contains("1006 MsgRegisterAccount"));
	EXPECT_TRUE(log.contains("1009 MsgAccountLoginRsp"));
}

TEST(LocalGameServerAddress, TakesTheFirstServerOnThisMachine)
{
	struct Case
	{
		std::vector<std::string> urls;
		int found;
		int port;
		const char *why;
	};
	const Case cases[] = {
	    {{"http://127.0.0.1:8642/", "http://127.0.0.1:8642/s2"}, 0, 8642, "the first of two paths on one port"},
	    {{"http://example.org:8642/", "http://localhost:9000"}, 1, 9000, "a remote server is passed over"},
	    {{"http://127.0.0.1/"}, 0, 80, "no port is the HTTP port"},
	    {{"http://127.0.0.10:8642/", "http://127.0.0.1:7000/x"}, 1, 7000, "127.0.0.10 is another host"},
	    {{"http://127.0.0.1:abc/", "http://127.0.0.1:70000/", "http://127.0.0.1:/"}, -1, 0, "no valid port"},
	    {{}, -1, 0, "no server at all"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		std::list<Server> servers;
		for(const std::string &url : c.urls)
			servers.push_back(Server{static_cast<int>(servers.size()) + 1, "server", url});
		int port = 0;
		const Server *found = LocalGameServer::FindLocalServer(servers, port);
		if(c.found < 0)
		{
			EXPECT_EQ(found, nullptr);
			continue;
		}
		ASSERT_NE(found, nullptr);
		EXPECT_EQ(found->serverid, c.found + 1);
		EXPECT_EQ(port, c.port);
	}
}

} // namespace
