#pragma once

#include "Classes/core/LogicInstance.h"

#include <cstdint>

// The ranking list: asks for its pages; the reply opens the rank panel on
// the hub found when it arrives (Hub::Current). One instance for the
// process; main thread only.
class RankLogic : public LogicInstance<RankLogic>
{
	friend class LogicInstance<RankLogic>;

public:
	// Starts again at the first page and asks for it.
	void reqRankList();
	uint32_t getCurrentPage() const { return currentPage; }

private:
	RankLogic() = default;

	uint32_t currentPage = 1;
};
