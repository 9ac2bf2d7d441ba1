#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
class Touch;
} // namespace eng

// The skip control of a battle: a touch that ends on its image ends the
// fight at once. It takes no touches itself; the battle layer hands them on
// during the approach and the fight.
class FightSceneGUI : public eng::Layer
{
public:
	static constexpr const char *JumpImage = "ui/fightscene/gui/fs_jump.png";

	static eng::RefPtr<FightSceneGUI> create();

	// The battle's game over.
	void gotoGameOver();
	void onTouchBegin(eng::Touch *) {}
	void onTouchMove(eng::Touch *) {}
	// Skips when the touch ends inside the skip image.
	void onTouchEnd(eng::Touch *touch);

	bool init() override;

private:
	eng::RefPtr<eng::Sprite> jumpSprite;
};
