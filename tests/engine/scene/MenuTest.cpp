/*
 * Taps menus through the touch router and checks which item callback runs, which image shows, and
 * what happens when a menu is reordered or removed. Each test puts its menus into the running
 * scene made by SetUp, because touches reach only what has entered it. Items are 100 x 40, the
 * size of the image files written beforehand.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/MenuItemImage.h"
#include "tests/engine/scene/DirectorFixture.h"
#include "tests/engine/scene/ResourceDir.h"

#include <gtest/gtest.h>

namespace {

class MenuTest : public DirectorFixture
{
protected:
	void SetUp() override
	{
		// Must come first, since it resets the Director and would drop a scene started earlier.
		// The images have to exist before a test creates items from them.
		DirectorFixture::SetUp();
		resources.writePng("btn.png", 100, 40);
		resources.writePng("btn_down.png", 100, 40);
		scene = runScene();
	}
	void touch(int id, eng::Vec2 from, eng::Vec2 to)
	{
		director().getTouchRouter().touchBegan(id, from);
		director().getTouchRouter().touchEnded(id, to);
	}

	ResourceDir resources;
	eng::Scene *scene = nullptr;
};

} // namespace

TEST_F(MenuTest, TapCallsTheItemUnderTheFinger)
{
	int taps = 0;
	eng::Ref *sender = nullptr;
	eng::RefPtr<eng::MenuItemImage> item = eng::MenuItemImage::create("btn.png", "btn_down.png", [&](eng::Ref *s) {
		++taps;
		sender = s;
	});
	item->setPosition(-200, 0); // the menu's corner is the window centre: the item is at (280, 320)
	eng::RefPtr<eng::Menu> menu = eng::Menu::create({item});
	scene->addChild(menu);
	struct Case { eng::Vec2 from, to; int taps; const char *why; };
	// The item covers x 230 to 330 and y 300 to 340. The expected number is a running total, so a
	// repeated 1 means that the touch added no tap.
	const Case cases[] = {
		{{280, 320}, {290, 330}, 1, "began and ended on the item"},
		{{100, 100}, {280, 320}, 1, "began elsewhere"},
		{{280, 320}, {600, 320}, 1, "ended elsewhere"},
		{{231, 301}, {329, 339}, 2, "corners of the item"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		touch(1, c.from, c.to);
		EXPECT_EQ(taps, c.taps);
	}
	EXPECT_EQ(sender, item.get());
	item->setEnabled(false);
	touch(1, {280, 320}, {280, 320});
	EXPECT_EQ(taps, 2) << "a disabled item is not tapped";
}

TEST_F(MenuTest, PressedItemShowsItsSelectedImage)
{
	eng::RefPtr<eng::MenuItemImage> item = eng::MenuItemImage::create("btn.png", "btn_down.png");
	eng::RefPtr<eng::Menu> menu = eng::Menu::create({item});
	scene->addChild(menu);
	// An item left at its default position sits at the window centre, (480, 320).
	director().getTouchRouter().touchBegan(1, {480, 320});
	EXPECT_EQ(item->getShownImage(), item->getSelectedImage());
	EXPECT_FALSE(item->getNormalImage()->isVisible());
	director().getTouchRouter().touchCancelled(1, {480, 320});
	EXPECT_EQ(item->getShownImage(), item->getNormalImage());
}

TEST_F(MenuTest, PriorityCanChangeWhileRunning)
{
	int taps = 0;
	// One callback adds 1 and the other 10, so the total shows which ran: 10 is the high menu
	// alone, 11 means the low one followed once.
	eng::RefPtr<eng::Menu> low = eng::Menu::create({eng::MenuItemImage::create("btn.png", "", [&](eng::Ref *) { taps += 1; })});
	eng::RefPtr<eng::Menu> high = eng::Menu::create({eng::MenuItemImage::create("btn.png", "", [&](eng::Ref *) { taps += 10; })});
	scene->addChild(low);
	scene->addChild(high);
	touch(1, {480, 320}, {480, 320});
	EXPECT_EQ(taps, 10) << "equal priorities: the one registered last first";
	// Places this menu behind the low one, which keeps its default priority and now claims the
	// touch first.
	high->setHandlerPriority(0);
	touch(1, {480, 320}, {480, 320});
	EXPECT_EQ(taps, 11);
}

TEST_F(MenuTest, ItemRemovingItsMenuInItsCallbackIsSafe)
{
	// Declared before the menu exists so that the callback can capture it by reference; it is
	// filled in before the touch.
	eng::Menu *menu = nullptr;
	{
		eng::RefPtr<eng::Menu> created = eng::Menu::create({eng::MenuItemImage::create("btn.png", "", [&](eng::Ref *) {
			menu->removeFromParent();
		})});
		menu = created;
		scene->addChild(menu);
	}
	// After the block and this drain the scene alone owns the menu. The callback is stored in an
	// item of that menu, so removing it must not destroy them while the callback is still running.
	director().step();
	touch(1, {480, 320}, {480, 320});
	EXPECT_EQ(scene->getChildrenCount(), 0u);
}
