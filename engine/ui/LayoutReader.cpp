/*
 * Turns JSON text into a tree of widgets, or into a null result and a log line. The text is parsed
 * whole first; then a Reader made for that one load walks the document from the root. Each node is
 * checked, given an empty widget of its kind, and filled from the common keys, the kind's own keys
 * and the child list, in that order, with children taking the same path by recursion. A false or
 * null result goes straight back up through the callers, while the Reader keeps the reason for the
 * log.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/base/numeric.h"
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

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <utility>

namespace eng {

namespace {

using Json = nlohmann::json;

// Keys accepted without a warning on every kind. "children" is here for pageviews too, where
// readChildren refuses it outright instead of leaving it to the warning.
const std::set<std::string> kCommonKeys = {"kind", "name", "tag", "position", "size", "anchor", "scale", "rotation",
	"visible", "touch", "enabled", "bright", "z", "opacity", "colour", "userText", "children"};

// One reading of one file. Every reader returns false on a refusal, after
// noting the first reason; the caller then throws the whole tree away.
class Reader
{
public:
	explicit Reader(std::string source) : source(std::move(source)) {}

	// `depth` counts the root as 1.
	RefPtr<Widget> readWidget(const Json &node, const std::string &path, int depth);
	const std::string &getError() const { return error; }

private:
	// Returns false so that a reader can refuse with `return fail(...)`. Only the first reason is
	// kept, so a parent that merely passes the failure on must not add its own.
	bool fail(const std::string &path, const std::string &reason)
	{
		if(error.empty())
			error = path + ": " + reason;
		return false;
	}

	// Null means the key is absent. A key written with the value null is present, so the typed
	// readers refuse it rather than fall back to a default. The pointer leads into the parsed
	// document and is good only while that lives.
	const Json *field(const Json &node, const char *key) const
	{
		auto it = node.find(key);
		return it == node.end() ? nullptr : &*it;
	}

	// Each reader leaves `out` unchanged when the key is absent.
	bool readString(const Json &node, const char *key, const std::string &path, std::string &out);
	bool readBool(const Json &node, const char *key, const std::string &path, bool &out);
	bool readInt(const Json &node, const char *key, const std::string &path, int &out, int low, int high);
	bool readFloat(const Json &node, const char *key, const std::string &path, float &out);
	bool readNumbers(const Json &node, const char *key, const std::string &path, float *out, size_t count);
	bool readVec2(const Json &node, const char *key, const std::string &path, Vec2 &out);
	bool readSize(const Json &node, const char *key, const std::string &path, Size &out);
	bool readRect(const Json &node, const char *key, const std::string &path, Rect &out, bool *present = nullptr);
	bool readColour(const Json &node, const char *key, const std::string &path, Color3B &out);
	template <class E>
	bool readEnum(const Json &node, const char *key, const std::string &path, E &out,
		std::initializer_list<std::pair<const char *, E>> names);
	// The image of the kind, with `imageSource` and `nineSlice`.
	bool readImage(const Json &node, const std::string &path, const char *key, std::string &image,
		TextureSource &source);

	// These three fill a widget that readWidget has just made. On false the widget may be partly
	// filled, which does no harm because readWidget then returns null instead of it.
	bool readCommon(Widget &widget, const Json &node, const std::string &path);
	bool readKind(Widget &widget, const Json &node, const std::string &path);
	bool readChildren(Widget &widget, const Json &node, const std::string &path, int depth);
	void warnUnknownKeys(const std::string &kind, const Json &node, const std::string &path);

	// Names the document in the unknown-key warnings; it plays no part in finding or reading the
	// data.
	std::string source;
	std::string error;
};

struct KindInfo
{
	// The value of "kind" in the layout, matched exactly, case included.
	const char *name;
	RefPtr<Widget> (*create)();
	// Used just for the unknown-key warning: it does not decide what is read. A key newly read for
	// a kind must be added here as well, or it will be logged as skipped although it was used.
	std::set<std::string> keys;
};

// Gives every kind the same function signature, so that the creators fit one pointer type in the
// table; the typed pointer from create() converts to RefPtr<Widget> on return.
template <class T>
RefPtr<Widget> makeWidget()
{
	return T::create();
}

// A kind needs its row here to be created, and a branch in readKind if it has keys of its own
// beyond those of a layout. The keys "pages" and "currentPage" are the exception, being read by
// readChildren.
const KindInfo kKinds[] = {
	{"widget", makeWidget<Widget>, {}},
	{"layout", makeWidget<Layout>, {"image", "imageSource", "nineSlice", "clip"}},
	{"button", makeWidget<Button>, {"image", "imageSource", "nineSlice", "pressedImage", "disabledImage", "text",
		"fontName", "fontSize", "titleColour"}},
	{"image", makeWidget<ImageView>, {"image", "imageSource", "nineSlice", "textureRect"}},
	{"label", makeWidget<Text>, {"text", "fontName", "fontSize", "textArea", "hAlign", "vAlign"}},
	{"atlas", makeWidget<TextAtlas>, {"image", "text", "glyphSize", "firstChar"}},
	{"textfield", makeWidget<TextField>, {"text", "fontName", "fontSize", "placeholder", "maxLength", "password"}},
	{"checkbox", makeWidget<CheckBox>, {"image", "imageSource", "crossImage", "selected"}},
	{"scrollview", makeWidget<ScrollView>, {"image", "imageSource", "nineSlice", "innerSize", "innerPosition",
		"direction"}},
	{"pageview", makeWidget<PageView>, {"image", "imageSource", "nineSlice", "pages", "currentPage"}},
	{"loadingbar", makeWidget<LoadingBar>, {"image", "imageSource", "nineSlice", "percent", "direction"}},
};

// The result points into the static table, so it stays valid for the whole run. An empty name
// matches no row and gives null.
const KindInfo *findKind(const std::string &name)
{
	for(const KindInfo &kind : kKinds)
		if(name == kind.name)
			return &kind;
	return nullptr;
}

bool Reader::readString(const Json &node, const char *key, const std::string &path, std::string &out)
{
	const Json *value = field(node, key);
	if(!value)
		return true;
	if(!value->is_string())
		return fail(path, std::string("'") + key + "' is not a string");
	out = value->get<std::string>();
	return true;
}

bool Reader::readBool(const Json &node, const char *key, const std::string &path, bool &out)
{
	const Json *value = field(node, key);
	if(!value)
		return true;
	// Strict on type: 1, 0 and "true" are refused, not converted.
	if(!value->is_boolean())
		return fail(path, std::string("'") + key + "' is not true or false");
	out = value->get<bool>();
	return true;
}

// Both limits are inclusive.
bool Reader::readInt(const Json &node, const char *key, const std::string &path, int &out, int low, int high)
{
	const Json *value = field(node, key);
	if(!value)
		return true;
	// A number written with a fraction or an exponent is held as floating point, so 3.0 is refused
	// here even though its value is whole.
	if(!value->is_number_integer())
		return fail(path, std::string("'") + key + "' is not an integer");
	// The range is tested in the wider type, before narrowing: 3000000000 is refused against
	// INT32_MAX instead of wrapping to a negative int.
	long long number = value->get<long long>();
	if(number < low || number > high)
		return fail(path, std::string("'") + key + "' is out of range");
	out = static_cast<int>(number);
	return true;
}

bool Reader::readFloat(const Json &node, const char *key, const std::string &path, float &out)
{
	return readNumbers(node, key, path, &out, 1);
}

// Reads a bare number when `count` is 1, and otherwise an array of exactly `count` numbers. So 5
// is accepted for one value but [5] is not.
bool Reader::readNumbers(const Json &node, const char *key, const std::string &path, float *out, size_t count)
{
	const Json *value = field(node, key);
	if(!value)
		return true;
	// Numbers are kept within float's range: a layout may say 1e300, and no
	// later conversion of an infinity is defined.
	if(count == 1 && value->is_number())
	{
		out[0] = clampedFloat(value->get<double>());
		return true;
	}
	if(count == 1 || !value->is_array() || value->size() != count)
		return fail(path, std::string("'") + key + "' is not " +
			(count == 1 ? "a number" : "an array of " + std::to_string(count) + " numbers"));
	// Elements are stored as they are checked, so a bad later element leaves the earlier ones
	// already written. Callers reading arrays pass a local buffer and copy it out on success,
	// which keeps their own `out` unchanged on a refusal.
	for(size_t i = 0; i < count; ++i)
	{
		if(!(*value)[i].is_number())
			return fail(path, std::string("'") + key + "' holds something that is not a number");
		out[i] = clampedFloat((*value)[i].get<double>());
	}
	return true;
}

bool Reader::readVec2(const Json &node, const char *key, const std::string &path, Vec2 &out)
{
	// Seeded from `out`, because an absent key also counts as success and the buffer is then
	// written back as it stands.
	float xy[2] = {out.x, out.y};
	if(!readNumbers(node, key, path, xy, 2))
		return false;
	out = Vec2(xy[0], xy[1]);
	return true;
}

bool Reader::readSize(const Json &node, const char *key, const std::string &path, Size &out)
{
	float wh[2] = {out.width, out.height};
	if(!readNumbers(node, key, path, wh, 2))
		return false;
	out = Size(wh[0], wh[1]);
	return true;
}

bool Reader::readRect(const Json &node, const char *key, const std::string &path, Rect &out, bool *present)
{
	// Set from the key's presence alone, before the value is checked. readKind uses this for
	// "nineSlice", where giving the insets is what turns nine-slice drawing on.
	if(present)
		*present = field(node, key) != nullptr;
	float r[4] = {out.origin.x, out.origin.y, out.size.width, out.size.height};
	if(!readNumbers(node, key, path, r, 4))
		return false;
	out = Rect(r[0], r[1], r[2], r[3]);
	return true;
}

bool Reader::readColour(const Json &node, const char *key, const std::string &path, Color3B &out)
{
	const Json *value = field(node, key);
	if(!value)
		return true;
	if(!value->is_array() || value->size() != 3)
		return fail(path, std::string("'") + key + "' is not [r, g, b]");
	// Collected apart from `out`, so that [255, 128, 300] is refused without leaving a colour of
	// which two channels are new.
	uint8_t channels[3];
	for(size_t i = 0; i < 3; ++i)
	{
		const Json &channel = (*value)[i];
		// The type test must come first: it turns away strings and fractions before the value is
		// taken as an integer.
		if(!channel.is_number_integer() || channel.get<long long>() < 0 || channel.get<long long>() > 255)
			return fail(path, std::string("'") + key + "' holds a channel outside 0..255");
		channels[i] = static_cast<uint8_t>(channel.get<long long>());
	}
	out = Color3B(channels[0], channels[1], channels[2]);
	return true;
}

// Maps a string to an enum value through the name list given by the caller. The match is exact,
// and an unlisted word is refused, with the word quoted in the reason.
template <class E>
bool Reader::readEnum(const Json &node, const char *key, const std::string &path, E &out,
	std::initializer_list<std::pair<const char *, E>> names)
{
	std::string text;
	// Absence has to be settled here. readString also returns true for an absent key, and the
	// empty text would then be looked up and refused as an unknown value.
	if(!field(node, key))
		return true;
	if(!readString(node, key, path, text))
		return false;
	for(const auto &[name, value] : names)
		if(text == name)
		{
			out = value;
			return true;
		}
	return fail(path, std::string("'") + key + "' has the unknown value '" + text + "'");
}

// `key` names the image, while "imageSource" is fixed. When the latter is absent, `source` keeps
// the value the caller put in it.
bool Reader::readImage(const Json &node, const std::string &path, const char *key, std::string &image,
	TextureSource &source)
{
	return readString(node, key, path, image) &&
		readEnum(node, "imageSource", path, source,
			{{"file", TextureSource::file}, {"frame", TextureSource::frame}});
}

RefPtr<Widget> Reader::readWidget(const Json &node, const std::string &path, int depth)
{
	// Tested before anything else, so the recursion through readChildren is bounded. With a limit
	// of 32, a widget at depth 32 is still read, but a child of it arrives with depth 33 and the
	// whole layout is refused.
	if(depth > LayoutReader::kMaxDepth)
	{
		fail(path, "widgets nested deeper than " + std::to_string(LayoutReader::kMaxDepth) + " levels");
		return nullptr;
	}
	if(!node.is_object())
	{
		fail(path, "a widget is not an object");
		return nullptr;
	}
	std::string kindName;
	if(!readString(node, "kind", path, kindName))
		return nullptr;
	const KindInfo *kind = findKind(kindName);
	if(!kind)
	{
		// An absent "kind" and an empty one both end here with an empty name, and share the first
		// message.
		fail(path, kindName.empty() ? "widget without a kind" : "unknown kind '" + kindName + "'");
		return nullptr;
	}
	RefPtr<Widget> widget = kind->create();
	if(!widget)
	{
		fail(path, "the widget could not be made");
		return nullptr;
	}
	// Runs once the node is known to be an object and its kind to be in the table, as it relies on
	// both. The warnings are logged even if the widget is refused afterwards.
	warnUnknownKeys(kindName, node, path);
	// The order matters: readKind takes the view size as a scroll view's default inner size, and
	// readChildren gives the view size to each page, so readCommon must have set it by then.
	if(!readCommon(*widget, node, path) || !readKind(*widget, node, path) ||
		!readChildren(*widget, node, path, depth))
		return nullptr;
	return widget;
}

bool Reader::readCommon(Widget &widget, const Json &node, const std::string &path)
{
	// Every value starts as the new widget's own, so an absent key writes back what the widget
	// already had and the defaults of each kind survive.
	std::string name = widget.getName();
	std::string userText = widget.getUserText();
	int tag = widget.getTag();
	int z = widget.getZOrder();
	int opacity = widget.getOpacity();
	Vec2 position = widget.getPosition();
	Vec2 anchor = widget.getAnchorPoint();
	Size size = widget.getContentSize();
	float rotation = widget.getRotation();
	Color3B colour = widget.getColor();
	bool visible = widget.isVisible();
	bool touch = widget.isTouchEnabled();
	bool enabled = widget.isEnabled();
	bool bright = widget.isBright();
	float scale[2] = {widget.getScaleX(), widget.getScaleY()};
	const Json *scaleValue = field(node, "scale");
	// A single number scales both axes and an array gives them apart: 2 becomes 2 and 2, while [2,
	// 3] becomes 2 and 3. The comma expression copies the first value to the second only after
	// readFloat has succeeded.
	bool scaleOk = !scaleValue || (scaleValue->is_number() ? readFloat(node, "scale", path, scale[0]) &&
		(scale[1] = scale[0], true) : readNumbers(node, "scale", path, scale, 2));
	// All keys are read before the first setter is called, so a refusal here leaves the widget as
	// it was created.
	if(!scaleOk || !readString(node, "name", path, name) || !readString(node, "userText", path, userText) ||
		!readInt(node, "tag", path, tag, INT32_MIN, INT32_MAX) || !readInt(node, "z", path, z, INT32_MIN, INT32_MAX) ||
		!readInt(node, "opacity", path, opacity, 0, 255) || !readVec2(node, "position", path, position) ||
		!readVec2(node, "anchor", path, anchor) || !readSize(node, "size", path, size) ||
		!readFloat(node, "rotation", path, rotation) || !readColour(node, "colour", path, colour) ||
		!readBool(node, "visible", path, visible) || !readBool(node, "touch", path, touch) ||
		!readBool(node, "enabled", path, enabled) || !readBool(node, "bright", path, bright))
		return false;
	widget.setName(name);
	widget.setUserText(userText);
	widget.setTag(tag);
	widget.setZOrder(z);
	// The cast loses nothing, as readInt has held the value to 0..255.
	widget.setOpacity(static_cast<uint8_t>(opacity));
	widget.setPosition(position);
	widget.setAnchorPoint(anchor);
	widget.setContentSize(size);
	widget.setScaleX(scale[0]);
	widget.setScaleY(scale[1]);
	widget.setRotation(rotation);
	widget.setColor(colour);
	widget.setVisible(visible);
	widget.setTouchEnabled(touch);
	widget.setEnabled(enabled);
	widget.setBright(bright);
	return true;
}

// Picks the branch by the widget's type, not by the kind's name. A plain widget matches none and
// succeeds once the shared keys below are valid.
bool Reader::readKind(Widget &widget, const Json &node, const std::string &path)
{
	// Unlike the values of readCommon, these do not start from the widget: without a "text" or
	// "fontName" key, an empty string is what the setters receive.
	std::string image, text, fontName;
	TextureSource source = TextureSource::file;
	Rect insets;
	bool nineSlice = false;
	if(!readImage(node, path, "image", image, source) || !readRect(node, "nineSlice", path, insets, &nineSlice) ||
		!readString(node, "text", path, text) || !readString(node, "fontName", path, fontName))
		return false;

	// Stands apart from the chain below because scroll views and page views are layouts too. Their
	// background is set here, after which a scroll view goes on to its own branch; making the next
	// `if` an `else if` would cut that off.
	if(auto *layout = dynamic_cast<Layout *>(&widget))
	{
		bool clip = layout->isClippingEnabled();
		if(!readBool(node, "clip", path, clip))
			return false;
		layout->setClippingEnabled(clip);
		layout->setBackgroundImage(image, source);
		layout->setBackgroundImageScale9Enabled(nineSlice);
		layout->setBackgroundImageCapInsets(insets);
	}
	if(auto *button = dynamic_cast<Button *>(&widget))
	{
		std::string pressed, disabled;
		float fontSize = button->getTitleFontSize();
		Color3B titleColour = button->getTitleColor();
		if(!readString(node, "pressedImage", path, pressed) || !readString(node, "disabledImage", path, disabled) ||
			!readFloat(node, "fontSize", path, fontSize) || !readColour(node, "titleColour", path, titleColour))
			return false;
		// One "imageSource" covers all three pictures; they cannot come from different kinds of
		// source.
		button->loadTextures(image, pressed, disabled, source);
		button->setScale9Enabled(nineSlice);
		button->setCapInsets(insets);
		button->setTitleText(text);
		button->setTitleFontName(fontName);
		button->setTitleFontSize(fontSize);
		button->setTitleColor(titleColour);
	}
	else if(auto *view = dynamic_cast<ImageView *>(&widget))
	{
		Rect textureRect;
		if(!readRect(node, "textureRect", path, textureRect))
			return false;
		view->loadTexture(image, source);
		view->setScale9Enabled(nineSlice);
		view->setCapInsets(insets);
		view->setTextureRect(textureRect);
	}
	else if(auto *label = dynamic_cast<Text *>(&widget))
	{
		float fontSize = label->getFontSize();
		Size area;
		TextHAlignment hAlign = TextHAlignment::left;
		TextVAlignment vAlign = TextVAlignment::top;
		if(!readFloat(node, "fontSize", path, fontSize) || !readSize(node, "textArea", path, area) ||
			!readEnum(node, "hAlign", path, hAlign,
				{{"left", TextHAlignment::left}, {"center", TextHAlignment::center}, {"right", TextHAlignment::right}}) ||
			!readEnum(node, "vAlign", path, vAlign,
				{{"top", TextVAlignment::top}, {"center", TextVAlignment::center}, {"bottom", TextVAlignment::bottom}}))
			return false;
		label->setText(text);
		label->setFontName(fontName);
		label->setFontSize(fontSize);
		label->setTextAreaSize(area);
		label->setTextHorizontalAlignment(hAlign);
		label->setTextVerticalAlignment(vAlign);
	}
	else if(auto *atlas = dynamic_cast<TextAtlas *>(&widget))
	{
		Size glyph;
		std::string first = "0";
		if(!readSize(node, "glyphSize", path, glyph) || !readString(node, "firstChar", path, first))
			return false;
		// The size counts bytes, and JSON strings are held as UTF-8, so a character outside ASCII
		// is refused as well: "é" takes two bytes. An empty string is refused too, which makes
		// first[0] below valid.
		if(first.size() != 1)
			return fail(path, "'firstChar' is not one character");
		atlas->setProperty(text, image, glyph.width, glyph.height, first[0]);
	}
	else if(auto *textField = dynamic_cast<TextField *>(&widget))
	{
		std::string placeholder;
		float fontSize = textField->getFontSize();
		int maxLength = 0;
		bool password = false;
		if(!readString(node, "placeholder", path, placeholder) || !readFloat(node, "fontSize", path, fontSize) ||
			!readInt(node, "maxLength", path, maxLength, 0, INT32_MAX) || !readBool(node, "password", path, password))
			return false;
		textField->setPlaceHolder(placeholder);
		textField->setFontName(fontName);
		textField->setFontSize(fontSize);
		textField->setMaxLength(static_cast<size_t>(maxLength));
		textField->setPasswordEnabled(password);
		textField->setText(text);
	}
	else if(auto *box = dynamic_cast<CheckBox *>(&widget))
	{
		std::string cross;
		bool selected = false;
		if(!readString(node, "crossImage", path, cross) || !readBool(node, "selected", path, selected))
			return false;
		box->loadTextures(image, cross, source);
		box->setSelectedState(selected);
	}
	else if(auto *scroll = dynamic_cast<ScrollView *>(&widget))
	{
		// Without "innerSize" the inner container is as large as the view, which readCommon has
		// already set.
		Size inner = scroll->getContentSize();
		Vec2 innerPosition;
		ScrollDirection direction = ScrollDirection::vertical;
		bool hasPosition = field(node, "innerPosition") != nullptr;
		if(!readSize(node, "innerSize", path, inner) || !readVec2(node, "innerPosition", path, innerPosition) ||
			!readEnum(node, "direction", path, direction,
				{{"vertical", ScrollDirection::vertical}, {"horizontal", ScrollDirection::horizontal},
					{"both", ScrollDirection::both}}))
			return false;
		scroll->setDirection(direction);
		// Must come before the position, as setting the inner size also moves the container to
		// line up the tops.
		scroll->setInnerContainerSize(inner);
		// Skipped when the key is absent, to keep that alignment. With a view 100 high and content
		// 300 high the container stands at y = -200, which an unconditional call would overwrite.
		if(hasPosition)
			scroll->setInnerContainerPosition(innerPosition);
	}
	else if(auto *bar = dynamic_cast<LoadingBar *>(&widget))
	{
		float percent = 0;
		LoadingBarDirection direction = LoadingBarDirection::left;
		if(!readFloat(node, "percent", path, percent) ||
			!readEnum(node, "direction", path, direction,
				{{"left", LoadingBarDirection::left}, {"right", LoadingBarDirection::right}}))
			return false;
		bar->loadTexture(image, source);
		bar->setScale9Enabled(nineSlice);
		bar->setCapInsets(insets);
		// No range check is needed while reading, since the bar clamps: 150 is shown as 100.
		bar->setPercent(percent);
		bar->setDirection(direction);
	}
	return true;
}

bool Reader::readChildren(Widget &widget, const Json &node, const std::string &path, int depth)
{
	auto *pageView = dynamic_cast<PageView *>(&widget);
	const char *listKey = pageView ? "pages" : "children";
	// Refused rather than ignored, because "children" is a common key and would otherwise be
	// dropped without a warning.
	if(pageView && field(node, "children"))
		return fail(path, "a pageview holds pages, not children");
	const Json *list = field(node, listKey);
	if(!list)
		return true;
	if(!list->is_array())
		return fail(path, std::string("'") + listKey + "' is not an array");
	for(size_t i = 0; i < list->size(); ++i)
	{
		// Paths count from 0 and grow with each level: the first page of a pageview that is the
		// root's third child is "root/children/2/pages/0".
		std::string childPath = path + "/" + listKey + "/" + std::to_string(i);
		RefPtr<Widget> child = readWidget((*list)[i], childPath, depth + 1);
		// The child has already noted its reason under its own path, so nothing is added here.
		if(!child)
			return false;
		if(pageView)
		{
			auto *page = dynamic_cast<Layout *>(child.get());
			// ScrollView and PageView derive from Layout and pass the cast above, so they have to
			// be ruled out by name.
			if(!page || dynamic_cast<ScrollView *>(page) || dynamic_cast<PageView *>(page))
				return fail(childPath, "a page is not a layout");
			// Replaces the page's size by the view's and its position by its place in the row, so
			// those two keys have no lasting effect on a page.
			pageView->addPage(page);
		}
		else
			widget.addChild(child, child->getZOrder(), child->getTag());
	}
	// Read after the loop, because the index is checked against the pages actually added.
	if(pageView)
	{
		int current = 0;
		if(!readInt(node, "currentPage", path, current, 0, INT32_MAX))
			return false;
		// With 3 pages, 2 is accepted and 3 refused, where scrollToPage alone would clamp. The
		// minimum of 1 lets the default index 0 pass when the list is empty.
		if(static_cast<size_t>(current) >= std::max<size_t>(pageView->getPageCount(), 1))
			return fail(path, "'currentPage' is not one of the pages");
		// The view is new and has no listener yet, so no turning event is delivered during
		// loading.
		pageView->scrollToPage(static_cast<size_t>(current));
	}
	return true;
}

// `kind` must be a name that findKind knows, since the result is used without a test; readWidget
// has made sure of it.
void Reader::warnUnknownKeys(const std::string &kind, const Json &node, const std::string &path)
{
	const KindInfo *info = findKind(kind);
	for(auto it = node.begin(); it != node.end(); ++it)
		if(!kCommonKeys.count(it.key()) && !info->keys.count(it.key()))
			log("layout %s: %s: unknown key '%s' skipped", source.c_str(), path.c_str(), it.key().c_str());
}

} // namespace

RefPtr<Widget> LayoutReader::loadFromFile(const std::string &file)
{
	FileUtils &files = FileUtils::getInstance();
	if(!files.isFileExist(file))
	{
		log("layout %s: file not found", file.c_str());
		return nullptr;
	}
	return loadFromString(files.getFileData(file), file);
}

RefPtr<Widget> LayoutReader::loadFromString(const std::string &text, const std::string &source)
{
	// The last argument turns exceptions off: bad text gives a discarded value, which is tested
	// next, instead of a throw.
	Json root = Json::parse(text, nullptr, false);
	if(root.is_discarded())
	{
		log("layout %s: not valid JSON", source.c_str());
		return nullptr;
	}
	// A fresh Reader for each load starts with an empty error, so a reason from an earlier load
	// cannot hide this one. `root` outlives the walk, as the readers hold pointers into it.
	Reader reader(source);
	RefPtr<Widget> widget = reader.readWidget(root, "root", 1);
	if(!widget)
		log("layout %s: %s", source.c_str(), reader.getError().c_str());
	return widget;
}

// Called from the loadFromFileAs template, which can thus stay in the header without needing the
// log there.
void LayoutReader::logWrongRoot(const std::string &file, const Widget &root)
{
	log("layout %s: the root is a %s, not the kind asked for", file.c_str(), root.getKind());
}

} // namespace eng
