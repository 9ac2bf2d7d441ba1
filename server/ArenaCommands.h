#pragma once

#include "server/WorldRole.h"

#include <cstdint>
#include <set>
#include <vector>

class CommandTable;
class LocalGameWorld;

// The arena and the rankings on the local world. The arena is one ladder
// for the whole world: GeneratedPlayers roles made up from the world's seed
// hold its first ranks (roles of an account nobody can sign in to, so they
// stand in the rankings, take friend requests and spars like any other), and
// each role joins below the last rank on its first arena request. A role challenges a player ranked above it a few times a
// day (more for money); the fight is computed as the campaign's, and a win
// takes the opponent's rank and some score. Each day's first arena request
// pays the score of the band the role stands in (XianZhanConfig::DailyScore).
// Rank rewards are claimed once, when the role has stood at their rank or
// better; exchanges spend score. Any player's line-up can be viewed. The
// rankings list every role of the world by strength, five a page.
namespace ArenaCommands {

void Register(CommandTable &table);

constexpr uint32_t GeneratedPlayers = 30;
// The made-up roles' account. Clients register and sign in under names in
// lower case, so a name with a capital is never theirs to reach.
inline constexpr const char *LadderAccount = "Arena ladder";
constexpr uint32_t FreeChallenges = 5;
// The price of one more challenge in money, as the client's buy dialog says.
constexpr uint32_t ChallengePrice = 10;
constexpr uint32_t PurchasesPerDay = 10;
constexpr uint32_t WinScore = 10;
// The arena list shows these many ranks above the role and below it.
constexpr uint32_t ShownAbove = 5;
constexpr uint32_t ShownBelow = 2;
constexpr uint32_t RanksPerPage = 5;
constexpr uint32_t LastRankPage = 20;

// The challenge reply's rcode: the opponent no longer holds the rank asked
// for, the opponent does not stand above the role, no challenge left today.
constexpr uint32_t RankChanged = 1;
constexpr uint32_t NotAbove = 2;
constexpr uint32_t NoChallengeLeft = 3;
// The reward reply's rcode: too little score, already claimed.
constexpr uint32_t ScoreShort = 1;
constexpr uint32_t AlreadyClaimed = 3;

// Error numbers of the common error reply; the client shows the language
// text of each.
constexpr uint32_t MoneyShortError = 10601;
constexpr uint32_t PurchaseLimitError = 10602;
constexpr uint32_t NoFormationError = 10603;
constexpr uint32_t OpponentLineupError = 10604;
constexpr uint32_t NoRewardError = 10605;
constexpr uint32_t RankNotReachedError = 10606;

// The world's ladder: role ids by rank, rank 1 first.
struct ArenaLadder
{
	bool built = false;
	std::vector<uint32_t> byRank;
};

// A role's own arena state.
struct ArenaState
{
	uint32_t score = 0;
	// The best rank the role has stood at; 0 before it joined.
	uint32_t bestRank = 0;
	// The day the band's score was last paid (a LocalGameWorld::Today).
	int paidDay = 0;
	WorldRole::DailyCount challenges;
	WorldRole::DailyCount purchases;
	std::set<uint32_t> claimed;
	// Roles that beat this one and took its rank: its list offers revenge.
	std::set<uint32_t> revenge;
};

} // namespace ArenaCommands
