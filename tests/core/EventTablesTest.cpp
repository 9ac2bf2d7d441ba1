/*
 * Feeds an event row's item text to ActivityItems::Materials and compares the entries it yields,
 * and whether a line naming the row was logged, with a table of texts. MaterialsOf builds the row
 * in memory, so no table file takes part.
 */
#include "Classes/core/ActivityConfigs.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Written
{
	// Keeps the count both as a number and as text, so a case fails if the two disagree.
	uint32_t id;
	uint32_t count;
	std::string countText;

	bool operator==(const Written &other) const
	{
		return id == other.id && count == other.count && countText == other.countText;
	}
};

std::vector<Written> MaterialsOf(const std::string &item)
{
	ActivityItems row;
	// The log line expected below names event 11, so this id and that text change together.
	row.id = 11;
	row.item = item;
	std::vector<Written> out;
	for(const ActivityMaterial &material : row.Materials())
		out.push_back({material.id, material.count, material.countText});
	return out;
}

} // namespace

// The panels show and the server grants what an event row's material text
// names; an entry they cannot read is left out rather than read past.
TEST(EventMaterialsTest, EntriesAreIdAndCountAndMalformedOnesAreSkippedWithALogLine)
{
	struct Case
	{
		const char *item;
		std::vector<Written> materials;
		bool logged;
	};
	// "11|5:13" splits at ':' into "11|5", which is kept, and "13", which has no '|' and is
	// dropped with a log line. The empty piece after the last ':' in "11|5:" is passed over
	// silently.
	const Case cases[] = {
		{"", {}, false},
		{"11|5", {{11, 5, "5"}}, false},
		{"11|5:13|2", {{11, 5, "5"}, {13, 2, "2"}}, false},
		{"1001|1:1002|5:1003|10", {{1001, 1, "1"}, {1002, 5, "5"}, {1003, 10, "10"}}, false},
		{"11", {}, true},
		{"11|5:13", {{11, 5, "5"}}, true},
		{"13:11|5", {{11, 5, "5"}}, true},
		{"11|x:13|2", {{13, 2, "2"}}, true},
		{"11|5|7", {}, true},
		{"|5:0|3:11|0", {}, true},
		{"11|5:", {{11, 5, "5"}}, false},
		{"11|99999999999", {}, true},
		{"-1|5", {}, true},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.item);
		// A new capture for each case, so a line logged by an earlier one cannot count.
		eng::LogCapture log;
		EXPECT_EQ(MaterialsOf(c.item), c.materials);
		EXPECT_EQ(log.contains("huodong.xml: event 11"), c.logged);
	}
}
