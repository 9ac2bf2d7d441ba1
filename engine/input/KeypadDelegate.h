#pragma once

#include "engine/input/DispatchTarget.h"

namespace eng {

// Hears the device keys: the back key, and the menu key.
class KeypadDelegate : public virtual DispatchTarget
{
public:
	virtual void onKeyBack() {}
	virtual void onKeyMenu() {}
};

} // namespace eng
