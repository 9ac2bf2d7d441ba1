#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <string>

namespace eng {
class ImageView;
class Text;
} // namespace eng

// What every panel does when it fills the layout it loaded. Each look-up by
// name takes the layout's `file`: a widget the layout lacks is logged with
// the file and the widget's name, so a broken layout shows in the log rather
// than as a crash, and the job is skipped. The forms without a file are for
// layouts that may lack the widget: they skip it without a log line.
namespace LayoutFill {

// The widget of that name (and kind) below `root`, or null; a null `file`
// keeps the look-up quiet.
eng::Widget *Find(eng::Widget *root, const std::string &name, const char *file);
template <class T>
T *Find(eng::Widget *root, const std::string &name, const char *file)
{
	return dynamic_cast<T *>(Find(root, name, file));
}

// The text of the label `name`, optionally in `colour`.
void SetText(eng::Widget *root, const std::string &name, const std::string &text, const char *file);
void SetText(eng::Widget *root, const std::string &name, const std::string &text, const eng::Color3B &colour,
	const char *file);
void SetText(eng::Widget *root, const std::string &name, const std::string &text);
// `text` on the label, when there is one.
void SetText(eng::Text *label, const std::string &text);

// The texture of the image `name`; an empty path keeps the layout's (and
// looks nothing up).
void SetImage(eng::Widget *root, const std::string &name, const std::string &path, const char *file);
void SetImage(eng::Widget *root, const std::string &name, const std::string &path);

// Shows or hides the widget `name`; its touches are left as they are.
void Show(eng::Widget *root, const std::string &name, bool shown, const char *file);
// Shown and taking touches, or neither; nothing without a widget.
void Offer(eng::Widget *widget, bool offered);

// `handler` on the taps of the widget `name`: the widget, or null.
eng::Widget *OnTap(eng::Widget *root, const std::string &name, const char *file, eng::Widget::TapListener handler);
eng::Widget *OnTap(eng::Widget *root, const std::string &name, eng::Widget::TapListener handler);

// A panel's layout `file` read as a T and added to its widget layer (when
// there is one): the root, or null (the reader logs why) when it cannot be
// read.
template <class T = eng::Layout>
eng::RefPtr<T> Load(eng::WidgetLayer *layer, const char *file)
{
	eng::RefPtr<T> root = eng::LayoutReader::loadFromFileAs<T>(file);
	if(root && layer)
		layer->addWidget(root);
	return root;
}

// The message box with the language text of `key` (or `key` itself when it
// is no key).
void Notice(const std::string &key);

// The player's money and coins in the screen's "label_gold" and
// "label_copper" below `root`.
void ShowBalances(eng::Widget *root, const char *file);

// An item quality's look on a row: the frame's image, the quality's name on
// `qualityLabel` in the quality's colour, and that colour on `nameLabel`.
// Any quality but 1 to 4 leaves the row as its layout has it; so does a
// missing widget.
void ShowQuality(int quality, eng::ImageView *frame, eng::Text *qualityLabel, eng::Text *nameLabel);

} // namespace LayoutFill
