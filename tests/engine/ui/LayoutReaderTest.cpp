/*
 * Checks that JSON layout text becomes a widget tree with the stated properties, and that text the
 * reader cannot accept gives no widget and a log line. The tests write files into a folder made
 * for each test, or pass the text straight in with a name for the log to use. They then look
 * widgets up by name in the returned tree and compare getters with the values in the text. Log
 * captures are scoped to the load under test, because several checks count the exact number of
 * lines.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "tests/engine/scene/DirectorFixture.h"
#include "tests/engine/scene/ResourceDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::RefPtr;

// Every kind, each with values other than its defaults.
const char *kEveryKind = R"({
	"kind": "layout", "name": "pl_root", "tag": 7, "position": [10, 20], "size": [960, 640], "anchor": [0.5, 0.25],
	"scale": [2, -1], "rotation": 90, "visible": true, "touch": true, "enabled": true, "bright": false, "z": 3,
	"opacity": 128, "colour": [10, 20, 30], "userText": "root", "image": "bg.png", "imageSource": "frame",
	"nineSlice": [1, 2, 3, 4], "clip": true,
	"children": [
		{"kind": "button", "name": "btn_ok", "size": [80, 40], "image": "ok.png", "pressedImage": "ok_down.png",
		 "disabledImage": "ok_off.png", "text": "OK", "fontName": "Hei", "fontSize": 15, "titleColour": [55, 55, 55],
		 "enabled": false, "z": -1},
		{"kind": "image", "name": "img_icon", "image": "icon.png", "textureRect": [0, 0, 32, 16], "nineSlice": [4, 4, 8, 8]},
		{"kind": "label", "name": "ta_msg", "text": "hello", "fontSize": 24, "textArea": [300, 400], "hAlign": "center",
		 "vAlign": "bottom", "colour": [255, 0, 0]},
		{"kind": "atlas", "name": "labelatlas", "text": "12", "image": "digits.png", "glyphSize": [14, 20], "firstChar": "."},
		{"kind": "textfield", "name": "input_content", "text": "abcdef", "placeholder": "say", "maxLength": 4,
		 "password": true},
		{"kind": "checkbox", "name": "cb_music", "image": "box.png", "crossImage": "tick.png", "selected": true},
		{"kind": "scrollview", "name": "sv_serverlist", "size": [400, 300], "innerSize": [400, 900],
		 "innerPosition": [0, -100], "direction": "horizontal",
		 "children": [{"kind": "layout", "name": "sv_item", "visible": false}]},
		{"kind": "pageview", "name": "pv_cards", "size": [200, 100], "currentPage": 1,
		 "pages": [{"kind": "layout", "name": "page_0"}, {"kind": "layout", "name": "page_1"}]},
		{"kind": "loadingbar", "name": "loading_Bar", "image": "bar.png", "percent": 140, "direction": "right"},
		{"kind": "widget", "name": "plain", "touch": true}
	]
})";

// Each test reads from a folder of its own: suites also run whole beside
// their single tests, so a shared folder would mix their files.
class LayoutReaderTest : public DirectorFixture
{
protected:
	// Both helpers go through files, so they can be used only after SetUp has made the folder and
	// before TearDown releases it.
	void write(const std::string &name, const std::string &text) { files->write(name, text); }
	void writePng(const std::string &name, uint32_t width, uint32_t height) { files->writePng(name, width, height); }

	void SetUp() override
	{
		DirectorFixture::SetUp();
		files = std::make_unique<ResourceDir>();
	}
	void TearDown() override
	{
		// Released in the reverse order of SetUp: the folder goes first, then the base fixture.
		files.reset();
		DirectorFixture::TearDown();
	}

	std::unique_ptr<ResourceDir> files;
};

TEST_F(LayoutReaderTest, EveryKindAndPropertyIsReadFromBothExtensions)
{
	// Ten glyphs of 14 x 20, from '.' to '7'.
	writePng("digits.png", 140, 20);
	write("every.json", kEveryKind);
	write("every.ExportJson", kEveryKind);
	for(const char *file : {"every.json", "every.ExportJson"})
	{
		SCOPED_TRACE(file);
		// Made anew in each pass, so that lines from the first file cannot count against the
		// second.
		eng::LogCapture log;
		RefPtr<eng::Widget> root = eng::LayoutReader::loadFromFile(file);
		ASSERT_NE(root, nullptr);
		// The message is evaluated only when the check fails, so front() is not called on an empty
		// list.
		EXPECT_TRUE(log.lines().empty()) << log.lines().front();

		auto *layout = dynamic_cast<eng::Layout *>(root.get());
		ASSERT_NE(layout, nullptr);
		EXPECT_EQ(layout->getName(), "pl_root");
		EXPECT_EQ(layout->getTag(), 7);
		EXPECT_EQ(layout->getPosition(), eng::Vec2(10, 20));
		EXPECT_EQ(layout->getSize(), eng::Size(960, 640));
		EXPECT_EQ(layout->getAnchorPoint(), eng::Vec2(0.5f, 0.25f));
		EXPECT_EQ(layout->getScaleX(), 2);
		EXPECT_EQ(layout->getScaleY(), -1);
		EXPECT_EQ(layout->getRotation(), 90);
		EXPECT_TRUE(layout->isTouchEnabled());
		EXPECT_FALSE(layout->isBright());
		EXPECT_EQ(layout->getZOrder(), 3);
		EXPECT_EQ(layout->getOpacity(), 128);
		EXPECT_EQ(layout->getColor(), eng::Color3B(10, 20, 30));
		EXPECT_EQ(layout->getUserText(), "root");
		EXPECT_EQ(layout->getBackgroundImage().path, "bg.png");
		EXPECT_EQ(layout->getBackgroundImage().source, eng::TextureSource::frame);
		EXPECT_TRUE(layout->getBackgroundImage().nineSlice);
		EXPECT_EQ(layout->getBackgroundImage().capInsets, eng::Rect(1, 2, 3, 4));
		EXPECT_TRUE(layout->isClippingEnabled());

		// Children in order, except that z sorts the button first.
		std::vector<std::string> names;
		for(eng::Widget *child : root->getWidgetChildren())
			names.push_back(child->getName());
		EXPECT_EQ(names, (std::vector<std::string>{"btn_ok", "img_icon", "ta_msg", "labelatlas", "input_content",
			"cb_music", "sv_serverlist", "pv_cards", "loading_Bar", "plain"}));

		auto *button = root->findByName<eng::Button>("btn_ok");
		ASSERT_NE(button, nullptr);
		EXPECT_EQ(button->getNormalImage().path, "ok.png");
		EXPECT_EQ(button->getPressedImage().path, "ok_down.png");
		// The file sets enabled to false, and that alone switches the button from ok.png to its
		// disabled picture. The touch flag checked below is separate and stays on.
		EXPECT_EQ(button->getCurrentImage().path, "ok_off.png");
		EXPECT_EQ(button->getTitleText(), "OK");
		EXPECT_EQ(button->getTitleFontName(), "Hei");
		EXPECT_EQ(button->getTitleFontSize(), 15);
		EXPECT_EQ(button->getTitleColor(), eng::Color3B(55, 55, 55));
		EXPECT_TRUE(button->isTouchEnabled()) << "a button takes touches unless the file says not";

		auto *image = root->findByName<eng::ImageView>("img_icon");
		ASSERT_NE(image, nullptr);
		EXPECT_EQ(image->getTexture().path, "icon.png");
		EXPECT_EQ(image->getTextureRect(), eng::Rect(0, 0, 32, 16));
		// The file has no switch for this: giving nineSlice insets is what turns nine-slice
		// drawing on.
		EXPECT_TRUE(image->isScale9Enabled());

		auto *label = root->findByName<eng::Text>("ta_msg");
		ASSERT_NE(label, nullptr);
		EXPECT_EQ(label->getText(), "hello");
		EXPECT_EQ(label->getFontSize(), 24);
		EXPECT_EQ(label->getTextAreaSize(), eng::Size(300, 400));
		EXPECT_EQ(label->getTextHorizontalAlignment(), eng::TextHAlignment::center);
		EXPECT_EQ(label->getTextVerticalAlignment(), eng::TextVAlignment::bottom);
		EXPECT_EQ(label->getColor(), eng::Color3B(255, 0, 0));

		auto *atlas = root->findByName<eng::TextAtlas>("labelatlas");
		ASSERT_NE(atlas, nullptr);
		EXPECT_EQ(atlas->getText(), "12");
		EXPECT_EQ(atlas->getAtlasImage(), "digits.png");
		EXPECT_EQ(atlas->getGlyphSize(), eng::Size(14, 20));
		EXPECT_EQ(atlas->getFirstChar(), '.');
		// The image is 140 wide and a glyph 14, so there are ten glyphs. Counted from '.' (code
		// 46) they end at code 55, '7'. '1' is code 49 and '2' is 50, so both show. Without
		// digits.png on disk the number of glyphs could not be known.
		EXPECT_EQ(atlas->getDisplayText(), "12");
		atlas->setText("1:9");
		// getText and getDisplayText differ here: characters outside the atlas, such as '9' (57)
		// and ':' (58), are left out of what is shown and do not make the call fail.
		EXPECT_EQ(atlas->getDisplayText(), "1") << "':' and '9' have no glyph in the atlas";

		auto *field = root->findByName<eng::TextField>("input_content");
		ASSERT_NE(field, nullptr);
		EXPECT_EQ(field->getText(), "abcd") << "the file's text is cut to the max length";
		// A password field shows one star for each character that is kept, so the cut to four
		// characters is visible here too.
		EXPECT_EQ(field->getDisplayText(), "****");
		EXPECT_EQ(field->getPlaceHolder(), "say");

		auto *box = root->findByName<eng::CheckBox>("cb_music");
		ASSERT_NE(box, nullptr);
		EXPECT_TRUE(box->getSelectedState());
		EXPECT_EQ(box->getCrossImage().path, "tick.png");

		auto *scroll = root->findByName<eng::ScrollView>("sv_serverlist");
		ASSERT_NE(scroll, nullptr);
		EXPECT_EQ(scroll->getInnerContainerSize(), eng::Size(400, 900));
		EXPECT_EQ(scroll->getInnerContainerPosition(), eng::Vec2(0, -100));
		EXPECT_EQ(scroll->getDirection(), eng::ScrollDirection::horizontal);
		// Children listed under a scroll view land in its inner container, which is what moves
		// when the list scrolls. The lookup below starts at the scroll view and still finds the
		// item, although the file makes it invisible.
		ASSERT_EQ(scroll->getInnerContainer()->getChildrenCount(), 1u);
		EXPECT_NE(scroll->findByName("sv_item"), nullptr);

		auto *pages = root->findByName<eng::PageView>("pv_cards");
		ASSERT_NE(pages, nullptr);
		ASSERT_EQ(pages->getPageCount(), 2u);
		// Page indexes start at 0, so currentPage 1 is the second of the two pages.
		EXPECT_EQ(pages->getCurPageIndex(), 1u);
		EXPECT_EQ(pages->getPage(1)->getName(), "page_1");
		// The file gives the page no size; it takes the page view's own 200 x 100.
		EXPECT_EQ(pages->getPage(1)->getSize(), eng::Size(200, 100));

		auto *bar = root->findByName<eng::LoadingBar>("loading_Bar");
		ASSERT_NE(bar, nullptr);
		// The file says 140, which is held to the top of the range and not refused. Compare
		// opacity 300 in the malformed cases, which rejects the whole file.
		EXPECT_EQ(bar->getPercent(), 100);
		EXPECT_EQ(bar->getDirection(), eng::LoadingBarDirection::right);

		ASSERT_NE(root->findByName("plain"), nullptr);
		EXPECT_STREQ(root->findByName("plain")->getKind(), "widget");
	}
}

TEST_F(LayoutReaderTest, MissingOrMalformedFilesGiveNoWidgetAndALineNamingTheFile)
{
	struct Case
	{
		const char *why;
		const char *text;
		// A part of the expected log line, not the whole of it, so the wording around it may
		// change.
		const char *reason;
	};
	// Each text has a single mistake, so the reason found must be the one named. "root/children/0"
	// is the path to the faulty widget, with indexes from 0: the button whose position has one
	// number where two are needed. A currentPage of 1 fails with one page because the last valid
	// index is then 0.
	const Case cases[] = {
		{"not JSON", "{\"kind\": \"layout\",", "not valid JSON"},
		{"no kind", "{\"name\": \"x\"}", "without a kind"},
		{"unknown kind", "{\"kind\": \"slider\"}", "unknown kind 'slider'"},
		{"root not an object", "[1, 2]", "not an object"},
		{"wrong type deep in the tree",
			"{\"kind\": \"layout\", \"children\": [{\"kind\": \"button\", \"position\": [1]}]}", "root/children/0"},
		{"opacity out of range", "{\"kind\": \"image\", \"opacity\": 300}", "'opacity' is out of range"},
		{"colour channel out of range", "{\"kind\": \"label\", \"colour\": [0, 0, 256]}", "'colour'"},
		{"unknown alignment", "{\"kind\": \"label\", \"hAlign\": \"middle\"}", "'middle'"},
		{"page outside the pages", "{\"kind\": \"pageview\", \"pages\": [{\"kind\": \"layout\"}], \"currentPage\": 1}",
			"'currentPage'"},
		{"children on a page view", "{\"kind\": \"pageview\", \"children\": []}", "pages, not children"},
		{"a page that is not a layout", "{\"kind\": \"pageview\", \"pages\": [{\"kind\": \"button\"}]}", "not a layout"},
		{"firstChar of two characters", "{\"kind\": \"atlas\", \"firstChar\": \"01\"}", "'firstChar'"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The same name is written again for each case, so the reader has to take the text from
		// disk each time; a result remembered by file name would give the wrong reason.
		write("bad.ExportJson", c.text);
		eng::LogCapture log;
		EXPECT_EQ(eng::LayoutReader::loadFromFile("bad.ExportJson"), nullptr);
		// One line exactly, even for a mistake deep in the tree: the failure must not be logged
		// again by each parent on the way out. The assertion also guards the indexing below.
		ASSERT_EQ(log.lines().size(), 1u);
		EXPECT_NE(log.lines()[0].find("bad.ExportJson"), std::string::npos) << log.lines()[0];
		EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
	}

	eng::LogCapture log;
	EXPECT_EQ(eng::LayoutReader::loadFromFile("packet/none.json"), nullptr);
	EXPECT_TRUE(log.contains("packet/none.json"));

	// A screen that needs a layout at the root refuses another kind.
	write("button.json", "{\"kind\": \"button\"}");
	EXPECT_EQ(eng::LayoutReader::loadFromFileAs<eng::Layout>("button.json"), nullptr);
	EXPECT_TRUE(log.contains("button.json: the root is a button"));
	// The same file loads when the requested type matches, so the refusal above was about the
	// root's kind and not about the text.
	EXPECT_NE(eng::LayoutReader::loadFromFileAs<eng::Button>("button.json"), nullptr);
}

// `levels` widgets, each the only child of the one above, the innermost named "deepest".
std::string Nested(int levels)
{
	std::string text;
	// Starts at 1 because the innermost widget is itself a level. Nested(3) opens two layouts
	// around the widget, and the second loop closes the same two; Nested(1) is the bare widget.
	for(int i = 1; i < levels; ++i)
		text += R"({"kind": "layout", "children": [)";
	text += R"({"kind": "widget", "name": "deepest"})";
	for(int i = 1; i < levels; ++i)
		text += "]}";
	return text;
}

TEST_F(LayoutReaderTest, NestingPastTheLimitIsRefusedWithALineNamingTheFile)
{
	struct Case
	{
		int levels;
		// Whether the load must succeed. This picks which half of the loop body checks the case.
		bool read;
		const char *why;
	};
	const Case cases[] = {
		{eng::LayoutReader::kMaxDepth, true, "the limit itself is read"},
		{eng::LayoutReader::kMaxDepth + 1, false, "one level more is refused"},
		// Deep enough that a reader recursing without a limit would run off its stack.
		{100000, false, "far past the limit"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The text is built from the reader's own constant, so the cases on both sides of the
		// limit move with it when it changes.
		write("deep.ExportJson", Nested(c.levels));
		eng::LogCapture log;
		RefPtr<eng::Widget> root = eng::LayoutReader::loadFromFile("deep.ExportJson");
		if(c.read)
		{
			ASSERT_NE(root, nullptr);
			EXPECT_NE(root->findByName("deepest"), nullptr);
			// Reaching the limit exactly must not even log a warning.
			EXPECT_TRUE(log.lines().empty());
			// The checks below are for refused files, where there is no tree and one line is
			// expected.
			continue;
		}
		EXPECT_EQ(root, nullptr);
		ASSERT_EQ(log.lines().size(), 1u);
		EXPECT_NE(log.lines()[0].find("deep.ExportJson"), std::string::npos);
		EXPECT_NE(log.lines()[0].find("nested deeper than"), std::string::npos);
	}
}

TEST_F(LayoutReaderTest, NumbersPastAFloatsRangeAreClampedBeforeAnyIntegerUse)
{
	// The image has to exist. Otherwise the empty display texts below could come from a missing
	// picture and would say nothing about the glyph sizes.
	writePng("digits.png", 140, 20);
	eng::LogCapture log;
	RefPtr<eng::Widget> root = eng::LayoutReader::loadFromString(R"({"kind": "layout", "position": [1e300, -1e300],
		"children": [{"kind": "atlas", "name": "huge", "text": "12", "image": "digits.png", "glyphSize": [1e30, 1e300]},
		{"kind": "atlas", "name": "negative", "text": "12", "image": "digits.png", "glyphSize": [-1e30, 20]},
		{"kind": "loadingbar", "name": "bar", "percent": 1e300}]})", "huge.json");
	ASSERT_NE(root, nullptr);
	const float largest = std::numeric_limits<float>::max();
	// 1e300 fits a double but not a float, whose largest value is about 3.4e38. It becomes that
	// largest value with its sign kept, and not infinity.
	EXPECT_EQ(root->getPosition(), eng::Vec2(largest, -largest));
	// Glyphs wider than any int hold no cell of the image, so nothing shows.
	auto *huge = root->findByName<eng::TextAtlas>("huge");
	ASSERT_NE(huge, nullptr);
	// 1e30 is within a float's range and is kept as it stands; only the height of 1e300 is
	// clamped.
	EXPECT_EQ(huge->getGlyphSize(), eng::Size(1e30f, largest));
	EXPECT_EQ(huge->getDisplayText(), "");
	// A negative width gives no glyphs either. The text "12" would show with a width of 14, as the
	// test of all kinds proves with the same image.
	EXPECT_EQ(root->findByName<eng::TextAtlas>("negative")->getDisplayText(), "");
	// Clamped twice in effect: first to what a float can hold, then to the bar's upper limit of
	// 100.
	EXPECT_EQ(root->findByName<eng::LoadingBar>("bar")->getPercent(), 100);
}

TEST_F(LayoutReaderTest, UnknownKeysAreReportedAndSkipped)
{
	eng::LogCapture log;
	RefPtr<eng::Widget> widget =
		eng::LayoutReader::loadFromString(R"({"kind": "button", "name": "b", "colr": [1, 2, 3]})", "typo.json");
	ASSERT_NE(widget, nullptr);
	EXPECT_EQ(widget->getName(), "b");
	// The known keys beside it log nothing, so the single line belongs to the misspelt key. Unlike
	// a bad value, an unknown key does not cost the caller the widget.
	ASSERT_EQ(log.lines().size(), 1u);
	EXPECT_NE(log.lines()[0].find("typo.json"), std::string::npos);
	EXPECT_NE(log.lines()[0].find("'colr'"), std::string::npos);
}

TEST_F(LayoutReaderTest, ImagesWithoutASizeTakeTheirPicturesSize)
{
	writePng("icon.png", 64, 32);
	RefPtr<eng::Widget> root = eng::LayoutReader::loadFromString(R"({"kind": "layout", "children": [
		{"kind": "image", "name": "sized", "image": "icon.png", "size": [10, 10]},
		{"kind": "image", "name": "natural", "image": "icon.png"},
		{"kind": "button", "name": "missing", "image": "none.png"}]})", "sizes.json");
	ASSERT_NE(root, nullptr);
	// A size in the file wins over the picture's 64 x 32.
	EXPECT_EQ(root->findByName("sized")->getSize(), eng::Size(10, 10));
	EXPECT_EQ(root->findByName("natural")->getSize(), eng::Size(64, 32));
	// A picture that cannot be found leaves the size at zero but does not fail the load; the
	// button is still in the tree.
	EXPECT_EQ(root->findByName("missing")->getSize(), eng::Size(0, 0));
	RefPtr<eng::ImageView> icon = eng::ImageView::create("icon.png");
	EXPECT_EQ(icon->getSize(), eng::Size(64, 32)) << "a widget made in code can be hit";
}

TEST_F(LayoutReaderTest, ReadTreeClonesToAnEqualTree)
{
	RefPtr<eng::Widget> root = eng::LayoutReader::loadFromString(kEveryKind, "every.json");
	ASSERT_NE(root, nullptr);
	RefPtr<eng::Widget> copy = root->clone();
	ASSERT_NE(copy, nullptr);
	// Walk both trees side by side: same kinds, names and shown texts.
	std::function<void(eng::Widget *, eng::Widget *)> compare = [&](eng::Widget *a, eng::Widget *b) {
		// Traces stack up through the recursion, so a failure prints the names from the widget up
		// to the root.
		SCOPED_TRACE(a->getName());
		EXPECT_STREQ(a->getKind(), b->getKind());
		EXPECT_EQ(a->getName(), b->getName());
		EXPECT_EQ(a->getDisplayText(), b->getDisplayText());
		EXPECT_EQ(a->getPosition(), b->getPosition());
		EXPECT_EQ(a->getSize(), b->getSize());
		EXPECT_EQ(a->isTouchEnabled(), b->isTouchEnabled());
		std::vector<eng::Widget *> ac = a->getWidgetChildren(), bc = b->getWidgetChildren();
		// An assertion that fails here returns from this call of the lambda only. It keeps the
		// loop below within both lists, while the widget's siblings are still compared.
		ASSERT_EQ(ac.size(), bc.size());
		for(size_t i = 0; i < ac.size(); ++i)
			compare(ac[i], bc[i]);
	};
	compare(root, copy);
	// The current page is not among the properties compared in the walk, so it is checked on the
	// copy by itself.
	auto *pages = copy->findByName<eng::PageView>("pv_cards");
	ASSERT_NE(pages, nullptr);
	EXPECT_EQ(pages->getCurPageIndex(), 1u);
	// Pages lie side by side, placed relative to the current one: page 0 with page 1 current is at
	// (0 - 1) * 200 = -200. The clone must lay its pages out again or carry their positions over.
	EXPECT_EQ(pages->getPage(0)->getPosition(), eng::Vec2(-200, 0));
}

} // namespace
