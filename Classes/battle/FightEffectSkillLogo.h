#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {
class LayerColor;
class Sprite;
} // namespace eng

// The banner before a skill: the screen dims, the caster's body and the
// skill's name slide in, two shine lines cross and a flash turns; it removes
// itself after 0.8 of its life span. The skill state waits the whole span
// before the skill's animations start. Its sheet joins the frame cache.
class FightEffectSkillLogo : public eng::Node
{
public:
	// Seconds: the banner's life is 0.8 of it, the skill's wait all of it.
	static int lifeSpan;
	static constexpr const char *Sheet = "ui/fightscene/skilllogo/fs_skillLogo_guang.plist";
	static constexpr const char *Backing = "ui/fightscene/skilllogo/fs_skill_logo_bg.png";
	// The skill's name picture, formed with its name_icon.
	static constexpr const char *NamePattern = "ui/fightscene/skilllogo/%s.png";

	static eng::RefPtr<FightEffectSkillLogo> create();

	void initAttr(int cardId, int skillId);
	// A shine line from 2000 points left of `to`, there in 0.5 s after 0.1 s.
	void setShineLineMove(eng::Sprite *line, const eng::Vec2 &to);
	void removeSelf(float dt);

	// What initAttr was given: the caster's card id and the skill.
	int getCardId() const { return cardId; }
	int getSkillId() const { return skillId; }
	eng::LayerColor *getDimLayer() const { return dimLayer; }
	eng::Sprite *getLogoBg() const { return logoBg; }
	eng::Sprite *getBodyImage() const { return bodyImage; }
	eng::Sprite *getNameImage() const { return nameImage; }
	eng::Sprite *getShineLineLow() const { return shineLineLow; }
	eng::Sprite *getShineLineHigh() const { return shineLineHigh; }
	eng::Sprite *getFlashSprite() const { return flashSprite; }

	// Adds the banner's sheet to the frame cache.
	FightEffectSkillLogo();

private:
	int cardId = 0;
	int skillId = 0;
	eng::RefPtr<eng::LayerColor> dimLayer;
	eng::RefPtr<eng::Sprite> logoBg;
	eng::RefPtr<eng::Sprite> bodyImage;
	eng::RefPtr<eng::Sprite> shineLineLow;
	eng::RefPtr<eng::Sprite> shineLineHigh;
	eng::RefPtr<eng::Sprite> nameImage;
	eng::RefPtr<eng::Sprite> flashSprite;
};
