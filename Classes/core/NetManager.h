#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
struct HttpResponse;
}

namespace Common {
class MsgCommReturnRsp;
}

namespace google {
namespace protobuf {
class Descriptor;
class Message;
} // namespace protobuf
} // namespace google

// The client's one connection to the game server. sendMsg shows the waiting
// indicator, frames the message and posts it to the chosen server; each reply
// is unframed, the indicator ended, and the payload decoded into the body of
// its command and handed to that command's row of the reply table. Main
// thread only; one instance, made on first use.
class NetManager : public eng::Ref
{
public:
	// The title every notice of the transport passes to the message box.
	static constexpr const char *NoticeTitle = "system notice";
	// Replies state at most 32,767 payload bytes, so this always holds one.
	static constexpr size_t PayloadCapacity = 61440;

	static NetManager *GetInstance();
	// Drops the instance, its server and its table; the next GetInstance
	// starts afresh. For tests; exchanges still in flight finish on the old one.
	static void Destroy();

	// The one header line of every request, sent exactly so.
	static constexpr const char *RequestHeader = "Content-Type:Content-Type: application/octet-stream";

	// Sending. init names the server every later send goes to. sendMsg takes
	// the message, starts one waiting indicator and posts the frame in a
	// request of its own, so sends made before a reply are all delivered, in
	// order; the outcome arrives in a later frame on the main thread, and
	// ends that indicator on every path. Without a server or a message
	// nothing is sent (and no indicator started).
	void init(const std::string &url);
	const std::string &getUrl() const { return url; }
	void sendMsg(int cmd, std::unique_ptr<google::protobuf::Message> msg);
	// Replaces `message` by its request frame.
	static void dtPackMsg(int cmd, std::string &message);

	// The reply table: one row per command; each subsystem adds the rows of
	// the replies it owns. A row's handler gets the reply decoded into the
	// body that travels under its command, so Msg must be that body; a row
	// for a command without a body, of the wrong type, or for a command that
	// already has one is refused with a log line. A reply without a row calls
	// nothing.
	template <class Msg>
	bool On(int cmd, std::function<void(const Msg &)> handler)
	{
		return AddRow(cmd, Msg::descriptor(), [handler = std::move(handler)](const google::protobuf::Message &msg) {
			handler(static_cast<const Msg &>(msg));
		});
	}
	bool HasRow(int cmd) const { return replies.count(cmd) != 0; }

	// Receiving. The completion of every exchange: a missing response, or an
	// exchange that failed without an HTTP status (the server was never
	// reached), shows the network notice; an empty body, a status of 500 or
	// a body longer than any reply frame " server error "; other failures are
	// only logged; a body is unframed and dispatched.
	void onHttpRequestCompleted(const eng::HttpResponse *response);
	// Reads a reply body into the members below; false, with one indicator
	// ended, when there is no body or it is cut short.
	bool unPackMsg(const std::vector<char> *body);
	// Ends one indicator, then runs the row of the current reply; a payload
	// that is not the row's body runs nothing and shows " server error ".
	void processMsg();

	// The common error reply: a positive error number other than 10003 is
	// shown in the message box, looked up as a language key.
	void parseBuildingsType(const Common::MsgCommReturnRsp &msg);

	int32_t getReplyWord() const { return replyWord; }
	int16_t getReplyCmd() const { return replyCmd; }
	int16_t getReplyLen() const { return replyLen; }
	const std::string &getPayload() const { return payload; }

private:
	using Handler = std::function<void(const google::protobuf::Message &)>;

	NetManager();
	~NetManager() override;

	bool AddRow(int cmd, const google::protobuf::Descriptor *type, Handler handler);

	void ShowNotice(const std::string &text) const;

	// The last reply, kept until the next one replaces it.
	int32_t replyWord = 0;
	int16_t replyCmd = 0;
	int16_t replyLen = 0;
	std::string payload;

	std::string url;
	std::map<int, Handler> replies;
};
