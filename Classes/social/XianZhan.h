#pragma once

#include "Classes/core/CommonLayer.h"
#include "Classes/social/LookInfo.h"
#include "Classes/social/XianZhanLogic.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <string>

namespace eng {
class ImageView;
class Layout;
class ScrollView;
class Widget;
} // namespace eng

// The arena screen, registered under 1012 while open. The arena tab shows
// the player's score, rank, challenges left, the score rule of the rank's
// band and the balances, and the ladder of opponents: each row with the
// opponent's rank, level, name, power, race and card, its portrait opening
// its line-up, and a challenge (or revenge) button on players above. The
// reward tab lists every arena reward: rank rewards to claim and items to
// exchange for score. Requests go through the arena logic, whose replies
// redraw the panel.
class XianZhan : public CommonLayer, public ArenaView, public LineupHost
{
public:
	static constexpr const char *LayoutFile = "xianzhan_scene.json";
	static constexpr const char *RowFile = "xianzhan_rank_item.json";
	static constexpr const char *BuyFile = "buy.json";
	static constexpr const char *RewardFile = "BagItemRes/bag_cl.ExportJson";
	static constexpr float RowStep = 190;
	static constexpr float RowListHeight = 350;
	static constexpr float RewardStep = 232;
	static constexpr float RewardListHeight = 470;
	static constexpr int ShownTabZ = 4;
	static constexpr int BuyDialogZ = 100;

	XianZhan();
	~XianZhan() override;

	bool initWithTag(int tag);

	// Called by the arena logic's replies.
	void updatePlayerInfo() override;
	void updateMoney() override;
	void updateRankInfo() override;
	void ShowRewardPanel() override;
	void showLineup(LookInfo *viewer) override;

	// Widget handlers.
	void ClosePanel(eng::Widget *sender);
	void OnClickJingji(eng::Widget *sender);
	void OnClickReward(eng::Widget *sender);
	// "btn_update" (tag 0: refresh) and the buy dialog's "btn_ok" (tag 1: buy).
	void requestLogicRefresh(eng::Widget *sender);
	void Buyconfirm(eng::Widget *sender);
	void CloseConfirm(eng::Widget *sender);
	void requestLogicLook(eng::Widget *sender);
	void challengeLogic(eng::Widget *sender);
	void confirmReceive(eng::Widget *sender);

	// The score rule's text for `rank`; empty when no rule holds it, which
	// leaves the label as it was.
	static std::string ScoreRuleText(uint32_t rank);

	eng::Layout *getRoot() const { return root; }
	eng::Widget *getArenaTab() const { return arenaTab; }
	eng::ScrollView *getRewardTab() const { return rewardTab; }
	eng::Widget *getBuyDialog() const { return buyDialog; }
	eng::ImageView *getTabHighlight() const { return tabHighlight; }

private:
	void ShowJingjiPanel();
	void TabBrightByName(eng::Widget *tab, const std::string &path);

	eng::RefPtr<eng::Layout> root;
	eng::RefPtr<eng::ImageView> tabHighlight;
	eng::RefPtr<eng::Widget> arenaTab;
	eng::RefPtr<eng::ScrollView> rewardTab;
	eng::RefPtr<eng::Widget> rowTemplate;
	eng::RefPtr<eng::Widget> rewardTemplate;
	eng::RefPtr<eng::Widget> buyDialog;
	uint32_t challengesLeft = 0;
};
