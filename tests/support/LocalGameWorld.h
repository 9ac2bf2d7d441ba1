#pragma once

#include "Data.Struct.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace google { namespace protobuf { class Descriptor; class Message; } }

namespace Common {
class MsgAccountLogin;
class MsgGmCommandReq;
class MsgNewTaskReq;
class MsgRegisterAccount;
class MsgUserBaseInfoReq;
class MsgUserCreateReq;
class MsgUserLoginReq;
class MsgUserRandNameReq;
} // namespace Common

// The answer to one request: the reply's command id and its body (never null).
struct WorldReply
{
	int cmd = 0;
	std::unique_ptr<google::protobuf::Message> body;
};

// The game server's side of the sign-in road, kept in memory, for running the
// client on one machine: accounts, roles and each role's starting player.
// Requests come decoded; every command the world knows is one row of its
// command table, and anything else gets the common error reply. Starting
// players are built from the card, equipment, item and general tables, which
// must be loaded first (LoadTables). One thread at a time.
class LocalGameWorld
{
public:
	// Error numbers of the common error reply (1010).
	static constexpr uint32_t UnknownCommandError = 10001;
	static constexpr uint32_t BadRequestError = 10002;
	static constexpr uint32_t NotInGameError = 10004;
	static constexpr uint32_t ReplyTooLargeError = 10005;

	// The highest tutorial step the client reports.
	static constexpr uint32_t LastTutorialStep = 48;

	struct Options
	{
		// Sign-in carries MD5(salt + password); the client's default salt unless set.
		std::string salt;
		// Where a new role's tutorial starts; 1 runs it from the beginning.
		uint32_t tutorialStep = 1;
		// Seeds the random role names, so a run can be repeated.
		uint32_t seed = 1;
	};

	// What a new role starts with, beside its card.
	struct KitPiece
	{
		uint32_t id = 0;
		uint32_t num = 1;
	};
	static const std::vector<uint32_t> &StartingCards();
	static const std::vector<KitPiece> &StartingEquipment();
	static const std::vector<KitPiece> &StartingItems();
	static constexpr uint32_t StartingGold = 10000;
	static constexpr uint32_t StartingMoney = 100;

	// Loads the tables the world reads from the file utilities' roots; false
	// (with a log line naming the table) when one is missing.
	static bool LoadTables();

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

private:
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

	using Handler = std::function<WorldReply(LocalGameWorld &, const google::protobuf::Message &)>;
	struct Row
	{
		const google::protobuf::Descriptor *requestType = nullptr;
		Handler handler;
	};
	static const std::map<int, Row> &Table();
	template <class Req>
	static std::pair<const int, Row> MakeRow(int cmd, WorldReply (LocalGameWorld::*handler)(const Req &));

	// The rows.
	WorldReply RegisterAccount(const Common::MsgRegisterAccount &request);
	WorldReply AccountLogin(const Common::MsgAccountLogin &request);
	WorldReply EnterGame(const Common::MsgUserLoginReq &request);
	WorldReply CreateRole(const Common::MsgUserCreateReq &request);
	WorldReply RandomName(const Common::MsgUserRandNameReq &request);
	WorldReply ReachTutorialStep(const Common::MsgNewTaskReq &request);
	WorldReply BaseInfo(const Common::MsgUserBaseInfoReq &request);
	// "addgold N", "addmoney N" or "addenergy N" raises the entered role's value.
	WorldReply GmCommand(const Common::MsgGmCommandReq &request);

	std::string Digest(const std::string &password) const;
	Account *FindAccount(const std::string &name);
	bool IsNameTaken(const std::string &name) const;
	bool IsNameAllowed(const std::string &name) const;
	Role NewRole(uint32_t uin, uint32_t roleId, const std::string &name, uint32_t cardId) const;

	Options options;
	std::mt19937 random;
	std::map<std::string, Account> accounts;
	std::map<uint32_t, std::string> accountByUin;
	std::map<uint32_t, Role> roles;
	uint32_t nextUin = 1001;
	uint32_t nextRoleId = 10001;
	// Requests after entering the game name no role: they act on the role entered last.
	uint32_t enteredRole = 0;
};
