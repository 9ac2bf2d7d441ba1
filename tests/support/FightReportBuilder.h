#pragma once

#include "Cmd.CS.pb.h"
#include "Data.Struct.pb.h"

#include <cstdint>
#include <string>

// Builds a fight as the server reports it: both sides' cards, the result
// and the rounds of attacks with their effects, in the spar notice's shape
// (mycards, dstcards, result, proc), which every fight reply shares.
//
//   FightReportBuilder report;
//   report.Own(101, 2001, 1, 500).Enemy(201, 2002, 1, 300);
//   report.Round().Attack(101, 1001).Hit(201, 250, 50);
class FightReportBuilder
{
public:
	// A card of the player's side or the enemy's: quality 3, race 1, level 10.
	FightReportBuilder &Own(uint32_t idx, uint32_t cardid, uint32_t place, uint32_t hp);
	FightReportBuilder &Enemy(uint32_t idx, uint32_t cardid, uint32_t place, uint32_t hp);
	// The last card added, to change its other fields.
	Common::StCardInfo &LastCard() { return *last; }
	FightReportBuilder &Result(uint32_t stars);
	// A new round; the attacks that follow belong to it.
	FightReportBuilder &Round();
	// A new attack of the current round (a round is opened when none is).
	FightReportBuilder &Attack(uint32_t attacker, uint32_t skillid, uint32_t hp = 0);
	// An effect of the current attack: the struck card, its HP after the hit,
	// the number shown, the kind of hit and a one-shot animation's skill.
	FightReportBuilder &Hit(uint32_t target, uint32_t hp, uint32_t damage, uint32_t event = 1, uint32_t skillid = 0);

	const Common::MsgFightBeginNotify &Get() const { return fight; }
	// Reads a fight kept as protobuf text; false (and a message) when the file
	// is missing or does not parse.
	static bool Load(const std::string &path, Common::MsgFightBeginNotify &fight, std::string &error);

private:
	Common::StCardInfo &AddCard(bool own, uint32_t idx, uint32_t cardid, uint32_t place, uint32_t hp);

	Common::MsgFightBeginNotify fight;
	Common::StCardInfo *last = nullptr;
	Common::StFightRound *round = nullptr;
	Common::StFightAttack *attack = nullptr;
};
