/*
 * Fills two id-keyed maps, the score rules first and then the rank rewards, and answers lookups
 * from them. DailyScore() searches the rules by rank instead of by id.
 */
#include "Classes/core/XianZhanConfig.h"

bool XianZhanConfig::init()
{
	bool found = LoadTableRows("scoreRule.xml", "scoreRule", NoConfigRootMessage, [this](const TableRow &row) {
		ScoreRule rule;
		rule.id = row.Int("id");
		rule.rank_min = row.Int("rank_min");
		rule.rank_max = row.Int("rank_max");
		rule.score = row.Int("score");
		rule.des = row.Text("des");
		Keep(rules, static_cast<uint32_t>(rule.id), std::move(rule));
	});
	if(!found)
		return false;
	// The result is not passed on: init() reports success once the score rules are loaded.
	initReward();
	return true;
}

bool XianZhanConfig::initReward()
{
	return LoadTableRows("firstRank.xml", "firstRank", NoConfigRootMessage, [this](const TableRow &row) {
		Rewardlist reward;
		reward.id = row.Int("id");
		reward.rank = row.Int("rank");
		reward.reward_id = row.Int("reward_id");
		reward.reward_num = row.Int("reward_num");
		reward.des = row.Text("des");
		reward.title = row.Text("title");
		reward.score = row.Int("score");
		reward.type = row.Int("type");
		Keep(rewards, static_cast<uint32_t>(reward.id), std::move(reward));
	});
}

ScoreRule XianZhanConfig::FindItem(uint32_t id) const
{
	return FindRow(rules, id);
}

Rewardlist XianZhanConfig::FindReward(uint32_t id) const
{
	return FindRow(rewards, id);
}

std::optional<int32_t> XianZhanConfig::DailyScore(uint32_t rank) const
{
	// A rule that holds the rank wins over the fallback wherever it stands.
	for(const auto &entry : rules)
	{
		const ScoreRule &rule = entry.second;
		// Both ends belong to the band: with rank_max 11 and rank_min 20, ranks 11 and 20 match
		// and 21 does not.
		if(static_cast<uint32_t>(rule.rank_max) <= rank && rank <= static_cast<uint32_t>(rule.rank_min))
			return rule.score;
	}
	// Reached only when no band holds the rank. The test is strict: an uncovered 8001 pays 100, an
	// uncovered 8000 gives no value.
	if(rank > FallbackRank)
		return FallbackScore;
	return std::nullopt;
}
