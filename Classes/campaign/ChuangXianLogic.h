#pragma once

#include "Classes/campaign/DungeonLogic.h"
#include "Classes/core/LogicInstance.h"

#include <cstdint>

namespace eng {
class Widget;
}

namespace Common {
class MsgBattleActivitycopyRsp;
class MsgViewActivityCopyRsp;
} // namespace Common

// The activity dungeons' network side: asks for the levels of one dungeon
// with their tries left and has the open dungeon screen list them, sends the
// fight of one level, and turns the fight reply into the player's new
// values, drops, the screen to reopen after the battle, and the battle
// itself. One instance for the process, made on first use; main thread only.
class ChuangXianLogic : public DungeonLogic, public LogicInstance<ChuangXianLogic>
{
	friend class LogicInstance<ChuangXianLogic>;

public:
	// Requests. `row` is a tapped dungeon row, which carries its dungeon id.
	void RequestChuangxian(eng::Widget *row);
	// Fights `levelId` of the dungeon shown; records it as the one fought.
	void RequestHuodongFight(uint32_t levelId);

	// Replies.
	void RequestChaungxianResult(const Common::MsgViewActivityCopyRsp &msg);
	void RequestHuodongFightResult(const Common::MsgBattleActivitycopyRsp &msg);

	// The dungeon whose levels are shown, sent with each fight.
	uint32_t currentCopyId = 0;

private:
	ChuangXianLogic();
};
