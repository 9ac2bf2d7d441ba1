#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <functional>

namespace eng {

enum class CheckBoxEvent { selected, unselected };

// A box that a tap selects or clears; the event listener hears the new
// state before the touch listener hears the tap.
class CheckBox : public Widget
{
public:
	using EventListener = std::function<void(CheckBox *sender, CheckBoxEvent event)>;

	static RefPtr<CheckBox> create();

	const char *getKind() const override { return "checkbox"; }
	std::string getDisplayImage() const override { return background.path; }
	std::string getDisplayState() const override { return selected ? "selected" : ""; }

	// Without a size yet, the box takes the background's size.
	void loadTextures(const std::string &background, const std::string &cross,
		TextureSource source = TextureSource::file);
	const WidgetImage &getBackgroundImage() const { return background; }
	const WidgetImage &getCrossImage() const { return cross; }
	// Setting the state by code fires no event.
	void setSelectedState(bool value) { selected = value; }
	bool getSelectedState() const { return selected; }

	void addEventListener(EventListener listener) { eventListener = std::move(listener); }
	void cleanup() override;

protected:
	RefPtr<Widget> createCloneInstance() const override;
	void copyProperties(const Widget &from) override;
	void onTapped() override;

private:
	WidgetImage background;
	WidgetImage cross;
	bool selected = false;
	EventListener eventListener;
};

} // namespace eng
