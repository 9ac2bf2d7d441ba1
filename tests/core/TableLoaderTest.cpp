#include "Classes/core/TableLoader.h"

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
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void DestroyTables()
{
	ActivityConfigs::Destroy();
	CailiaoItemsConfig::Destroy();
	CardsItemConfig::Destroy();
	ClientConfig::Destroy();
	GameConfig::Destroy();
	GoodsItemsConfig::Destroy();
	LanguageConfig::Destroy();
	LevelConfig::Destroy();
	LevelsItemConfig::Destroy();
	PlayLvUpConfig::Destroy();
	RechargeConfig::Destroy();
	SkillConfig::Destroy();
	StoreItemConfig::Destroy();
	UpEquipConfig::Destroy();
	XianZhanConfig::Destroy();
}

// The shipped resources, with every table empty before and after.
class TableLoaderTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		TableLoader::GetInstance()->Wait();
		savedRoots = eng::FileUtils::getInstance().getSearchRoots();
		eng::FileUtils::getInstance().setSearchRoots({std::string(SOURCE_ROOT) + "/resources"});
		DestroyTables();
	}

	void TearDown() override
	{
		TableLoader::GetInstance()->Wait();
		DestroyTables();
		eng::FileUtils::getInstance().setSearchRoots(savedRoots);
	}

	eng::LogCapture log;

private:
	std::vector<std::string> savedRoots;
};

struct Filled
{
	const char *table;
	size_t rows;
};

// Row counts of every table the loader fills, read on this thread.
std::vector<Filled> LoaderTables()
{
	return {
		{"cards", CardsItemConfig::GetInstance()->GetCards().size()},
		{"advancement", CardsItemConfig::GetInstance()->GetJinjieSouls().size()},
		{"equipment", GoodsItemsConfig::GetInstance()->GetItems().size()},
		{"shop", StoreItemConfig::GetInstance()->GetItems().size()},
		{"recharge", RechargeConfig::GetInstance()->GetItems().size()},
		{"arena score rules", XianZhanConfig::GetInstance()->GetRules().size()},
		{"arena rank rewards", XianZhanConfig::GetInstance()->GetRewards().size()},
		{"chapters", LevelConfig::GetInstance()->GetItems().size()},
		{"levels", LevelsItemConfig::GetInstance()->GetItems().size()},
		{"materials", CailiaoItemsConfig::GetInstance()->GetItems().size()},
		{"skills", SkillConfig::GetInstance()->GetItems().size()},
		{"player levels", PlayLvUpConfig::GetInstance()->GetItems().size()},
		{"souls", CardsItemConfig::GetInstance()->GetSouls().size()},
		{"strengthening", UpEquipConfig::GetInstance()->GetItems().size()},
		{"vip", RechargeConfig::GetInstance()->GetCosts().size()},
		{"events", ActivityConfigs::GetInstance()->GetItems().size()},
	};
}

} // namespace

// The start-up shape: the main thread reads its three tables while the loader
// fills the rest; after Wait() every loader table is whole on this thread.
TEST_F(TableLoaderTest, TablesAreCompleteWhenTheFirstReadComesAfterWait)
{
	TableLoader *loader = TableLoader::GetInstance();
	loader->Start();
	EXPECT_TRUE(ClientConfig::Instance()->init());
	EXPECT_TRUE(GameConfig::GetInstance()->init());
	EXPECT_TRUE(LanguageConfig::GetInstance()->init(ClientConfig::Instance()->GetLang()));

	loader->Wait();

	EXPECT_TRUE(loader->IsFinished());
	for(const Filled &table : LoaderTables())
	{
		SCOPED_TRACE(table.table);
		EXPECT_GT(table.rows, 0u);
	}
	EXPECT_NE(CardsItemConfig::GetInstance()->FindCards(2001).card_id, 0u);
	EXPECT_FALSE(GameConfig::GetInstance()->Findvalue(GameConfig::VersionId).value.empty());
}

TEST_F(TableLoaderTest, StartIsOncePerWaitAndWaitWithoutStartReturns)
{
	TableLoader *loader = TableLoader::GetInstance();
	loader->Wait();

	loader->Start();
	loader->Start();
	loader->Wait();
	const size_t cards = CardsItemConfig::GetInstance()->GetCards().size();
	ASSERT_GT(cards, 0u);

	// A second run after the first was waited for loads again; the first row of
	// a key wins, so nothing is doubled.
	loader->Start();
	loader->Wait();
	EXPECT_EQ(CardsItemConfig::GetInstance()->GetCards().size(), cards);
}
