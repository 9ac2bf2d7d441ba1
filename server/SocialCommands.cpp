#include "server/SocialCommands.h"

#include "Classes/core/MessageText.h"
#include "Classes/core/NetFrame.h"
#include "Classes/core/util.h"
#include "engine/platform/LocalClock.h"
#include "server/ArenaCommands.h"
#include "server/LocalGameWorld.h"
#include "server/PlayerFight.h"
#include "server/RoleItems.h"

#include "Cmd.CS.pb.h"

#include <algorithm>

namespace SocialCommands {

namespace {

uint32_t RoleIdOf(const WorldRole &role)
{
	return static_cast<uint32_t>(role.base.palyerid());
}

uint32_t Now()
{
	return static_cast<uint32_t>(std::max<int64_t>(0, eng::LocalClock::getInstance().now()));
}

// Another role of the world named by a request; null, with the refusal, when
// there is none or it is the caller.
WorldRole *OtherRole(LocalGameWorld &world, const WorldRole &caller, uint32_t roleId, uint32_t &refusal)
{
	WorldRole *other = world.FindRole(roleId);
	// The caller's role is handed over as it stands, so it is known by its id.
	refusal = !other ? NoSuchRoleError : roleId == RoleIdOf(caller) ? SelfError : 0;
	return refusal == 0 ? other : nullptr;
}

// The card kind a role shows as its head: its formation's first card.
uint32_t HeadCard(const WorldRole &role)
{
	const std::vector<Common::StCardInfo> lineup = PlayerFight::Lineup(role);
	return lineup.empty() ? 0 : lineup.front().cardid();
}

// A friend, a request or an enemy as the relation list shows it: the role as
// it stands now, and when the relation began.
template <class Record>
void Describe(Record &record, const WorldRole &role, int64_t since)
{
	record.set_id(RoleIdOf(role));
	record.set_time(static_cast<uint32_t>(std::max<int64_t>(0, since)));
	record.set_name(role.base.name());
	record.set_lv(role.base.level());
	record.set_cid(HeadCard(role));
	record.set_fighting(role.base.fighting());
}

WorldReply ActionDone(uint32_t request)
{
	Common::MsgSocailActionRsp reply;
	reply.set_res(0);
	reply.set_msgtype(request);
	return WorldReply::Of(Common::MSG_SOCIAL_ACTION_RSP, std::move(reply));
}

WorldReply Relations(LocalGameWorld &world, const WorldRole &role, const Common::MsgSocialGetRelationReq &)
{
	Common::MsgSocialGetRelationRsp reply;
	if(const SocialState *state = role.parts.Find<SocialState>())
	{
		for(const auto &[id, since] : state->friends)
			if(const WorldRole *other = world.FindRole(id))
				Describe(*reply.add_friends(), *other, since);
		for(const auto &[id, since] : state->requests)
			if(const WorldRole *other = world.FindRole(id))
				Describe(*reply.add_addreq(), *other, since);
	}
	// The enemies: those who beat the role in the arena and took its rank.
	const auto *arena = role.parts.Find<ArenaCommands::ArenaState>();
	const auto *ladder = world.Parts().Find<ArenaCommands::ArenaLadder>();
	if(arena && ladder)
	{
		const int most = static_cast<int>(MaxEnemies);
		for(auto id = arena->revenge.rbegin(); id != arena->revenge.rend() && reply.enemies_size() < most; ++id)
			if(const WorldRole *other = world.FindRole(*id))
			{
				Common::StOneEnemy &enemy = *reply.add_enemies();
				Describe(enemy, *other, 0);
				auto at = std::find(ladder->byRank.begin(), ladder->byRank.end(), *id);
				enemy.set_rank(at == ladder->byRank.end() ? 0 : static_cast<uint32_t>(at - ladder->byRank.begin()) + 1);
			}
	}
	return WorldReply::Of(Common::MSG_SOCIAL_GET_RELATON_RSP, std::move(reply));
}

WorldReply Search(LocalGameWorld &world, const WorldRole &, const Common::MsgSocialSearchReq &request)
{
	Common::MsgSocialSearchRsp reply;
	if(const WorldRole *found = world.FindRole(request.roleid()))
	{
		Common::StSearchRole &row = *reply.add_res();
		row.set_id(RoleIdOf(*found));
		row.set_name(found->base.name());
		row.set_lv(found->base.level());
		row.set_cid(HeadCard(*found));
		row.set_fight(found->base.fighting());
	}
	reply.set_num(static_cast<uint32_t>(reply.res_size()));
	return WorldReply::Of(Common::MSG_SOCIAL_SEARCH_RSP, std::move(reply));
}

WorldReply AddFriend(LocalGameWorld &world, const WorldRole &role, const Common::MsgSocialAddFriendReq &request)
{
	uint32_t refusal = 0;
	WorldRole *other = OtherRole(world, role, request.roleid(), refusal);
	if(!other)
		return LocalGameWorld::ErrorReply(refusal);
	SocialState &theirs = other->parts.Get<SocialState>();
	const uint32_t self = RoleIdOf(role);
	if(theirs.friends.count(self))
		return LocalGameWorld::ErrorReply(AlreadyFriendsError);
	if(theirs.requests.count(self))
		return LocalGameWorld::ErrorReply(RequestWaitingError);
	if(theirs.requests.size() >= MaxRequests)
		return LocalGameWorld::ErrorReply(RequestsFullError);
	return Settled(ActionDone(Common::MSG_SOCIAL_ADD_FIREND_REQ),
		[&theirs, self] { theirs.requests.emplace(self, eng::LocalClock::getInstance().now()); });
}

WorldReply Answer(LocalGameWorld &world, WorldRole &role, const Common::MsgSocialProcAddinfoReq &request)
{
	if(request.opt() != Agree && request.opt() != Refuse)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	SocialState &mine = role.parts.Get<SocialState>();
	const uint32_t asker = request.roleid();
	WorldRole *other = world.FindRole(asker);
	if(!mine.requests.count(asker) || !other || asker == RoleIdOf(role))
		return LocalGameWorld::ErrorReply(NoRequestError);
	mine.requests.erase(asker);
	if(request.opt() == Refuse)
		return ActionDone(Common::MSG_SOCIAL_PROC_ADDINFO_REQ);

	SocialState &theirs = other->parts.Get<SocialState>();
	const uint32_t self = RoleIdOf(role);
	if(mine.friends.size() >= MaxFriends || (!theirs.friends.count(self) && theirs.friends.size() >= MaxFriends))
		return LocalGameWorld::ErrorReply(FriendsFullError);
	const int64_t now = eng::LocalClock::getInstance().now();
	mine.friends.emplace(asker, now);
	return Settled(ActionDone(Common::MSG_SOCIAL_PROC_ADDINFO_REQ), [&theirs, self, now] {
		theirs.friends.emplace(self, now);
		// A request of the caller's that crossed theirs is answered too.
		theirs.requests.erase(self);
	});
}

WorldReply DeleteFriend(LocalGameWorld &world, WorldRole &role, const Common::MsgSocialDelFriendReq &request)
{
	SocialState &mine = role.parts.Get<SocialState>();
	if(!mine.friends.erase(request.roleid()))
		return LocalGameWorld::ErrorReply(NotFriendsError);
	WorldRole *other = world.FindRole(request.roleid());
	const uint32_t self = RoleIdOf(role);
	return Settled(ActionDone(Common::MSG_SOCIAL_DEL_FRIEND_REQ), [other, self] {
		if(other)
			other->parts.Get<SocialState>().friends.erase(self);
	});
}

WorldReply Spar(LocalGameWorld &world, const WorldRole &role, const Common::MsgSocialFightReq &request)
{
	uint32_t refusal = 0;
	WorldRole *other = OtherRole(world, role, request.roleid(), refusal);
	if(!other)
		return LocalGameWorld::ErrorReply(refusal);
	std::vector<Common::StCardInfo> own = PlayerFight::Lineup(role);
	if(own.empty())
		return LocalGameWorld::ErrorReply(NoFormationError);
	std::vector<Common::StCardInfo> theirs = PlayerFight::Lineup(*other);
	if(theirs.empty())
		return LocalGameWorld::ErrorReply(OpponentLineupError);

	const PlayerFight::Result result = PlayerFight::Fight(world, std::move(own), std::move(theirs));
	Common::MsgFightBeginNotify reply;
	PlayerFight::Fill(reply, result);
	return WorldReply::Of(Common::MSG_SOCIAL_FIGHT_RSP, std::move(reply));
}

WorldReply MailList(LocalGameWorld &, const WorldRole &role, const Common::MsgPushInfoReq &request)
{
	Common::MsgPushInfoRsp reply;
	if(const MailBox *box = role.parts.Find<MailBox>())
	{
		// The mails after the one the client names; all of them from 0.
		const uint32_t after = request.idxmail() > 0 ? static_cast<uint32_t>(request.idxmail()) : 0;
		for(auto mail = box->mails.upper_bound(after); mail != box->mails.end(); ++mail)
			*reply.add_maillist() = mail->second;
		reply.set_idxmail(box->lastIdx);
	}
	reply.set_nmail(static_cast<uint32_t>(reply.maillist_size()));
	reply.set_opflag(request.opflag());
	return WorldReply::Of(Common::MSG_PUSH_INFO_RSP, std::move(reply));
}

WorldReply MailDone(uint32_t op, Common::MsgMailOperateRsp reply = {})
{
	reply.set_ret(0);
	reply.set_optype(op);
	return WorldReply::Of(Common::MSG_MAIL_OPERATE_RSP, std::move(reply));
}

// The first line of a message, cut at a character's start.
std::string TitleOf(const std::string &text)
{
	std::string line = text.substr(0, text.find('\n'));
	if(line.size() > MaxTitleBytes)
		line.erase(util::characterStart(line, MaxTitleBytes));
	return line;
}

WorldReply LeaveMessage(LocalGameWorld &world, const WorldRole &role, const Common::MsgMailOperateReq &request)
{
	uint32_t refusal = 0;
	WorldRole *other = OtherRole(world, role, request.toid(), refusal);
	if(!other)
		return LocalGameWorld::ErrorReply(refusal);
	std::string text;
	if(MessageText::Check(request.content(), text) != MessageText::Verdict::Ok)
		return LocalGameWorld::ErrorReply(MessageRefusedError);
	const MailBox *theirs = other->parts.Find<MailBox>();
	if(theirs && theirs->mails.size() >= MaxMails)
		return LocalGameWorld::ErrorReply(MailBoxFullError);

	Common::StPushInfo mail;
	mail.set_type(PlayerMail);
	mail.set_fromid(RoleIdOf(role));
	mail.set_name(role.base.name());
	mail.set_icon(HeadCard(role));
	mail.set_title(TitleOf(text));
	mail.set_content(std::move(text));
	return Settled(MailDone(SendMail), [other, mail = std::move(mail)] { Deliver(*other, mail); });
}

WorldReply OperateMail(LocalGameWorld &world, WorldRole &role, const Common::MsgMailOperateReq &request)
{
	if(request.mailop() == SendMail)
		return LeaveMessage(world, role, request);
	if(request.mailop() != DeleteMail && request.mailop() != TakeAttachments && request.mailop() != ReadMail)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	MailBox &box = role.parts.Get<MailBox>();
	auto found = box.mails.find(request.mailidx());
	if(found == box.mails.end())
		return LocalGameWorld::ErrorReply(NoSuchMailError);
	Common::StPushInfo &mail = found->second;

	if(request.mailop() == DeleteMail)
	{
		box.mails.erase(found);
		return MailDone(DeleteMail);
	}
	mail.set_open(1);
	if(request.mailop() == ReadMail)
		return MailDone(ReadMail);

	// Taken once: the attachments leave the mail as they reach the bag.
	if(mail.items().empty())
		return LocalGameWorld::ErrorReply(NoAttachmentError);
	Common::MsgMailOperateRsp reply;
	for(const Common::StItemInfo &item : mail.items())
	{
		if(item.num() == 0)
			continue;
		// The stack that grew, with the count it grew by.
		Common::StItemObj &granted = *reply.add_item_s();
		granted = RoleItems::AddItems(role, item.id(), item.num());
		granted.set_num(item.num());
	}
	mail.clear_items();
	return MailDone(TakeAttachments, std::move(reply));
}

} // namespace

const std::vector<Attachment> &WelcomeGift()
{
	static const std::vector<Attachment> gift = {{1001, 2}, {1016, 5}};
	return gift;
}

bool Deliver(WorldRole &role, Common::StPushInfo mail)
{
	MailBox &box = role.parts.Get<MailBox>();
	if(box.mails.size() >= MaxMails || box.lastIdx == UINT32_MAX)
		return false;
	mail.set_idx(++box.lastIdx);
	mail.set_time(Now());
	mail.set_open(0);
	box.mails.emplace(mail.idx(), std::move(mail));
	return true;
}

void SendWelcome(WorldRole &role)
{
	Common::StPushInfo mail;
	mail.set_type(SystemMail);
	mail.set_name("仙界");
	mail.set_title("欢迎来到仙界");
	mail.set_content("道友初入仙界，特赠体力丹与强化石，助你踏上修仙之路。");
	for(const Attachment &gift : WelcomeGift())
	{
		Common::StItemInfo &item = *mail.add_items();
		item.set_id(gift.id);
		item.set_num(gift.num);
	}
	Deliver(role, std::move(mail));
}

WorldReply Settled(WorldReply reply, const std::function<void()> &others)
{
	if(reply.body->ByteSizeLong() > NetFrame::MaxReplyPayload)
		return LocalGameWorld::ErrorReply(LocalGameWorld::ReplyTooLargeError);
	if(others)
		others();
	return reply;
}

void Register(CommandTable &table)
{
	table.OnRoleRead<Common::MsgSocialGetRelationReq>(Common::MSG_SOCIAL_GET_RELATON_REQ, Relations);
	table.OnRoleRead<Common::MsgSocialSearchReq>(Common::MSG_SOCIAL_SEARCH_REQ, Search);
	// The caller's own role is only read: a request waits with the other role.
	table.OnRoleRead<Common::MsgSocialAddFriendReq>(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddFriend);
	// An answer and a deletion change both roles: the caller's through its
	// copy, the other's once the reply is settled.
	table.OnRole<Common::MsgSocialProcAddinfoReq>(Common::MSG_SOCIAL_PROC_ADDINFO_REQ, Answer);
	table.OnRole<Common::MsgSocialDelFriendReq>(Common::MSG_SOCIAL_DEL_FRIEND_REQ, DeleteFriend);
	table.OnRoleRead<Common::MsgSocialFightReq>(Common::MSG_SOCIAL_FIGHT_REQ, Spar);
	table.OnRoleRead<Common::MsgPushInfoReq>(Common::MSG_PUSH_INFO_REQ, MailList);
	table.OnRole<Common::MsgMailOperateReq>(Common::MSG_MAIL_OPERATE_REQ, OperateMail);
	table.Refuses({NoSuchRoleError, SelfError, AlreadyFriendsError, RequestWaitingError, NoFormationError,
		OpponentLineupError, NotFriendsError, NoRequestError, MessageRefusedError, NoSuchMailError,
		NoAttachmentError, MailBoxFullError, RequestsFullError, FriendsFullError});
}

} // namespace SocialCommands
