#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scheduler.h"

#include <cstring>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;

// A thing in the scene graph: a transform in its parent's space, display
// state a renderer would need, ordered children, timers and actions.
// Children are retained by their parent. Timers, updates and actions run only
// while the node is in the running scene.
class Node : public Ref
{
public:
	static constexpr int kInvalidTag = -1;

	// Construct, init(), autorelease; null when init() fails (the object is freed).
	static RefPtr<Node> create();
	template <class T>
	static RefPtr<T> make();

	virtual bool init();

	// Children: kept in z order, then order of arrival; all calls tolerate
	// being made while the tree is walked.
	// Retains the child. Refused with a log line when the child has a parent,
	// is null, or is this node or one of its ancestors.
	void addChild(Node *child);
	void addChild(Node *child, int z);
	virtual void addChild(Node *child, int z, int tag);
	// First child in child order with the tag.
	Node *getChildByTag(int tag) const;
	Node *getChildByName(const std::string &name) const;
	const std::vector<Node *> &getChildren() const { return children; }
	size_t getChildrenCount() const { return children.size(); }
	Node *getParent() const { return parent; }
	// The nearest of this node and its ancestors that is a T; null when none
	// is (a node out of the tree finds only itself).
	template <class T>
	T *findAncestor() const;
	// Clean-up stops the subtree's actions and timers. Removing may free the
	// child (and this node, when the child was what kept it alive).
	void removeFromParent();
	void removeFromParentAndCleanup(bool cleanup);
	virtual void removeChild(Node *child, bool cleanup = true);
	void removeChildByTag(int tag, bool cleanup = true);
	virtual void removeAllChildren();
	virtual void removeAllChildrenWithCleanup(bool cleanup);
	virtual void reorderChild(Node *child, int z);
	int getZOrder() const { return zOrder; }
	void setZOrder(int z);

	// Transform and display state.
	void setPosition(const Vec2 &p) { position = p; }
	void setPosition(float x, float y) { position = Vec2(x, y); }
	const Vec2 &getPosition() const { return position; }
	float getPositionX() const { return position.x; }
	float getPositionY() const { return position.y; }
	void setPositionX(float x) { position.x = x; }
	void setPositionY(float y) { position.y = y; }
	// Normalised: (0, 0) lower left, (1, 1) upper right of the content.
	void setAnchorPoint(const Vec2 &p) { anchorPoint = p; }
	const Vec2 &getAnchorPoint() const { return anchorPoint; }
	Vec2 getAnchorPointInPoints() const;
	// Scenes and layers place their lower-left corner at the position.
	void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor = ignore; }
	bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor; }
	virtual void setContentSize(const Size &size) { contentSize = size; }
	const Size &getContentSize() const { return contentSize; }
	void setScale(float s) { scaleX = scaleY = s; }
	// Scale x when the two differ.
	float getScale() const { return scaleX; }
	void setScaleX(float s) { scaleX = s; }
	void setScaleY(float s) { scaleY = s; }
	float getScaleX() const { return scaleX; }
	float getScaleY() const { return scaleY; }
	// Degrees, clockwise.
	void setRotation(float degrees) { rotation = degrees; }
	float getRotation() const { return rotation; }
	void setVisible(bool v) { visible = v; }
	bool isVisible() const { return visible; }
	// True when this node and every ancestor are visible.
	bool isVisibleInTree() const;
	void setOpacity(uint8_t value) { opacity = value; }
	uint8_t getOpacity() const { return opacity; }
	void setColor(const Color3B &value) { color = value; }
	const Color3B &getColor() const { return color; }
	void setTag(int value) { tag = value; }
	int getTag() const { return tag; }
	void setName(const std::string &value) { name = value; }
	const std::string &getName() const { return name; }
	// Not owned.
	void setUserData(void *data) { userData = data; }
	void *getUserData() const { return userData; }
	// Retained.
	void setUserObject(Ref *object) { userObject = object; }
	Ref *getUserObject() const { return userObject.get(); }
	// Orbit-camera angles in degrees, kept for a renderer.
	void setCameraAngles(float radius, float angleZ, float angleX);
	float getCameraRadius() const { return cameraRadius; }
	float getCameraAngleZ() const { return cameraAngleZ; }
	float getCameraAngleX() const { return cameraAngleX; }

	// Geometry.
	AffineTransform nodeToParentTransform() const;
	AffineTransform nodeToWorldTransform() const;
	// The content rectangle in the parent's space.
	Rect boundingBox() const;
	Vec2 convertToNodeSpace(const Vec2 &worldPoint) const;
	Vec2 convertToWorldSpace(const Vec2 &nodePoint) const;

	// Scene membership: called for the subtree when it joins or leaves the
	// running scene. Overrides call the base first (enter) or last (exit).
	virtual void onEnter();
	virtual void onExit();
	bool isRunning() const { return running; }
	// Stops the subtree's actions and timers.
	virtual void cleanup();

	// Actions: the node runs them while it is in the running scene.
	Action *runAction(Action *action);
	void stopAllActions();
	void stopAction(Action *action);
	void stopActionByTag(int tag);
	// Null once the action has finished.
	Action *getActionByTag(int tag) const;
	size_t getNumberOfRunningActions() const;

	// Timers: a member function of this node, keyed by the member pointer, or
	// a function with a key of your choosing.
	template <class T>
	void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
		float delay = 0);
	template <class T>
	void scheduleOnce(void (T::*selector)(float), float delay);
	template <class T>
	void unschedule(void (T::*selector)(float));
	template <class T>
	bool isScheduled(void (T::*selector)(float)) const;
	void schedule(Scheduler::Callback callback, const std::string &key, float interval = 0,
		unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
	void scheduleOnce(Scheduler::Callback callback, const std::string &key, float delay);
	void unschedule(const std::string &key);
	bool isScheduled(const std::string &key) const;
	void unscheduleAllSelectors();
	// Calls update(dt) every frame.
	void scheduleUpdate();
	void unscheduleUpdate();
	virtual void update(float /*dt*/) {}
	void pauseSchedulerAndActions();
	void resumeSchedulerAndActions();

	// Drawing: hidden nodes skip their subtree.
	virtual void visit(Renderer &renderer, const AffineTransform &parentTransform);

	// Prefer create()/make(): a node is owned by its count, so the destructor
	// is not public.
	Node();

protected:
	~Node() override;
	// Window-sized, lower-left corner at the position: scenes and layers.
	void coverWindow();

private:
	template <class T>
	static std::string selectorKey(void (T::*selector)(float));
	void insertChild(Node *child);
	void detachChild(size_t index, bool cleanup);
	bool isAncestorOrSelf(const Node *node) const;

	// What actions change every frame comes first, near the count, so a
	// stepped node touches as few cache lines as possible.
	Vec2 position;
	float scaleX = 1;
	float scaleY = 1;
	float rotation = 0;
	uint8_t opacity = 255;
	Color3B color;
	bool ignoreAnchor = false;
	bool visible = true;
	bool running = false;
	Vec2 anchorPoint;
	Size contentSize;
	Node *parent = nullptr;
	std::vector<Node *> children;
	int zOrder = 0;
	int tag = kInvalidTag;
	std::string name;
	void *userData = nullptr;
	RefPtr<Ref> userObject;
	float cameraRadius = 1;
	float cameraAngleZ = 0;
	float cameraAngleX = 0;
};

template <class T>
RefPtr<T> Node::make()
{
	// The creator's reference goes to the pool; the handle keeps it meanwhile.
	T *object = new T();
	if(!object->init())
	{
		object->release();
		return nullptr;
	}
	object->autorelease();
	return RefPtr<T>(object);
}

template <class T>
T *Node::findAncestor() const
{
	for(const Node *at = this; at; at = at->parent)
		if(auto *found = dynamic_cast<const T *>(at))
			return const_cast<T *>(found);
	return nullptr;
}

template <class T>
std::string Node::selectorKey(void (T::*selector)(float))
{
	std::string key("\x01sel:");
	key.append(reinterpret_cast<const char *>(&selector), sizeof(selector));
	return key;
}

template <class T>
void Node::schedule(void (T::*selector)(float), float interval, unsigned repeat, float delay)
{
	T *self = static_cast<T *>(this);
	schedule([self, selector](float dt) { (self->*selector)(dt); }, selectorKey(selector), interval, repeat, delay);
}

template <class T>
void Node::scheduleOnce(void (T::*selector)(float), float delay)
{
	schedule(selector, 0, 0, delay);
}

template <class T>
void Node::unschedule(void (T::*selector)(float))
{
	unschedule(selectorKey(selector));
}

template <class T>
bool Node::isScheduled(void (T::*selector)(float)) const
{
	return isScheduled(selectorKey(selector));
}

} // namespace eng
