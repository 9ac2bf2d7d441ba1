/*
 * Checks, field by field, how client records are filled from server records. FillDistinct gives
 * the plain fields of a message values that differ from each other, so a field copied from the
 * wrong place shows up as a mismatch. A Conversion lists which client field comes from which
 * server field or table row, and turns into a RecordCase that does the parsing and returns the
 * comparisons. The test at the end runs these cases one after another, with the table rows looked
 * up beforehand as the expected values.
 */
#include "Classes/core/ActivityLevel.h"
#include "Classes/core/Cailiao.h"
#include "Classes/core/Cards.h"
#include "Classes/core/Enemy.h"
#include "Classes/core/FriendReq.h"
#include "Classes/core/Goods.h"
#include "Classes/core/LevelInfo.h"
#include "Classes/core/PushInfo.h"
#include "Classes/core/SearchRole.h"
#include "Classes/core/Soulcards.h"
#include "tests/core/ModelFixture.h"

#include "Data.Struct.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Both sides of a comparison are turned into text by these overloads, so fields of different types
// fit into one kind of Check.
std::string Show(uint32_t value) { return std::to_string(value); }
std::string Show(int32_t value) { return std::to_string(value); }
// Prints six decimals, 3.25 as "3.250000". Server and client floats both pass through here, so
// they are formatted alike.
std::string Show(float value) { return std::to_string(static_cast<double>(value)); }
std::string Show(const std::string &value) { return value; }

// The value of one field of a server record, shown as Show() shows a field of
// a client record; "<no field>" when the record has no field of that name.
std::string Shown(const Message &msg, const char *name)
{
	// The lookup returns null for an unknown name. A misspelt field in a case then fails with a
	// readable text instead of a crash.
	const FieldDescriptor *field = msg.GetDescriptor()->FindFieldByName(name);
	// Repeated fields are turned away because the getters below accept single values only.
	if(!field || field->is_repeated())
		return "<no field>";
	const auto *reflection = msg.GetReflection();
	// Reflection getters are strictly typed, and calling the wrong one aborts the program, so the
	// getter has to follow the field's type.
	switch(field->cpp_type())
	{
	case FieldDescriptor::CPPTYPE_UINT32:
		return Show(reflection->GetUInt32(msg, field));
	case FieldDescriptor::CPPTYPE_INT32:
		return Show(reflection->GetInt32(msg, field));
	case FieldDescriptor::CPPTYPE_FLOAT:
		return Show(reflection->GetFloat(msg, field));
	case FieldDescriptor::CPPTYPE_STRING:
		return reflection->GetString(msg, field);
	default:
		// Reached by kinds such as bool, enum, 64-bit numbers and nested messages. The text makes
		// the comparison fail, so a new kind of field needs a case here and in FillDistinct.
		return "<other kind>";
	}
}

// Gives every plain field of the record a value no other field has, so a
// field copied from its neighbour shows.
void FillDistinct(Message &msg)
{
	const auto *descriptor = msg.GetDescriptor();
	const auto *reflection = msg.GetReflection();
	for(int i = 0; i < descriptor->field_count(); ++i)
	{
		const FieldDescriptor *field = descriptor->field(i);
		if(field->is_repeated())
			continue;
		// Field 0 gets 1000, field 1 gets 1037, field 2 gets 1074: no two are the same, and none
		// is the 0 an unset field would hold.
		const uint32_t value = 1000 + 37 * static_cast<uint32_t>(i);
		switch(field->cpp_type())
		{
		case FieldDescriptor::CPPTYPE_UINT32:
			reflection->SetUInt32(&msg, field, value);
			break;
		case FieldDescriptor::CPPTYPE_INT32:
			reflection->SetInt32(&msg, field, static_cast<int32_t>(value));
			break;
		case FieldDescriptor::CPPTYPE_FLOAT:
			// Field 3 gets 3.25. Quarters are exact in binary, so no rounding can blur the
			// comparison.
			reflection->SetFloat(&msg, field, static_cast<float>(i) + 0.25f);
			break;
		case FieldDescriptor::CPPTYPE_STRING:
			reflection->SetString(&msg, field, "text" + std::to_string(i));
			break;
		// Nested messages are left unset, so a card's weapon, clothes and adder stay absent in
		// this test.
		default:
			break;
		}
	}
}

// One field of a client record against what it must hold.
struct Check
{
	// Names the client field in the failure output.
	std::string field;
	std::string got;
	std::string expected;
};

// Hides the record and message types behind a function, so that cases for different records fit
// into one array.
struct RecordCase
{
	const char *name;
	std::function<std::vector<Check>()> run;
};

// How one client record is made from its server record: the fields it copies
// (client field, server field), the texts it takes from a table row, and the
// server fields that name that row.
template <class Record, class Msg>
class Conversion
{
public:
	// The name is kept as a pointer, so it should be a string literal. The exact type of `parse`
	// also picks the right function where a record has several of the same name.
	Conversion(const char *name, void (Record::*parse)(const Msg &)) : name(name), parse(parse) {}

	// A member of the record itself or of a block it is built on.
	template <class M, class Owner>
	Conversion &copy(const char *field, M Owner::*member, const char *from)
	{
		// Owner is deduced apart from Record because a pointer to an inherited member carries the
		// type of the base class. The assertion rejects members of unrelated classes at compile
		// time.
		static_assert(std::is_base_of_v<Owner, Record>);
		// Captures by value, since the check runs long after this call has returned.
		checks.push_back([field, member, from](const Record &record, const Msg &msg) {
			return Check{field, Show(record.*member), Shown(msg, from)};
		});
		return *this;
	}

	// The member holds what `expected` reads from the table row.
	template <class M, class Owner, class Expected>
	Conversion &join(const char *field, M Owner::*member, Expected expected)
	{
		static_assert(std::is_base_of_v<Owner, Record>);
		// `expected` is called when the check runs. The message goes unused, because the value
		// comes from the table.
		checks.push_back([field, member, expected](const Record &record, const Msg &) {
			return Check{field, Show(record.*member), Show(expected())};
		});
		return *this;
	}

	// Names a server field that selects a table row and the value it must have. It must be a
	// uint32 field, because it is set as one.
	Conversion &key(const char *from, uint32_t value)
	{
		keys.emplace_back(from, value);
		return *this;
	}

	// The implicit conversion lets a chain of calls stand directly as an element of an array of
	// cases.
	operator RecordCase() const
	{
		// Copies the whole builder into the function. The builder is a temporary that is gone once
		// the array is built, so capturing `this` alone would leave a dangling pointer.
		return {name, [*this] {
			Msg msg;
			// Has to come before the keys are set, or it would overwrite them with values that
			// need not name a table row.
			FillDistinct(msg);
			for(const auto &key : keys)
				msg.GetReflection()->SetUInt32(&msg, msg.GetDescriptor()->FindFieldByName(key.first), key.second);
			Record record;
			(record.*parse)(msg);
			std::vector<Check> out;
			// The checks read the same message that was parsed, keys included, so a key field such
			// as cardid is compared with 1001 and not with its fill value.
			for(const auto &check : checks)
				out.push_back(check(record, msg));
			return out;
		}};
	}

private:
	const char *name;
	void (Record::*parse)(const Msg &);
	// Run in the order they were added, which is also the order of the failures.
	std::vector<std::function<Check(const Record &, const Msg &)>> checks;
	std::vector<std::pair<const char *, uint32_t>> keys;
};

// Friends and friend requests fill the same record from the same fields.
template <class Msg>
RecordCase FriendConversion(const char *name)
{
	// Naming Msg here selects the matching paseMsg. The finished builder becomes a RecordCase on
	// return.
	return Conversion<FriendReq, Msg>(name, &FriendReq::paseMsg)
		.copy("id", &FriendReq::id, "id")
		.copy("time", &FriendReq::time, "time")
		.copy("name", &FriendReq::name, "name")
		.copy("lv", &FriendReq::lv, "lv")
		.copy("cid", &FriendReq::cid, "cid")
		.copy("fighting", &FriendReq::fighting, "fighting");
}

using ClientRecordsTest = ModelFixture;

} // namespace

// Every client record built from a server record: each field holds its own
// server field (or its table row's text), never a neighbour's.
TEST_F(ClientRecordsTest, EveryRecordTakesEachFieldFromItsOwnSource)
{
	// Looked up directly in the tables, so the expected texts do not depend on the conversions
	// under test.
	const CardsItem card = CardsItemConfig::GetInstance()->FindCards(1001);
	const GoodsItems sword = GoodsItemsConfig::GetInstance()->FindGoods(3001);
	const CailiaoItem stone = CailiaoItemsConfig::GetInstance()->FindItem(1002);
	// An id of 0 is what a failed lookup gives. Without these checks a missing row would give
	// empty texts on both sides, and the comparisons would prove nothing.
	ASSERT_NE(card.card_id, 0u);
	ASSERT_NE(sword.id, 0);
	ASSERT_NE(stone.id, 0);

	// The same field name can have different sources: the quality of Cards is copied from the
	// server record, that of Goods comes from the table row. A soul has no row of its own here:
	// soulid 1001 names a card, and its texts come from that. Cases without key() take nothing
	// from a table. A field added to a record is checked only once it is listed here.
	const RecordCase cases[] = {
		Conversion<Cards, Common::StCardInfo>("Cards", &Cards::paseMsg)
			.key("cardid", 1001)
			.copy("idx", &Cards::idx, "idx")
			.copy("cardid", &Cards::cardid, "cardid")
			.copy("level", &Cards::level, "level")
			.copy("exp", &Cards::exp, "exp")
			.copy("quality", &Cards::quality, "quality")
			.copy("stage", &Cards::stage, "stage")
			.copy("race", &Cards::race, "race")
			.copy("atk", &Cards::atk, "atk")
			.copy("def", &Cards::def, "def")
			.copy("hp", &Cards::hp, "hp")
			.copy("gas", &Cards::gas, "gas")
			.copy("critpro", &Cards::critpro, "critpro")
			.copy("parrypro", &Cards::parrypro, "parrypro")
			.copy("giftsskill", &Cards::giftsskill, "giftsskill")
			.copy("place", &Cards::place, "place")
			.copy("fighting", &Cards::fighting, "fighting")
			.copy("isbag", &Cards::isbag, "isbag")
			.copy("attrvalue", &Cards::attrvalue, "attrvalue")
			.join("name", &Cards::name, [card] { return card.card_name; })
			.join("icon", &Cards::icon, [card] { return card.icon; })
			.join("icon_small", &Cards::icon_small, [card] { return card.icon_small; })
			.join("body", &Cards::body, [card] { return card.body; })
			.join("des", &Cards::des, [card] { return card.des; }),
		Conversion<Goods, Common::StEquipInfo>("Goods", &Goods::paseMsg)
			.key("id", 3001)
			.copy("uid", &Goods::uid, "uid")
			.copy("id", &Goods::id, "id")
			.copy("level", &Goods::level, "level")
			.copy("place", &Goods::place, "place")
			.copy("fighting", &Goods::fighting, "fighting")
			.copy("cardid", &Goods::cardid, "cardid")
			.copy("cardidx", &Goods::cardidx, "cardidx")
			.copy("atk", &Goods::atk, "atk")
			.copy("def", &Goods::def, "def")
			.copy("hps", &Goods::hps, "hps")
			.copy("gas", &Goods::gas, "gas")
			.join("name", &Goods::name, [sword] { return sword.name; })
			.join("quality", &Goods::quality, [sword] { return sword.quality; })
			.join("icon", &Goods::icon, [sword] { return sword.icon; }),
		Conversion<Cailiao, Common::StItemObj>("Cailiao", &Cailiao::paseMsg)
			.key("id", 1002)
			.copy("uid", &Cailiao::uid, "uid")
			.copy("id", &Cailiao::id, "id")
			.copy("num", &Cailiao::num, "num")
			.copy("color", &Cailiao::color, "color")
			.copy("exptime", &Cailiao::exptime, "exptime")
			.join("name", &Cailiao::name, [stone] { return stone.name; })
			.join("info", &Cailiao::info, [stone] { return stone.info; }),
		Conversion<Soulcards, Common::StCardSoul>("Soulcards", &Soulcards::paseMsg)
			.key("soulid", 1001)
			.copy("soulid", &Soulcards::soulid, "soulid")
			.copy("num", &Soulcards::num, "num")
			.join("name", &Soulcards::name, [card] { return card.card_name; })
			.join("level", &Soulcards::level, [card] { return card.card_lv; })
			.join("race", &Soulcards::race, [card] { return card.race; })
			.join("quality", &Soulcards::quality, [card] { return card.quality; })
			.join("icon", &Soulcards::icon, [card] { return card.icon; }),
		FriendConversion<Common::StOneFriend>("FriendReq from a friend"),
		FriendConversion<Common::StFriendReq>("FriendReq from a request"),
		Conversion<Enemy, Common::StOneEnemy>("Enemy", &Enemy::paseMsg)
			.copy("id", &Enemy::id, "id")
			.copy("time", &Enemy::time, "time")
			.copy("name", &Enemy::name, "name")
			.copy("lv", &Enemy::lv, "lv")
			.copy("cid", &Enemy::cid, "cid")
			.copy("rank", &Enemy::rank, "rank")
			.copy("fighting", &Enemy::fighting, "fighting"),
		Conversion<SearchRole, Common::StSearchRole>("SearchRole", &SearchRole::paseMsg)
			.copy("id", &SearchRole::id, "id")
			.copy("name", &SearchRole::name, "name")
			.copy("lv", &SearchRole::lv, "lv")
			.copy("cid", &SearchRole::cid, "cid")
			.copy("fight", &SearchRole::fight, "fight"),
		Conversion<ActivityLevel, Common::StActivityLevel>("ActivityLevel", &ActivityLevel::paseMsg)
			.copy("levelid", &ActivityLevel::levelid, "levelid")
			.copy("num", &ActivityLevel::num, "num"),
		Conversion<PushInfo, Common::StPushInfo>("PushInfo", &PushInfo::ParsePushInfo)
			.copy("idx", &PushInfo::idx, "idx")
			.copy("type", &PushInfo::type, "type")
			.copy("fromid", &PushInfo::fromid, "fromid")
			.copy("name", &PushInfo::name, "name")
			.copy("icon", &PushInfo::icon, "icon")
			.copy("time", &PushInfo::time, "time")
			.copy("title", &PushInfo::title, "title")
			.copy("content", &PushInfo::content, "content")
			.copy("open", &PushInfo::open, "open"),
		Conversion<LevelInfo, Common::StCopyInfo>("LevelInfo", &LevelInfo::paseMsg)
			.copy("copyid", &LevelInfo::copyid, "copyid")
			.copy("finished", &LevelInfo::finished, "finished"),
	};
	for(const RecordCase &c : cases)
	{
		// Together with the trace below, a failure names both record and field, for instance Enemy
		// and rank.
		SCOPED_TRACE(c.name);
		for(const Check &check : c.run())
		{
			SCOPED_TRACE(check.field);
			// Does not stop at a mismatch, so one run shows all the swapped fields.
			EXPECT_EQ(check.got, check.expected);
		}
	}
}
