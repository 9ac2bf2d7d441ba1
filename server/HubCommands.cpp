/*
 * Answers the hub's requests on the caller's role through handlers that Register enters in the
 * command table. The two that may change the role are entered with OnRole, the one that only
 * copies its base with OnRoleRead. Each handler fills a response message and WorldReply::Of pairs
 * it with its message id, while a GM command in a world without that option gets an error reply.
 */
#include "server/HubCommands.h"

#include "server/LocalGameWorld.h"
#include "server/RoleItems.h"

#include "Cmd.CS.pb.h"

#include <charconv>
#include <string>

namespace HubCommands {

namespace {

WorldReply ReachTutorialStep(LocalGameWorld &, WorldRole &role, const Common::MsgNewTaskReq &request)
{
	Common::MsgNewTaskRsp reply;
	// Steps 1 to 48 are stored; 0 or 49 gets code 1 and leaves the role unchanged.
	if(request.nums() < 1 || request.nums() > LastTutorialStep)
		reply.set_code(1);
	else
	{
		role.base.set_newtaskid(request.nums());
		reply.set_code(0);
	}
	return WorldReply::Of(Common::MSG_NEWTASK_RSP, std::move(reply));
}

WorldReply BaseInfo(LocalGameWorld &, const WorldRole &role, const Common::MsgUserBaseInfoReq &)
{
	Common::MsgUserBaseInfoRsp reply;
	*reply.mutable_base() = role.base;
	return WorldReply::Of(Common::MSG_USERBASEINFO_RSP, std::move(reply));
}

// The role is the caller's own: the request's playerid names nothing.
WorldReply GmCommand(LocalGameWorld &world, WorldRole &role, const Common::MsgGmCommandReq &request)
{
	if(!world.GetOptions().gm)
		return LocalGameWorld::ErrorReply(GmOffError);
	const std::string &text = request.cmdstr();
	const size_t blank = text.find(' ');
	// Without a blank, find gives npos and substr takes the whole text, so digits stays null and
	// no amount is counted.
	const std::string verb = text.substr(0, blank);
	uint32_t amount = 0;
	const char *digits = blank == std::string::npos ? nullptr : text.c_str() + blank + 1;
	// Digits to the end, and a number a balance can hold: 4294967296 is no amount.
	const char *end = text.c_str() + text.size();
	bool counted = false;
	if(digits && *digits)
	{
		const std::from_chars_result read = std::from_chars(digits, end, amount);
		// "addgold 50" is read to its end and counts; "addgold 50x" stops at the x and "addgold
		// -5" reads nothing, so both get res 1.
		counted = read.ec == std::errc() && read.ptr == end;
	}

	Common::MsgGmCommandRsp reply;
	reply.set_res(0);
	if(counted && verb == "addgold")
		RoleItems::Grant(role, RoleItems::Balance::Gold, amount);
	else if(counted && verb == "addmoney")
		RoleItems::Grant(role, RoleItems::Balance::Money, amount);
	else if(counted && verb == "addenergy")
		RoleItems::Grant(role, RoleItems::Balance::Energy, amount);
	else
		reply.set_res(1);
	return WorldReply::Of(Common::MSG_GM_COMMAND_RSP, std::move(reply));
}

} // namespace

void Register(CommandTable &table)
{
	table.OnRole<Common::MsgNewTaskReq>(Common::MSG_NEWTASK_REQ, ReachTutorialStep);
	table.OnRoleRead<Common::MsgUserBaseInfoReq>(Common::MSG_USERBASEINFO_REQ, BaseInfo);
	table.OnRole<Common::MsgGmCommandReq>(Common::MSG_GM_COMMAND_REQ, GmCommand);
	table.Refuses({GmOffError});
}

} // namespace HubCommands
