#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace eng {
class LayerColor;
class Sprite;
} // namespace eng

// The opening "versus" animation of a battle: a black screen, the two VS
// letters popping in, a spark, and two side images crossing the screen.
// After 3 s it starts the approach and removes itself. Its sheet is in the
// frame cache while it lives.
class FSBeginAnimPanel : public eng::Layer
{
public:
	static constexpr const char *Sheet = "ui/fightscene/openAnim/fs_openAnim.plist";
	static constexpr const char *RightImage = "ui/fightscene/openAnim/fs_openAnim_right.png";
	static constexpr const char *LeftImage = "ui/fightscene/openAnim/fs_openAnim_left.png";
	static constexpr float Lifetime = 3.0f;

	static eng::RefPtr<FSBeginAnimPanel> create();

	// The two side images; the card ids select nothing (every battle shows
	// the same two).
	void initHeardImage(int ownCardId, int enemyCardId);
	// Pops `sprite` in after `delay`: from scale 3 and transparent to scale 1
	// and opaque in 0.2 s.
	void setTextAnima(float delay, eng::Sprite *sprite);
	// The timer's end: the approach, then the panel leaves.
	void gotoNextView(float dt);

	bool init() override;

	eng::Sprite *getSparkSprite() const { return sparkSprite; }
	eng::Sprite *getRightImage() const { return rightImage; }
	eng::Sprite *getLeftImage() const { return leftImage; }

	// Adds the panel's sheet to the frame cache.
	FSBeginAnimPanel();

protected:
	// Takes the sheet's frames out of the cache again.
	~FSBeginAnimPanel() override;

private:
	eng::RefPtr<eng::LayerColor> blackLayer;
	eng::RefPtr<eng::Sprite> vsLeftSprite;
	eng::RefPtr<eng::Sprite> vsRightSprite;
	eng::RefPtr<eng::Sprite> sparkSprite;
	eng::RefPtr<eng::Sprite> rightImage;
	eng::RefPtr<eng::Sprite> leftImage;
};
