#pragma once

#include "Data.Struct.pb.h"

#include <cstdint>

// The server's records of pieces, stacks and cards, as the inventory tests
// hand them to the client: only the fields a test names are set.
inline Common::StEquipInfo PieceRecord(uint32_t uid, uint32_t id, uint32_t place, uint32_t cardIdx = 0,
	uint32_t cardId = 0)
{
	Common::StEquipInfo record;
	record.set_uid(uid);
	record.set_id(id);
	record.set_place(place);
	record.set_level(1);
	record.set_cardidx(cardIdx);
	record.set_cardid(cardId);
	return record;
}

inline Common::StItemObj StackRecord(uint32_t uid, uint32_t id, uint32_t num)
{
	Common::StItemObj record;
	record.set_uid(uid);
	record.set_id(id);
	record.set_num(num);
	return record;
}

inline Common::StCardInfo CardRecord(uint32_t idx, uint32_t cardId)
{
	Common::StCardInfo record;
	record.set_idx(idx);
	record.set_cardid(cardId);
	record.set_level(5);
	return record;
}
