/*
 * Small helpers for screens made of lists and tabs: one reads the number a widget carries, one
 * swaps the visible list, and two build a widget and hand it to the caller's tree.
 */
#include "Classes/items/itemsUi.h"

#include "Classes/core/util.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

uint32_t CarriedUid(const eng::Widget *widget)
{
	// A missing widget reads as 0, which the strengthening panel treats as no piece.
	return widget ? util::toUint(widget->getUserText()) : 0;
}

void SwapLists(eng::ScrollView *shown, int hiddenZ, eng::ScrollView *next, int shownZ)
{
	if(shown)
	{
		shown->setVisible(false);
		shown->setZOrder(hiddenZ);
	}
	if(next)
	{
		next->setVisible(true);
		next->setZOrder(shownZ);
	}
}

eng::RefPtr<eng::ImageView> MoveHighlight(eng::Widget *tabs, eng::ImageView *old, eng::Widget *tab,
	const std::string &path, int z)
{
	if(!tabs)
		return nullptr;
	// The caller passes back the image it got last time; otherwise highlights would pile up in the
	// group.
	if(old)
		old->removeFromParent();
	eng::RefPtr<eng::ImageView> highlight = eng::ImageView::create(path);
	highlight->setName("tab_selected");
	if(tab)
	{
		highlight->setAnchorPoint(tab->getAnchorPoint());
		highlight->setPosition(tab->getPosition());
	}
	tabs->addChild(highlight.get(), z);
	return highlight;
}

void AddDescription(eng::Widget *row, const std::string &text, const eng::Size &size, const eng::Vec2 &position,
	const eng::Color3B &colour, int z)
{
	constexpr float FontSize = 20;
	eng::RefPtr<eng::Text> label = eng::Text::create(text, "", FontSize);
	label->setName("label_des");
	label->setSize(size);
	label->setTextAreaSize(size);
	label->setPosition(position);
	label->setTextHorizontalAlignment(eng::TextHAlignment::left);
	label->setTextVerticalAlignment(eng::TextVAlignment::top);
	label->setColor(colour);
	row->addChild(label.get(), z);
}
