#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

namespace eng {

enum class LoadingBarDirection { left, right };

// A bar filled to a percentage, from the left or from the right.
class LoadingBar : public Widget
{
public:
	static RefPtr<LoadingBar> create();

	const char *getKind() const override { return "loadingbar"; }
	std::string getDisplayImage() const override { return bar.path; }
	// The percent as a whole number, truncated: "40%".
	std::string getDisplayState() const override;

	void loadTexture(const std::string &path, TextureSource source = TextureSource::file);
	const WidgetImage &getTexture() const { return bar; }
	void setScale9Enabled(bool enabled) { bar.nineSlice = enabled; }
	void setCapInsets(const Rect &insets) { bar.capInsets = insets; }
	// Clamped to 0..100; a value that is not a number reads as 0.
	void setPercent(float value);
	float getPercent() const { return percent; }
	void setDirection(LoadingBarDirection value) { direction = value; }
	LoadingBarDirection getDirection() const { return direction; }

protected:
	RefPtr<Widget> createCloneInstance() const override;
	void copyProperties(const Widget &from) override;

private:
	WidgetImage bar;
	float percent = 0;
	LoadingBarDirection direction = LoadingBarDirection::left;
};

} // namespace eng
