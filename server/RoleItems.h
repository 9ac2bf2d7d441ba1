#pragma once

#include "Classes/core/CardsItemConfig.h"
#include "server/LocalGameWorld.h"

#include <array>
#include <cstdint>
#include <map>

// What a role holds and spends: the cards, pieces and stacks it is given,
// built from the card, equipment and item tables (at creation, its kit; as
// rewards), and its balances. Equipment and items share the role's one run
// of uids; cards have their own idx.
namespace RoleItems {

// The balances of the role's base record.
enum class Balance
{
	Gold,
	Money,
	Energy,
	Souls,
};
uint32_t Held(const LocalGameWorld::Role &role, Balance balance);
// Takes `amount` off the balance, once; false, taking nothing, when the role
// holds less. Never wraps below zero.
bool Spend(LocalGameWorld::Role &role, Balance balance, uint32_t amount);
// Adds `amount`, held at the top rather than wrapping round.
void Grant(LocalGameWorld::Role &role, Balance balance, uint32_t amount);

// A card of kind `cardId` at `level`, its numbers grown from the table's by
// the table's additions per level past the first; `place` 0 keeps it in
// reserve. Untrained: a card of no role.
Common::StCardInfo NewCard(uint32_t idx, uint32_t cardId, uint32_t level, uint32_t place);

// What cultivation has trained into a role's cards (role.parts), by card
// idx: the changes accepted to health, attack, defence and gas, in that
// order (a proposal's attribute types 1 to 4). Kept apart from the card's
// numbers so that a card grown again keeps them on top.
struct Training
{
	static constexpr uint32_t Types = 4;
	std::map<uint32_t, std::array<int64_t, Types>> cards;
};
// The role's card `card` at its level and stage, from its kind's row and
// its stage's row of the advancement table, with the numbers of the pieces
// it wears and the role's training of it; health stays at least 1, the
// others at least 0. Every change to a card's level, stage, pieces or
// training grows it by this.
void GrowCard(const LocalGameWorld::Role &role, Common::StCardInfo &card);
// Adds `change` to the training of the role's card `card` in attribute
// `type` (1 to 4) and grows the card; false, changing nothing, for another
// type.
bool Train(LocalGameWorld::Role &role, Common::StCardInfo &card, uint32_t type, int64_t change);
// Takes the role's card `idx` away, and its training with it, so a card
// given the idx later starts untrained; false when the role holds none.
bool RemoveCard(LocalGameWorld::Role &role, uint32_t idx);
// The advancement table's row of `stage` for cards of `quality`: what the
// stage needs and adds per level. Id 0 for stage 0 and any stage the table
// lacks.
JinjieSoul StageOf(uint32_t quality, uint32_t stage);
// A new card of kind `cardId` at `level` for the role, under the idx after
// the highest it holds; `place` 0 keeps it in reserve.
Common::StCardInfo &AddCard(LocalGameWorld::Role &role, uint32_t cardId, uint32_t level, uint32_t place);
// The role's fighting power, the sum of its formation cards' (a card with
// a place), stored in its base values and returned.
uint32_t UpdateFighting(LocalGameWorld::Role &role);
// A new piece of kind `id` at its first level, filed in the role's bag.
Common::StEquipInfo &AddPiece(LocalGameWorld::Role &role, uint32_t id);
// The piece's numbers at its level, from its kind's row.
void GrowPiece(Common::StEquipInfo &piece);
// `num` more of item `id` on the role's stack of that kind (a new stack
// when it has none); the stack.
Common::StItemObj &AddItems(LocalGameWorld::Role &role, uint32_t id, uint32_t num);
// How many of item `id` the role's stacks hold together, held at the top.
uint32_t ItemsHeld(const LocalGameWorld::Role &role, uint32_t id);
// Takes `num` of item `id` from the role's stacks in order, each stack it
// empties going; false, taking nothing, when they hold fewer.
bool TakeItems(LocalGameWorld::Role &role, uint32_t id, uint32_t num);

} // namespace RoleItems
