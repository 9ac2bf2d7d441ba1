#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/ClientConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/RechargeConfig.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/UpEquipConfig.h"
#include "Classes/core/XianZhanConfig.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct LanguageKey
{
	const char *key;
	// The printf arguments the callers pass: 'i' a number, 's' a text.
	const char *arguments;
};

// Every key the game looks up or hands to the message box.
const LanguageKey kKeys[] = {
	{"ACCOUNTERROR1", ""}, {"ACCOUNTERROR2", ""}, {"ADD_SENT", ""}, {"ADD_SUCCEED", ""}, {"ADVANCED_INFO", "ii"},
	{"ATTRIBUTE_LESS", ""}, {"BAG_EMPTY", ""}, {"BUY_SUCCEED", ""}, {"CAILIAO_USE", ""}, {"CANNOT_SEE", ""},
	{"CARDJINJIELEVEL", ""}, {"CARDPEIYAMPOS", ""}, {"CARD_EXIST", ""}, {"CARD_HAS_EQUIP", ""},
	{"CARD_HAS_TO_FIGHT", ""}, {"CHECKNETWORK", ""}, {"CHUANXIUDAN_LESS", ""}, {"CHUANXIU_SUCCEED", ""},
	{"CLOSE", ""}, {"CLOSE_TIME", "i"}, {"COMMON", ""}, {"CULTIVE_TIPS", "ii"}, {"DEL_SUCCEED", ""}, {"DESIDX", ""},
	{"DISAGREE_SUCCEED", ""}, {"ENERGY", ""}, {"ENERGY_FULL", ""}, {"ENERGY_LESS", "i"}, {"ERCIPASSWORD", ""},
	{"ERROR_PASSWORD", ""}, {"EXCELLENT", ""}, {"EXP", "ii"}, {"FREE_TIME", ""}, {"FREE_TIMES", "i"},
	{"GET_EQUIP", "si"}, {"GET_GOLD", "i"}, {"GET_GOODS", "sii"}, {"GIFT_ITEMS", "ss"}, {"GM_ERROR", ""},
	{"GM_SUCCEED", ""}, {"HAVE_EQUIP", "s"}, {"HAVE_GET", ""}, {"HUANHUA_SUCCEED", ""}, {"HUN", "i"},
	{"IDISNOTEXIST", ""}, {"IDISNULL", ""}, {"INPUT_GM", ""}, {"JIAOXUE_BEGIN", ""}, {"JIAOXUE_OVER", ""},
	{"JINGLIANG", ""}, {"JINJIE_OVER", ""}, {"JIUGUAN", ""}, {"LEGEND", ""}, {"LEVELS", "i"}, {"LEVELS_UP", "ii"},
	{"LINGQU_SUCCEED", ""}, {"LOGINWORDPASS", ""}, {"LOGIN_REWARDE", "i"}, {"LOTTERY_LESS", ""}, {"MONGEY_LESS", ""},
	{"NAME_NULL", ""}, {"NOT", ""}, {"NOT_NOW", ""}, {"NOT_PASS", ""}, {"NO_CARDS", ""}, {"NO_TIMES", ""},
	{"NUM_OUT", ""}, {"OPEN_TIME", ""}, {"PACKGOLAD", "i"}, {"PACKITEM", "si"}, {"PACKSOUL", "i"}, {"PASS", ""},
	{"PEIYANGDAN_USE", ""}, {"PENGYANDAN_LESS", ""}, {"PENGYANDAN_TYPE", ""}, {"QIANGHUA", ""},
	{"QIANGHUA_ATK", ""}, {"QIANGHUA_DEF", ""}, {"QIANGHUA_GAS", ""}, {"QIANGHUA_LV", ""}, {"QIANGHUA_LVUP", ""},
	{"RECHARGE", "i"}, {"RESET_SKILL", "i"}, {"RESOLVE_SUCCEED", ""}, {"REWARDPANCHAN", "ii"}, {"REWARD_LINGQU", ""},
	{"SCORE_LESS", ""}, {"SCORE_RULE", "i"}, {"SENT_MAIL_SUCCEED", ""}, {"SHANGZHEN_SUCCEED", ""},
	{"SHUAXIN_RANK", ""}, {"SOUL_LESS", ""}, {"SRCIDX", ""}, {"TIMES_UP", "i"}, {"UP_LEVELS", ""},
	{"USERNAMEEIXE", ""}, {"USERNAMEERROR", ""}, {"USERZONE", ""}, {"VIP_LEVELS", "i"}, {"VIP_TIMES", "ii"},
	{"VIP_UP", "i"}, {"XIANZAHNFU_USE", ""}, {"XIANZHAN", ""}, {"XIANZHAN_LV", ""}, {"YONGYOUKAPAI", ""},
	{"YUANBAO_LESS", ""}, {"ZHENXING", ""}, {"ZHUANGBEI_BEGIN", ""}, {"ZHUANGBEI_OVER", ""},
};

// The conversions of a printf format as 'i' and 's' letters ("%%" is none).
std::string conversions(const std::string &format)
{
	std::string found;
	for(size_t i = 0; i < format.size(); ++i)
	{
		if(format[i] != '%')
			continue;
		size_t at = i + 1;
		while(at < format.size() && std::strchr("-+ #0123456789.lh", format[at]))
			++at;
		if(at >= format.size())
			return found + '?';
		char kind = format[at];
		if(std::strchr("diux", kind))
			found += 'i';
		else if(kind == 's')
			found += 's';
		else if(kind != '%')
			found += '?';
		i = at;
	}
	return found;
}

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

// Loads every shipped file once, the way start-up and the loader thread do,
// with the log captured.
class ShippedData : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		eng::FileUtils::getInstance().setSearchRoots({std::string(SOURCE_ROOT) + "/resources"});
		eng::LogCapture capture;
		results = {
			ClientConfig::Instance()->init(),
			GameConfig::GetInstance()->init(),
			LanguageConfig::GetInstance()->init(ClientConfig::Instance()->GetLang()),
			CardsItemConfig::GetInstance()->init(),
			GoodsItemsConfig::GetInstance()->init(),
			StoreItemConfig::GetInstance()->init(),
			RechargeConfig::GetInstance()->init(),
			XianZhanConfig::GetInstance()->init(),
			LevelConfig::GetInstance()->init(),
			LevelsItemConfig::GetInstance()->init(),
			CailiaoItemsConfig::GetInstance()->init(),
			SkillConfig::GetInstance()->init(),
			PlayLvUpConfig::GetInstance()->init(),
			CardsItemConfig::GetInstance()->initSoul(),
			UpEquipConfig::GetInstance()->init(),
			RechargeConfig::GetInstance()->vipinit(),
			ActivityConfigs::GetInstance()->init(),
		};
		logLines = capture.lines();
	}

	static std::vector<bool> results;
	static std::vector<std::string> logLines;
};

std::vector<bool> ShippedData::results;
std::vector<std::string> ShippedData::logLines;
}

TEST_F(ShippedData, LoadsEveryFileWithoutAWarning)
{
	EXPECT_EQ(logLines, std::vector<std::string>{});
	EXPECT_EQ(results, std::vector<bool>(results.size(), true));
	EXPECT_FALSE(CardsItemConfig::GetInstance()->GetCards().empty());
	EXPECT_FALSE(CardsItemConfig::GetInstance()->GetSouls().empty());
	EXPECT_FALSE(CardsItemConfig::GetInstance()->GetJinjieSouls().empty());
	EXPECT_FALSE(SkillConfig::GetInstance()->GetItems().empty());
	EXPECT_FALSE(GoodsItemsConfig::GetInstance()->GetItems().empty());
	EXPECT_FALSE(CailiaoItemsConfig::GetInstance()->GetItems().empty());
	EXPECT_FALSE(UpEquipConfig::GetInstance()->GetItems().empty());
	EXPECT_FALSE(LevelConfig::GetInstance()->GetItems().empty());
	EXPECT_FALSE(LevelsItemConfig::GetInstance()->GetItems().empty());
	EXPECT_FALSE(StoreItemConfig::GetInstance()->GetItems().empty());
	EXPECT_FALSE(RechargeConfig::GetInstance()->GetItems().empty());
	EXPECT_FALSE(XianZhanConfig::GetInstance()->GetRules().empty());
	EXPECT_FALSE(XianZhanConfig::GetInstance()->GetRewards().empty());
	EXPECT_FALSE(LanguageConfig::GetInstance()->GetWords().empty());
}

TEST_F(ShippedData, ClientConfigurationNamesTheLocalTestServer)
{
	std::list<Server> servers;
	ClientConfig::Instance()->GetServerList(servers);
	ASSERT_FALSE(servers.empty());
	EXPECT_EQ(servers.front().value, "http://127.0.0.1:8642/");
	EXPECT_FALSE(GameConfig::GetInstance()->Findvalue(GameConfig::VersionId).value.empty());
}

TEST_F(ShippedData, LanguageFileHasEveryKeyWithItsArguments)
{
	const std::map<std::string, std::string> &texts = LanguageConfig::GetInstance()->GetTexts();
	for(const LanguageKey &key : kKeys)
	{
		SCOPED_TRACE(key.key);
		auto found = texts.find(key.key);
		ASSERT_NE(found, texts.end());
		EXPECT_FALSE(found->second.empty());
		EXPECT_EQ(conversions(found->second), key.arguments) << found->second;
	}
	// Role creation lowers the typed name first, so upper-case words never match.
	for(const std::string &word : LanguageConfig::GetInstance()->GetWords())
		for(char c : word)
			EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << word;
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
		EXPECT_EQ(SkillConfig::GetInstance()->FindItem(card.normal_skill).skill_id, int32_t(card.normal_skill));
		EXPECT_EQ(SkillConfig::GetInstance()->FindItem(card.gifts_skill).skill_id, int32_t(card.gifts_skill));
		EXPECT_TRUE(card.quality >= 1 && card.quality <= 4);
		EXPECT_TRUE(card.race >= 1 && card.race <= 5);
		EXPECT_FALSE(card.card_name.empty() || card.icon.empty() || card.icon_small.empty() || card.body.empty());
	}
	for(const auto &entry : cards.GetSouls())
		EXPECT_NE(cards.FindCards(entry.second.card_id).card_id, 0u) << entry.first;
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
		EXPECT_TRUE(chapter.last_id == 0 || chapters.FindItem(chapter.last_id).id != 0);
		if(chapter.type == 2)
		{
			EXPECT_EQ(chapter.id, chapter.normal_id + 1000);
		}
	}
	for(const auto &entry : LevelsItemConfig::GetInstance()->GetItems())
	{
		const LevelsItem &level = entry.second;
		SCOPED_TRACE(level.id);
		const Level chapter = chapters.FindItem(level.copy_id);
		ASSERT_NE(chapter.id, 0);
		EXPECT_TRUE(level.last_id == 0 || LevelsItemConfig::GetInstance()->FindItem(level.last_id).id != 0);
		EXPECT_EQ(chapter.type == 2, level.id > 70000);
		EXPECT_GT(level.energy, 0);
		for(uint32_t id : ids(level.equipitem))
			EXPECT_NE(GoodsItemsConfig::GetInstance()->FindGoodsById(id), nullptr) << id;
		for(uint32_t id : ids(level.goodsitem))
			EXPECT_NE(CailiaoItemsConfig::GetInstance()->FindItem(id).id, 0) << id;
		for(uint32_t id : ids(level.carditem))
			EXPECT_NE(CardsItemConfig::GetInstance()->FindCards(id).card_id, 0u) << id;
	}
	for(uint32_t level = 1; level <= 100; ++level)
		EXPECT_GT(PlayLvUpConfig::GetInstance()->FindItem(level).next_need, 0) << level;
}

TEST_F(ShippedData, ShopEventsAndArenaNameRealItems)
{
	for(const auto &entry : StoreItemConfig::GetInstance()->GetItems())
		EXPECT_NE(CailiaoItemsConfig::GetInstance()->FindItem(entry.second.item_id).id, 0) << entry.first;
	for(uint32_t vip = 1; vip <= 12; ++vip)
		EXPECT_EQ(RechargeConfig::GetInstance()->FindCost(vip).vip, int32_t(vip));
	for(const auto &entry : XianZhanConfig::GetInstance()->GetRewards())
		EXPECT_NE(CailiaoItemsConfig::GetInstance()->FindItem(entry.second.reward_id).id, 0) << entry.first;

	ActivityItems gift = ActivityConfigs::GetInstance()->FindItem(ActivityConfigs::FirstRechargeId);
	ASSERT_NE(gift.id, 0);
	EXPECT_NE(gift.item.find('|'), std::string::npos);
	for(const auto &entry : ActivityConfigs::GetInstance()->GetItems())
	{
		const ActivityItems &event = entry.second;
		SCOPED_TRACE(event.id);
		std::vector<std::string> entries, pair;
		util::StringSplit(event.item, ':', entries);
		if(entries.empty())
			entries.push_back(event.item);
		for(const std::string &material : entries)
		{
			util::StringSplit(material, '|', pair);
			ASSERT_EQ(pair.size(), 2u) << material;
			EXPECT_NE(CailiaoItemsConfig::GetInstance()->FindItem(util::toUint(pair[0])).id, 0) << material;
		}
		EXPECT_TRUE(event.equid == 0 || GoodsItemsConfig::GetInstance()->FindGoodsById(event.equid));
		EXPECT_TRUE(event.carditem == 0 || CardsItemConfig::GetInstance()->FindCards(event.carditem).card_id != 0);
	}

	std::vector<std::string> places;
	util::StringSplit(GameConfig::GetInstance()->Findvalue(GameConfig::FormationUnlockId).value, '|', places);
	EXPECT_EQ(places.size(), 5u);
}
