/*
 * Feeds command lines to a Console over a small widget screen and compares what it prints, which
 * taps and drags reach the widgets and how many expects failed. Single lines go through run() at
 * time 0; a script file goes through openScript() and then poll(), which runs lines until it meets
 * a wait that is not yet over. Button taps add their row number to `taps`, so a test can tell
 * which of several same-named buttons was hit.
 */
#include "desktop/Console.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/engine/scene/DirectorFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using eng::RefPtr;

// A screen of two list rows that repeat their widgets' names, a row hidden
// as a whole and a label hidden itself, driven by console lines.
class ConsoleTest : public DirectorFixture
{
protected:
	void SetUp() override
	{
		DirectorFixture::SetUp();
		eng::Scene *scene = runScene();
		RefPtr<eng::WidgetLayer> layer = eng::WidgetLayer::create();
		scene->addChild(layer);
		root = eng::Layout::create();
		root->setName("main_layout");
		root->setSize({960, 640});
		layer->addWidget(root);
		for(int i = 1; i <= 3; ++i)
		{
			RefPtr<eng::Layout> row = eng::Layout::create();
			row->setName("item_" + std::to_string(i));
			row->setPosition(200.0f * i, 300);
			row->setSize({150, 100});
			root->addChild(row);
			addLabel(row, "lbl_count", std::to_string(i * 10) + " left");
			RefPtr<eng::Button> go = eng::Button::create();
			go->setName("btn_go");
			go->setSize({80, 40});
			go->setPosition(20, 20);
			go->addTapListener([this, i](eng::Widget *) { taps.push_back(i); });
			row->addChild(go);
			// Only the row is hidden; its label and button stay visible by their own flag, so the
			// console must look at the parents too.
			if(i == 3)
				row->setVisible(false);
		}
		addLabel(root, "lbl_empty", "");
		addLabel(root, "lbl_secret", "hush")->setVisible(false);
		RefPtr<eng::ImageView> star = eng::ImageView::create("ui/star_on.png");
		star->setName("img_star");
		root->addChild(star);
	}

	RefPtr<eng::Text> addLabel(eng::Widget *parent, const std::string &name, const std::string &text)
	{
		RefPtr<eng::Text> label = eng::Text::create(text, "", 20);
		label->setName(name);
		parent->addChild(label);
		return label;
	}

	// Runs one line; what the console printed.
	std::string run(const std::string &line)
	{
		output.str("");
		console.execute(line, 0);
		return output.str();
	}

	RefPtr<eng::Layout> root;
	std::vector<int> taps;
	// Declared before `console`, which is built from it: members are constructed in this order.
	std::ostringstream output;
	Console console{output};
};

TEST_F(ConsoleTest, TapAndTypeAddressOneOfSeveralWidgetsOfTheSameName)
{
	EXPECT_EQ(run("tap item_1/btn_go"), "");
	EXPECT_EQ(run("tap main_layout/item_2/btn_go"), "");
	EXPECT_EQ(run("tap btn_go"), "") << "a bare name: the front-most visible one";
	// The bare name gave row 2: row 3 comes later but is hidden, and row 1 lies behind row 2 in
	// child order.
	EXPECT_EQ(taps, (std::vector<int>{1, 2, 2}));
	EXPECT_EQ(run("tap item_3/btn_go"), "tap: no visible widget \"item_3/btn_go\"\n");
	EXPECT_EQ(run("type item_1/btn_go hello"), "type: no visible text field \"item_1/btn_go\"\n");
	EXPECT_EQ(taps.size(), 3u);
}

TEST_F(ConsoleTest, SwipeDragsFromOnePointToAnother)
{
	std::vector<std::pair<eng::Vec2, eng::Vec2>> drags;
	root->setTouchEnabled(true);
	root->addTouchEventListener([&drags](eng::Widget *sender, eng::TouchEventType type) {
		// Recorded only at the end of the touch, when both points are known, so one swipe gives
		// one entry.
		if(type == eng::TouchEventType::ended)
			drags.emplace_back(sender->getTouchStartPos(), sender->getTouchEndPos());
	});
	EXPECT_EQ(run("swipe 100 50 400.5 60"), "");
	ASSERT_EQ(drags.size(), 1u);
	EXPECT_EQ(drags[0].first, eng::Vec2(100, 50));
	EXPECT_EQ(drags[0].second, eng::Vec2(400.5f, 60));
	EXPECT_EQ(run("swipe 100 50 400"), "swipe: expected four numbers, as in: swipe 300 500 600 500\n");
	EXPECT_EQ(run("swipe a b c d"), "swipe: expected four numbers, as in: swipe 300 500 600 500\n");
	EXPECT_EQ(drags.size(), 1u);
}

TEST_F(ConsoleTest, ExpectHoldsOnlyForAVisibleWidgetShowingTheText)
{
	struct Case
	{
		const char *line;
		// What the console prints; empty when the line holds.
		const char *printed;
	};
	// A path names a widget by one or more ancestors; a bare name takes the front-most visible
	// one, for `lbl_count` that of row 2. Unquoted text runs to the line's end without trailing
	// blanks, and quotes are needed to expect an empty text. Angle brackets compare the picture
	// drawn, but inside quotes they are plain text. With `!` the line holds when the widget is
	// absent, hidden or inside a hidden row.
	const Case cases[] = {
		{"expect lbl_count", ""},
		{"expect item_1/lbl_count 10 left", ""},
		{"expect item_2/lbl_count \"20 left\"", ""},
		{"expect item_2/lbl_count 20 left  \t", ""},
		{"expect lbl_empty \"\"", ""},
		{"expect main_layout/item_1/btn_go", ""},
		{"expect item_1/lbl_count 20 left",
			"expect failed: \"item_1/lbl_count\" shows \"10 left\", not \"20 left\" (label \"lbl_count\" \"10 left\")\n"},
		{"expect lbl_count 10 left",
			"expect failed: \"lbl_count\" shows \"20 left\", not \"10 left\" (label \"lbl_count\" \"20 left\")\n"},
		{"expect item_1/lbl_count \"\"",
			"expect failed: \"item_1/lbl_count\" shows \"10 left\", not \"\" (label \"lbl_count\" \"10 left\")\n"},
		{"expect item_3/lbl_count 30 left",
			"expect failed: \"item_3/lbl_count\" is not visible, \"item_3\" around it is hidden (label \"lbl_count\" "
			"\"30 left\")\n"},
		{"expect lbl_secret",
			"expect failed: \"lbl_secret\" is not visible, it is hidden (label \"lbl_secret\" \"hush\")\n"},
		{"expect item_1/lbl_secret", "expect failed: no widget \"item_1/lbl_secret\" on the screen\n"},
		{"expect btn_shop", "expect failed: no widget \"btn_shop\" on the screen\n"},
		{"expect img_star <ui/star_on.png>", ""},
		{"expect img_star <ui/star_off.png>",
			"expect failed: \"img_star\" draws <ui/star_on.png>, not <ui/star_off.png> (image \"img_star\" "
			"<ui/star_on.png>)\n"},
		{"expect img_star \"<ui/star_on.png>\"",
			"expect failed: \"img_star\" shows \"\", not \"<ui/star_on.png>\" (image \"img_star\" <ui/star_on.png>)\n"},
		{"expect !btn_shop", ""},
		{"expect !lbl_secret", ""},
		{"expect !item_3/lbl_count", ""},
		{"expect !item_1/lbl_count",
			"expect failed: \"item_1/lbl_count\" is on the screen (label \"lbl_count\" \"10 left\")\n"},
		{"expect", "expect: expected a widget, as in: expect btn_start, expect lbl_level 12 or expect img_star "
				   "<ui/star_on.png>\n"},
	};
	// The console's count runs on across lines, so the expected count does too. A lone `expect`
	// that names no widget counts as a failure as well.
	int failures = 0;
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.line);
		EXPECT_EQ(run(c.line), c.printed);
		if(*c.printed)
			++failures;
		EXPECT_EQ(console.getFailedExpects(), failures) << "each line that does not hold counts once";
	}
}

TEST_F(ConsoleTest, ScreenListsTheWidgetsThenEachSourcesLines)
{
	// Emptied so that the whole listing can be compared. The second source returns no lines and
	// leaves no gap; "--" closes the listing.
	root->removeAllChildren();
	addLabel(root, "lbl_level", "12");
	console.addScreenSource([] { return std::vector<std::string>{"battle [fight]", "  card player 1"}; });
	console.addScreenSource([] { return std::vector<std::string>(); });
	EXPECT_EQ(run("screen"), "layout \"main_layout\"\n  label \"lbl_level\" \"12\"\nbattle [fight]\n  card player 1\n--\n");
}

TEST_F(ConsoleTest, AScriptRunsUpToEachWaitOnTheClockItIsGiven)
{
	const std::string path = ::testing::TempDir() + "console_script.txt";
	{
		// The inner scope closes the file, so that its lines are written out before the console
		// opens it.
		std::ofstream script(path);
		script << "tap item_1/btn_go\nwait 1.5\ntap item_2/btn_go\nexpect nothing_here\nwait 1\n# a remark\nquit\ntap "
		          "item_1/btn_go\n";
	}
	ASSERT_TRUE(console.openScript(path));
	// The clock is the argument, so nothing really sleeps. This call runs the first tap and stops
	// at `wait 1.5`.
	EXPECT_TRUE(console.poll(0));
	EXPECT_EQ(taps, std::vector<int>{1});
	EXPECT_TRUE(console.poll(1.49));
	EXPECT_EQ(taps, std::vector<int>{1}) << "still waiting";
	EXPECT_TRUE(console.poll(1.5));
	EXPECT_EQ(taps, (std::vector<int>{1, 2}));
	// A failed expect is counted but does not stop the script.
	EXPECT_EQ(console.getFailedExpects(), 1);
	// The second wait began at 1.5 and lasts 1 s, so it is over at exactly 2.5; the remark is
	// skipped and quit runs.
	EXPECT_FALSE(console.poll(2.5)) << "quit ends the run";
	EXPECT_EQ(taps, (std::vector<int>{1, 2})) << "nothing after quit runs";
	std::remove(path.c_str());
}

} // namespace
