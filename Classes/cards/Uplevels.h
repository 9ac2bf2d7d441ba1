#pragma once

#include "Classes/core/CommonLayer.h"
#include "engine/base/RefPtr.h"

#include <cstdint>

namespace eng {
class ImageView;
class Layout;
} // namespace eng

// The advancement result: the advanced card with its level, attack,
// defence, health and gas before and after, and what each gained. It reads
// the card logic's last advancement when it is built and changes nothing
// afterwards; any touch, anywhere, closes it. The card logic opens it on
// the collection after a successful advancement, registered under
// LAYER_UPLEVELS.
class Uplevels : public CommonLayer
{
public:
	static constexpr const char *LayoutFile = "level_up.json";
	static constexpr float TurnSeconds = 3;

	Uplevels();
	~Uplevels() override;

	bool initWithTag(int tag);

	// The card frame of quality 1 to 4, and the race icon of 1 to 5; any
	// other value leaves the image as it is.
	static void SetColor(eng::ImageView *image, uint32_t quality);
	static void SetRace(eng::ImageView *image, uint32_t race);

	// Every touch is the popup's, and its end closes it: the widgets get none.
	bool onTouchBegan(eng::Touch *touch) override;
	void onTouchMoved(eng::Touch *touch) override;
	void onTouchEnded(eng::Touch *touch) override;

	eng::Layout *getRoot() const { return root; }

private:
	eng::RefPtr<eng::Layout> root;
};
