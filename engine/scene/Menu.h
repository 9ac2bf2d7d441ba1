#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

#include <initializer_list>

namespace eng {

// A layer of tappable items. Claims a touch that begins on an enabled,
// visible item and taps that item when the touch ends on it. Serves at
// priority -128 unless changed; the priority can change while it runs.
class Menu : public Layer
{
public:
	static constexpr int kDefaultPriority = -128;

	// Null items are left out. Like a layer it covers the window, with its
	// lower-left corner at the window's centre: items at (0, 0) sit there.
	static RefPtr<Menu> create(std::initializer_list<MenuItem *> items = {});
	bool init() override;

	void setEnabled(bool enabled) { this->enabled = enabled; }
	bool isEnabled() const { return enabled; }
	void setHandlerPriority(int priority) { setTouchPriority(priority); }
	// The enabled, visible item under a point in world space, front first.
	MenuItem *itemAt(const Vec2 &worldPoint) const;

	bool onTouchBegan(Touch *touch) override;
	void onTouchMoved(Touch *touch) override;
	void onTouchEnded(Touch *touch) override;
	void onTouchCancelled(Touch *touch) override;

private:
	bool enabled = true;
	RefPtr<MenuItem> selectedItem;
};

} // namespace eng
