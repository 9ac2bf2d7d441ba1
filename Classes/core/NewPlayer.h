#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace eng {
class Label;
class Sprite;
class Touch;
} // namespace eng

// The tutorial overlay: laid over the running scene, it shows the current
// step either as a talk (the guide and a text) or as a frame around the
// control to tap, with an arrow sliding towards it. While a frame is shown,
// a touch inside it reaches the control below and one outside is swallowed.
// Every screen on the tutorial's path builds a fresh overlay when it opens
// or changes (ShowOnRunningScene); the overlay knows no screen, only the
// step table. The scene an overlay is added to owns it.
class NewPlayer : public eng::Layer
{
public:
	static constexpr int kZOrder = 9999;
	static constexpr int kTouchPriority = -20;
	// The last step; showing a later one ends the tutorial.
	static constexpr int kLastStep = 47;
	// Steps above this are not reported to the server.
	static constexpr int kLastReportedStep = 48;
	// The frame picture's own size, which the frame is scaled from.
	static constexpr float kFrameWidth = 194;
	static constexpr float kFrameHeight = 66;
	static constexpr int kArrowPeriod = 40;

	// The tutorial runs; screens show the overlay only while it is true.
	static bool isNewPlayer;
	// The resume roll-back has not yet been applied in this run of the app.
	static bool isGameBegin;
	// The step that screens show.
	static int currentNewPlayerIndex;
	// The overlay created last; cleared when it goes.
	static NewPlayer *s_newPlayer;

	// Discards the overlay created before (children and itself out of their
	// scene), then builds a new one; the caller adds it to a scene.
	static eng::RefPtr<NewPlayer> create();

	// The hook of every screen on the tutorial's path: while the tutorial
	// runs, a new overlay at the current step joins the running scene (or
	// `parent`, at `z`, for a screen that holds it in a widget). Returns the
	// overlay, or null when the tutorial is over or there is no scene.
	static NewPlayer *ShowOnRunningScene();
	static NewPlayer *ShowOn(eng::Node *parent, int z);

	// Shows step `n` (and advances past it, reporting each new step).
	void setCurrentTouchArea(int n);
	// Advances the step by one and reports it to the server.
	static void updateIndex();
	// The frame covers width x height around the centre.
	void setTouchAre(const eng::Vec2 &centre, float width, float height);
	// The arrow starts at `point`, turned by `angle` degrees clockwise, and
	// moves by (stepX, stepY) each frame.
	void setJianTouAttr(const eng::Vec2 &point, int angle, float stepX, float stepY);
	// The talk of the current step.
	void addTalkNode();
	// True when the overlay takes the touch.
	bool checkIsTouchCurrentButton(eng::Touch *touch);

	// Back to the values at program start; for tests.
	static void Reset();

	bool init() override;
	void update(float dt) override;
	void onEnter() override;
	bool onTouchBegan(eng::Touch *touch) override;
	void onTouchMoved(eng::Touch *) override {}
	void onTouchEnded(eng::Touch *) override {}

	eng::Sprite *getHighlightFrame() const { return highlightFrame; }
	eng::Sprite *getArrowSprite() const { return arrowSprite; }
	eng::Node *getTalkNode() const { return talkNode; }
	eng::Label *getTalkLabel() const { return talkLabel; }

	NewPlayer();

protected:
	~NewPlayer() override;

private:
	void removeTalk();

	eng::RefPtr<eng::Sprite> highlightFrame;
	eng::RefPtr<eng::Sprite> arrowSprite;
	eng::Vec2 arrowBase;
	int arrowCounter = kArrowPeriod;
	int arrowPeriod = kArrowPeriod;
	float arrowStepX = 0;
	float arrowStepY = 0;
	eng::RefPtr<eng::Node> talkNode;
	eng::RefPtr<eng::Sprite> npcSprite;
	eng::RefPtr<eng::Label> talkLabel;
};
