/*
 * Declares a container widget whose own state is one background image, on top of what Widget
 * provides. The setters write straight into that image, and cloning copies it whole, nine-slice
 * settings included.
 */
#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

namespace eng {

// A panel: a sized container with an optional background image.
class Layout : public Widget
{
public:
	static RefPtr<Layout> create();

	const char *getKind() const override { return "layout"; }
	// Empty when no background was set, so the panel reports no image.
	std::string getDisplayImage() const override { return background.path; }

	void setBackgroundImage(const std::string &path, TextureSource source = TextureSource::file);
	void setBackgroundImageScale9Enabled(bool enabled) { background.nineSlice = enabled; }
	void setBackgroundImageCapInsets(const Rect &insets) { background.capInsets = insets; }
	const WidgetImage &getBackgroundImage() const { return background; }

protected:
	RefPtr<Widget> createCloneInstance() const override;
	void copyProperties(const Widget &from) override;

private:
	WidgetImage background;
};

} // namespace eng
