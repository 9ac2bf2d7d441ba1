/*
 * Checks how a mail record is filled from its protocol message: attachments become rewards in
 * message order, repeats included, and are added after those the record already holds.
 */
#include "Classes/core/PushInfo.h"

#include <gtest/gtest.h>

#include "Data.Struct.pb.h"

namespace {
Common::StPushInfo Mail()
{
	Common::StPushInfo msg;
	msg.set_idx(31);
	msg.set_type(2);
	msg.set_fromid(880);
	msg.set_name("云游子");
	msg.set_icon(1001);
	msg.set_time(1700000000);
	msg.set_title("切磋");
	msg.set_content("明日再战");
	msg.set_open(1);
	// The ids are unsorted and one repeats, so sorting or merging would show. The amount follows
	// from the id: 1002 gives 2.
	for(uint32_t id : {1002u, 1001u, 1002u})
	{
		Common::StItemInfo *item = msg.add_items();
		item->set_id(id);
		item->set_num(id - 1000);
	}
	return msg;
}
}

TEST(PushInfo, TakesTheAttachmentsInOrder)
{
	PushInfo mail;
	mail.ParsePushInfo(Mail());
	ASSERT_EQ(mail.rewards.size(), 3u);
	EXPECT_EQ(mail.rewards[0].id, 1002u);
	EXPECT_EQ(mail.rewards[0].num, 2u);
	EXPECT_EQ(mail.rewards[1].id, 1001u);
	EXPECT_EQ(mail.rewards[1].num, 1u);
	EXPECT_EQ(mail.rewards[2].id, 1002u);
}

TEST(PushInfo, AttachmentsAddToThoseAlreadyHeld)
{
	PushInfo mail;
	mail.rewards.push_back(RewardInfo{7, 70});
	mail.ParsePushInfo(Mail());
	ASSERT_EQ(mail.rewards.size(), 4u);
	EXPECT_EQ(mail.rewards[0].id, 7u);
	EXPECT_EQ(mail.rewards[1].id, 1002u);

	PushInfo bare;
	bare.ParsePushInfo(Common::StPushInfo());
	EXPECT_TRUE(bare.rewards.empty());
	EXPECT_TRUE(bare.title.empty());
}
