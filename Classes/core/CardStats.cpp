/*
 * Builds a fresh stats block from a card record; the other card fields are left to the caller.
 */
#include "Classes/core/CardStats.h"

#include "Data.Struct.pb.h"

CardStats CardStats::FromRecord(const Common::StCardInfo &msg)
{
	CardStats stats;
	stats.quality = msg.quality();
	stats.stage = msg.stage();
	stats.race = msg.race();
	stats.atk = msg.atk();
	stats.def = msg.def();
	stats.hp = msg.hp();
	stats.gas = msg.gas();
	return stats;
}
