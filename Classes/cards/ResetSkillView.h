#pragma once

#include <cstdint>

class Cards;

// The skill re-roll panel (layer tag LAYER_RESET_SKILL) as the card logic's
// replies drive it: found through LayerManager at reply time, skipped while
// it is not open.
class ResetSkillView
{
public:
	// Spins the ring to the skill the server rolled.
	virtual void RandomSkill(uint32_t skillId) = 0;
	// Redraws the free re-rolls left (PartnerLogic's sumnum - skillnum).
	virtual void updateFreeCount() = 0;
	// Hides the keep-or-discard confirmation.
	virtual void HiddenConfirm() = 0;
	// Takes a copy of the card whose skill is re-rolled.
	virtual void SetCardInfo(const Cards &card) = 0;
	// Redraws the card's current skill; 0 shows the card's own.
	virtual void updateCurrentSkill(uint32_t skillId) = 0;

protected:
	~ResetSkillView() = default;
};
