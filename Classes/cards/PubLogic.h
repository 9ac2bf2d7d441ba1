#pragma once

#include "Classes/core/LogicInstance.h"

// The recruiting logic: asks for the recruiting countdowns. Its replies find
// the hub they open on or redraw when they arrive (Hub::Current). One
// instance for the process; main thread only.
class PubLogic : public LogicInstance<PubLogic>
{
	friend class LogicInstance<PubLogic>;

public:
	// Sends the countdown request; its reply opens the recruiting panel.
	void requestPubCD();

private:
	PubLogic() = default;
};
