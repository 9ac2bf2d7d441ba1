/*
 * Answers decoded sign-in and role requests from state held in memory. Handle looks the command up
 * in a table of typed handlers, which read or change that state and build the reply. Accounts are
 * keyed by lower-case name, with a second index from uin to name, and roles by role id. A player
 * registers, signs in, creates a role and enters the game; entering picks the role that the
 * tutorial, base info and GM commands then act on. Creating a role also reads the configuration
 * tables, so those must be loaded by then.
 */
#include "tests/support/LocalGameWorld.h"

#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LoginSecrets.h"
#include "Classes/core/md5.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <charconv>
#include <ctime>

namespace {

// The row of the general table that holds the energy a player can hold.
constexpr uint32_t EnergyMaxId = 1;
// Used when the general table has no row for the energy limit.
constexpr uint32_t FallbackEnergy = 120;
// Longest role name in bytes: seven Chinese characters.
constexpr size_t MaxNameBytes = 21;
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
// Sent when the name or the password is empty.
constexpr uint32_t RegisterInvalid = 2;
// Role creation results of 1014.
constexpr uint32_t CreateOk = 0;
constexpr uint32_t CreateNameTaken = 1;
constexpr uint32_t CreateZoneFull = 2;
// Covers an unknown uin, a card outside the starting set and a name that is not allowed.
// CreateRole tests for these before the other two failures.
constexpr uint32_t CreateRefused = 3;

// Each family name can go with each given name: 15 * 15 = 225 names. The longest have four
// characters, 12 bytes in UTF-8, well within MaxNameBytes.
const char *const FamilyNames[] = {"李", "王", "张", "刘", "陈", "林", "叶", "萧", "云", "风", "慕容", "上官", "欧阳", "司徒", "令狐"};
const char *const GivenNames[] = {"逍遥", "无忌", "长风", "若水", "清影", "子墨", "天行", "凌云", "紫烟", "青鸾", "素心", "寒江", "星河", "问道", "飞羽"};

// A value grown to a level, where level 1 is the base itself: base 100 with 10 per level gives 100
// + 10 * 2 = 120 at level 3. Levels below 1 count as level 1.
uint32_t AtLevel(int32_t base, int32_t perLevel, int32_t level)
{
	// Widened before the multiplication, because the product of two 32-bit values may not fit in
	// 32 bits.
	int64_t value = static_cast<int64_t>(base) + static_cast<int64_t>(perLevel) * std::max(0, level - 1);
	// A negative sum becomes 0; cast as it is, it would wrap to a huge unsigned number.
	return static_cast<uint32_t>(std::max<int64_t>(0, value));
}

// Matches part of the name in any letter case, so hashedpwd is caught by "pwd".
bool IsSecretField(const std::string &name)
{
	const std::string lower = util::toLowerAscii(name);
	return lower.find("pwd") != std::string::npos || lower.find("password") != std::string::npos;
}

// Blanks every set secret text field of `message` and of the records inside it.
void HideSecrets(google::protobuf::Message &message)
{
	const google::protobuf::Descriptor *type = message.GetDescriptor();
	const google::protobuf::Reflection *reflection = message.GetReflection();
	for(int i = 0; i < type->field_count(); ++i)
	{
		const google::protobuf::FieldDescriptor *field = type->field(i);
		// Repeated fields are dealt with first, since reflection does not allow HasField on them.
		if(field->is_repeated())
		{
			if(field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
				for(int k = 0; k < reflection->FieldSize(message, field); ++k)
					HideSecrets(*reflection->MutableRepeatedMessage(&message, field, k));
			continue;
		}
		// Skipping unset fields keeps the log true to the message: MutableMessage would create an
		// empty record, and an unset password would show up as hidden.
		if(!reflection->HasField(message, field))
			continue;
		if(field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
			HideSecrets(*reflection->MutableMessage(&message, field));
		else if(field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING && IsSecretField(field->name()))
			reflection->SetString(&message, field, "<hidden>");
	}
}

// Wraps a concrete reply for the general WorldReply. The decay strips reference and const, so the
// body is built as the plain message type; a moved-in reply is moved on rather than copied.
template <class Rsp>
WorldReply Reply(int cmd, Rsp &&body)
{
	WorldReply reply;
	reply.cmd = cmd;
	reply.body = std::make_unique<std::decay_t<Rsp>>(std::forward<Rsp>(body));
	return reply;
}

} // namespace

// CreateRole refuses a card whose id is not in this list.
const std::vector<uint32_t> &LocalGameWorld::StartingCards()
{
	static const std::vector<uint32_t> cards = {2001, 2002, 2003, 2005};
	return cards;
}

// NewRole takes just the id from these pieces and makes one of each; the count matters for the
// items.
const std::vector<LocalGameWorld::KitPiece> &LocalGameWorld::StartingEquipment()
{
	// One piece for each slot, in the bag: the tutorial has the player put them on.
	static const std::vector<KitPiece> pieces = {{3001, 1}, {3013, 1}, {3025, 1}};
	return pieces;
}

const std::vector<LocalGameWorld::KitPiece> &LocalGameWorld::StartingItems()
{
	// Energy pills, strengthening stones and the beginner's pack.
	static const std::vector<KitPiece> items = {{1001, 5}, {1002, 10}, {1007, 1}};
	return items;
}

bool LocalGameWorld::LoadTables()
{
	struct Load
	{
		const char *name;
		bool (*load)();
	};
	const Load loads[] = {
	    {"CardInfo.xml", [] { return CardsItemConfig::GetInstance()->init(); }},
	    {"equip.xml", [] { return GoodsItemsConfig::GetInstance()->init(); }},
	    {"item.xml", [] { return CailiaoItemsConfig::GetInstance()->init(); }},
	    {"gameConfig.xml", [] { return GameConfig::GetInstance()->init(); }},
	    {"lang_zh-cn.xml", [] { return LanguageConfig::GetInstance()->init("zh-cn"); }},
	};
	bool all = true;
	// Goes on after a failure, so one run logs each table that cannot be loaded.
	for(const Load &load : loads)
		if(!load.load())
		{
			eng::log("local server: cannot load %s", load.name);
			all = false;
		}
	return all;
}

LocalGameWorld::LocalGameWorld()
	: LocalGameWorld(Options())
{
}

LocalGameWorld::LocalGameWorld(Options options)
	: options(std::move(options))
	, random(this->options.seed)
{
	// The parameter hides the member of the same name and has been moved from, hence this->.
	// Digest depends on the salt being settled here.
	if(this->options.salt.empty())
		this->options.salt = LoginSecrets::DefaultSalt;
}

// Turns a handler for one request type into a row that takes a general message, so handlers of
// different types fit in one table.
template <class Req>
std::pair<const int, LocalGameWorld::Row> LocalGameWorld::MakeRow(int cmd, WorldReply (LocalGameWorld::*handler)(const Req &))
{
	Row row;
	row.requestType = Req::descriptor();
	// The cast inside is sound because Handle has compared the request's descriptor with
	// requestType before it calls the row.
	row.handler = [handler](LocalGameWorld &world, const google::protobuf::Message &request) {
		return (world.*handler)(static_cast<const Req &>(request));
	};
	return {cmd, std::move(row)};
}

const std::map<int, LocalGameWorld::Row> &LocalGameWorld::Table()
{
	// One row per command; a new command is one more line here and its handler.
	static const std::map<int, Row> table = {
	    MakeRow(Common::MSG_REGISTER_ACCOUNT, &LocalGameWorld::RegisterAccount),
	    MakeRow(Common::MSG_ACCOUNT_LOGIN, &LocalGameWorld::AccountLogin),
	    MakeRow(Common::MSG_USER_LOGIN_REQ, &LocalGameWorld::EnterGame),
	    MakeRow(Common::MSG_USER_CREATE_REQ, &LocalGameWorld::CreateRole),
	    MakeRow(Common::MSG_USER_RAND_NAME_REQ, &LocalGameWorld::RandomName),
	    MakeRow(Common::MSG_NEWTASK_REQ, &LocalGameWorld::ReachTutorialStep),
	    MakeRow(Common::MSG_USERBASEINFO_REQ, &LocalGameWorld::BaseInfo),
	    MakeRow(Common::MSG_GM_COMMAND_REQ, &LocalGameWorld::GmCommand),
	};
	return table;
}

WorldReply LocalGameWorld::Handle(int cmd, const google::protobuf::Message *request)
{
	// The command is checked before the body, so an unknown command gets UnknownCommandError even
	// when its body is missing.
	auto row = Table().find(cmd);
	if(row == Table().end())
	{
		eng::log("local server: no handler for command %d", cmd);
		return ErrorReply(UnknownCommandError);
	}
	// The body must be the one the command carries: a failed decode gives none.
	if(!request || request->GetDescriptor() != row->second.requestType)
	{
		eng::log("local server: command %d came without a readable %s", cmd, row->second.requestType->name().c_str());
		return ErrorReply(BadRequestError);
	}
	return row->second.handler(*this, *request);
}

bool LocalGameWorld::Handles(int cmd) const
{
	return Table().count(cmd) != 0;
}

std::vector<int> LocalGameWorld::Commands() const
{
	std::vector<int> commands;
	for(const auto &row : Table())
		commands.push_back(row.first);
	return commands;
}

// Needs no world, so the server can also use it to replace a reply that is too large.
WorldReply LocalGameWorld::ErrorReply(uint32_t errorId)
{
	Common::MsgCommReturnRsp reply;
	reply.set_errorid(errorId);
	return Reply(Common::MSG_COMM_RETURN_RSP, std::move(reply));
}

std::string LocalGameWorld::Describe(int cmd, const google::protobuf::Message *body)
{
	std::string line = std::to_string(cmd);
	if(!body)
		return line + " (no body)";
	// New gives an empty message of the same concrete type. Secrets are blanked in this copy,
	// because the original is still to be handled or sent.
	std::unique_ptr<google::protobuf::Message> shown(body->New());
	shown->CopyFrom(*body);
	HideSecrets(*shown);
	// One line, with names readable as they are rather than as octal escapes.
	google::protobuf::TextFormat::Printer printer;
	printer.SetSingleLineMode(true);
	printer.SetUseUtf8StringEscaping(true);
	std::string fields;
	printer.PrintToString(*shown, &fields);
	// The single-line printer leaves a blank after the last field. With it trimmed the closing
	// brace follows directly, and a body without set fields shows as {}.
	while(!fields.empty() && fields.back() == ' ')
		fields.pop_back();
	return line + " " + body->GetDescriptor()->name() + " {" + fields + "}";
}

// Five HP weigh as much as one point of the other values: 900 HP, 180 attack, 50 defence and 20
// gas give 180 + 180 + 50 + 20 = 430. The division drops the rest, so 904 HP count the same.
uint32_t LocalGameWorld::Fighting(uint32_t hp, uint32_t atk, uint32_t def, uint32_t gas)
{
	return hp / 5 + atk + def + gas;
}

WorldReply LocalGameWorld::RegisterAccount(const Common::MsgRegisterAccount &request)
{
	Common::MsgRegisterAccountRsp reply;
	// The lower-case name is the key, so names that differ just in letter case are one account.
	const std::string name = util::toLowerAscii(request.accountid());
	if(name.empty() || request.hashedpwd().empty())
		reply.set_regres(RegisterInvalid);
	else if(accounts.count(name))
		reply.set_regres(RegisterTaken);
	else
	{
		// Registration carries the password itself; only its sign-in digest is kept.
		Account &account = accounts[name];
		// Numbers start at 1001 and are used up by successful registrations alone.
		account.uin = nextUin++;
		account.name = name;
		account.digest = Digest(request.hashedpwd());
		// Kept in step with accounts, because CreateRole is given a uin and has to find the
		// account by it.
		accountByUin[account.uin] = name;
		reply.set_regres(RegisterOk);
		reply.set_uin(account.uin);
	}
	return Reply(Common::MSG_REGISTER_ACCOUNT_RSP, std::move(reply));
}

// The request must carry the digest, not the password: it is compared as it stands with the one
// stored at registration. An unknown name and a wrong digest get different results, and the uin
// and role list are filled on success alone.
WorldReply LocalGameWorld::AccountLogin(const Common::MsgAccountLogin &request)
{
	Common::MsgAccountLoginRsp reply;
	// Accounts are registered in lower case but signed in as the platform spells them.
	Account *account = FindAccount(util::toLowerAscii(request.accountid()));
	if(!account)
		reply.set_loginres(LoginNoAccount);
	else if(request.hashedpwd() != account->digest)
		reply.set_loginres(LoginWrongPassword);
	else
	{
		reply.set_loginres(LoginOk);
		reply.set_uin(account->uin);
		for(uint32_t roleId : account->roles)
		{
			Common::StZoneRoleInfo *role = reply.add_rolelist();
			role->set_id(account->uin);
			role->set_role(roleId);
		}
	}
	return Reply(Common::MSG_ACCOUNT_LOGIN_RSP, std::move(reply));
}

WorldReply LocalGameWorld::EnterGame(const Common::MsgUserLoginReq &request)
{
	Common::MsgUserLoginRsp reply;
	auto found = roles.find(request.roleid());
	if(found == roles.end())
	{
		// A failed entry leaves enteredRole as it was, so a role entered earlier stays the current
		// one.
		reply.set_retcode(1);
		return Reply(Common::MSG_USER_LOGIN_RSP, std::move(reply));
	}
	const Role &role = found->second;
	// From here on the commands that name no role act on this one.
	enteredRole = found->first;
	reply.set_accountid(role.uin);
	reply.set_retcode(0);
	reply.set_servertime(static_cast<uint32_t>(std::time(nullptr)));
	*reply.mutable_userinfo()->mutable_base() = role.base;
	for(const Common::StCardInfo &card : role.cards)
		*reply.mutable_userinfo()->mutable_cards()->add_cards() = card;
	// The last uid handed out in this role, counting equipment and items together.
	reply.mutable_iteminfo()->set_curuid(role.lastUid);
	for(const Common::StItemObj &item : role.items)
		*reply.mutable_iteminfo()->add_pack() = item;
	for(const Common::StEquipInfo &piece : role.equips)
		*reply.add_bagequips() = piece;
	// The first sign-in of a day offers the daily reward.
	reply.set_showreward(1);
	return Reply(Common::MSG_USER_LOGIN_RSP, std::move(reply));
}

// The checks run in a fixed order and the first failure decides the answer: an account that
// already has a role gets CreateZoneFull even if the name it asks for is taken as well.
WorldReply LocalGameWorld::CreateRole(const Common::MsgUserCreateReq &request)
{
	Common::MsgUserCreateRsp reply;
	// Set before the checks, so a refusal names the uin too.
	reply.set_uin(request.uin());
	const std::string name = util::toLowerAscii(request.rname());
	auto owner = accountByUin.find(request.uin());
	const std::vector<uint32_t> &cards = StartingCards();
	const bool startingCard = std::find(cards.begin(), cards.end(), request.cardid()) != cards.end();
	if(owner == accountByUin.end() || !startingCard || !IsNameAllowed(name))
		reply.set_res(CreateRefused);
	else if(!accounts[owner->second].roles.empty())
		// One role per account on this server.
		reply.set_res(CreateZoneFull);
	else if(IsNameTaken(name))
		reply.set_res(CreateNameTaken);
	else
	{
		// Taken after the checks have passed, so refused requests use up no role id.
		const uint32_t roleId = nextRoleId++;
		roles[roleId] = NewRole(request.uin(), roleId, name, request.cardid());
		// The account's list is what AccountLogin sends back; without this entry the role would
		// exist but not show up at sign-in.
		accounts[owner->second].roles.push_back(roleId);
		reply.set_res(CreateOk);
		reply.set_roleid(roleId);
	}
	return Reply(Common::MSG_USER_CREATE_RSP, std::move(reply));
}

WorldReply LocalGameWorld::RandomName(const Common::MsgUserRandNameReq &)
{
	Common::MsgUserRandNameRsp reply;
	// The distribution includes its upper bound, hence the minus one to stay inside the array.
	std::uniform_int_distribution<size_t> family(0, std::size(FamilyNames) - 1);
	std::uniform_int_distribution<size_t> given(0, std::size(GivenNames) - 1);
	// The limit makes the loop end even when nearly all the names are taken.
	for(int draw = 0; draw < NameDraws; ++draw)
	{
		std::string name = std::string(FamilyNames[family(random)]) + GivenNames[given(random)];
		// The same tests as in CreateRole, so a name offered here is not refused there for its
		// wording. It is not reserved, though: another role may take it first.
		if(IsNameAllowed(name) && !IsNameTaken(name))
		{
			reply.set_res(0);
			reply.set_name(name);
			return Reply(Common::MSG_USER_RAND_NAME_RSP, std::move(reply));
		}
	}
	reply.set_res(1);
	return Reply(Common::MSG_USER_RAND_NAME_RSP, std::move(reply));
}

WorldReply LocalGameWorld::ReachTutorialStep(const Common::MsgNewTaskReq &request)
{
	// Role ids start at 10001 and enteredRole at 0, so before the first entry this finds nothing
	// and the client gets NotInGameError.
	auto role = roles.find(enteredRole);
	if(role == roles.end())
		return ErrorReply(NotInGameError);
	Common::MsgNewTaskRsp reply;
	// Steps 1 to 48 are accepted; 0 or 49 gives code 1 and leaves the stored step alone. The new
	// step is not compared with the old one, so it may also go back.
	if(request.nums() < 1 || request.nums() > LastTutorialStep)
		reply.set_code(1);
	else
	{
		role->second.base.set_newtaskid(request.nums());
		reply.set_code(0);
	}
	return Reply(Common::MSG_NEWTASK_RSP, std::move(reply));
}

WorldReply LocalGameWorld::BaseInfo(const Common::MsgUserBaseInfoReq &)
{
	auto role = roles.find(enteredRole);
	if(role == roles.end())
		return ErrorReply(NotInGameError);
	Common::MsgUserBaseInfoRsp reply;
	*reply.mutable_base() = role->second.base;
	return Reply(Common::MSG_USERBASEINFO_RSP, std::move(reply));
}

WorldReply LocalGameWorld::GmCommand(const Common::MsgGmCommandReq &request)
{
	auto role = roles.find(enteredRole);
	if(role == roles.end())
		return ErrorReply(NotInGameError);
	Common::StUserBase &base = role->second.base;
	const std::string &text = request.cmdstr();
	// In "addgold 500" the blank is at 7, so the verb is "addgold" and the digits start at 8.
	// Without a blank the whole text is the verb, digits is null and the command is refused.
	const size_t blank = text.find(' ');
	const std::string verb = text.substr(0, blank);
	uint32_t amount = 0;
	const char *digits = blank == std::string::npos ? nullptr : text.c_str() + blank + 1;
	// The number must reach to the end of the text: "addgold 5x" stops at the x and is refused. A
	// minus sign or a second blank before the number is refused too, since from_chars skips
	// neither for an unsigned value.
	const bool counted = digits && *digits &&
		std::from_chars(digits, text.c_str() + text.size(), amount).ptr == text.c_str() + text.size();

	Common::MsgGmCommandRsp reply;
	reply.set_res(0);
	if(counted && verb == "addgold")
		base.set_gold(base.gold() + amount);
	else if(counted && verb == "addmoney")
		base.set_money(base.money() + amount);
	else if(counted && verb == "addenergy")
		base.set_energy(base.energy() + amount);
	else
		reply.set_res(1);
	return Reply(Common::MSG_GM_COMMAND_RSP, std::move(reply));
}

// The salt goes in front of the password. The client has to use the same salt and order, or no
// sign-in will match.
std::string LocalGameWorld::Digest(const std::string &password) const
{
	return md5(options.salt + password).toString();
}

// Uses find rather than the index operator, which would create an empty account for an unknown
// name. The pointer stays valid when other accounts are added, as map nodes do not move.
LocalGameWorld::Account *LocalGameWorld::FindAccount(const std::string &name)
{
	auto found = accounts.find(name);
	return found == accounts.end() ? nullptr : &found->second;
}

// Compares exactly. Stored names are lower case, so the caller has to lower the name first, as
// CreateRole does.
bool LocalGameWorld::IsNameTaken(const std::string &name) const
{
	for(const auto &role : roles)
		if(role.second.base.name() == name)
			return true;
	return false;
}

bool LocalGameWorld::IsNameAllowed(const std::string &name) const
{
	// The limit counts bytes: 21 ASCII letters fit, while eight Chinese characters of three bytes
	// each make 24 and do not.
	return !name.empty() && name.size() <= MaxNameBytes && LanguageConfig::GetInstance()->checkReasonable(name);
}

// Builds the role without storing it; the caller puts it into roles and into the account's list.
LocalGameWorld::Role LocalGameWorld::NewRole(uint32_t uin, uint32_t roleId, const std::string &name, uint32_t cardId) const
{
	Role role;
	role.uin = uin;

	// The starting card from the card table, fighting in the first place.
	const CardsItem row = CardsItemConfig::GetInstance()->FindCards(cardId);
	// This reference is used again for the player's fighting value below, so no further card may
	// be added in between: growing the vector could move it.
	Common::StCardInfo &card = role.cards.emplace_back();
	card.set_idx(1);
	card.set_cardid(cardId);
	// A table level of 0 is raised to 1.
	card.set_level(std::max<uint32_t>(1, row.card_lv));
	card.set_exp(0);
	card.set_quality(row.quality);
	card.set_stage(row.stage);
	card.set_race(row.race);
	card.set_atk(row.atk);
	card.set_def(row.def);
	card.set_hp(row.hp);
	card.set_gas(row.gas);
	card.set_critpro(row.crit_pro);
	card.set_parrypro(row.parry_pro);
	card.set_giftsskill(row.gifts_skill);
	card.set_place(FormationFirstPlace);
	card.set_fighting(Fighting(row.hp, row.atk, row.def, row.gas));
	card.set_isbag(1);
	card.set_attrvalue(0);

	// Equipment and items share one run of uids.
	for(const KitPiece &kit : StartingEquipment())
	{
		const GoodsItems goods = GoodsItemsConfig::GetInstance()->FindGoods(kit.id);
		// The first level is 1 even if the table says 0, and the values below are computed for
		// this level.
		const int32_t level = std::max(1, goods.init_lv);
		Common::StEquipInfo &piece = role.equips.emplace_back();
		// Counts up before use, so uid 0 is never given out: the three pieces get 1 to 3, the
		// three items 4 to 6, and lastUid ends at 6.
		piece.set_uid(++role.lastUid);
		piece.set_id(kit.id);
		piece.set_level(static_cast<uint32_t>(level));
		piece.set_place(static_cast<uint32_t>(goods.place));
		// Both card fields are 0 because the piece lies in the bag and is on no card.
		piece.set_cardid(0);
		piece.set_cardidx(0);
		piece.set_atk(AtLevel(goods.atk, goods.atk_add, level));
		piece.set_def(AtLevel(goods.def, goods.def_add, level));
		piece.set_hps(AtLevel(goods.hp, goods.hp_add, level));
		piece.set_gas(AtLevel(goods.gas, goods.gas_add, level));
		// Reads back the values just set, so it has to come after them.
		piece.set_fighting(Fighting(piece.hps(), piece.atk(), piece.def(), piece.gas()));
	}
	for(const KitPiece &kit : StartingItems())
	{
		Common::StItemObj &item = role.items.emplace_back();
		item.set_uid(++role.lastUid);
		item.set_id(kit.id);
		item.set_num(kit.num);
	}

	const gameConfig energyRow = GameConfig::GetInstance()->Findvalue(EnergyMaxId);
	// A row with id 0 counts as not found.
	const uint32_t energy = energyRow.id != 0 ? util::toUint(energyRow.value) : FallbackEnergy;
	Common::StUserBase &base = role.base;
	base.set_level(1);
	base.set_exp(0);
	base.set_name(name);
	base.set_palyerid(roleId);
	base.set_energy(energy);
	base.set_gold(StartingGold);
	base.set_money(StartingMoney);
	// The card's value alone: the starting equipment is not worn yet and adds nothing.
	base.set_fighting(card.fighting());
	base.set_viplevel(0);
	base.set_newtaskid(options.tutorialStep);
	base.set_sounum(0);
	// The first-recharge gift is still to be had.
	base.set_isrecharge(1);
	return role;
}
