/*
 * Turns the parts of a fight reply into the lists of the last fight, the player's inventory and
 * finally a battle. The filing methods append to the lists, so a reply handler calls ClearFight
 * first, then takes the formation, the cards and the drops, and calls StartBattle last, which
 * reads what those steps left. StartBattle is const: the lists stay filled after it.
 */
#include "Classes/campaign/DungeonLogic.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/BattleStart.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"

#include "Data.Struct.pb.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Clamps instead of wrapping: 4294967295 becomes 2147483647, where a plain cast would give -1.
int ToInt(int64_t value)
{
	return static_cast<int>(
		std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The campaign's panels come back over the hub's other panels.
constexpr int ReopenZ = 100;

} // namespace

DungeonLogic::DungeonLogic(bool reopensInTutorial)
	: reopensInTutorial(reopensInTutorial)
{
}

int DungeonLogic::LevelGain(uint32_t replied, uint32_t before)
{
	// Widened before subtracting, so a lower reply gives a negative gain: 9 against 10 is -1, not
	// 4294967295.
	return ToInt(static_cast<int64_t>(replied) - static_cast<int64_t>(before));
}

uint32_t DungeonLogic::AddSouls(uint32_t held, uint32_t gained)
{
	return util::AddCapped(held, gained);
}

void DungeonLogic::ClearFight()
{
	myCards.clear();
	enemyCards.clear();
	dropCards.clear();
	dropEquips.clear();
	dropItems.clear();
	upLevelCards.clear();
}

void DungeonLogic::TakeFormation()
{
	myCards.clear();
	for(const auto &entry : PlayerCard::GetAttribute()->cardMap)
		if(entry.second.place != 0)
			myCards.push_back(entry.second);
	// The map is not ordered by place; a stable sort keeps the map's order for cards that share
	// one.
	std::stable_sort(myCards.begin(), myCards.end(), [](const Cards &a, const Cards &b) { return a.place < b.place; });
}

bool DungeonLogic::HasBothSides(const CardRecords &own, const CardRecords &enemy, const char *what)
{
	if(!own.empty() && !enemy.empty())
		return true;
	eng::log("%s: the fight reply carries %d own and %d enemy cards, no battle", what, own.size(), enemy.size());
	return false;
}

void DungeonLogic::TakeCards(const CardRecords &own, const CardRecords &enemy)
{
	PlayerCard *player = PlayerCard::GetAttribute();
	BagLogic *bag = BagLogic::GetInstance();
	for(const Common::StCardInfo &msg : own)
	{
		// Over the held card, so a piece the reply leaves out stays worn.
		Cards card = player->FindCard(msg.idx());
		bag->transToCards(msg, card);
		player->updateCardInfo(card);
	}
	for(const Common::StCardInfo &msg : enemy)
	{
		// An enemy starts from a blank card and goes into the list alone, not into the player's
		// collection.
		Cards card;
		bag->transToCards(msg, card);
		enemyCards.push_back(std::move(card));
	}
}

void DungeonLogic::FileEquipment(const Common::StEquipInfo &msg)
{
	Goods piece = PieceOf(msg);
	// Listed as a copy, because the piece itself may be moved into the bag below. A piece already
	// held still counts as a drop.
	dropEquips.push_back(piece);
	BagLogic *bag = BagLogic::GetInstance();
	if(!bag->selectedGoodsByUid(piece.uid))
		bag->increaseGoods(std::move(piece));
}

void DungeonLogic::FileCard(const Common::StCardInfo &msg)
{
	// Starts blank, unlike in TakeCards, so nothing carries over from a held card with the same
	// idx.
	Cards card;
	BagLogic::GetInstance()->transToCards(msg, card);
	PlayerCard::GetAttribute()->updateCardInfo(card);
	dropCards.push_back(std::move(card));
}

void DungeonLogic::FileMaterial(const Common::StItemObj &msg)
{
	Cailiao stack = StackOf(msg);
	BagLogic::GetInstance()->increaseMaterial(stack);
	dropItems.push_back(std::move(stack));
}

void DungeonLogic::TakeLevelUpCards(const CardRecords &cards, bool store)
{
	PlayerCard *player = PlayerCard::GetAttribute();
	for(const Common::StCardInfo &msg : cards)
	{
		// With `store` false the caller runs TakeCards first, so the card found here already has
		// the reply's values.
		Cards card = player->FindCard(msg.idx());
		BagLogic::GetInstance()->transToCards(msg, card);
		if(store)
			player->updateCardInfo(card);
		upLevelCards.push_back(std::move(card));
	}
}

bool DungeonLogic::StartBattle(const Common::StFightProcess &report, uint32_t result, int type, uint32_t souls,
	uint32_t level, uint32_t exp, uint32_t energy, const CardRecords &levelUpCards) const
{
	// myCards comes from the collection, not from the reply, so it can be empty even after
	// HasBothSides has passed.
	if(myCards.empty() || enemyCards.empty())
	{
		eng::log("fight type %d: %zu cards in the formation, %zu enemies, no battle", type, myCards.size(),
			enemyCards.size());
		return false;
	}

	// The result panel shows the numbers of the last drop of each kind, with
	// none of the texts or the pieces a card wears.
	Goods equipment;
	if(!dropEquips.empty())
	{
		const Goods &piece = dropEquips.back();
		equipment.uid = piece.uid;
		equipment.id = piece.id;
		equipment.level = piece.level;
		equipment.place = piece.place;
		equipment.cardid = piece.cardid;
		equipment.cardidx = piece.cardidx;
		equipment.atk = piece.atk;
		equipment.def = piece.def;
		equipment.hps = piece.hps;
		equipment.gas = piece.gas;
	}
	Cards card;
	if(!dropCards.empty())
	{
		card = dropCards.back();
		// `card` is a copy; the entry in dropCards keeps its pieces.
		card.weapon.reset();
		card.clothes.reset();
		card.adder.reset();
	}
	std::vector<Cailiao> materials = dropItems;
	for(Cailiao &stack : materials)
	{
		stack.pid = 0;
		stack.pval = 0;
	}
	std::vector<Cards> levelled;
	// Built from the reply alone, not from upLevelCards, whose entries were laid over the held
	// cards.
	for(const Common::StCardInfo &msg : levelUpCards)
		levelled.push_back(CardOf(msg));

	BattleStart::Context context;
	context.checkPointId = currentLevelId;
	context.passed = ispassed;
	if(returnLayerTag != 0)
		context.back.reopen = HubEntry::Panel(returnLayerTag, ReopenZ);
	context.back.inTutorial = reopensInTutorial;
	context.back.levelGain = levelGain;
	PlayerCard::GetAttribute()->FightInterface(myCards, enemyCards, report, ToInt(result), type, ToInt(souls),
		std::move(equipment), std::move(card), std::move(materials), ToInt(level), ToInt(exp), ToInt(energy),
		std::move(levelled), std::move(context));
	return true;
}
