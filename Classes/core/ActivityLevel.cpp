/*
 * Overwrites a stage's id and count from its protobuf message.
 */
#include "Classes/core/ActivityLevel.h"

#include "Data.Struct.pb.h"

void ActivityLevel::paseMsg(const Common::StActivityLevel &msg)
{
	levelid = msg.levelid();
	num = msg.num();
}
