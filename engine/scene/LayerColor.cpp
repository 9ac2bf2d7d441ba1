/*
 * Builds layers whose fill is kept as the node's colour and opacity; the other initialisers lead
 * to the initWithColor() that takes a size, where both are set.
 */
#include "engine/scene/LayerColor.h"

#include "engine/scene/Director.h"

namespace eng {

namespace {

RefPtr<LayerColor> createWith(const Color4B &color, const Size &size)
{
	auto *layer = new LayerColor();
	if(!layer->initWithColor(color, size.width, size.height))
	{
		layer->release();
		return nullptr;
	}
	// The creation reference goes to the autorelease pool; the returned RefPtr keeps the layer
	// alive past the pool's drain.
	layer->autorelease();
	return RefPtr<LayerColor>(layer);
}

} // namespace

RefPtr<LayerColor> LayerColor::create(const Color4B &color)
{
	return createWith(color, Director::getInstance().getWinSize());
}

RefPtr<LayerColor> LayerColor::create(const Color4B &color, float width, float height)
{
	return createWith(color, Size(width, height));
}

RefPtr<LayerColor> LayerColor::create()
{
	return make<LayerColor>();
}

bool LayerColor::init()
{
	return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B &color)
{
	Size size = Director::getInstance().getWinSize();
	return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B &color, float width, float height)
{
	// The qualified call bypasses the virtual init() above, which would lead back here.
	if(!Layer::init())
		return false;
	setColor(Color3B(color.r, color.g, color.b));
	setOpacity(color.a);
	// Must follow Layer::init(), which sizes the layer to the window.
	setContentSize(Size(width, height));
	return true;
}

Color4B LayerColor::getColor4B() const
{
	return Color4B(getColor().r, getColor().g, getColor().b, getOpacity());
}

} // namespace eng
