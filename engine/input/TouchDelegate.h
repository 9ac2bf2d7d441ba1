#pragma once

#include "engine/input/DispatchTarget.h"
#include "engine/input/Touch.h"

namespace eng {

// A targeted touch delegate: it sees a touch begin and claims it (true) or
// declines it; only a claimer hears the moves and the end of that touch.
class TouchDelegate : public virtual DispatchTarget
{
public:
	virtual bool onTouchBegan(Touch *) { return false; }
	virtual void onTouchMoved(Touch *) {}
	virtual void onTouchEnded(Touch *) {}
	virtual void onTouchCancelled(Touch *) {}
};

} // namespace eng
