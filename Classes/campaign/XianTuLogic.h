#pragma once

#include "Classes/campaign/DungeonLogic.h"
#include "Classes/core/LogicInstance.h"

#include <cstdint>

struct Level;
struct LevelsItem;

namespace Common {
class MsgCopyInfoRsp;
class MsgCopyLevelFightReport;
} // namespace Common

// The campaign's network side: asks for the chapter progress (normal or
// elite) and opens the chapter map or the elite view from the reply, sends
// the challenge of one level, and turns the fight report into the player's
// new values, drops, stars, unlocked levels and chapters, the panel to
// reopen after the battle, and the battle itself. One instance for the
// process, made on first use; main thread only.
class XianTuLogic : public DungeonLogic, public LogicInstance<XianTuLogic>
{
	friend class LogicInstance<XianTuLogic>;

public:
	// Copy types of the progress request.
	static constexpr uint32_t NormalCopies = 1;
	static constexpr uint32_t EliteCopies = 2;

	// Requests. The normal progress opens a new chapter map; the elite one
	// refreshes the open level select. RequestChallenge records the level as
	// the one fought and sends its chapter with it.
	void RequestFuben();
	void RequestFubenElite();
	void RequestChallenge(uint32_t levelId);

	// Replies.
	void RequestFubenResult(const Common::MsgCopyInfoRsp &msg);
	void RequestChallengeResult(const Common::MsgCopyLevelFightReport &msg);

	// The normal chapter the level select shows (its elite chapter is this
	// id + 1000); set by the chapter map when a chapter is tapped.
	uint32_t currentCopyId = 0;
	// 1: the next level select opens in its elite view (it clears the flag).
	int showElite = 0;

private:
	XianTuLogic();

	// Stars and unlocks of a win on `fought`, a level of `chapter`, with `stars`.
	void RecordWin(const LevelsItem &fought, const Level &chapter, uint32_t stars);
};
