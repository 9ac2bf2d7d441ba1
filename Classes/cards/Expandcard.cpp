/*
 * Copies a cultivation proposal out of its protobuf record, overwriting every field the struct
 * held.
 */
#include "Classes/cards/Expandcard.h"

#include "Data.Struct.pb.h"

void Expandcard::paseMsg(const Common::StExpandCard &msg)
{
	cardidx = msg.cardidx();
	attrtype1 = msg.attrtype1();
	value1 = msg.value1();
	attrtype2 = msg.attrtype2();
	value2 = msg.value2();
	skillid = msg.skillid();
}
