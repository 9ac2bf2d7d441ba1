/*
 * Copies a mail message into the record field by field, turning its items into RewardInfo entries
 * in the same order.
 */
#include "Classes/core/PushInfo.h"

#include "Data.Struct.pb.h"

void PushInfo::ParsePushInfo(const Common::StPushInfo &msg)
{
	idx = msg.idx();
	type = msg.type();
	fromid = msg.fromid();
	name = msg.name();
	icon = msg.icon();
	time = msg.time();
	title = msg.title();
	content = msg.content();
	open = msg.open();
	for(const Common::StItemInfo &item : msg.items())
		rewards.push_back(RewardInfo{item.id(), item.num()});
}
