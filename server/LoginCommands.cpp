#include "server/LoginCommands.h"

#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/util.h"
#include "server/EventCommands.h"
#include "server/LocalGameWorld.h"
#include "server/RoleItems.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <iterator>

namespace LoginCommands {

namespace {

// The row of the general table that holds the energy a player can hold.
constexpr uint32_t EnergyMaxId = 1;
constexpr uint32_t FallbackEnergy = 120;
// Random names are drawn this many times before the world gives up.
constexpr int NameDraws = 64;
constexpr uint32_t FormationFirstPlace = 1;

// Sign-in results of 1009.
constexpr uint32_t LoginOk = 0;
constexpr uint32_t LoginNoAccount = 1;
constexpr uint32_t LoginWrongPassword = 2;
// Registration results of 1007.
constexpr uint32_t RegisterOk = 0;
constexpr uint32_t RegisterTaken = 1;
constexpr uint32_t RegisterInvalid = 2;
// Entering refused (1012): no such role, or not the signed-in account's.
constexpr uint32_t EnterRefused = 1;
// Role creation results of 1014.
constexpr uint32_t CreateOk = 0;
constexpr uint32_t CreateNameTaken = 1;
constexpr uint32_t CreateZoneFull = 2;
constexpr uint32_t CreateRefused = 3;

const char *const FamilyNames[] = {"李", "王", "张", "刘", "陈", "林", "叶", "萧", "云", "风", "慕容", "上官", "欧阳", "司徒", "令狐"};
const char *const GivenNames[] = {"逍遥", "无忌", "长风", "若水", "清影", "子墨", "天行", "凌云", "紫烟", "青鸾", "素心", "寒江", "星河", "问道", "飞羽"};

LocalGameWorld::Role NewRole(const LocalGameWorld &world, uint32_t uin, const std::string &name, uint32_t cardId)
{
	LocalGameWorld::Role role;
	role.uin = uin;

	// The starting card from the card table, fighting in the first place; a
	// role started past the first level has it at its own level, as if it had
	// fought there with it.
	const uint32_t level = std::max<uint32_t>(1, world.GetOptions().startLevel);
	const CardsItem row = CardsItemConfig::GetInstance()->FindCards(cardId);
	const uint32_t fighting =
		RoleItems::AddCard(role, cardId, std::max<uint32_t>(row.card_lv, level), FormationFirstPlace).fighting();
	// The reserve at the same level, so the cards stay a match for each other.
	for(uint32_t reserve : StartingReserve())
		RoleItems::AddCard(role, reserve, std::max<uint32_t>(CardsItemConfig::GetInstance()->FindCards(reserve).card_lv, level), 0);

	for(const KitPiece &kit : StartingEquipment())
		RoleItems::AddPiece(role, kit.id);
	for(const KitPiece &kit : StartingItems())
		RoleItems::AddItems(role, kit.id, kit.num);

	const gameConfig energyRow = GameConfig::GetInstance()->Findvalue(EnergyMaxId);
	const uint32_t energy = energyRow.id != 0 ? util::toUint(energyRow.value) : FallbackEnergy;
	Common::StUserBase &base = role.base;
	base.set_level(level);
	base.set_exp(0);
	base.set_name(name);
	base.set_energy(energy);
	base.set_gold(StartingGold);
	base.set_money(StartingMoney);
	base.set_fighting(fighting);
	base.set_viplevel(0);
	base.set_newtaskid(world.GetOptions().tutorialStep);
	base.set_sounum(0);
	// The first-recharge gift is still to be had.
	base.set_isrecharge(1);
	return role;
}

// The times of the world's registrations in the last minute, at most as
// many as it takes in one.
struct RecentRegistrations
{
	std::deque<SessionTable::Clock::time_point> times;
};

// Whether the world takes another registration now; counts it when it does.
bool AdmitRegistration(LocalGameWorld &world)
{
	std::deque<SessionTable::Clock::time_point> &times = world.Parts().Get<RecentRegistrations>().times;
	const SessionTable::Clock::time_point now = world.SteadyNow();
	while(!times.empty() && times.front() <= now - std::chrono::minutes(1))
		times.pop_front();
	if(times.size() >= world.GetOptions().registrationsPerMinute)
		return false;
	times.push_back(now);
	return true;
}

WorldReply RegisterAccount(LocalGameWorld &world, const Common::MsgRegisterAccount &request)
{
	Common::MsgRegisterAccountRsp reply;
	const std::string name = util::toLowerAscii(request.accountid());
	const std::string &password = request.hashedpwd();
	if(!LocalGameWorld::IsAccountNameAllowed(name) || password.empty() ||
		password.size() > LocalGameWorld::MaxPasswordBytes)
		reply.set_regres(RegisterInvalid);
	else if(world.FindAccount(name))
		reply.set_regres(RegisterTaken);
	else if(world.AccountCount() >= world.GetOptions().maxAccounts)
		return LocalGameWorld::ErrorReply(WorldFullError);
	else if(!AdmitRegistration(world))
		return LocalGameWorld::ErrorReply(TooManyRegistrationsError);
	else
	{
		// Registration carries the password itself; only its sign-in digest is
		// kept. The new account is signed in: role creation comes next.
		const LocalGameWorld::Account &account = world.AddAccount(name, world.Digest(password));
		world.OpenSession(account);
		reply.set_regres(RegisterOk);
		reply.set_uin(account.uin);
	}
	return WorldReply::Of(Common::MSG_REGISTER_ACCOUNT_RSP, std::move(reply));
}

WorldReply AccountLogin(LocalGameWorld &world, const Common::MsgAccountLogin &request)
{
	Common::MsgAccountLoginRsp reply;
	// Accounts are registered in lower case but signed in as the platform spells them.
	const LocalGameWorld::Account *account = world.FindAccount(util::toLowerAscii(request.accountid()));
	if(!account)
		reply.set_loginres(LoginNoAccount);
	else if(request.hashedpwd() != account->digest)
		reply.set_loginres(LoginWrongPassword);
	else
	{
		world.OpenSession(*account);
		reply.set_loginres(LoginOk);
		reply.set_uin(account->uin);
		for(uint32_t roleId : account->roles)
		{
			Common::StZoneRoleInfo *role = reply.add_rolelist();
			role->set_id(account->uin);
			role->set_role(roleId);
		}
	}
	return WorldReply::Of(Common::MSG_ACCOUNT_LOGIN_RSP, std::move(reply));
}

WorldReply EnterGame(LocalGameWorld &world, const Common::MsgUserLoginReq &request)
{
	if(!world.CallerAccount())
		return LocalGameWorld::ErrorReply(LocalGameWorld::NoSessionError);
	Common::MsgUserLoginRsp reply;
	// Only a role of the signed-in account: another's, or none, is refused.
	LocalGameWorld::Role *role = world.FindRole(request.roleid());
	if(!role || !world.EnterRole(request.roleid()))
	{
		reply.set_retcode(EnterRefused);
		return WorldReply::Of(Common::MSG_USER_LOGIN_RSP, std::move(reply));
	}
	reply.set_accountid(role->uin);
	reply.set_retcode(0);
	reply.set_servertime(static_cast<uint32_t>(std::time(nullptr)));
	*reply.mutable_userinfo()->mutable_base() = role->base;
	for(const Common::StCardInfo &card : role->cards)
		*reply.mutable_userinfo()->mutable_cards()->add_cards() = card;
	reply.mutable_iteminfo()->set_curuid(role->lastUid);
	for(const Common::StItemObj &item : role->items)
		*reply.mutable_iteminfo()->add_pack() = item;
	for(const Common::StEquipInfo &piece : role->equips)
		*reply.add_bagequips() = piece;
	// The claimed events, and the daily reward while today's is not used up.
	EventCommands::FillSignIn(*role, reply);
	return WorldReply::Of(Common::MSG_USER_LOGIN_RSP, std::move(reply));
}

WorldReply CreateRole(LocalGameWorld &world, const Common::MsgUserCreateReq &request)
{
	LocalGameWorld::Account *caller = world.CallerAccount();
	if(!caller)
		return LocalGameWorld::ErrorReply(LocalGameWorld::NoSessionError);
	Common::MsgUserCreateRsp reply;
	reply.set_uin(request.uin());
	const std::string name = util::toLowerAscii(request.rname());
	// The role goes to the signed-in account; a request naming another is refused.
	LocalGameWorld::Account *owner = request.uin() == caller->uin ? caller : nullptr;
	const std::vector<uint32_t> &cards = StartingCards();
	const bool startingCard = std::find(cards.begin(), cards.end(), request.cardid()) != cards.end();
	if(!owner || !startingCard || !world.IsNameAllowed(name))
		reply.set_res(CreateRefused);
	else if(!owner->roles.empty())
		// One role per account on this server.
		reply.set_res(CreateZoneFull);
	else if(world.IsNameTaken(name))
		reply.set_res(CreateNameTaken);
	else
	{
		const uint32_t roleId = world.AddRole(*owner, NewRole(world, request.uin(), name, request.cardid()));
		reply.set_res(CreateOk);
		reply.set_roleid(roleId);
	}
	return WorldReply::Of(Common::MSG_USER_CREATE_RSP, std::move(reply));
}

WorldReply RandomName(LocalGameWorld &world, const Common::MsgUserRandNameReq &)
{
	Common::MsgUserRandNameRsp reply;
	std::uniform_int_distribution<size_t> family(0, std::size(FamilyNames) - 1);
	std::uniform_int_distribution<size_t> given(0, std::size(GivenNames) - 1);
	for(int draw = 0; draw < NameDraws; ++draw)
	{
		std::string name = std::string(FamilyNames[family(world.Random())]) + GivenNames[given(world.Random())];
		if(world.IsNameAllowed(name) && !world.IsNameTaken(name))
		{
			reply.set_res(0);
			reply.set_name(name);
			return WorldReply::Of(Common::MSG_USER_RAND_NAME_RSP, std::move(reply));
		}
	}
	reply.set_res(1);
	return WorldReply::Of(Common::MSG_USER_RAND_NAME_RSP, std::move(reply));
}

} // namespace

void Register(CommandTable &table)
{
	table.On<Common::MsgRegisterAccount>(Common::MSG_REGISTER_ACCOUNT, RegisterAccount);
	table.On<Common::MsgAccountLogin>(Common::MSG_ACCOUNT_LOGIN, AccountLogin);
	table.On<Common::MsgUserLoginReq>(Common::MSG_USER_LOGIN_REQ, EnterGame);
	table.On<Common::MsgUserCreateReq>(Common::MSG_USER_CREATE_REQ, CreateRole);
	table.On<Common::MsgUserRandNameReq>(Common::MSG_USER_RAND_NAME_REQ, RandomName);
	table.Refuses({TooManyRegistrationsError, WorldFullError});
}

const std::vector<uint32_t> &StartingCards()
{
	static const std::vector<uint32_t> cards = {2001, 2002, 2003, 2005};
	return cards;
}

const std::vector<uint32_t> &StartingReserve()
{
	// One of each of the first three qualities, the best a match for the
	// profession's card.
	static const std::vector<uint32_t> cards = {1003, 1002, 1001};
	return cards;
}

const std::vector<KitPiece> &StartingEquipment()
{
	// The tutorial has the player put them on.
	static const std::vector<KitPiece> pieces = {{3001, 1}, {3013, 1}, {3025, 1}};
	return pieces;
}

const std::vector<KitPiece> &StartingItems()
{
	// Energy pills, strengthening stones, the beginner's pack and a bag of
	// coins to open from the inventory, and pills for cultivation.
	static const std::vector<KitPiece> items = {{1001, 5}, {1016, 10}, {1007, 1}, {1006, 1}, {1002, 10}, {1003, 2}};
	return items;
}

} // namespace LoginCommands
