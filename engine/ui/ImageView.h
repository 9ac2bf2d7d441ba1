#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

namespace eng {

// A picture. Nine-sliced, it is stretched to the widget's size; a texture
// rect shows part of the image.
class ImageView : public Widget
{
public:
	static RefPtr<ImageView> create();
	static RefPtr<ImageView> create(const std::string &path, TextureSource source = TextureSource::file);

	const char *getKind() const override { return "image"; }
	std::string getDisplayImage() const override { return image.path; }

	// Without a size yet, the view takes the image's size.
	void loadTexture(const std::string &path, TextureSource source = TextureSource::file);
	const WidgetImage &getTexture() const { return image; }
	void setScale9Enabled(bool enabled) { image.nineSlice = enabled; }
	bool isScale9Enabled() const { return image.nineSlice; }
	void setCapInsets(const Rect &insets) { image.capInsets = insets; }
	// An empty rect (the default) shows the whole image.
	void setTextureRect(const Rect &rect) { textureRect = rect; }
	const Rect &getTextureRect() const { return textureRect; }

protected:
	RefPtr<Widget> createCloneInstance() const override;
	void copyProperties(const Widget &from) override;

private:
	WidgetImage image;
	Rect textureRect;
};

} // namespace eng
