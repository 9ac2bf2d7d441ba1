#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <random>
#include <string>

// The signed-in clients of one local world. A sign-in or registration opens
// a session for its account and hands back a token the client's HTTP layer
// returns as a cookie with every later request; a role-bound command acts on
// the role its session entered. One session per account: a new sign-in ends
// the account's earlier one. At most kCapacity sessions are kept; the one
// opened longest ago goes first. One thread at a time.
class SessionTable
{
public:
	static constexpr size_t kCapacity = 4096;

	struct Session
	{
		uint32_t uin = 0;
		// The role entered in this session; 0 before entering.
		uint32_t roleId = 0;
	};

	SessionTable();

	// A new session for the account, with an unguessable token.
	std::string Open(uint32_t uin);
	// The session of `token`, or null when there is none (unknown, ended).
	Session *Find(const std::string &token);
	size_t Count() const { return sessions.size(); }

private:
	struct Entry
	{
		Session session;
		std::list<std::string>::iterator age;
	};

	// By value: the token may be one the lists below are about to drop.
	void End(std::string token);

	std::random_device entropy;
	std::map<std::string, Entry> sessions;
	std::map<uint32_t, std::string> byAccount;
	// Tokens, the oldest first.
	std::list<std::string> opened;
};
