/*
 * Checks the driver that finds widgets by name or path and acts on them as a user would, with
 * taps, typing and the back key. The fixture builds a running scene holding a widget layer and a
 * root layout, and the tests hang widgets under it. A tap travels as a touch through the scene, so
 * its result is read from the taps list that the button listeners fill, not just from the return
 * value. That value says the widget was found and the touch sent, not that the widget received it.
 */
#include "engine/ui/UiDriver.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/engine/scene/DirectorFixture.h"
#include "tests/engine/ui/ClaimingLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::RefPtr;

class UiDriverTest : public DirectorFixture
{
protected:
	void SetUp() override
	{
		DirectorFixture::SetUp();
		scene = runScene();
		hub = eng::WidgetLayer::create();
		scene->addChild(hub);
		root = eng::Layout::create();
		root->setName("main_layout");
		root->setSize({960, 640});
		hub->addWidget(root);
	}

	RefPtr<eng::Button> addButton(eng::Widget *parent, const std::string &name, float x, float y)
	{
		RefPtr<eng::Button> button = eng::Button::create();
		button->setName(name);
		button->setSize({80, 40});
		// With the anchor in the middle, the x and y passed in are the button's centre, the point
		// a tap aims at.
		button->setAnchorPoint({0.5f, 0.5f});
		button->setPosition(x, y);
		// Records the name with the x position of the button's parent, which tells buttons of the
		// same name apart. That position is local to the parent's own parent, not a place on the
		// screen.
		button->addTapListener([this](eng::Widget *sender) { taps.push_back(sender->getName() + "@" +
			std::to_string(static_cast<int>(sender->getParent()->getPositionX()))); });
		parent->addChild(button);
		return button;
	}

	// A plain pointer, unlike the two members below that hold references of their own.
	eng::Scene *scene = nullptr;
	RefPtr<eng::WidgetLayer> hub;
	RefPtr<eng::Layout> root;
	std::vector<std::string> taps;
};

TEST_F(UiDriverTest, TapByNameGoesThroughTheRouterSoOverlaysIntercept)
{
	// A scaled and moved parent: the tap must land on the world-space centre.
	RefPtr<eng::Layout> bar = eng::Layout::create();
	bar->setPosition(300, 200);
	bar->setScale(2);
	root->addChild(bar);
	// The centre in world space is 300 + 2 * 50 = 400 and 200 + 2 * 20 = 240. A tap sent to the
	// local point (50, 20) would miss the button.
	addButton(bar, "btn_pub", 50, 20);
	ASSERT_TRUE(eng::UiDriver::tap("btn_pub"));
	EXPECT_EQ(taps, std::vector<std::string>{"btn_pub@300"});

	// A full-screen overlay that swallows every touch, like a waiting indicator.
	RefPtr<ClaimingLayer> overlay = ClaimingLayer::create(-130);
	scene->addChild(overlay, 999);
	EXPECT_TRUE(eng::UiDriver::tap("btn_pub")) << "the widget is found and the touch sent";
	EXPECT_EQ(taps.size(), 1u) << "but the overlay takes it";
	// Taps staying at 1 could also mean that no touch was sent; this count shows that one was and
	// where it went.
	EXPECT_EQ(overlay->began, 1);

	eng::LogCapture log;
	EXPECT_FALSE(eng::UiDriver::tap("btn_nothing"));
	EXPECT_TRUE(log.contains("btn_nothing"));
}

TEST_F(UiDriverTest, RepeatedNamesTapTheFrontMostVisibleOne)
{
	addButton(root, "btn_close", 100, 100);
	RefPtr<eng::Layout> panel = eng::Layout::create();
	panel->setPosition(400, 0);
	panel->setSize({400, 400});
	RefPtr<eng::WidgetLayer> panelLayer = eng::WidgetLayer::create();
	scene->addChild(panelLayer, 10);
	panelLayer->addWidget(panel);
	// Both buttons have the same local position, so only the layer order and the parent's x (400
	// against 0) separate them.
	addButton(panel, "btn_close", 100, 100);

	ASSERT_TRUE(eng::UiDriver::tap("btn_close"));
	// Hiding the parent is enough to take its button out of the search, so the next tap falls
	// through to the one behind.
	panel->setVisible(false);
	ASSERT_TRUE(eng::UiDriver::tap("btn_close"));
	EXPECT_EQ(taps, (std::vector<std::string>{"btn_close@400", "btn_close@0"}));
}

// Rows that repeat their widgets' names, as lists do: a label and a button in
// each, the second row's one level deeper, the third hidden.
class UiDriverAddressTest : public UiDriverTest
{
protected:
	void SetUp() override
	{
		UiDriverTest::SetUp();
		// Added before the rows, so it comes earliest in the tree and loses to their labels when
		// the bare name is looked up.
		addLabel(root, "lbl_name", "top");
		item1 = addRow(root, "item_1", 100);
		addLabel(item1, "lbl_name", "one");
		addButton(item1, "btn_go", 40, 20);
		item2 = addRow(root, "item_2", 300);
		// This inner row sits at x 0 within item_2, so taps on its button are recorded as
		// "btn_go@0" and not with item_2's 300.
		RefPtr<eng::Layout> inner = addRow(item2, "row", 0);
		addLabel(inner, "lbl_name", "two");
		addButton(inner, "btn_go", 40, 20);
		RefPtr<eng::Layout> item3 = addRow(root, "item_3", 500);
		addLabel(item3, "lbl_name", "three");
		// Hidden but still in the tree, which is what sets findAny and findVisible apart.
		item3->setVisible(false);
	}

	RefPtr<eng::Layout> addRow(eng::Widget *parent, const std::string &name, float x)
	{
		RefPtr<eng::Layout> row = eng::Layout::create();
		row->setName(name);
		row->setPosition(x, 0);
		row->setSize({150, 100});
		parent->addChild(row);
		return row;
	}

	void addLabel(eng::Widget *parent, const std::string &name, const std::string &text)
	{
		RefPtr<eng::Text> label = eng::Text::create(text, "", 20);
		label->setName(name);
		parent->addChild(label);
	}

	// Turns a null result into text, so that found and not found can be compared in one table.
	static std::string Shown(eng::Widget *widget) { return widget ? widget->getDisplayText() : "(none)"; }

	RefPtr<eng::Layout> item1;
	RefPtr<eng::Layout> item2;
};

TEST_F(UiDriverAddressTest, APathNamesAWidgetInsideTheNamedOnesAtAnyDepth)
{
	struct Case
	{
		const char *address;
		const char *visible;  // text of the widget findVisible gives
		const char *any;      // text of the one findAny gives
	};
	// A bare name gives the last match in tree order: "three" when hidden ones count, otherwise
	// "two". A path may skip levels, as main_layout/row does, but its names must run from outer to
	// inner, so row/item_2 finds nothing. A widget is not inside itself, hence lbl_name/lbl_name
	// fails. An empty part matches nothing, wherever the slash stands.
	const Case cases[] = {
		{"lbl_name", "two", "three"},
		{"item_1/lbl_name", "one", "one"},
		{"item_2/lbl_name", "two", "two"},
		{"item_2/row/lbl_name", "two", "two"},
		{"main_layout/item_1/lbl_name", "one", "one"},
		{"main_layout/row/lbl_name", "two", "two"},
		{"row/item_2/lbl_name", "(none)", "(none)"},
		{"item_1/row/lbl_name", "(none)", "(none)"},
		{"lbl_name/lbl_name", "(none)", "(none)"},
		{"item_3/lbl_name", "(none)", "three"},
		{"item_9/lbl_name", "(none)", "(none)"},
		{"item_1/", "(none)", "(none)"},
		{"/lbl_name", "(none)", "(none)"},
		{"item_1//lbl_name", "(none)", "(none)"},
		{"", "(none)", "(none)"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.address);
		EXPECT_EQ(Shown(eng::UiDriver::findVisible(c.address)), c.visible);
		EXPECT_EQ(Shown(eng::UiDriver::findAny(c.address)), c.any);
	}
}

TEST_F(UiDriverAddressTest, TapAndTypeTakeAPath)
{
	ASSERT_TRUE(eng::UiDriver::tap("item_1/btn_go"));
	ASSERT_TRUE(eng::UiDriver::tap("item_2/btn_go"));
	ASSERT_TRUE(eng::UiDriver::tap("btn_go")) << "a bare name keeps its meaning: the front-most";
	EXPECT_EQ(taps, (std::vector<std::string>{"btn_go@100", "btn_go@0", "btn_go@0"}));
	eng::LogCapture log;
	EXPECT_FALSE(eng::UiDriver::tap("item_3/lbl_name")) << "hidden";
	EXPECT_TRUE(log.contains("item_3/lbl_name"));

	for(eng::Layout *row : {item1.get(), item2.get()})
	{
		RefPtr<eng::TextField> field = eng::TextField::create();
		field->setName("input");
		row->addChild(field);
	}
	// Both fields are called "input", so the row in the path alone decides which one gets the
	// text.
	ASSERT_TRUE(eng::UiDriver::type("item_1/input", "first"));
	ASSERT_TRUE(eng::UiDriver::type("item_2/input", "second"));
	EXPECT_EQ(item1->findByName<eng::TextField>("input")->getText(), "first");
	EXPECT_EQ(item2->findByName<eng::TextField>("input")->getText(), "second");
	EXPECT_FALSE(eng::UiDriver::type("item_1/lbl_name", "x")) << "a label is not a text field";
}

TEST_F(UiDriverTest, ATapOnlyReachesWhatTheScreenShows)
{
	// A list showing two of its three rows, and a button past the screen's
	// right edge: a tap at their centres would reach nothing.
	RefPtr<eng::ScrollView> list = eng::ScrollView::create();
	list->setName("list");
	list->setPosition(40, 80);
	list->setSize({400, 200});
	list->setDirection(eng::ScrollDirection::horizontal);
	// The view covers 0 to 400 of the 600 wide content. Button centres lie at 100, 300 and 500, so
	// the third is outside until the content moves.
	list->setInnerContainerSize({600, 200});
	root->addChild(list);
	for(int i = 0; i < 3; ++i)
	{
		RefPtr<eng::Layout> row = eng::Layout::create();
		row->setName("row_" + std::to_string(i + 1));
		row->setSize({200, 200});
		row->setPosition(200.0f * static_cast<float>(i), 0);
		list->addChild(row);
		addButton(row, "btn_buy", 100, 100);
	}
	addButton(root, "btn_far", 1000, 320);

	eng::LogCapture log;
	EXPECT_TRUE(eng::UiDriver::tap("row_2/btn_buy"));
	EXPECT_FALSE(eng::UiDriver::tap("row_3/btn_buy")) << "scrolled out of the list's view";
	EXPECT_TRUE(log.contains("row_3/btn_buy"));
	EXPECT_FALSE(eng::UiDriver::tap("btn_far")) << "off the screen";
	EXPECT_TRUE(log.contains("btn_far"));
	EXPECT_EQ(taps, (std::vector<std::string>{"btn_buy@200"}));

	// Scrolled into view, the third row takes its tap.
	list->setInnerContainerPosition({-200, 0});
	// Moved by -200, the centres are at -100, 100 and 300: the third row is now in view and the
	// first is not.
	EXPECT_TRUE(eng::UiDriver::tap("row_3/btn_buy"));
	EXPECT_FALSE(eng::UiDriver::tap("row_1/btn_buy")) << "now out of view";
	EXPECT_EQ(taps, (std::vector<std::string>{"btn_buy@200", "btn_buy@400"}));
}

TEST_F(UiDriverTest, ScreenDumpListsVisibleWidgetsInTreeOrderAndTypingFillsFields)
{
	RefPtr<eng::Text> level = eng::Text::create("12", "", 20);
	level->setName("label_level");
	root->addChild(level);
	RefPtr<eng::Button> shop = addButton(root, "btn_shop", 100, 100);
	shop->setTitleText("Shop");
	shop->loadTextures("ui/shop.png", "", "ui/shop_off.png");
	// Enabled and bright are separate flags and give separate marks in the dump. The disabled
	// picture is the one listed, since the dump shows the current image.
	shop->setEnabled(false);
	shop->setBright(false);
	RefPtr<eng::Layout> hidden = eng::Layout::create();
	hidden->setName("pl_hidden");
	hidden->setVisible(false);
	root->addChild(hidden);
	// Visible itself, but left out of the dump because its parent is hidden.
	addButton(hidden, "btn_under_hidden", 0, 0);
	RefPtr<eng::Layout> unnamed = eng::Layout::create();
	// A layout without a name gets no line, and its child is listed at the depth the layout would
	// have had.
	root->addChild(unnamed);
	RefPtr<eng::TextField> field = eng::TextField::create();
	field->setName("textGM");
	// The field is empty when the screen is dumped, so its line shows the placeholder.
	field->setPlaceHolder("command");
	unnamed->addChild(field);

	RefPtr<eng::LoadingBar> bar = eng::LoadingBar::create();
	bar->setName("loading_Bar");
	bar->loadTexture("ui/main/exp.png");
	// The dump drops the fraction and does not round: 37.9 is listed as 37%.
	bar->setPercent(37.9f);
	root->addChild(bar);

	EXPECT_EQ(eng::UiDriver::dumpScreen(), (std::vector<std::string>{
		"layout \"main_layout\"",
		"  label \"label_level\" \"12\"",
		"  button \"btn_shop\" \"Shop\" <ui/shop_off.png> [disabled] [dim]",
		"  textfield \"textGM\" \"command\"",
		"  loadingbar \"loading_Bar\" <ui/main/exp.png> [37%]",
	}));

	std::vector<eng::TextFieldEvent> events;
	field->addEventListener([&](eng::TextField *, eng::TextFieldEvent event) { events.push_back(event); });
	ASSERT_TRUE(eng::UiDriver::type("textGM", "gold 100"));
	EXPECT_EQ(field->getText(), "gold 100");
	// Three events for the whole string of eight characters, so listeners are not called once per
	// character.
	EXPECT_EQ(events.size(), 3u);
	EXPECT_FALSE(eng::UiDriver::type("label_level", "x")) << "a label is not a text field";
}

TEST_F(UiDriverTest, BackKeyReachesKeypadLayers)
{
	// No layer listens for keys yet, so the press reports that nobody took it. The layer has to
	// opt in first.
	EXPECT_FALSE(eng::UiDriver::pressBack());
	hub->setKeypadEnabled(true);
	EXPECT_TRUE(eng::UiDriver::pressBack());
}

} // namespace
