/*
 * Copies one server record into an enemy, overwriting all its earlier values.
 */
#include "Classes/core/Enemy.h"

#include "Data.Struct.pb.h"

void Enemy::paseMsg(const Common::StOneEnemy &msg)
{
	id = msg.id();
	time = msg.time();
	name = msg.name();
	lv = msg.lv();
	cid = msg.cid();
	rank = msg.rank();
	fighting = msg.fighting();
}
