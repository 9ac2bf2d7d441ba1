#pragma once

#include "server/CommandTable.h"

#include "Data.Struct.pb.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

// The game server's side of every road, kept in memory, for running the
// client on one machine: accounts, roles and each role's whole state.
// Requests come decoded; every command the world knows is one row of its
// command table, which each feature's command file fills (LoginCommands,
// HubCommands, ...), and anything else gets the common error reply. Roles
// are built from the card, equipment, item and general tables, which must be
// loaded first (LoadTables). One thread at a time.
class LocalGameWorld
{
public:
	// Error numbers of the common error reply (1010). The client shows the
	// language text whose key is the number, so each has one in the shipped
	// language file; a new number joins ErrorNumbers.
	static constexpr uint32_t UnknownCommandError = 10001;
	static constexpr uint32_t BadRequestError = 10002;
	static constexpr uint32_t NotInGameError = 10004;
	static constexpr uint32_t ReplyTooLargeError = 10005;
	static constexpr uint32_t ErrorNumbers[] = {UnknownCommandError, BadRequestError, NotInGameError,
		ReplyTooLargeError};

	struct Options
	{
		// Sign-in carries MD5(salt + password); the client's default salt unless set.
		std::string salt;
		// Where a new role's tutorial starts; 1 runs it from the beginning.
		uint32_t tutorialStep = 1;
		// Seeds the random role names, so a run can be repeated.
		uint32_t seed = 1;
	};

	struct Account
	{
		uint32_t uin = 0;
		std::string name;
		// MD5(salt + password): the password itself is never kept.
		std::string digest;
		std::vector<uint32_t> roles;
	};

	// A role's whole state as the enter-game reply carries it.
	struct Role
	{
		uint32_t uin = 0;
		Common::StUserBase base;
		std::vector<Common::StCardInfo> cards;
		std::vector<Common::StEquipInfo> equips;
		std::vector<Common::StItemObj> items;
		uint32_t lastUid = 0;
	};

	// Loads what the world reads from the file utilities' roots: the card,
	// equipment, item, general and language tables, and the role-creation
	// layout, whose name field sets how long a role name may be. False (with
	// a log line naming the file) when one is missing.
	static bool LoadTables();
	// The characters a role name may have: as many as the role-creation
	// field takes; 0 before LoadTables.
	static size_t NameCharacters();

	LocalGameWorld();
	explicit LocalGameWorld(Options options);

	// Answers one request under `cmd`; `request` is its decoded body, or null
	// when the bytes did not decode into the body of that command.
	WorldReply Handle(int cmd, const google::protobuf::Message *request);
	bool Handles(int cmd) const;
	// The commands of the table in ascending order.
	std::vector<int> Commands() const;

	// The common error reply with that number.
	static WorldReply ErrorReply(uint32_t errorId);

	// One line for the log: the command, the body's type and its fields, with
	// every password or digest field shown as <hidden>.
	static std::string Describe(int cmd, const google::protobuf::Message *body);

	// How strong a card or piece with these values counts.
	static uint32_t Fighting(uint32_t hp, uint32_t atk, uint32_t def, uint32_t gas);

	// What the commands share. Accounts are kept under their lower-case name.
	const Options &GetOptions() const { return options; }
	std::mt19937 &Random() { return random; }
	// MD5(salt + password), as the client signs in with.
	std::string Digest(const std::string &password) const;
	Account *FindAccount(const std::string &name);
	Account *AccountOf(uint32_t uin);
	// A new account with the next uin.
	Account &AddAccount(const std::string &name, const std::string &digest);
	Role *FindRole(uint32_t roleId);
	// Files `role` under the next role id, for `owner`; returns the id.
	uint32_t AddRole(Account &owner, Role role);
	uint32_t NextRoleId() const { return nextRoleId; }
	// Requests after entering the game name no role: they act on the role
	// entered last; null before any.
	void Enter(uint32_t roleId) { enteredRole = roleId; }
	Role *EnteredRole() { return FindRole(enteredRole); }
	bool IsNameTaken(const std::string &name) const;
	// What the client sends for every name its role-creation field takes:
	// not empty, no longer than the field, no word of the name filter.
	bool IsNameAllowed(const std::string &name) const;

private:
	static const CommandTable &Table();

	Options options;
	std::mt19937 random;
	std::map<std::string, Account> accounts;
	std::map<uint32_t, std::string> accountByUin;
	std::map<uint32_t, Role> roles;
	uint32_t nextUin = 1001;
	uint32_t nextRoleId = 10001;
	uint32_t enteredRole = 0;
};
