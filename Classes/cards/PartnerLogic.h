#pragma once

#include "Classes/core/LogicInstance.h"

#include <vector>

namespace Common {
class StCardInfo;
}

// The card collection's logic: keeps PlayerCard's cards in step with the
// server. One instance for the process, made on first use. Main thread only.
class PartnerLogic : public LogicInstance<PartnerLogic>
{
	friend class LogicInstance<PartnerLogic>;

public:
	// Afterwards the collection is exactly the cards given.
	void initCardlistData(std::vector<Common::StCardInfo> cards);

	// Asks for the card bag; its reply opens the card collection on the hub
	// found when it arrives (Hub::Current).
	void requestCardbag();

private:
	PartnerLogic() = default;
};
