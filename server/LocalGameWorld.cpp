/*
 * Answers decoded commands from accounts and roles held in memory. Handle turns the client's
 * tokens into a caller, Answer finds the command's row, checks the body and the caller, and runs
 * the row, which calls back into the shared helpers here; Fitted then bounds the reply's size. The
 * caller and the newly opened session are state of one request, set and cleared by Handle.
 * Accounts are stored by name and roles by id, each with a second map for the other key, which
 * AddAccount and AddRole fill in the same step. Describe makes log lines without touching the
 * message it shows.
 */
#include "server/LocalGameWorld.h"

#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LoginSecrets.h"
#include "Classes/core/NetFrame.h"
#include "Classes/core/TableRegistry.h"
#include "Classes/core/md5.h"
#include "Classes/core/util.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextField.h"
#include "server/CommandFiles.h"

#include "Cmd.CS.pb.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// The role-creation layout and its name field.
constexpr const char *RoleLayout = "build_role_scene.json";
constexpr const char *NameField = "input_name";

// Set once by LoadTables, before any request is answered.
size_t nameCharacters = 0;

// A missing layout, a missing field and a field without a maximum length all leave the count at 0,
// which is reported as failure.
bool LoadNameField()
{
	{
		// The inner block ends this reference before the pool is drained, so nothing here still
		// holds the layout by then.
		eng::RefPtr<eng::Widget> layout = eng::LayoutReader::loadFromFile(RoleLayout);
		auto *field = layout ? layout->findByName<eng::TextField>(NameField) : nullptr;
		nameCharacters = field ? field->getMaxLength() : 0;
	}
	// The widgets wait in the frame's pool, and the server runs no frames.
	eng::AutoreleasePool::getInstance().drainAll();
	return nameCharacters != 0;
}

// The first `bytes` of `text`, never splitting a UTF-8 character, with how
// long it was: a name of a megabyte must not take a megabyte of log.
std::string Cut(const std::string &text, size_t bytes)
{
	if(text.size() <= bytes)
		return text;
	// The note comes on top of the limit: 60 plain letters cut at 48 become those 48 and "...(60
	// bytes)", 61 bytes in all. The limit bounds the text kept, not the exact length of the
	// result.
	return text.substr(0, util::characterStart(text, bytes)) + "...(" + std::to_string(text.size()) + " bytes)";
}

bool IsSecretField(const std::string &name)
{
	// Matches part of a name in any letter case, so a field called OldPwd counts as well.
	const std::string lower = util::toLowerAscii(name);
	return lower.find("pwd") != std::string::npos || lower.find("password") != std::string::npos;
}

// Whether TrimForLog would change `message`: most messages hold no secret
// and no long text, and are shown as they are, without a copy.
bool NeedsTrim(const google::protobuf::Message &message)
{
	// Has to find whatever TrimForLog would change: a kind of field handled there but not here
	// would reach the log untrimmed, since Describe then shows the original.
	const google::protobuf::Descriptor *type = message.GetDescriptor();
	const google::protobuf::Reflection *reflection = message.GetReflection();
	for(int i = 0; i < type->field_count(); ++i)
	{
		const google::protobuf::FieldDescriptor *field = type->field(i);
		const bool nested = field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE;
		// Protobuf gives bytes fields this same C++ type, so raw bytes are measured and cut like
		// text.
		const bool text = field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING;
		if(field->is_repeated())
		{
			for(int k = 0; k < reflection->FieldSize(message, field); ++k)
				if(nested ? NeedsTrim(reflection->GetRepeatedMessage(message, field, k))
				          : text && reflection->GetRepeatedString(message, field, k).size() > LocalGameWorld::MaxLogText)
					return true;
		}
		else if(reflection->HasField(message, field) &&
			(nested ? NeedsTrim(reflection->GetMessage(message, field))
			        : text && (IsSecretField(field->name()) ||
			                   reflection->GetString(message, field).size() > LocalGameWorld::MaxLogText)))
			return true;
	}
	return false;
}

// Blanks every set secret text field of `message` and of the records inside
// it, and cuts every other long one.
void TrimForLog(google::protobuf::Message &message)
{
	const google::protobuf::Descriptor *type = message.GetDescriptor();
	const google::protobuf::Reflection *reflection = message.GetReflection();
	for(int i = 0; i < type->field_count(); ++i)
	{
		const google::protobuf::FieldDescriptor *field = type->field(i);
		const bool text = field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING;
		if(field->is_repeated())
		{
			for(int k = 0; k < reflection->FieldSize(message, field); ++k)
				if(field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
					TrimForLog(*reflection->MutableRepeatedMessage(&message, field, k));
				else if(text)
					reflection->SetRepeatedString(&message, field, k,
						Cut(reflection->GetRepeatedString(message, field, k), LocalGameWorld::MaxLogText));
			// Repeated fields have no presence, and protobuf does not allow HasField on them, so
			// they must not reach the check below.
			continue;
		}
		// Skipping unset fields also matters for nested records: MutableMessage would create an
		// absent one, and the log would show it as sent.
		if(!reflection->HasField(message, field))
			continue;
		if(field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
			TrimForLog(*reflection->MutableMessage(&message, field));
		else if(text && IsSecretField(field->name()))
			reflection->SetString(&message, field, "<hidden>");
		else if(text)
			reflection->SetString(&message, field,
				Cut(reflection->GetString(message, field), LocalGameWorld::MaxLogText));
	}
}

} // namespace

bool LocalGameWorld::LoadTables()
{
	// Every table the client ships (the world builds roles, enemies, fights
	// and rewards from them), then the name field the role names must fit.
	bool all = true;
	// A failed table does not end the loop, so one run logs the name of each table that fails to
	// load.
	for(const TableRegistry::Load &load : TableRegistry::Loads())
		if(!load.run())
		{
			eng::log("local server: cannot load %s", load.name);
			all = false;
		}
	if(!LoadNameField())
	{
		eng::log("local server: cannot load %s", RoleLayout);
		all = false;
	}
	return all;
}

size_t LocalGameWorld::NameCharacters()
{
	return nameCharacters;
}

LocalGameWorld::LocalGameWorld()
	: LocalGameWorld(Options())
{
}

// The parameter has been moved from once the member is set, so the later initializers read
// this->options. That relies on options being declared before random and sessions.
LocalGameWorld::LocalGameWorld(Options options)
	: options(std::move(options))
	, random(this->options.seed)
	, sessions(this->options.clock)
{
	if(this->options.salt.empty())
		this->options.salt = LoginSecrets::DefaultSalt;
}

WorldReply LocalGameWorld::Handle(int cmd, const google::protobuf::Message *request,
	const std::vector<std::string> &tokens)
{
	caller = nullptr;
	openedSession.clear();
	// Tokens this world does not know are passed over, so a stale cookie ahead of a valid one does
	// no harm.
	for(const std::string &token : tokens)
		if((caller = sessions.Find(token)))
			break;
	WorldReply reply = Answer(cmd, request);
	// Taken after Answer, because the command itself may have called OpenSession; for other
	// commands it stays empty and no cookie is set.
	reply.session = std::move(openedSession);
	caller = nullptr;
	openedSession.clear();
	return reply;
}

WorldReply LocalGameWorld::Answer(int cmd, const google::protobuf::Message *request)
{
	const CommandTable::Row *row = CommandFiles::Table().Find(cmd);
	if(!row)
	{
		eng::log("local server: no handler for command %d", cmd);
		return ErrorReply(UnknownCommandError);
	}
	// The body must be the one the command carries: a failed decode gives none.
	if(!request || request->GetDescriptor() != row->requestType)
	{
		eng::log("local server: command %d came without a readable %s", cmd, row->requestType->name().c_str());
		return ErrorReply(BadRequestError);
	}
	// These rows run without a role and without a session check; one that needs the account has to
	// test CallerAccount itself.
	if(row->role == CommandTable::RoleUse::None)
		return Fitted(row->run(*this, nullptr, *request), cmd);
	// Signed in but not in the game is another refusal than not signed in at all.
	Role *role = CallerRole();
	if(!role)
		return ErrorReply(CallerAccount() ? NotInGameError : NoSessionError);
	// The row gets the stored role itself, not a copy. A command that changes its role must not be
	// marked Reads, or its changes would stay even when it refuses.
	if(row->role == CommandTable::RoleUse::Reads)
		return Fitted(row->run(*this, role, *request), cmd);
	// The command works on a copy of the role, which replaces the role only
	// when the command answers with its own reply and that fits a frame: a
	// refusal, the command's own or one for the reply's size, leaves the
	// energy, the tries and the rewards as they were.
	Role working = *role;
	WorldReply reply = Fitted(row->run(*this, &working, *request), cmd);
	// The whole role is overwritten, so a change the command made to its own role through
	// CallerRole or FindRole is lost; it must use the role it was handed. Changes to accounts,
	// other roles or Parts are not undone by a refusal. The pointer is still good if the command
	// added roles, as a std::map does not move its entries.
	if(reply.cmd != Common::MSG_COMM_RETURN_RSP)
		*role = std::move(working);
	return reply;
}

WorldReply LocalGameWorld::Fitted(WorldReply reply, int cmd)
{
	// A payload of exactly the maximum still passes.
	if(reply.body->ByteSizeLong() <= NetFrame::MaxReplyPayload)
		return reply;
	eng::log("local server: reply %d to %d of %zu bytes does not fit a frame, refused", reply.cmd, cmd,
		reply.body->ByteSizeLong());
	return ErrorReply(ReplyTooLargeError);
}

bool LocalGameWorld::Handles(int cmd) const
{
	return CommandFiles::Table().Find(cmd) != nullptr;
}

std::vector<int> LocalGameWorld::Commands() const
{
	return CommandFiles::Table().Commands();
}

const std::vector<uint32_t> &LocalGameWorld::ErrorNumbers()
{
	// Built once, on the first call, so a refusal number registered after that would not be in the
	// list.
	static const std::vector<uint32_t> numbers = [] {
		std::vector<uint32_t> all(std::begin(CommonErrors), std::end(CommonErrors));
		const std::vector<uint32_t> &own = CommandFiles::Table().Refusals();
		all.insert(all.end(), own.begin(), own.end());
		return all;
	}();
	return numbers;
}

WorldReply LocalGameWorld::ErrorReply(uint32_t errorId)
{
	const std::vector<uint32_t> &numbers = ErrorNumbers();
	// An unlisted number is logged but still sent.
	if(std::find(numbers.begin(), numbers.end(), errorId) == numbers.end())
		eng::log("local server: error %u is not one of the world's numbers, the player may see it bare", errorId);
	Common::MsgCommReturnRsp reply;
	reply.set_errorid(errorId);
	return WorldReply::Of(Common::MSG_COMM_RETURN_RSP, std::move(reply));
}

std::string LocalGameWorld::Describe(int cmd, const google::protobuf::Message *body)
{
	std::string line = std::to_string(cmd);
	if(!body)
		return line + " (no body)";
	std::unique_ptr<google::protobuf::Message> trimmed;
	const google::protobuf::Message *shown = body;
	if(NeedsTrim(*body))
	{
		// Trimming works on a copy because the caller still needs the body: a request is described
		// before it is handled, and a reply before it is encoded.
		trimmed.reset(body->New());
		trimmed->CopyFrom(*body);
		TrimForLog(*trimmed);
		shown = trimmed.get();
	}
	// One line, with names readable as they are rather than as octal escapes.
	google::protobuf::TextFormat::Printer printer;
	printer.SetSingleLineMode(true);
	printer.SetUseUtf8StringEscaping(true);
	std::string fields;
	printer.PrintToString(*shown, &fields);
	// The single-line printer leaves a space after the last field.
	while(!fields.empty() && fields.back() == ' ')
		fields.pop_back();
	return Cut(line + " " + body->GetDescriptor()->name() + " {" + fields + "}", MaxLogLine);
}

uint32_t LocalGameWorld::Fighting(uint32_t hp, uint32_t atk, uint32_t def, uint32_t gas)
{
	// Whole-number division drops the rest of hp: hp 1004, atk 50, def 30 and gas 20 give 200 + 50
	// + 30 + 20 = 300.
	return hp / 5 + atk + def + gas;
}

uint32_t LocalGameWorld::SaturatingAdd(uint32_t balance, uint32_t amount)
{
	// Compares with the room left, since the sum itself could wrap. A balance of 4294967290 has
	// room for 5, so adding 10 gives 4294967295.
	return amount > UINT32_MAX - balance ? UINT32_MAX : balance + amount;
}

bool LocalGameWorld::Spend(uint32_t &balance, uint32_t amount)
{
	// A balance equal to the amount is enough and ends at 0.
	if(balance < amount)
		return false;
	balance -= amount;
	return true;
}

int LocalGameWorld::Today()
{
	const std::tm now = LocalNow();
	// tm_year counts from 1900 and tm_yday from 0, so 1 January 2000 is 2000000 and 31 December
	// 2000 is 2000365. The day stays below 1000, so no two dates share a number.
	return (now.tm_year + 1900) * 1000 + now.tm_yday;
}

std::tm LocalGameWorld::LocalNow()
{
	return eng::LocalClock::getInstance().nowLocal();
}

std::string LocalGameWorld::Digest(const std::string &password) const
{
	return md5(options.salt + password).toString();
}

LocalGameWorld::Account *LocalGameWorld::FindAccount(const std::string &name)
{
	auto found = accounts.find(name);
	return found == accounts.end() ? nullptr : &found->second;
}

LocalGameWorld::Account *LocalGameWorld::AccountOf(uint32_t uin)
{
	auto owner = accountByUin.find(uin);
	return owner == accountByUin.end() ? nullptr : FindAccount(owner->second);
}

LocalGameWorld::Account &LocalGameWorld::AddAccount(const std::string &name, const std::string &digest)
{
	// An existing name would get a new uin and digest in place, with its old uin still pointing at
	// it, so callers must check FindAccount first. The returned reference survives later
	// additions.
	Account &account = accounts[name];
	account.uin = nextUin++;
	account.name = name;
	account.digest = digest;
	accountByUin[account.uin] = name;
	return account;
}

LocalGameWorld::Role *LocalGameWorld::FindRole(uint32_t roleId)
{
	auto found = roles.find(roleId);
	return found == roles.end() ? nullptr : &found->second;
}

LocalGameWorld::Role *LocalGameWorld::FindRoleByName(const std::string &name)
{
	auto found = roleByName.find(name);
	return found == roleByName.end() ? nullptr : FindRole(found->second);
}

std::vector<const LocalGameWorld::Role *> LocalGameWorld::Roles() const
{
	std::vector<const Role *> all;
	all.reserve(roles.size());
	for(const auto &role : roles)
		all.push_back(&role.second);
	return all;
}

uint32_t LocalGameWorld::AddRole(Account &owner, Role role)
{
	const uint32_t roleId = nextRoleId++;
	// The id and the name index are written before the role is moved away. A name already in use
	// would have its index entry redirected to the new role, so IsNameTaken comes first.
	role.base.set_palyerid(roleId);
	roleByName[role.base.name()] = roleId;
	roles[roleId] = std::move(role);
	owner.roles.push_back(roleId);
	return roleId;
}

bool LocalGameWorld::IsNameTaken(const std::string &name) const
{
	return roleByName.count(name) != 0;
}

bool LocalGameWorld::IsNameAllowed(const std::string &name) const
{
	// Counts characters, not bytes. Until LoadTables has set the limit it is 0, and every name is
	// refused.
	return !name.empty() && eng::TextField::countCharacters(name) <= nameCharacters &&
		LanguageConfig::GetInstance()->checkReasonable(name);
}

bool LocalGameWorld::IsAccountNameAllowed(const std::string &name)
{
	return !name.empty() && name.size() <= MaxAccountNameBytes;
}

SessionTable::Clock::time_point LocalGameWorld::SteadyNow() const
{
	return options.clock ? options.clock() : SessionTable::Clock::now();
}

LocalGameWorld::Account *LocalGameWorld::CallerAccount()
{
	return caller ? AccountOf(caller->uin) : nullptr;
}

LocalGameWorld::Role *LocalGameWorld::CallerRole()
{
	// A roleId of 0 marks a session that has not entered a role; real ids start at 10001.
	return caller && caller->roleId != 0 ? FindRole(caller->roleId) : nullptr;
}

void LocalGameWorld::OpenSession(const Account &account)
{
	openedSession = sessions.Open(account.uin);
	// Replaces any caller found from the tokens, so an EnterRole later in the same request acts on
	// the new account.
	caller = sessions.Find(openedSession);
}

bool LocalGameWorld::EnterRole(uint32_t roleId)
{
	Account *account = CallerAccount();
	if(!account || std::find(account->roles.begin(), account->roles.end(), roleId) == account->roles.end())
		return false;
	caller->roleId = roleId;
	return true;
}
