#include "Classes/core/TableLoader.h"

#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/TableRegistry.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The shipped resources, with every table empty before and after.
class TableLoaderTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		TableLoader::GetInstance()->Wait();
		savedRoots = eng::FileUtils::getInstance().getSearchRoots();
		eng::FileUtils::getInstance().setSearchRoots({std::string(SOURCE_ROOT) + "/resources"});
		TableRegistry::DestroyAll();
	}

	void TearDown() override
	{
		TableLoader::GetInstance()->Wait();
		TableRegistry::DestroyAll();
		eng::FileUtils::getInstance().setSearchRoots(savedRoots);
	}

	// The rows of every map the loads of `thread` fill, read on this thread.
	static std::vector<size_t> Rows(TableThread thread)
	{
		std::vector<size_t> rows;
		for(const TableRegistry::Load &load : TableRegistry::Loads())
			if(load.thread == thread)
				for(size_t count : load.rows())
					rows.push_back(count);
		return rows;
	}

	eng::LogCapture log;

private:
	std::vector<std::string> savedRoots;
};

} // namespace

// The start-up shape: the main thread reads its tables while the loader
// fills the rest; after Wait() every loader table is whole on this thread.
TEST_F(TableLoaderTest, TablesAreCompleteWhenTheFirstReadComesAfterWait)
{
	TableLoader *loader = TableLoader::GetInstance();
	loader->Start();
	EXPECT_TRUE(TableRegistry::LoadAll(TableThread::Launch));

	loader->Wait();

	const std::vector<TableRegistry::Load> &loads = TableRegistry::Loads();
	for(const TableRegistry::Load &load : loads)
	{
		SCOPED_TRACE(load.name);
		for(size_t rows : load.rows())
			EXPECT_GT(rows, 0u);
	}
	EXPECT_NE(CardsItemConfig::GetInstance()->FindCards(2001).card_id, 0u);
	EXPECT_FALSE(GameConfig::GetInstance()->Findvalue(GameConfig::VersionId).value.empty());
	EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(TableLoaderTest, LoaderFillsOnlyItsOwnTables)
{
	TableLoader *loader = TableLoader::GetInstance();
	loader->Start();
	loader->Wait();
	for(size_t rows : Rows(TableThread::Loader))
		EXPECT_GT(rows, 0u);
	// The launch tables are the main thread's: the loader leaves them empty.
	for(size_t rows : Rows(TableThread::Launch))
		EXPECT_EQ(rows, 0u);
}

TEST_F(TableLoaderTest, StartIsOncePerWaitAndWaitWithoutStartReturns)
{
	TableLoader *loader = TableLoader::GetInstance();
	loader->Wait();

	loader->Start();
	loader->Start();
	loader->Wait();
	const std::vector<size_t> rows = Rows(TableThread::Loader);
	ASSERT_GT(CardsItemConfig::GetInstance()->GetCards().size(), 0u);

	// A second run after the first was waited for loads again; the first row of
	// a key wins, so nothing is doubled.
	loader->Start();
	loader->Wait();
	EXPECT_EQ(Rows(TableThread::Loader), rows);
}

TEST_F(TableLoaderTest, DestroyEmptiesEveryTableTheLoadsFill)
{
	TableRegistry::LoadAll(TableThread::Launch);
	TableRegistry::LoadAll(TableThread::Loader);
	TableRegistry::DestroyAll();
	for(TableThread thread : {TableThread::Launch, TableThread::Loader})
		for(size_t rows : Rows(thread))
			EXPECT_EQ(rows, 0u);
}
