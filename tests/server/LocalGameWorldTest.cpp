/*
 * Calls the game world directly, without sockets, with protobuf messages as requests, and checks
 * the replies, the stored roles and the log. The fixture's helpers follow the order a client must
 * keep: register or sign in, create a role, enter it. They share one session token that each
 * sign-in replaces, so the account signed in last is the one later requests speak for. Expected
 * values come from the shipped tables and the world's own constants rather than from copied
 * numbers. Derived fixtures change the world's options: a higher registration rate, GM commands
 * switched on, or a clock that the test moves.
 */
#include "server/LocalGameWorld.h"

#include "server/HubCommands.h"
#include "server/LoginCommands.h"
#include "tests/server/WorldFixture.h"

#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LoginSecrets.h"
#include "Classes/core/md5.h"
#include "Classes/core/util.h"
#include "Classes/protocol/CommandBodies.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextField.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using LocalGameWorldTest = WorldFixture;

TEST_F(LocalGameWorldTest, SignInFollowsRegistration)
{
	// Registration takes the plain password, while the sign-ins below take its salted digest.
	const Common::MsgRegisterAccountRsp registered = Register("hero", Password);
	ASSERT_EQ(registered.regres(), 0u);
	ASSERT_NE(registered.uin(), 0u);

	struct Case
	{
		const char *account;
		std::string credential;
		// 0 signs in, 1 means there is no such account and 2 that the credential does not fit. The
		// account is looked up first: an unknown name gives 1 even with a digest that would fit
		// hero.
		uint32_t loginres;
		const char *why;
	};
	const Case cases[] = {
	    {"hero", SignInDigest(Password), 0, "the salted digest of the registered password signs in"},
	    {"HeRo", SignInDigest(Password), 0, "the platform's letter case finds the lower-case account"},
	    {"hero", SignInDigest("other"), 2, "another password is refused"},
	    {"hero", Password, 2, "the password itself is no sign-in credential"},
	    {"hero", "", 2, "an empty digest is refused"},
	    {"nobody", SignInDigest(Password), 1, "an unknown account asks for registration"},
	    {"", SignInDigest(Password), 1, "no name is no account"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		const Common::MsgAccountLoginRsp reply = SignIn(c.account, c.credential);
		EXPECT_EQ(reply.loginres(), c.loginres);
		// The account number comes only with a successful sign-in; a refused one carries 0.
		EXPECT_EQ(reply.uin(), c.loginres == 0 ? registered.uin() : 0u);
		EXPECT_EQ(reply.rolelist_size(), 0);
	}
}

TEST_F(LocalGameWorldTest, RegistrationRefusesTakenAndEmptyNames)
{
	const uint32_t first = Register("hero", Password).uin();
	struct Case
	{
		std::string account;
		std::string password;
		// 1 means the name is taken, 2 that the name or the password is empty or too long.
		uint32_t regres;
		const char *why;
	};
	// The two long texts are one byte over their limits. The name at exactly the limit is accepted
	// at the end of the test, so the limit itself is still allowed.
	const Case cases[] = {
	    {"hero", "other", 1, "the same name again"},
	    {"HERO", "other", 1, "the same name in upper case"},
	    {"", Password, 2, "an empty name"},
	    {"villain", "", 2, "an empty password"},
	    {std::string(LocalGameWorld::MaxAccountNameBytes + 1, 'v'), Password, 2, "a name longer than the limit"},
	    {"villain", std::string(LocalGameWorld::MaxPasswordBytes + 1, 'p'), 2, "a password longer than the limit"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		const Common::MsgRegisterAccountRsp reply = Register(c.account, c.password);
		EXPECT_EQ(reply.regres(), c.regres);
		EXPECT_EQ(reply.uin(), 0u);
	}
	// The refused registrations changed nothing of the first account.
	EXPECT_EQ(SignIn("hero", SignInDigest(Password)).uin(), first);
	// The second "hero" registration came with the password "other", which must not have replaced
	// the first one.
	EXPECT_EQ(SignIn("hero", SignInDigest("other")).loginres(), 2u);
	// The answer is 1 and not 2: two refused registrations used this name, and neither left an
	// account behind.
	EXPECT_EQ(SignIn("villain", SignInDigest("")).loginres(), 1u);
	// A second account gets a number of its own; a name at the limit is taken.
	const Common::MsgRegisterAccountRsp second = Register("villain", Password);
	EXPECT_EQ(second.regres(), 0u);
	EXPECT_NE(second.uin(), first);
	EXPECT_EQ(Register(std::string(LocalGameWorld::MaxAccountNameBytes, 'v'), Password).regres(), 0u);
}

TEST_F(LocalGameWorldTest, EachProfessionStartsWithItsCardFromTheTable)
{
	std::set<uint32_t> roleIds;
	int n = 0;
	for(uint32_t cardId : LoginCommands::StartingCards())
	{
		SCOPED_TRACE(cardId);
		// Each round needs its own account and its own role name, because an account holds one
		// role and a name belongs to one role.
		const std::string account = "player" + std::to_string(++n);
		const uint32_t uin = Register(account, Password).uin();
		const Common::MsgUserCreateRsp created = CreateRole(uin, "Role" + std::to_string(n), cardId);
		ASSERT_EQ(created.res(), 0u);
		// insert reports false for a value the set already holds, so a repeated id fails here.
		EXPECT_TRUE(roleIds.insert(created.roleid()).second) << "role ids are unique";

		// The account now lists the role, and entering it brings the card.
		const Common::MsgAccountLoginRsp signedIn = SignIn(account, SignInDigest(Password));
		ASSERT_EQ(signedIn.rolelist_size(), 1);
		EXPECT_EQ(signedIn.rolelist(0).role(), created.roleid());

		const Common::MsgUserLoginRsp entered = Enter(created.roleid());
		ASSERT_EQ(entered.retcode(), 0u);
		EXPECT_EQ(entered.userinfo().base().name(), "role" + std::to_string(n)) << "names are kept in lower case";
		const auto &reserve = LoginCommands::StartingReserve();
		// One card for the profession, followed by the reserve cards in the order of their list.
		ASSERT_EQ(entered.userinfo().cards().cards_size(), static_cast<int>(1 + reserve.size()));
		for(size_t i = 0; i < reserve.size(); ++i)
		{
			const Common::StCardInfo &kept = entered.userinfo().cards().cards(static_cast<int>(i + 1));
			EXPECT_EQ(kept.cardid(), reserve[i]);
			// idx counts from 1 and the profession's card has the first, so reserve[0] is at
			// position 1 of the reply with idx 2.
			EXPECT_EQ(kept.idx(), i + 2) << "after the profession's card";
			EXPECT_EQ(kept.place(), 0u) << "in reserve";
			EXPECT_EQ(kept.isbag(), 2u);
		}
		const Common::StCardInfo &card = entered.userinfo().cards().cards(0);
		const CardsItem row = CardsItemConfig::GetInstance()->FindCards(cardId);
		// Checks that the lookup really found this card; otherwise the comparisons below would
		// measure the reply against an unrelated row.
		ASSERT_EQ(row.card_id, cardId);
		EXPECT_EQ(card.cardid(), cardId);
		EXPECT_EQ(card.place(), 1u);
		EXPECT_EQ(card.level(), row.card_lv);
		EXPECT_EQ(card.quality(), row.quality);
		EXPECT_EQ(card.race(), row.race);
		EXPECT_EQ(card.hp(), row.hp);
		EXPECT_EQ(card.atk(), row.atk);
		EXPECT_EQ(card.def(), row.def);
		EXPECT_EQ(card.gas(), row.gas);
		EXPECT_FLOAT_EQ(card.critpro(), row.crit_pro);
		EXPECT_FLOAT_EQ(card.parrypro(), row.parry_pro);
		EXPECT_EQ(card.giftsskill(), row.gifts_skill);
		// Worked out again from the table's values with the world's own formula, so a changed
		// formula needs no change here.
		EXPECT_EQ(card.fighting(), LocalGameWorld::Fighting(row.hp, row.atk, row.def, row.gas));
		// The role's strength equals that of its one placed card; the reserve cards add nothing to
		// it.
		EXPECT_EQ(entered.userinfo().base().fighting(), card.fighting());
	}
}

TEST_F(LocalGameWorldTest, RoleCreationRefusals)
{
	// The order of these registrations matters. Each one signs its account in, so hero has to come
	// last for villain to be an account that exists but is not the signed-in one.
	const uint32_t other = Register("villain", Password).uin();
	NewPlayer("first", "Taken", 2001);
	// Signed in as hero from here on.
	const uint32_t uin = Register("hero", Password).uin();

	struct Case
	{
		uint32_t uin;
		const char *name;
		uint32_t cardId;
		// 1 means the name is taken, 2 that the account already has a role, and 3 covers a bad
		// card, a bad name or an account that is not the signed-in one.
		uint32_t res;
		const char *why;
	};
	// The long name has 13 characters in 39 bytes. The one accepted further down has 12 characters
	// in 36 bytes, so the limit counts characters and not bytes.
	const Case cases[] = {
	    {uin, "Fresh", 2004, 3, "there is no fourth starting card 2004"},
	    {uin, "Fresh", 1001, 3, "a card that is no starting card"},
	    {uin, "Fresh", 0, 3, "no card at all"},
	    {uin, "", 2001, 3, "an empty name"},
	    {uin, "gm", 2001, 3, "a name the word list refuses"},
	    {uin, "一二三四五六七八九十一二三", 2001, 3, "a name longer than the role-creation field takes"},
	    {999999, "Fresh", 2001, 3, "an account that does not exist"},
	    {other, "Fresh", 2001, 3, "another account than the signed-in one"},
	    {uin, "taken", 2002, 1, "a name another role has"},
	    {uin, "TAKEN", 2002, 1, "the same name in upper case"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		const Common::MsgUserCreateRsp reply = CreateRole(c.uin, c.name, c.cardId);
		EXPECT_EQ(reply.res(), c.res);
		// A refused creation carries no role id, whatever the reason.
		EXPECT_EQ(reply.roleid(), 0u);
	}
	EXPECT_EQ(SignIn("hero", SignInDigest(Password)).rolelist_size(), 0) << "refusals made no role";

	// One role per account on this server; another account may still create,
	// once signed in. Twelve characters is a name the field can hold.
	ASSERT_EQ(CreateRole(uin, "一二三四五六七八九十一二", 2003).res(), 0u);
	// "Second" is still a free name afterwards: the refused attempt does not reserve it, and
	// villain takes it two lines further down.
	EXPECT_EQ(CreateRole(uin, "Second", 2005).res(), 2u);
	// Needed before villain can create a role, since the session decides whose account a creation
	// may name.
	EXPECT_EQ(SignIn("villain", SignInDigest(Password)).loginres(), 0u);
	EXPECT_EQ(CreateRole(other, "Second", 2005).res(), 0u);
	EXPECT_EQ(SignIn("hero", SignInDigest(Password)).rolelist_size(), 1);
}

TEST_F(LocalGameWorldTest, EveryNameTheRoleCreationFieldTakesIsAccepted)
{
	// The shipped field, typed into as the keyboard does, and the name as
	// the client sends it.
	eng::RefPtr<eng::Widget> layout = eng::LayoutReader::loadFromFile("build_role_scene.json");
	// A plain pointer into the layout, which therefore has to stay alive until the end of the
	// test.
	eng::TextField *field = layout ? layout->findByName<eng::TextField>("input_name") : nullptr;
	ASSERT_TRUE(field);
	const size_t limit = field->getMaxLength();
	ASSERT_GT(limit, 0u);
	// The world's own limit must equal the one in the layout file. If they drifted apart, the
	// client could offer names that the world refuses.
	EXPECT_EQ(LocalGameWorld::NameCharacters(), limit);

	auto repeat = [](const std::string &piece, size_t times) {
		std::string text;
		for(size_t i = 0; i < times; ++i)
			text += piece;
		return text;
	};
	struct Case
	{
		std::string typed;
		const char *why;
	};
	// The texts are built from the field's limit, so they follow a change of the layout. They stay
	// different from each other in lower case, as each becomes the name of a role in the same
	// world.
	const Case cases[] = {
		{"x", "one letter"},
		{repeat("a", limit), "letters up to the field's length"},
		{repeat("星", limit), "Chinese characters up to the field's length"},
		{repeat("\xF0\x9F\x90\x89", limit), "four-byte characters up to the field's length"},
		{"Li" + repeat("逍", limit - 2), "letters and Chinese mixed"},
		{repeat("B", limit), "capitals, which the client sends in lower case"},
		{repeat("云", limit + 5), "more than the field takes: it keeps the first ones"},
		{"a b-c_9", "blanks, marks and digits"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The field is used again for each case, and insertText would add to the text left from
		// the one before.
		field->setText("");
		field->insertText(c.typed);
		// Lowers ASCII letters only; the bytes of Chinese and four-byte characters stay as they
		// are.
		const std::string sent = util::toLowerAscii(field->getText());
		ASSERT_FALSE(sent.empty());
		ASSERT_TRUE(LanguageConfig::GetInstance()->checkReasonable(sent)) << "the client would refuse it itself";
		// The distance from the start of the array is the case's index, giving account0, account1
		// and so on. This works only because c is a reference into the array; a copy would have an
		// unrelated address.
		const uint32_t uin = Register("account" + std::to_string(&c - cases), Password).uin();
		const Common::MsgUserCreateRsp reply = CreateRole(uin, sent, 2001);
		EXPECT_EQ(reply.res(), 0u) << sent;
		EXPECT_NE(reply.roleid(), 0u);
	}
}

TEST_F(LocalGameWorldTest, EveryErrorNumberHasAText)
{
	// The client shows the language text whose key is the number.
	for(uint32_t error : LocalGameWorld::ErrorNumbers())
	{
		SCOPED_TRACE(error);
		const std::string key = std::to_string(error);
		const std::string text = LanguageConfig::GetInstance()->FindLang(key);
		// A text equal to its own key counts as missing, since the player would then see a bare
		// number.
		EXPECT_NE(text, key);
		EXPECT_FALSE(text.empty());
	}
	// Has to be checked before the call with 10099 below, which puts this very message into the
	// log on purpose.
	EXPECT_FALSE(log.contains("not one of the world's numbers"));
	const std::vector<uint32_t> &numbers = LocalGameWorld::ErrorNumbers();
	// A set drops repeats, so equal sizes mean that no number occurs twice.
	EXPECT_EQ(std::set<uint32_t>(numbers.begin(), numbers.end()).size(), numbers.size()) << "no number is two files'";
	EXPECT_FALSE(log.contains("already another command file's"));
	LocalGameWorld::ErrorReply(10099);
	EXPECT_TRUE(log.contains("error 10099 is not one of the world's numbers")) << "a number without a text is told";
}

TEST_F(LocalGameWorldTest, EnterGameBringsAStartingPlayerFromTheShippedTables)
{
	const uint32_t roleId = NewPlayer("hero", "Hero", 2003);
	const Common::MsgUserLoginRsp entered = Enter(roleId);
	ASSERT_EQ(entered.retcode(), 0u);
	// IsInitialized also looks into nested messages, so one card without a required field is
	// enough to fail it.
	EXPECT_TRUE(entered.IsInitialized()) << "every card carries its idx";

	const Common::StUserBase &base = entered.userinfo().base();
	EXPECT_EQ(base.level(), 1u);
	EXPECT_EQ(base.exp(), 0u);
	EXPECT_EQ(base.palyerid(), roleId);
	EXPECT_EQ(base.energy(), util::toUint(GameConfig::GetInstance()->Findvalue(1).value));
	// Keeps the comparison above from passing on two zeros.
	EXPECT_GT(base.energy(), 0u);
	EXPECT_EQ(base.gold(), LoginCommands::StartingGold);
	EXPECT_EQ(base.money(), LoginCommands::StartingMoney);
	EXPECT_EQ(base.newtaskid(), 1u) << "a new player starts the tutorial at its first step";

	// One set serves both loops below, so a piece and an item with the same uid are caught as well
	// as two pieces.
	std::set<uint32_t> uids;
	ASSERT_EQ(entered.bagequips_size(), static_cast<int>(LoginCommands::StartingEquipment().size()));
	std::set<uint32_t> slots;
	for(const Common::StEquipInfo &piece : entered.bagequips())
	{
		SCOPED_TRACE(piece.id());
		const GoodsItems *row = GoodsItemsConfig::GetInstance()->FindGoodsById(piece.id());
		// A null row has to end the test here, because the lines below read from it.
		ASSERT_NE(row, nullptr) << "the piece is a row of the equipment table";
		EXPECT_EQ(piece.place(), static_cast<uint32_t>(row->place));
		EXPECT_EQ(piece.level(), static_cast<uint32_t>(row->init_lv));
		EXPECT_EQ(piece.atk(), static_cast<uint32_t>(row->atk));
		EXPECT_EQ(piece.hps(), static_cast<uint32_t>(row->hp));
		EXPECT_EQ(piece.cardidx(), 0u) << "starting pieces wait in the bag";
		EXPECT_NE(piece.uid(), 0u);
		EXPECT_TRUE(uids.insert(piece.uid()).second);
		slots.insert(piece.place());
	}
	// A set has no order and no repeats, so this checks which slots are filled, not the order in
	// which the pieces come.
	EXPECT_EQ(slots, (std::set<uint32_t>{1, 2, 3})) << "one piece for each slot";

	ASSERT_EQ(entered.iteminfo().pack_size(), static_cast<int>(LoginCommands::StartingItems().size()));
	for(const Common::StItemObj &item : entered.iteminfo().pack())
	{
		SCOPED_TRACE(item.id());
		// This lookup gives no pointer to test for null, so the row's own id is compared with the
		// one asked for.
		EXPECT_EQ(CailiaoItemsConfig::GetInstance()->FindItem(item.id()).id, static_cast<int32_t>(item.id()))
		    << "the item is a row of the item table";
		EXPECT_GT(item.num(), 0u);
		EXPECT_NE(item.uid(), 0u);
		EXPECT_TRUE(uids.insert(item.uid()).second) << "items and pieces never share a uid";
	}
	// rbegin of a sorted set is its largest member. The counter must not be below the highest uid
	// given out, or a uid taken from it later could repeat one.
	EXPECT_GE(entered.iteminfo().curuid(), *uids.rbegin());
	EXPECT_EQ(entered.huodongs_size(), 0) << "no event gift claimed yet";
}

TEST_F(LocalGameWorldTest, OnlyARoleOfTheSignedInAccountIsEntered)
{
	// Villain is created first so that hero's account is the one signed in when the loop runs.
	const uint32_t villain = NewPlayer("villain", "Villain", 2002);
	const uint32_t roleId = NewPlayer("hero", "Hero", 2001);
	// The two ids are refused for different reasons: roleId + 1 belongs to no role, as hero's is
	// the newest, while villain's role exists under another account.
	for(uint32_t refused : {roleId + 1, villain})
	{
		SCOPED_TRACE(refused);
		const Common::MsgUserLoginRsp reply = Enter(refused);
		EXPECT_NE(reply.retcode(), 0u);
		EXPECT_FALSE(reply.has_userinfo());
	}
	// Refused, the session is still outside the game.
	EXPECT_EQ(ErrorOf(Common::MSG_USERBASEINFO_REQ, &Common::MsgUserBaseInfoReq::default_instance()),
	    LocalGameWorld::NotInGameError);
	// The same session can still enter its own role, so the refusals did not end it.
	EXPECT_EQ(Enter(roleId).retcode(), 0u);
	EXPECT_EQ(BaseInfo().base().name(), "hero");
}

TEST_F(LocalGameWorldTest, RolesAreFoundByIdAndByNameAndListedInIdOrder)
{
	EXPECT_TRUE(world.Roles().empty());
	// The creation order is chosen so that the order of ids differs from the alphabetical order of
	// both the account names and the role names. A list sorted by either would fail at the end.
	const uint32_t bob = NewPlayer("bob", "Bob", 2002);
	const uint32_t alice = NewPlayer("alice", "令狐Alice", 2001);
	const uint32_t carol = NewPlayer("carol", "Carol", 2003);
	ASSERT_LT(bob, alice);
	ASSERT_LT(alice, carol);

	struct Case
	{
		std::string name;
		uint32_t roleId;
		const char *why;
	};
	const Case cases[] = {
		{"bob", bob, "a name as it is kept"},
		{"令狐alice", alice, "letters past ASCII, the rest in lower case"},
		{"Bob", 0, "names are kept in lower case: the caller lowers first"},
		{"bo", 0, "a part of a name"},
		{"", 0, "no name"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		const LocalGameWorld::Role *found = world.FindRoleByName(c.name);
		// A missing role is turned into 0, so the table can state "not found" as a role id.
		EXPECT_EQ(found ? found->base.palyerid() : 0u, c.roleId);
	}
	ASSERT_NE(world.FindRole(carol), nullptr);
	EXPECT_EQ(world.FindRole(carol)->base.name(), "carol");
	EXPECT_EQ(world.FindRole(carol + 1), nullptr);

	std::vector<uint32_t> listed;
	for(const LocalGameWorld::Role *role : world.Roles())
		listed.push_back(role->base.palyerid());
	EXPECT_EQ(listed, (std::vector<uint32_t>{bob, alice, carol}));
	// What a query finds is the role itself, as a command changes it.
	world.FindRoleByName("bob")->base.set_gold(7);
	// The front of the list is bob, who has the lowest id. A copy from either call would leave his
	// old gold here.
	EXPECT_EQ(world.Roles().front()->base.gold(), 7u);
}

// A world that takes a few hundred registrations in a minute.
class ManyPlayersTest : public WorldFixture
{
protected:
	// Static because the constructor calls it before the base class, and with it the world, has
	// been built. The options of the other fixtures are made the same way.
	static LocalGameWorld::Options ManyAMinute()
	{
		LocalGameWorld::Options options;
		// Above the 400 registrations that the test below may make within one minute.
		options.registrationsPerMinute = 1000;
		return options;
	}
	ManyPlayersTest() : WorldFixture(ManyAMinute()) {}
};

TEST_F(ManyPlayersTest, RandomNamesAreFreeAndAcceptedUntilNoneIsLeft)
{
	std::set<std::string> given;
	bool exhausted = false;
	// Bounded well above the number of names the world can make.
	for(int n = 0; n < 400 && !exhausted; ++n)
	{
		const Common::MsgUserRandNameRsp reply = RandomName();
		// 1 is the answer when no free name is left, and the only way out of the loop that counts
		// as exhausted.
		if(reply.res() == 1)
		{
			exhausted = true;
			break;
		}
		ASSERT_EQ(reply.res(), 0u);
		ASSERT_FALSE(reply.name().empty());
		EXPECT_TRUE(given.insert(reply.name()).second) << reply.name() << " was offered after a role took it";
		// A new account for each name, since an account can create just one role. The name is
		// taken at once, so the world must not offer it again.
		const uint32_t uin = Register("account" + std::to_string(n), Password).uin();
		ASSERT_EQ(CreateRole(uin, reply.name(), 2001).res(), 0u) << reply.name();
	}
	EXPECT_TRUE(exhausted);
	// Guards against a generator that gives up after a handful of names, which would pass the
	// check above.
	EXPECT_GT(given.size(), 10u);
}

TEST_F(LocalGameWorldTest, TutorialStepsAreKeptForTheEnteredRole)
{
	Common::MsgNewTaskReq step;
	step.set_nums(5);
	// The three stages are tried in turn: no session, a session outside the game, and after Enter
	// a role to write to. Each has its own answer.
	EXPECT_EQ(ErrorOf(Common::MSG_NEWTASK_REQ, &step), LocalGameWorld::NoSessionError) << "nobody has signed in";

	const uint32_t roleId = NewPlayer("hero", "Hero", 2001);
	EXPECT_EQ(ErrorOf(Common::MSG_NEWTASK_REQ, &step), LocalGameWorld::NotInGameError) << "nobody has entered yet";
	ASSERT_EQ(Enter(roleId).retcode(), 0u);
	struct Case
	{
		uint32_t nums;
		uint32_t code;
		uint32_t kept;
	};
	// Steps 1 to 48 are the accepted range. 49 and 0 are refused and leave 48 in place, and the
	// final 7 shows that a step may also go back.
	const Case cases[] = {{5, 0, 5}, {48, 0, 48}, {49, 1, 48}, {0, 1, 48}, {7, 0, 7}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.nums);
		step.set_nums(c.nums);
		EXPECT_EQ(Send<Common::MsgNewTaskRsp>(Common::MSG_NEWTASK_REQ, step, Common::MSG_NEWTASK_RSP).code(), c.code);
		// Entering again while already in the game is allowed and reads the stored value back.
		EXPECT_EQ(Enter(roleId).userinfo().base().newtaskid(), c.kept);
	}
	const Common::MsgUserBaseInfoRsp info = BaseInfo();
	EXPECT_EQ(info.base().newtaskid(), 7u);
	EXPECT_EQ(info.base().gold(), LoginCommands::StartingGold);
}

TEST_F(LocalGameWorldTest, GmCommandsAreRefusedByAWorldNotStartedForThem)
{
	const uint32_t roleId = NewPlayer("hero", "Hero", 2001);
	ASSERT_EQ(Enter(roleId).retcode(), 0u);
	Common::MsgGmCommandReq gm;
	// "fly 3" is no command at all and still gets GmOffError: the switch is tested before the text
	// is looked at.
	for(const char *text : {"addgold 500", "addmoney 7", "addenergy 100", "fly 3"})
	{
		SCOPED_TRACE(text);
		gm.set_cmdstr(text);
		EXPECT_EQ(ErrorOf(Common::MSG_GM_COMMAND_REQ, &gm), HubCommands::GmOffError);
	}
	const Common::MsgUserBaseInfoRsp info = BaseInfo();
	EXPECT_EQ(info.base().gold(), LoginCommands::StartingGold);
	EXPECT_EQ(info.base().money(), LoginCommands::StartingMoney);
	EXPECT_EQ(info.base().energy(), util::toUint(GameConfig::GetInstance()->Findvalue(1).value));
	const std::string key = std::to_string(HubCommands::GmOffError);
	EXPECT_NE(LanguageConfig::GetInstance()->FindLang(key), key) << "the refusal says why";
}

// A world started to answer the GM command.
class GmWorldTest : public WorldFixture
{
protected:
	static LocalGameWorld::Options WithGm()
	{
		LocalGameWorld::Options options;
		options.gm = true;
		return options;
	}
	GmWorldTest() : WorldFixture(WithGm()) {}
};

TEST_F(GmWorldTest, GmCommandsRaiseTheEnteredRolesValues)
{
	Common::MsgGmCommandReq gm;
	gm.set_cmdstr("addgold 5");
	EXPECT_EQ(ErrorOf(Common::MSG_GM_COMMAND_REQ, &gm), LocalGameWorld::NoSessionError) << "nobody has signed in";

	const uint32_t roleId = NewPlayer("hero", "Hero", 2001);
	EXPECT_EQ(ErrorOf(Common::MSG_GM_COMMAND_REQ, &gm), LocalGameWorld::NotInGameError) << "nobody has entered yet";
	ASSERT_EQ(Enter(roleId).retcode(), 0u);
	struct Case
	{
		const char *text;
		uint32_t res;
		uint32_t gold, money;
	};
	// The balances run on from row to row. Adding 4294967295 to the money stops at UINT32_MAX and
	// is still accepted with 0, as is one more after that. 4294967290 on top of at least 500 gold
	// also passes the top and stops there. 4294967296 does not fit in 32 bits, so it is refused
	// instead of being read as 0.
	const Case cases[] = {
		{"addgold 500", 0, LoginCommands::StartingGold + 500, LoginCommands::StartingMoney},
		{"addmoney 7", 0, LoginCommands::StartingGold + 500, LoginCommands::StartingMoney + 7},
		{"addgold", 1, LoginCommands::StartingGold + 500, LoginCommands::StartingMoney + 7},
		{"addgold 5x", 1, LoginCommands::StartingGold + 500, LoginCommands::StartingMoney + 7},
		{"fly 3", 1, LoginCommands::StartingGold + 500, LoginCommands::StartingMoney + 7},
		{"", 1, LoginCommands::StartingGold + 500, LoginCommands::StartingMoney + 7},
		{"addmoney 4294967295", 0, LoginCommands::StartingGold + 500, UINT32_MAX},
		{"addmoney 1", 0, LoginCommands::StartingGold + 500, UINT32_MAX},
		{"addgold 4294967290", 0, UINT32_MAX, UINT32_MAX},
		{"addgold 4294967296", 1, UINT32_MAX, UINT32_MAX},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.text);
		gm.set_cmdstr(c.text);
		EXPECT_EQ(Send<Common::MsgGmCommandRsp>(Common::MSG_GM_COMMAND_REQ, gm, Common::MSG_GM_COMMAND_RSP).res(), c.res);
		const Common::MsgUserBaseInfoRsp info = BaseInfo();
		EXPECT_EQ(info.base().gold(), c.gold) << "balances hold at the top instead of wrapping";
		EXPECT_EQ(info.base().money(), c.money);
	}
}

TEST_F(GmWorldTest, TwoSignedInClientsActOnTheirOwnRolesOnly)
{
	const uint32_t bobRole = NewPlayer("bob", "Bob", 2002);
	ASSERT_EQ(Enter(bobRole).retcode(), 0u);
	// Kept aside because creating the next player replaces the fixture's token. Bob's session
	// stays valid, since it belongs to another account.
	const std::string bob = session;
	const uint32_t aliceRole = NewPlayer("alice", "Alice", 2001);
	ASSERT_EQ(Enter(aliceRole).retcode(), 0u);
	const std::string alice = session;
	ASSERT_NE(alice, bob);

	// Alice's commands, one naming Bob's role as its player: none reaches him.
	Common::MsgGmCommandReq gm;
	gm.set_cmdstr("addgold 500");
	// The world acts on the role of the session and does not follow the player id in the request.
	gm.set_playerid(bobRole);
	Common::MsgNewTaskReq step;
	step.set_nums(9);
	// The casts give both pointers one type, which the braced list needs for the loop.
	for(const google::protobuf::Message *request : {static_cast<const google::protobuf::Message *>(&gm),
		     static_cast<const google::protobuf::Message *>(&step)})
	{
		const int cmd = request == &gm ? Common::MSG_GM_COMMAND_REQ : Common::MSG_NEWTASK_REQ;
		// Alice's token is passed directly, so the result does not depend on which session the
		// fixture holds.
		EXPECT_NE(world.Handle(cmd, request, {alice}).cmd, Common::MSG_COMM_RETURN_RSP);
	}

	// BaseInfo sends the token held in session, so assigning it changes whose role is read.
	session = bob;
	EXPECT_EQ(BaseInfo().base().name(), "bob");
	EXPECT_EQ(BaseInfo().base().gold(), LoginCommands::StartingGold);
	EXPECT_EQ(BaseInfo().base().newtaskid(), 1u);
	session = alice;
	EXPECT_EQ(BaseInfo().base().gold(), LoginCommands::StartingGold + 500);
	EXPECT_EQ(BaseInfo().base().newtaskid(), 9u);
}

TEST_F(LocalGameWorldTest, RequestsWithoutAValidSessionAreRefused)
{
	const uint32_t roleId = NewPlayer("hero", "Hero", 2001);
	ASSERT_EQ(Enter(roleId).retcode(), 0u);
	// Saved before the next sign-in, which replaces the token in the fixture as well as in the
	// world.
	const std::string ended = session;
	// A new sign-in of the account ends its earlier session.
	ASSERT_EQ(SignIn("hero", SignInDigest(Password)).loginres(), 0u);
	ASSERT_NE(session, ended);

	Common::MsgUserLoginReq enter;
	enter.set_roleid(roleId);
	Common::MsgUserCreateReq create;
	create.set_uin(1001);
	create.set_rname("Fresh");
	create.set_cardid(2001);
	Common::MsgGmCommandReq gm;
	gm.set_cmdstr("addgold 5");
	Common::MsgNewTaskReq step;
	step.set_nums(3);
	struct Command
	{
		int cmd;
		const google::protobuf::Message *body;
	};
	// GM commands are switched off in this world, yet the GM row must answer NoSessionError like
	// the others: the session is checked before a command's own rules.
	const Command commands[] = {{Common::MSG_USER_LOGIN_REQ, &enter}, {Common::MSG_USER_CREATE_REQ, &create},
	    {Common::MSG_GM_COMMAND_REQ, &gm}, {Common::MSG_NEWTASK_REQ, &step},
	    {Common::MSG_USERBASEINFO_REQ, &Common::MsgUserBaseInfoReq::default_instance()}};
	struct Tokens
	{
		std::vector<std::string> tokens;
		const char *why;
	};
	// A caller may present several tokens at once, as an HTTP client does when it holds several
	// cookies, so empty and short ones must be passed over without harm.
	const Tokens callers[] = {
	    {{}, "no session at all"},
	    {{ended}, "a session a later sign-in ended"},
	    {{std::string(32, '0')}, "a made-up token"},
	    {{"", "x"}, "empty and short tokens"},
	};
	for(const Tokens &caller : callers)
		for(const Command &command : commands)
		{
			SCOPED_TRACE(std::string(caller.why) + ", command " + std::to_string(command.cmd));
			WorldReply reply = world.Handle(command.cmd, command.body, caller.tokens);
			// Has to stop the test on any other command, because the cast below is right only for
			// the common error message.
			ASSERT_EQ(reply.cmd, Common::MSG_COMM_RETURN_RSP);
			EXPECT_EQ(static_cast<const Common::MsgCommReturnRsp &>(*reply.body).errorid(), LocalGameWorld::NoSessionError);
		}
	EXPECT_EQ(world.RoleCount(), 1u) << "nothing was created";
	// The token of the second sign-in still works after the twenty refused requests.
	ASSERT_EQ(Enter(roleId).retcode(), 0u);
	EXPECT_EQ(BaseInfo().base().gold(), LoginCommands::StartingGold) << "nothing was changed";
}

TEST_F(LocalGameWorldTest, SessionsStayOnePerAccount)
{
	NewPlayer("hero", "Hero", 2001);
	NewPlayer("villain", "Villain", 2002);
	// Fifty sign-ins, 25 for each account, after which two sessions may be left and not fifty-two.
	for(int i = 0; i < 50; ++i)
	{
		ASSERT_EQ(SignIn(i % 2 ? "hero" : "villain", SignInDigest(Password)).loginres(), 0u);
		ASSERT_FALSE(session.empty());
	}
	EXPECT_EQ(world.SessionCount(), 2u);
	EXPECT_EQ(world.AccountCount(), 2u);
}

// A world on a clock the test moves.
class ClockedWorldTest : public WorldFixture
{
protected:
	using Time = SessionTable::Clock::time_point;
	// Makes the clock's time first and hands it on, so that the world and the test share one
	// value.
	ClockedWorldTest() : ClockedWorldTest(std::make_shared<Time>()) {}
	// The base class is built before the member, so On copies the pointer before std::move empties
	// the parameter.
	explicit ClockedWorldTest(std::shared_ptr<Time> time) : WorldFixture(On(time)), time(std::move(time)) {}

	static LocalGameWorld::Options On(std::shared_ptr<Time> time)
	{
		LocalGameWorld::Options options;
		// The lambda holds its own share of the time. The member below is destroyed before the
		// base class and its world, so a plain pointer or reference could be left dangling there.
		options.clock = [time] { return *time; };
		return options;
	}
	// The world's time stands still between calls, so the results do not depend on how fast the
	// test runs.
	void Advance(std::chrono::seconds by) { *time += by; }

	// A registration from a client that holds no session.
	WorldReply Stranger(const std::string &name)
	{
		Common::MsgRegisterAccount request;
		request.set_accountid(name);
		request.set_hashedpwd(Password);
		// No token goes in, and the one in the reply is not stored in the fixture, so the player's
		// own session stays the current one.
		return world.Handle(Common::MSG_REGISTER_ACCOUNT, &request, {});
	}

	std::shared_ptr<Time> time;
};

TEST_F(ClockedWorldTest, StrangersRegisteringNeverSignOutAPlayer)
{
	const uint32_t roleId = NewPlayer("hero", "Hero", 2001);
	ASSERT_EQ(Enter(roleId).retcode(), 0u);
	// More registrations than the session table holds, as fast as the world
	// takes them, while the player sends a request a minute.
	const uint32_t perMinute = LocalGameWorld::Options().registrationsPerMinute;
	int accepted = 0;
	int refused = 0;
	for(int minute = 0; minute < 45; ++minute)
	{
		SCOPED_TRACE(minute);
		// Also keeps the player's session in use: once a minute is enough to stop it from going
		// idle.
		ASSERT_EQ(BaseInfo().base().name(), "hero") << "still signed in";
		// The comparison includes perMinute itself, so each minute has one attempt more than the
		// rate allows.
		for(uint32_t n = 0; n <= perMinute; ++n)
		{
			// The "x" keeps the names apart: minute 1 with number 11 and minute 11 with number 1
			// would otherwise both give "s111".
			WorldReply reply = Stranger("s" + std::to_string(minute) + "x" + std::to_string(n));
			if(reply.cmd == Common::MSG_REGISTER_ACCOUNT_RSP)
				++accepted;
			else if(static_cast<const Common::MsgCommReturnRsp &>(*reply.body).errorid() ==
				LoginCommands::TooManyRegistrationsError)
				++refused;
		}
		Advance(std::chrono::minutes(1));
	}
	// 45 minutes at the full rate, less the one place that the player's own registration took.
	EXPECT_GT(accepted, static_cast<int>(SessionTable::kCapacity)) << "enough to have filled the table";
	// In the first minute the player's registration uses one place, so two strangers are refused;
	// in each of the other 44 it is one, and 2 + 44 is 46.
	EXPECT_EQ(refused, 45 + 1) << "one a minute past the rate, and the player's own in the first";
	EXPECT_EQ(BaseInfo().base().name(), "hero");
	EXPECT_LT(world.SessionCount(), SessionTable::kCapacity) << "the strangers' sessions went idle and ended";
}

TEST_F(ClockedWorldTest, RegistrationsPastTheRateWaitForTheNextMinute)
{
	const uint32_t perMinute = LocalGameWorld::Options().registrationsPerMinute;
	for(uint32_t n = 0; n < perMinute; ++n)
		ASSERT_EQ(Stranger("a" + std::to_string(n)).cmd, Common::MSG_REGISTER_ACCOUNT_RSP) << n;
	// One second short of a minute, so all the registrations above still count against the rate.
	Advance(std::chrono::seconds(59));
	WorldReply late = Stranger("late");
	ASSERT_EQ(late.cmd, Common::MSG_COMM_RETURN_RSP);
	EXPECT_EQ(static_cast<const Common::MsgCommReturnRsp &>(*late.body).errorid(),
		LoginCommands::TooManyRegistrationsError);
	EXPECT_TRUE(late.session.empty());
	// The refused attempt left no account, so the same name can register below.
	EXPECT_EQ(world.AccountCount(), perMinute);
	// A minute after the first one, there is room again.
	Advance(std::chrono::seconds(1));
	// Exactly 60 seconds after the first registration, so the limit has already lifted at the full
	// minute.
	EXPECT_EQ(Stranger("late").cmd, Common::MSG_REGISTER_ACCOUNT_RSP);
	EXPECT_EQ(world.AccountCount(), perMinute + 1);
}

TEST(LocalGameWorldAccounts, RegistrationsPastTheWorldsAccountsAreRefused)
{
	// Declared before the world so that the tables are loaded first and outlive it.
	ShippedTables tables;
	LocalGameWorld::Options options;
	// A small limit lets the fourth registration meet it without coming near the rate per minute.
	options.maxAccounts = 3;
	LocalGameWorld world(options);
	auto registration = [&world](const std::string &name) {
		Common::MsgRegisterAccount request;
		request.set_accountid(name);
		request.set_hashedpwd(Password);
		return world.Handle(Common::MSG_REGISTER_ACCOUNT, &request, {});
	};
	for(const char *name : {"a", "b", "c"})
		EXPECT_EQ(registration(name).cmd, Common::MSG_REGISTER_ACCOUNT_RSP);
	WorldReply full = registration("d");
	ASSERT_EQ(full.cmd, Common::MSG_COMM_RETURN_RSP);
	EXPECT_EQ(static_cast<const Common::MsgCommReturnRsp &>(*full.body).errorid(), LoginCommands::WorldFullError);
	EXPECT_TRUE(full.session.empty()) << "no session for a refused registration";
	EXPECT_EQ(world.AccountCount(), 3u);
	// Each accepted registration opened a session, and the refused one added none.
	EXPECT_EQ(world.SessionCount(), 3u);
	const std::string key = std::to_string(LoginCommands::WorldFullError);
	EXPECT_NE(LanguageConfig::GetInstance()->FindLang(key), key) << "the refusal says why";
}

TEST_F(LocalGameWorldTest, UnknownCommandsAndUnreadableBodiesGetTheCommonError)
{
	// An id no feature will ever answer: none of the protocol's.
	constexpr int NoSuchCommand = 9999;
	// Keeps the test honest: if the protocol ever gained this number, the checks below would no
	// longer be about an unknown command.
	ASSERT_FALSE(Common::EnumCsCmdType_IsValid(NoSuchCommand));
	const Common::MsgCardBagReq cardBag;
	EXPECT_FALSE(world.Handles(NoSuchCommand));
	EXPECT_EQ(ErrorOf(NoSuchCommand, &cardBag), LocalGameWorld::UnknownCommandError);
	EXPECT_TRUE(log.contains("no handler for command 9999"));
	// Both the command and the body are bad here, and the command is reported: it is looked up
	// before the body is checked.
	EXPECT_EQ(ErrorOf(0, nullptr), LocalGameWorld::UnknownCommandError);
	// A known command whose body did not decode, or came as another message.
	EXPECT_EQ(ErrorOf(Common::MSG_ACCOUNT_LOGIN, nullptr), LocalGameWorld::BadRequestError);
	// A readable message of another type must be refused too, since a handler that read it as its
	// own type would read memory of a different layout.
	EXPECT_EQ(ErrorOf(Common::MSG_ACCOUNT_LOGIN, &cardBag), LocalGameWorld::BadRequestError);
	// Every row of the table reads the body its command carries.
	for(int cmd : world.Commands())
	{
		SCOPED_TRACE(cmd);
		// A command without a prototype would have no message type to decode its body into.
		EXPECT_NE(CommandBodies::Prototype(cmd), nullptr);
	}
}

TEST_F(LocalGameWorldTest, LogLinesNeverShowPasswordsOrDigests)
{
	// The digest counts as a secret as much as the password, because it is all that a sign-in
	// needs besides the name.
	const std::string digest = SignInDigest(Password);
	Common::MsgRegisterAccount registration;
	registration.set_accountid("hero");
	registration.set_hashedpwd(Password);
	Common::MsgAccountLogin signIn;
	signIn.set_accountid("hero");
	signIn.set_hashedpwd(digest);
	Common::MsgClientReqAuth auth;
	auth.set_username("hero");
	auth.set_password(Password);

	struct Case
	{
		int cmd;
		const google::protobuf::Message *body;
		std::string secret;
	};
	// Each message is searched for the secret it carries: the plain password in two of them, the
	// digest in the sign-in. The account name must stay readable, so hiding the whole message
	// would fail as well.
	const Case cases[] = {{1006, &registration, Password}, {1008, &signIn, digest}, {1002, &auth, Password}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.cmd);
		const std::string line = LocalGameWorld::Describe(c.cmd, c.body);
		EXPECT_EQ(line.find(c.secret), std::string::npos) << line;
		EXPECT_NE(line.find("hero"), std::string::npos) << line;
		EXPECT_NE(line.find("<hidden>"), std::string::npos) << line;
		EXPECT_EQ(line.find('\n'), std::string::npos) << "one line each";
	}
	// Role names read as they are.
	Common::MsgUserCreateReq create;
	create.set_rname("令狐天行");
	// Protobuf's debug text by default writes bytes beyond ASCII as octal escapes, which would
	// make such a name unreadable in the log.
	EXPECT_NE(LocalGameWorld::Describe(1013, &create).find("令狐天行"), std::string::npos);
	// The described message itself keeps its password.
	EXPECT_EQ(registration.hashedpwd(), Password);
}

TEST_F(LocalGameWorldTest, LogLinesCutLongFields)
{
	Common::MsgUserCreateReq create;
	// The byte e4 starts a three-byte UTF-8 character but is never continued here, so a cut that
	// looks for the edge of a character finds none and still has to end.
	create.set_rname(std::string(3, 'x') + std::string(100000, '\xe4'));
	create.set_uin(7);
	struct Case
	{
		const google::protobuf::Message *body;
		const char *why;
	};
	Common::MsgAccountLogin signIn;
	// "tail" marks the last four of 10,004 bytes, so its absence below shows that the end was
	// dropped.
	signIn.set_accountid(std::string(10000, 'a') + "tail");
	const Case cases[] = {{&create, "a role name of 100,003 bytes"}, {&signIn, "an account name of 10,004 bytes"}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The sign-in is described under a role-creation number on purpose of the cut alone; what
		// is shortened depends on the fields of the message given.
		const std::string line = LocalGameWorld::Describe(1013, c.body);
		EXPECT_LE(line.size(), LocalGameWorld::MaxLogLine + 32);
		EXPECT_NE(line.find(" bytes)"), std::string::npos) << "the cut says how long the field was: " << line;
		EXPECT_EQ(line.find("tail"), std::string::npos);
	}
	// The cut applies to each long field by itself, so the account number survives next to a name
	// of 100,003 bytes.
	EXPECT_NE(LocalGameWorld::Describe(1013, &create).find("uin: 7"), std::string::npos) << "short fields stay whole";
}

} // namespace
