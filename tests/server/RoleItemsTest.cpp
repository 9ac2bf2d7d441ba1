/*
 * Checks the counting rules behind a role: spending and granting its balances, numbering the cards
 * it gains, a count kept per day, and a store holding one record of each type. Each test builds
 * its own role or store, so nothing carries over between them. Amounts are unsigned 32-bit, and
 * much of the checking is at both ends of that range, where plain arithmetic would wrap. Only the
 * card test loads the shipped tables, because a card's growth is compared with its table row.
 */
#include "server/RoleItems.h"

#include "Classes/core/CardsItemConfig.h"
#include "server/PartStore.h"
#include "tests/server/ShippedTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RoleItems::Balance;

// The order here matches the amounts in Holding and the list All returns, so one index k serves
// all three: k = 2 is energy, which holds 10 * 3 = 30.
constexpr Balance Balances[] = {Balance::Gold, Balance::Money, Balance::Energy, Balance::Souls};

// A role holding 10, 20, 30 and 40 of its four balances.
LocalGameWorld::Role Holding()
{
	LocalGameWorld::Role role;
	role.base.set_gold(10);
	role.base.set_money(20);
	role.base.set_energy(30);
	role.base.set_sounum(40);
	return role;
}

std::vector<uint32_t> All(const LocalGameWorld::Role &role)
{
	return {role.base.gold(), role.base.money(), role.base.energy(), role.base.sounum()};
}

TEST(RoleBalances, EachBalanceIsItsOwnField)
{
	for(size_t k = 0; k < std::size(Balances); ++k)
	{
		SCOPED_TRACE(k);
		LocalGameWorld::Role role = Holding();
		EXPECT_EQ(RoleItems::Held(role, Balances[k]), 10u * (k + 1));
		ASSERT_TRUE(RoleItems::Spend(role, Balances[k], 1));
		RoleItems::Grant(role, Balances[k], 100);
		std::vector<uint32_t> expected = All(Holding());
		// One spent and 100 granted leave 99 more: money, at k = 1, goes 20, 19, 119, while the
		// other three must stay as Holding set them.
		expected[k] += 99;
		EXPECT_EQ(All(role), expected) << "only that balance moved";
	}
}

TEST(RoleBalances, SpendingRefusesWhatTheRoleLacksAndNeverWraps)
{
	struct Case
	{
		uint32_t held;
		uint32_t cost;
		bool spent;
		uint32_t left;
		const char *why;
	};
	// A refused spend must leave the balance alone. Taking UINT32_MAX from 1 without a check would
	// wrap to 2, and the role would seem to have paid.
	const Case cases[] = {
		{6, 6, true, 0, "exactly the cost"},
		{7, 6, true, 1, "more than the cost"},
		{5, 6, false, 5, "one short"},
		{0, 0, true, 0, "nothing costs nothing"},
		{0, 1, false, 0, "an empty balance"},
		{1, UINT32_MAX, false, 1, "a cost that would wrap"},
		{UINT32_MAX, UINT32_MAX, true, 0, "the whole of the largest balance"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		LocalGameWorld::Role role;
		role.base.set_money(c.held);
		EXPECT_EQ(RoleItems::Spend(role, Balance::Money, c.cost), c.spent);
		EXPECT_EQ(role.base.money(), c.left);
		uint32_t count = c.held;
		EXPECT_EQ(LocalGameWorld::Spend(count, c.cost), c.spent) << "the same for any count";
		EXPECT_EQ(count, c.left);
	}
}

TEST(RoleBalances, GrantingHoldsAtTheTop)
{
	const struct
	{
		// UINT32_MAX - 1 plus 2 would wrap to 0, so a grant that overflows has to stop at
		// UINT32_MAX instead.
		uint32_t held, amount, after;
	} cases[] = {{10, 5, 15}, {UINT32_MAX - 1, 1, UINT32_MAX}, {UINT32_MAX - 1, 2, UINT32_MAX}, {UINT32_MAX, UINT32_MAX, UINT32_MAX}};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.amount);
		LocalGameWorld::Role role;
		role.base.set_energy(c.held);
		RoleItems::Grant(role, Balance::Energy, c.amount);
		EXPECT_EQ(role.base.energy(), c.after);
	}
}

TEST(RoleCards, AddedCardsTakeTheIdxAfterTheHighestHeld)
{
	ShippedTables tables;
	ASSERT_TRUE(tables.isLoaded());
	LocalGameWorld::Role role;
	EXPECT_EQ(RoleItems::AddCard(role, 2001, 1, 1).idx(), 1u) << "the first card of a role";
	// Pushed directly, this leaves a gap: the role holds idx 1 and 7. Numbering by count would
	// give the next card 3, and after removals could repeat an idx still in use.
	role.cards.push_back(RoleItems::NewCard(7, 2002, 1, 0));
	const Common::StCardInfo &added = RoleItems::AddCard(role, 2003, 12, 0);
	EXPECT_EQ(added.idx(), 8u) << "above 7, not after the count";
	EXPECT_EQ(role.cards.size(), 3u);

	const Common::StCardInfo &kept = role.cards.back();
	const CardsItem row = CardsItemConfig::GetInstance()->FindCards(2003);
	EXPECT_EQ(kept.cardid(), 2003u);
	EXPECT_EQ(kept.level(), 12u);
	EXPECT_EQ(kept.place(), 0u) << "in reserve";
	EXPECT_EQ(kept.isbag(), 2u) << "as the client tells a reserve card";
	EXPECT_EQ(role.cards.front().isbag(), 1u) << "a formation card";
	// Level 1 has the row's plain hp, so level 12 has grown 11 times.
	EXPECT_EQ(kept.hp(), static_cast<uint32_t>(row.hp + row.hp_add * 11)) << "grown to its level";
	EXPECT_EQ(kept.fighting(), LocalGameWorld::Fighting(kept.hp(), kept.atk(), kept.def(), kept.gas()));
}

TEST(DailyCount, StartsAgainOnANewDay)
{
	WorldRole::DailyCount tries;
	EXPECT_EQ(tries.On(2026100), 0u);
	tries.Add(2026100);
	tries.Add(2026100, 2);
	EXPECT_EQ(tries.On(2026100), 3u);
	EXPECT_EQ(tries.On(2026101), 0u) << "the next day";
	tries.Add(2026101);
	EXPECT_EQ(tries.On(2026101), 1u) << "counted from 0 again";
	// Counting on the new day gave up the old day's 3; only one day's count is held.
	EXPECT_EQ(tries.On(2026100), 0u);
	// The count is already 1 here, so adding UINT32_MAX would wrap it to 0 and hand the day's
	// tries back.
	tries.Add(2026101, UINT32_MAX);
	EXPECT_EQ(tries.On(2026101), UINT32_MAX) << "held at the top";
}

// Ladder and Counter exist only as two distinct types to look up by. The vector in Ladder would
// show a copy that still shared its data with the original.
struct Ladder
{
	std::vector<uint32_t> ranks;
};
struct Counter
{
	int value = 0;
};

TEST(PartStore, KeepsOneRecordOfEachTypeAndCopiesThemAll)
{
	PartStore parts;
	EXPECT_EQ(parts.Find<Ladder>(), nullptr) << "nothing before its first use";
	parts.Get<Ladder>().ranks = {3, 1};
	parts.Get<Counter>().value = 5;
	EXPECT_EQ(parts.Get<Ladder>().ranks, (std::vector<uint32_t>{3, 1})) << "the same record again";
	ASSERT_NE(parts.Find<Counter>(), nullptr);
	EXPECT_EQ(parts.Find<Counter>()->value, 5);

	// A copy is a record of its own: a role copied and changed leaves the original.
	PartStore copy = parts;
	copy.Get<Ladder>().ranks.push_back(9);
	copy.Get<Counter>().value = 6;
	EXPECT_EQ(parts.Get<Ladder>().ranks.size(), 2u);
	EXPECT_EQ(parts.Get<Counter>().value, 5);
	// Both stores already hold these records, so assignment has to replace the old values, 5 with
	// 6, rather than keep them.
	parts = copy;
	EXPECT_EQ(parts.Get<Counter>().value, 6);
	EXPECT_EQ(copy.Get<Ladder>().ranks, parts.Get<Ladder>().ranks);
}

} // namespace
