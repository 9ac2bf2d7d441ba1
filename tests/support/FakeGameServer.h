#pragma once

#include "server/HttpFront.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace google { namespace protobuf { class Message; } }

// One request as the fake server received it: the raw bytes, the frame's two
// header words and the body decoded into the message its command carries.
struct ReceivedRequest
{
	std::string path;
	std::vector<std::pair<std::string, std::string>> headers;
	std::string body;
	// The frame's first word (its stated total length) and command id; both 0
	// when the body is shorter than the 8-byte header.
	int32_t statedLength = 0;
	int cmd = 0;
	// Null when the command carries no body or the bytes do not parse.
	std::shared_ptr<const google::protobuf::Message> message;

	// The decoded body as Msg, or null when it is another message or none.
	template <class Msg>
	const Msg *as() const { return dynamic_cast<const Msg *>(message.get()); }
	// The value of the first header with that name (any case); empty when absent.
	std::string header(const std::string &name) const;
	// Bytes after the 8-byte header.
	std::string payload() const { return body.size() > 8 ? body.substr(8) : std::string(); }
};

// What the fake server answers to one request: an HTTP status, a raw body
// and a delay before the answer. The factories build the usual cases.
struct FakeReply
{
	int status = 200;
	std::string body;
	std::chrono::milliseconds delay{0};

	// A reply frame: the opaque first word, the 16-bit command id and payload
	// length, then the serialised message.
	static FakeReply message(int cmd, const google::protobuf::Message &msg, uint32_t word = 0);
	// A reply frame around any payload; `statedLength` overrides the length
	// field (a frame that lies about its size) when given.
	static FakeReply frame(int cmd, const std::string &payload, uint32_t word = 0, int statedLength = -1);
	static FakeReply raw(std::string body, int status = 200);
	static FakeReply httpStatus(int status);
	FakeReply &after(std::chrono::milliseconds wait) { delay = wait; return *this; }
};

// A real HTTP server on 127.0.0.1 at a free port, standing in for the game
// server: it records every POST, decoded, and answers from a script. Scripted
// answers for a command are used once each in the order given; then the
// standing answer of the command, if any; then the default (an empty 200
// reply unless set). Answers may be scripted from the test thread while
// requests arrive on the server's threads.
class FakeGameServer
{
public:
	using Responder = std::function<FakeReply(const ReceivedRequest &)>;

	// A port of 0 takes a free one.
	explicit FakeGameServer(int fixedPort = 0);
	~FakeGameServer();
	FakeGameServer(const FakeGameServer &) = delete;
	FakeGameServer &operator=(const FakeGameServer &) = delete;

	bool isRunning() const { return front.isRunning(); }
	int getPort() const { return front.getPort(); }
	// "127.0.0.1:port", for HttpClient::setConnectTo.
	std::string getHostPort() const { return front.getHostPort(); }
	std::string getUrl(const std::string &path = "/") const { return front.getUrl(path); }
	// Closes the port: later exchanges are refused. Waits for answers in progress.
	void stop();

	// Script.
	void answer(int cmd, FakeReply reply);
	void answerAlways(int cmd, FakeReply reply);
	void setDefaultReply(FakeReply reply);
	// Answers what the script does not, in place of the default; it runs on
	// the server's threads, one call per request.
	void setResponder(Responder responder);

	// Records.
	std::vector<ReceivedRequest> getRequests() const;
	size_t getRequestCount() const;
	// Command ids in order of arrival.
	std::vector<int> getCommands() const;
	// The last request with that command id; null when none came.
	std::shared_ptr<const ReceivedRequest> findLast(int cmd) const;
	// Requests that met neither a scripted nor a standing answer.
	std::vector<ReceivedRequest> getUnscripted() const;
	// Scripted once-answers still waiting for their request.
	size_t getUnusedAnswerCount() const;
	void clearRequests();

	// Reading a request frame: 4-byte stated length, 4-byte command id, message.
	static ReceivedRequest decode(const std::string &path, const std::string &body);
	// The request frame a client sends, for tests that play the client; a
	// `statedLength` of -1 states the true length.
	static std::string frameRequest(int cmd, const std::string &payload, int statedLength = -1);

private:
	HttpFront::Answer respond(const HttpFront::Exchange &exchange);
	FakeReply take(int cmd, bool &scripted);

	mutable std::mutex mutex;
	std::condition_variable stopping;
	bool stopped = false;
	std::map<int, std::vector<FakeReply>> once;
	std::map<int, FakeReply> always;
	FakeReply fallback;
	Responder responder;
	std::vector<ReceivedRequest> requests;
	std::vector<size_t> unscripted;
	// Last: it starts answering once everything above exists.
	HttpFront front;
};
