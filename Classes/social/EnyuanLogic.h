#pragma once

// Friends and mail: asks for the player's relations and mail box. One
// instance for the process; main thread only.
class EnyuanLogic
{
public:
	static EnyuanLogic *GetInstance();
	// Drops the instance; for tests.
	static void Destroy();

	// The friends, requests and enemies.
	void RequestSocial();
	// The mail box from the player's mail index on.
	void RequestEmail();

private:
	EnyuanLogic() = default;
};
