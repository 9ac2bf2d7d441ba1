/*
 * Turns property-list sheets into named frames that share one texture. Loading runs in stages:
 * read the file, parse the XML, read each frame dictionary into a plain struct, find the image,
 * and only then touch the cache. Two maps work together: one holds the frames by name, the other
 * lists the names each loaded sheet added, which both marks the sheet as loaded and tells removal
 * what to erase.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <optional>

namespace eng {

namespace {

using tinyxml2::XMLElement;

// The numbers of a property-list geometry string: "{{1,2},{3,4}}" gives 1 2 3 4.
std::vector<float> numbersIn(const char *text)
{
	std::vector<float> numbers;
	if(!text)
		return numbers;
	const char *p = text;
	while(*p)
	{
		if((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.')
		{
			char *end = nullptr;
			float value = std::strtof(p, &end);
			// A lone sign or dot, as in "-,5", starts like a number but strtof consumes nothing;
			// stepping over it keeps the loop from running for ever.
			if(end == p)
			{
				++p;
				continue;
			}
			numbers.push_back(value);
			p = end;
		}
		else
			++p;
	}
	return numbers;
}

// The value element that follows <key>name</key> in a dictionary.
XMLElement *valueFor(XMLElement *dict, const char *name)
{
	// A null dictionary gives null, so lookups can be chained without a check between them. The
	// value is the next sibling element, since a property list puts keys and values side by side.
	for(XMLElement *key = dict ? dict->FirstChildElement("key") : nullptr; key; key = key->NextSiblingElement("key"))
		if(key->GetText() && std::string(key->GetText()) == name)
			return key->NextSiblingElement();
	return nullptr;
}

// First number in the value's text; a missing key, an empty element and text without a number all
// give nullopt, so callers can tell absent from zero.
std::optional<float> numberOf(XMLElement *dict, const char *name)
{
	XMLElement *value = valueFor(dict, name);
	if(!value || !value->GetText())
		return std::nullopt;
	std::vector<float> n = numbersIn(value->GetText());
	if(n.empty())
		return std::nullopt;
	return n[0];
}

// A property-list boolean is an empty element, so its tag name carries the value; a missing key
// counts as false.
bool isTrue(XMLElement *value)
{
	return value && std::string(value->Name()) == "true";
}

// One frame's geometry before any texture is known, so a whole sheet can be checked first.
struct ParsedFrame
{
	Rect rect;
	bool rotated = false;
	Vec2 offset;
	Size originalSize;
};

// Reads one frame dictionary in any of the sheet layouts: "frame" (newer
// sheets), "textureRect" (newest) or x/y/width/height numbers (oldest).
std::optional<ParsedFrame> parseFrame(XMLElement *dict)
{
	ParsedFrame frame;
	XMLElement *rectValue = valueFor(dict, "frame");
	if(!rectValue)
		rectValue = valueFor(dict, "textureRect");
	if(rectValue)
	{
		// An empty element has null text, which yields no numbers and fails the count below like
		// any other malformed rectangle.
		std::vector<float> r = numbersIn(rectValue->GetText());
		if(r.size() != 4)
			return std::nullopt;
		frame.rect = Rect(r[0], r[1], r[2], r[3]);
		frame.rotated = isTrue(valueFor(dict, "rotated")) || isTrue(valueFor(dict, "textureRotated"));
		XMLElement *offsetValue = valueFor(dict, "offset");
		if(!offsetValue)
			offsetValue = valueFor(dict, "spriteOffset");
		// The offset is optional: anything but exactly two numbers leaves it at its default.
		std::vector<float> o = numbersIn(offsetValue ? offsetValue->GetText() : nullptr);
		if(o.size() == 2)
			frame.offset = Vec2(o[0], o[1]);
		XMLElement *sourceValue = valueFor(dict, "sourceSize");
		if(!sourceValue)
			sourceValue = valueFor(dict, "spriteSourceSize");
		std::vector<float> s = numbersIn(sourceValue ? sourceValue->GetText() : nullptr);
		// Without a usable source size the picture counts as untrimmed: "{{0,0},{30,20}}" alone
		// gives an original size of 30x20.
		frame.originalSize = s.size() == 2 ? Size(s[0], s[1]) : frame.rect.size;
		return frame;
	}
	// The oldest layout needs all four of these numbers; offset and original size fall back to
	// zero and to the rectangle's width and height.
	std::optional<float> x = numberOf(dict, "x"), y = numberOf(dict, "y");
	std::optional<float> w = numberOf(dict, "width"), h = numberOf(dict, "height");
	if(!x || !y || !w || !h)
		return std::nullopt;
	frame.rect = Rect(*x, *y, *w, *h);
	frame.offset = Vec2(numberOf(dict, "offsetX").value_or(0), numberOf(dict, "offsetY").value_or(0));
	frame.originalSize = Size(numberOf(dict, "originalWidth").value_or(*w), numberOf(dict, "originalHeight").value_or(*h));
	return frame;
}

std::string imageFor(const std::string &plist, XMLElement *root)
{
	XMLElement *metadata = valueFor(root, "metadata");
	XMLElement *name = valueFor(metadata, "textureFileName");
	if(!name)
		name = valueFor(metadata, "realTextureFileName");
	std::string directory;
	size_t slash = plist.rfind('/');
	// The slash is kept, so "ui/hud.plist" gives "ui/" and an image name can be appended directly.
	if(slash != std::string::npos)
		directory = plist.substr(0, slash + 1);
	if(name && name->GetText() && *name->GetText())
		return directory + name->GetText();
	size_t dot = plist.rfind('.');
	// Only a dot after the last slash starts an extension: "ui/hud.plist" gives "ui/hud.png", but
	// "ui.v2/hud" keeps its whole path and gives "ui.v2/hud.png".
	return (dot == std::string::npos || (slash != std::string::npos && dot < slash) ? plist : plist.substr(0, dot)) + ".png";
}

} // namespace

SpriteFrameCache &SpriteFrameCache::getInstance()
{
	static SpriteFrameCache cache;
	return cache;
}

// The failure returns come before the sheet is recorded, so a later call for the same path reads
// the file again.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string &plist)
{
	// Screens load their sheets each time they open; a loaded one is kept.
	if(sheets.count(plist))
		return true;
	std::string bytes = FileUtils::getInstance().getFileData(plist);
	if(bytes.empty())
	{
		log("SpriteFrameCache: sheet %s not found", plist.c_str());
		return false;
	}
	tinyxml2::XMLDocument document;
	if(document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS)
	{
		log("SpriteFrameCache: sheet %s is not valid XML (line %d)", plist.c_str(), document.ErrorLineNum());
		return false;
	}
	XMLElement *plistElement = document.FirstChildElement("plist");
	XMLElement *root = plistElement ? plistElement->FirstChildElement("dict") : nullptr;
	XMLElement *frameDict = valueFor(root, "frames");
	if(!frameDict || std::string(frameDict->Name()) != "dict")
	{
		log("SpriteFrameCache: sheet %s has no frames dictionary", plist.c_str());
		return false;
	}
	// Parse everything before adding anything: a bad sheet changes nothing.
	std::vector<std::pair<std::string, ParsedFrame>> parsed;
	for(XMLElement *key = frameDict->FirstChildElement("key"); key; key = key->NextSiblingElement("key"))
	{
		XMLElement *dict = key->NextSiblingElement();
		// A value that is not a dictionary is treated like one that fails to parse, and a single
		// such entry rejects the sheet.
		std::optional<ParsedFrame> frame = dict && std::string(dict->Name()) == "dict" ? parseFrame(dict) : std::nullopt;
		if(!key->GetText() || !frame)
		{
			log("SpriteFrameCache: sheet %s line %d: malformed frame", plist.c_str(), key->GetLineNum());
			return false;
		}
		parsed.emplace_back(key->GetText(), *frame);
	}
	std::string image = imageFor(plist, root);
	Texture *texture = TextureCache::getInstance().addImage(image);
	if(!texture)
		log("SpriteFrameCache: image %s of sheet %s not found; frames keep their rectangles", image.c_str(),
			plist.c_str());
	// This creates the record even for a sheet with no frames or no image, so it counts as loaded
	// until it is removed.
	std::vector<std::string> &names = sheets[plist];
	for(const auto &[name, f] : parsed)
	{
		// A name already in the cache now leads to the new frame; sprites showing the old one
		// still retain it.
		frames[name] = SpriteFrame::create(name, texture, f.rect, f.rotated, f.offset, f.originalSize);
		names.push_back(name);
	}
	return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string &plist)
{
	auto it = sheets.find(plist);
	if(it == sheets.end())
		return;
	for(const std::string &name : it->second)
		frames.erase(name);
	// Forgetting the sheet lets the next addSpriteFramesWithFile read it again.
	sheets.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame *frame, const std::string &name)
{
	if(frame)
		frames[name] = frame;
}

SpriteFrame *SpriteFrameCache::spriteFrameByName(const std::string &name) const
{
	auto it = frames.find(name);
	return it != frames.end() ? it->second.get() : nullptr;
}

void SpriteFrameCache::removeSpriteFrames()
{
	// The frames are released when old goes out of scope, after both maps are empty, so code run
	// by a release finds a cleared cache.
	std::map<std::string, RefPtr<SpriteFrame>> old;
	old.swap(frames);
	sheets.clear();
}

} // namespace eng
