/*
 * Steps the Director frame by frame and checks scene changes, the clock, the order of work within
 * a step, shutdown and screen scaling. JournalScene writes its entry, exit and destruction into a
 * vector owned by the test, so a whole scene change can be compared as one list. Scenes hold only
 * a raw pointer to that vector, so the tests using it reset or end the Director before they
 * return.
 */
#include "engine/scene/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Layer.h"
#include "tests/engine/scene/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Node;
using eng::RefPtr;

class DirectorTest : public DirectorFixture
{
};

class JournalScene : public eng::Scene
{
public:
	std::vector<std::string> *journal = nullptr;
	std::string label;

	// Writes through the raw pointer unchecked, so the journal must be set before the scene can
	// die; journalScene does that right after making it.
	~JournalScene() override { journal->push_back("destroy " + label); }
	void onEnter() override
	{
		eng::Scene::onEnter();
		journal->push_back("enter " + label);
	}
	void onExit() override
	{
		journal->push_back("exit " + label);
		eng::Scene::onExit();
	}
};

RefPtr<JournalScene> journalScene(std::vector<std::string> &journal, const std::string &label)
{
	RefPtr<JournalScene> scene = Node::make<JournalScene>();
	scene->journal = &journal;
	scene->label = label;
	return scene;
}

} // namespace

TEST_F(DirectorTest, ReplacedSceneIsDestroyedBeforeTheNewOneEntersAtTheNextFrame)
{
	std::vector<std::string> journal;
	director().runWithScene(journalScene(journal, "hub"));
	// Drains the pool, leaving the Director with the last reference to the hub; without this step
	// the later switch could not destroy it at once.
	director().step();
	director().replaceScene(journalScene(journal, "battle"));
	director().step(); // the battle scene's creation reference leaves the pool
	EXPECT_EQ(journal, (std::vector<std::string>{"enter hub", "exit hub", "destroy hub", "enter battle"}));
	journal.clear();
	director().replaceScene(journalScene(journal, "second"));
	EXPECT_EQ(director().getRunningSceneAs<JournalScene>()->label, "battle") << "nothing changes before the next frame";
	director().step();
	EXPECT_EQ(director().getRunningSceneAs<JournalScene>()->label, "second");
	EXPECT_EQ(director().getRunningSceneAs<eng::Layer>(), nullptr) << "the checked cast refuses another kind";
	// Destroys the last scene while the journal still exists; the reset in TearDown would come
	// after the vector is gone.
	director().reset();
	EXPECT_EQ(journal.back(), "destroy second");
}

TEST_F(DirectorTest, ReplacingFromACallbackOfTheOldScene)
{
	std::vector<std::string> journal;
	RefPtr<JournalScene> hub = journalScene(journal, "hub");
	director().runWithScene(hub);
	hub->scheduleOnce([&](float) { director().replaceScene(journalScene(journal, "battle")); }, "go", 0.1f);
	// The test must give up its own reference, or the hub would outlive the switch and "destroy
	// hub" would be missing.
	hub.reset();
	// 0.2 s is 12 frames: the timer comes due at 0.1 s, in the sixth, which leaves later frames to
	// carry out the switch.
	director().advance(0.2);
	EXPECT_EQ(director().getRunningSceneAs<JournalScene>()->label, "battle");
	EXPECT_EQ(journal, (std::vector<std::string>{"enter hub", "exit hub", "destroy hub", "enter battle"}));
	director().reset(); // the journal goes with this test
}

TEST_F(DirectorTest, ClockIsExactAndSettable)
{
	director().stepFrames(60);
	// Time is in whole microseconds. A 1/60 s frame is 16666.67 of them, yet 60 frames give
	// exactly 1000000, so rounding errors don't add up.
	EXPECT_EQ(director().getTime(), 1000000);
	EXPECT_EQ(director().getFrameCount(), 60);
	director().setAnimationInterval(1.0 / 30);
	director().stepFrames(30);
	EXPECT_EQ(director().getTime(), 2000000);
	director().setAnimationInterval(0.004);
	director().stepFrames(10);
	// Ten frames of 4 ms add 40000; changing the interval leaves the time already counted alone.
	EXPECT_EQ(director().getTime(), 2040000);
}

TEST_F(DirectorTest, StepOrderIsRepliesTimersUpdatesThenPool)
{
	eng::Scene *scene = runScene();
	std::vector<std::string> order;
	struct Updater : Node
	{
		std::vector<std::string> *order = nullptr;
		void update(float) override { order->push_back("update"); }
	};
	RefPtr<Updater> updater = Node::make<Updater>();
	updater->order = &order;
	// The update, the timer and the reply are set up in the reverse of the expected order, so the
	// result can't come from registration order.
	scene->addChild(updater);
	updater->scheduleUpdate();
	scene->scheduleOnce([&](float) { order.push_back("timer"); }, "t", 0.001f);
	eng::MainThreadQueue::getInstance().post([&] { order.push_back("reply"); });
	RefPtr<Node> orphan = Node::create();
	director().step();
	EXPECT_EQ(order, (std::vector<std::string>{"reply", "timer", "update"}));
	// The test's RefPtr is the one reference left; the creation reference went with the pool.
	EXPECT_EQ(orphan->getReferenceCount(), 1) << "the pool drained at the end of the step";
	EXPECT_EQ(eng::AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(DirectorTest, EndFreesEverythingAndStopsTheLoop)
{
	std::vector<std::string> journal;
	director().runWithScene(journalScene(journal, "hub"));
	director().step();
	director().end();
	EXPECT_FALSE(director().step());
	EXPECT_TRUE(director().isEnded());
	EXPECT_EQ(director().getRunningScene(), nullptr);
	EXPECT_EQ(journal, (std::vector<std::string>{"enter hub", "exit hub", "destroy hub"}));
	EXPECT_FALSE(director().step());
}

TEST_F(DirectorTest, ScreenIsTheDesignSizeWithExactFit)
{
	director().setFrameSize(eng::Size(1920, 1080));
	EXPECT_EQ(director().getWinSize(), eng::Size(960, 640));
	EXPECT_EQ(director().getVisibleSize(), eng::Size(960, 640));
	EXPECT_EQ(director().getVisibleOrigin(), eng::Vec2(0, 0));
	// 1920 / 960 is 2 and 1080 / 640 is 1.6875: each axis scales by itself, so the picture is
	// stretched and no border is left.
	EXPECT_FLOAT_EQ(director().getScaleX(), 2.0f);
	EXPECT_FLOAT_EQ(director().getScaleY(), 1080.0f / 640.0f);
}
