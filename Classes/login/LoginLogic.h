#pragma once

#include "Classes/core/ClientConfig.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <list>
#include <string>

class LoadingScene;
class NetManager;

namespace eng {
class Widget;
}

namespace Common {
class MsgAccountLoginRsp;
class MsgRegisterAccountRsp;
class MsgUserCreateRsp;
class MsgUserLoginRsp;
class MsgUserRandNameRsp;
} // namespace Common

// The network side of the login screen: the configured servers and the one
// chosen, the sign-in with the platform's login name (registered when the
// server does not know it), role creation requests, and entering the game.
// One instance for the process; the login screen registers itself with init
// and clears itself when it goes, so the logic never reaches a freed screen.
class LoginLogic : public eng::Ref
{
public:
	// Settings that hold the shared password of platform accounts; a store
	// without it gives the default. Neither it nor the salt is ever logged.
	static constexpr const char *SharedPasswordSettingKey = "loginsharedpassword";
	static constexpr const char *DefaultSharedPassword = "kapse";

	static LoginLogic *GetInstance();
	// Drops the instance; the next GetInstance starts afresh. For tests.
	static void Destroy();
	// Adds the rows of the sign-in and role-creation replies to the table.
	static void Register(NetManager &net);

	// The login screen; writes false under "musicmucis" (music on).
	void init(LoadingScene *loginScene);
	// Forgets the screen when it is the one registered (its destructor calls it).
	void forgetScene(LoadingScene *loginScene);
	LoadingScene *getScene() const { return scene; }

	// Servers. GetServerList refreshes serverList from the configuration;
	// GetHistoryServerList reads the two remembered entries, newest first.
	void GetServerList(std::list<Server> &out);
	void GetHistoryServerList(std::list<Server> &out) const;
	// True when a configured server has the id (names and URLs not compared).
	bool CheckSeverInList(const Server &server) const;
	// An id that no configured server has changes nothing.
	void SetCurrentServer(unsigned int id);
	Server getCurrentServer() const { return currentServer; }
	// Pushes the configured server with that id to the front of the history.
	void SetHistoryServer(unsigned int id);

	// Sign-in and registration.
	void startGame(eng::Widget *sender);
	void loginResult(const Common::MsgAccountLoginRsp &msg);
	// Null: registers the platform name with the shared password.
	void toRegisterAccount(eng::Widget *sender);
	void registerResult(const Common::MsgRegisterAccountRsp &msg);
	// Sends the request to enter the game with a role (`uin` left unset).
	void requestEnterGame(uint32_t role);
	void enterGameResult(const Common::MsgUserLoginRsp &msg);
	// Remembers the server and replaces the running scene by the hub.
	void enterGame();
	// Remembers the account name for the next start.
	void saveUserData(const std::string &account);
	void loginCB(eng::Widget *sender);
	// 32 lowercase hex digits of the digest of the salt and the password.
	static std::string PasswordDigest(const std::string &password);

	// Role creation.
	void selectCardOne(eng::Widget *sender);
	void selectCardTwo(eng::Widget *sender);
	void selectCardThree(eng::Widget *sender);
	void selectCardFour(eng::Widget *sender);
	void getRoleName(eng::Widget *sender);
	void getRoleRandName();
	void getRoleNameResult(const Common::MsgUserRandNameRsp &msg);
	void createRole(eng::Widget *sender);
	void createRoleResult(const Common::MsgUserCreateRsp &msg);

	uint32_t getRoleId() const { return roleId; }
	uint32_t getUin() const { return uin; }
	uint32_t getCardId() const { return cardId; }
	const std::string &getPlatformName() const { return platformName; }
	const std::string &getAccountName() const { return accountName; }
	const std::string &getRandomName() const { return randomName; }
	const std::list<Server> &getServerList() const { return serverList; }

private:
	LoginLogic() = default;
	~LoginLogic() override = default;

	static std::string SharedPassword();
	// Takes the card of a head; the same card again does nothing.
	bool selectCard(uint32_t card);

	LoadingScene *scene = nullptr;
	uint32_t roleId = 0;
	std::string platformName;
	std::string accountName;
	std::string passwordDigest;
	uint32_t uin = 0;
	std::string randomName;
	uint32_t cardId = 0;
	std::list<Server> serverList;
	Server currentServer;
};
