#pragma once

#include <optional>
#include <string>
#include <vector>

// What a player sees of the battle on the screen at this moment, read from
// the running scene's battle: its stage, each card on the field, the damage
// numbers and the skill banners showing. A copy: nothing in it points into
// the battle. The desktop console lists it under its widgets.
struct BattleField
{
	struct Card
	{
		bool playerSide = false;
		int place = 0;
		// As its name label shows it.
		std::string name;
		int hp = 0;
		int maxHp = 0;
		// The health bar's fill, 0 to 1.
		float bar = 0;
		// GameCard's state number.
		int state = 0;
	};
	struct Number
	{
		int value = 0;
		int style = 0;
		// The card it was struck on, when known.
		bool struckKnown = false;
		bool playerSide = false;
		int place = 0;
	};
	struct Banner
	{
		std::string skill;
		std::string caster;
	};

	// FightSceneLogic's state.
	int state = 0;
	// The player's row, then the enemy's, each in row order.
	std::vector<Card> cards;
	// In the order they appeared.
	std::vector<Number> numbers;
	std::vector<Banner> banners;

	// The battle of the running scene; nothing when none runs.
	static std::optional<BattleField> OfRunningScene();
	// One line for the stage, then one for each card, number and banner:
	//   battle [fight]
	//     card player 1 "Name" hp 520/600 bar 87% [normal]
	//     number 80 over enemy 2 [style 1]
	//     banner "Skill" of "Name"
	std::vector<std::string> lines() const;
	// The lines of the running scene's battle; none when no battle runs.
	static std::vector<std::string> ScreenLines();
};
