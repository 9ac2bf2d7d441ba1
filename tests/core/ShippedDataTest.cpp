/*
 * Loads the real resource files and checks that they load without logging anything, agree with one
 * another and contain the ids the code relies on. The suite's set-up runs once: it fills the table
 * singletons, then loads the layouts and sprite sheets, and keeps each result with its log lines
 * in static lists. The first two cases judge those lists, while the later ones query the tables
 * still held by the singletons. No case loads a table itself, so the tables have to stay in place
 * until the suite's tear-down.
 */
#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/BagLogic.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/ClientConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/RechargeConfig.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/TableRegistry.h"
#include "Classes/core/UpEquipConfig.h"
#include "Classes/core/XianZhanConfig.h"
#include "Classes/core/util.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"

#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {
// Every key the game looks up or hands to the message box; the texts it fills
// in are LangFormat's, checked with their conversions below.
const char *const kKeys[] = {
	"ACCOUNTERROR1", "ACCOUNTERROR2", "ADD_SENT", "ADD_SUCCEED", "ADVANCED_INFO", "ATTRIBUTE_LESS", "BAG_EMPTY",
	"BUY_SUCCEED", "CAILIAO_USE", "CANNOT_SEE", "CARDJINJIELEVEL", "CARDPEIYAMPOS", "CARD_EXIST", "CARD_HAS_EQUIP",
	"CARD_HAS_TO_FIGHT", "CHECKNETWORK", "CHUANXIUDAN_LESS", "CHUANXIU_SUCCEED", "CLOSE", "CLOSE_TIME", "COMMON",
	"CULTIVE_TIPS", "DEL_SUCCEED", "DESIDX", "DISAGREE_SUCCEED", "ENERGY", "ENERGY_FULL", "ENERGY_LESS", "ERCIPASSWORD",
	"ERROR_PASSWORD", "EXCELLENT", "EXP", "FREE_TIME", "FREE_TIMES", "GET_EQUIP", "GET_GOLD", "GET_GOODS", "GIFT_ITEMS",
	"GM_ERROR", "GM_SUCCEED", "HAVE_EQUIP", "HAVE_GET", "HUANHUA_SUCCEED", "HUN", "IDISNOTEXIST", "IDISNULL",
	"INPUT_GM", "JIAOXUE_BEGIN", "JIAOXUE_OVER", "JINGLIANG", "JINJIE_OVER", "JIUGUAN", "LEGEND", "LEVELS", "LEVELS_UP",
	"LINGQU_SUCCEED", "LOGINWORDPASS", "LOGIN_REWARDE", "LOTTERY_LESS", "MONGEY_LESS", "NAME_NULL", "NOT", "NOT_NOW",
	"NOT_PASS", "NO_CARDS", "NO_TIMES", "NUM_OUT", "OPEN_TIME", "PACKGOLAD", "PACKITEM", "PACKSOUL", "PASS",
	"PEIYANGDAN_USE", "PENGYANDAN_LESS", "PENGYANDAN_TYPE", "QIANGHUA", "QIANGHUA_ATK", "QIANGHUA_DEF", "QIANGHUA_GAS",
	"QIANGHUA_LV", "QIANGHUA_LVUP", "RECHARGE", "RESET_SKILL", "RESOLVE_SUCCEED", "REWARDPANCHAN", "REWARD_LINGQU",
	"SCORE_LESS", "SCORE_RULE", "SENT_MAIL_SUCCEED", "SHANGZHEN_SUCCEED", "SHUAXIN_RANK", "SOUL_LESS", "SRCIDX",
	"TIMES_UP", "UP_LEVELS", "USERNAMEEIXE", "USERNAMEERROR", "USERZONE", "VIP_LEVELS", "VIP_TIMES", "VIP_UP",
	"XIANZAHNFU_USE", "XIANZHAN", "XIANZHAN_LV", "YONGYOUKAPAI", "YUANBAO_LESS", "ZHENXING", "ZHUANGBEI_BEGIN",
	"ZHUANGBEI_OVER",
};

const std::string kResources = std::string(SOURCE_ROOT) + "/resources";

// The shipped files of one kind, relative to the resources folder, sorted.
std::vector<std::string> ShippedFiles(const std::vector<std::string> &extensions)
{
	std::vector<std::string> found;
	// Extensions are compared whole, with the dot and in exact case. A missing resources folder
	// makes the iterator throw instead of giving an empty list.
	for(const auto &entry : std::filesystem::recursive_directory_iterator(kResources))
		if(entry.is_regular_file() &&
			std::find(extensions.begin(), extensions.end(), entry.path().extension().string()) != extensions.end())
			found.push_back(std::filesystem::relative(entry.path(), kResources).generic_string());
	// Directory order is unspecified; sorting keeps the load order, and so the failure output, the
	// same on every machine.
	std::sort(found.begin(), found.end());
	return found;
}

// A sprite sheet is a property list whose dictionary starts with "frames";
// the word list of the name filter is a property list too, but no sheet.
bool IsSpriteSheet(const std::string &file)
{
	tinyxml2::XMLDocument document;
	if(document.LoadFile((kResources + "/" + file).c_str()) != tinyxml2::XML_SUCCESS)
		return true;  // a broken file is loaded as a sheet and fails there
	const tinyxml2::XMLElement *root = document.RootElement();
	// Each step passes a null on, so a property list without a dictionary or with an empty one is
	// simply no sheet. Only the first key counts: a file with another key ahead of "frames" is not
	// loaded as a sheet.
	const tinyxml2::XMLElement *dict = root ? root->FirstChildElement("dict") : nullptr;
	const tinyxml2::XMLElement *key = dict ? dict->FirstChildElement("key") : nullptr;
	return key && key->GetText() && std::string(key->GetText()) == "frames";
}

// Turns a list such as "1001|1002" into the numbers 1001 and 1002. Empty pieces are skipped, so no
// id is made up from missing text.
std::vector<uint32_t> ids(const std::string &list)
{
	std::vector<std::string> pieces;
	util::StringSplit(list, '|', pieces);
	std::vector<uint32_t> out;
	for(const std::string &piece : pieces)
		if(!piece.empty())
			out.push_back(util::toUint(piece));
	return out;
}

// What loading one shipped file did: its result and the lines it logged.
struct Loaded
{
	std::string what;
	// Kept apart from the log lines because a load can report success and still have logged a
	// warning; ExpectClean wants neither a failure nor a line.
	bool ok;
	std::vector<std::string> logged;
};

// Runs `load` with the log captured.
template <class Load>
Loaded Capture(const std::string &what, Load load)
{
	// The capture has to exist before the load runs, and its lines are taken before it goes out of
	// scope.
	eng::LogCapture capture;
	const bool ok = load();
	return {what, ok, capture.lines()};
}

// Loads every shipped file once: the tables the way start-up and the loader
// thread do, then every layout and every sprite sheet.
class ShippedData : public ::testing::Test
{
protected:
	// The results are static because the test framework makes a new fixture object for each case,
	// while this runs once before the first of them.
	static void SetUpTestSuite()
	{
		// The layouts and sheets below are named relative to the resources folder, so the root
		// must be set before they are loaded.
		eng::FileUtils::getInstance().setSearchRoots({kResources});
		// Drops tables another suite in the same process may have left, so that what is checked
		// comes from the shipped files.
		TableRegistry::DestroyAll();
		// Two passes over the registry run the launch loads first and the loader's second, each in
		// registry order. Everything runs on the test's own thread; the thread value only decides
		// the order. An entry with some other value would be skipped and show up in the count
		// check.
		for(TableThread thread : {TableThread::Launch, TableThread::Loader})
			for(const TableRegistry::Load &load : TableRegistry::Loads())
				if(load.thread == thread)
					tables.push_back(Capture(load.name, load.run));
		// Capturing the file name by reference works because Capture calls the lambda before it
		// returns.
		for(const std::string &file : ShippedFiles({".json", ".ExportJson"}))
			layouts.push_back(Capture(file, [&file] { return eng::LayoutReader::loadFromFile(file) != nullptr; }));
		for(const std::string &file : ShippedFiles({".plist"}))
			if(IsSpriteSheet(file))
				sheets.push_back(Capture(file, [&file] {
					// The result is saved first because the sheet is removed again before
					// returning. That way frames do not pile up in the cache, where a name used by
					// two sheets could clash, and anything the removal logs counts against this
					// file too.
					const bool added = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(file);
					eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(file);
					return added;
				}));
		// Nothing runs frames here: what the loads handed the pool goes now.
		eng::AutoreleasePool::getInstance().drainAll();
	}

	static void TearDownTestSuite()
	{
		// The singletons outlive the suite, so without this later tests in the process would still
		// see the shipped tables.
		TableRegistry::DestroyAll();
		tables.clear();
		layouts.clear();
		sheets.clear();
	}

	static void ExpectClean(const std::vector<Loaded> &files)
	{
		for(const Loaded &file : files)
		{
			SCOPED_TRACE(file.what);
			EXPECT_TRUE(file.ok);
			// Comparing with an empty list instead of asking for emptiness makes a failure print
			// the logged lines.
			EXPECT_EQ(file.logged, std::vector<std::string>{});
		}
	}

	static std::vector<Loaded> tables;
	static std::vector<Loaded> layouts;
	static std::vector<Loaded> sheets;
};

std::vector<Loaded> ShippedData::tables;
std::vector<Loaded> ShippedData::layouts;
std::vector<Loaded> ShippedData::sheets;
}

TEST_F(ShippedData, LoadsEveryTableWithoutAWarning)
{
	ASSERT_EQ(tables.size(), TableRegistry::Loads().size());
	ExpectClean(tables);
	for(const TableRegistry::Load &load : TableRegistry::Loads())
	{
		SCOPED_TRACE(load.name);
		// One load can report several row counts, and each has to be above zero: a file that
		// parses into nothing may load without complaint.
		for(size_t rows : load.rows())
			EXPECT_GT(rows, 0u);
	}
}

TEST_F(ShippedData, LoadsEveryLayoutAndSpriteSheetWithoutAWarning)
{
	// The hub, the login screen and the server list at least.
	EXPECT_GE(layouts.size(), 3u);
	ExpectClean(layouts);
	// A lower bound keeps the check from passing on nothing: if no sheet were found, ExpectClean
	// would loop over an empty list and succeed.
	EXPECT_GE(sheets.size(), 1u);
	ExpectClean(sheets);
}

TEST_F(ShippedData, ClientConfigurationNamesTheLocalTestServer)
{
	std::list<Server> servers;
	ClientConfig::Instance()->GetServerList(servers);
	// Stops here when the list is empty, since front() on an empty list is undefined.
	ASSERT_FALSE(servers.empty());
	EXPECT_EQ(servers.front().value, "http://127.0.0.1:8642/");
	EXPECT_FALSE(GameConfig::GetInstance()->Findvalue(GameConfig::VersionId).value.empty());
}

TEST_F(ShippedData, LanguageFileHasEveryKey)
{
	const std::map<std::string, std::string> &texts = LanguageConfig::GetInstance()->GetTexts();
	for(const char *key : kKeys)
	{
		SCOPED_TRACE(key);
		auto found = texts.find(key);
		// The text is read through this iterator on the next line, so a missing key ends the test
		// at once and later keys go unchecked in that run.
		ASSERT_NE(found, texts.end());
		EXPECT_FALSE(found->second.empty());
	}
	// Role creation lowers the typed name first, so upper-case words never match.
	for(const std::string &word : LanguageConfig::GetInstance()->GetWords())
		for(char c : word)
			EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << word;
}

// The texts the code fills have exactly the conversions of what it passes.
TEST_F(ShippedData, FilledTextsHaveTheConversionsOfTheirArguments)
{
	const std::map<std::string, std::string> &texts = LanguageConfig::GetInstance()->GetTexts();
	// With no entries the loop below would check nothing and still pass.
	ASSERT_FALSE(LangFormat::FormattedTexts().empty());
	for(const LangFormat::Entry &entry : LangFormat::FormattedTexts())
	{
		SCOPED_TRACE(entry.key);
		auto found = texts.find(entry.key);
		ASSERT_NE(found, texts.end());
		EXPECT_EQ(LangFormat::Conversions(found->second), entry.conversions) << found->second;
	}
}

TEST_F(ShippedData, CardsNameTheirSkillsSoulsAndSteps)
{
	const CardsItemConfig &cards = *CardsItemConfig::GetInstance();
	for(uint32_t role : {2001u, 2002u, 2003u, 2005u})
		EXPECT_EQ(cards.FindCards(role).card_id, role);
	for(const auto &entry : cards.GetCards())
	{
		const CardsItem &card = entry.second;
		SCOPED_TRACE(card.card_id);
		// An absent skill comes back with id 0, so getting the requested id back shows that the
		// row exists. The cast brings both sides to the same signed type.
		EXPECT_EQ(SkillConfig::GetInstance()->FindItem(card.normal_skill).skill_id, int32_t(card.normal_skill));
		EXPECT_EQ(SkillConfig::GetInstance()->FindItem(card.gifts_skill).skill_id, int32_t(card.gifts_skill));
		EXPECT_TRUE(card.quality >= 1 && card.quality <= 4);
		EXPECT_TRUE(card.race >= 1 && card.race <= 5);
		EXPECT_FALSE(card.card_name.empty() || card.icon.empty() || card.icon_small.empty() || card.body.empty());
	}
	// A soul is only useful if the card it belongs to exists; card id 0 is the sign of a failed
	// lookup.
	for(const auto &entry : cards.GetSouls())
		EXPECT_NE(cards.FindCards(entry.second.card_id).card_id, 0u) << entry.first;
	// The qualities are the same 1 to 4 allowed for cards above, so each card finds a row at each
	// stage from 0 to 20. That makes 4 times 21, or 84 rows, with no gaps.
	for(int quality = 1; quality <= 4; ++quality)
		for(int stage = 0; stage <= 20; ++stage)
			EXPECT_NE(cards.FindSouleStage(quality, stage).id, 0u) << quality << "/" << stage;
}

TEST_F(ShippedData, CampaignChainsAndRewardsResolve)
{
	const LevelConfig &chapters = *LevelConfig::GetInstance();
	for(const auto &entry : chapters.GetItems())
	{
		const Level &chapter = entry.second;
		SCOPED_TRACE(chapter.id);
		// A last_id of 0 marks the start of a chain; any other value must name an existing
		// chapter.
		EXPECT_TRUE(chapter.last_id == 0 || chapters.FindItem(chapter.last_id).id != 0);
		if(chapter.type == 2)
		{
			// Chapters of type 2 take their id from the normal chapter they belong to: normal 1
			// pairs with 1001.
			EXPECT_EQ(chapter.id, chapter.normal_id + 1000);
		}
	}
	for(const auto &entry : LevelsItemConfig::GetInstance()->GetItems())
	{
		const LevelsItem &level = entry.second;
		SCOPED_TRACE(level.id);
		const Level chapter = chapters.FindItem(level.copy_id);
		// The type check below reads this chapter, so a level pointing to none ends the test here.
		ASSERT_NE(chapter.id, 0);
		EXPECT_TRUE(level.last_id == 0 || LevelsItemConfig::GetInstance()->FindItem(level.last_id).id != 0);
		// Comparing the two conditions tests both directions: level 70001 in a chapter of another
		// type fails, and so does level 501 in a type 2 chapter.
		EXPECT_EQ(chapter.type == 2, level.id > 70000);
		EXPECT_GT(level.energy, 0);
		// Each of the three reward lists is resolved in its own table. Goods lookups return a
		// pointer, null when absent, while the other two return a record whose id is 0.
		for(uint32_t id : ids(level.equipitem))
			EXPECT_NE(GoodsItemsConfig::GetInstance()->FindGoodsById(id), nullptr) << id;
		for(uint32_t id : ids(level.goodsitem))
			EXPECT_NE(CailiaoItemsConfig::GetInstance()->FindItem(id).id, 0) << id;
		for(uint32_t id : ids(level.carditem))
			EXPECT_NE(CardsItemConfig::GetInstance()->FindCards(id).card_id, 0u) << id;
		// The screens show a reward list's first piece, which a list without
		// "|" does not have: a reward the server drops would go unshown.
		for(const std::string *list : {&level.equipitem, &level.goodsitem, &level.carditem})
			EXPECT_TRUE(list->empty() || !util::GetReward(*list).empty()) << *list;
	}
	for(uint32_t level = 1; level <= 100; ++level)
		EXPECT_GT(PlayLvUpConfig::GetInstance()->FindItem(level).next_need, 0) << level;
}

// The score bands run from rank 1 to the fallback's first rank, one after
// another, each from its best rank (rank_max) to its worst (rank_min).
TEST_F(ShippedData, ArenaScoreBandsCoverTheLadderInOrder)
{
	// Holds the rank at which the next band must begin. A first band of ranks 1 to 10 would set it
	// to 11, so a following band starting at 12 leaves a gap and one starting at 10 overlaps; both
	// fail.
	uint32_t next = 1;
	for(const auto &entry : XianZhanConfig::GetInstance()->GetRules())
	{
		const ScoreRule &rule = entry.second;
		SCOPED_TRACE(rule.id);
		EXPECT_EQ(uint32_t(rule.rank_max), next);
		EXPECT_LE(rule.rank_max, rule.rank_min);
		EXPECT_GT(rule.score, 0);
		// Asking for the band's worst rank checks that this end is inclusive and still pays the
		// band's own score.
		EXPECT_EQ(XianZhanConfig::GetInstance()->DailyScore(uint32_t(rule.rank_min)), rule.score);
		next = uint32_t(rule.rank_min) + 1;
	}
	// After the last band this is one past its worst rank, so that band has to end exactly on
	// FallbackRank.
	EXPECT_EQ(next, XianZhanConfig::FallbackRank + 1);
}

TEST_F(ShippedData, ShopEventsAndArenaNameRealItems)
{
	for(const auto &entry : StoreItemConfig::GetInstance()->GetItems())
		EXPECT_NE(CailiaoItemsConfig::GetInstance()->FindItem(entry.second.item_id).id, 0) << entry.first;
	// VIP levels 1 to 12 must each have a row that carries their own number.
	for(uint32_t vip = 1; vip <= 12; ++vip)
		EXPECT_EQ(RechargeConfig::GetInstance()->FindCost(vip).vip, int32_t(vip));
	for(const auto &entry : XianZhanConfig::GetInstance()->GetRewards())
		EXPECT_NE(CailiaoItemsConfig::GetInstance()->FindItem(entry.second.reward_id).id, 0) << entry.first;

	// The arena's rank rewards and exchanges both exist, and each pays something.
	std::set<bool> kinds;
	for(const auto &entry : XianZhanConfig::GetInstance()->GetRewards())
	{
		// Collects which of the two kinds occur. A table with only one kind leaves a single
		// element and fails the comparison after the loop.
		kinds.insert(entry.second.type == Rewardlist::RankReward);
		EXPECT_GT(entry.second.reward_num, 0) << entry.first;
		// The condition to meet depends on the kind: a rank for rank rewards, a score for
		// exchanges.
		EXPECT_GT(entry.second.type == Rewardlist::RankReward ? entry.second.rank : entry.second.score, 0) << entry.first;
	}
	EXPECT_EQ(kinds, (std::set<bool>{false, true}));

	ActivityItems gift = ActivityConfigs::GetInstance()->FindItem(ActivityConfigs::FirstRechargeId);
	ASSERT_NE(gift.id, 0);
	// Needs at least one material written as an id and an amount with a bar between them.
	EXPECT_NE(gift.item.find('|'), std::string::npos);
	for(const auto &entry : ActivityConfigs::GetInstance()->GetItems())
	{
		const ActivityItems &event = entry.second;
		SCOPED_TRACE(event.id);
		// The pair is reused for each material, which relies on the split starting its output
		// afresh; two old pieces plus two new ones would fail the size check.
		std::vector<std::string> entries, pair;
		// A text like "1001|5:1002|1" is split twice: first at the colon into two materials, then
		// each at the bar into an id and an amount.
		util::StringSplit(event.item, ':', entries);
		// When the split yields nothing, the whole text is taken as a single material so that it
		// is still checked.
		if(entries.empty())
			entries.push_back(event.item);
		for(const std::string &material : entries)
		{
			util::StringSplit(material, '|', pair);
			ASSERT_EQ(pair.size(), 2u) << material;
			EXPECT_NE(CailiaoItemsConfig::GetInstance()->FindItem(util::toUint(pair[0])).id, 0) << material;
		}
		// A value of 0 means the event gives no equipment; the same holds for the card below.
		EXPECT_TRUE(event.equid == 0 || GoodsItemsConfig::GetInstance()->FindGoodsById(event.equid));
		EXPECT_TRUE(event.carditem == 0 || CardsItemConfig::GetInstance()->FindCards(event.carditem).card_id != 0);
	}

	std::vector<std::string> places;
	util::StringSplit(GameConfig::GetInstance()->Findvalue(GameConfig::FormationUnlockId).value, '|', places);
	// Five places take four bars in the configured value.
	EXPECT_EQ(places.size(), 5u);
}

TEST_F(ShippedData, ItemsWithAFixedRoleAreTheTablesOwn)
{
	// The code names these items by id: the table must give them those ids.
	struct Role
	{
		uint32_t id;
		const char *name;
		uint32_t type;
		uint32_t usable;
	};
	const Role roles[] = {
		{BagLogic::EnergyItem, "体力丹", BagLogic::EnergyType, 1},
		{BagLogic::CultivationPill, "培养丹", 2, 0},
		{BagLogic::TransferPill, "传修丹", 2, 0},
		{BagLogic::GreatTransferPill, "高级传修丹", 2, 0},
		{BagLogic::ArenaToken, "仙战符", 2, 0},
	};
	for(const Role &role : roles)
	{
		SCOPED_TRACE(role.id);
		const CailiaoItem item = CailiaoItemsConfig::GetInstance()->FindItem(role.id);
		// The name is compared as well as the id, so a table that gave this number to a different
		// item would fail.
		EXPECT_EQ(item.name, role.name);
		EXPECT_EQ(item.type, role.type);
		EXPECT_EQ(item.use_able, role.usable);
	}

	// The shop files what it shows: each entry under its own item's name.
	for(const auto &entry : StoreItemConfig::GetInstance()->GetItems())
		EXPECT_EQ(entry.second.name, CailiaoItemsConfig::GetInstance()->FindItem(entry.second.item_id).name)
			<< entry.first;

	// What a pack opens into is in the tables.
	for(const auto &entry : CailiaoItemsConfig::GetInstance()->GetItems())
	{
		const CailiaoItem &item = entry.second;
		SCOPED_TRACE(item.id);
		for(uint32_t piece : ids(item.parm_equip))
			EXPECT_TRUE(GoodsItemsConfig::GetInstance()->FindGoodsById(piece)) << piece;
		std::vector<std::string> pair;
		// This field holds one material as an id and an amount, such as "1001|5", unlike the
		// equipment field, which is a plain list of ids. An empty field means the item opens into
		// no material.
		util::StringSplit(item.parm_item, '|', pair);
		if(!item.parm_item.empty())
		{
			// Both pieces are read by index below, so a malformed text must end the test first.
			ASSERT_EQ(pair.size(), 2u) << item.parm_item;
			EXPECT_NE(CailiaoItemsConfig::GetInstance()->FindItem(util::toUint(pair[0])).id, 0) << item.parm_item;
			EXPECT_GT(util::toUint(pair[1]), 0u) << item.parm_item;
		}
	}
}
