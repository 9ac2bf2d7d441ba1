#pragma once

#include "server/WorldRole.h"

#include <cstdint>
#include <vector>

class CommandTable;

namespace Common {
class MsgUserLoginRsp;
}

// The events and the daily login reward on the local world, for the role the
// caller's session entered. Events (4001): the rows of the event table by
// player level, VIP level and recharge, and the first-recharge gift, each
// granted once; free energy in the two energy hours of the server's day,
// once an hour band for everyone and once a day more per VIP row. The daily
// reward (3205 to 3210): once a day the coins of the role's level and VIP
// level, and a lottery of nine prizes drawn from the world's seeded source,
// of which the day's draws are granted when the list is handed out (the
// client reveals them one tap at a time without asking again).
//
// What counts as recharged: the local server takes no payment. A role's
// recharge total is what its VIP level costs (VIPcost.xml), so the recharge
// rows follow the VIP level; the first-recharge gift follows the role's
// recharge flag (StUserBase::isrecharge), which a new role holds and the
// gift's claim clears.
namespace EventCommands {

void Register(CommandTable &table);

// Claim results of 4002, as the client reads them.
constexpr uint32_t Granted = 0;
constexpr uint32_t AlreadyClaimed = 1;
constexpr uint32_t NotMet = 2;
// Draw and coin results of 3208 and 3210: nothing left today.
constexpr uint32_t NothingLeft = 1;

// Error numbers of the common error reply; the client shows the language
// text of each. An event id the table lacks, a claim of another pack type
// than its row's, or an energy row outside 0 to 4.
constexpr uint32_t NoSuchEventError = 10801;

// Pack types of 4001.
constexpr uint32_t RechargePack = 1;
constexpr uint32_t VipPack = 2;
constexpr uint32_t FirstRechargePack = 3;
constexpr uint32_t LevelPack = 4;
constexpr uint32_t EnergyPack = 5;

// Free energy: the hour bands of the local day it is handed out in (from
// the first hour up to the last, not included), and the VIP level each
// energy row asks for (row 0 asks none and is claimed once a band).
struct EnergyHours
{
	int from;
	int to;
};
constexpr EnergyHours EnergyBands[] = {{12, 14}, {18, 20}};
constexpr uint32_t EnergyRowVip[] = {0, 1, 4, 8, 12};

// The daily reward: draws a day, prizes in the list.
constexpr uint32_t DrawsPerDay = 3;
constexpr uint32_t PrizesInList = 9;
// The day's coins: what the client shows beside them.
uint32_t DailyCoins(const Common::StUserBase &base);

// The sign-in of `role` (the enter-game reply, 1012): counts the day it
// signs in on, and fills the reply's claimed events and whether the daily
// reward is still to be had today (its coins or its draws).
void FillSignIn(WorldRole &role, Common::MsgUserLoginRsp &reply);

// The event ids the role has claimed, in claim order.
const std::vector<uint32_t> &Claimed(const WorldRole &role);

} // namespace EventCommands
