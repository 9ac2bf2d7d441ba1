/*
 * Checks how a text of level:place pairs is parsed, and how the shipped table then decides whether
 * a place is open at a given level. The first test calls Parse on plain strings. The second needs
 * the search roots set and GameConfig initialised before the table has a row to answer from.
 */
#include "Classes/core/FormationPlaces.h"

#include "Classes/core/GameConfig.h"
#include "tests/core/TableFixture.h"

#include <utility>

namespace {

using Pairs = std::vector<std::pair<int32_t, uint32_t>>;

Pairs PairsOf(const std::vector<FormationPlaces::Opening> &openings)
{
	Pairs pairs;
	for(const FormationPlaces::Opening &opening : openings)
		pairs.emplace_back(opening.level, opening.place);
	return pairs;
}

} // namespace

TEST(FormationPlaces, ReadsLevelPlacePairsAndSkipsWhatIsMalformed)
{
	struct Case
	{
		const char *value;
		Pairs pairs;
	};
	// Malformed pairs are dropped one by one and the rest are kept. 4294967296 is 2^32 and would
	// wrap to 0 in 32 bits, so such numbers must be refused rather than narrowed. Levels may be
	// zero or negative, places may not.
	const Case cases[] = {
		{"1:1|5:2|10:3|15:4|20:5", {{1, 1}, {5, 2}, {10, 3}, {15, 4}, {20, 5}}},
		// One pair and no '|' still opens its place.
		{"3:2", {{3, 2}}},
		{"", {}},
		{"|1:1|", {{1, 1}}},
		// No ':', an empty or non-decimal side, a place outside 1 to 5.
		{"1|2:|:3|x:4|2:y|1:0|1:6|7:-1|1:1:1|2:2", {{2, 2}}},
		{"-3:1|0:5", {{-3, 1}, {0, 5}}},
		{"1:1 |2: 2", {}},
		{"4294967296:1|2:4294967297", {}},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.value);
		EXPECT_EQ(PairsOf(FormationPlaces::Parse(c.value)), c.pairs);
	}
}

using FormationPlacesTable = TableFixture;

TEST_F(FormationPlacesTable, TheShippedRowOpensEachPlaceFromItsLevel)
{
	eng::FileUtils::getInstance().setSearchRoots({std::string(SOURCE_ROOT) + "/resources"});
	EXPECT_TRUE(FormationPlaces::FromTable().empty()) << "no row before the table is read";
	// With no row loaded even a high level opens nothing.
	EXPECT_FALSE(FormationPlaces::IsOpen(1, 99));
	ASSERT_TRUE(GameConfig::GetInstance()->init());

	// The row reads "1:1|2:2|7:3|10:4|12:5", the levels at which the formation
	// lets a place's card list open.
	const uint32_t opensAt[FormationPlaces::Count] = {1, 2, 7, 10, 12};
	for(uint32_t place = 1; place <= FormationPlaces::Count; ++place)
	{
		SCOPED_TRACE(place);
		// Places count from 1 and the array from 0. Place 3 reads index 2, level 7: closed at 6,
		// open at 7 and still open at 100.
		const uint32_t level = opensAt[place - 1];
		EXPECT_FALSE(FormationPlaces::IsOpen(place, level - 1));
		EXPECT_TRUE(FormationPlaces::IsOpen(place, level));
		EXPECT_TRUE(FormationPlaces::IsOpen(place, 100));
	}
	// Places on either side of 1 to 5 stay closed however high the level.
	EXPECT_FALSE(FormationPlaces::IsOpen(0, 100));
	EXPECT_FALSE(FormationPlaces::IsOpen(6, 100));
}
