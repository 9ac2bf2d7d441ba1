/*
 * Keeps a tree of reference-counted nodes: linking, joining and leaving the running scene,
 * transforms and drawing order. A parent holds one reference per entry in its child list; the
 * child's parent pointer holds none. Entering resumes timers and actions from parent to children,
 * and leaving pauses them from children to parent. Hooks may change the tree midway, so both walks
 * use retained copies and check the parent again.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Scheduler &scheduler()
{
	return Director::getInstance().getScheduler();
}

ActionManager &actionManager()
{
	return Director::getInstance().getActionManager();
}

// Snapshot with references, for walks during which children may leave.
std::vector<RefPtr<Node>> retainedCopy(const std::vector<Node *> &children)
{
	return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

} // namespace

RefPtr<Node> Node::create()
{
	return make<Node>();
}

Node::Node() = default;

Node::~Node()
{
	// Nothing may call into this node any more.
	actionManager().removeAllActionsFromTarget(this);
	scheduler().unscheduleAllForTarget(this);
	std::vector<Node *> old;
	// Emptied first, so code reached by a child's release finds no children here.
	old.swap(children);
	for(Node *child : old)
	{
		child->parent = nullptr;
		child->release();
	}
}

bool Node::init()
{
	return true;
}

void Node::addChild(Node *child)
{
	addChild(child, child ? child->zOrder : 0, child ? child->tag : kInvalidTag);
}

void Node::addChild(Node *child, int z)
{
	addChild(child, z, child ? child->tag : kInvalidTag);
}

void Node::addChild(Node *child, int z, int childTag)
{
	if(!child)
	{
		log("Node::addChild: null child refused");
		return;
	}
	if(child->parent)
	{
		log("Node::addChild: child (tag %d) already has a parent; refused", child->tag);
		return;
	}
	// Linking would close a loop, and the walks up through parent would never end.
	if(child->isAncestorOrSelf(this))
	{
		log("Node::addChild: child (tag %d) is this node or its ancestor; refused", child->tag);
		return;
	}
	child->retain();
	child->zOrder = z;
	child->tag = childTag;
	child->parent = this;
	// Linked before entering, so the child's onEnter() already sees its parent. Under a parent
	// that isn't running, entering waits for the parent's own onEnter().
	insertChild(child);
	if(running)
		child->onEnter();
}

bool Node::isAncestorOrSelf(const Node *node) const
{
	for(const Node *n = node; n; n = n->parent)
		if(n == this)
			return true;
	return false;
}

// The binary search needs a sorted list, so a listed child's zOrder must not change in place. With
// z values -1, 0, 0, 5, a new child of 0 goes to index 3.
void Node::insertChild(Node *child)
{
	// After every sibling of lower or equal z: z ascending, then arrival.
	auto at = std::upper_bound(children.begin(), children.end(), child->zOrder,
		[](int z, const Node *n) { return z < n->zOrder; });
	children.insert(at, child);
}

Node *Node::getChildByTag(int childTag) const
{
	for(Node *child : children)
		if(child->tag == childTag)
			return child;
	return nullptr;
}

Node *Node::getChildByName(const std::string &childName) const
{
	for(Node *child : children)
		if(child->name == childName)
			return child;
	return nullptr;
}

void Node::removeFromParent()
{
	removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanupChild)
{
	if(parent)
		parent->removeChild(this, cleanupChild);
}

void Node::removeChild(Node *child, bool cleanupChild)
{
	if(!child)
		return;
	auto it = std::find(children.begin(), children.end(), child);
	if(it != children.end())
		detachChild(static_cast<size_t>(it - children.begin()), cleanupChild);
}

void Node::removeChildByTag(int childTag, bool cleanupChild)
{
	if(Node *child = getChildByTag(childTag))
		removeChild(child, cleanupChild);
	else
		log("Node::removeChildByTag: no child with tag %d", childTag);
}

// The child exits and is cleaned up while still linked, so its hooks can use the parent. Without
// clean-up its timers stay registered but paused, and resume when it enters again.
void Node::detachChild(size_t index, bool cleanupChild)
{
	Node *child = children[index];
	// Keeps this node alive too when the child held its last outside reference path.
	RefPtr<Node> keepSelf(this);
	if(child->running)
		child->onExit();
	if(cleanupChild)
		child->cleanup();
	// The exit hooks may have changed the children: find the child again.
	auto it = std::find(children.begin(), children.end(), child);
	// A hook that already removed the child also gave back the list's reference; releasing here
	// would do it twice.
	if(it == children.end())
		return;
	children.erase(it);
	child->parent = nullptr;
	child->release();
}

void Node::removeAllChildren()
{
	removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanupChildren)
{
	RefPtr<Node> keepSelf(this);
	std::vector<RefPtr<Node>> old = retainedCopy(children);
	for(Node *child : old)
		if(child->parent == this)
			removeChild(child, cleanupChildren);
}

// The list's reference stays with the child, so nothing is retained or released. An unchanged z
// still moves it: A, B at 0 become B, A when A is reordered to 0.
void Node::reorderChild(Node *child, int z)
{
	auto it = std::find(children.begin(), children.end(), child);
	if(it == children.end())
		return;
	children.erase(it);
	child->zOrder = z;
	insertChild(child);
}

// A listed child must be moved to keep the sort; a detached one just stores z for addChild(child)
// to use.
void Node::setZOrder(int z)
{
	if(parent)
		parent->reorderChild(this, z);
	else
		zOrder = z;
}

// Scaling and rotation work about the window's centre, while the position still sets the
// lower-left corner.
void Node::coverWindow()
{
	ignoreAnchorPointForPosition(true);
	setAnchorPoint(Vec2(0.5f, 0.5f));
	setContentSize(Director::getInstance().getWinSize());
}

Vec2 Node::getAnchorPointInPoints() const
{
	return Vec2(anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height);
}

bool Node::isVisibleInTree() const
{
	for(const Node *n = this; n; n = n->parent)
		if(!n->visible)
			return false;
	return true;
}

void Node::setCameraAngles(float radius, float angleZ, float angleX)
{
	cameraRadius = radius;
	cameraAngleZ = angleZ;
	cameraAngleX = angleX;
}

AffineTransform Node::nodeToParentTransform() const
{
	// position * rotate * scale * (-anchor); nodes that ignore the anchor for
	// their position put their lower-left corner at the position instead.
	Vec2 anchor = getAnchorPointInPoints();
	float x = position.x;
	float y = position.y;
	if(ignoreAnchor)
	{
		x += anchor.x;
		y += anchor.y;
	}
	// Positive rotation is clockwise but the matrix turns counterclockwise, hence the minus sign.
	float radians = -rotation * static_cast<float>(M_PI) / 180.0f;
	float c = std::cos(radians);
	float s = std::sin(radians);
	AffineTransform t;
	t.a = c * scaleX;
	t.b = s * scaleX;
	t.c = -s * scaleY;
	t.d = c * scaleY;
	// Shifts so the anchor lands on (x, y). A 100 by 50 node at (10, 20) that ignores its centred
	// anchor has x = 60 and y = 45; unscaled and unrotated, tx and ty come back to 10 and 20.
	t.tx = x - (t.a * anchor.x + t.c * anchor.y);
	t.ty = y - (t.b * anchor.x + t.d * anchor.y);
	return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
	AffineTransform t = nodeToParentTransform();
	// Each ancestor goes on the left, so the node's own transform applies first and the root's
	// last.
	for(const Node *p = parent; p; p = p->parent)
		t = p->nodeToParentTransform() * t;
	return t;
}

Rect Node::boundingBox() const
{
	return nodeToParentTransform().apply(Rect(0, 0, contentSize.width, contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2 &worldPoint) const
{
	return nodeToWorldTransform().inverted().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2 &nodePoint) const
{
	return nodeToWorldTransform().apply(nodePoint);
}

void Node::onEnter()
{
	// Set before the children enter: a child that a hook removes and adds back enters through
	// addChild(), and the loop skips it as already running.
	running = true;
	resumeSchedulerAndActions();
	for(Node *child : retainedCopy(children))
		if(child->parent == this && !child->running)
			child->onEnter();
}

void Node::onExit()
{
	for(Node *child : retainedCopy(children))
		if(child->parent == this && child->running)
			child->onExit();
	pauseSchedulerAndActions();
	running = false;
}

void Node::cleanup()
{
	stopAllActions();
	unscheduleAllSelectors();
	for(Node *child : retainedCopy(children))
		child->cleanup();
}

Action *Node::runAction(Action *action)
{
	if(!action)
	{
		log("Node::runAction: null action ignored");
		return nullptr;
	}
	actionManager().addAction(action, this, !running);
	return action;
}

void Node::stopAllActions()
{
	actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action *action)
{
	actionManager().removeAction(action);
}

void Node::stopActionByTag(int actionTag)
{
	actionManager().removeActionByTag(actionTag, this);
}

Action *Node::getActionByTag(int actionTag) const
{
	return actionManager().getActionByTag(actionTag, this);
}

size_t Node::getNumberOfRunningActions() const
{
	return actionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(Scheduler::Callback callback, const std::string &key, float interval, unsigned repeat, float delay)
{
	// A timer set before the node runs starts paused, and its clock waits too. With a 1 second
	// interval, set at 10 s on a node that enters at 14 s, it is due at 15 s.
	scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !running);
}

void Node::scheduleOnce(Scheduler::Callback callback, const std::string &key, float delay)
{
	// Zero repeats means one firing; the scheduler then drops the timer itself.
	schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string &key)
{
	scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string &key) const
{
	return scheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors()
{
	scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate()
{
	// Capturing this takes no reference, so the destructor has to unschedule it.
	scheduler().scheduleUpdate(this, [this](float dt) { update(dt); }, !running);
}

void Node::unscheduleUpdate()
{
	scheduler().unscheduleUpdate(this);
}

void Node::pauseSchedulerAndActions()
{
	scheduler().pauseTarget(this);
	actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
	scheduler().resumeTarget(this);
	actionManager().resumeTarget(this);
}

// The sorted list splits drawing in two: children at -1 come before the node, those at 0 after it.
void Node::visit(Renderer &renderer, const AffineTransform &parentTransform)
{
	if(!visible)
		return;
	AffineTransform world = parentTransform * nodeToParentTransform();
	// Children below zero draw behind their parent.
	size_t i = 0;
	for(; i < children.size() && children[i]->zOrder < 0; ++i)
		children[i]->visit(renderer, world);
	renderer.draw(*this, world);
	for(; i < children.size(); ++i)
		children[i]->visit(renderer, world);
}

} // namespace eng
