/*
 * Checks the scene tree: child order, ownership, enter and exit hooks, coordinate conversion,
 * drawing and the search for ancestors. HookNode and RecordingRenderer write what happens to them
 * into vectors owned by the test, and childTags turns a child list into numbers, so each order is
 * compared as a whole. Child order is shared ground: lookup by tag and drawing both follow it.
 * Nodes made here also hold a creation reference in the pool until a step drains it, which matters
 * wherever references are counted.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/DirectorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using eng::Node;
using eng::RefPtr;
using eng::Vec2;

class NodeTest : public DirectorFixture
{
};

// Records its hooks into a shared journal.
class HookNode : public Node
{
public:
	std::vector<std::string> *journal = nullptr;
	std::string label;
	bool failInit = false;

	bool init() override { return !failInit; }
	// The base call enters the children, so with the entry written afterwards a child is recorded
	// before its parent.
	void onEnter() override
	{
		Node::onEnter();
		journal->push_back("enter " + label);
	}
	// Writes before the base call takes the children out, so a parent is recorded before its
	// child, the reverse of entering.
	void onExit() override
	{
		journal->push_back("exit " + label);
		Node::onExit();
	}
};

class FailingNode : public Node
{
public:
	bool init() override { return false; }
};

// The hooks use the journal unchecked, so it has to be set before the node enters a running scene.
RefPtr<HookNode> hookNode(std::vector<std::string> &journal, const std::string &label)
{
	RefPtr<HookNode> node = Node::make<HookNode>();
	node->journal = &journal;
	node->label = label;
	return node;
}

std::vector<int> childTags(const Node &parent)
{
	std::vector<int> tags;
	for(Node *child : parent.getChildren())
		tags.push_back(child->getTag());
	return tags;
}

} // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival)
{
	struct Add { int z; int tag; };
	struct Case { std::vector<Add> adds; std::vector<int> order; const char *why; };
	// In the last case tags 2 and 4 have z 0 and tags 1 and 3 have z 1; each pair keeps its
	// arrival order, which gives 2, 4, 1, 3.
	const Case cases[] = {
		{{{0, 1}, {0, 2}, {0, 3}}, {1, 2, 3}, "equal z keeps arrival order"},
		{{{5, 1}, {-1, 2}, {0, 3}}, {2, 3, 1}, "z ascending"},
		{{{1, 1}, {0, 2}, {1, 3}, {0, 4}}, {2, 4, 1, 3}, "arrival breaks ties within each z"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		RefPtr<Node> parent = Node::create();
		for(const Add &a : c.adds)
			parent->addChild(Node::create(), a.z, a.tag);
		EXPECT_EQ(childTags(*parent), c.order);
	}
}

TEST_F(NodeTest, ReorderMovesBehindNewerSiblingsOfTheSameZ)
{
	RefPtr<Node> parent = Node::create();
	for(int tag = 1; tag <= 3; ++tag)
		parent->addChild(Node::create(), 0, tag);
	// The z stays 0, but a reorder counts as a new arrival: 1, 2, 3 becomes 2, 3, 1.
	parent->reorderChild(parent->getChildByTag(1), 0);
	EXPECT_EQ(childTags(*parent), (std::vector<int>{2, 3, 1}));
	// A lower z moves tag 3 to the front of the list, and the other two keep their order.
	parent->getChildByTag(3)->setZOrder(-4);
	EXPECT_EQ(childTags(*parent), (std::vector<int>{3, 2, 1}));
}

TEST_F(NodeTest, ChildByTagIsTheFirstInChildOrder)
{
	RefPtr<Node> parent = Node::create();
	RefPtr<Node> back = Node::create();
	RefPtr<Node> front = Node::create();
	// The front node is added first but has the higher z, so the search meets the other one before
	// it.
	parent->addChild(front, 2, 7);
	parent->addChild(back, 1, 7);
	EXPECT_EQ(parent->getChildByTag(7), back.get());
	EXPECT_EQ(parent->getChildByTag(8), nullptr);
}

TEST_F(NodeTest, RefusesChildrenThatWouldCorruptTheTree)
{
	RefPtr<Node> a = Node::create();
	RefPtr<Node> b = Node::create();
	RefPtr<Node> c = Node::create();
	a->addChild(b);
	b->addChild(c);
	eng::LogCapture capture;
	RefPtr<Node> other = Node::create();
	// Four refusals, each logging one line: a node that already has a parent, a grandparent put
	// under its grandchild, a node under itself, and null. The second needs a walk up the
	// ancestors, because the root has no parent that would give it away.
	other->addChild(b);
	c->addChild(a);
	a->addChild(a);
	a->addChild(nullptr);
	EXPECT_EQ(capture.lines().size(), 4u);
	EXPECT_TRUE(capture.contains("already has a parent"));
	EXPECT_EQ(b->getParent(), a.get());
	EXPECT_EQ(other->getChildrenCount(), 0u);
	EXPECT_EQ(c->getChildrenCount(), 0u);
	EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTest, ParentRetainsChildrenUntilRemoved)
{
	RefPtr<Node> parent = Node::create();
	// A raw pointer adds no reference, so the count below shows the parent's hold alone.
	Node *child = Node::create();
	parent->addChild(child);
	director().step(); // the pool lets go of the creation reference
	EXPECT_EQ(child->getReferenceCount(), 1);
	// Keeps the node alive through the removal, which gives up the parent's reference.
	RefPtr<Node> keep = child;
	child->removeFromParent();
	EXPECT_EQ(child->getParent(), nullptr);
	EXPECT_EQ(keep->getReferenceCount(), 1);
}

TEST_F(NodeTest, FailedInitGivesNoNode)
{
	// A node whose init returns false is not handed out; the caller gets a null pointer and has to
	// check for it.
	EXPECT_EQ(Node::make<FailingNode>().get(), nullptr);
}

TEST_F(NodeTest, EnterAndExitReachTheSubtreeOfTheRunningScene)
{
	std::vector<std::string> journal;
	RefPtr<HookNode> parent = hookNode(journal, "parent");
	parent->addChild(hookNode(journal, "child"));
	EXPECT_TRUE(journal.empty()) << "not in the running scene yet";
	eng::Scene *scene = runScene();
	scene->addChild(parent);
	EXPECT_EQ(journal, (std::vector<std::string>{"enter child", "enter parent"})) << "hooks that call the base first";
	EXPECT_TRUE(parent->getChildren()[0]->isRunning());
	journal.clear();
	// Removal without clean-up still takes the whole subtree out of the running state.
	parent->removeFromParentAndCleanup(false);
	EXPECT_EQ(journal, (std::vector<std::string>{"exit parent", "exit child"})) << "hooks that call the base last";
	EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, BoundingBoxAndSpaceConversions)
{
	struct Case
	{
		Vec2 position, anchor;
		float scaleX, scaleY, rotation;
		// The box is in the parent's space, so the parent's (10, 20) is not part of it; the world
		// point includes it.
		eng::Rect box;
		Vec2 local, world;
		const char *why;
	};
	// Content 100 x 50 under a parent at (10, 20).
	const Case cases[] = {
		{{0, 0}, {0, 0}, 1, 1, 0, {0, 0, 100, 50}, {0, 0}, {10, 20}, "plain"},
		{{50, 50}, {0.5f, 0.5f}, 1, 1, 0, {0, 25, 100, 50}, {50, 25}, {60, 70}, "centred anchor"},
		{{0, 0}, {0, 0}, 2, 3, 0, {0, 0, 200, 150}, {10, 10}, {30, 50}, "scale"},
		{{0, 0}, {0, 0}, -1, 1, 0, {-100, 0, 100, 50}, {10, 0}, {0, 20}, "negative scale mirrors"},
		{{0, 0}, {0, 0}, 1, 1, 90, {0, -100, 50, 100}, {100, 0}, {10, -80}, "clockwise rotation"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		RefPtr<Node> parent = Node::create();
		parent->setPosition(10, 20);
		RefPtr<Node> node = Node::create();
		parent->addChild(node);
		node->setContentSize(eng::Size(100, 50));
		node->setPosition(c.position);
		node->setAnchorPoint(c.anchor);
		node->setScaleX(c.scaleX);
		node->setScaleY(c.scaleY);
		node->setRotation(c.rotation);
		eng::Rect box = node->boundingBox();
		// Compared with a tolerance, since the sine and cosine of 90 degrees are not exact in
		// floating point.
		EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-3);
		EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-3);
		EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3);
		EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3);
		Vec2 world = node->convertToWorldSpace(c.local);
		EXPECT_NEAR(world.x, c.world.x, 1e-3);
		EXPECT_NEAR(world.y, c.world.y, 1e-3);
		// The way back from the expected world point must give the local point again, so both
		// directions are checked by one row.
		Vec2 back = node->convertToNodeSpace(c.world);
		EXPECT_NEAR(back.x, c.local.x, 1e-3);
		EXPECT_NEAR(back.y, c.local.y, 1e-3);
	}
}

TEST_F(NodeTest, LayersPlaceTheirCornerAtTheirPosition)
{
	RefPtr<eng::Layer> layer = eng::Layer::create();
	layer->setPosition(5, 6);
	EXPECT_EQ(layer->getContentSize(), eng::Size(960, 640));
	// The corner lands on the position itself, with no shift by a share of the 960 x 640 size.
	Vec2 corner = layer->convertToWorldSpace(Vec2(0, 0));
	EXPECT_NEAR(corner.x, 5, 1e-4);
	EXPECT_NEAR(corner.y, 6, 1e-4);
}

namespace {

// Stands in for real drawing: it notes the tag of each node passed to draw and ignores the
// transform. The vector belongs to the test and must outlive the drawing.
class RecordingRenderer : public eng::Renderer
{
public:
	explicit RecordingRenderer(std::vector<int> *drawn) : drawn(drawn) {}
	void draw(const Node &node, const eng::AffineTransform &) override { drawn->push_back(node.getTag()); }

private:
	std::vector<int> *drawn;
};

} // namespace

TEST_F(NodeTest, DrawingGoesBackToFrontAndSkipsHiddenSubtrees)
{
	std::vector<int> drawn;
	director().setRenderer(std::make_unique<RecordingRenderer>(&drawn));
	eng::Scene *scene = runScene();
	scene->setTag(0);
	RefPtr<Node> hidden = Node::create();
	scene->addChild(hidden, 0, 1);
	hidden->addChild(Node::create(), 0, 11);
	hidden->setVisible(false);
	scene->addChild(Node::create(), -1, 2);
	scene->addChild(Node::create(), 3, 3);
	director().step();
	// The scene has tag 0 and comes between its children: z -1 is drawn before the parent, z 3
	// after it. Tags 1 and 11 are absent because hiding a node hides everything below it.
	EXPECT_EQ(drawn, (std::vector<int>{2, 0, 3}));
	// This child was never hidden itself; the answer comes from its parent.
	EXPECT_FALSE(hidden->getChildByTag(11)->isVisibleInTree());
}

namespace {

TEST_F(NodeTest, FindAncestorTakesTheNearestOfTheKindAndNothingOnceDetached)
{
	RefPtr<eng::Layer> outer = eng::Layer::create();
	RefPtr<eng::Layer> inner = eng::Layer::create();
	RefPtr<Node> middle = Node::create();
	RefPtr<Node> leaf = Node::create();
	// Builds the chain outer, middle, inner, leaf, so the leaf has two layers above it and the
	// nearer one must win.
	outer->addChild(middle);
	middle->addChild(inner);
	inner->addChild(leaf);
	EXPECT_EQ(leaf->findAncestor<eng::Layer>(), inner.get());
	EXPECT_EQ(middle->findAncestor<eng::Layer>(), outer.get());
	EXPECT_EQ(inner->findAncestor<eng::Layer>(), inner.get()) << "the node itself counts";
	EXPECT_EQ(middle->findAncestor<eng::Scene>(), nullptr);
	inner->removeFromParent();
	// Only the link above the inner layer was cut; the leaf is still its child and finds it.
	EXPECT_EQ(leaf->findAncestor<eng::Layer>(), inner.get());
	leaf->removeFromParent();
	EXPECT_EQ(leaf->findAncestor<eng::Layer>(), nullptr) << "a detached node reaches nothing";
}

} // namespace
