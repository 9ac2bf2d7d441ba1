/*
 * Plays touches, text input and the back key into the running scene, and reads the scene back as
 * text lines. Addresses are split into names and resolved by one recursive search that serves both
 * findVisible and findAny. A tap goes from that search through withinView to a touch down and up
 * at the widget's centre, whereas type skips touches and calls the field directly. No state is
 * kept between calls, and returned widget pointers do not own their widgets.
 */
#include "engine/ui/UiDriver.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace eng {

namespace {

TouchRouter &router()
{
	return Director::getInstance().getTouchRouter();
}

// Visits the visible part of the tree in drawing order, with the widget depth.
template <class Visit>
void walkVisible(Node *node, int depth, Visit &visit)
{
	// A hidden node hides its whole subtree, so the walk stops here.
	if(!node || !node->isVisible())
		return;
	auto *widget = dynamic_cast<Widget *>(node);
	int childDepth = depth;
	// Depth grows only below a widget that `visit` accepts. Children of plain nodes or rejected
	// widgets are therefore indented as if they hung from the nearest accepted ancestor.
	if(widget && visit(widget, depth))
		++childDepth;
	for(Node *child : node->getChildren())
		walkVisible(child, childDepth, visit);
}

// The names of an address; empty when one of them is empty.
std::vector<std::string> SplitAddress(const std::string &address)
{
	std::vector<std::string> names;
	size_t start = 0;
	for(;;)
	{
		size_t end = address.find('/', start);
		std::string name = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
		// One empty piece voids the whole address: "", "/A", "A//B" and "A/" all yield no names,
		// and the lookup then finds nothing.
		if(name.empty())
			return {};
		names.push_back(std::move(name));
		if(end == std::string::npos)
			return names;
		start = end + 1;
	}
}

// The last widget in drawing order named by the address. `matched` is how
// many of the leading names the widgets above `node` have taken in order;
// taking each as early as it comes finds every chain there is.
void findAddressed(Node *node, const std::vector<std::string> &names, size_t matched, bool visibleOnly,
	Widget *&found)
{
	if(!node || (visibleOnly && !node->isVisible()))
		return;
	if(auto *widget = dynamic_cast<Widget *>(node))
	{
		// Tested before `matched` grows, so one widget cannot fill two places in a path: for "A/A"
		// the outer A takes the first name and an A beneath it is the target.
		if(matched + 1 == names.size() && widget->getName() == names.back())
			found = widget;
		if(matched + 1 < names.size() && widget->getName() == names[matched])
			++matched;
	}
	// `matched` is passed by value, so names taken in one branch do not count for its siblings.
	// `found` is shared, so a later match replaces an earlier one.
	for(Node *child : node->getChildren())
		findAddressed(child, names, matched, visibleOnly, found);
}

Widget *findAddressed(const std::string &address, bool visibleOnly)
{
	const std::vector<std::string> names = SplitAddress(address);
	Widget *found = nullptr;
	if(!names.empty())
		findAddressed(Director::getInstance().getRunningScene(), names, 0, visibleOnly, found);
	return found;
}

} // namespace

void UiDriver::touchDown(const Vec2 &point, int id)
{
	router().touchBegan(id, point);
}

void UiDriver::touchMove(const Vec2 &point, int id)
{
	router().touchMoved(id, point);
}

void UiDriver::touchUp(const Vec2 &point, int id)
{
	router().touchEnded(id, point);
}

void UiDriver::touchCancel(const Vec2 &point, int id)
{
	router().touchCancelled(id, point);
}

void UiDriver::tapAt(const Vec2 &point)
{
	touchDown(point);
	touchUp(point);
}

void UiDriver::swipe(const Vec2 &from, const Vec2 &to, int steps)
{
	touchDown(from);
	// With 4 steps the moves land at 1/4, 1/2, 3/4 and the full distance, so the last one is
	// already at `to` when the touch lifts. With 0 steps the loop, and its division, is skipped.
	for(int i = 1; i <= steps; ++i)
		touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
	touchUp(to);
}

Widget *UiDriver::findVisible(const std::string &address)
{
	return findAddressed(address, true);
}

Widget *UiDriver::findAny(const std::string &address)
{
	return findAddressed(address, false);
}

bool UiDriver::tap(const std::string &address)
{
	Widget *widget = findVisible(address);
	if(!widget)
	{
		log("UiDriver: no visible widget '%s' to tap", address.c_str());
		return false;
	}
	const Vec2 centre = widget->getWorldCenter();
	if(!withinView(*widget, centre))
	{
		// A tap there would reach nothing, or whatever lies under it.
		log("UiDriver: '%s' lies outside what the screen shows; swipe it into view first", address.c_str());
		return false;
	}
	tapAt(centre);
	return true;
}

bool UiDriver::withinView(const Widget &widget, const Vec2 &worldPoint)
{
	const Size screen = Director::getInstance().getVisibleSize();
	if(worldPoint.x < 0 || worldPoint.y < 0 || worldPoint.x > screen.width || worldPoint.y > screen.height)
		return false;
	// Starts at the parent: the widget's own clipping flag limits its children, not itself.
	// Ancestors that are plain nodes are passed over.
	for(const Node *above = widget.getParent(); above; above = above->getParent())
		if(auto *clip = dynamic_cast<const Widget *>(above); clip && clip->isClippingEnabled() &&
			!clip->containsWorldPoint(worldPoint))
			return false;
	return true;
}

bool UiDriver::type(const std::string &address, const std::string &text)
{
	auto *field = dynamic_cast<TextField *>(findVisible(address));
	if(!field)
	{
		log("UiDriver: no visible text field '%s' to type into", address.c_str());
		return false;
	}
	// Holds the field through all three calls, as a listener fired by one of them may remove it
	// from the scene.
	RefPtr<Widget> keep(field);
	field->attachWithIME();
	field->insertText(text);
	field->detachWithIME();
	// True says that the field was found; a max length may have cut the text or kept it out
	// entirely.
	return true;
}

bool UiDriver::pressBack()
{
	return Director::getInstance().getKeypadDispatcher().dispatchBack();
}

std::vector<std::string> UiDriver::dumpScreen()
{
	std::vector<std::string> lines;
	auto visit = [&](Widget *widget, int depth) {
		std::string text = widget->getDisplayText();
		// Returning false drops the line and also keeps walkVisible from indenting the children.
		if(widget->getName().empty() && text.empty())
			return false;
		std::string line(static_cast<size_t>(depth) * 2, ' ');
		line += std::string(widget->getKind()) + " \"" + widget->getName() + "\"";
		if(!text.empty())
			line += " \"" + text + "\"";
		std::string image = widget->getDisplayImage();
		if(!image.empty())
			line += " <" + image + ">";
		std::string state = widget->getDisplayState();
		if(!state.empty())
			line += " [" + state + "]";
		if(!widget->isEnabled())
			line += " [disabled]";
		if(!widget->isBright())
			line += " [dim]";
		lines.push_back(line);
		return true;
	};
	walkVisible(Director::getInstance().getRunningScene(), 0, visit);
	return lines;
}

} // namespace eng
