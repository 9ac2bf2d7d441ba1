#pragma once

#include "Classes/core/CommonLayer.h"
#include "engine/base/RefPtr.h"

#include <cstdint>

namespace eng {
class Layout;
class ScrollView;
class Widget;
} // namespace eng

// The chapter map: every normal chapter of the chapter table in a column,
// locked or open by the player's progress and marked cleared or not; tapping
// an open chapter opens its level select on top. Registered under 1004 while
// open. Built by the normal-progress reply and by the hub after a battle.
class XianTuPanel : public CommonLayer
{
public:
	static constexpr const char *LayoutFile = "xiantu_scene.json";
	static constexpr const char *ChapterFile = "xiantu_fuben.json";
	// Height of one chapter in the column; the column is at least 20 high.
	static constexpr float ChapterHeight = 140;
	static constexpr int MinChapterRows = 20;
	static constexpr float ColumnWidth = 550;
	static constexpr int LevelSelectZ = 100;

	XianTuPanel();
	~XianTuPanel() override;

	// Builds the map from the progress held now; true.
	bool initWithTag(int tag);

	// An open chapter's picture: its chapter becomes the current one and its
	// level select opens.
	void ShowLevels(eng::Widget *sender);
	void Levelsitems(uint32_t copyId);
	// "btn_close".
	void ClosePanel(eng::Widget *sender);

	eng::Layout *getRootLayout() const { return rootLayout; }

private:
	void showPlayerValues();
	// The column of chapters, "scroll_check_point", found once by the build.
	void addChapters(eng::ScrollView &column);
	void openChapters(eng::ScrollView &column);
	void scrollToNewest(eng::ScrollView &column);

	eng::RefPtr<eng::Layout> rootLayout;
};
