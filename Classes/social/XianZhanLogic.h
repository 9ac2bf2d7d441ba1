#pragma once

class MainScene;

// The arena's logic: asks for the arena list and knows the hub the arena
// panel opens on. One instance for the process; main thread only.
class XianZhanLogic
{
public:
	static XianZhanLogic *GetInstance();
	// Drops the instance; for tests.
	static void Destroy();

	// Sends the arena list request for the signed-in player.
	void RequestRank();

	// The hub registers while it exists; the reply opens the arena only on
	// a registered hub. Clearing forgets only the hub given (or any, null).
	void mainToArenaLogic(MainScene *hub) { mainScene = hub; }
	void removeMainscene(MainScene *hub = nullptr);
	MainScene *getMainScene() const { return mainScene; }

private:
	XianZhanLogic() = default;

	MainScene *mainScene = nullptr;
};
