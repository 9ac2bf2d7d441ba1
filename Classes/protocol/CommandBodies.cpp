/*
 * Maps a command id to the protobuf message type that its body uses. A sorted table pairs each id
 * with the default instance of its generated class; Prototype finds the row by binary search, and
 * New asks the instance it finds for a fresh message of the same type. Code that has only a number
 * can thus get a message of the right class without naming that class. An id with no row gives
 * null from both methods.
 */
#include "Classes/protocol/CommandBodies.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <iterator>

namespace
{

// One id and its message type. Several rows may point to the same type, but each id should appear
// once: the search stops at the first of equal ids, so a second row would never be found.
struct Row
{
	int cmd;
	// Not owned. It points to the default instance that the generated code keeps for the whole
	// run, so rows need no cleanup, and it is const because everyone using that type shares the
	// one instance.
	const google::protobuf::Message *body;
};

// Sorted by command id. Ids without a body (0, 1, 1000, 1005, 3033, 3082,
// 3083, 3084, 3107) have no row; 3002 and 3045 share the fight report.
const Row *Rows(size_t &count)
{
	// Built on the first call and kept from then on. Being local to the function, it does not
	// depend on the order in which other files set up their globals. A new row must go in at its
	// numeric place: the lookup halves the range on the assumption that ids rise, and a row out of
	// order can make itself or its neighbours impossible to find, with no error at build time.
	static const Row rows[] = {
	    {1001, &Common::MsgTellChangeGate::default_instance()},
	    {1002, &Common::MsgClientReqAuth::default_instance()},
	    {1003, &Common::MsgAuthResult::default_instance()},
	    {1004, &Common::MsgLoginAgain::default_instance()},
	    {1006, &Common::MsgRegisterAccount::default_instance()},
	    {1007, &Common::MsgRegisterAccountRsp::default_instance()},
	    {1008, &Common::MsgAccountLogin::default_instance()},
	    {1009, &Common::MsgAccountLoginRsp::default_instance()},
	    {1010, &Common::MsgCommReturnRsp::default_instance()},
	    {1011, &Common::MsgUserLoginReq::default_instance()},
	    {1012, &Common::MsgUserLoginRsp::default_instance()},
	    {1013, &Common::MsgUserCreateReq::default_instance()},
	    {1014, &Common::MsgUserCreateRsp::default_instance()},
	    {1015, &Common::MsgUserRandNameReq::default_instance()},
	    {1016, &Common::MsgUserRandNameRsp::default_instance()},
	    {3001, &Common::MsgFightBeginReq::default_instance()},
	    {3002, &Common::MsgFightBeginNotify::default_instance()},
	    {3003, &Common::MsgReplaceCardReq::default_instance()},
	    {3004, &Common::MsgReplaceCardRsp::default_instance()},
	    {3010, &Common::MsgGetCopyInfoReq::default_instance()},
	    {3011, &Common::MsgCopyInfoRsp::default_instance()},
	    {3012, &Common::MsgCopyLevelFightReq::default_instance()},
	    {3013, &Common::MsgCopyLevelFightReport::default_instance()},
	    {3014, &Common::MsgArenaListReq::default_instance()},
	    {3015, &Common::MsgArenaRsp::default_instance()},
	    {3016, &Common::MsgArenaChallengeReq::default_instance()},
	    {3017, &Common::MsgArenaChallengeRsp::default_instance()},
	    {3018, &Common::MsgArenaScoreReq::default_instance()},
	    {3019, &Common::MsgArenaScoreRsp::default_instance()},
	    {3020, &Common::MsgArenaRewardReq::default_instance()},
	    {3021, &Common::MsgArenaRewardRsp::default_instance()},
	    {3022, &Common::MsgArenaGetRewardReq::default_instance()},
	    {3023, &Common::MsgArenaGetRewardRsp::default_instance()},
	    {3031, &Common::MsgSocialAddFriendReq::default_instance()},
	    {3032, &Common::MsgSocialDelFriendReq::default_instance()},
	    {3034, &Common::MsgSocialSendEnergyReq::default_instance()},
	    {3035, &Common::MsgSocialRecvEnergyReq::default_instance()},
	    {3036, &Common::MsgSocialViewSquadReq::default_instance()},
	    {3037, &Common::MsgSocialViewSquadRsp::default_instance()},
	    {3039, &Common::MsgSocialGetRelationReq::default_instance()},
	    {3040, &Common::MsgSocialGetRelationRsp::default_instance()},
	    {3041, &Common::MsgSocialProcAddinfoReq::default_instance()},
	    {3042, &Common::MsgSocialSearchReq::default_instance()},
	    {3043, &Common::MsgSocialSearchRsp::default_instance()},
	    {3044, &Common::MsgSocialFightReq::default_instance()},
	    {3045, &Common::MsgFightBeginNotify::default_instance()},
	    {3046, &Common::MsgSocailActionRsp::default_instance()},
	    {3050, &Common::MsgCardBagReq::default_instance()},
	    {3051, &Common::MsgCardBagRsp::default_instance()},
	    {3052, &Common::MsgEquipListReq::default_instance()},
	    {3053, &Common::MsgEquipListRsp::default_instance()},
	    {3054, &Common::MsgTransferExpReq::default_instance()},
	    {3055, &Common::MsgTransferExpRsp::default_instance()},
	    {3056, &Common::MsgItemListReq::default_instance()},
	    {3057, &Common::MsgItemListRsp::default_instance()},
	    {3058, &Common::MsgCardEquipPlaceReq::default_instance()},
	    {3059, &Common::MsgCardEquipPlaceRsp::default_instance()},
	    {3060, &Common::MsgViewSoulistReq::default_instance()},
	    {3061, &Common::MsgViewSoulistRsp::default_instance()},
	    {3062, &Common::MsgSoulConvertReq::default_instance()},
	    {3063, &Common::MsgSoulConvertRsp::default_instance()},
	    {3064, &Common::MsgUpEquipReq::default_instance()},
	    {3065, &Common::MsgUpEquipRsp::default_instance()},
	    {3066, &Common::MsgUseItemReq::default_instance()},
	    {3067, &Common::MsgUseItemRsp::default_instance()},
	    {3068, &Common::MsgCultivateCardReq::default_instance()},
	    {3069, &Common::MsgCultivateCardRsp::default_instance()},
	    {3070, &Common::MsgCultiveOkReq::default_instance()},
	    {3071, &Common::MsgCultiveOkRsp::default_instance()},
	    {3072, &Common::MsgUpStageCardReq::default_instance()},
	    {3073, &Common::MsgUpStageCardRsp::default_instance()},
	    {3074, &Common::MsgViewExpandCardReq::default_instance()},
	    {3075, &Common::MsgViewExpandCardRsp::default_instance()},
	    {3076, &Common::MsgRandomSkillReq::default_instance()},
	    {3077, &Common::MsgRandomSkillRsp::default_instance()},
	    {3078, &Common::MsgOkCanelSkillReq::default_instance()},
	    {3079, &Common::MsgOkCanelSkillRsp::default_instance()},
	    {3080, &Common::MsgPushInfoReq::default_instance()},
	    {3081, &Common::MsgPushInfoRsp::default_instance()},
	    {3085, &Common::MsgMailOperateReq::default_instance()},
	    {3086, &Common::MsgMailOperateRsp::default_instance()},
	    {3100, &Common::MsgViewRecruitReq::default_instance()},
	    {3101, &Common::MsgViewRecruitRsp::default_instance()},
	    {3102, &Common::MsgGetRecruitReq::default_instance()},
	    {3103, &Common::MsgGetRecruitRsp::default_instance()},
	    {3104, &Common::MsgBuyGoodsItemReq::default_instance()},
	    {3105, &Common::MsgBuyGoodsItemRsp::default_instance()},
	    {3106, &Common::MsgBuyVipItemReq::default_instance()},
	    {3201, &Common::MsgViewActivityCopyReq::default_instance()},
	    {3202, &Common::MsgViewActivityCopyRsp::default_instance()},
	    {3203, &Common::MsgBattleActivitycopyReq::default_instance()},
	    {3204, &Common::MsgBattleActivitycopyRsp::default_instance()},
	    {3205, &Common::MsgViewLoginRewardReq::default_instance()},
	    {3206, &Common::MsgViewLoginRewardRsp::default_instance()},
	    {3207, &Common::MsgGetRewardPackReq::default_instance()},
	    {3208, &Common::MsgGetRewardPackRsp::default_instance()},
	    {3209, &Common::MsgGetRewardGlodReq::default_instance()},
	    {3210, &Common::MsgGetRewardGlodRsp::default_instance()},
	    {3220, &Common::MsgGetTaskReq::default_instance()},
	    {3221, &Common::MsgGetTaskRsp::default_instance()},
	    {3222, &Common::MsgGetTaskRewardReq::default_instance()},
	    {3223, &Common::MsgGetTaskRewardRsp::default_instance()},
	    {3224, &Common::MsgNewTaskReq::default_instance()},
	    {3225, &Common::MsgNewTaskRsp::default_instance()},
	    {3226, &Common::MsgFenjieReq::default_instance()},
	    {3227, &Common::MsgFenjieRsp::default_instance()},
	    {3228, &Common::ViewRankReq::default_instance()},
	    {3229, &Common::ViewRankRsp::default_instance()},
	    {3250, &Common::MsgUserBaseInfoReq::default_instance()},
	    {3251, &Common::MsgUserBaseInfoRsp::default_instance()},
	    {4001, &Common::MsgGetHuodongRep::default_instance()},
	    {4002, &Common::MsgGetHuodongRsp::default_instance()},
	    {5000, &Common::MsgGmCommandReq::default_instance()},
	    {5001, &Common::MsgGmCommandRsp::default_instance()},
	};
	// Taken from the array itself, so adding or removing a row needs no second change.
	count = std::size(rows);
	return rows;
}

} // namespace

// Returns the shared instance, which the caller must neither change nor delete; it serves to
// identify the type or to make new messages from. For a message to fill in, use New.
const google::protobuf::Message *CommandBodies::Prototype(int cmd)
{
	size_t count = 0;
	const Row *rows = Rows(count);
	const Row *end = rows + count;
	// Finds the first row whose id is not below cmd, which is either the wanted row or the place
	// where it would stand. The comparison takes a row on the left and a plain id on the right,
	// the order in which lower_bound passes them.
	const Row *row = std::lower_bound(rows, end, cmd, [](const Row &r, int id) { return r.cmd < id; });
	// The end test must come first, since end points past the last row and may not be read. For
	// 5002 the search runs to the end and gives null. For 1005, which has no row, it stops at
	// 1006; the ids differ, so the answer is null and not the neighbour's type. For 1006 it stops
	// at the same row and returns its body.
	return row != end && row->cmd == cmd ? row->body : nullptr;
}

// Makes an empty message, with no fields set, on the heap; the caller owns it through the returned
// pointer. For example, 5000 gives a new MsgGmCommandReq behind the base class pointer. Each call
// makes a separate object, so filling one in does not affect another or the shared prototype.
std::unique_ptr<google::protobuf::Message> CommandBodies::New(int cmd)
{
	const google::protobuf::Message *prototype = Prototype(cmd);
	// An unknown id becomes an empty pointer and not an exception, so callers have to test the
	// result before parsing into it.
	return std::unique_ptr<google::protobuf::Message>(prototype ? prototype->New() : nullptr);
}
