/*
 * Writes a one-row XML file for each config table, loads it through the table's own class and
 * checks that every attribute lands in its field with the right conversion. TableFiles() describes
 * each file by its row element, loader, lookup and columns; Columns and Table hide the record
 * types so that one loop can test them all. Written() derives a column's text from its position,
 * and Expected() derives the matching result from position and kind. The fixture keeps the files
 * in a temporary folder and empties all tables around each test.
 */
#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/RechargeConfig.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/TableRegistry.h"
#include "Classes/core/UpEquipConfig.h"
#include "Classes/core/XianZhanConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

// How an attribute's text becomes the field.
enum class Kind
{
	Decimal,   // base 10 only: "010" is 10
	Int,       // base 0 into a signed field: "010" is 8
	Unsigned,  // base 0 into an unsigned field
	Float,     // read as unsigned, then a float: "010" is 8.0
	Text,
};

// The text written into column `column`: a leading zero and octal digits,
// so each kind reads another value and each column holds its own.
std::string Written(size_t column)
{
	// Starts at 8 so that the text has two octal digits after the zero: column 0 gives "010",
	// column 7 gives 15 and so "017", column 24 gives 32 and so "040". The digits stay octal up to
	// column 55; column 56 would give "080", which base 0 cannot read whole. The longest table
	// here has 25 columns.
	const unsigned value = 8 + static_cast<unsigned>(column);
	return "0" + std::to_string(value / 8) + std::to_string(value % 8);
}

// The prefix makes the type part of the comparison: a signed 8 is "int 8" and an unsigned one
// "unsigned 8", so equal numbers in fields of different types do not match. The field's own type
// picks the overload. A 64-bit field would fit several of them equally well and not compile, so a
// new field type needs its own Show and a branch in Holds.
std::string Show(int32_t value) { return "int " + std::to_string(value); }
std::string Show(uint32_t value) { return "unsigned " + std::to_string(value); }
std::string Show(float value) { return "float " + std::to_string(value); }
std::string Show(const std::string &value) { return "text " + value; }

// What a field of `kind` holds after reading Written(column).
std::string Expected(Kind kind, size_t column)
{
	const std::string text = Written(column);
	// Base 0 takes the leading zero as octal, which gives back the number Written() started from:
	// "017" is 15, or 8 + 7.
	const int32_t base0 = 8 + static_cast<int32_t>(column);
	switch(kind)
	{
	case Kind::Decimal:
		// Here "017" is 17, where base 0 would make it 15. That gap is how the test tells a
		// decimal reader from the others.
		return Show(static_cast<int32_t>(std::stoi(text.substr(1))));
	case Kind::Int:
		return Show(base0);
	case Kind::Unsigned:
		return Show(static_cast<uint32_t>(base0));
	case Kind::Float:
		// Shown with six decimals: column 14 holds "026", which is 22 in octal, and becomes "float
		// 22.000000".
		return Show(static_cast<float>(base0));
	case Kind::Text:
		return Show(text);
	}
	// Reached only with a value outside the enum, as each Kind returns above.
	return "";
}

// The kinds a field of type M can hold.
template <class M>
bool Holds(Kind kind)
{
	// Decided at compile time from the field's type. A signed field accepts two kinds because
	// Decimal and Int differ in how the text is read, not in what is stored. A type that is none
	// of these four holds no kind, so its columns fail the typeFits check.
	if constexpr(std::is_same_v<M, int32_t>)
		return kind == Kind::Decimal || kind == Kind::Int;
	else if constexpr(std::is_same_v<M, uint32_t>)
		return kind == Kind::Unsigned;
	else if constexpr(std::is_same_v<M, float>)
		return kind == Kind::Float;
	else
		return std::is_same_v<M, std::string> && kind == Kind::Text;
}

// One attribute and the way to read back the field it fills. The record's type is hidden behind a
// void pointer, so columns of different tables share one type and can sit in plain vectors.
struct Column
{
	const char *attribute;
	Kind kind;
	// Kept as a value instead of a static_assert, so a wrong kind shows up as a test failure that
	// names the table and the attribute.
	bool typeFits;  // the field's type holds the kind
	// Pass only a record of the type whose Columns built this column; the pointer is cast back to
	// that type without a check.
	std::function<std::string(const void *record)> read;
};

// One table file: its row element, its columns in the order of the record's
// fields (the first is the key), how it is loaded and how a row is found.
struct TableFile
{
	const char *file;
	const char *row;
	// Loads this one file, or tries the other file of its class as well; the test needs true as
	// the result.
	std::function<bool()> load;
	std::vector<Column> columns;
	// The fields of the row under `key`, read by the columns.
	std::function<std::vector<std::string>(uint32_t key, const std::vector<Column> &)> find;
};

// Collects columns by chained calls: in Columns<VipCost>()("vip", ...)("cost", ...) the first pair
// of brackets builds the object and each later pair adds one column. The order of the calls is the
// column number, and so decides which text Written() gives each attribute.
template <class Record>
class Columns
{
public:
	// A member of the row itself or of a block it is built on.
	template <class M, class Owner>
	Columns &operator()(const char *attribute, Kind kind, M Owner::*member)
	{
		// A pointer to an inherited member carries the base class as its Owner, even when it is
		// written with the derived name. Owner may therefore differ from Record, but it has to be
		// Record itself or one of its bases.
		static_assert(std::is_base_of_v<Owner, Record>);
		// M is deduced from the member pointer, so Holds and Show both follow the real type of the
		// field and not the kind claimed in the list.
		columns.push_back({attribute, kind, Holds<M>(kind),
			[member](const void *record) { return Show(static_cast<const Record *>(record)->*member); }});
		// Returns the object itself, not a copy, so that the next pair of brackets adds to the
		// same list.
		return *this;
	}

	std::vector<Column> columns;
};

// Wraps the typed lookup of one table in a function that returns plain strings; this is the point
// where Record disappears from the outside.
template <class Record>
TableFile Table(const char *file, const char *row, std::function<bool()> load, std::function<Record(uint32_t)> find,
	const Columns<Record> &columns)
{
	// The column list is copied because the Columns object passed in is a temporary that ends with
	// the caller's expression. The lookup is likewise copied into the lambda, which is called long
	// after this function has returned.
	return {file, row, std::move(load), columns.columns,
		[find](uint32_t key, const std::vector<Column> &read) {
			// A local copy, so the address handed to each read stays valid for the whole loop. For
			// a key without a row the fields are those of whatever empty record the lookup
			// returns, and the comparison then fails.
			const Record record = find(key);
			std::vector<std::string> fields;
			for(const Column &column : read)
				fields.push_back(column.read(&record));
			return fields;
		}};
}

using K = Kind;

std::vector<TableFile> TableFiles()
{
	// These three classes load more than one file each, so their entries share a name for the
	// instance. The test calls DestroyAll() between tables and goes on using these references, so
	// it relies on the objects outliving that call.
	CardsItemConfig &cards = *CardsItemConfig::GetInstance();
	RechargeConfig &recharge = *RechargeConfig::GetInstance();
	XianZhanConfig &arena = *XianZhanConfig::GetInstance();
	// Keep the key attribute first in each entry, since the test looks the row up by the value of
	// column 0. The kind follows the table's own reader and not the attribute's name: crit_pro is
	// a Float in CardInfo.xml but an Int in equip.xml, and id is a Decimal in copy.xml but an Int
	// in level.xml. Attribute names must match the readers letter for letter, "glod" included. A
	// new attribute needs a column here to be covered, and nothing reports one that is left out.
	return {
		Table<CardsItem>("CardInfo.xml", "cardInfo", [&] { return cards.init(); },
			[&](uint32_t id) { return cards.FindCards(id); },
			Columns<CardsItem>()("card_id", K::Unsigned, &CardsItem::card_id)("card_name", K::Text,
				&CardsItem::card_name)("card_lv", K::Unsigned, &CardsItem::card_lv)("quality", K::Unsigned,
				&CardsItem::quality)("stage", K::Unsigned, &CardsItem::stage)("race", K::Unsigned, &CardsItem::race)(
				"atk", K::Unsigned, &CardsItem::atk)("def", K::Unsigned, &CardsItem::def)("hp", K::Unsigned,
				&CardsItem::hp)("gas", K::Unsigned, &CardsItem::gas)("hp_add", K::Unsigned, &CardsItem::hp_add)(
				"atk_add", K::Unsigned, &CardsItem::atk_add)("def_add", K::Unsigned, &CardsItem::def_add)("gas_add",
				K::Unsigned, &CardsItem::gas_add)("crit_pro", K::Float, &CardsItem::crit_pro)("crit_val", K::Float,
				&CardsItem::crit_val)("parry_pro", K::Float, &CardsItem::parry_pro)("parry_val", K::Float,
				&CardsItem::parry_val)("parry_per", K::Float, &CardsItem::parry_per)("normal_skill", K::Unsigned,
				&CardsItem::normal_skill)("gifts_skill", K::Unsigned, &CardsItem::gifts_skill)("icon", K::Text,
				&CardsItem::icon)("icon_small", K::Text, &CardsItem::icon_small)("body", K::Text, &CardsItem::body)(
				"des", K::Text, &CardsItem::des)),
		Table<SoulItem>("soulInfo.xml", "soulInfo", [&] { return cards.initSoul(); },
			[&](uint32_t id) { return cards.FindSouls(id); },
			Columns<SoulItem>()("soul_id", K::Unsigned, &SoulItem::soul_id)("card_id", K::Unsigned,
				&SoulItem::card_id)("unreal_num", K::Unsigned, &SoulItem::unreal_num)),
		Table<JinjieSoul>("stageLvUp.xml", "stageLvUp", [&] { return cards.initJinjieSoul(); },
			[&](uint32_t id) { return cards.FindJinjieSoul(id); },
			Columns<JinjieSoul>()("id", K::Unsigned, &JinjieSoul::id)("cardquality", K::Unsigned,
				&JinjieSoul::cardquality)("cardstage", K::Unsigned, &JinjieSoul::cardstage)("needSoul", K::Unsigned,
				&JinjieSoul::needSoul)("hp_add", K::Unsigned, &JinjieSoul::hp_add)("atk_add", K::Unsigned,
				&JinjieSoul::atk_add)("def_add", K::Unsigned, &JinjieSoul::def_add)("gas_add", K::Unsigned,
				&JinjieSoul::gas_add)),
		Table<Skills>("skill.xml", "skill", [] { return SkillConfig::GetInstance()->init(); },
			[](uint32_t id) { return SkillConfig::GetInstance()->FindItem(id); },
			Columns<Skills>()("skill_id", K::Int, &Skills::skill_id)("skill_name", K::Text, &Skills::skill_name)(
				"skill_texture", K::Int, &Skills::skill_texture)("icon", K::Text, &Skills::icon)("name_icon",
				K::Text, &Skills::name_icon)("atk_src", K::Text, &Skills::atk_src)("fly_src", K::Text,
				&Skills::fly_src)("hit_src", K::Text, &Skills::hit_src)("atk_music", K::Text, &Skills::atk_music)(
				"fly_music", K::Text, &Skills::fly_music)("hit_music", K::Text, &Skills::hit_music)("job", K::Int,
				&Skills::job)("priority", K::Int, &Skills::priority)("quality", K::Int, &Skills::quality)("lv",
				K::Int, &Skills::lv)("type", K::Int, &Skills::type)("skill_act", K::Int, &Skills::skill_act)("rate",
				K::Int, &Skills::rate)("camp", K::Int, &Skills::camp)("num", K::Int, &Skills::num)("add_val",
				K::Int, &Skills::add_val)("add_per", K::Int, &Skills::add_per)("buff_id", K::Int, &Skills::buff_id)(
				"skill_des", K::Text, &Skills::skill_des)),
		Table<CailiaoItem>("item.xml", "item", [] { return CailiaoItemsConfig::GetInstance()->init(); },
			[](uint32_t id) { return CailiaoItemsConfig::GetInstance()->FindItem(id); },
			Columns<CailiaoItem>()("id", K::Int, &CailiaoItem::id)("name", K::Text, &CailiaoItem::name)("type",
				K::Unsigned, &CailiaoItem::type)("vip_level", K::Int, &CailiaoItem::vip_level)("use_able",
				K::Unsigned, &CailiaoItem::use_able)("icon", K::Text, &CailiaoItem::icon)("openDesc", K::Text,
				&CailiaoItem::openDesc)("info", K::Text, &CailiaoItem::info)("num", K::Int, &CailiaoItem::num)(
				"gold", K::Int, &CailiaoItem::gold)("parm_gold", K::Int, &CailiaoItem::parm_gold)("parm_item",
				K::Text, &CailiaoItem::parm_item)("parm_equip", K::Text, &CailiaoItem::parm_equip)),
		Table<GoodsItems>("equip.xml", "equip", [] { return GoodsItemsConfig::GetInstance()->init(); },
			[](uint32_t id) { return GoodsItemsConfig::GetInstance()->FindGoods(id); },
			Columns<GoodsItems>()("id", K::Int, &GoodsItems::id)("name", K::Text, &GoodsItems::name)("quality",
				K::Int, &GoodsItems::quality)("desc", K::Text, &GoodsItems::desc)("icon", K::Text,
				&GoodsItems::icon)("sell", K::Int, &GoodsItems::sell)("islvup", K::Int, &GoodsItems::islvup)(
				"init_lv", K::Int, &GoodsItems::init_lv)("max_lv", K::Int, &GoodsItems::max_lv)("place", K::Int,
				&GoodsItems::place)("hp", K::Int, &GoodsItems::hp)("hp_add", K::Int, &GoodsItems::hp_add)("atk",
				K::Int, &GoodsItems::atk)("atk_add", K::Int, &GoodsItems::atk_add)("def", K::Int, &GoodsItems::def)(
				"def_add", K::Int, &GoodsItems::def_add)("gas", K::Int, &GoodsItems::gas)("gas_add", K::Int,
				&GoodsItems::gas_add)("crit_pro", K::Int, &GoodsItems::crit_pro)("crit_val", K::Int,
				&GoodsItems::crit_val)("parry_pro", K::Int, &GoodsItems::parry_pro)("parry_val", K::Int,
				&GoodsItems::parry_val)("parry_per", K::Int, &GoodsItems::parry_per)),
		Table<UpEquip>("upequip.xml", "upequip", [] { return UpEquipConfig::GetInstance()->init(); },
			[](uint32_t level) { return UpEquipConfig::GetInstance()->FindItem(level); },
			Columns<UpEquip>()("level", K::Int, &UpEquip::level)("weapon", K::Int, &UpEquip::weapon)("clothes",
				K::Int, &UpEquip::clothes)("adder", K::Int, &UpEquip::adder)),
		Table<Level>("copy.xml", "copy", [] { return LevelConfig::GetInstance()->init(); },
			[](uint32_t id) { return LevelConfig::GetInstance()->FindItem(id); },
			Columns<Level>()("id", K::Decimal, &Level::id)("normal_id", K::Decimal, &Level::normal_id)("name",
				K::Text, &Level::name)("type", K::Decimal, &Level::type)("map", K::Text, &Level::map)("difficult",
				K::Decimal, &Level::difficult)("min_lv", K::Decimal, &Level::min_lv)("timetype", K::Decimal,
				&Level::timetype)("starttime", K::Decimal, &Level::starttime)("endtime", K::Decimal,
				&Level::endtime)("last_id", K::Decimal, &Level::last_id)),
		Table<LevelsItem>("level.xml", "level", [] { return LevelsItemConfig::GetInstance()->init(); },
			[](uint32_t id) { return LevelsItemConfig::GetInstance()->FindItem(id); },
			Columns<LevelsItem>()("id", K::Int, &LevelsItem::id)("name", K::Text, &LevelsItem::name)("copy_id",
				K::Int, &LevelsItem::copy_id)("last_id", K::Int, &LevelsItem::last_id)("lv", K::Int,
				&LevelsItem::lv)("energy", K::Int, &LevelsItem::energy)("prestige", K::Int, &LevelsItem::prestige)(
				"exp", K::Int, &LevelsItem::exp)("coin", K::Int, &LevelsItem::coin)("soulitem", K::Int,
				&LevelsItem::soulitem)("equipitem", K::Text, &LevelsItem::equipitem)("carditem", K::Text,
				&LevelsItem::carditem)("goodsitem", K::Text, &LevelsItem::goodsitem)("final", K::Int,
				&LevelsItem::final)("cnum", K::Int, &LevelsItem::cnum)),
		Table<PlayerLvUp>("playerLvUP.xml", "playerLvUP", [] { return PlayLvUpConfig::GetInstance()->init(); },
			[](uint32_t level) { return PlayLvUpConfig::GetInstance()->FindItem(level); },
			Columns<PlayerLvUp>()("player_lv", K::Int, &PlayerLvUp::player_lv)("next_need", K::Int,
				&PlayerLvUp::next_need)),
		Table<StoreItem>("shopItem.xml", "shopItem", [] { return StoreItemConfig::GetInstance()->init(); },
			[](uint32_t id) { return StoreItemConfig::GetInstance()->FindStoreItem(id); },
			Columns<StoreItem>()("id", K::Unsigned, &StoreItem::id)("item_id", K::Unsigned, &StoreItem::item_id)(
				"icon", K::Text, &StoreItem::icon)("name", K::Text, &StoreItem::name)("info", K::Text,
				&StoreItem::info)("num", K::Unsigned, &StoreItem::num)("gold", K::Float, &StoreItem::gold)),
		Table<RechargeItem>("recharge.xml", "recharge", [&] { return recharge.init(); },
			[&](uint32_t id) { return recharge.FindItem(id); },
			Columns<RechargeItem>()("id", K::Int, &RechargeItem::id)("rmb", K::Float, &RechargeItem::rmb)("glod",
				K::Int, &RechargeItem::glod)("give", K::Int, &RechargeItem::give)),
		Table<VipCost>("VIPcost.xml", "VIPcost", [&] { return recharge.vipinit(); },
			[&](uint32_t vip) { return recharge.FindCost(vip); },
			Columns<VipCost>()("vip", K::Int, &VipCost::vip)("cost", K::Int, &VipCost::cost)),
		Table<ActivityItems>("huodong.xml", "huodong", [] { return ActivityConfigs::GetInstance()->init(); },
			[](uint32_t id) { return ActivityConfigs::GetInstance()->FindItem(id); },
			Columns<ActivityItems>()("id", K::Decimal, &ActivityItems::id)("type", K::Decimal,
				&ActivityItems::type)("tiaojian", K::Decimal, &ActivityItems::tiaojian)("gold", K::Decimal,
				&ActivityItems::gold)("equid", K::Decimal, &ActivityItems::equid)("soulitem", K::Decimal,
				&ActivityItems::soulitem)("item", K::Text, &ActivityItems::item)("carditem", K::Decimal,
				&ActivityItems::carditem)),
		Table<ScoreRule>("scoreRule.xml", "scoreRule", [&] { return arena.init(); },
			[&](uint32_t id) { return arena.FindItem(id); },
			Columns<ScoreRule>()("id", K::Int, &ScoreRule::id)("rank_min", K::Int, &ScoreRule::rank_min)(
				"rank_max", K::Int, &ScoreRule::rank_max)("score", K::Int, &ScoreRule::score)("des", K::Text,
				&ScoreRule::des)),
		Table<Rewardlist>("firstRank.xml", "firstRank", [&] { return arena.initReward(); },
			[&](uint32_t id) { return arena.FindReward(id); },
			Columns<Rewardlist>()("id", K::Int, &Rewardlist::id)("rank", K::Int, &Rewardlist::rank)("reward_id",
				K::Int, &Rewardlist::reward_id)("reward_num", K::Int, &Rewardlist::reward_num)("des", K::Text,
				&Rewardlist::des)("title", K::Text, &Rewardlist::title)("score", K::Int, &Rewardlist::score)(
				"type", K::Int, &Rewardlist::type)),
		Table<gameConfig>("gameConfig.xml", "gameConfig", [] { return GameConfig::GetInstance()->init(); },
			[](uint32_t id) { return GameConfig::GetInstance()->Findvalue(id); },
			Columns<gameConfig>()("id", K::Decimal, &gameConfig::id)("key", K::Text, &gameConfig::key)("value",
				K::Text, &gameConfig::value)("type", K::Text, &gameConfig::type)("des", K::Text, &gameConfig::des)),
	};
}

// The key a row written by Written() is found under.
uint32_t KeyOf(Kind kind)
{
	// Column 0 always holds "010", which is 10 in base 10 and 8 in base 0, whether the field is
	// signed or unsigned.
	return kind == Kind::Decimal ? 10 : 8;
}

// Each table file alone in a folder of its own, with the tables empty before
// and after.
class TableColumnsTest : public ::testing::Test
{
protected:
	// The search roots are shared by the whole process, so the old ones are saved before they are
	// replaced and put back in TearDown.
	void SetUp() override
	{
		savedRoots = eng::FileUtils::getInstance().getSearchRoots();
		// The process id keeps two test runs on one machine from writing into each other's folder.
		folder = std::filesystem::temp_directory_path() / ("table_columns_" + std::to_string(::getpid()));
		std::filesystem::create_directories(folder / "config");
		// The temporary folder is the only root, so no other copy of a table can stand in for a
		// file that was not written. The tables look below it in "config", which is why the files
		// go one level deeper.
		eng::FileUtils::getInstance().setSearchRoots({folder.string()});
		TableRegistry::DestroyAll();
	}

	void TearDown() override
	{
		TableRegistry::DestroyAll();
		eng::FileUtils::getInstance().setSearchRoots(savedRoots);
		// Removed last, when no table holds its rows and no search root points at it any more.
		std::filesystem::remove_all(folder);
	}

	// One row holding every column's attribute, in reverse order so that a
	// reader that counts on the order is not helped.
	void Write(const TableFile &table)
	{
		// Deletes the previous table's file, so a loader that opens the wrong name finds nothing
		// instead of an old row.
		std::filesystem::remove_all(folder / "config");
		std::filesystem::create_directories(folder / "config");
		// The stream closes when the function returns, which puts the whole text on disk before
		// the test calls load().
		std::ofstream out(folder / "config" / table.file);
		out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n\t<" << table.row;
		// Counts down with an unsigned index and does not wrap: with three columns the body sees
		// 2, 1 and 0. Written(i) goes by the place in the list and not in the file, so the values
		// still agree with Expected().
		for(size_t i = table.columns.size(); i-- > 0;)
			out << " " << table.columns[i].attribute << "=\"" << Written(i) << "\"";
		out << "/>\n</config>\n";
	}

	std::filesystem::path folder;
	// Loading a file alone logs the second file of its class as missing.
	eng::LogCapture log;

private:
	std::vector<std::string> savedRoots;
};

} // namespace

TEST_F(TableColumnsTest, EveryAttributeIsReadByItsNameWithItsConversion)
{
	for(const TableFile &table : TableFiles())
	{
		SCOPED_TRACE(table.file);
		// front() is called on the columns below and needs at least one.
		ASSERT_FALSE(table.columns.empty());
		Write(table);
		// Empties every table, so the row found below can only come from the file just written. It
		// has to run before load(), or it would throw that row away.
		TableRegistry::DestroyAll();
		ASSERT_TRUE(table.load());
		// Finding the row already tests the key's conversion: a Decimal key read in base 0 would
		// be stored under 8 and missed under 10.
		const std::vector<std::string> fields = table.find(KeyOf(table.columns.front().kind), table.columns);
		// Guards the index in the loop below, which runs over the columns but also reads from
		// fields.
		ASSERT_EQ(fields.size(), table.columns.size());
		for(size_t i = 0; i < table.columns.size(); ++i)
		{
			SCOPED_TRACE(table.columns[i].attribute);
			// Uses EXPECT and not ASSERT here and below, so one bad column does not hide the
			// others of its table.
			EXPECT_TRUE(table.columns[i].typeFits) << "the field's type cannot hold its kind";
			// In soulInfo.xml, unreal_num is column 2: it is written as "012" and must come back
			// as "unsigned 10". A reader that took card_id's attribute instead would give
			// "unsigned 9", and one reading in base 10 would give "unsigned 12".
			EXPECT_EQ(fields[i], Expected(table.columns[i].kind, i));
		}
	}
}
