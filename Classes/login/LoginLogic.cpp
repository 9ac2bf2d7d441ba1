/*
 * Drives sign-in, registration, role creation and entry into the game as a chain of requests whose
 * replies pick the next step. startGame sends the platform name and a digest; loginResult then
 * enters the game with the first role, opens role creation, or registers the account, after which
 * registerResult opens role creation too. One LoginLogic instance keeps the uin, card and names
 * that later requests need. Its screen pointer can be null when a reply arrives, so handlers test
 * it before use. The server lookups search a copied list that GetServerList has to fill first.
 */
#include "Classes/login/LoginLogic.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/JniFunctions.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LoginSecrets.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/TableLoader.h"
#include "Classes/core/md5.h"
#include "Classes/core/util.h"
#include "Classes/login/LoadingScene.h"
#include "Classes/login/MainScene.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

#include <memory>
#include <vector>

namespace {

constexpr const char *kUserNameKey = "loginusername";
constexpr const char *kHistoryKeys[] = {"historyServer1", "historyServer2"};

// At namespace scope, so it outlives the Director: a login screen torn down
// with the Director's last scene at exit still finds the logic.
eng::RefPtr<LoginLogic> instance;

eng::RefPtr<LoginLogic> &Instance()
{
	return instance;
}

eng::UserDefault &Settings()
{
	return eng::UserDefault::getInstance();
}

void Notice(const std::string &key)
{
	SystemLayer::GetInstance()->MsgBox(key, NetManager::NoticeTitle);
}

void Send(int cmd, std::unique_ptr<google::protobuf::Message> msg)
{
	NetManager::GetInstance()->sendMsg(cmd, std::move(msg));
}

void SendAccountLogin(const std::string &account, const std::string &digest)
{
	auto msg = std::make_unique<Common::MsgAccountLogin>();
	msg->set_accountid(account);
	msg->set_hashedpwd(digest);
	Send(Common::MSG_ACCOUNT_LOGIN, std::move(msg));
}

// The id is written as unsigned, so -1 would become 4294967295, and ReadHistory casts it back to
// int. The comma is the separator, so neither name nor value may contain one.
std::string HistoryText(const Server &server)
{
	return std::to_string(static_cast<unsigned int>(server.serverid)) + "," + server.name + "," + server.value;
}

// One history entry; false when the text does not split into exactly three.
bool ReadHistory(const std::string &text, Server &out)
{
	std::vector<std::string> pieces;
	util::StringSplit(text, ',', pieces);
	if(pieces.size() != 3)
		return false;
	out.serverid = static_cast<int>(util::toUint(pieces[0]));
	out.name = pieces[1];
	out.value = pieces[2];
	return true;
}

} // namespace

LoginLogic *LoginLogic::GetInstance()
{
	eng::RefPtr<LoginLogic> &instance = Instance();
	if(!instance)
		instance = eng::RefPtr<LoginLogic>::adopt(new LoginLogic());
	return instance.get();
}

void LoginLogic::Destroy()
{
	Instance().reset();
}

// Each row looks the instance up when its reply arrives instead of capturing it, so the rows stay
// usable after Destroy; a reply after that reaches a new instance with no screen.
void LoginLogic::Register(NetManager &net)
{
	net.On<Common::MsgRegisterAccountRsp>(Common::MSG_REGISTER_ACCOUNT_RSP,
		[](const Common::MsgRegisterAccountRsp &msg) { LoginLogic::GetInstance()->registerResult(msg); });
	net.On<Common::MsgAccountLoginRsp>(Common::MSG_ACCOUNT_LOGIN_RSP,
		[](const Common::MsgAccountLoginRsp &msg) { LoginLogic::GetInstance()->loginResult(msg); });
	net.On<Common::MsgUserLoginRsp>(Common::MSG_USER_LOGIN_RSP,
		[](const Common::MsgUserLoginRsp &msg) { LoginLogic::GetInstance()->enterGameResult(msg); });
	net.On<Common::MsgUserCreateRsp>(Common::MSG_USER_CREATE_RSP,
		[](const Common::MsgUserCreateRsp &msg) { LoginLogic::GetInstance()->createRoleResult(msg); });
	net.On<Common::MsgUserRandNameRsp>(Common::MSG_USER_RAND_NAME_RSP,
		[](const Common::MsgUserRandNameRsp &msg) { LoginLogic::GetInstance()->getRoleNameResult(msg); });
}

void LoginLogic::init(LoadingScene *loginScene)
{
	scene = loginScene;
	Settings().setBoolForKey(AppDelegate::MusicOffKey, false);
}

void LoginLogic::forgetScene(LoadingScene *loginScene)
{
	// A new login screen may register before the old one is destroyed; the comparison stops the
	// old screen's late call from clearing the new pointer.
	if(scene == loginScene)
		scene = nullptr;
}

void LoginLogic::GetServerList(std::list<Server> &out)
{
	ClientConfig::GetInstance()->GetServerList(out);
	// The copy serves CheckSeverInList, SetCurrentServer and SetHistoryServer; until this has run
	// they search an empty list and find nothing.
	serverList = out;
}

void LoginLogic::GetHistoryServerList(std::list<Server> &out) const
{
	out.clear();
	// A first entry that cannot be read hides the second one too.
	for(const char *key : kHistoryKeys)
	{
		const std::string text = Settings().getStringForKey(key);
		Server server;
		if(text.empty() || !ReadHistory(text, server))
			return;
		out.push_back(server);
	}
}

bool LoginLogic::CheckSeverInList(const Server &server) const
{
	for(const Server &configured : serverList)
		if(configured.serverid == server.serverid)
			return true;
	return false;
}

void LoginLogic::SetCurrentServer(unsigned int id)
{
	for(const Server &configured : serverList)
		if(static_cast<unsigned int>(configured.serverid) == id)
		{
			currentServer = configured;
			return;
		}
}

void LoginLogic::SetHistoryServer(unsigned int id)
{
	for(const Server &configured : serverList)
	{
		if(static_cast<unsigned int>(configured.serverid) != id)
			continue;
		const std::string entry = HistoryText(configured);
		const std::string old = Settings().getStringForKey(kHistoryKeys[0]);
		// The front entry moves down only when it changes. With A, B stored, entering C leaves C,
		// A; entering B swaps them to B, A; entering A again keeps A, B. The whole text is
		// compared, so a renamed server counts as a different entry even under the same id.
		if(!old.empty() && old != entry)
			Settings().setStringForKey(kHistoryKeys[1], old);
		Settings().setStringForKey(kHistoryKeys[0], entry);
		return;
	}
}

std::string LoginLogic::SharedPassword()
{
	std::string password = Settings().getStringForKey(SharedPasswordSettingKey);
	return password.empty() ? DefaultSharedPassword : password;
}

std::string LoginLogic::PasswordDigest(const std::string &password)
{
	std::string salt = Settings().getStringForKey(LoginSecrets::SaltSettingKey);
	if(salt.empty())
		salt = LoginSecrets::DefaultSalt;
	// The salt goes in front: salt "ab" with password "cd" hashes "abcd". Swapping the order or
	// changing the salt gives a different digest for the same password.
	return md5(salt + password).toString();
}

void LoginLogic::startGame(eng::Widget *)
{
	const std::string name = GetCMSDKLoginName();
	// Set before the checks, because toRegisterAccount takes the account from here when
	// loginResult reports code 1.
	platformName = name;

	// The platform answers these three with a code instead of a name.
	if(name == "1" || name == "2" || name == "3")
	{
		Notice(name);
		return;
	}
	if(name.empty())
	{
		Notice("LOGINWORDPASS");
		return;
	}
	passwordDigest = PasswordDigest(SharedPassword());
	accountName = name;
	SendAccountLogin(name, passwordDigest);
}

void LoginLogic::loginResult(const Common::MsgAccountLoginRsp &msg)
{
	switch(msg.loginres())
	{
	case 0:
		// Stored before the role list is examined, since createRole sends it when the account has
		// no role yet.
		uin = msg.uin();
		if(msg.rolelist_size() == 0)
		{
			if(scene)
				scene->createRoleLayout();
			return;
		}
		roleId = msg.rolelist(0).role();
		requestEnterGame(roleId);
		return;
	case 1:
		toRegisterAccount(nullptr);
		return;
	case 2:
		Notice("ERROR_PASSWORD");
		return;
	default:
		return;
	}
}

void LoginLogic::toRegisterAccount(eng::Widget *sender)
{
	std::string account = platformName;
	std::string password = SharedPassword();
	// With no sender both copies are the shared password, so the comparison below passes and only
	// an empty platform name can stop the request.
	std::string confirmation = password;
	if(sender)
	{
		// The account panel's own fields; nothing opens that panel, so it is
		// only reachable when a screen hands one in.
		eng::Widget *panel = scene ? scene->getRegisterAccountLayout() : nullptr;
		eng::TextField *email = panel ? panel->findByName<eng::TextField>("text_email") : nullptr;
		eng::TextField *psw = panel ? panel->findByName<eng::TextField>("text_psw") : nullptr;
		eng::TextField *pswCom = panel ? panel->findByName<eng::TextField>("text_psw_com") : nullptr;
		if(!email || !psw || !pswCom)
			return;
		account = email->getText();
		password = psw->getText();
		confirmation = pswCom->getText();
	}
	if(password != confirmation)
	{
		Notice("ERCIPASSWORD");
		return;
	}
	account = util::toLowerAscii(account);
	if(account.empty())
	{
		Notice("namepassword");
		return;
	}
	if(password.empty())
	{
		Notice("LOGINWORDPASS");
		return;
	}
	auto msg = std::make_unique<Common::MsgRegisterAccount>();
	msg->set_accountid(account);
	msg->set_hashedpwd(password);
	Send(Common::MSG_REGISTER_ACCOUNT, std::move(msg));
	saveUserData(account);
}

void LoginLogic::registerResult(const Common::MsgRegisterAccountRsp &msg)
{
	switch(msg.regres())
	{
	case 0:
		if(scene)
			scene->createRoleLayout();
		uin = msg.uin();
		return;
	case 1:
		Notice("ACCOUNTERROR1");
		return;
	case 2:
		Notice("ACCOUNTERROR2");
		return;
	default:
		return;
	}
}

void LoginLogic::requestEnterGame(uint32_t role)
{
	auto msg = std::make_unique<Common::MsgUserLoginReq>();
	msg->set_roleid(role);
	Send(Common::MSG_USER_LOGIN_REQ, std::move(msg));
}

void LoginLogic::enterGameResult(const Common::MsgUserLoginRsp &msg)
{
	if(msg.retcode() != 0)
	{
		Notice("ERCIPASSWORD");
		return;
	}
	// The records below join in table texts the loader thread reads.
	TableLoader::GetInstance()->Wait();

	PlayerCard::GetAttribute()->TakeLogin(msg);
	enterGame();
}

void LoginLogic::enterGame()
{
	SetHistoryServer(static_cast<unsigned int>(currentServer.serverid));
	// The temporary pointer returned by scene() lives until the end of this statement, so the new
	// scene stays alive throughout the call.
	eng::Director::getInstance().replaceScene(MainScene::scene().get());
}

void LoginLogic::saveUserData(const std::string &account)
{
	// The digest alone signs in, so it is never stored.
	Settings().setStringForKey(kUserNameKey, account);
}

// Signs in with the account panel's fields, the same email and password boxes toRegisterAccount
// reads; without them nothing is sent. The reply takes the same loginResult path as after
// startGame.
void LoginLogic::loginCB(eng::Widget *)
{
	eng::Widget *panel = scene ? scene->getRegisterAccountLayout() : nullptr;
	eng::TextField *email = panel ? panel->findByName<eng::TextField>("text_email") : nullptr;
	eng::TextField *psw = panel ? panel->findByName<eng::TextField>("text_psw") : nullptr;
	if(!email || !psw)
		return;
	const std::string account = email->getText();
	const std::string digest = PasswordDigest(psw->getText());
	saveUserData(account);
	SendAccountLogin(account, digest);
}

bool LoginLogic::selectCard(uint32_t card)
{
	if(cardId == card)
		return false;
	// The id kept is the one in the table row found for the card, and that is what the next tap is
	// compared with.
	cardId = CardsItemConfig::GetInstance()->FindCards(card).card_id;
	return true;
}

void LoginLogic::selectCardOne(eng::Widget *sender)
{
	// The card is taken even without a screen, because selectCard runs first; a repeated tap stops
	// there and the screen is not called.
	if(selectCard(2001) && scene)
		scene->OnClickDun(sender);
}

void LoginLogic::selectCardTwo(eng::Widget *sender)
{
	if(selectCard(2002) && scene)
		scene->OnClickZhan(sender);
}

void LoginLogic::selectCardThree(eng::Widget *sender)
{
	if(selectCard(2003) && scene)
		scene->OnClickFa(sender);
}

void LoginLogic::selectCardFour(eng::Widget *sender)
{
	// The fourth head stands for card 2005; the ids do not run on from 2003, so they cannot be
	// computed from the head's position.
	if(selectCard(2005) && scene)
		scene->OnCLickChi(sender);
}

void LoginLogic::getRoleName(eng::Widget *)
{
	getRoleRandName();
}

void LoginLogic::getRoleRandName()
{
	Send(Common::MSG_USER_RAND_NAME_REQ, std::make_unique<Common::MsgUserRandNameReq>());
}

void LoginLogic::getRoleNameResult(const Common::MsgUserRandNameRsp &msg)
{
	if(msg.res() == 1)
	{
		Notice("no name ");
		return;
	}
	if(msg.res() != 0)
		return;
	randomName = msg.name();
	eng::Widget *layout = scene ? scene->getCreateRoleLayout() : nullptr;
	if(eng::TextField *input = layout ? layout->findByName<eng::TextField>("input_name") : nullptr)
		input->setText(randomName);
}

void LoginLogic::createRole(eng::Widget *)
{
	eng::Widget *layout = scene ? scene->getCreateRoleLayout() : nullptr;
	eng::TextField *input = layout ? layout->findByName<eng::TextField>("input_name") : nullptr;
	const std::string typed = input ? input->getText() : std::string();
	if(typed.empty())
	{
		Notice("NAME_NULL");
		return;
	}
	// The lowered name is both checked and sent: typing "Ann" requests a role called "ann".
	const std::string name = util::toLowerAscii(typed);
	if(!LanguageConfig::GetInstance()->checkReasonable(name))
	{
		Notice("USERNAMEERROR");
		return;
	}
	// 0 means that no head has been chosen, and the first head's card is then used. A card chosen
	// earlier stays, since cardId is not reset when the screen goes.
	if(cardId == 0)
		cardId = 2001;
	auto msg = std::make_unique<Common::MsgUserCreateReq>();
	msg->set_uin(uin);
	msg->set_rname(name);
	msg->set_cardid(cardId);
	Send(Common::MSG_USER_CREATE_REQ, std::move(msg));
}

void LoginLogic::createRoleResult(const Common::MsgUserCreateRsp &msg)
{
	switch(msg.res())
	{
	case 0:
		if(scene)
		{
			// The id is handed over before the story starts, so whatever follows the story can
			// read it through getNewRoleId.
			scene->setNewRoleId(msg.roleid());
			scene->playOpenAnim();
		}
		return;
	case 1:
		Notice("USERNAMEEIXE");
		return;
	case 2:
		Notice("USERZONE");
		return;
	default:
		// Unlike the sign-in and registration replies, an unknown code here still shows a notice,
		// the one used for a name that fails checkReasonable.
		Notice("USERNAMEERROR");
		return;
	}
}
