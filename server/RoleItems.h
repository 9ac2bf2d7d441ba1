#pragma once

#include "server/LocalGameWorld.h"

#include <cstdint>

// The cards, pieces and stacks a role is given, built from the card,
// equipment and item tables: at creation (its kit) and as the rewards of
// its fights. Equipment and items share the role's one run of uids.
namespace RoleItems {

// A card of kind `cardId` at `level`, its numbers grown from the table's by
// the table's additions per level past the first; `place` 0 keeps it in
// reserve.
Common::StCardInfo NewCard(uint32_t idx, uint32_t cardId, uint32_t level, uint32_t place);
// The card's numbers at its level, from its kind's row.
void GrowCard(Common::StCardInfo &card);
// A new piece of kind `id` at its first level, filed in the role's bag.
Common::StEquipInfo &AddPiece(LocalGameWorld::Role &role, uint32_t id);
// `num` more of item `id` on the role's stack of that kind (a new stack
// when it has none); the stack.
Common::StItemObj &AddItems(LocalGameWorld::Role &role, uint32_t id, uint32_t num);

} // namespace RoleItems
