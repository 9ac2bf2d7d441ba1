/*
 * Checks the lookup from a command id to the protobuf message that travels as its body. Prototype
 * gives a shared instance and New a fresh one that the caller owns, and both must agree on the
 * type or both give null. The tests take fixed lists of ids with and without a body, then walk the
 * whole command enum and compare what it reaches with the messages declared in the schema file.
 */
#include "Classes/protocol/CommandBodies.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

using google::protobuf::Descriptor;

// Every reply the client dispatches, with the body its handler parses.
TEST(CommandBodies, EveryHandledReplyNamesItsBody)
{
	struct Case
	{
		int cmd;
		const char *body;
	};
	// The names are compared as text with the schema's full names, so they must keep its exact
	// spelling: 3046 has to give "Common.MsgSocailActionRsp".
	const Case cases[] = {
	    {1007, "MsgRegisterAccountRsp"},
	    {1009, "MsgAccountLoginRsp"},
	    {1010, "MsgCommReturnRsp"},
	    {1012, "MsgUserLoginRsp"},
	    {1014, "MsgUserCreateRsp"},
	    {1016, "MsgUserRandNameRsp"},
	    {3004, "MsgReplaceCardRsp"},
	    {3011, "MsgCopyInfoRsp"},
	    {3013, "MsgCopyLevelFightReport"},
	    {3015, "MsgArenaRsp"},
	    {3017, "MsgArenaChallengeRsp"},
	    {3019, "MsgArenaScoreRsp"},
	    {3021, "MsgArenaRewardRsp"},
	    {3023, "MsgArenaGetRewardRsp"},
	    {3037, "MsgSocialViewSquadRsp"},
	    {3040, "MsgSocialGetRelationRsp"},
	    {3043, "MsgSocialSearchRsp"},
	    {3045, "MsgFightBeginNotify"},
	    {3046, "MsgSocailActionRsp"},
	    {3051, "MsgCardBagRsp"},
	    {3053, "MsgEquipListRsp"},
	    {3055, "MsgTransferExpRsp"},
	    {3057, "MsgItemListRsp"},
	    {3059, "MsgCardEquipPlaceRsp"},
	    {3061, "MsgViewSoulistRsp"},
	    {3063, "MsgSoulConvertRsp"},
	    {3065, "MsgUpEquipRsp"},
	    {3067, "MsgUseItemRsp"},
	    {3069, "MsgCultivateCardRsp"},
	    {3071, "MsgCultiveOkRsp"},
	    {3073, "MsgUpStageCardRsp"},
	    {3075, "MsgViewExpandCardRsp"},
	    {3077, "MsgRandomSkillRsp"},
	    {3079, "MsgOkCanelSkillRsp"},
	    {3081, "MsgPushInfoRsp"},
	    {3086, "MsgMailOperateRsp"},
	    {3101, "MsgViewRecruitRsp"},
	    {3103, "MsgGetRecruitRsp"},
	    {3105, "MsgBuyGoodsItemRsp"},
	    {3202, "MsgViewActivityCopyRsp"},
	    {3204, "MsgBattleActivitycopyRsp"},
	    {3206, "MsgViewLoginRewardRsp"},
	    {3208, "MsgGetRewardPackRsp"},
	    {3210, "MsgGetRewardGlodRsp"},
	    {3227, "MsgFenjieRsp"},
	    {3229, "ViewRankRsp"},
	    {3251, "MsgUserBaseInfoRsp"},
	    {4002, "MsgGetHuodongRsp"},
	    {5001, "MsgGmCommandRsp"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.cmd);
		const google::protobuf::Message *prototype = CommandBodies::Prototype(c.cmd);
		ASSERT_NE(prototype, nullptr);
		EXPECT_EQ(prototype->GetDescriptor()->full_name(), std::string("Common.") + c.body);

		std::unique_ptr<google::protobuf::Message> fresh = CommandBodies::New(c.cmd);
		ASSERT_NE(fresh, nullptr);
		// New must not hand out the shared prototype: the unique_ptr would delete it, and parsing
		// into it would change what later lookups see.
		EXPECT_NE(fresh.get(), prototype);
		EXPECT_EQ(fresh->GetDescriptor(), prototype->GetDescriptor());
		// A new body has no field set, and unset fields take no bytes, so its size is zero.
		EXPECT_EQ(fresh->ByteSizeLong(), 0u);
	}
}

TEST(CommandBodies, IdsWithoutABodyAndNumbersOutsideTheEnumGiveNothing)
{
	// Zero, a negative number and 65535 are among these, so the lookup has to cope with an id far
	// outside its range and answer null.
	for(int cmd : {0, 1, 1000, 1005, 3033, 3082, 3083, 3084, 3107, -1, 2, 3005, 5002, 65535})
	{
		SCOPED_TRACE(cmd);
		EXPECT_EQ(CommandBodies::Prototype(cmd), nullptr);
		EXPECT_EQ(CommandBodies::New(cmd), nullptr);
	}
}

// Walks every command id: one body serves two ids, and exactly these
// messages travel under none (a pairing by likeness of name would be wrong).
TEST(CommandBodies, EveryBodyButTheUnpairedOnesHasAnId)
{
	const google::protobuf::EnumDescriptor *ids = Common::EnumCsCmdType_descriptor();
	// Holds descriptors rather than ids, so a body shared by two ids, as with 3002 and 3045, is
	// counted once.
	std::set<const Descriptor *> named;
	// The loop index is the place in the enum's declaration; number() turns it into the command id
	// that Prototype expects.
	for(int i = 0; i < ids->value_count(); ++i)
		if(const google::protobuf::Message *prototype = CommandBodies::Prototype(ids->value(i)->number()))
			named.insert(prototype->GetDescriptor());
	EXPECT_EQ(CommandBodies::Prototype(3002), CommandBodies::Prototype(3045));
	EXPECT_EQ(CommandBodies::Prototype(3045)->GetDescriptor(), Common::MsgFightBeginNotify::descriptor());

	const google::protobuf::FileDescriptor *bodies = Common::MsgClinetRegister::descriptor()->file();
	std::set<std::string> unnamed;
	for(int i = 0; i < bodies->message_type_count(); ++i)
		if(!named.count(bodies->message_type(i)))
			unnamed.insert(bodies->message_type(i)->name());
	// The two results cover the whole file together: 113 bodies with an id and the 9 listed below
	// make 122 messages. A new message changes one of them.
	EXPECT_EQ(named.size(), 113u);
	EXPECT_EQ(unnamed,
	          (std::set<std::string>{"MsgClinetRegister", "MsgItemAddNotify", "MsgItemUserReq",
	                                 "MsgUserUpdatePlayerReq", "MsgUserUpdatePlayerRsp", "MsgUserUpdateCardDetailReq",
	                                 "MsgUserUpdateCardDetailRsp", "MsgUserHornItemReq", "MsgBuyVipItemRsq"}));
}

} // namespace
