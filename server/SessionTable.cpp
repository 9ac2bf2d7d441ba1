#include "server/SessionTable.h"

#include <cstdio>
#include <iterator>

SessionTable::SessionTable() = default;

std::string SessionTable::Open(uint32_t uin)
{
	auto earlier = byAccount.find(uin);
	if(earlier != byAccount.end())
		End(earlier->second);
	while(sessions.size() >= kCapacity)
		End(opened.front());

	// 128 bits from the system's entropy: nothing a client could guess or count up to.
	std::string token;
	do
	{
		token.clear();
		for(int i = 0; i < 4; ++i)
		{
			char hex[9];
			std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(entropy()));
			token += hex;
		}
	} while(sessions.count(token));

	opened.push_back(token);
	sessions[token] = Entry{Session{uin, 0}, std::prev(opened.end())};
	byAccount[uin] = token;
	return token;
}

SessionTable::Session *SessionTable::Find(const std::string &token)
{
	auto found = sessions.find(token);
	return found == sessions.end() ? nullptr : &found->second.session;
}

void SessionTable::End(std::string token)
{
	auto found = sessions.find(token);
	if(found == sessions.end())
		return;
	byAccount.erase(found->second.session.uin);
	opened.erase(found->second.age);
	sessions.erase(found);
}
