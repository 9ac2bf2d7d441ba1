#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// One band of arena ranks and its score, from "scoreRule.xml". Rank 1 is the
// top, so the band's best rank is its smaller number: rank_max, and its
// worst rank_min.
struct ScoreRule
{
	int32_t id = 0;
	int32_t rank_min = 0;
	int32_t rank_max = 0;
	int32_t score = 0;
	std::string des;
};

// One arena reward of "firstRank.xml": a rank reward (type RankReward),
// claimed once when the player has stood at `rank` or better, or an exchange
// of `score` points for the item (any other type).
struct Rewardlist
{
	static constexpr int32_t RankReward = 2;

	int32_t id = 0;
	int32_t rank = 0;
	int32_t reward_id = 0;
	int32_t reward_num = 0;
	std::string des;
	std::string title;
	int32_t score = 0;
	int32_t type = 0;
};

// The arena's score rules and rank rewards. Filled on the loader thread; the
// arena panel walks the rules in id order.
class XianZhanConfig : public ConfigTable<XianZhanConfig>
{
public:
	// The score rules, then the rank rewards; neither without a score-rule root.
	bool init();
	bool initReward();

	// Copies; an absent id gives id 0 and empty texts.
	ScoreRule FindItem(uint32_t id) const;
	Rewardlist FindReward(uint32_t id) const;

	// What the arena pays a day at `rank`: the score of the first rule in id
	// order whose band holds the rank (rank_max <= rank <= rank_min), else
	// FallbackScore for a rank past FallbackRank; none otherwise.
	static constexpr uint32_t FallbackRank = 8000;
	static constexpr int32_t FallbackScore = 100;
	std::optional<int32_t> DailyScore(uint32_t rank) const;

	const std::map<uint32_t, ScoreRule> &GetRules() const { return rules; }
	const std::map<uint32_t, Rewardlist> &GetRewards() const { return rewards; }

private:
	std::map<uint32_t, ScoreRule> rules;
	std::map<uint32_t, Rewardlist> rewards;
};
