#pragma once

#include "Classes/core/Hub.h"
#include "Classes/core/HubLinks.h"
#include "engine/base/RefPtr.h"

#include <string>

class BlankLayer;

namespace eng {
class CheckBox;
class ImageView;
class Layout;
class Menu;
class Ref;
class Widget;
class WidgetLayer;
} // namespace eng

// The hub: the scene after entering the game and after every battle. It
// shows the player's values in its top bar, the buttons of every feature,
// the sound switches, the daily reward and the level-up popup; after a
// battle it reopens the panel the fight was started from, and while the
// tutorial runs it lays the overlay over itself. It keeps no game state and
// is built anew each time it is entered; its buttons reach the features
// through HubLinks (a button whose feature is not built changes nothing),
// and the features reach it through Hub.
class MainScene : public Hub
{
public:
	static constexpr int kBlankLayerZ = 9999;
	static constexpr int kLevelUpZ = 999;
	static constexpr uint32_t kArenaMinLevel = 2;
	static constexpr uint32_t kActivityMinLevel = 10;
	static constexpr float kCoinRefreshSeconds = 2.0f;
	static constexpr float kLevelUpSeconds = 1.0f;

	// The four switches, each a menu of one image: tapping the open one
	// turns its setting off and shows the closed one, and back.
	enum class Switch
	{
		MusicOpen,      // "music_open.png"
		MusicClose,     // "music_close.png"
		SoundOpen,      // "sound_open.png"
		SoundClose,     // "sound_close.png"
	};

	// A new hub, autoreleased; null when it cannot be built.
	static eng::RefPtr<MainScene> scene();

	bool init() override;
	void onEnter() override;
	void onExit() override;
	// Nothing calls it: the back key reaches the hub through its BlankLayer.
	void onKeyBack() {}

	// Top bar: every value of the player; the experience bar alone.
	void showInfo() override;
	void UpdateExpbar();
	void update_gold(float dt);

	// Music: plays unless the player turned it off.
	void playBackGroundMusic();
	void stopBackGroundMusic();
	void playButtonMusic();

	// Buttons; every handler takes the tapped widget, or null.
	void OpenPub(eng::Widget *sender);
	void OpenXianTu(eng::Widget *sender);
	void OpenPartner(eng::Widget *sender);
	void OpenBag(eng::Widget *sender);
	void OpenXianZhan(eng::Widget *sender);
	void OpenStore(eng::Widget *sender);
	void OpenEmail(eng::Widget *sender);
	void OpenXiuLian(eng::Widget *sender);
	void OpenZhenxing(eng::Widget *sender);
	void OpenChuangXian(eng::Widget *sender);
	void OpenEnYuan(eng::Widget *sender);
	void GMorder(eng::Widget *sender);
	void requestGM(const std::string &command);
	void OpenColorfulGift(eng::Widget *sender);
	void OpenRecharge(eng::Widget *sender);
	void OpenRankList(eng::Widget *sender);
	void openDailyReward(eng::Widget *sender);

	// Reopening after a battle.
	void GotoSelectlevels();
	void GotoXiantu() { GotoSelectlevels(); }
	void GotoChuangXian();

	// The daily-reward entry; the level-up popup and its end.
	void showRewardpic();
	void Removeself();

	// Switch taps.
	void OnClickMusicOpen(eng::Ref *sender);
	void OnClickMusicClose(eng::Ref *sender);
	void OnClickSoundOpen(eng::Ref *sender);
	void OnClickSoundClose(eng::Ref *sender);
	// A music check box: selected plays, cleared stops; nothing without sound.
	void OnClickMusic(eng::CheckBox *box);

	// Does nothing; nothing calls it.
	void EndApp() {}

	// Panels hide the UI layer while they cover the screen.
	eng::WidgetLayer *GetUILayer() const override { return uiLayer; }
	eng::Layout *getMainLayout() const override { return mainLayout; }
	void ShowSoundSwitches(bool shown) override;
	void RemoveRewardpic() override;
	eng::Menu *getSwitch(Switch which) const { return switches[static_cast<int>(which)]; }
	eng::WidgetLayer *getLevelUpLayer() const { return levelUpLayer; }
	BlankLayer *getBlankLayer() const { return blankLayer; }
	// The daily-reward entry while it shows (RemoveRewardpic takes it away).
	eng::ImageView *getRewardIcon() const { return rewardIcon; }
	eng::ImageView *getRewardFlash() const { return rewardFlash; }

	MainScene();

protected:
	~MainScene() override;

private:
	void bindButtons();
	void addCampaignEntrance();
	void addSwitches();
	void bindGifts();
	void returnAfterBattle();
	void showLevelUp();
	// Builds the panel a feature supplies and adds it to the hub, or as a
	// widget of the UI layer; false when no feature supplies it.
	bool openPanel(HubPanel panel, int z, bool hideUi);
	bool openWidgetPanel(HubPanel panel, int z);
	void showMessage(const char *key);
	// Exactly one switch of each setting shows: the open one while it is on.
	void showMusicSwitches(bool musicOff);
	void showSoundSwitchesFor(bool soundOff);

	eng::RefPtr<BlankLayer> blankLayer;
	eng::RefPtr<eng::WidgetLayer> levelUpLayer;
	eng::RefPtr<eng::WidgetLayer> uiLayer;
	eng::RefPtr<eng::Layout> mainLayout;
	eng::RefPtr<eng::ImageView> rewardFlash;
	eng::RefPtr<eng::ImageView> rewardIcon;
	eng::RefPtr<eng::Menu> switches[4];
};
