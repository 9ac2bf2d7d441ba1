/*
 * Keeps three containers in step: entries by token, each account's token, and tokens ordered by
 * last use. Open adds to all three and End removes from all three. Find moves a token to the back,
 * so expiry and eviction need only the front.
 */
#include "server/SessionTable.h"

#include <cstdio>
#include <iterator>

SessionTable::SessionTable(TimeSource now)
	: now(std::move(now))
{
}

std::string SessionTable::Open(uint32_t uin)
{
	auto earlier = byAccount.find(uin);
	if(earlier != byAccount.end())
		End(earlier->second);
	EndIdle();
	while(sessions.size() >= kCapacity)
		End(byUse.front());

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

	byUse.push_back(token);
	sessions[token] = Entry{Session{uin, 0}, Now(), std::prev(byUse.end())};
	byAccount[uin] = token;
	return token;
}

SessionTable::Session *SessionTable::Find(const std::string &token)
{
	// Expiry runs before the lookup, or a stale token would be renewed.
	EndIdle();
	auto found = sessions.find(token);
	if(found == sessions.end())
		return nullptr;
	Entry &entry = found->second;
	entry.used = Now();
	// Splicing relinks the node without invalidating entry.age, which End later erases by.
	byUse.splice(byUse.end(), byUse, entry.age);
	return &entry.session;
}

void SessionTable::EndIdle()
{
	const Clock::time_point oldest = Now() - kIdleLimit;
	// A session idle exactly 30 minutes stays.
	while(!byUse.empty() && sessions.at(byUse.front()).used < oldest)
		End(byUse.front());
}

void SessionTable::End(std::string token)
{
	auto found = sessions.find(token);
	if(found == sessions.end())
		return;
	byAccount.erase(found->second.session.uin);
	byUse.erase(found->second.age);
	sessions.erase(found);
}
