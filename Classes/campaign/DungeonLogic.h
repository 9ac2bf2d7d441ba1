#pragma once

#include "Classes/core/Cailiao.h"
#include "Classes/core/Cards.h"
#include "Classes/core/Goods.h"

#include <cstdint>
#include <vector>

namespace Common {
class StCardInfo;
class StEquipInfo;
class StFightProcess;
class StItemObj;
} // namespace Common

namespace google {
namespace protobuf {
template <typename T>
class RepeatedPtrField;
} // namespace protobuf
} // namespace google

// What the campaign and the activity dungeons share of a fight the server
// computed: the lists of the last fight (both sides, the drops, the cards
// that levelled up), the filing of the drops into the player's inventory and
// the start of the battle with its rewards. The fought level, the pass flag,
// the panel to reopen and the level gain go with the battle it starts
// (BattleStart::Context), so they reach the battle and the next hub only
// when a battle plays.
class DungeonLogic
{
public:
	DungeonLogic(const DungeonLogic &) = delete;
	DungeonLogic &operator=(const DungeonLogic &) = delete;

	// Level id of the last fight request: the battle's checkpoint.
	int currentLevelId = 0;
	// Layer tag of the panel the hub reopens after the last fight's battle;
	// 0 for none.
	int returnLayerTag = 0;
	// Level in the last fight reply minus the level before it.
	int levelGain = 0;
	// The pass flag of the last fight reply; only the activity dungeons'
	// replies carry one, which their battle shows.
	bool ispassed = false;

	// The last fight, until the next fight reply.
	std::vector<Cards> myCards;
	std::vector<Cards> enemyCards;
	std::vector<Cards> dropCards;
	std::vector<Goods> dropEquips;
	std::vector<Cailiao> dropItems;
	std::vector<Cards> upLevelCards;

protected:
	using CardRecords = google::protobuf::RepeatedPtrField<Common::StCardInfo>;

	// `reopensInTutorial`: the hub reopens this logic's panel after a battle
	// while the tutorial runs too.
	explicit DungeonLogic(bool reopensInTutorial);
	~DungeonLogic() = default;

	// The reply's level minus the level before it, worked out in 64 bits
	// (both are unsigned 32-bit values) and kept within an int.
	static int LevelGain(uint32_t replied, uint32_t before);
	// The player's souls with a drop added; they stop at the largest count
	// instead of wrapping round to a few.
	static uint32_t AddSouls(uint32_t held, uint32_t gained);
	// The new level and experience of a won fight, each taken only when the
	// reply carries it: a field left out keeps the player's value.
	template <class Reply>
	static void TakeLevelAndExp(const Reply &msg, uint32_t &level, uint32_t &exp)
	{
		if(msg.has_level())
			level = msg.level();
		if(msg.has_exp())
			exp = msg.exp();
	}

	// Empties the lists of the last fight.
	void ClearFight();
	// myCards: the formation as it stands (cards with a place), by place.
	void TakeFormation();
	// A fight whose reply lacks either side cannot be shown: false, with a
	// log line naming `what`, and nothing of the reply's cards is taken.
	static bool HasBothSides(const CardRecords &own, const CardRecords &enemy, const char *what);
	// The reply's own cards replace (or join) the held ones; the enemy cards
	// become enemyCards.
	void TakeCards(const CardRecords &own, const CardRecords &enemy);
	// A dropped piece is listed, and filed unless the player holds its uid.
	void FileEquipment(const Common::StEquipInfo &msg);
	// A dropped card is listed and joins the collection (replacing a held
	// card with the same idx).
	void FileCard(const Common::StCardInfo &msg);
	// A material drop: `num` is the count gained, added to the stack with
	// that uid; the name comes from the item table.
	void FileMaterial(const Common::StItemObj &msg);
	// Lists the cards that levelled up, storing them in the collection when
	// `store` is set.
	void TakeLevelUpCards(const CardRecords &cards, bool store);
	// Hands the fight and its rewards to the battle, with the level fought
	// and the way back to returnLayerTag (z 100); false, with a log line,
	// when the formation has no card to show. The reply's unsigned numbers
	// reach the battle's records as ints, the largest ones as the largest int.
	bool StartBattle(const Common::StFightProcess &report, uint32_t result, int type, uint32_t souls, uint32_t level,
		uint32_t exp, uint32_t energy, const CardRecords &levelUpCards) const;

private:
	const bool reopensInTutorial;
};
