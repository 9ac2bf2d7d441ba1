/*
 * Checks who keeps a callback's target alive and what happens when nodes are removed before or
 * during a call. A Listener writes its calls and its destruction to a journal owned by the test,
 * so one comparison covers both order and lifetime. The tests drop their own references early,
 * leaving the actions or the scene as the last holders.
 */
#include "engine/actions/CallFunc.h"

#include "tests/engine/actions/ActionTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Node;
using eng::RefPtr;

class CallFuncTest : public ActionFixture
{
};

// Notes its calls and its destruction in one journal.
class Listener : public Node
{
public:
	// Must be set before the node dies, and the vector must outlive the node, since the destructor
	// writes through this pointer.
	std::vector<std::string> *journal = nullptr;
	~Listener() override { journal->push_back("destroyed"); }
	void done() { journal->push_back("called"); }
	void doneWith(Node *, int value) { journal->push_back("called with " + std::to_string(value)); }
	void removeSelf(Node *node) { node->removeFromParent(); }
};

// Sets the journal at once, so no Listener leaves here without one.
RefPtr<Listener> listener(std::vector<std::string> &journal)
{
	RefPtr<Listener> l = Node::make<Listener>();
	l->journal = &journal;
	return l;
}

} // namespace

TEST_F(CallFuncTest, TargetStaysAliveUntilTheCallHasRun)
{
	std::vector<std::string> journal;
	{
		RefPtr<Listener> box = listener(journal);
		node->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create(box.get(), &Listener::done)}));
		// The second action also holds the listener, so the end of the first at 0.5 s does not
		// destroy it; that comes after the call at 0.6 s.
		node->runAction(eng::Sequence::create({eng::DelayTime::create(0.6f),
			eng::CallFunc::create(box.get(), &Listener::doneWith, 42)}));
	}
	director().step(); // the pool lets go: only the actions hold the listener now
	EXPECT_TRUE(journal.empty());
	stepSeconds(1.0);
	EXPECT_EQ(journal, (std::vector<std::string>{"called", "called with 42", "destroyed"}));
}

TEST_F(CallFuncTest, CleanupCancelsACallThatHasNotRun)
{
	std::vector<std::string> journal;
	{
		RefPtr<Listener> box = listener(journal);
		node->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create(box.get(), &Listener::done)}));
	}
	stepSeconds(0.2);
	// Comes at 0.2 s, before the call due at 0.5 s. The journal is read without another step, so
	// the target must be released during the removal itself.
	node->removeFromParent();
	EXPECT_EQ(journal, (std::vector<std::string>{"destroyed"})) << "stopping the action let go of the target";
	stepSeconds(1.0);
	EXPECT_EQ(journal, (std::vector<std::string>{"destroyed"}));
}

TEST_F(CallFuncTest, NodeRemovingItselfInItsOwnCallbackStopsWhatFollows)
{
	std::vector<std::string> journal;
	{
		RefPtr<Listener> self = listener(journal);
		scene->addChild(self);
		// The second call removes the node that is running this sequence. The third must then
		// never run, although it is due at the same moment.
		self->runAction(eng::Sequence::create({
			eng::DelayTime::create(0.1f),
			eng::CallFunc::create(self.get(), &Listener::removeSelf),
			eng::CallFunc::create([&] { journal.push_back("after removal"); }),
		}));
	}
	stepSeconds(0.5);
	EXPECT_EQ(journal, (std::vector<std::string>{"destroyed"}));
	EXPECT_EQ(scene->getChildrenCount(), 1u) << "only the fixture's node is left";
}

TEST_F(CallFuncTest, NodeRemovingItsParentInsideAnActionSurvivesTheStep)
{
	std::vector<std::string> journal;
	RefPtr<Listener> parent = listener(journal);
	scene->addChild(parent);
	// A plain pointer: once the parent is destroyed the child may be gone too, so the test doesn't
	// touch it after stepping.
	Node *child = Node::create();
	parent->addChild(child);
	child->runAction(eng::Sequence::create({
		eng::CallFunc::createWithNode([](Node *n) { n->getParent()->removeFromParent(); }),
		eng::MoveBy::create(1, eng::Vec2(1, 1)),
	}));
	// Leaves the parent to the scene, so the removal inside the child's callback drops its last
	// holder while the child's action is still being stepped.
	parent.reset();
	director().stepFrames(3);
	EXPECT_EQ(journal, (std::vector<std::string>{"destroyed"}));
}
