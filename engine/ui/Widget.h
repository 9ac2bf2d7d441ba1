#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Touch;
struct WidgetImage;

enum class TouchEventType { began, moved, ended, cancelled };

// Where an image name is looked up: a file path, or a sprite-frame name.
enum class TextureSource { file, frame };

// Base of every widget: a node with a name to be found by, touch state and a
// touch listener. Widget children are the node children that are widgets;
// plain nodes added to the renderer are drawn with it but neither found,
// hit nor cloned. A widget layer (WidgetLayer) delivers touches to widgets.
class Widget : public Node
{
public:
	using TouchListener = std::function<void(Widget *sender, TouchEventType type)>;
	using TapListener = std::function<void(Widget *sender)>;

	static RefPtr<Widget> create();
	Widget();

	// The kind as layout files name it ("button", "scrollview", ...).
	virtual const char *getKind() const { return "widget"; }
	// What a player reads on the widget (title, label text); empty when none.
	virtual std::string getDisplayText() const { return {}; }
	// The image a renderer would draw for the widget now; empty when none.
	virtual std::string getDisplayImage() const { return {}; }
	// A short word on the state a player sees ("selected", "40%"); empty when none.
	virtual std::string getDisplayState() const { return {}; }

	// Finding: depth-first pre-order from this widget (itself first),
	// children in order; the first match, or null.
	Widget *findByName(const std::string &name);
	template <class T>
	T *findByName(const std::string &name) { return dynamic_cast<T *>(findByName(name)); }
	// The widget children in drawing order (z, then arrival).
	virtual std::vector<Widget *> getWidgetChildren() const;
	// Removes the first direct widget child with the name; false when none.
	virtual bool removeChildByName(const std::string &name, bool cleanup = true);
	// Where plain nodes go to be drawn with the widget (sprites, effects).
	Node *getRenderer() { return this; }

	// Size is the content size.
	void setSize(const Size &size) { setContentSize(size); }
	const Size &getSize() const { return getContentSize(); }
	Vec2 getWorldCenter() const;
	// True when the world point lies inside the widget's rectangle.
	bool containsWorldPoint(const Vec2 &worldPoint) const;

	// Touch state. Only touch-enabled widgets are hit; a disabled widget is
	// still hit (it absorbs the touch) but reports nothing.
	void setTouchEnabled(bool enabled) { touchEnabled = enabled; }
	bool isTouchEnabled() const { return touchEnabled; }
	virtual void setEnabled(bool value) { enabled = value; }
	bool isEnabled() const { return enabled; }
	void setBright(bool value) { bright = value; }
	bool isBright() const { return bright; }
	// Pressed look while a touch that began on the widget is inside it.
	void setHighlighted(bool value) { highlighted = value; }
	bool isHighlighted() const { return highlighted; }
	// Children outside the rectangle are not hit when clipping is on.
	void setClippingEnabled(bool value) { clipping = value; }
	bool isClippingEnabled() const { return clipping; }

	// Free text for game code; the user object is the node's (retained).
	void setUserText(const std::string &text) { userText = text; }
	const std::string &getUserText() const { return userText; }

	// Listeners. One touch listener per widget: a tap listener is a touch
	// listener that hears only the end of a tap. Dropped by clean-up.
	void addTouchEventListener(TouchListener listener) { touchListener = std::move(listener); }
	void addTapListener(TapListener listener);
	bool hasTouchListener() const { return static_cast<bool>(touchListener); }
	// Points of the current or last touch, in world space.
	const Vec2 &getTouchStartPos() const { return touchStart; }
	const Vec2 &getTouchMovePos() const { return touchMove; }
	const Vec2 &getTouchEndPos() const { return touchEnd; }

	// A deep copy: kind, properties, names and widget children, without
	// listeners or running actions. Null for a kind that cannot be made.
	RefPtr<Widget> clone() const;
	// Adds a clone of each widget child of `from`, in order.
	void addChildClonesOf(const Widget &from);

	// Touch delivery, called by the widget layer with world points.
	void touchBegan(const Vec2 &point);
	void touchMoved(const Vec2 &point);
	// `tapped` tells whether the touch ended inside the widget.
	void touchEnded(const Vec2 &point, bool tapped);
	void touchCancelled(const Vec2 &point);

	// Dragging, for containers that move their content (scroll and page
	// views): once a touch inside one moves far enough, the widget layer
	// turns it into a drag of the nearest such container.
	virtual bool isDragContainer() const { return false; }
	virtual void dragBy(const Vec2 & /*delta*/) {}
	virtual void dragEnded(const Vec2 & /*start*/, const Vec2 & /*end*/) {}

	void cleanup() override;

protected:
	// Clone support: a fresh widget of the same kind, then the kind's own
	// properties (each override calls its base), then the children.
	virtual RefPtr<Widget> createCloneInstance() const;
	virtual void copyProperties(const Widget &from);
	virtual void copyChildren(const Widget &from);
	// A tap completed on the widget (check boxes toggle, text fields attach).
	virtual void onTapped() {}
	void fireTouchEvent(TouchEventType type);
	// A widget still without a size takes the size of its image, so that
	// widgets made in code can be hit; a size from a layout file stays.
	void adoptSizeOf(const WidgetImage &image);

private:
	bool touchEnabled = false;
	bool enabled = true;
	bool bright = true;
	bool highlighted = false;
	bool clipping = false;
	std::string userText;
	TouchListener touchListener;
	Vec2 touchStart;
	Vec2 touchMove;
	Vec2 touchEnd;
};

// findByName from a root that may be missing: a missing root finds nothing,
// so screens can chain lookups into optional parts of a layout.
template <class T>
T *findWidget(Widget *root, const std::string &name)
{
	return root ? root->findByName<T>(name) : nullptr;
}

} // namespace eng
