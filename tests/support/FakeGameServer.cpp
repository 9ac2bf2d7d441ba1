#include "tests/support/FakeGameServer.h"

#include "Classes/protocol/CommandBodies.h"

#include <google/protobuf/message.h>
#include <httplib.h>

#include <strings.h>

namespace {

uint32_t readLe32(const std::string &bytes, size_t at)
{
	uint32_t value = 0;
	for(int i = 3; i >= 0; --i)
		value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
	return value;
}

void appendLe(std::string &out, uint32_t value, int width)
{
	for(int i = 0; i < width; ++i)
		out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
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
	appendLe(reply.body, word, 4);
	appendLe(reply.body, static_cast<uint16_t>(cmd), 2);
	appendLe(reply.body, static_cast<uint16_t>(statedLength >= 0 ? statedLength : payload.size()), 2);
	reply.body += payload;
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
	: server(std::make_unique<httplib::Server>())
{
	server->Post(R"(.*)", [this](const httplib::Request &in, httplib::Response &out) {
		ReceivedRequest received = decode(in.path, in.body);
		for(const auto &entry : in.headers)
			received.headers.emplace_back(entry.first, entry.second);
		bool scripted = false;
		FakeReply reply;
		{
			std::unique_lock<std::mutex> lock(mutex);
			reply = take(received.cmd, scripted);
			// The responder may take its time: the script stays open meanwhile.
			if(!scripted && responder)
			{
				Responder respond = responder;
				lock.unlock();
				reply = respond(received);
				lock.lock();
			}
			if(!scripted)
				unscripted.push_back(requests.size());
			requests.push_back(std::move(received));
			// A slow server; ends early when the server stops.
			if(reply.delay.count() > 0)
				stopping.wait_for(lock, reply.delay, [this] { return stopped; });
		}
		out.status = reply.status;
		out.set_content(reply.body, "application/octet-stream");
	});
	if(fixedPort == 0)
		port = server->bind_to_any_port("127.0.0.1");
	else if(server->bind_to_port("127.0.0.1", fixedPort))
		port = fixedPort;
	if(port <= 0)
		return;
	thread = std::thread([this] { server->listen_after_bind(); });
	// stop() only reaches a server that is already running, so wait for it.
	for(int i = 0; i < 5000 && !server->is_running(); ++i)
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeGameServer::~FakeGameServer()
{
	stop();
}

std::string FakeGameServer::getHostPort() const
{
	return "127.0.0.1:" + std::to_string(port);
}

std::string FakeGameServer::getUrl(const std::string &path) const
{
	return "http://" + getHostPort() + path;
}

void FakeGameServer::stop()
{
	{
		std::lock_guard<std::mutex> lock(mutex);
		stopped = true;
	}
	stopping.notify_all();
	server->stop();
	if(thread.joinable())
		thread.join();
	port = 0;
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
	for(const auto &entry : once)
		count += entry.second.size();
	return count;
}

void FakeGameServer::clearRequests()
{
	std::lock_guard<std::mutex> lock(mutex);
	requests.clear();
	unscripted.clear();
}

ReceivedRequest FakeGameServer::decode(const std::string &path, const std::string &body)
{
	ReceivedRequest request;
	request.path = path;
	request.body = body;
	if(body.size() < 8)
		return request;
	request.statedLength = static_cast<int32_t>(readLe32(body, 0));
	request.cmd = static_cast<int32_t>(readLe32(body, 4));
	std::unique_ptr<google::protobuf::Message> message = CommandBodies::New(request.cmd);
	if(message && message->ParseFromArray(body.data() + 8, static_cast<int>(body.size() - 8)))
		request.message = std::move(message);
	return request;
}

std::string FakeGameServer::frameRequest(int cmd, const std::string &payload, int statedLength)
{
	std::string frame;
	appendLe(frame, static_cast<uint32_t>(statedLength >= 0 ? statedLength : payload.size() + 8), 4);
	appendLe(frame, static_cast<uint32_t>(cmd), 4);
	return frame + payload;
}

FakeReply FakeGameServer::take(int cmd, bool &scripted)
{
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
