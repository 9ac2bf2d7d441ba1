#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>
#include <string>

// One band of arena ranks and its score, from "scoreRule.xml".
struct ScoreRule
{
	int32_t id = 0;
	int32_t rank_min = 0;
	int32_t rank_max = 0;
	int32_t score = 0;
	std::string des;
};

// One arena rank reward of "firstRank.xml".
struct Rewardlist
{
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

	const std::map<uint32_t, ScoreRule> &GetRules() const { return rules; }
	const std::map<uint32_t, Rewardlist> &GetRewards() const { return rewards; }

private:
	std::map<uint32_t, ScoreRule> rules;
	std::map<uint32_t, Rewardlist> rewards;
};
