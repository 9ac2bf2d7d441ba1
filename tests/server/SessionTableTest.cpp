/*
 * Checks how sessions are handed out, replaced and ended: one per account, no more than kCapacity
 * at once, and none left unused past kIdleLimit. Finding a session counts as using it, so in these
 * tests a Find is both a check and a step that changes what happens next. The idle tests drive the
 * table with a clock they move by hand.
 */
#include "server/SessionTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SessionTable, TokensAreUnguessableAndOnePerAccount)
{
	SessionTable table;
	std::set<std::string> tokens;
	for(uint32_t uin = 1; uin <= 200; ++uin)
	{
		const std::string token = table.Open(uin);
		EXPECT_EQ(token.size(), 32u);
		EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
		EXPECT_TRUE(tokens.insert(token).second) << "never handed out twice";
	}
	EXPECT_EQ(table.Count(), 200u);

	// The account's new session ends its earlier one.
	const std::string first = table.Open(7);
	// Account 7 already had a session from the loop, so both openings replace one and the count
	// stays at 200.
	const std::string second = table.Open(7);
	EXPECT_EQ(table.Find(first), nullptr);
	ASSERT_NE(table.Find(second), nullptr);
	EXPECT_EQ(table.Find(second)->uin, 7u);
	EXPECT_EQ(table.Find(second)->roleId, 0u) << "a new session has entered no role";
	EXPECT_EQ(table.Count(), 200u);
	EXPECT_EQ(table.Find(""), nullptr);
}

TEST(SessionTable, PastItsCapacityTheOldestSessionsEnd)
{
	SessionTable table;
	const std::string oldest = table.Open(1);
	const std::string older = table.Open(2);
	// With accounts 1 and 2 this opens kCapacity + 1 sessions, one too many, so exactly one has to
	// go.
	for(uint32_t uin = 3; uin <= SessionTable::kCapacity + 1; ++uin)
		table.Open(uin);
	EXPECT_EQ(table.Count(), SessionTable::kCapacity);
	EXPECT_EQ(table.Find(oldest), nullptr);
	EXPECT_NE(table.Find(older), nullptr);
	// Signing in again keeps an account's place at the young end.
	const std::string renewed = table.Open(2);
	table.Open(SessionTable::kCapacity + 2);
	EXPECT_NE(table.Find(renewed), nullptr);
	EXPECT_EQ(table.Count(), SessionTable::kCapacity);
}

// A table on a clock the test moves.
class ClockedTable
{
public:
	// The table's clock reads now through this object's address at each call, so the object has to
	// stay where it was built.
	SessionTable table{[this] { return now; }};
	void Advance(std::chrono::minutes by) { now += by; }

private:
	SessionTable::Clock::time_point now{};
};

TEST(SessionTable, SessionsUnusedPastTheIdleLimitEnd)
{
	using std::chrono::minutes;
	ClockedTable clocked;
	SessionTable &table = clocked.table;
	const std::string playing = table.Open(1);
	const std::string left = table.Open(2);
	clocked.Advance(minutes(20));
	ASSERT_NE(table.Find(playing), nullptr) << "a request uses the session";
	// The clock now stands at the limit plus 1 minute. The session left alone has been idle that
	// long, while the one found at minute 20 has been idle for the limit less 19 minutes.
	clocked.Advance(SessionTable::kIdleLimit - minutes(19));
	EXPECT_EQ(table.Find(left), nullptr) << "unused past the limit";
	EXPECT_NE(table.Find(playing), nullptr) << "used within it";
	EXPECT_EQ(table.Count(), 1u) << "an ended session is dropped, not kept";

	clocked.Advance(SessionTable::kIdleLimit);
	EXPECT_NE(table.Find(playing), nullptr) << "unused for exactly the limit";
	// The Find just above renewed the session, so its idle time runs from there and one minute
	// past the limit ends it.
	clocked.Advance(SessionTable::kIdleLimit + minutes(1));
	EXPECT_EQ(table.Find(playing), nullptr);
	table.Open(3);
	EXPECT_EQ(table.Count(), 1u);
}

TEST(SessionTable, PastItsCapacityTheSessionIdleLongestGoesFirst)
{
	ClockedTable clocked;
	SessionTable &table = clocked.table;
	const std::string playing = table.Open(1);
	const std::string second = table.Open(2);
	for(uint32_t uin = 3; uin <= SessionTable::kCapacity; ++uin)
		table.Open(uin);
	// Without this step every session would have the same time of last use, and the Find below
	// would not make the first one younger by the clock.
	clocked.Advance(std::chrono::minutes(1));
	// The first one opened plays on; the second has not been used since.
	ASSERT_NE(table.Find(playing), nullptr);
	table.Open(SessionTable::kCapacity + 1);
	EXPECT_EQ(table.Count(), SessionTable::kCapacity);
	EXPECT_NE(table.Find(playing), nullptr) << "opened first, but used last";
	EXPECT_EQ(table.Find(second), nullptr);
}

} // namespace
