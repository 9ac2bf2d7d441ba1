#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include <string>

// The waiting indicator: a full-screen backdrop that dims to opacity 180
// within 0.3 s of entering the scene, with a picture turning in the centre.
// While it is in the scene it claims every touch (priority -130, swallowing)
// and does nothing with it. WaittingManager creates and removes it.
class WaittingBar : public eng::LayerColor
{
public:
	static constexpr int kTouchPriority = -130;
	static constexpr uint8_t kBackdropOpacity = 180;
	static constexpr float kBackdropFade = 0.3f;
	static constexpr float kTurnSeconds = 0.5f;

	// Black at opacity 128, set to 0 and fading in; autoreleased.
	static eng::RefPtr<WaittingBar> create();
	~WaittingBar() override;

	// The colour layer is set up by create(); nothing more to do.
	bool init() override;

	// `spinner` from the image, centred on the window; replaces an earlier one.
	void create_animation(const std::string &image);
	// Turns `spinner` 360 degrees every 0.5 s until stopped; nothing without one.
	void start_animation();
	void stop_animation();

	bool onTouchBegan(eng::Touch *touch) override;
	void onTouchMoved(eng::Touch *touch) override;
	void onTouchEnded(eng::Touch *touch) override;

	eng::Sprite *getSpinner() const { return spinner; }

	WaittingBar() = default;

private:
	eng::RefPtr<eng::Sprite> spinner;
};
