#pragma once

#include "server/WorldRole.h"

#include <cstdint>
#include <map>

class CommandTable;

// The cards on the local world, for the role the caller's session entered:
// its card bag and souls, the formation (a card moves into one of the places
// its level has opened, trading places with the card that stood there), and
// recruiting (three draw kinds, each free once its countdown on the server's
// clock has run out and otherwise paid in premium currency, drawing a card or
// souls of a kind from the soul table with the world's seeded source).
//
// Register adds one section of rows per screen; the collection's later
// commands (advancement, re-roll, soul conversion, resolving) join as
// sections of their own, on the helpers below, and cultivation is the
// section of CardCultivation.h.
namespace CardCommands {

void Register(CommandTable &table);

// Error numbers of the common error reply; the client shows the language
// text of each. The cards' hundred is 104xx.
// A formation move into a place the role's level has not opened.
constexpr uint32_t PlaceLockedError = 10401;
// A request naming a card idx the role does not hold.
constexpr uint32_t NoSuchCardError = 10402;

// What the cards keep for a role beyond its card list (role.parts).
struct CardsState
{
	// Souls held, by soul id (the card kind).
	std::map<uint32_t, uint32_t> souls;
	// When each draw kind (1 to 3, at 0 to 2) is free again, in seconds on
	// the server's clock; 0: free now.
	int64_t freeAt[3] = {};
};

// The role's card with that idx, or null.
Common::StCardInfo *FindCard(WorldRole &role, uint32_t idx);
// Souls of one kind: held, added (held at the top) and taken (false, taking
// nothing, when fewer are held). Adding raises the role's soul points as
// well, as the client counts them.
uint32_t SoulsOf(const WorldRole &role, uint32_t soulId);
void AddSouls(WorldRole &role, uint32_t soulId, uint32_t num);
bool TakeSouls(WorldRole &role, uint32_t soulId, uint32_t num);

// The seconds on the server's clock now, which the countdowns count in.
int64_t Now();

// Recruiting's three draw kinds.
struct DrawKind
{
	// Premium currency of a paid draw; the client offers it above cost - 1.
	uint32_t cost;
	// Seconds from a free draw to the next.
	uint32_t freeEvery;
	// Per cent of draws that give a card; the others give souls.
	uint32_t cardChance;
	// The qualities of the card kinds drawn, and how many souls at a time.
	uint32_t minQuality, maxQuality;
	uint32_t minSouls, maxSouls;
};
constexpr uint32_t DrawKinds = 3;
// Kind 1 to 3; null for any other.
const DrawKind *DrawKindOf(uint32_t kind);
// Results of a draw (3103).
constexpr uint32_t DrawDone = 0;
constexpr uint32_t DrawMoneyShort = 2;

} // namespace CardCommands
