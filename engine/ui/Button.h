#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace eng {

// A button: normal, pressed and disabled images and a title. It shows the
// pressed image while highlighted and the disabled one while disabled.
class Button : public Widget
{
public:
	static RefPtr<Button> create();

	const char *getKind() const override { return "button"; }
	std::string getDisplayText() const override { return titleText; }
	std::string getDisplayImage() const override { return getCurrentImage().path; }

	// An empty path leaves that state without an image. Without a size yet,
	// the button takes the normal image's size.
	void loadTextures(const std::string &normal, const std::string &pressed, const std::string &disabled,
		TextureSource source = TextureSource::file);
	void loadTextureNormal(const std::string &path, TextureSource source = TextureSource::file);
	void loadTexturePressed(const std::string &path, TextureSource source = TextureSource::file);
	void loadTextureDisabled(const std::string &path, TextureSource source = TextureSource::file);
	const WidgetImage &getNormalImage() const { return normal; }
	const WidgetImage &getPressedImage() const { return pressed; }
	const WidgetImage &getDisabledImage() const { return disabled; }
	// The image a renderer would draw now; falls back to the normal image
	// when the state has none.
	const WidgetImage &getCurrentImage() const;
	// Nine-slice applies to all three images.
	void setScale9Enabled(bool enabled);
	void setCapInsets(const Rect &insets);

	void setTitleText(const std::string &text) { titleText = text; }
	const std::string &getTitleText() const { return titleText; }
	void setTitleFontName(const std::string &font) { titleFontName = font; }
	const std::string &getTitleFontName() const { return titleFontName; }
	void setTitleFontSize(float size) { titleFontSize = size; }
	float getTitleFontSize() const { return titleFontSize; }
	void setTitleColor(const Color3B &color) { titleColor = color; }
	const Color3B &getTitleColor() const { return titleColor; }

protected:
	RefPtr<Widget> createCloneInstance() const override;
	void copyProperties(const Widget &from) override;

private:
	WidgetImage normal;
	WidgetImage pressed;
	WidgetImage disabled;
	std::string titleText;
	std::string titleFontName;
	float titleFontSize = 14;
	Color3B titleColor;
};

} // namespace eng
