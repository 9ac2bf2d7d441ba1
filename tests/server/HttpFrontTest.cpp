#include "server/HttpFront.h"

#include "tests/server/RawConnection.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>

namespace {

HttpFront::Responder Echo(std::atomic<int> &calls, const std::string &name)
{
	return [&calls, name](const HttpFront::Exchange &exchange) {
		++calls;
		return HttpFront::Answer{201, name + " " + exchange.path + " " + exchange.body};
	};
}

TEST(HttpFront, AnswersEveryPathFromItsResponder)
{
	std::atomic<int> calls{0};
	HttpFront front(0, Echo(calls, "one"));
	ASSERT_TRUE(front.isRunning()) << front.getError();
	EXPECT_TRUE(front.getError().empty());
	EXPECT_EQ(front.getUrl("/s2"), "http://127.0.0.1:" + std::to_string(front.getPort()) + "/s2");
	httplib::Client client("127.0.0.1", front.getPort());
	for(const char *path : {"/", "/s2", "/a/b"})
	{
		SCOPED_TRACE(path);
		httplib::Result result = client.Post(path, "body", "application/octet-stream");
		ASSERT_TRUE(result);
		EXPECT_EQ(result->status, 201);
		EXPECT_EQ(result->body, std::string("one ") + path + " body");
	}
	EXPECT_EQ(calls.load(), 3);

	front.stop();
	EXPECT_FALSE(front.isRunning());
	EXPECT_FALSE(client.Post("/", "late", "application/octet-stream")) << "a stopped front takes nothing";
	EXPECT_EQ(calls.load(), 3);
}

TEST(HttpFront, APortAnotherFrontHoldsIsNeverShared)
{
	std::atomic<int> firstCalls{0}, secondCalls{0};
	HttpFront first(0, Echo(firstCalls, "first"));
	ASSERT_TRUE(first.isRunning());
	HttpFront second(first.getPort(), Echo(secondCalls, "second"));
	EXPECT_FALSE(second.isRunning());
	EXPECT_EQ(second.getPort(), 0);
	EXPECT_EQ(second.getError(), "port " + std::to_string(first.getPort()) + " is already in use");

	// Every request reaches the first front, none the second.
	httplib::Client client("127.0.0.1", first.getPort());
	for(int i = 0; i < 6; ++i)
		ASSERT_TRUE(client.Post("/", "x", "application/octet-stream"));
	EXPECT_EQ(firstCalls.load(), 6);
	EXPECT_EQ(secondCalls.load(), 0);

	// Once it is free again, the port can be taken at once.
	const int port = first.getPort();
	first.stop();
	HttpFront third(port, Echo(secondCalls, "third"));
	EXPECT_TRUE(third.isRunning()) << third.getError();
}

// A request as the game's client sends one, its head a dozen header lines.
std::string GameRequest(const std::string &body)
{
	std::string head = "POST /s2 HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n"
		"Content-Type: application/octet-stream\r\nUser-Agent: client\r\nCookie: session=0123456789abcdef\r\n";
	for(int i = 0; i < 6; ++i)
		head += "X-Field-" + std::to_string(i) + ": some value of a header\r\n";
	return head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(HttpFront, ReadsARequestInAFewReceivesNotAByteAtATime)
{
	std::atomic<int> calls{0};
	HttpFront front(0, Echo(calls, "one"));
	ASSERT_TRUE(front.isRunning());
	RawConnection connection(front.getPort());
	const std::string request = GameRequest(std::string(100, 'b'));
	ASSERT_GT(request.size(), 400u);
	constexpr int requests = 20;
	for(int i = 0; i < requests; ++i)
	{
		ASSERT_TRUE(connection.send(request));
		std::string reply;
		for(int wait = 0; wait < 500 && reply.find(std::string(100, 'b')) == std::string::npos; ++wait)
			reply += connection.receive(std::chrono::milliseconds(10));
		ASSERT_EQ(reply.rfind("HTTP/1.1 201", 0), 0u) << reply.substr(0, 40);
	}
	EXPECT_EQ(calls.load(), requests);
	// A request arrives in one piece here: a receive for it, and one that
	// finds the connection's next request has not come yet, at the most.
	EXPECT_LE(front.getReceives(), static_cast<size_t>(2 * requests));
}

TEST(HttpFront, RequestsSentTogetherAreEachAnswered)
{
	std::atomic<int> calls{0};
	HttpFront::Limits limits;
	limits.idleTime = std::chrono::milliseconds(500);
	HttpFront front(0, Echo(calls, "one"), limits);
	ASSERT_TRUE(front.isRunning());
	RawConnection connection(front.getPort());
	// Three requests in one write: the second and third wait in what was
	// read for the first, not in the socket.
	ASSERT_TRUE(connection.send(GameRequest("first") + GameRequest("second") + GameRequest("third")));
	std::string replies;
	for(int wait = 0; wait < 30 && replies.find("third") == std::string::npos; ++wait)
		replies += connection.receive(std::chrono::milliseconds(100));
	const size_t first = replies.find("one /s2 first");
	const size_t second = replies.find("one /s2 second");
	const size_t third = replies.find("one /s2 third");
	ASSERT_NE(third, std::string::npos) << replies;
	EXPECT_LT(first, second);
	EXPECT_LT(second, third);
	EXPECT_EQ(calls.load(), 3);
}

} // namespace
