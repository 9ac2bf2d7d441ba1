#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace eng {

// Something a Menu can tap: enabled or not, selected while a finger is on
// it; activate() calls the tap callback with the item as sender. The
// callback's captures are the caller's to keep valid (a menu's owner
// outlives its items).
class MenuItem : public Node
{
public:
	using Callback = std::function<void(Ref *sender)>;

	void setCallback(Callback callback) { this->callback = std::move(callback); }
	template <class T>
	void setCallback(T *target, void (T::*method)(Ref *))
	{
		callback = [target, method](Ref *sender) { (target->*method)(sender); };
	}
	virtual void setEnabled(bool enabled) { this->enabled = enabled; }
	bool isEnabled() const { return enabled; }
	virtual void selected() { isSelectedNow = true; }
	virtual void unselected() { isSelectedNow = false; }
	bool isSelected() const { return isSelectedNow; }
	// Calls the callback when enabled; the item may be removed by it.
	virtual void activate();
	// The item's area in its parent's space.
	Rect rect() const { return boundingBox(); }

	MenuItem();

private:
	Callback callback;
	bool enabled = true;
	bool isSelectedNow = false;
};

} // namespace eng
