#pragma once

#include "Classes/battle/FS_CardInfo.h"
#include "Classes/battle/FS_SkillInfo.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <optional>
#include <vector>

namespace eng {
class FiniteTimeAction;
class Label;
class LabelAtlas;
class Sprite;
} // namespace eng

class GameCardState;

// One card of a battle row: its face (quality frame, head, race icon, HP
// bar, level, name, shadow) and a small state machine that plays what the
// report says it does. The card layer writes its layout fields and asks for
// the attack or skill state; every frame the running state decides which
// state runs next. The card owns its running state.
class GameCard : public eng::Node
{
public:
	// State numbers, shared by stateType, requestedState and the card layer.
	static constexpr int StateNormal = 1;
	static constexpr int StateAttack = 2;
	static constexpr int StateHurt = 3;
	static constexpr int StateDeath = 4;
	static constexpr int StateSkill = 5;
	// Tag of the return move: one at a time.
	static constexpr int ReturnActionTag = 100;
	// Z order of an acting card, above every resting one.
	static constexpr int ActingZOrder = 6;
	// The face's atlas of digits, shared with the damage numbers.
	static constexpr const char *DigitAtlas = "ui/fightscene/fs_hurtNumber.png";
	static constexpr int DigitWidth = 20;
	static constexpr int DigitHeight = 24;

	static eng::RefPtr<GameCard> create();

	// Builds the face from the record, enters the normal state and starts
	// the card's per-frame update.
	void initAttr(const FS_CardInfo &info);
	// The attack the card plays next.
	void setAttackSkill(int skillId, std::vector<FS_SkillInfo> effects);
	// Requests only: the running state looks at them in its next update.
	void gotoStateNormal() { requestedState = StateNormal; }
	void gotoStateAttack() { requestedState = StateAttack; }
	void gotoStateHurt() { requestedState = StateHurt; }
	void gotoStateDeath() { requestedState = StateDeath; }
	void gotoStateSkill() { requestedState = StateSkill; }
	// Back to the rest position, rotation and scale in 0.3 s, then the normal
	// state; a return already under way is left to finish.
	void goBackToNormalPosition();
	// The moves of an acting card: to its attack point (turned and lifted)
	// in 0.5 s, and back to its rest place in 0.3 s.
	eng::RefPtr<eng::FiniteTimeAction> stepToAttackPoint() const;
	eng::RefPtr<eng::FiniteTimeAction> moveToRest() const;
	// The row was laid out anew: a return still heading for the old rest
	// place turns to the new one.
	void followRowLayout();
	// At rest again: z order of its place, normal state (death for a card a
	// hit left below 1 HP while it acted).
	void goBackStateToNormalState();
	// The HP shown, never below 0; the bar's maximum grows with it. A bar
	// whose maximum is 0 shows empty.
	void updateHp(int hp);
	// The hit that struck the card last (the hurt state reads its hp).
	void setLastEffect(const FS_SkillInfo &effect) { lastEffect = effect; }
	const std::optional<FS_SkillInfo> &getLastEffect() const { return lastEffect; }
	// Asks for rest: the normal state, or death when a hit has left the card
	// below 1 HP.
	void gotoStateRest();

	void update(float dt) override;
	// Leaving the battle for good, the card lets go of its running state: a
	// skill's state holds the cards it strikes, the caster among them.
	void cleanup() override;

	int getAttackSkillId() const { return attackSkillId; }
	const std::vector<FS_SkillInfo> &getEffects() const { return effects; }
	eng::Node *getBodyNode() const { return bodyNode; }
	eng::Sprite *getFrameSprite() const { return frameSprite; }
	eng::Sprite *getHeadSprite() const { return headSprite; }
	eng::Sprite *getRaceIcon() const { return raceIcon; }
	eng::Sprite *getHpBarFull() const { return hpBarFull; }
	eng::Sprite *getShadowSprite() const { return shadowSprite; }
	eng::LabelAtlas *getLevelLabel() const { return levelLabel; }
	eng::Label *getNameLabel() const { return nameLabel; }
	int getMaxHp() const { return maxHp; }
	int getCurHp() const { return curHp; }

	// The record the card was built from; the rows read idx, cardid, place.
	FS_CardInfo cardInfo;
	// The running state's number; requestedState the one asked for.
	int stateType = 0;
	int requestedState = 0;
	// Layout, written by the card layer.
	bool isPlayerSide = false;
	eng::Vec2 normalPosition;
	eng::Vec2 attackPoint;
	float normalRotation = 0;
	float attackRotation = 0;
	int normalZOrder = 0;
	// False once the death fade has ended: the card layer then takes it away.
	bool alive = true;

	GameCard();

protected:
	// Lets go of the running state, which does nothing from then on.
	~GameCard() override;

private:
	void showHpBar();

	eng::RefPtr<eng::Sprite> frameSprite;
	eng::RefPtr<eng::Sprite> headSprite;
	eng::RefPtr<eng::Sprite> raceIcon;
	eng::RefPtr<eng::Sprite> hpBarEmpty;
	eng::RefPtr<eng::Sprite> hpBarFull;
	eng::RefPtr<eng::Sprite> shadowSprite;
	eng::RefPtr<eng::LabelAtlas> levelLabel;
	eng::RefPtr<eng::Label> nameLabel;
	eng::RefPtr<eng::Node> bodyNode;
	int attackSkillId = 0;
	std::vector<FS_SkillInfo> effects;
	// A copy: the attacker's next attack replaces its own list.
	std::optional<FS_SkillInfo> lastEffect;
	eng::RefPtr<GameCardState> currentState;
	int maxHp = 0;
	int curHp = 0;
	// Where the return under way is heading.
	eng::Vec2 returnPosition;
	float returnRotation = 0;
};
