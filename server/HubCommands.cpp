#include "server/HubCommands.h"

#include "server/LocalGameWorld.h"

#include "Cmd.CS.pb.h"

#include <charconv>
#include <string>

namespace HubCommands {

namespace {

WorldReply ReachTutorialStep(LocalGameWorld &world, const Common::MsgNewTaskReq &request)
{
	LocalGameWorld::Role *role = world.EnteredRole();
	if(!role)
		return LocalGameWorld::ErrorReply(LocalGameWorld::NotInGameError);
	Common::MsgNewTaskRsp reply;
	if(request.nums() < 1 || request.nums() > LastTutorialStep)
		reply.set_code(1);
	else
	{
		role->base.set_newtaskid(request.nums());
		reply.set_code(0);
	}
	return WorldReply::Of(Common::MSG_NEWTASK_RSP, std::move(reply));
}

WorldReply BaseInfo(LocalGameWorld &world, const Common::MsgUserBaseInfoReq &)
{
	const LocalGameWorld::Role *role = world.EnteredRole();
	if(!role)
		return LocalGameWorld::ErrorReply(LocalGameWorld::NotInGameError);
	Common::MsgUserBaseInfoRsp reply;
	*reply.mutable_base() = role->base;
	return WorldReply::Of(Common::MSG_USERBASEINFO_RSP, std::move(reply));
}

WorldReply GmCommand(LocalGameWorld &world, const Common::MsgGmCommandReq &request)
{
	LocalGameWorld::Role *role = world.EnteredRole();
	if(!role)
		return LocalGameWorld::ErrorReply(LocalGameWorld::NotInGameError);
	Common::StUserBase &base = role->base;
	const std::string &text = request.cmdstr();
	const size_t blank = text.find(' ');
	const std::string verb = text.substr(0, blank);
	uint32_t amount = 0;
	const char *digits = blank == std::string::npos ? nullptr : text.c_str() + blank + 1;
	const bool counted = digits && *digits &&
		std::from_chars(digits, text.c_str() + text.size(), amount).ptr == text.c_str() + text.size();

	Common::MsgGmCommandRsp reply;
	reply.set_res(0);
	if(counted && verb == "addgold")
		base.set_gold(base.gold() + amount);
	else if(counted && verb == "addmoney")
		base.set_money(base.money() + amount);
	else if(counted && verb == "addenergy")
		base.set_energy(base.energy() + amount);
	else
		reply.set_res(1);
	return WorldReply::Of(Common::MSG_GM_COMMAND_RSP, std::move(reply));
}

} // namespace

void Register(CommandTable &table)
{
	table.On<Common::MsgNewTaskReq>(Common::MSG_NEWTASK_REQ, ReachTutorialStep);
	table.On<Common::MsgUserBaseInfoReq>(Common::MSG_USERBASEINFO_REQ, BaseInfo);
	table.On<Common::MsgGmCommandReq>(Common::MSG_GM_COMMAND_REQ, GmCommand);
}

} // namespace HubCommands
