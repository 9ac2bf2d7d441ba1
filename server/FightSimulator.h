#pragma once

#include "Classes/core/CardStats.h"

#include "Data.Struct.pb.h"

#include <cstdint>
#include <random>
#include <vector>

// The local world's fight computer, shared by every fight command: two sides
// of cards fight in rounds until one side has no card standing or the rounds
// run out, which counts as a loss for the side that attacked. Within a
// round the living cards act in turn, the own and the enemy card of each
// place in formation order; each strikes the foremost living foe with its
// normal attack, or casts its gift skill when the skill's rate allows,
// striking as many foes as the skill names with its damage. The report holds
// every attack with its effects. Deterministic for a seed; the rules are
// simple on purpose: this lets a player play, it does not balance the game.
class FightSimulator
{
public:
	// The normal attack's skill id in a report.
	static constexpr uint32_t NormalAttack = 1001;
	static constexpr int MaxRounds = 30;
	// Effect events: a normal hit, a critical hit, a skill's hit.
	static constexpr uint32_t HitEvent = 1;
	static constexpr uint32_t CriticalEvent = 2;
	static constexpr uint32_t SkillEvent = 4;

	struct Outcome
	{
		Common::StFightProcess report;
		bool won = false;
		// A win by what it cost: 3 when no own card fell and two thirds of the
		// side's health is left, 2 when at most half fell and a third is left,
		// 1 otherwise; 0 lost.
		uint32_t stars = 0;
	};

	explicit FightSimulator(uint32_t seed);

	// `own` attacks `enemy`; the cards' idx name them in the report and must
	// differ across both sides. Without a card on either side there is no
	// fight, and no win.
	Outcome Fight(const std::vector<Common::StCardInfo> &own, const std::vector<Common::StCardInfo> &enemy);

private:
	// A card in the fight: its stats, hp counting down what it has left.
	struct Fighter
	{
		CardStats stats;
		uint32_t idx = 0;
		uint32_t place = 0;
		uint32_t skill = 0;
		bool own = false;
	};

	uint32_t Roll(uint32_t below);
	void Act(Fighter &actor, std::vector<Fighter *> foes, Common::StFightRound &round);
	static uint32_t Damage(const Fighter &actor, const Fighter &target, uint32_t percent);

	std::mt19937 random;
};
