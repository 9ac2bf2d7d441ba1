#include "engine/scene/MenuItem.h"

namespace eng {

MenuItem::MenuItem()
{
	setAnchorPoint(Vec2(0.5f, 0.5f));
}

void MenuItem::activate()
{
	if(!enabled || !callback)
		return;
	// The callback may remove this item or its menu: keep both until it returns.
	RefPtr<MenuItem> keep(this);
	Callback call = callback;
	call(this);
}

} // namespace eng
