/*
 * Sends requests through the HTTP client and checks what their completion callbacks receive. A
 * request travels from send to a worker, which talks to a local server or to an installed test
 * backend, and its completion is then queued for the main thread. Nothing reaches the callback
 * until that queue is drained, so deliver waits for the worker first and drains second. The
 * fixture copies every response into an outcome record that the tests compare. The client and the
 * queue are process-wide, so both are emptied around each test.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTestBackend.h"
#include "tests/support/FakeGameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using eng::RefPtr;

// What a completion saw.
struct Outcome
{
	std::string tag;
	// Told apart from success because a failed exchange still brings a response with a status and
	// an error text, while the callback can also be given a null response.
	bool hadResponse = false;
	bool success = false;
	long status = 0;
	std::string body;
	std::string errorText;
	bool tooLarge = false;
};

// A real HTTP server for what the fake game server does not do: it sets a
// session cookie, echoes the cookies it is sent, and streams bodies of any
// length, counting what it managed to hand out.
class WebServer
{
public:
	// One gibibyte, large enough that a client reading the whole body would be clearly visible in
	// the served count.
	static constexpr size_t kStreamed = size_t(1) << 30;

	WebServer()
	{
		server.Post("/login", [](const httplib::Request &, httplib::Response &out) {
			out.set_header("Set-Cookie", "session=s3cr3t-token; Path=/; HttpOnly");
			out.set_content("welcome", "text/plain");
		});
		server.Post("/echo", [](const httplib::Request &in, httplib::Response &out) {
			// With no Cookie header in the request the answer is an empty body, which is how the
			// tests see that no cookie was sent.
			out.set_content(in.get_header_value("Cookie"), "text/plain");
		});
		// No stated length: only the client can stop it.
		server.Post("/chunked", [this](const httplib::Request &, httplib::Response &out) {
			// The full size is passed as the remainder on every call, so serve never reaches its
			// end here and the stream stops only when a write fails.
			out.set_chunked_content_provider("application/octet-stream",
				[this](size_t, httplib::DataSink &sink) { return serve(sink, kStreamed); });
		});
		// A stated length the client can refuse before reading any of it.
		server.Post("/stated", [this](const httplib::Request &, httplib::Response &out) {
			// The remainder shrinks with the offset, so this body ends exactly at the stated
			// length.
			out.set_content_provider(kStreamed, "application/octet-stream",
				[this](size_t offset, size_t, httplib::DataSink &sink) { return serve(sink, kStreamed - offset); });
		});
		// Binding happens before the thread starts, so url has the right port from the moment the
		// constructor returns. Letting the system pick the port keeps parallel runs from
		// colliding.
		port = server.bind_to_any_port("127.0.0.1");
		thread = std::thread([this] { server.listen_after_bind(); });
		// Waits for the listening loop to come up, in steps of a millisecond and for 5000 steps at
		// most.
		for(int i = 0; i < 5000 && !server.is_running(); ++i)
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	~WebServer()
	{
		// Stopping makes the listening call return; a join before that would wait forever.
		server.stop();
		thread.join();
	}

	std::string url(const std::string &path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
	size_t served() const { return servedBytes.load(); }

private:
	bool serve(httplib::DataSink &sink, size_t left)
	{
		// Built once and shared by all calls, 64 KiB at a time.
		static const std::string chunk(64 * 1024, 'x');
		if(left == 0)
		{
			sink.done();
			return true;
		}
		const size_t bytes = std::min(left, chunk.size());
		// A failed write means the client no longer takes data. Returning false ends the stream,
		// and the failed chunk is left out of the count.
		if(!sink.write(chunk.data(), bytes))
			return false;
		servedBytes += bytes;
		return true;
	}

	httplib::Server server;
	std::thread thread;
	int port = 0;
	// Atomic because the server's threads add to it while the test's thread reads it.
	std::atomic<size_t> servedBytes{0};
};

class HttpClientTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The client goes before the queue, so a completion it posts while shutting down is
		// cleared as well.
		HttpClient::destroyInstance();
		eng::MainThreadQueue::getInstance().clear();
		ASSERT_TRUE(server.isRunning());
	}
	void TearDown() override
	{
		// The callbacks made by makeRequest hold a pointer to this fixture, so none may be left in
		// the client or the queue once the fixture is destroyed.
		HttpClient::destroyInstance();
		eng::MainThreadQueue::getInstance().clear();
	}

	HttpClient &client() { return HttpClient::getInstance(); }

	RefPtr<HttpRequest> makeRequest(const std::string &tag, const std::string &body, const std::string &url = "")
	{
		RefPtr<HttpRequest> request = HttpRequest::create();
		// An empty address stands for the fake game server; tests that need another server pass a
		// full one.
		request->setUrl(url.empty() ? server.getUrl("/game") : url);
		// The name is repeated on purpose of the check below: the header is split at the first
		// colon, so the second name becomes part of the value and must arrive that way.
		request->setHeaders({"Content-Type:Content-Type: application/octet-stream"});
		// The length is passed along because the bodies contain zero bytes.
		request->setRequestData(body.data(), body.size());
		request->setTag(tag);
		request->setResponseCallback([this](HttpRequest *sent, HttpResponse *response) {
			Outcome outcome;
			outcome.tag = sent->getTag();
			// With a null response the outcome keeps its defaults, so hadResponse stays false.
			if(response)
			{
				outcome.hadResponse = true;
				outcome.success = response->isSuccess();
				outcome.status = response->getStatusCode();
				// Copied byte by byte out of the response, so the record does not depend on how
				// long the response lives.
				outcome.body.assign(response->getBody().begin(), response->getBody().end());
				outcome.errorText = response->getErrorText();
				outcome.tooLarge = response->isBodyTooLarge();
			}
			outcomes.push_back(outcome);
		});
		return request;
	}

	// Real time only while the worker talks to the server; delivery is the
	// main thread's drain, as in a frame step.
	void deliver()
	{
		// A failed wait leaves this helper before the drain, so callers usually check the number
		// of outcomes next.
		ASSERT_TRUE(client().waitUntilIdle(10s));
		eng::MainThreadQueue::getInstance().drain();
	}

	FakeGameServer server;
	std::vector<Outcome> outcomes;
};

TEST_F(HttpClientTest, PostsHeadersAndBinaryBodyVerbatimAndCompletesOnTheMainThreadLater)
{
	// The explicit lengths matter: built from the plain literal, this string would stop after its
	// first byte and the reply would be empty.
	const std::string body("\x0e\x00\x00\x00\xc4\x0b\x00\x00\x01\x00\xff", 11);
	const std::string reply("\x00\x00\x00\x00\xc5\x0b\x02\x00\x08\x00", 10);
	server.answer(3012, FakeReply::raw(reply));
	client().send(makeRequest("fight", body));
	EXPECT_TRUE(outcomes.empty()) << "never inside send";
	// The request counts as pending as soon as it is sent, and after delivery the count is back at
	// 0.
	EXPECT_EQ(client().getPendingCount(), 1u);

	ASSERT_TRUE(client().waitUntilIdle(10s));
	EXPECT_TRUE(outcomes.empty()) << "not before the main thread drains";
	eng::MainThreadQueue::getInstance().drain();

	ASSERT_EQ(outcomes.size(), 1u);
	EXPECT_EQ(outcomes[0].tag, "fight");
	EXPECT_TRUE(outcomes[0].success);
	EXPECT_EQ(outcomes[0].status, 200);
	EXPECT_EQ(outcomes[0].body, reply) << "zero bytes included";
	EXPECT_EQ(client().getPendingCount(), 0u);

	std::vector<ReceivedRequest> received = server.getRequests();
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].body, body);
	EXPECT_EQ(received[0].path, "/game");
	EXPECT_EQ(received[0].header("Content-Type"), "Content-Type: application/octet-stream");
	EXPECT_EQ(received[0].cmd, 3012);
	EXPECT_EQ(received[0].statedLength, 14);
}

TEST_F(HttpClientTest, BackToBackSendsOfOneRequestAreBothDeliveredInOrder)
{
	// The first answer is slow, so the second send happens while it is in flight.
	server.answer(1, FakeReply::raw("first").after(100ms));
	server.answer(2, FakeReply::raw("second"));
	RefPtr<HttpRequest> request = makeRequest("same", std::string("\x08\0\0\0\x01\0\0\0", 8));
	client().send(request);
	// Changing and resending the same object must not touch the exchange in flight.
	const std::string second("\x08\0\0\0\x02\0\0\0", 8);
	request->setRequestData(second.data(), second.size());
	client().send(request);
	// Gives up the test's reference while both exchanges are outstanding, so the client has to
	// hold what it needs by itself.
	request.reset();
	deliver();

	ASSERT_EQ(outcomes.size(), 2u);
	EXPECT_EQ(outcomes[0].body, "first");
	EXPECT_EQ(outcomes[1].body, "second");
	// The server saw two different commands, so the first exchange went out with its own data and
	// not with the data set later.
	EXPECT_EQ(server.getCommands(), (std::vector<int>{1, 2}));
}

TEST_F(HttpClientTest, FailuresAreReportedWithTheirCause)
{
	struct FailureCase
	{
		const char *why;
		int status;          // what the server answers; 0: nobody listens
		long expectedStatus;
	};
	const FailureCase cases[] = {
		{"not found", 404, 404},
		{"server error", 500, 500},
		{"redirect is not success", 302, 302},
		{"connection refused", 0, 0},
	};
	// Its address is taken while it runs and it is stopped afterwards, which leaves a local port
	// where nobody listens.
	FakeGameServer closed;
	std::string refusedUrl = closed.getUrl("/");
	closed.stop();
	for(const FailureCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		outcomes.clear();
		// The refused case needs no prepared answer, since it never reaches the server.
		if(c.status)
			server.answer(7, FakeReply::httpStatus(c.status));
		client().send(makeRequest(c.why, std::string("\x08\0\0\0\x07\0\0\0", 8), c.status ? "" : refusedUrl));
		deliver();
		ASSERT_EQ(outcomes.size(), 1u);
		// Even a refused connection produces a response object. Its status is 0 because no HTTP
		// answer came, and the error text carries the cause.
		EXPECT_TRUE(outcomes[0].hadResponse);
		EXPECT_FALSE(outcomes[0].success);
		EXPECT_EQ(outcomes[0].status, c.expectedStatus);
		EXPECT_FALSE(outcomes[0].errorText.empty());
	}
}

TEST_F(HttpClientTest, ReadTimeOutIsAFailureWithErrorText)
{
	// One second against an answer held back for three, so the limit is hit well before the data
	// comes.
	client().setTimeoutForRead(1);
	server.answer(9, FakeReply::raw("late").after(3s));
	client().send(makeRequest("slow", std::string("\x08\0\0\0\x09\0\0\0", 8)));
	deliver();
	ASSERT_EQ(outcomes.size(), 1u);
	EXPECT_FALSE(outcomes[0].success);
	EXPECT_NE(outcomes[0].errorText.find("timed out"), std::string::npos) << outcomes[0].errorText;
}

TEST_F(HttpClientTest, ConnectToRoutesAShippedAddressToTheLocalServer)
{
	server.answer(5, FakeReply::raw("routed"));
	// The request names port 1, but the connection goes to the given host and port. Only the
	// connection is redirected: the path /s2 still arrives unchanged.
	client().setConnectTo(server.getHostPort());
	client().send(makeRequest("routed", std::string("\x08\0\0\0\x05\0\0\0", 8), "http://127.0.0.1:1/s2"));
	deliver();
	ASSERT_EQ(outcomes.size(), 1u);
	EXPECT_EQ(outcomes[0].body, "routed");
	EXPECT_EQ(server.getRequests().at(0).path, "/s2");
}

TEST_F(HttpClientTest, TestBackendCanAnswerWithNoResponseAtAll)
{
	// The handler stands in for the network. Returning no value is passed on to the callback as a
	// null response.
	auto backend = std::make_unique<eng::HttpTestBackend>([](const eng::HttpExchange &exchange)
		-> std::optional<HttpResponse> {
		if(exchange.tag == "silent")
			return std::nullopt;
		return eng::HttpTestBackend::ok("pong");
	});
	// Taken before the move, because the client owns the backend afterwards. The pointer stays
	// usable only while that backend is installed.
	eng::HttpTestBackend *seen = backend.get();
	client().setBackend(std::move(backend));

	client().send(makeRequest("silent", "ping"));
	client().send(makeRequest("loud", "ping"));
	deliver();
	ASSERT_EQ(outcomes.size(), 2u);
	EXPECT_FALSE(outcomes[0].hadResponse);
	EXPECT_TRUE(outcomes[1].success);
	EXPECT_EQ(outcomes[1].body, "pong");
	ASSERT_EQ(seen->getExchanges().size(), 2u);
	// The exchange carries the client's settings along, here the connect timeout nobody changed.
	EXPECT_EQ(seen->getExchanges()[0].connectTimeoutSeconds, HttpClient::kDefaultConnectTimeoutSeconds);
}

TEST_F(HttpClientTest, CompletionMaySendAgainAndKeepsItsRequestAlive)
{
	client().setBackend(std::make_unique<eng::HttpTestBackend>([](const eng::HttpExchange &exchange) {
		// Each answer is simply the tag of its request.
		return std::optional<HttpResponse>(eng::HttpTestBackend::ok(exchange.tag));
	}));
	std::vector<std::string> order;
	RefPtr<HttpRequest> first = HttpRequest::create();
	first->setTag("first");
	first->setResponseCallback([&](HttpRequest *request, HttpResponse *) {
		order.push_back(request->getTag());
		RefPtr<HttpRequest> next = HttpRequest::create();
		next->setTag("next");
		next->setResponseCallback([&](HttpRequest *again, HttpResponse *) { order.push_back(again->getTag()); });
		// Sending from inside a completion must neither block nor run the new completion on the
		// spot.
		client().send(next);
	});
	client().send(first);
	// From here on only the client keeps the request alive, and the callback still reads its tag.
	first.reset();
	deliver();
	EXPECT_EQ(order, std::vector<std::string>{"first"}) << "a completion's send waits for a later frame";
	// The first call drained the queue once and stopped. The follow-up request needs its own round
	// of waiting and draining.
	deliver();
	EXPECT_EQ(order, (std::vector<std::string>{"first", "next"}));
}

TEST_F(HttpClientTest, ASessionCookieIsSentBackForTheRunOnlyAndNeverLogged)
{
	WebServer web;
	eng::LogCapture log;
	// Asks for the echo before signing in, which shows that the cookie seen later comes from the
	// login answer.
	client().send(makeRequest("before", "", web.url("/echo")));
	client().send(makeRequest("sign-in", "", web.url("/login")));
	client().send(makeRequest("after", "", web.url("/echo")));
	client().send(makeRequest("again", "", web.url("/echo")));
	// All four requests are delivered together. The checks rely on the exchanges being made in the
	// order sent, so the login is answered before the echoes that follow it.
	deliver();
	ASSERT_EQ(outcomes.size(), 4u);
	EXPECT_EQ(outcomes[0].body, "");
	EXPECT_EQ(outcomes[1].body, "welcome");
	EXPECT_EQ(outcomes[2].body, "session=s3cr3t-token");
	EXPECT_EQ(outcomes[3].body, "session=s3cr3t-token") << "kept across exchanges";

	// A new run starts without it: the cookie lived in memory only.
	HttpClient::destroyInstance();
	outcomes.clear();
	client().send(makeRequest("next run", "", web.url("/echo")));
	deliver();
	ASSERT_EQ(outcomes.size(), 1u);
	EXPECT_EQ(outcomes[0].body, "");
	EXPECT_FALSE(log.contains("s3cr3t")) << "the session never reaches the log";
}

TEST_F(HttpClientTest, ABodyPastTheLimitFailsWithoutBeingReadWhole)
{
	struct LimitCase
	{
		const char *path;
		const char *why;
	};
	const LimitCase cases[] = {
		{"/chunked", "no stated length: reading stops at the limit"},
		{"/stated", "a stated length past the limit is refused at once"},
	};
	const size_t limit = 32775;
	for(const LimitCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		// A new server for each case, so its served count starts at zero.
		WebServer web;
		outcomes.clear();
		RefPtr<HttpRequest> request = makeRequest(c.path, "", web.url(c.path));
		// The limit belongs to the request and not to the client.
		request->setResponseLimit(limit);
		client().send(request);
		deliver();
		ASSERT_EQ(outcomes.size(), 1u);
		EXPECT_TRUE(outcomes[0].hadResponse);
		EXPECT_FALSE(outcomes[0].success);
		EXPECT_TRUE(outcomes[0].tooLarge);
		// The headers had already arrived with a good status, so success cannot be judged from the
		// status alone.
		EXPECT_EQ(outcomes[0].status, 200);
		EXPECT_EQ(outcomes[0].body, "") << "nothing of an oversized body is handed on";
		EXPECT_NE(outcomes[0].errorText.find("larger than 32775 bytes"), std::string::npos) << outcomes[0].errorText;
		// What the sockets' buffers take at most, far below the gigabyte on offer.
		EXPECT_LT(web.served(), size_t(64) << 20);
	}

	// The limit holds for any backend, and a body of exactly the limit passes.
	client().setBackend(std::make_unique<eng::HttpTestBackend>([](const eng::HttpExchange &exchange) {
		// The comparison adds 1 for the tag over, giving bodies of 32775 and 32776 bytes, exactly
		// at the limit and one past it.
		return std::optional<HttpResponse>(eng::HttpTestBackend::ok(std::string(32775 + (exchange.tag == "over"), 'b')));
	}));
	outcomes.clear();
	for(const char *tag : {"exact", "over"})
	{
		RefPtr<HttpRequest> request = makeRequest(tag, "");
		request->setResponseLimit(limit);
		client().send(request);
	}
	deliver();
	ASSERT_EQ(outcomes.size(), 2u);
	EXPECT_TRUE(outcomes[0].success);
	EXPECT_EQ(outcomes[0].body.size(), limit);
	EXPECT_FALSE(outcomes[1].success);
	EXPECT_TRUE(outcomes[1].tooLarge);
}

TEST_F(HttpClientTest, ShutdownAbandonsExchangesWithoutCompletingThem)
{
	// Held back for five seconds, so the first exchange is still in flight and the second still
	// queued when the client is destroyed.
	server.answer(1, FakeReply::raw("never seen").after(5s));
	client().send(makeRequest("in flight", std::string("\x08\0\0\0\x01\0\0\0", 8)));
	client().send(makeRequest("queued", std::string("\x08\0\0\0\x02\0\0\0", 8)));
	EXPECT_FALSE(client().waitUntilIdle(20ms)) << "bounded wait gives up";
	HttpClient::destroyInstance();
	// Would run any completion posted during the shutdown; the empty list shows that none was.
	eng::MainThreadQueue::getInstance().drain();
	EXPECT_TRUE(outcomes.empty());
}

} // namespace
