/*
 * Plays a whole fight from the two sides' card records and a seed and returns a report of it; the
 * records stay as they are. Fight copies the cards into fighters, fixes one turn order and lets
 * each standing card Act once a round until a side has fallen or the rounds run out. All rolls
 * come from one generator in turn, so adding, dropping or reordering a Roll changes the fight a
 * seed gives.
 */
#include "server/FightSimulator.h"

#include "Classes/core/SkillConfig.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t CriticalChance = 10;
constexpr uint32_t VariancePercent = 10;

// A win graded by what it cost: 3 stars with no card lost and two thirds of
// the side's health left, 2 with at most half the cards lost and a third
// left, 1 otherwise.
uint32_t Stars(size_t cards, size_t lost, uint64_t health, uint64_t left)
{
	// Multiplied out instead of divided, so nothing is rounded: with 300 health and no card lost,
	// 200 left gives 3 stars (600 against 600) and 199 gives 2.
	if(lost == 0 && left * 3 >= health * 2)
		return 3;
	if(lost * 2 <= cards && left * 3 >= health)
		return 2;
	return 1;
}

} // namespace

FightSimulator::FightSimulator(uint32_t seed)
	: random(seed)
{
}

uint32_t FightSimulator::Roll(uint32_t below)
{
	// The generator's raw output, so a seed gives the same fight everywhere.
	return below == 0 ? 0 : static_cast<uint32_t>(random() % below);
}

FightSimulator::Outcome FightSimulator::Fight(const std::vector<Common::StCardInfo> &own,
	const std::vector<Common::StCardInfo> &enemy)
{
	std::vector<Fighter> fighters;
	for(const auto *side : {&own, &enemy})
		for(const Common::StCardInfo &card : *side)
		{
			Fighter fighter;
			fighter.stats = CardStats::FromRecord(card);
			fighter.idx = card.idx();
			fighter.place = card.place();
			fighter.skill = card.giftsskill();
			fighter.own = side == &own;
			fighters.push_back(fighter);
		}
	std::stable_sort(fighters.begin(), fighters.end(),
		[](const Fighter &a, const Fighter &b) { return a.place < b.place; });

	// The turn order: each place's own card, then its enemy card.
	std::vector<Fighter *> order;
	// From here on pointers into fighters are held, so it must not grow or be sorted again.
	for(Fighter &fighter : fighters)
		if(fighter.own)
			order.push_back(&fighter);
	std::vector<Fighter *> enemies;
	for(Fighter &fighter : fighters)
		if(!fighter.own)
			enemies.push_back(&fighter);
	// Pairs by rank, not by place number: own A, B, C and enemies x, y give A x B y C. Enemies
	// beyond the own side's count go to the end.
	for(size_t i = 0; i < enemies.size(); ++i)
		order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(order.size(), 2 * i + 1)), enemies[i]);

	// Built anew on each call, as hits change who stands; in place order, because fighters is
	// sorted.
	auto standing = [&fighters](bool ownSide) {
		std::vector<Fighter *> alive;
		for(Fighter &fighter : fighters)
			if(fighter.own == ownSide && fighter.stats.hp > 0)
				alive.push_back(&fighter);
		return alive;
	};

	Outcome outcome;
	for(int round = 0; round < MaxRounds && !standing(true).empty() && !standing(false).empty(); ++round)
	{
		Common::StFightRound &played = *outcome.report.add_rounds();
		for(Fighter *actor : order)
		{
			if(actor->stats.hp == 0)
				continue;
			std::vector<Fighter *> foes = standing(!actor->own);
			if(foes.empty())
				break;
			Act(*actor, std::move(foes), played);
		}
	}

	const std::vector<Fighter *> ownStanding = standing(true);
	// An empty side also has nobody standing, so both are checked for cards first. Running out of
	// rounds with foes standing is no win.
	outcome.won = !own.empty() && !enemy.empty() && !ownStanding.empty() && standing(false).empty();
	if(outcome.won)
	{
		uint64_t health = 0;
		uint64_t left = 0;
		for(const Common::StCardInfo &card : own)
			health += card.hp();
		for(const Fighter *fighter : ownStanding)
			left += fighter->stats.hp;
		outcome.stars = Stars(own.size(), own.size() - ownStanding.size(), health, left);
	}
	return outcome;
}

void FightSimulator::Act(Fighter &actor, std::vector<Fighter *> foes, Common::StFightRound &round)
{
	Common::StFightAttack &attack = *round.add_attacks();
	attack.set_attacker(actor.idx);
	attack.set_hp(actor.stats.hp);

	const Skills skill = SkillConfig::GetInstance()->FindItem(actor.skill);
	// A rate of 0 or less never casts, 100 or more always does.
	const bool casts = actor.skill != 0 && skill.skill_id != 0 && Roll(100) < static_cast<uint32_t>(std::max(0, skill.rate));
	size_t targets = 1;
	uint32_t percent = 100;
	if(casts)
	{
		attack.set_skillid(actor.skill);
		targets = static_cast<size_t>(std::max(1, skill.num));
		percent = skill.add_val > 0 ? static_cast<uint32_t>(skill.add_val) : 100;
	}
	else
		attack.set_skillid(NormalAttack);

	// The foremost foes, in formation order.
	for(size_t i = 0; i < foes.size() && i < targets; ++i)
	{
		Fighter &target = *foes[i];
		// For a normal hit, attack 100 against defence 40 gives 80; the roll makes that 72 to 88,
		// and a critical turns 88 into 132.
		uint64_t damage = Damage(actor, target, percent);
		uint32_t event = casts ? SkillEvent : HitEvent;
		// A hit varies a little either way, and a normal hit is now and then critical.
		damage = damage * (100 - VariancePercent + Roll(2 * VariancePercent + 1)) / 100;
		if(!casts && Roll(100) < CriticalChance)
		{
			damage = damage * 3 / 2;
			event = CriticalEvent;
		}
		const uint32_t dealt = static_cast<uint32_t>(std::clamp<uint64_t>(damage, 1, UINT32_MAX));
		// Health stops at 0 while the report keeps the full hit: 88 against 30 left reports 88.
		target.stats.hp -= std::min(target.stats.hp, dealt);

		Common::StSkillEffect &effect = *attack.add_targeteffect();
		effect.set_target(target.idx);
		effect.set_hp(target.stats.hp);
		effect.set_event(event);
		effect.set_damge(dealt);
	}
}

uint32_t FightSimulator::Damage(const Fighter &actor, const Fighter &target, uint32_t percent)
{
	const uint64_t strike = static_cast<uint64_t>(actor.stats.atk) * percent / 100;
	const uint64_t guard = target.stats.def / 2;
	// A strike the guard absorbs still deals 1; subtracting would wrap.
	return strike > guard ? static_cast<uint32_t>(std::min<uint64_t>(strike - guard, UINT32_MAX)) : 1;
}
