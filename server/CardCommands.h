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
// The collection's screens: advancement (souls from the advancement table,
// the card's numbers grown by its new stage), the card details, skill
// re-rolls (a few free per card, then paid 1, 3, 5 and on in premium
// currency, drawn from the pool the client's ring shows) kept or discarded,
// soul conversion into a card kind not held, and resolving a reserve card
// that wears nothing into souls of its kind.
//
// Register adds one section of rows per screen, on the helpers below;
// cultivation is the section of CardCultivation.h.
namespace CardCommands {

void Register(CommandTable &table);

// Error numbers of the common error reply; the client shows the language
// text of each. The cards' hundred is 104xx.
// A formation move into a place the role's level has not opened.
constexpr uint32_t PlaceLockedError = 10401;
// A request naming a card idx the role does not hold.
constexpr uint32_t NoSuchCardError = 10402;
// The collection's screens: an advancement for a card of level 4 or below;
// a keep or discard with no re-rolled skill waiting; a soul conversion into
// a card kind the soul or card table lacks; a re-roll for a card whose race
// has no skills to draw.
constexpr uint32_t AdvanceLevelError = 10410;
constexpr uint32_t NoRolledSkillError = 10411;
constexpr uint32_t NoSuchSoulError = 10412;
constexpr uint32_t NoSkillsError = 10413;

// What the cards keep for a role beyond its card list (role.parts).
struct CardsState
{
	// Souls held, by soul id (the card kind).
	std::map<uint32_t, uint32_t> souls;
	// When each draw kind (1 to 3, at 0 to 2) is free again, in seconds on
	// the server's clock; 0: free now.
	int64_t freeAt[3] = {};
};

// Takes the role's card `idx` away with all that is kept for it: its
// training, its re-rolls and a proposal waiting for it, so a card given the
// idx later starts afresh.
void DropCard(WorldRole &role, uint32_t idx);
// The role's card with that idx, or null.
Common::StCardInfo *FindCard(WorldRole &role, uint32_t idx);
const Common::StCardInfo *FindCard(const WorldRole &role, uint32_t idx);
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

// The collection's screens.
// Card levels above this may advance, up to the top stage.
constexpr uint32_t AdvanceAbove = 4;
constexpr uint32_t TopStage = 20;
// Free re-rolls of each card, before the paid ones.
constexpr uint32_t FreeReRolls = 3;
// Premium currency of the re-roll after `used` re-rolls of a card: 0 while
// free ones are left, then 1, 3, 5 and on, held at the top.
uint32_t ReRollCost(uint32_t used);
// The souls resolving the card gives: half of what its kind's conversion
// and its stages took, at least 1.
uint32_t ResolveSouls(const Common::StCardInfo &card);
// Results of the collection's replies: done, souls or premium currency
// short (advancement, conversion, re-roll), and the second refusal of each
// (a card at its top stage, a card kind held already).
constexpr uint32_t CollectionDone = 0;
constexpr uint32_t CollectionShort = 1;
constexpr uint32_t AdvanceOver = 2;
constexpr uint32_t ConvertHeld = 2;
// Results of resolving (3227): a formation card, a card wearing equipment.
constexpr uint32_t ResolveInFormation = 1;
constexpr uint32_t ResolveWearing = 2;

} // namespace CardCommands
