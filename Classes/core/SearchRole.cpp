/*
 * Copies one friend search result from its message, field by field.
 */
#include "Classes/core/SearchRole.h"

#include "Data.Struct.pb.h"

void SearchRole::paseMsg(const Common::StSearchRole &msg)
{
	id = msg.id();
	name = msg.name();
	lv = msg.lv();
	cid = msg.cid();
	fight = msg.fight();
}
