#include "server/HttpFront.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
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

} // namespace
