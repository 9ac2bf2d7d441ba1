#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <random>
#include <string>

// The signed-in clients of one local world. A sign-in or registration opens
// a session for its account and hands back a token the client's HTTP layer
// returns as a cookie with every later request; a role-bound command acts on
// the role its session entered. One session per account: a new sign-in ends
// the account's earlier one. A session unused for longer than kIdleLimit ends, and
// at most kCapacity are kept: past it, the one idle longest goes first, so a
// player who keeps playing is never signed out by others signing in. One
// thread at a time.
class SessionTable
{
public:
	using Clock = std::chrono::steady_clock;
	// Where the table reads the time; the steady clock when empty.
	using TimeSource = std::function<Clock::time_point()>;

	static constexpr size_t kCapacity = 4096;
	static constexpr std::chrono::minutes kIdleLimit{30};

	struct Session
	{
		uint32_t uin = 0;
		// The role entered in this session; 0 before entering.
		uint32_t roleId = 0;
	};

	explicit SessionTable(TimeSource now = {});

	// A new session for the account, with an unguessable token.
	std::string Open(uint32_t uin);
	// The session of `token`, now used, or null when there is none (unknown,
	// ended, idle too long).
	Session *Find(const std::string &token);
	size_t Count() const { return sessions.size(); }

private:
	struct Entry
	{
		Session session;
		Clock::time_point used;
		std::list<std::string>::iterator age;
	};

	Clock::time_point Now() const { return now ? now() : Clock::now(); }
	// Ends every session idle past the limit.
	void EndIdle();
	// By value: the token may be one the lists below are about to drop.
	void End(std::string token);

	TimeSource now;
	std::random_device entropy;
	std::map<std::string, Entry> sessions;
	std::map<uint32_t, std::string> byAccount;
	// Tokens, the one idle longest first.
	std::list<std::string> byUse;
};
