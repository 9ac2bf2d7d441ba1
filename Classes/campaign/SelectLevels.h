#pragma once

#include "Classes/core/CommonLayer.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <cstdint>

struct LevelsItem;

namespace eng {
class ImageView;
class Layout;
class ScrollView;
class Text;
class Widget;
} // namespace eng

// The level select: the levels of the current chapter (XianTuLogic's
// currentCopyId) as a strip, normal or elite, with the selected level's
// details and rewards and the challenge button. Registered under 1011 while
// open, so the elite-progress reply finds it. Opened by the chapter map and
// by the hub after a battle.
class SelectLevels : public CommonLayer
{
public:
	static constexpr const char *LayoutFile = "xiantu_levels.json";
	static constexpr const char *ItemFile = "levels_item.json";
	// Width of one level in the strip.
	static constexpr float LevelWidth = 175;
	// An elite chapter's id is its normal chapter's + 1000; an elite level's
	// is its normal level's + 10000, and elite level ids are above 70000.
	static constexpr uint32_t EliteChapterOffset = 1000;
	static constexpr uint32_t EliteLevelOffset = 10000;
	static constexpr uint32_t EliteLevelsAbove = 70000;

	SelectLevels();
	~SelectLevels() override;

	// Builds the strip of the current chapter, in the elite view when the
	// campaign logic asks for it; true.
	bool initWithTag(int tag);

	// The two views, rewriting the strip's items.
	void GetlevelsNomal(uint32_t copyId);
	void Getlevels(uint32_t eliteCopyId);
	// "btn_general": the normal view of the current chapter, from the
	// progress held; sends nothing.
	void ShowNomalLevels(eng::Widget *sender);
	// The elite view of the current chapter; the elite reply calls it.
	void ShowEliteLevels(eng::Widget *sender);
	// "btn_elite": asks for the elite progress, whose reply shows the view.
	void OnClickElitet(eng::Widget *sender);
	// A level picture: selects the level and shows its details.
	void ShowlevelsItem(eng::Widget *sender);
	// A challenge button: the energy check, then the challenge request.
	void CardsLevel(eng::Widget *sender);
	// Lights the first `stars` stars below a level picture.
	void ShowStarts(eng::Widget *picture, int stars);
	// Fills the reward area with the soul, equipment, material and card
	// rewards of a level.
	void RewardList(eng::Widget *area, const LevelsItem &row);
	// "btn_close".
	void OnClose(eng::Widget *sender);

	eng::Layout *getRootLayout() const { return rootLayout; }
	// The rewards shown last; null for a kind the level does not give.
	eng::ImageView *getSoulIcon() const { return soulIcon; }
	eng::Text *getSoulLabel() const { return soulLabel; }
	eng::ImageView *getEquipFrame() const { return equipFrame; }
	eng::ImageView *getEquipIcon() const { return equipIcon; }
	eng::Text *getEquipLabel() const { return equipLabel; }
	eng::ImageView *getMaterialFrame() const { return materialFrame; }
	eng::ImageView *getMaterialIcon() const { return materialIcon; }
	eng::Text *getMaterialLabel() const { return materialLabel; }
	eng::ImageView *getCardFrame() const { return cardFrame; }
	eng::ImageView *getCardIcon() const { return cardIcon; }

private:
	void addItems(uint32_t copyId);
	void showChapter(uint32_t copyId);
	void showView(uint32_t copyId, bool elite);
	void showDetails(const LevelsItem &row);
	void select(eng::Widget *item, bool selected, bool elite);
	void scrollToNewest(size_t unlocked);
	eng::Widget *findItem(uint32_t normalLevelId);

	eng::RefPtr<eng::Layout> rootLayout;
	// "levels_panel", found once: every view rewrites its items.
	eng::RefPtr<eng::ScrollView> strip;
	eng::RefPtr<eng::ImageView> soulIcon;
	eng::RefPtr<eng::Text> soulLabel;
	eng::RefPtr<eng::ImageView> equipFrame;
	eng::RefPtr<eng::ImageView> equipIcon;
	eng::RefPtr<eng::Text> equipLabel;
	eng::RefPtr<eng::ImageView> cardFrame;
	eng::RefPtr<eng::ImageView> cardIcon;
	eng::RefPtr<eng::ImageView> materialFrame;
	eng::RefPtr<eng::ImageView> materialIcon;
	eng::RefPtr<eng::Text> materialLabel;
};
