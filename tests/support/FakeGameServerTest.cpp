/*
 * Tests the fake server's reply bytes, its decoding of requests and the order in which it picks
 * answers. The fixture's exchange sends frames through the real HttpClient, waits for the worker
 * and drains the main-thread queue, so the replies are complete before a test looks at the
 * server's records.
 */
#include "tests/support/FakeGameServer.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string frame(int cmd, const std::string &payload = std::string(), int statedLength = -1)
{
	return FakeGameServer::frameRequest(cmd, payload, statedLength);
}

class FakeGameServerTest : public ::testing::Test
{
protected:
	void TearDown() override
	{
		// The client goes first, then whatever completions it left in the queue are dropped, so
		// the next test starts with neither.
		eng::HttpClient::destroyInstance();
		eng::MainThreadQueue::getInstance().clear();
	}

	// Sends each body in turn and returns what came back, in order.
	std::vector<std::string> exchange(const std::vector<std::string> &bodies)
	{
		std::vector<std::string> replies;
		for(const std::string &body : bodies)
		{
			eng::RefPtr<eng::HttpRequest> request = eng::HttpRequest::create();
			request->setUrl(server.getUrl());
			request->setRequestData(body.data(), body.size());
			request->setResponseCallback([&replies](eng::HttpRequest *, eng::HttpResponse *response) {
				replies.push_back(std::to_string(response->getStatusCode()) + ":" +
					std::string(response->getBody().begin(), response->getBody().end()));
			});
			eng::HttpClient::getInstance().send(request);
		}
		EXPECT_TRUE(eng::HttpClient::getInstance().waitUntilIdle(10s));
		// The response callbacks run here and fill the local replies, which they hold by
		// reference.
		eng::MainThreadQueue::getInstance().drain();
		return replies;
	}

	FakeGameServer server;
};

TEST_F(FakeGameServerTest, ReplyFramesFollowTheReplyLayout)
{
	Common::MsgAccountLoginRsp reply;
	reply.set_uin(300);
	std::string payload = reply.SerializeAsString();
	FakeReply framed = FakeReply::message(1009, reply, 0xdeadbeef);
	// The word comes out lowest byte first as ef be ad de, and 1009 is 0x03f1, so f1 03. The
	// length's high byte is written as zero, which holds for a payload under 256 bytes.
	EXPECT_EQ(framed.body, std::string("\xef\xbe\xad\xde\xf1\x03", 6) + static_cast<char>(payload.size()) +
		std::string(1, '\0') + payload);
	FakeReply lying = FakeReply::frame(3013, "ab", 0, 0x7fff);
	// Offset 6 skips the word and the command id. The literal is split so that the hex escape does
	// not swallow the letters ab.
	EXPECT_EQ(lying.body.substr(6), std::string("\xff\x7f" "ab", 4));
	FakeReply negative = FakeReply::frame(-1, "", 0, 0x8000);
	// Command -1 becomes ff ff. The explicit size 4 is needed because the literal contains a zero
	// byte.
	EXPECT_EQ(negative.body.substr(4), std::string("\xff\xff\x00\x80", 4));
}

TEST_F(FakeGameServerTest, DecodesEachRequestIntoTheMessageOfItsCommand)
{
	Common::MsgAccountLogin login;
	login.set_accountid("Alice");
	login.set_hashedpwd("0123456789abcdef0123456789abcdef");
	// In turn: a valid login, two bytes that are no message under a false length of 99, a body of
	// 3 bytes, and a bare 8-byte header.
	exchange({frame(1008, login.SerializeAsString()), frame(1008, "\xff\xff", 99), "abc", frame(1)});

	std::vector<ReceivedRequest> got = server.getRequests();
	ASSERT_EQ(got.size(), 4u);
	ASSERT_NE(got[0].as<Common::MsgAccountLogin>(), nullptr);
	EXPECT_EQ(got[0].as<Common::MsgAccountLogin>()->accountid(), "Alice");
	EXPECT_EQ(got[0].statedLength, static_cast<int>(login.ByteSizeLong() + 8));
	EXPECT_EQ(got[0].as<Common::MsgAccountLoginRsp>(), nullptr) << "the wrong type gives null";
	EXPECT_EQ(got[1].cmd, 1008);
	EXPECT_EQ(got[1].statedLength, 99);
	EXPECT_EQ(got[1].message, nullptr) << "bytes that do not parse";
	EXPECT_EQ(got[2].cmd, 0) << "shorter than a header";
	EXPECT_EQ(got[3].cmd, 1);
	EXPECT_EQ(got[3].message, nullptr) << "a command without a body";
}

TEST_F(FakeGameServerTest, ScriptedAnswersGoOnceInOrderThenStandingThenDefault)
{
	server.answer(5, FakeReply::raw("one"));
	server.answer(5, FakeReply::raw("two", 201));
	server.answerAlways(5, FakeReply::raw("always"));
	server.answer(6, FakeReply::httpStatus(404));
	server.answer(9, FakeReply::raw("never asked"));
	server.setDefaultReply(FakeReply::raw("default", 202));
	// Command 5 uses up "one" and "two" and then falls to its standing answer; 6 has a single 404
	// and then gets the default, as 7 does at once.
	std::vector<std::string> replies = exchange({frame(5), frame(5), frame(5), frame(6), frame(6), frame(7)});
	EXPECT_EQ(replies, (std::vector<std::string>{"200:one", "201:two", "200:always", "404:", "202:default",
		"202:default"}));
	std::vector<ReceivedRequest> unscripted = server.getUnscripted();
	ASSERT_EQ(unscripted.size(), 2u);
	EXPECT_EQ(unscripted[0].cmd, 6);
	EXPECT_EQ(unscripted[1].cmd, 7);
	// The answer scripted for 9 is the one left over; standing and default replies are not
	// counted.
	EXPECT_EQ(server.getUnusedAnswerCount(), 1u);
	EXPECT_EQ(server.getCommands(), (std::vector<int>{5, 5, 5, 6, 6, 7}));
}

} // namespace
