#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace eng {
class Node;
class Sprite;
class Widget;
class WidgetLayer;
} // namespace eng

class FightScene;
class GameCard;

// The result of a finished battle, laid over it by the game-over state: a win
// or lose logo with its stars, then (after 1.8 s) the result layout of the
// fight type with the continue button. Continue shows one page per card
// that levelled up, the card's values before and after, and then replaces
// the battle by a new hub, which reopens the panel the fight came from. The
// records are read from the battle it belongs to; it sends nothing. Its
// sheet of logo frames is in the frame cache while it lives. Input reaches it
// only through its widgets.
class FSGameOverPanel : public eng::Layer
{
public:
	static constexpr const char *Sheet = "ui/fightscene/gameover/fs_gameover_logo.plist";
	static constexpr const char *Backdrop = "ui/common/bg5.jpg";
	static constexpr const char *DungeonLayout = "ui/fightscene/gameover/cardPro_gameOver_fb/cardPro_gameOver_fb.json";
	static constexpr const char *ArenaLayout = "ui/fightscene/gameover/cardPro_gameOver_jjc/cardPro_gameOver_jjc.json";
	static constexpr const char *LevelUpLayout = "ui/fightscene/gameover/card_levelup/card_levelup.ExportJson";
	static constexpr const char *LevelUpFlash = "ui/recruit/zhaomu/icon-flash.png";
	// The logo's frames: the win set, the lose set and the star.
	static const char *const Frames[7];
	// A fight result above this still shows this many stars.
	static constexpr int MaxStars = 3;
	// The result layout and its button wait for the logo.
	static constexpr float LayoutDelay = 1.8f;
	// x distance between two cards, or two rewards, of the dungeon layout.
	static constexpr float SlotSpace = 120;
	// Z order of a page's flash and card, and of the tutorial overlay.
	static constexpr int OverlayZ = 10;

	// A new panel showing the records of `battle`; null when it cannot be built.
	static eng::RefPtr<FSGameOverPanel> create(const FightScene &battle);

	// The continue button: the first level-up page, or the hub when no card
	// levelled up.
	void gotoStateLeveUp();
	// A tap on a level-up page: the next page, or the hub after the last.
	void gotoLeveUpNextPage();
	// Replaces the running scene by a new hub, once: a second request while
	// the first waits for the next frame builds nothing.
	void gotoFanHui();
	// The timer of the layout: shown, its button live, the tutorial over it.
	void setRewardDispaly(float dt);

	bool init() override;

	eng::Sprite *getBackdrop() const { return backdrop; }
	eng::Sprite *getLogoText() const { return logoText; }
	eng::Sprite *getWeaponRight() const { return weaponRight; }
	eng::Sprite *getWeaponLeft() const { return weaponLeft; }
	eng::Sprite *getResultBg() const { return resultBg; }
	eng::Node *getLogoNode() const { return logoNode; }
	eng::Widget *getRewardWidget() const { return rewardWidget; }
	eng::WidgetLayer *getUiLayer() const { return uiLayer; }
	eng::Widget *getLevelUpWidget() const { return levelUpWidget; }
	int getLevelUpPage() const { return levelUpPage; }

	// Adds the logo sheet to the frame cache.
	FSGameOverPanel();

protected:
	// Takes the logo sheet's frames out of the cache again.
	~FSGameOverPanel() override;

private:
	bool initWithBattle(const FightScene &battle);
	void setLogoAnim(bool won);
	void setStarAnim(int stars);
	void setRewardForFunBen(const FightScene &battle);
	void setRewardForJingJiChang(const FightScene &battle);
	void setRewardForQieCuo();
	void addPlayerCards(const FightScene &battle);
	void addRewards(const FightScene &battle);
	void showPage(const FightScene &battle, size_t page);
	eng::Widget *continueButton() const;

	eng::RefPtr<eng::Sprite> backdrop;
	eng::RefPtr<eng::Sprite> logoText;
	eng::RefPtr<eng::Sprite> weaponRight;
	eng::RefPtr<eng::Sprite> weaponLeft;
	eng::RefPtr<eng::Sprite> resultBg;
	eng::RefPtr<eng::Node> logoNode;
	eng::RefPtr<eng::Widget> rewardWidget;
	eng::RefPtr<eng::WidgetLayer> uiLayer;
	eng::RefPtr<eng::Widget> levelUpWidget;
	int levelUpPage = 0;
	eng::RefPtr<eng::Sprite> pageFlash;
	eng::RefPtr<GameCard> pageCard;
	// Set once the hub is on its way.
	bool leaving = false;
};
