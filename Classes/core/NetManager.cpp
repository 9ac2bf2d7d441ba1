#include "Classes/core/NetManager.h"

#include "Classes/core/NetFrame.h"
#include "Classes/protocol/CommandBodies.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

#include "Cmd.CS.pb.h"

namespace {

eng::RefPtr<NetManager> &Instance()
{
	static eng::RefPtr<NetManager> instance;
	return instance;
}

} // namespace

NetManager *NetManager::GetInstance()
{
	eng::RefPtr<NetManager> &instance = Instance();
	if(!instance)
		instance = eng::RefPtr<NetManager>::adopt(new NetManager());
	return instance.get();
}

void NetManager::Destroy()
{
	Instance().reset();
}

NetManager::NetManager()
{
	payload.reserve(PayloadCapacity);
}

NetManager::~NetManager() = default;

void NetManager::init(const std::string &serverUrl)
{
	url = serverUrl;
}

void NetManager::dtPackMsg(int cmd, std::string &message)
{
	message = NetFrame::Pack(cmd, message);
}

std::vector<int> NetManager::RowCommands() const
{
	std::vector<int> commands;
	for(const auto &row : replies)
		commands.push_back(row.first);
	return commands;
}

bool NetManager::AddRow(int cmd, const google::protobuf::Descriptor *type, Handler handler)
{
	const google::protobuf::Message *body = CommandBodies::Prototype(cmd);
	if(!body || body->GetDescriptor() != type)
	{
		eng::log("NetManager: reply %d does not carry %s, row refused", cmd, type->full_name().c_str());
		return false;
	}
	if(!replies.emplace(cmd, std::move(handler)).second)
	{
		eng::log("NetManager: reply %d already has a row, second row refused", cmd);
		return false;
	}
	return true;
}

bool NetManager::unPackMsg(const std::vector<char> *body)
{
	if(!body)
	{
		eng::log("the server message is null !");
		return false;
	}
	std::optional<NetFrame::Reply> reply = NetFrame::Unpack(body->data(), body->size());
	if(!reply)
	{
		// Nothing of a cut-off reply is kept: the last whole reply stays current.
		eng::log("NetManager: reply body of %zu bytes is shorter than its frame, dropped", body->size());
		return false;
	}
	replyWord = reply->word;
	replyCmd = reply->cmd;
	replyLen = reply->len;
	payload = std::move(reply->payload);
	return true;
}

void NetManager::processMsg()
{
	if(replyCmd < 1)
		return;
	auto row = replies.find(replyCmd);
	if(row == replies.end())
		return;

	// Partial parsing: a body lacking a required field is taken with that
	// field at its default; bytes that are not wire data change nothing.
	std::unique_ptr<google::protobuf::Message> msg = CommandBodies::New(replyCmd);
	if(!msg->ParsePartialFromArray(payload.data(), static_cast<int>(payload.size())))
	{
		eng::log("NetManager: reply %d: %zu payload bytes are not a %s, ignored", replyCmd, payload.size(),
			msg->GetDescriptor()->full_name().c_str());
		return;
	}
	// The row may send again, or even drop the transport (tests): it runs on
	// a copy of itself, with the transport kept alive.
	eng::RefPtr<NetManager> self(this);
	Handler handler = row->second;
	handler(*msg);
}
