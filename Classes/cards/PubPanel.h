#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/Layout.h"

#include <string>

class Hub;

namespace eng {
class Node;
class Text;
class WidgetLayer;
} // namespace eng

// The recruiting screen: the three draw kinds with their buttons and
// countdowns (ticking every second while the screen is open), the premium
// currency and coins, and the reveal of a drawn card or of drawn souls over
// it. It is no registered panel: it opens in a widget layer of its own on
// the hub (tag LayerTag), which goes with it when it closes, and the
// recruiting logic finds it there (FindOn).
class PubPanel : public eng::Layout
{
public:
	static constexpr const char *LayoutFile = "pub_scene.json";
	static constexpr const char *CardRevealFile = "zhaomu.json";
	static constexpr const char *SoulRevealFile = "recruit_soul.json";
	// The node tag of the panel's widget layer among the hub's children.
	static constexpr int LayerTag = 3100;
	static constexpr int PanelZ = 100;
	static constexpr float TickSeconds = 1.0f;
	// The reveal's drawn count: where it stands, its size and z order.
	static constexpr float CountX = 415;
	static constexpr float CountY = 200;
	static constexpr float CountFontSize = 32;
	static constexpr int CountZ = 100;
	static constexpr float PortraitScale = 1.6f;

	// Opens a new panel on `hub` in a layer of its own, in place of one
	// already open there. The panel, or null when it cannot be built.
	static PubPanel *OpenOn(Hub &hub);
	// The panel open on `hub`, or null (also without a hub).
	static PubPanel *FindOn(eng::Node *hub);

	PubPanel();
	~PubPanel() override;

	// Builds the screen and starts the countdowns' tick.
	bool init() override;

	// "label_gold" and "label_copper": premium currency and coins.
	void updateMoney();
	// `seconds` as hh:mm:ss, the hours taken modulo a day.
	static std::string timeFormat(int seconds);
	// The one-second tick: each countdown one less, down to 0.
	void showCDtime(float dt);
	// The three draw buttons: a draw when its kind may be had, else the
	// notice that the premium currency is short.
	void ZhaomuCB(eng::Widget *sender);
	void thoundsZhaomu(eng::Widget *sender);
	void wanZhaomu(eng::Widget *sender);
	// The reveals of the last card and the last souls drawn.
	void openRecrut();
	void openRecruitSoul();
	void CloseZhaoMu(eng::Widget *sender);
	void closeSoul(eng::Widget *sender);
	// "btn_close": the tick stops and the panel goes with its layer.
	void ClosePanel(eng::Widget *sender);

	eng::Layout *getRoot() const { return root; }
	eng::Widget *getCardReveal() const { return cardReveal; }
	eng::Widget *getSoulReveal() const { return soulReveal; }

private:
	void draw(int kind);
	void showCountdowns();

	eng::RefPtr<eng::WidgetLayer> pageLayer;
	eng::RefPtr<eng::WidgetLayer> cardLayer;
	eng::RefPtr<eng::WidgetLayer> soulLayer;
	eng::RefPtr<eng::Layout> root;
	eng::RefPtr<eng::Widget> cardReveal;
	eng::RefPtr<eng::Widget> soulReveal;
	// Kinds 1, 2 and 3.
	eng::RefPtr<eng::Text> countdownLabels[3];
};
