#pragma once

// The arena's logic: asks for the arena list; the reply opens the arena
// panel on the hub found when it arrives (Hub::Current). One instance for
// the process; main thread only.
class XianZhanLogic
{
public:
	static XianZhanLogic *GetInstance();
	// Drops the instance; for tests.
	static void Destroy();

	// Sends the arena list request for the signed-in player.
	void RequestRank();

private:
	XianZhanLogic() = default;
};
