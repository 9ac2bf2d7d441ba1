#pragma once

#include "Classes/core/HubEntry.h"
#include "Classes/core/LogicInstance.h"
#include "Classes/core/PushInfo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Common {
class MsgFightBeginNotify;
class MsgMailOperateRsp;
class MsgPushInfoRsp;
class MsgSocailActionRsp;
class MsgSocialGetRelationRsp;
class MsgSocialSearchRsp;
} // namespace Common

namespace eng {
class Widget;
}

// The friends panel as the social replies redraw it: each call rebuilds one
// list from the player's state.
class FriendsView
{
public:
	virtual void ShowFriend() = 0;
	virtual void ShowReq() = 0;
	virtual void ShowEnemy() = 0;
	virtual void ShowSearchResult() = 0;

protected:
	~FriendsView() = default;
};

// The mail box as the mail replies redraw it.
class MailBoxView
{
public:
	// Both lists again from the player's mails.
	virtual void RefreshEmail() = 0;
	// The row of a deleted mail leaves its list; the others close up.
	virtual void RemoveEmail(uint32_t idx) = 0;
	// The row of a read mail is marked read.
	virtual void ChangeEmailStatus(uint32_t idx) = 0;

protected:
	~MailBoxView() = default;
};

// The open mail once its attachments are in the bag.
class MailView
{
public:
	virtual void AttachmentsTaken() = 0;

protected:
	~MailView() = default;
};

// Friends, spars and mail: sends every social and mail request, applies the
// replies to the player's state (friends, requests, enemies, the search
// result, the mails) when their result says they took effect, opens the
// friends panel and the mail box when their lists arrive, plays the spar's
// fight with no panel to come back to, files taken attachments into the
// inventory once, and redraws the open panels, found by their tags at reply
// time. A reply that answers another request than the one in flight is
// logged and dropped. One instance for the process; main thread only.
class EnyuanLogic : public LogicInstance<EnyuanLogic>
{
	friend class LogicInstance<EnyuanLogic>;

public:
	// The answers to a friend request and the mail operations.
	static constexpr uint32_t Agree = 1;
	static constexpr uint32_t Refuse = 2;
	static constexpr uint32_t SendMail = 1;
	static constexpr uint32_t DeleteMail = 2;
	static constexpr uint32_t TakeAttachments = 3;
	static constexpr uint32_t ReadMail = 4;

	// The friends panel over the hub (which it hides), the mail box and the
	// mail view beside the hub's buttons.
	static HubEntry FriendsEntry();
	static HubEntry MailBoxEntry();
	static HubEntry MailViewEntry();

	// A role id as the player types it: 1 to 10 decimal digits within 32
	// bits, nothing else; otherwise none.
	static std::optional<uint32_t> RoleIdOf(const std::string &text);

	// Requests. The sender forms are the buttons of a row, which carry the
	// row's role id as their text.
	// The friends, requests and enemies.
	void RequestSocial();
	void RequestAddfriend(uint32_t roleid);
	void RequestAddfriend(eng::Widget *sender);
	void RequestDelete(eng::Widget *sender);
	void RequestAgree(eng::Widget *sender);
	void RequestRefuse(eng::Widget *sender);
	// The search for a typed role id; false, with a message and nothing
	// sent, when the text is no role id.
	bool RequestCheck(const std::string &text);
	// A spar with the role: a fight without rewards.
	void RequestQiecuo(uint32_t roleid);
	void RequestQiecuo(eng::Widget *sender);
	// The mail box from the player's mail index on.
	void RequestEmail();
	// A message to the role, trimmed; false, with a message and nothing sent,
	// when the text may not be sent (MessageText).
	bool RequestLeaveMessage(uint32_t toid, const std::string &content);
	void RequestReviewMail(uint32_t idx);
	void RequestDeleteMail(uint32_t idx);
	// Nothing is sent for a mail the player does not hold or whose
	// attachments are taken.
	void RequestLiquMailReward(uint32_t idx);

	// Replies.
	void RequestSocialResult(const Common::MsgSocialGetRelationRsp &msg);
	void RequestCheckResult(const Common::MsgSocialSearchRsp &msg);
	// Reply 3045: the spar's fight, played with no panel to come back to.
	void RequestQiecuoResult(const Common::MsgFightBeginNotify &msg);
	// Reply 3046: the outcome of a social action, by the request it answers.
	void RequestSocialActionResult(const Common::MsgSocailActionRsp &msg);
	void RequestEmailRequest(const Common::MsgPushInfoRsp &msg);
	// Reply 3086: the outcome of a mail operation.
	void RequestLeaveMessageResult(const Common::MsgMailOperateRsp &msg);

	// The role of the last answer to a friend request or of the last
	// deletion, and the answer.
	uint32_t targetRoleid = 0;
	uint32_t answerOpt = 0;
	// The mail of the last read, delete or take request.
	uint32_t mailIdx = 0;
	// The request in flight that 3046 answers (its command), and the mail
	// operation in flight that 3086 answers; 0 when none.
	uint32_t pendingAction = 0;
	uint32_t pendingMailOp = 0;
	// The mail the mail view opens with.
	PushInfo reviewing;

private:
	EnyuanLogic() = default;

	void SendAnswer(uint32_t roleid, uint32_t opt);
	void SendMailOperation(uint32_t op, uint32_t idx);
};
