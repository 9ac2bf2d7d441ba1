/*
 * Keeps the rows and refusal numbers that the command files register, and looks rows up by id.
 * Registering a taken id or number only logs a line: the first claim stays and the program runs
 * on.
 */
#include "server/CommandTable.h"

#include "engine/base/Log.h"

#include <google/protobuf/message.h>

#include <algorithm>

const CommandTable::Row *CommandTable::Find(int cmd) const
{
	auto row = rows.find(cmd);
	return row == rows.end() ? nullptr : &row->second;
}

std::vector<int> CommandTable::Commands() const
{
	std::vector<int> commands;
	// The map iterates by key, which gives the ascending order.
	for(const auto &row : rows)
		commands.push_back(row.first);
	return commands;
}

void CommandTable::Refuses(std::initializer_list<uint32_t> errors)
{
	for(uint32_t error : errors)
		if(std::find(refusals.begin(), refusals.end(), error) != refusals.end())
			eng::log("local server: error %u is already another command file's, second claim refused", error);
		else
			refusals.push_back(error);
}

void CommandTable::Add(int cmd, const google::protobuf::Descriptor *type, RoleUse role, decltype(Row::run) run)
{
	if(!rows.emplace(cmd, Row{type, role, std::move(run)}).second)
		eng::log("local server: command %d already has a row, second row refused", cmd);
}
