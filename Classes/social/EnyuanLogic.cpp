/*
 * Sends the friend, spar and mail requests and applies their replies to the PlayerCard state
 * before redrawing the panels that show it. Social actions note their kind in pendingAction and
 * mail operations in pendingMailOp, together with the role or mail concerned where the reply
 * handler needs it, because the handlers take the target from these fields and not from the
 * message. Accepted checks a reply against that note, so each of the two families waits for one
 * request at a time. Relation and mail box replies redraw their panel if it is open and otherwise
 * open it through the hub.
 */
#include "Classes/social/EnyuanLogic.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/BattleStart.h"
#include "Classes/core/CommonLayer.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/MessageText.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/social/FightSides.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

#include "Cmd.CS.pb.h"

#include <memory>

namespace {

// The mail request's operation that lists the mail box.
constexpr uint32_t ListMail = 3;
constexpr int PanelZ = 100;
// UINT32_MAX, 4294967295, has ten digits, so longer text is refused before any arithmetic.
constexpr size_t MaxRoleIdDigits = 10;

void Open(const HubEntry &entry)
{
	// Without a current hub the entry is dropped and nothing opens.
	if(Hub *hub = Hub::Current())
		hub->Open(entry);
}

// The role id a row's button carries; 0 for a button that carries none.
uint32_t RoleOf(eng::Widget *sender)
{
	return sender ? EnyuanLogic::RoleIdOf(sender->getUserText()).value_or(0) : 0;
}

void Close(int tag)
{
	if(CommonLayer *panel = LayerManager::GetInstance()->GetLayerByTag(tag))
		panel->closeLayer();
}

// Whether a reply of `kind` with `result` is to be applied: it answers the
// request in flight (`pending`, which it ends) and says that it took
// effect; a refusal is said so and changes nothing.
bool Accepted(const char *what, uint32_t kind, uint32_t &pending, uint32_t result)
{
	// A mismatch leaves pending as it was, so the reply that is really awaited can still be
	// accepted later.
	if(kind != pending)
	{
		eng::log("%s: a reply to %u while %u was asked, ignored", what, kind, pending);
		return false;
	}
	// Cleared before the result is looked at, so a refusal ends the request too. A repeated reply
	// of the same kind then no longer matches and is ignored.
	pending = 0;
	if(result != 0)
	{
		eng::log("%s: %u refused (%u)", what, kind, result);
		LayoutFill::Notice("ACTION_FAILED");
		return false;
	}
	return true;
}

// Each full list replaces what an earlier one left.
template <class Record, class Message>
void Replace(std::map<uint32_t, Record> &map, const google::protobuf::RepeatedPtrField<Message> &list)
{
	map.clear();
	for(const Message &entry : list)
	{
		Record record;
		record.paseMsg(entry);
		// try_emplace keeps the first record when an id occurs twice in the list.
		map.try_emplace(record.id, std::move(record));
	}
}

} // namespace

HubEntry EnyuanLogic::FriendsEntry()
{
	return HubEntry::Panel(LAYER_ENYUAN, PanelZ).HidingHub();
}

HubEntry EnyuanLogic::MailBoxEntry()
{
	return HubEntry::Panel(LAYER_EMAIL, PanelZ);
}

HubEntry EnyuanLogic::MailViewEntry()
{
	return HubEntry::Panel(LAYER_REVIEW_EMAIL, PanelZ);
}

std::optional<uint32_t> EnyuanLogic::RoleIdOf(const std::string &text)
{
	if(text.empty() || text.size() > MaxRoleIdDigits)
		return std::nullopt;
	// Ten digits reach at most 9999999999, which 64 bits hold easily, so the range can be tested
	// once after the loop.
	uint64_t value = 0;
	for(char c : text)
	{
		// Signs, spaces and separators are refused, while leading zeros pass: "007" gives 7.
		if(c < '0' || c > '9')
			return std::nullopt;
		value = value * 10 + static_cast<uint64_t>(c - '0');
	}
	// Catches ten-digit values above the 32-bit range, such as 4294967296, which the cast would
	// otherwise wrap to 0.
	if(value > UINT32_MAX)
		return std::nullopt;
	return static_cast<uint32_t>(value);
}

void EnyuanLogic::RequestSocial()
{
	NetManager::GetInstance()->sendMsg(Common::MSG_SOCIAL_GET_RELATON_REQ,
		std::make_unique<Common::MsgSocialGetRelationReq>());
}

void EnyuanLogic::RequestAddfriend(uint32_t roleid)
{
	// Noted before sending so that Accepted can match the reply. Starting a social action of
	// another kind overwrites it, and a reply to the earlier one is then ignored.
	pendingAction = Common::MSG_SOCIAL_ADD_FIREND_REQ;
	auto request = std::make_unique<Common::MsgSocialAddFriendReq>();
	request->set_roleid(roleid);
	NetManager::GetInstance()->sendMsg(Common::MSG_SOCIAL_ADD_FIREND_REQ, std::move(request));
}

void EnyuanLogic::RequestAddfriend(eng::Widget *sender)
{
	RequestAddfriend(RoleOf(sender));
}

void EnyuanLogic::RequestDelete(eng::Widget *sender)
{
	// The deletion's reply handler erases targetRoleid from friendMap, so the id has to be kept
	// here until the reply comes.
	targetRoleid = RoleOf(sender);
	pendingAction = Common::MSG_SOCIAL_DEL_FRIEND_REQ;
	auto request = std::make_unique<Common::MsgSocialDelFriendReq>();
	request->set_roleid(targetRoleid);
	NetManager::GetInstance()->sendMsg(Common::MSG_SOCIAL_DEL_FRIEND_REQ, std::move(request));
}

void EnyuanLogic::RequestAgree(eng::Widget *sender)
{
	SendAnswer(RoleOf(sender), Agree);
}

void EnyuanLogic::RequestRefuse(eng::Widget *sender)
{
	SendAnswer(RoleOf(sender), Refuse);
}

void EnyuanLogic::SendAnswer(uint32_t roleid, uint32_t opt)
{
	// The role and the answer are both kept, because the reply handler uses them to decide whether
	// the request becomes a friend or is just dropped.
	targetRoleid = roleid;
	answerOpt = opt;
	pendingAction = Common::MSG_SOCIAL_PROC_ADDINFO_REQ;
	auto request = std::make_unique<Common::MsgSocialProcAddinfoReq>();
	request->set_opt(opt);
	request->set_roleid(roleid);
	NetManager::GetInstance()->sendMsg(Common::MSG_SOCIAL_PROC_ADDINFO_REQ, std::move(request));
}

bool EnyuanLogic::RequestCheck(const std::string &text)
{
	// Invalid text is answered with a notice and false, and nothing is sent. A search leaves
	// pendingAction alone, since its reply does not pass through Accepted.
	const std::optional<uint32_t> roleid = RoleIdOf(text);
	if(!roleid)
	{
		LayoutFill::Notice("IDISWRONG");
		return false;
	}
	auto request = std::make_unique<Common::MsgSocialSearchReq>();
	request->set_roleid(*roleid);
	NetManager::GetInstance()->sendMsg(Common::MSG_SOCIAL_SEARCH_REQ, std::move(request));
	return true;
}

void EnyuanLogic::RequestQiecuo(uint32_t roleid)
{
	auto request = std::make_unique<Common::MsgSocialFightReq>();
	request->set_roleid(roleid);
	NetManager::GetInstance()->sendMsg(Common::MSG_SOCIAL_FIGHT_REQ, std::move(request));
}

void EnyuanLogic::RequestQiecuo(eng::Widget *sender)
{
	RequestQiecuo(RoleOf(sender));
}

void EnyuanLogic::RequestEmail()
{
	auto request = std::make_unique<Common::MsgPushInfoReq>();
	request->set_idxmail(static_cast<int32_t>(PlayerCard::GetAttribute()->idxmail));
	request->set_opflag(ListMail);
	NetManager::GetInstance()->sendMsg(Common::MSG_PUSH_INFO_REQ, std::move(request));
}

bool EnyuanLogic::RequestLeaveMessage(uint32_t toid, const std::string &content)
{
	std::string text;
	// Check fills text, and that is what gets sent, not the raw content. Each verdict other than
	// Ok shows its own notice and returns false before pendingMailOp is touched.
	switch(MessageText::Check(content, text))
	{
	case MessageText::Verdict::Ok:
		break;
	case MessageText::Verdict::Empty:
		LayoutFill::Notice("MESSAGE_EMPTY");
		return false;
	case MessageText::Verdict::TooLong:
		LayoutFill::Notice("MESSAGE_LONG");
		return false;
	case MessageText::Verdict::Invalid:
		LayoutFill::Notice("MESSAGE_INVALID");
		return false;
	}
	pendingMailOp = SendMail;
	auto request = std::make_unique<Common::MsgMailOperateReq>();
	request->set_mailop(SendMail);
	request->set_toid(toid);
	request->set_content(text);
	NetManager::GetInstance()->sendMsg(Common::MSG_MAIL_OPERATE_REQ, std::move(request));
	return true;
}

void EnyuanLogic::SendMailOperation(uint32_t op, uint32_t idx)
{
	// The reply handler finds the mail through mailIdx, so a second operation started before the
	// first is answered redirects it to the newer mail.
	mailIdx = idx;
	pendingMailOp = op;
	auto request = std::make_unique<Common::MsgMailOperateReq>();
	request->set_mailidx(idx);
	request->set_mailop(op);
	NetManager::GetInstance()->sendMsg(Common::MSG_MAIL_OPERATE_REQ, std::move(request));
}

void EnyuanLogic::RequestReviewMail(uint32_t idx)
{
	SendMailOperation(ReadMail, idx);
}

void EnyuanLogic::RequestDeleteMail(uint32_t idx)
{
	SendMailOperation(DeleteMail, idx);
}

void EnyuanLogic::RequestLiquMailReward(uint32_t idx)
{
	// Checked against the player's own copy, so a mail that is gone or has no attachments left
	// costs no request.
	const PushInfo *mail = PlayerCard::GetAttribute()->FindEmail(idx);
	if(!mail || mail->rewards.empty())
	{
		eng::log("mail: no attachments to take from mail %u", idx);
		return;
	}
	SendMailOperation(TakeAttachments, idx);
}

void EnyuanLogic::RequestSocialResult(const Common::MsgSocialGetRelationRsp &msg)
{
	if(msg.friends_size() > 0)
		eng::log("friends_size=%i", msg.friends_size());
	if(msg.enemies_size() > 0)
		eng::log("enemies_size=%i", msg.enemies_size());
	if(msg.msgs_size() > 0)
		eng::log("msgs_size=%i", msg.msgs_size());
	if(msg.addreq_size() > 0)
		eng::log("addreq_size=%i", msg.addreq_size());
	PlayerCard &player = *PlayerCard::GetAttribute();
	// The three maps are replaced before the panel is looked for, because its Show methods draw
	// their rows straight from them.
	Replace(player.friendMap, msg.friends());
	Replace(player.enemyMap, msg.enemies());
	Replace(player.friendReqMap, msg.addreq());

	// A list while the panel is open redraws it rather than opening a second.
	if(FriendsView *open = FindPanel<FriendsView>(LAYER_ENYUAN))
	{
		open->ShowFriend();
		open->ShowReq();
		open->ShowEnemy();
		return;
	}
	Open(FriendsEntry());
}

void EnyuanLogic::RequestCheckResult(const Common::MsgSocialSearchRsp &msg)
{
	// A new search's result replaces the last one's.
	std::map<uint32_t, SearchRole> &found = PlayerCard::GetAttribute()->searchRoleMap;
	Replace(found, msg.res());
	eng::log("search_size = %i", msg.res_size());
	// An empty result still goes on to the redraw below, which clears the rows of the previous
	// search.
	if(found.empty())
		LayoutFill::Notice("IDISNOTEXIST");
	if(FriendsView *open = FindPanel<FriendsView>(LAYER_ENYUAN))
		open->ShowSearchResult();
}

void EnyuanLogic::RequestQiecuoResult(const Common::MsgFightBeginNotify &msg)
{
	std::vector<Cards> own;
	std::vector<Cards> enemy;
	// If the two sides cannot be taken from the message, no fight is started.
	if(!TakeFightSides(msg.mycards(), msg.dstcards(), own, enemy, "spar"))
		return;
	// Nothing is won, and the hub reopens no panel afterwards.
	PlayerCard::GetAttribute()->FightQieCuo(own, enemy, msg.proc(), static_cast<int>(msg.result()), FIGHT_QIECUO);
}

void EnyuanLogic::RequestSocialActionResult(const Common::MsgSocailActionRsp &msg)
{
	// A missing field would read as its default value, and a default result of 0 would pass for
	// success in Accepted.
	if(!msg.has_msgtype() || !msg.has_res())
	{
		eng::log("social: an action reply without its request or result, ignored");
		return;
	}
	if(!Accepted("social", msg.msgtype(), pendingAction, msg.res()))
		return;

	PlayerCard &player = *PlayerCard::GetAttribute();
	// Null when the friends panel is closed. The player's maps are updated either way, and just
	// the redraw is skipped.
	FriendsView *open = FindPanel<FriendsView>(LAYER_ENYUAN);
	switch(msg.msgtype())
	{
	case Common::MSG_SOCIAL_ADD_FIREND_REQ:
		LayoutFill::Notice("ADD_SENT");
		break;
	case Common::MSG_SOCIAL_PROC_ADDINFO_REQ:
	{
		// The request may be missing by now, for example after a newer relation list, so the
		// iterator is tested before each use.
		auto request = player.friendReqMap.find(targetRoleid);
		if(answerOpt == Agree)
		{
			// The friend's record is copied from the request, so this must come before the erase
			// below. Someone already in friendMap keeps the existing entry.
			if(request != player.friendReqMap.end())
				player.friendMap.try_emplace(targetRoleid, request->second);
			LayoutFill::Notice("ADD_SUCCEED");
		}
		else if(answerOpt == Refuse)
			LayoutFill::Notice("DISAGREE_SUCCEED");
		// Agreed or refused, the answered request leaves the map before ShowReq redraws the list
		// from it.
		if(request != player.friendReqMap.end())
			player.friendReqMap.erase(request);
		if(open)
			open->ShowReq();
		break;
	}
	case Common::MSG_SOCIAL_DEL_FRIEND_REQ:
		// erase returns 0 for a role that is no longer a friend, and the success notice is then
		// left out.
		if(player.friendMap.erase(targetRoleid))
			LayoutFill::Notice("DEL_SUCCEED");
		if(open)
			open->ShowFriend();
		break;
	default:
		break;
	}
}

void EnyuanLogic::RequestEmailRequest(const Common::MsgPushInfoRsp &msg)
{
	PlayerCard &player = *PlayerCard::GetAttribute();
	player.CleanEmail();
	for(const Common::StPushInfo &mail : msg.maillist())
		player.AddshortMsg(mail);
	// An open mail box rebuilds both lists from the mails just added; opening is left for when
	// there is none.
	if(MailBoxView *open = FindPanel<MailBoxView>(LAYER_EMAIL))
	{
		open->RefreshEmail();
		return;
	}
	Open(MailBoxEntry());
}

void EnyuanLogic::RequestLeaveMessageResult(const Common::MsgMailOperateRsp &msg)
{
	if(!msg.has_optype() || !msg.has_ret())
	{
		eng::log("mail: an operation reply without its kind or result, ignored");
		return;
	}
	eng::log("%i", static_cast<int>(msg.optype()));
	// A refused deletion keeps the mail, a refused read opens nothing.
	if(!Accepted("mail", msg.optype(), pendingMailOp, msg.ret()))
		return;

	PlayerCard &player = *PlayerCard::GetAttribute();
	switch(msg.optype())
	{
	case SendMail:
		LayoutFill::Notice("SENT_MAIL_SUCCEED");
		Close(LAYER_LEAVE_MESSAGE);
		break;
	case DeleteMail:
		// The player's mail goes first, because the mail box recounts its list from the player's
		// mails when it removes the row.
		player.RemoveEmail(mailIdx);
		if(MailBoxView *box = FindPanel<MailBoxView>(LAYER_EMAIL))
			box->RemoveEmail(mailIdx);
		LayoutFill::Notice("DEL_SUCCEED");
		Close(LAYER_REVIEW_EMAIL);
		break;
	case TakeAttachments:
	{
		PushInfo *mail = player.FindEmail(mailIdx);
		// Stops a second grant: once the attachments are taken, rewards is empty and the items of
		// a further reply are not added to the bag.
		if(!mail || mail->rewards.empty())
		{
			eng::log("mail: attachments of mail %u taken already, not filed again", mailIdx);
			break;
		}
		// Emptied before the items are added, which marks the mail as taken. The items come from
		// the reply, not from this list.
		mail->rewards.clear();
		for(const Common::StItemObj &item : msg.item_s())
			BagLogic::GetInstance()->increaseMaterial(StackOf(item));
		LayoutFill::Notice("LINGQU_SUCCEED");
		if(MailView *view = FindPanel<MailView>(LAYER_REVIEW_EMAIL))
			view->AttachmentsTaken();
		break;
	}
	case ReadMail:
		// The mail can disappear between the request and its reply, for instance when a new mail
		// list arrives. No view is opened then.
		if(PushInfo *mail = player.FindEmail(mailIdx))
		{
			mail->open = 1;
			// A copy made after open is set, so it carries the read state and does not depend on
			// the player's entry staying in place.
			reviewing = *mail;
			// One mail view at a time.
			Close(LAYER_REVIEW_EMAIL);
			Open(MailViewEntry());
		}
		// Also reached when the mail is gone. A row that cannot be found is simply left out by the
		// mail box.
		if(MailBoxView *box = FindPanel<MailBoxView>(LAYER_EMAIL))
			box->ChangeEmailStatus(mailIdx);
		break;
	default:
		break;
	}
}
