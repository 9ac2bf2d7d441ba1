#pragma once

#include <vector>

class MainScene;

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

	// Forgets the registered hub; for tests.
	static void Destroy();
	// Asks for the card bag; its reply opens the card collection.
	void requestCardbag();

	// The hub registers while it exists; the collection opens only on a
	// registered hub. Clearing forgets only the hub given (or any, null).
	void mainToptnerLogic(MainScene *hub) { mainScene = hub; }
	void removepartnerLogic(MainScene *hub = nullptr);
	MainScene *getMainScene() const { return mainScene; }

private:
	PartnerLogic() = default;

	MainScene *mainScene = nullptr;
};
