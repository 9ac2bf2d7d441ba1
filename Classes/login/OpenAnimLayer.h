#pragma once

#include "engine/scene/Layer.h"

#include <array>

namespace eng {
class Sprite;
class Touch;
} // namespace eng

// The short story shown once after a role is created: eleven pictures in
// three scenes over twelve seconds, then a dimmed prompt; from then on every
// touch that ends signs the new role in. Added to the login screen, which it
// reads the new role's id from. Touches are seen at priority 0 and not
// swallowed, so handlers below it still get them.
class OpenAnimLayer : public eng::Layer
{
public:
	static constexpr const char *SheetFile = "ui/openAnim/openAnim.plist";
	static constexpr const char *PromptImage = "ui/openAnim/openAnim_touchgo.png";
	static constexpr float SceneTwoAt = 3.0f;
	static constexpr float SceneThreeAt = 8.0f;
	static constexpr float PromptAt = 12.0f;

	static eng::RefPtr<OpenAnimLayer> create();

	OpenAnimLayer();
	bool init() override;
	void update(float dt) override;
	void onEnter() override;
	void onExit() override;
	bool onTouchBegan(eng::Touch *touch) override;
	void onTouchMoved(eng::Touch *touch) override;
	void onTouchEnded(eng::Touch *touch) override;

	void gotoState01(float);
	void gotoState02(float);
	void gotoState03(float);
	void gotoNextLayer(float);
	// Side 0 slides in from the left, 1 from the right, any other value not at all.
	void addMoveAciton(eng::Sprite *sprite, float delay, float duration, int side);
	void addOpAction(eng::Sprite *sprite, float delay, float duration);

	bool isPromptShown() const { return promptShown; }
	// Picture place 1 to 11.
	eng::Sprite *getPicture(int place) const { return animSprites[place - 1]; }

protected:
	~OpenAnimLayer() override;

private:
	// Gives a picture place its frame of the sheet.
	eng::Sprite *showPicture(int place);
	void removePictures(int first, int last);

	std::array<eng::Sprite *, 11> animSprites{};
	bool promptShown = false;
};
