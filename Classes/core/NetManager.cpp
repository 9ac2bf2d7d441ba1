#include "Classes/core/NetManager.h"

#include "Classes/core/LanguageConfig.h"
#include "Classes/core/NetFrame.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/WaittingManager.h"
#include "Classes/core/util.h"
#include "Classes/protocol/CommandBodies.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include "Cmd.CS.pb.h"

namespace {

eng::RefPtr<NetManager> &Instance()
{
	static eng::RefPtr<NetManager> instance;
	return instance;
}

// The error number the server sends when there is nothing to tell the player.
constexpr int32_t SilentError = 10003;

const char *const ServerError = " server error ";

void EndOneWaitting()
{
	WaittingManager::share_waitting_manage()->end_waitting();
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
	On<Common::MsgCommReturnRsp>(Common::MSG_COMM_RETURN_RSP,
		[this](const Common::MsgCommReturnRsp &msg) { parseBuildingsType(msg); });
}

NetManager::~NetManager() = default;

void NetManager::init(const std::string &serverUrl)
{
	url = serverUrl;
}

void NetManager::sendMsg(int cmd, std::unique_ptr<google::protobuf::Message> msg)
{
	if(!msg || url.empty())
	{
		eng::log("NetManager: request %d %s, not sent", cmd, msg ? "before a server was chosen" : "without a message");
		return;
	}
	WaittingManager::share_waitting_manage()->start_waitting();
	std::string frame;
	msg->SerializePartialToString(&frame);
	msg.reset();
	dtPackMsg(cmd, frame);

	// A request of its own for every send: the client may still hold earlier ones.
	eng::RefPtr<eng::HttpRequest> request = eng::HttpRequest::create();
	request->setUrl(url);
	request->setHeaders({RequestHeader});
	request->setRequestData(frame.data(), frame.size());
	// Anything longer is not a reply of the game: it fails rather than being read whole.
	request->setResponseLimit(NetFrame::MaxReplySize);
	eng::RefPtr<NetManager> self(this);
	request->setResponseCallback(
		[self](eng::HttpRequest *, eng::HttpResponse *response) { self->onHttpRequestCompleted(response); });
	eng::HttpClient::getInstance().send(request);
}

void NetManager::dtPackMsg(int cmd, std::string &message)
{
	message = NetFrame::Pack(cmd, message);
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

void NetManager::onHttpRequestCompleted(const eng::HttpResponse *response)
{
	// No response, or an exchange that failed before any status came back
	// (refused, timed out, no route): the server was never reached, and the
	// player is told to check the network rather than left guessing.
	if(!response || (!response->isSuccess() && response->getStatusCode() == 0))
	{
		if(response)
			eng::log("error buffer: %s", response->getErrorText().c_str());
		EndOneWaitting();
		ShowNotice(LanguageConfig::GetInstance()->FindLang("CHECKNETWORK"));
		return;
	}
	if(response->isSuccess())
	{
		if(response->getBody().empty())
		{
			ShowNotice(ServerError);
			EndOneWaitting();
		}
		else if(unPackMsg(&response->getBody()))
			processMsg();
		return;
	}
	// A body too long to be a reply is the server's fault, as a 500 is.
	if(response->getStatusCode() == 500 || response->isBodyTooLarge())
		ShowNotice(ServerError);
	eng::log("error buffer: %s", response->getErrorText().c_str());
	EndOneWaitting();
}

bool NetManager::unPackMsg(const std::vector<char> *body)
{
	if(!body)
	{
		eng::log("the server message is null !");
		EndOneWaitting();
		return false;
	}
	std::optional<NetFrame::Reply> reply = NetFrame::Unpack(body->data(), body->size());
	if(!reply)
	{
		// Nothing of a cut-off reply is kept: the last whole reply stays current.
		eng::log("NetManager: reply body of %zu bytes is shorter than its frame, dropped", body->size());
		EndOneWaitting();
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
	EndOneWaitting();
	if(replyCmd < 1)
		return;
	auto row = replies.find(replyCmd);
	if(row == replies.end())
		return;

	// Partial parsing: a body lacking a required field is taken with that
	// field at its default; bytes that are not wire data change nothing, and
	// the player is told the server failed rather than left waiting.
	std::unique_ptr<google::protobuf::Message> msg = CommandBodies::New(replyCmd);
	if(!msg->ParsePartialFromArray(payload.data(), static_cast<int>(payload.size())))
	{
		eng::log("NetManager: reply %d: %zu payload bytes are not a %s, ignored", replyCmd, payload.size(),
			msg->GetDescriptor()->full_name().c_str());
		ShowNotice(ServerError);
		return;
	}
	// The row may send again, or even drop the transport (tests): it runs on
	// a copy of itself, with the transport kept alive.
	eng::RefPtr<NetManager> self(this);
	Handler handler = row->second;
	handler(*msg);
}

void NetManager::parseBuildingsType(const Common::MsgCommReturnRsp &msg)
{
	// The number travels unsigned but means a signed one: 2^31 and above are
	// negative, and like 0 and 10003 tell the player nothing.
	const int32_t error = static_cast<int32_t>(msg.errorid());
	if(error <= 0 || error == SilentError)
		return;
	ShowNotice(util::toString(error));
}

void NetManager::ShowNotice(const std::string &text) const
{
	SystemLayer::GetInstance()->MsgBox(text, NoticeTitle);
}
