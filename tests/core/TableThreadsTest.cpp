/*
 * Loads tables on a loader thread while the main thread loads others, then checks one known row
 * from each table that was filled.
 */
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/ClientConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/SkillConfig.h"

#include "tests/core/TableFixture.h"

#include <thread>

using ThreadsFixture = TableFixture;

// The start-up shape: the main thread reads its tables while a loader thread
// fills others through the same file utilities and log.
TEST_F(ThreadsFixture, LoaderThreadFillsTablesWhileTheMainThreadReadsItsOwn)
{
	UseFixture("tables");
	bool loaded = false;
	std::thread loader([&] {
		// The chain stops at the first step that fails, so `loaded` is true only when all four
		// worked.
		loaded = CardsItemConfig::GetInstance()->init() && SkillConfig::GetInstance()->init() &&
			LevelsItemConfig::GetInstance()->init() && CardsItemConfig::GetInstance()->initSoul();
	});
	EXPECT_TRUE(GameConfig::GetInstance()->init());
	EXPECT_FALSE(ClientConfig::Instance()->init());
	EXPECT_FALSE(LanguageConfig::GetInstance()->init("zh-cn"));
	// The join comes before `loaded` and the loader's tables are read: `loaded` is a plain bool,
	// and only the join orders the thread's write before the read.
	loader.join();

	ASSERT_TRUE(loaded);
	EXPECT_EQ(CardsItemConfig::GetInstance()->FindCards(1001).card_name, "青云剑客");
	EXPECT_EQ(CardsItemConfig::GetInstance()->FindSouls(2001).card_id, 1001u);
	EXPECT_EQ(SkillConfig::GetInstance()->FindItem(101).skill_id, 101);
	EXPECT_EQ(LevelsItemConfig::GetInstance()->FindItem(10102).coin, 120);
	EXPECT_EQ(GameConfig::GetInstance()->Findvalue(25).value, "1.0.3");
}
