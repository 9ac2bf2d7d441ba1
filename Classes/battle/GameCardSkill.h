#pragma once

#include "Classes/battle/FS_SkillInfo.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <optional>
#include <string>

namespace eng {
class Sprite;
class SpriteFrame;
} // namespace eng

class FightScene;
class GameCard;

// The visible part of one effect of an attack: up to three phases of frames
// from the skill sheets (atk on the attacker, fly towards the target, hit on
// the target), a new frame every second engine frame. The effect lands as
// the hit phase starts: the target's health, a damage number, and its shake
// or a one-shot animation. A normal attack shows its hit phase only. Holds
// both cards until it removes itself after its last hit frame.
class GameCardSkill : public eng::Node
{
public:
	static constexpr int PhaseAtk = 1;
	static constexpr int PhaseFly = 2;
	static constexpr int PhaseHit = 3;
	// The tag of the fly sprite's move.
	static constexpr int FlyMoveTag = 1;
	static constexpr float FlyTime = 0.2f;
	// Event 3's one-shot animation.
	static constexpr int CounterSkill = 1002;
	// The frames of each phase in the skill sheets, by animation id and
	// frame number from 1.
	static constexpr const char *AtkFrames = "atk_%04d_%d.png";
	static constexpr const char *FlyFrames = "fly_%04d_%d.png";
	static constexpr const char *HitFrames = "hit_%04d_%d.png";

	// Frame `number` of a phase pattern for the animation; null when no
	// loaded sheet holds it.
	static eng::SpriteFrame *PhaseFrame(const char *pattern, int animId, int number);

	static eng::RefPtr<GameCardSkill> create();

	// Starts the animation of `skillId` from `attacker` onto `target`, which
	// `effect` strikes (none: the animation strikes nothing). The caller adds
	// the node to the card layer.
	void initAttr(int skillId, std::optional<FS_SkillInfo> effect, GameCard *attacker, GameCard *target);
	// Enters a phase; an attacker in its normal attack goes straight to the hit.
	void gotoNextState(int next);

	bool init() override;
	void update(float dt) override;

	int getPhase() const { return phase; }
	int getSkillId() const { return skillId; }
	int getAnimId() const { return animId; }
	GameCard *getAttacker() const { return attacker; }
	GameCard *getTarget() const { return target; }

private:
	// The frame timing shared by the phases: true on the updates that show
	// the next frame.
	bool frameDue();
	void updateAtk();
	void updateMove();
	void updateHit();
	// The hit: health, number, shake or one-shot animation.
	void applyEffect();
	void playSound(const std::string &name) const;
	FightScene *battle() const;

	eng::RefPtr<eng::Sprite> atkSprite;
	eng::RefPtr<eng::Sprite> hitSprite;
	eng::RefPtr<eng::Sprite> flySprite;
	int skillId = 0;
	int animId = 0;
	std::optional<FS_SkillInfo> effect;
	eng::RefPtr<GameCard> attacker;
	eng::RefPtr<GameCard> target;
	std::string atkMusic, flyMusic, hitMusic;
	int atkFrame = 1;
	int hitFrame = 1;
	int flyFrame = 1;
	int tickCount = 1;
	int ticksPerFrame = 1;
	int phase = 0;
};
