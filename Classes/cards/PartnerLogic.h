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

	// Back to a fresh instance; for tests.
	static void Destroy();
	// Asks for the card bag; its reply opens the card collection on the hub
	// found when it arrives (Hub::Current).
	void requestCardbag();

private:
	PartnerLogic() = default;
};
