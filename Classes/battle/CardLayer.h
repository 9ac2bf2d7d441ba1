#pragma once

#include "Classes/battle/FS_CardInfo.h"
#include "Classes/battle/FS_FightInfo.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <vector>

class GameCard;

// The two rows of a battle: the player's along the bottom, the enemy's along
// the top. It builds them from the card records, lets the player's row fly
// in, then plays the attack list one entry at a time: every frame it takes
// out the cards that died, lays the rows out again and, once every card
// rests, asks the scene logic for the next step. Lives in its battle layer
// from the approach on.
class CardLayer : public eng::Layer
{
public:
	// A row's base line lies this far from its screen edge.
	static constexpr float cardSpaceWithBounding = 80;
	// The scale of the fly-in and of an acting card.
	static constexpr float cardAttackScale = 1.2f;
	static constexpr float cardNormalScale = 1.0f;
	// Degrees between neighbours of a row.
	static constexpr float cardNormalRotateRate = 5.0f;
	// x distance between neighbours of a row.
	static constexpr float cardNormalSpace = 110.0f;
	static constexpr float cardAttackSpace = 47.5f;
	static constexpr float cardWidth = 135.0f;
	static constexpr float cardHeight = 174.0f;
	// Where each side's card goes to strike or cast.
	static const eng::Vec2 PlayerAttackPoint;
	static const eng::Vec2 EnemyAttackPoint;

	static eng::RefPtr<CardLayer> create();
	// The card layer `node` belongs to; null when it is in none.
	static CardLayer *of(const eng::Node *node);

	// Builds both rows, in record order, sorts and lays them out; the
	// player's row flies in from the right.
	void initCardArray(std::vector<FS_CardInfo> player, std::vector<FS_CardInfo> enemy);
	void initFightInfo(std::vector<FS_FightInfo> fights) { fightInfos = std::move(fights); }
	// Every frame: removes dead cards, closes the rows, and reports to the
	// scene logic when every card rests.
	void updateCards();
	// One step: the next attack's card acts, or the battle ends when the list
	// is done. An entry whose attacker is on neither side is passed over.
	void updateFight();
	// A row's rest layout and its cards' first placement.
	void setPlayerGroupAttr();
	void setEnemyGroupAttr();
	// Sorts a row by place and computes each card's rest position.
	void updatePlayerGroudAttr();
	void updateEnemyGroupAttr();
	// The player's row flies in: each card after place / 5 seconds.
	void addAnimaForPlayerGorup();
	// Damage numbers and banners above everything, animations above the cards.
	void addEffect(eng::Node *node);
	void addSkill(eng::Node *node);

	// The rows in row order; the states search them for targets.
	const std::vector<eng::RefPtr<GameCard>> &getPlayerGroup() const { return playerGroup; }
	const std::vector<eng::RefPtr<GameCard>> &getEnemyGroup() const { return enemyGroup; }
	// The card of that idx that acts for an attack: the last one of the enemy
	// row, else the last of the player's; null when neither has it.
	GameCard *findAttacker(int idx) const;
	const std::vector<FS_FightInfo> &getFightInfos() const { return fightInfos; }
	int getFightIndex() const { return fightIndex; }
	eng::Node *getEffectNode() const { return effectNode; }
	eng::Node *getSkillNode() const { return skillNode; }

	bool init() override;
	void update(float dt) override;

private:
	using Row = std::vector<eng::RefPtr<GameCard>>;

	static void layOut(Row &row, bool playerSide);
	// Takes the dead cards out of a row; true when one went.
	bool removeDead(Row &row, bool &allRest);
	GameCard *addCard(const FS_CardInfo &info, bool playerSide, size_t position);

	eng::RefPtr<eng::Node> cardNode;
	eng::RefPtr<eng::Node> effectNode;
	eng::RefPtr<eng::Node> skillNode;
	Row playerGroup;
	Row enemyGroup;
	std::vector<FS_FightInfo> fightInfos;
	int fightIndex = 0;
};
