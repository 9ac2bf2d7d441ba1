#pragma once

#include "Cmd.CS.pb.h"

#include <cstdint>

// A campaign fight report (3013) as the server sends it: the stars won
// (0: lost), the player's new values, the two sides and one round in which
// the first own card strikes the first enemy, to 0 HP on a win. Each call
// changes one thing and returns the builder.
class LevelReportBuilder
{
public:
	explicit LevelReportBuilder(uint32_t stars);

	// One more card of a side: 900 HP, attack 180.
	LevelReportBuilder &Own(uint32_t idx, uint32_t cardId, uint32_t place);
	LevelReportBuilder &Enemy(uint32_t idx, uint32_t cardId, uint32_t place);
	// The player's level, experience and energy after the fight.
	LevelReportBuilder &Values(uint32_t level, uint32_t exp, uint32_t energy);
	// A material drop: `num` of item `id` on the stack `uid`.
	LevelReportBuilder &Material(uint32_t uid, uint32_t id, uint32_t num);

	// The report, its round filled from the first card of each side.
	Common::MsgCopyLevelFightReport Get() const;

private:
	Common::MsgCopyLevelFightReport report;
};
