/*
 * Sends touches and the back key through the Director's dispatchers and checks which layers hear
 * them. TapLayer writes each call into a journal owned by the test, and tap sends a began and an
 * ended event at one point. A layer takes part only while it is enabled and in the running scene,
 * and touches go to the lowest priority number first.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/LayerColor.h"
#include "tests/engine/scene/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Node;
using eng::RefPtr;

class LayerTest : public DirectorFixture
{
};

class TapLayer : public eng::Layer
{
public:
	std::vector<std::string> *journal = nullptr;
	std::string label;
	// Result of onTouchBegan: true claims the touch, so the layer also gets its end and layers
	// later in the order don't see it.
	bool claim = true;
	bool removeOnBegan = false;

	bool onTouchBegan(eng::Touch *) override
	{
		journal->push_back(label + " began");
		if(removeOnBegan)
			removeFromParent();
		// Reads a member after the removal above, so the layer must stay alive until this handler
		// returns.
		return claim;
	}
	void onTouchEnded(eng::Touch *) override { journal->push_back(label + " ended"); }
	void onKeyBack() override { journal->push_back(label + " back"); }
};

RefPtr<TapLayer> tapLayer(std::vector<std::string> &journal, const std::string &label, int priority)
{
	RefPtr<TapLayer> layer = Node::make<TapLayer>();
	layer->journal = &journal;
	layer->label = label;
	layer->setTouchEnabled(true);
	layer->setTouchPriority(priority);
	return layer;
}

// Both events carry the same touch id, which ties the end to the layer that claimed the beginning.
void tap(eng::Director &director)
{
	director.getTouchRouter().touchBegan(1, eng::Vec2(100, 100));
	director.getTouchRouter().touchEnded(1, eng::Vec2(100, 100));
}

} // namespace

TEST_F(LayerTest, TouchesReachEnabledLayersOfTheRunningSceneByPriority)
{
	std::vector<std::string> journal;
	RefPtr<TapLayer> hub = tapLayer(journal, "hub", 0);
	RefPtr<TapLayer> panel = tapLayer(journal, "panel", -10);
	tap(director());
	EXPECT_TRUE(journal.empty()) << "not registered outside the running scene";
	eng::Scene *scene = runScene();
	scene->addChild(hub);
	scene->addChild(panel);
	tap(director());
	EXPECT_EQ(journal, (std::vector<std::string>{"panel began", "panel ended"})) << "the panel swallows";
	journal.clear();
	// Moves a registered layer: 5 now comes after the hub's 0, so the hub claims the touch first.
	panel->setTouchPriority(5);
	tap(director());
	EXPECT_EQ(journal, (std::vector<std::string>{"hub began", "hub ended"}));
	journal.clear();
	// The two ways out of the dispatch, one for each layer: leaving the scene and switching
	// touches off.
	hub->removeFromParent();
	panel->setTouchEnabled(false);
	tap(director());
	EXPECT_TRUE(journal.empty());
}

TEST_F(LayerTest, LayerRemovingItselfInItsTouchHandlerSurvivesTheDispatch)
{
	std::vector<std::string> journal;
	eng::Scene *scene = runScene();
	{
		RefPtr<TapLayer> box = tapLayer(journal, "box", -130);
		box->removeOnBegan = true;
		scene->addChild(box);
	}
	director().step();
	tap(director());
	// No "box ended", although the layer claimed the touch: it had left before the end arrived.
	EXPECT_EQ(journal, (std::vector<std::string>{"box began"}));
	EXPECT_EQ(scene->getChildrenCount(), 0u);
	EXPECT_EQ(director().getTouchRouter().getDelegateCount(), 0u);
}

TEST_F(LayerTest, BackKeyGoesToKeypadEnabledLayersOfTheRunningScene)
{
	std::vector<std::string> journal;
	eng::Scene *scene = runScene();
	RefPtr<TapLayer> enabled = tapLayer(journal, "enabled", 0);
	enabled->setKeypadEnabled(true);
	// Has its keypad enabled but is never added to the scene, while the "disabled" layer is the
	// opposite case; both conditions are needed.
	RefPtr<TapLayer> offScreen = tapLayer(journal, "off screen", 0);
	offScreen->setKeypadEnabled(true);
	scene->addChild(enabled);
	scene->addChild(tapLayer(journal, "disabled", 0));
	director().getKeypadDispatcher().dispatchBack();
	EXPECT_EQ(journal, (std::vector<std::string>{"enabled back"}));
}

TEST_F(LayerTest, ColourLayerKeepsColourAndOpacity)
{
	RefPtr<eng::LayerColor> layer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 128));
	EXPECT_EQ(layer->getOpacity(), 128);
	EXPECT_EQ(layer->getContentSize(), eng::Size(960, 640));
	layer->setOpacity(0);
	// Opacity is the alpha of the stored colour, so setting it changes the fourth value and leaves
	// the other three.
	EXPECT_EQ(layer->getColor4B(), eng::Color4B(0, 0, 0, 0));
	EXPECT_EQ(eng::LayerColor::create(eng::Color4B(1, 2, 3, 4), 10, 20)->getContentSize(), eng::Size(10, 20));
}
