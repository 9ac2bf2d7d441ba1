#pragma once

#include "Classes/core/LogicInstance.h"

// Friends and mail: asks for the player's relations and mail box. One
// instance for the process; main thread only.
class EnyuanLogic : public LogicInstance<EnyuanLogic>
{
	friend class LogicInstance<EnyuanLogic>;

public:
	// The friends, requests and enemies.
	void RequestSocial();
	// The mail box from the player's mail index on.
	void RequestEmail();

private:
	EnyuanLogic() = default;
};
