#pragma once

#include "Classes/core/CommonLayer.h"
#include "engine/ui/Button.h"

#include <string>

// A panel as the game's panels are built: CommonLayer::initWithTag, then one
// button "btn_<tag>" in its widget layer that counts its taps in `taps` and
// closes the panel when `closes` is set. `alive` counts living panels, so a
// test sees a panel freed when its last holder lets go.
class TestPanel : public CommonLayer
{
public:
	TestPanel() { ++alive; }
	~TestPanel() override { --alive; }

	bool initWithTag(int tag)
	{
		if(!CommonLayer::initWithTag(tag))
			return false;
		eng::RefPtr<eng::Button> button = eng::Button::create();
		button->setName("btn_" + std::to_string(tag));
		button->setTouchEnabled(true);
		button->setSize(eng::Size(100, 60));
		// Where the hub's button is, so both compete for the same touch.
		button->setPosition(100, 100);
		button->addTapListener([this](eng::Widget *) {
			++*taps;
			if(closes)
				closeLayer();
		});
		guiLayer->addWidget(button);
		return true;
	}

	static inline int alive = 0;
	int *taps = &ownTaps;
	bool closes = false;

private:
	int ownTaps = 0;
};
