#pragma once

#include "server/CommandTable.h"
#include "server/PartStore.h"
#include "server/SessionTable.h"
#include "server/WorldRole.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

// The game server's side of every road, kept in memory, for running the
// client on one machine: accounts, roles and each role's whole state.
// Requests come decoded; every command the world knows is one row of its
// command table, which the command files of the one list fill
// (CommandFiles.h), and anything else gets the common error reply. Each
// request comes with the session tokens its client holds; the commands act
// for that caller only. Roles are built from the card, equipment, item and
// general tables, which must be loaded first (LoadTables). One thread at a time.
class LocalGameWorld
{
public:
	// Error numbers of the common error reply (1010). The client shows the
	// language text whose key is the number, so each has one in the shipped
	// language file; a new common number joins CommonErrors, a feature's own
	// is named by its command file (CommandTable::Refuses).
	static constexpr uint32_t UnknownCommandError = 10001;
	static constexpr uint32_t BadRequestError = 10002;
	static constexpr uint32_t NotInGameError = 10004;
	static constexpr uint32_t ReplyTooLargeError = 10005;
	// A command for a signed-in player came without a valid session.
	static constexpr uint32_t NoSessionError = 10006;
	static constexpr uint32_t CommonErrors[] = {UnknownCommandError, BadRequestError, NotInGameError,
		ReplyTooLargeError, NoSessionError};
	// Every number the world answers with: the common ones, then each
	// feature's own.
	static const std::vector<uint32_t> &ErrorNumbers();

	// The longest account name the client sends, in bytes: far above any
	// platform login name. (A role name may be as long as the role-creation
	// field takes: NameCharacters.)
	static constexpr size_t MaxAccountNameBytes = 64;
	// The client sends a password's digest, far shorter than this.
	static constexpr size_t MaxPasswordBytes = 64;

	struct Options
	{
		// Sign-in carries MD5(salt + password); the client's default salt unless set.
		std::string salt;
		// Where a new role's tutorial starts; 1 runs it from the beginning.
		uint32_t tutorialStep = 1;
		// The level a new role starts at, with no experience.
		uint32_t startLevel = 1;
		// Seeds the random role names, so a run can be repeated.
		uint32_t seed = 1;
		// Answers the GM command, which raises any signed-in player's
		// balances: for tests and walks that say they need it, never by default.
		bool gm = false;
		// Registrations beyond these are refused: the accounts the world
		// keeps, and the registrations of any one minute. A registration opens
		// a session (role creation follows it), and at this rate the sessions
		// of strangers that register and leave expire before they could fill
		// the session table: 100 a minute for the 30 idle minutes is 3,000 of
		// its 4,096.
		size_t maxAccounts = 10000;
		uint32_t registrationsPerMinute = 100;
		// The clock sessions idle by and registrations are counted by; the
		// steady clock when empty.
		SessionTable::TimeSource clock;
	};

	struct Account
	{
		uint32_t uin = 0;
		std::string name;
		// MD5(salt + password): the password itself is never kept.
		std::string digest;
		std::vector<uint32_t> roles;
	};

	using Role = WorldRole;

	// Loads what the world reads from the file utilities' roots: every
	// table the client ships, and the role-creation layout, whose name field
	// sets how long a role name may be. False (with a log line naming the
	// file) when one is missing.
	static bool LoadTables();
	// The characters a role name may have: as many as the role-creation
	// field takes; 0 before LoadTables.
	static size_t NameCharacters();

	LocalGameWorld();
	explicit LocalGameWorld(Options options);

	// Answers one request under `cmd`; `request` is its decoded body, or null
	// when the bytes did not decode into the body of that command. `sessions`
	// are the tokens the client sent; the first this world knows is the caller.
	// A reply too large for a frame is refused with ReplyTooLargeError. A
	// role-bound command's changes to its role are kept only when it answers
	// with a reply that is not the common error.
	WorldReply Handle(int cmd, const google::protobuf::Message *request,
		const std::vector<std::string> &sessions = {});
	bool Handles(int cmd) const;
	// The commands of the table in ascending order.
	std::vector<int> Commands() const;

	// The common error reply with that number.
	static WorldReply ErrorReply(uint32_t errorId);

	// One line for the log: the command, the body's type and its fields, with
	// every password or digest field shown as <hidden>, every text cut after
	// MaxLogText bytes and the whole line after MaxLogLine.
	static constexpr size_t MaxLogText = 48;
	static constexpr size_t MaxLogLine = 512;
	static std::string Describe(int cmd, const google::protobuf::Message *body);

	// How strong a card or piece with these values counts.
	static uint32_t Fighting(uint32_t hp, uint32_t atk, uint32_t def, uint32_t gas);
	// A balance plus an amount, held at the top rather than wrapping round.
	static uint32_t SaturatingAdd(uint32_t balance, uint32_t amount);
	// Takes `amount` off `balance`; false, leaving it as it is, when it holds
	// less. A cost is charged with it once, and never below zero.
	static bool Spend(uint32_t &balance, uint32_t amount);

	// The server's clock: the local date today as one number (year * 1000 +
	// day of the year), which daily counters compare (WorldRole::DailyCount),
	// and the local time now, for opening hours.
	static int Today();
	static std::tm LocalNow();

	// What the commands share. Accounts are kept under their lower-case name.
	const Options &GetOptions() const { return options; }
	// What a command file keeps for the whole world in a record type of its
	// own (a ladder, a mail counter): Parts().Get<ArenaLadder>().
	PartStore &Parts() { return parts; }
	std::mt19937 &Random() { return random; }
	// MD5(salt + password), as the client signs in with.
	std::string Digest(const std::string &password) const;
	Account *FindAccount(const std::string &name);
	Account *AccountOf(uint32_t uin);
	// A new account with the next uin.
	Account &AddAccount(const std::string &name, const std::string &digest);
	// The roles of the world, for friends, search and rankings: by role id,
	// by name (as the role-creation request sent it: names are kept in lower
	// case), or all of them in role id order. Null when there is none.
	Role *FindRole(uint32_t roleId);
	Role *FindRoleByName(const std::string &name);
	std::vector<const Role *> Roles() const;
	// Files `role` under the next role id, for `owner`, with that id as its
	// player id; returns the id.
	uint32_t AddRole(Account &owner, Role role);
	bool IsNameTaken(const std::string &name) const;
	// What the client sends for every name its role-creation field takes:
	// not empty, no longer than the field, no word of the name filter.
	bool IsNameAllowed(const std::string &name) const;
	static bool IsAccountNameAllowed(const std::string &name);

	// The time on the world's steady clock (Options::clock).
	SessionTable::Clock::time_point SteadyNow() const;

	// The caller of the request being answered. Its account and entered role,
	// or null when the request came without a session (or before entering).
	Account *CallerAccount();
	Role *CallerRole();
	// A sign-in or registration: a new session for `account`, the caller for
	// the rest of the request, its token sent back with the reply.
	void OpenSession(const Account &account);
	// Enters the caller's session into one of its account's roles; false,
	// changing nothing, when there is no caller or the role is not its own.
	bool EnterRole(uint32_t roleId);

	// What the world holds, for tests that watch it stay bounded.
	size_t AccountCount() const { return accounts.size(); }
	size_t RoleCount() const { return roles.size(); }
	size_t SessionCount() const { return sessions.Count(); }

private:
	WorldReply Answer(int cmd, const google::protobuf::Message *request);
	// The reply to `cmd`, or the common error when it would not fit a frame.
	static WorldReply Fitted(WorldReply reply, int cmd);

	Options options;
	std::mt19937 random;
	std::map<std::string, Account> accounts;
	std::map<uint32_t, std::string> accountByUin;
	std::map<uint32_t, Role> roles;
	std::map<std::string, uint32_t> roleByName;
	PartStore parts;
	uint32_t nextUin = 1001;
	uint32_t nextRoleId = 10001;
	SessionTable sessions;
	// Set for the length of one Handle.
	SessionTable::Session *caller = nullptr;
	std::string openedSession;
};
