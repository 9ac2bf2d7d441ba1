#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Common {
class StPushInfo;
}

// One attachment of a mail: an item kind and its count.
struct RewardInfo
{
	uint32_t id = 0;
	uint32_t num = 0;
};

// One mail of the last mail reply, kept in PlayerCard::emailMap.
class PushInfo
{
public:
	// Takes every field of the mail and appends its attachments in order
	// after the ones already held.
	void ParsePushInfo(const Common::StPushInfo &msg);

	uint32_t idx = 0;
	// 1 system mail, 2 player mail.
	uint32_t type = 0;
	uint32_t fromid = 0;
	std::string name;
	// The sender's head: a card kind id.
	uint32_t icon = 0;
	uint32_t time = 0;
	std::string title;
	std::string content;
	// 1 once read.
	uint32_t open = 0;
	std::vector<RewardInfo> rewards;
};
