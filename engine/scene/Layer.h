#pragma once

#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace eng {

// A window-sized node that can take touches and the back key. While it is in
// the running scene and the flag is set, it is registered with the Director's
// touch router (its priority and swallow flag) and keypad dispatcher; the
// touch hooks are TouchDelegate's, the back key arrives at onKeyBack().
class Layer : public Node, public TouchDelegate, public KeypadDelegate
{
public:
	static RefPtr<Layer> create();
	bool init() override;

	// Lower priority numbers are served first; a swallowed claim hides the
	// touch from delegates behind this one.
	virtual void setTouchEnabled(bool enabled);
	bool isTouchEnabled() const { return touchEnabled; }
	void setTouchPriority(int priority);
	int getTouchPriority() const { return touchPriority; }
	void setSwallowsTouches(bool swallow);
	bool isSwallowsTouches() const { return swallowsTouches; }
	virtual void setKeypadEnabled(bool enabled);
	bool isKeypadEnabled() const { return keypadEnabled; }

	void onEnter() override;
	void onExit() override;

	// A handler may remove this layer; it stays valid until the dispatch ends.
	void pinForDispatch() override { retain(); }
	void unpinAfterDispatch() override { release(); }

protected:
	// Joining and leaving the dispatchers; called on enter and exit while the
	// flags are set, and when a flag changes on a running layer. Overrides
	// may register differently (or not at all).
	virtual void registerWithTouchDispatcher();
	virtual void unregisterWithTouchDispatcher();
	virtual void registerWithKeypadDispatcher();
	virtual void unregisterWithKeypadDispatcher();

private:
	bool touchEnabled = false;
	int touchPriority = 0;
	bool swallowsTouches = true;
	bool keypadEnabled = false;
};

} // namespace eng
