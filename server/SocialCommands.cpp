#include "server/SocialCommands.h"

#include "engine/platform/LocalClock.h"
#include "server/LocalGameWorld.h"
#include "server/PlayerFight.h"

#include "Cmd.CS.pb.h"

namespace SocialCommands {

namespace {

uint32_t RoleIdOf(const WorldRole &role)
{
	return static_cast<uint32_t>(role.base.palyerid());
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

WorldReply ActionDone(uint32_t request)
{
	Common::MsgSocailActionRsp reply;
	reply.set_res(0);
	reply.set_msgtype(request);
	return WorldReply::Of(Common::MSG_SOCIAL_ACTION_RSP, std::move(reply));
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
	if(!theirs.requests.emplace(self, eng::LocalClock::getInstance().now()).second)
		return LocalGameWorld::ErrorReply(RequestWaitingError);
	return ActionDone(Common::MSG_SOCIAL_ADD_FIREND_REQ);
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

} // namespace

void Register(CommandTable &table)
{
	// The caller's own role is only read: a request waits with the other role.
	table.OnRoleRead<Common::MsgSocialAddFriendReq>(Common::MSG_SOCIAL_ADD_FIREND_REQ, AddFriend);
	table.OnRoleRead<Common::MsgSocialFightReq>(Common::MSG_SOCIAL_FIGHT_REQ, Spar);
	table.Refuses({NoSuchRoleError, SelfError, AlreadyFriendsError, RequestWaitingError, NoFormationError,
		OpponentLineupError});
}

} // namespace SocialCommands
