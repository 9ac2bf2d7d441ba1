/*
 * Runs a local game server on a loopback port and checks its replies, session cookies, connection
 * limits, held state and log. The fixture starts one server with two paths and gives each path a
 * player, whose cookie carries its session from one request to the next. Order therefore matters:
 * a player registers or signs in before it sends a request bound to a role. Tests about bytes on
 * the wire use raw connections instead. Two tests stand outside the fixture, one because it needs
 * short time limits, the other because it only reads lists of configured servers.
 */
#include "server/LocalGameServer.h"

#include "server/LoginCommands.h"
#include "tests/server/HttpPlayer.h"
#include "tests/server/RawConnection.h"
#include "tests/server/ShippedTables.h"

#include "Classes/core/ClientConfig.h"
#include "Classes/core/LoginSecrets.h"
#include "Classes/core/NetFrame.h"
#include "Classes/core/md5.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Shared by the fixture, the time limit test and the count of worlds, so a path added here also
// raises the number of worlds expected.
const std::vector<std::string> Paths = {"/", "/s2"};

// The credential a sign-in sends. The salt comes before the password, and both the order and the
// salt must match what the server computes, or every sign-in here is refused.
std::string SignInDigest()
{
	return md5(std::string(LoginSecrets::DefaultSalt) + HttpPlayer::Password).toString();
}

// The local server on a free port over the shipped tables, spoken to over
// real HTTP by players on its two paths.
class LocalGameServerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The members are already built when SetUp runs. A failed ASSERT here keeps the test body
		// from running against missing tables or a server that did not start.
		ASSERT_TRUE(tables.isLoaded());
		ASSERT_TRUE(server.isRunning());
	}

	int port() const { return server.getPort(); }

	// The players raise their coins with the GM command.
	static LocalGameWorld::Options WithGm()
	{
		LocalGameWorld::Options options;
		options.gm = true;
		return options;
	}

	// Declaration order is construction order: the log capture and the tables exist before the
	// server, and the server before the players, who ask it for its port. Destruction runs
	// backwards, so the players go first.
	eng::LogCapture log;
	ShippedTables tables;
	// Port 0 leaves the choice to the system, so the real number has to be read from getPort().
	LocalGameServer server{0, WithGm(), Paths};
	HttpPlayer first{server.getPort(), "/"};
	HttpPlayer second{server.getPort(), "/s2"};
};

TEST_F(LocalGameServerTest, AnswersTheSignInRoadOverHttpWithOneWorldPerPath)
{
	EXPECT_EQ(first.SignIn("Hero"), 1u) << "nobody is registered at first";
	// Registered in lower case and signed in as "Hero" below: the account is found whatever the
	// case of its letters.
	EXPECT_EQ(first.Register("hero"), 0u);
	EXPECT_EQ(first.SignIn("Hero"), 0u);
	EXPECT_EQ(second.SignIn("Hero"), 1u) << "another configured server keeps its own accounts";
	EXPECT_EQ(second.Register("hero"), 0u);
	EXPECT_EQ(second.SignIn("hero"), 0u);
}

TEST_F(LocalGameServerTest, PathsOfNoConfiguredServerAreNotFound)
{
	const LocalGameServer::Held before = server.GetHeld();
	EXPECT_EQ(before.worlds, Paths.size());
	// Near misses of "/s2" (another number, another case, a trailing slash) show that paths match
	// exactly. The last one, 5,001 bytes long, is there for the log check below.
	for(const std::string &path : std::vector<std::string>{"/s3", "/S2", "/s2/", "/" + std::string(5000, 'p')})
	{
		// Cut to eight characters so that a failure does not print the 5,001-byte path.
		SCOPED_TRACE(path.substr(0, 8));
		EXPECT_EQ(first.PostBody(NetFrame::Pack(Common::MSG_USER_RAND_NAME_REQ, ""), path).status, 404);
	}
	EXPECT_EQ(server.GetHeld(), before) << "no world is made for a path nobody configured";
	for(const std::string &line : log.lines())
		EXPECT_LT(line.size(), 200u) << "a long path is cut in the log";
}

TEST_F(LocalGameServerTest, ConfiguredLocalServersNameThePaths)
{
	std::list<Server> servers;
	for(const char *url : {"http://127.0.0.1:8642/", "http://127.0.0.1:8642/s2", "http://example.org:8642/s3",
		     "http://localhost:9000", "http://127.0.0.1:8642/s2", "http://127.0.0.1:abc/s4"})
		servers.push_back(Server{static_cast<int>(servers.size()) + 1, "server", url});
	// Six URLs leave two paths: the remote host and the unreadable port add none, the repeated
	// "/s2" counts once, and localhost:9000 brings nothing new.
	EXPECT_EQ(LocalGameServer::LocalPaths(servers), (std::vector<std::string>{"/", "/s2"}));
}

TEST_F(LocalGameServerTest, BodiesThatAreNoRequestFrameGetTheCommonError)
{
	struct Case
	{
		std::string body;
		uint32_t errorId;
		const char *why;
	};
	std::string longer = NetFrame::Pack(Common::MSG_USER_RAND_NAME_REQ, "");
	longer += "extra";
	std::string shorter = NetFrame::Pack(Common::MSG_USER_RAND_NAME_REQ, "abcd");
	shorter[0] = static_cast<char>(shorter.size() - 1);
	// The explicit lengths keep zero bytes and broken text intact. In the last case the bytes 0a
	// 09 announce field 1 as a text of 9 bytes while only the 4 of "hero" follow, so the frame
	// itself is whole and the message inside it cannot be decoded.
	const Case cases[] = {
	    {NetFrame::Pack(9999, ""), LocalGameWorld::UnknownCommandError, "a command of no feature"},
	    {std::string("\x03\x00\x00", 3), LocalGameWorld::BadRequestError, "a body shorter than a header"},
	    {std::string(), LocalGameWorld::BadRequestError, "no body at all"},
	    {longer, LocalGameWorld::BadRequestError, "more bytes than the frame states"},
	    {shorter, LocalGameWorld::BadRequestError, "fewer bytes than the frame states"},
	    {NetFrame::Pack(Common::MSG_ACCOUNT_LOGIN, std::string("\x0a\x09hero", 6)), LocalGameWorld::BadRequestError,
	        "a message whose text runs past the end"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		EXPECT_EQ(first.ErrorOf(c.body), c.errorId);
	}
}

TEST_F(LocalGameServerTest, SignInSetsASessionCookieForItsOwnPathThatNeverReachesTheLog)
{
	ASSERT_EQ(second.Register("hero"), 0u);
	// Cleared so that the cookie read below can only come from this sign-in, not from the
	// registration.
	second.cookie.clear();
	Common::MsgAccountLogin request;
	request.set_accountid("hero");
	request.set_hashedpwd(SignInDigest());
	// Posted by hand because the test needs the raw Set-Cookie header.
	const HttpPlayer::Posted posted = second.PostBody(NetFrame::Pack(Common::MSG_ACCOUNT_LOGIN, request.SerializeAsString()));
	// rfind with position 0 can match only at the start, so this is a prefix test.
	ASSERT_EQ(posted.setCookie.rfind("session=", 0), 0u) << posted.setCookie;
	EXPECT_NE(posted.setCookie.find("; Path=/s2"), std::string::npos);
	EXPECT_NE(posted.setCookie.find("; HttpOnly"), std::string::npos);
	const std::string token = second.cookie.substr(std::string("session=").size());
	EXPECT_EQ(token.size(), 32u);
	for(const std::string &line : log.lines())
		EXPECT_EQ(line.find(token), std::string::npos) << line;
	// A refused sign-in opens nothing.
	second.cookie.clear();
	EXPECT_EQ(second.SignIn("nobody"), 1u);
	EXPECT_TRUE(second.cookie.empty());
}

TEST_F(LocalGameServerTest, RoleBoundRequestsWithoutASessionOfTheirServerAreRefused)
{
	// Both players hold live sessions at the same time, so the second cookie is genuine but
	// belongs to the other path's world.
	first.NewPlayer("hero");
	const std::string heroOnFirst = first.cookie;
	second.NewPlayer("other");
	const std::string otherOnSecond = second.cookie;
	struct Case
	{
		std::string cookie;
		const char *why;
	};
	// substr(8) drops the eight characters of "session=", so the last case sends a valid token as
	// "other=..." and shows that the cookie's name has to match too.
	const Case cases[] = {
		{"", "no cookie"},
		{otherOnSecond, "the session of another server"},
		{"session=" + std::string(32, 'f'), "a made-up session"},
		{"other=" + heroOnFirst.substr(8), "the token under another cookie name"},
	};
	Common::MsgGmCommandReq gm;
	gm.set_cmdstr("addgold 5");
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		first.cookie = c.cookie;
		EXPECT_EQ(first.ErrorOf(NetFrame::Pack(Common::MSG_GM_COMMAND_REQ, gm.SerializeAsString())),
			LocalGameWorld::NoSessionError);
		EXPECT_EQ(first.ErrorOf(NetFrame::Pack(Common::MSG_USERBASEINFO_REQ, "")), LocalGameWorld::NoSessionError);
	}
	// Both sessions in one header, as a client holding cookies for "/" and "/s2" sends them.
	first.cookie = otherOnSecond + "; " + heroOnFirst;
	// The other server's token stands first in that header, so the server has to look past a
	// session it does not know to find its own.
	EXPECT_EQ(first.Base().name(), "hero");
	// Had the four refused "addgold 5" commands gone through, the balance would be 20 higher.
	EXPECT_EQ(first.Base().gold(), LoginCommands::StartingGold) << "the refused commands changed nothing";
}

TEST_F(LocalGameServerTest, AnOversizedBodyIsRefusedBeforeItIsReadAndTheServerGoesOnAnswering)
{
	struct Case
	{
		std::string head;
		const char *why;
	};
	// The first request can be refused from its header alone, as 67108864 is 64 * 1024 * 1024. The
	// second states no total: its chunk size is hexadecimal, 1,048,576 bytes, so the 256 KB sent
	// below end inside the first chunk and the server must count as it reads.
	const Case cases[] = {
		{"POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 67108864\r\n\r\n", "a stated length of 64 MB"},
		{"POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n", "chunks without end"},
	};
	const std::string part(256 * 1024, 'x');
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		RawConnection connection(port());
		ASSERT_TRUE(connection.isOpen());
		ASSERT_TRUE(connection.send(c.head));
		// A quarter of a megabyte of the body: far from all of it, more than the limit.
		connection.send(part);
		// The send above may fail when the server has already answered and closed, so its result
		// is ignored and the reply decides.
		const std::string reply = connection.receive(5s);
		EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply.substr(0, 80);
		EXPECT_TRUE(connection.isClosedByServer()) << "the rest of the body is never read";
	}
	first.NewPlayer("hero");
	EXPECT_EQ(first.Base().name(), "hero");
}

TEST_F(LocalGameServerTest, ARequestIsAnsweredWhileManyTricklingConnectionsAreOpen)
{
	// Far more than the threads a fixed pool would have; each sends part of a header.
	std::vector<std::unique_ptr<RawConnection>> trickling;
	for(int i = 0; i < 64; ++i)
	{
		trickling.push_back(std::make_unique<RawConnection>(port()));
		// The last header line has no line end, so the request stays unfinished and its connection
		// stays open.
		ASSERT_TRUE(trickling.back()->send("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: a"));
	}
	// Every one of them taken up by the server before the request comes.
	for(int i = 0; i < 5000 && server.getOpenConnections() < trickling.size(); ++i)
		std::this_thread::sleep_for(1ms);
	// The wait above gives up after 5,000 sleeps of 1 ms. The count is exact, so the fixture's
	// players must not hold a connection open at this point.
	ASSERT_EQ(server.getOpenConnections(), trickling.size());
	first.NewPlayer("hero");
	EXPECT_EQ(first.Base().name(), "hero");
	// Answered while every trickling connection was still open: the answer did
	// not wait for any of them to time out.
	size_t stillOpen = 0;
	for(const auto &connection : trickling)
		stillOpen += connection->isClosedByServer() ? 0 : 1;
	EXPECT_EQ(stillOpen, trickling.size());
}

TEST(LocalGameServerLimits, SlowAndIdleConnectionsAreClosed)
{
	ShippedTables tables;
	HttpFront::Limits limits;
	// Half a second keeps the test short, yet is well above the 100 ms between the lines sent
	// below, so a gap between two lines does not use up the idle time.
	limits.requestTime = 500ms;
	limits.idleTime = 500ms;
	LocalGameServer server(0, LocalGameWorld::Options(), Paths, limits);
	ASSERT_TRUE(server.isRunning());
	RawConnection idle(server.getPort());
	RawConnection trickling(server.getPort());
	ASSERT_TRUE(trickling.send("POST / HTTP/1.1\r\n"));
	// A byte every 100 ms: each read is quick, the request never ends.
	bool cut = false;
	// At most 100 rounds of about 100 ms, some ten seconds against a request time of half a
	// second.
	for(int i = 0; i < 100 && !cut; ++i)
	{
		trickling.send("X-Slow: a\r\n");
		// Serves as the pause between two lines and also lets the connection notice that the
		// server has closed it.
		trickling.receive(100ms);
		cut = trickling.isClosedByServer();
	}
	EXPECT_TRUE(cut) << "a request that never ends is cut off";
	// This connection was opened before the loop above, so its idle time has been running since
	// then.
	idle.receive(5s);
	EXPECT_TRUE(idle.isClosedByServer()) << "a connection that sends nothing is closed";

	// Header lines as fast as they go: there is always something to read,
	// and the request still ends at its deadline.
	RawConnection flooding(server.getPort());
	ASSERT_TRUE(flooding.send("POST / HTTP/1.1\r\n"));
	const auto start = std::chrono::steady_clock::now();
	bool flooded = false;
	// A failed send counts as cut off too, since the server may close between two writes. The ten
	// seconds keep the loop from running on if it never does.
	for(int line = 0; !flooded && std::chrono::steady_clock::now() - start < 10s; ++line)
		flooded = !flooding.send("X-Flood-" + std::to_string(line) + ": a\r\n") || flooding.isClosedByServer();
	EXPECT_TRUE(flooded) << "a request that keeps coming is cut off as well";
}

TEST_F(LocalGameServerTest, WhatTheServerHoldsStaysTheSameOverThousandsOfRequests)
{
	// Two players signing in again now and then, playing on kept-alive connections.
	HttpPlayer other(port(), "/");
	// Index 0 is alice and 1 is bob, here as in the sessions and in who below. Both play in the
	// world of "/".
	const uint32_t roles[2] = {first.NewPlayer("alice"), other.NewPlayer("bob")};
	const std::string alice = first.cookie;
	const std::string bob = other.cookie;
	httplib::Client client("127.0.0.1", port());
	client.set_keep_alive(true);
	client.set_tcp_nodelay(true);
	Common::MsgGmCommandReq gm;
	gm.set_cmdstr("addgold 1");
	Common::MsgAccountLogin signIn;
	signIn.set_hashedpwd(SignInDigest());
	Common::MsgUserLoginReq enter;
	std::string sessions[2] = {alice, bob};
	// The ASSERTs inside leave only this lambda, so after a failure the test still goes on to
	// compare what the server holds.
	const auto play = [&](int requests) {
		for(int i = 0; i < requests; ++i)
		{
			const int who = i % 2;
			std::string body = NetFrame::Pack(Common::MSG_GM_COMMAND_REQ, gm.SerializeAsString());
			// Of each hundred requests, 0 and 1 sign alice and bob in, and 2 and 3 enter their
			// roles. The order is needed because a sign-in starts a new session that is not yet in
			// the game. Request 201, for example, signs bob in and 203 enters his role.
			if(i % 100 < 2)
			{
				signIn.set_accountid(who ? "bob" : "alice");
				body = NetFrame::Pack(Common::MSG_ACCOUNT_LOGIN, signIn.SerializeAsString());
			}
			else if(i % 100 < 4)
			{
				enter.set_roleid(roles[who]);
				body = NetFrame::Pack(Common::MSG_USER_LOGIN_REQ, enter.SerializeAsString());
			}
			else if(i % 3 == 0)
				body = NetFrame::Pack(Common::MSG_USER_RAND_NAME_REQ, "");
			httplib::Result result = client.Post("/", {{"Cookie", sessions[who]}}, body, "application/octet-stream");
			ASSERT_TRUE(result && result->status == 200);
			std::optional<NetFrame::Reply> frame = NetFrame::Unpack(result->body.data(), result->body.size());
			// A refusal arrives as a frame of its own kind, so the HTTP status alone would not
			// show it.
			ASSERT_TRUE(frame && frame->cmd != Common::MSG_COMM_RETURN_RSP) << "request " << i << " was refused";
			const std::string set = result->get_header_value("Set-Cookie");
			// Keeps the part before the first semicolon, so "session=abc; Path=/" becomes
			// "session=abc". Without this the player would go on sending a token that the new
			// sign-in has ended.
			if(!set.empty())
				sessions[who] = set.substr(0, set.find(';'));
		}
	};
	play(300);
	const LocalGameServer::Held early = server.GetHeld();
	// The first 300 requests bring the server to its steady state. These 6,000 add 120 sign-ins,
	// and still only two sessions may remain.
	play(6000);
	const LocalGameServer::Held late = server.GetHeld();
	EXPECT_EQ(late, early);
	EXPECT_EQ(late.sessions, 2u);
	EXPECT_EQ(late.accounts, 2u);
}

TEST_F(LocalGameServerTest, LogsOneLinePerRequestAndReplyWithoutSecrets)
{
	first.Register("hero");
	first.SignIn("hero");
	const std::string digest = SignInDigest();
	int requests = 0;
	int replies = 0;
	for(const std::string &line : log.lines())
	{
		EXPECT_EQ(line.find(HttpPlayer::Password), std::string::npos) << line;
		EXPECT_EQ(line.find(digest), std::string::npos) << line;
		// The comparison adds 0 or 1, so a line counts once however often the arrow occurs in it.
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
		// Position in urls of the server expected, or -1 for none.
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
		// The size is read before the push, so ids start at 1 and the server at position 1 gets
		// serverid 2.
		for(const std::string &url : c.urls)
			servers.push_back(Server{static_cast<int>(servers.size()) + 1, "server", url});
		int port = 0;
		const Server *found = LocalGameServer::FindLocalServer(servers, port);
		if(c.found < 0)
		{
			EXPECT_EQ(found, nullptr);
			// Nothing was found, so there is no server to read below and the expected port is not
			// compared.
			continue;
		}
		ASSERT_NE(found, nullptr);
		EXPECT_EQ(found->serverid, c.found + 1);
		EXPECT_EQ(port, c.port);
	}
}

} // namespace
