#include "server/CommandTable.h"

#include "engine/base/Log.h"
#include "server/LocalGameWorld.h"

#include <google/protobuf/message.h>

const CommandTable::Row *CommandTable::Find(int cmd) const
{
	auto row = rows.find(cmd);
	return row == rows.end() ? nullptr : &row->second;
}

std::vector<int> CommandTable::Commands() const
{
	std::vector<int> commands;
	for(const auto &row : rows)
		commands.push_back(row.first);
	return commands;
}

void CommandTable::Refuses(std::initializer_list<uint32_t> errors)
{
	refusals.insert(refusals.end(), errors.begin(), errors.end());
}

void CommandTable::Add(int cmd, const google::protobuf::Descriptor *type, decltype(Row::run) run)
{
	if(!rows.emplace(cmd, Row{type, std::move(run)}).second)
		eng::log("local server: command %d already has a row, second row refused", cmd);
}

WorldRole *CommandTable::CallerRole(LocalGameWorld &world)
{
	return world.CallerRole();
}

WorldReply CommandTable::NoRoleReply(LocalGameWorld &world)
{
	// Signed in but not in the game is another refusal than not signed in at all.
	return LocalGameWorld::ErrorReply(world.CallerAccount() ? LocalGameWorld::NotInGameError
	                                                        : LocalGameWorld::NoSessionError);
}
