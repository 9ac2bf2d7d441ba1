#pragma once

#include <cstdint>

class MainScene;

// The ranking list: asks for its pages and knows the hub its panel opens on.
// One instance for the process; main thread only.
class RankLogic
{
public:
	static RankLogic *GetInstance();
	// Drops the instance; for tests.
	static void Destroy();

	// Starts again at the first page and asks for it.
	void reqRankList();
	uint32_t getCurrentPage() const { return currentPage; }

	// The hub the rank panel opens on; a hub that goes clears it (only
	// itself, so an older hub never clears a newer one).
	void setMainScene(MainScene *hub) { mainScene = hub; }
	void clearMainScene(MainScene *hub);
	MainScene *getMainScene() const { return mainScene; }

private:
	RankLogic() = default;

	MainScene *mainScene = nullptr;
	uint32_t currentPage = 1;
};
