/*
 * Shows a modal prompt over the whole window: a bare text, or a text on a frame image with
 * optional confirm and cancel buttons. The caller sets the text and the callbacks, then shows the
 * prompt, which claims touches until it is removed. Either button removes the prompt first and
 * only then calls its target. The targets are held by reference count and released in onExit, so
 * the prompt and an owner that holds it do not keep each other alive.
 */
#include "Classes/core/Tipslayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace {

const char *const kConfirmNormal = "ui/tips/btn_confirm_normal.png";
const char *const kConfirmSelected = "ui/tips/btn_confirm_selected.png";
const char *const kCancelNormal = "ui/tips/btn_cancel_normal.png";
const char *const kCancelSelected = "ui/tips/btn_cancel_selected.png";
const char *const kFont = "";
constexpr float kPlainFontSize = 36;
constexpr float kFramedFontSize = 28;
constexpr float kPlainTextRaise = 60;
constexpr float kButtonsDrop = 45;
constexpr float kButtonGap = 5;

// Side by side, centred on the menu's origin.
void layOutInARow(const std::vector<eng::Node *> &items)
{
	float width = 0;
	for(eng::Node *item : items)
		width += item->getContentSize().width * item->getScaleX();
	// Gaps lie only between items, hence one fewer than the items. The empty case is tested
	// because size() - 1 would wrap to a huge unsigned number.
	width += kButtonGap * static_cast<float>(items.empty() ? 0 : items.size() - 1);
	float x = -width / 2;
	for(eng::Node *item : items)
	{
		float itemWidth = item->getContentSize().width * item->getScaleX();
		// x is the item's left edge, so the anchor's share of the width is added. Two items 100
		// wide with anchor 0.5 take 205 in total: the first edge is -102.5 and its centre -52.5,
		// the second edge 2.5 and its centre 52.5.
		item->setPosition(x + itemWidth * item->getAnchorPoint().x, 0);
		x += itemWidth + kButtonGap;
	}
}

} // namespace

eng::RefPtr<Tipslayer> Tipslayer::create()
{
	return eng::Node::make<Tipslayer>();
}

Tipslayer::~Tipslayer() = default;

bool Tipslayer::init()
{
	if(!eng::Layer::init())
		return false;
	setContentSize(eng::Director::getInstance().getWinSize());
	setTouchPriority(kTouchPriority);
	setSwallowsTouches(true);
	setTouchEnabled(true);
	return true;
}

void Tipslayer::set_msg(const std::string &text)
{
	// The text is read when show_msg makes the label, so it must be set before that; a later
	// change does not reach a label already shown.
	msg = text;
}

void Tipslayer::show_msg()
{
	// This form adds no button, so the prompt stays up until something else removes it.
	eng::Size win = eng::Director::getInstance().getWinSize();
	eng::RefPtr<eng::Label> label = eng::Label::create(msg, kFont, kPlainFontSize);
	label->setPosition(win.width / 2, win.height / 2 + kPlainTextRaise);
	addChild(label);
}

void Tipslayer::show_msg(const eng::Vec2 &position, const eng::Size &area, tips_type type,
	const std::string &frameImage)
{
	eng::Size win = eng::Director::getInstance().getWinSize();
	eng::RefPtr<eng::Sprite> frame = eng::Sprite::create(frameImage);
	frame->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	frame->setPosition(win.width / 2, win.height / 2);
	addChild(frame);

	// Any other type gets the frame and text alone, and stored callbacks are then not reachable by
	// a button.
	if(type == TIPS_CONFIRM)
		buildButtons();

	eng::RefPtr<eng::Label> label = eng::Label::create(msg, kFont, kFramedFontSize, area);
	label->setPosition(position);
	addChild(label);
}

void Tipslayer::show_msg(const eng::Vec2 &position, const eng::Size &area, tips_type type,
	const std::string &frameImage, eng::Ref *target, TipsSelector selector)
{
	confirmTarget = target;
	confirmSelector = selector;
	show_msg(position, area, type, frameImage);
}

// The pair is read when cancel is pressed, so it can be set before or after the prompt is shown.
void Tipslayer::setCancelCallBack(eng::Ref *target, TipsSelector selector)
{
	cancelTarget = target;
	cancelSelector = selector;
}

void Tipslayer::menu_yes_clicked(eng::Ref *sender)
{
	(void)sender;
	// Passing the member by value takes a further reference, which keeps the target alive for the
	// call even though onExit resets the member.
	closeAndCall(confirmTarget, confirmSelector);
}

void Tipslayer::menu_no_clicked(eng::Ref *sender)
{
	(void)sender;
	closeAndCall(cancelTarget, cancelSelector);
}

void Tipslayer::menu_ok_clicked(eng::Ref *sender)
{
	(void)sender;
	remove_tips_frame();
}

void Tipslayer::remove_tips_frame()
{
	removeFromParentAndCleanup(true);
}

void Tipslayer::onExit()
{
	eng::Layer::onExit();
	// Gone from the screen, no button can call back any more: holding the
	// targets now would only keep an owner that holds this prompt alive.
	confirmTarget.reset();
	cancelTarget.reset();
}

bool Tipslayer::onTouchBegan(eng::Touch *touch)
{
	(void)touch;
	// Claims every touch; with swallowing on, layers served after the prompt do not get it.
	return true;
}

void Tipslayer::onTouchMoved(eng::Touch *touch)
{
	(void)touch;
}

void Tipslayer::onTouchEnded(eng::Touch *touch)
{
	(void)touch;
}

void Tipslayer::closeAndCall(eng::RefPtr<eng::Ref> target, TipsSelector selector)
{
	// `target` and `selector` are copies: the removal may free this prompt.
	remove_tips_frame();
	// With no selector or no target the button simply closes the prompt.
	if(selector && target)
		(target.get()->*selector)();
}

void Tipslayer::buildButtons()
{
	// A repeated framed show replaces the earlier pair of buttons instead of stacking a second one
	// on it.
	if(menu)
		removeChild(menu, true);
	eng::RefPtr<eng::MenuItemImage> confirm =
		eng::MenuItemImage::create(kConfirmNormal, kConfirmSelected, this, &Tipslayer::menu_yes_clicked);
	confirm->setTag(kConfirmTag);
	eng::RefPtr<eng::MenuItemImage> cancel =
		eng::MenuItemImage::create(kCancelNormal, kCancelSelected, this, &Tipslayer::menu_no_clicked);
	cancel->setTag(kCancelTag);

	eng::Size win = eng::Director::getInstance().getWinSize();
	menu = eng::Menu::create({confirm.get(), cancel.get()});
	menu->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	menu->setPosition(win.width / 2, win.height / 2 - kButtonsDrop);
	layOutInARow({confirm.get(), cancel.get()});
	// Served before the prompt swallows the touch.
	menu->setHandlerPriority(kMenuPriority);
	addChild(menu);
}
