#pragma once

#include <cstdint>

// One effect of an attack on one card, copied field by field from the
// report's effect record. Playback reads hp as a signed number.
struct FS_SkillInfo
{
	// idx of the struck card.
	int32_t target = 0;
	// The struck card's HP after the effect.
	int32_t hp = 0;
	// Kind of hit: chooses the damage-number style or a one-shot animation.
	int32_t event = 0;
	int32_t bufid = 0;
	int32_t bufp1 = 0;
	int32_t bufp2 = 0;
	int32_t bufp3 = 0;
	int32_t heal = 0;
	// The number shown over the struck card.
	int32_t damge = 0;
	// When not 0, a one-shot animation of this skill plays on the struck card
	// instead of its hurt.
	int32_t skillid = 0;
};
