#pragma once

#include "engine/input/DispatchTarget.h"

namespace eng {

// Hears the device keys: the back key, and the menu key.
class KeypadDelegate : public virtual DispatchTarget
{
public:
	virtual void keyBackClicked() {}
	virtual void keyMenuClicked() {}
};

} // namespace eng
