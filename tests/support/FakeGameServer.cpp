/*
 * Answers framed game requests over HTTP from a script and keeps a record of them. Each exchange
 * goes through respond, which decodes the body, lets take choose the reply by command id, asks the
 * responder when the script has none, records the request and then waits out the reply's delay.
 * One mutex guards the script, the records and the stop flag, because tests use them while the
 * server's threads answer.
 */
#include "tests/support/FakeGameServer.h"

#include "Classes/core/NetFrame.h"
#include "Classes/protocol/CommandBodies.h"

#include <google/protobuf/message.h>

#include <strings.h>

namespace {

// Overwrites the `width` little-endian bytes at `at`.
void PutLe(std::string &bytes, size_t at, uint32_t value, int width)
{
	// Lowest byte first: 0x7fff with a width of 2 writes ff 7f. The bytes must already exist, as
	// nothing is appended.
	for(int i = 0; i < width; ++i)
		bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

} // namespace

std::string ReceivedRequest::header(const std::string &name) const
{
	for(const auto &entry : headers)
		if(::strcasecmp(entry.first.c_str(), name.c_str()) == 0)
			return entry.second;
	return std::string();
}

FakeReply FakeReply::message(int cmd, const google::protobuf::Message &msg, uint32_t word)
{
	return frame(cmd, msg.SerializeAsString(), word);
}

FakeReply FakeReply::frame(int cmd, const std::string &payload, uint32_t word, int statedLength)
{
	FakeReply reply;
	reply.body = NetFrame::PackReply(static_cast<int16_t>(cmd), payload, word);
	// The length field sits at offset 6, after the 4-byte word and the 2-byte command id. Only the
	// low 16 bits are kept, so 0x8000 is written as 00 80.
	if(statedLength >= 0)
		PutLe(reply.body, 6, static_cast<uint16_t>(statedLength), 2);
	return reply;
}

FakeReply FakeReply::raw(std::string body, int status)
{
	FakeReply reply;
	reply.status = status;
	reply.body = std::move(body);
	return reply;
}

FakeReply FakeReply::httpStatus(int status)
{
	return raw(std::string(), status);
}

FakeGameServer::FakeGameServer(int fixedPort)
	: front(fixedPort, [this](const HttpFront::Exchange &exchange) { return respond(exchange); })
{
}

FakeGameServer::~FakeGameServer()
{
	stop();
}

void FakeGameServer::stop()
{
	{
		std::lock_guard<std::mutex> lock(mutex);
		// Set under the lock, so a delayed reply cannot miss the notify between testing the flag
		// and going to sleep. This comes before front.stop(), which waits for answers in progress.
		stopped = true;
	}
	stopping.notify_all();
	front.stop();
}

HttpFront::Answer FakeGameServer::respond(const HttpFront::Exchange &exchange)
{
	ReceivedRequest received = decode(exchange.path, exchange.body);
	received.headers = exchange.headers;
	bool scripted = false;
	FakeReply reply;
	{
		std::unique_lock<std::mutex> lock(mutex);
		reply = take(received.cmd, scripted);
		// The responder may take its time: the script stays open meanwhile.
		if(!scripted && responder)
		{
			// A copy is called, so setResponder may replace the member while the call runs
			// unlocked. The responder itself may also script answers or read the records without a
			// deadlock.
			Responder respond = responder;
			lock.unlock();
			reply = respond(received);
			lock.lock();
		}
		// The size before the push below is the index this request is about to get. It is read
		// after the relock, since other requests may have been recorded during the responder's
		// call. A request the responder answered counts as unscripted too.
		if(!scripted)
			unscripted.push_back(requests.size());
		// Recorded before the delay and before the answer goes out, so a client that has its reply
		// finds its request here. The wait below releases the mutex, and other requests go on
		// meanwhile.
		requests.push_back(std::move(received));
		// A slow server; ends early when the server stops.
		if(reply.delay.count() > 0)
			stopping.wait_for(lock, reply.delay, [this] { return stopped; });
	}
	return HttpFront::Answer{reply.status, std::move(reply.body)};
}

void FakeGameServer::answer(int cmd, FakeReply reply)
{
	std::lock_guard<std::mutex> lock(mutex);
	once[cmd].push_back(std::move(reply));
}

void FakeGameServer::answerAlways(int cmd, FakeReply reply)
{
	std::lock_guard<std::mutex> lock(mutex);
	always[cmd] = std::move(reply);
}

void FakeGameServer::setDefaultReply(FakeReply reply)
{
	std::lock_guard<std::mutex> lock(mutex);
	fallback = std::move(reply);
}

void FakeGameServer::setResponder(Responder answer)
{
	std::lock_guard<std::mutex> lock(mutex);
	responder = std::move(answer);
}

std::vector<ReceivedRequest> FakeGameServer::getRequests() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return requests;
}

size_t FakeGameServer::getRequestCount() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return requests.size();
}

std::vector<int> FakeGameServer::getCommands() const
{
	std::lock_guard<std::mutex> lock(mutex);
	std::vector<int> commands;
	for(const ReceivedRequest &request : requests)
		commands.push_back(request.cmd);
	return commands;
}

std::shared_ptr<const ReceivedRequest> FakeGameServer::findLast(int cmd) const
{
	std::lock_guard<std::mutex> lock(mutex);
	// Searches from the newest back and returns a copy, which stays valid after clearRequests.
	for(auto it = requests.rbegin(); it != requests.rend(); ++it)
		if(it->cmd == cmd)
			return std::make_shared<ReceivedRequest>(*it);
	return nullptr;
}

std::vector<ReceivedRequest> FakeGameServer::getUnscripted() const
{
	std::lock_guard<std::mutex> lock(mutex);
	std::vector<ReceivedRequest> result;
	for(size_t index : unscripted)
		result.push_back(requests[index]);
	return result;
}

size_t FakeGameServer::getUnusedAnswerCount() const
{
	std::lock_guard<std::mutex> lock(mutex);
	size_t count = 0;
	// Queues that take has emptied stay in the map and add zero.
	for(const auto &entry : once)
		count += entry.second.size();
	return count;
}

void FakeGameServer::clearRequests()
{
	std::lock_guard<std::mutex> lock(mutex);
	// Both must be cleared together, because unscripted holds indexes into requests.
	requests.clear();
	unscripted.clear();
}

ReceivedRequest FakeGameServer::decode(const std::string &path, const std::string &body)
{
	ReceivedRequest request;
	request.path = path;
	request.body = body;
	// A body too short for the header leaves the command at 0, and respond then looks up its
	// answer under 0. A payload that does not parse keeps its command and stated length but has no
	// message.
	std::optional<NetFrame::Request> frame = NetFrame::UnpackRequest(body.data(), body.size());
	if(!frame)
		return request;
	request.statedLength = frame->statedLength;
	request.cmd = frame->cmd;
	std::unique_ptr<google::protobuf::Message> message = CommandBodies::New(request.cmd);
	if(message && message->ParseFromString(frame->payload))
		request.message = std::move(message);
	return request;
}

std::string FakeGameServer::frameRequest(int cmd, const std::string &payload, int statedLength)
{
	std::string frame = NetFrame::Pack(cmd, payload);
	if(statedLength >= 0)
		PutLe(frame, 0, static_cast<uint32_t>(statedLength), 4);
	return frame;
}

FakeReply FakeGameServer::take(int cmd, bool &scripted)
{
	// The caller must hold the mutex. A once-answer is moved out of its queue, while the standing
	// answer and the fallback are copied so that they can serve again.
	scripted = true;
	auto queued = once.find(cmd);
	if(queued != once.end() && !queued->second.empty())
	{
		FakeReply reply = std::move(queued->second.front());
		queued->second.erase(queued->second.begin());
		return reply;
	}
	auto standing = always.find(cmd);
	if(standing != always.end())
		return standing->second;
	scripted = false;
	return fallback;
}
