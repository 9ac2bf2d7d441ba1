#pragma once

#include <vector>

namespace Common {
class StCardInfo;
}

// The card collection's logic: keeps PlayerCard's cards in step with the
// server. One instance for the process, made on first use. Main thread only.
class PartnerLogic
{
public:
	static PartnerLogic *GetInstance();

	// Afterwards the collection is exactly the cards given.
	void initCardlistData(std::vector<Common::StCardInfo> cards);

private:
	PartnerLogic() = default;
};
