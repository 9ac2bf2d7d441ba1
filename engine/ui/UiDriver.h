#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace eng {

class Widget;

// Drives the running scene as a player would, for tests and the desktop
// console: touches in design coordinates go through the Director's touch
// router, so overlays and panels intercept them exactly as on a device.
class UiDriver
{
public:
	static constexpr int kTouchId = 1;

	// Raw touches.
	static void touchDown(const Vec2 &point, int id = kTouchId);
	static void touchMove(const Vec2 &point, int id = kTouchId);
	static void touchUp(const Vec2 &point, int id = kTouchId);
	// The platform took the touch away (an incoming call, a system gesture).
	static void touchCancel(const Vec2 &point, int id = kTouchId);
	static void tapAt(const Vec2 &point);
	// Down at `from`, `steps` moves, up at `to`.
	static void swipe(const Vec2 &from, const Vec2 &to, int steps = 4);

	// Widgets are addressed by a name, or by a path of names: "A/B" is a
	// widget named B inside a widget named A, at any depth; "A/B/C" chains
	// on. Every name of a path must be non-empty.
	//
	// The front-most widget the address names that is visible with all its
	// ancestors: the last such one in drawing order. Null when none.
	static Widget *findVisible(const std::string &address);
	// The same, checked against the kind: null when it is another kind.
	template <class T>
	static T *findVisible(const std::string &address) { return dynamic_cast<T *>(findVisible(address)); }
	// The front-most widget the address names whether shown or not (the path
	// counts hidden ancestors too): what a report names when nothing visible
	// matches. Null when none.
	static Widget *findAny(const std::string &address);
	// Sends a tap to the world-space centre of that widget. False, with a log
	// line, when no visible widget has the address or its centre lies outside
	// the screen or a clipping container above it (a list row scrolled out of
	// view); true does not mean that the widget got the tap (an overlay may
	// have taken it).
	static bool tap(const std::string &address);
	// Whether the world point is on the screen and inside every clipping
	// container above the widget.
	static bool withinView(const Widget &widget, const Vec2 &worldPoint);
	// Attaches the addressed text field, inserts the text and detaches it.
	static bool type(const std::string &address, const std::string &text);
	// The back key; false when no layer listens.
	static bool pressBack();

	// One line per visible widget of the running scene, in tree order:
	// two spaces per depth, the kind, the name in quotes, then when present
	// the shown text in quotes, the drawn image in <>, the state in [] and
	// "[disabled]" and "[dim]" (not bright):  button "btn_shop" "Shop" <ui/shop.png> [disabled]
	// Widgets without name or text are left out (their children are not).
	static std::vector<std::string> dumpScreen();
};

} // namespace eng
