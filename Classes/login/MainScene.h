#pragma once

#include "Classes/core/Hub.h"
#include "engine/base/RefPtr.h"

#include <string>

class BlankLayer;

namespace Common {
class MsgGmCommandRsp;
}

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
// battle it reopens what the battle's way back names, and while the
// tutorial runs it lays the overlay over itself. It keeps no game state and
// is built anew each time it is entered. Its buttons are the rows the
// features register in HubLinks, each opening its entry (Hub::Open; a
// button whose feature is not built changes nothing), and the features
// reach it through Hub.
class MainScene : public Hub
{
public:
	static constexpr int kBlankLayerZ = 9999;
	static constexpr int kLevelUpZ = 999;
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

	// The GM command of the hub's own button: the text of "textGM", sent
	// as 5000 unless empty; its answer (5001) shows in the message box.
	void GMorder(eng::Widget *sender);
	void requestGM(const std::string &command);
	static void requestGMresult(const Common::MsgGmCommandRsp &msg);
	// The daily-reward entry's tap: the daily-reward panel (Hub::DailyReward).
	void openDailyReward(eng::Widget *sender);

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

	eng::Layout *getMainLayout() const override { return mainLayout; }
	void RemoveRewardpic() override;
	eng::Menu *getSwitch(Switch which) const;
	eng::WidgetLayer *getLevelUpLayer() const { return levelUpLayer; }
	BlankLayer *getBlankLayer() const { return blankLayer; }
	// The daily-reward entry while it shows (RemoveRewardpic takes it away).
	eng::ImageView *getRewardIcon() const { return rewardIcon; }
	eng::ImageView *getRewardFlash() const { return rewardFlash; }

	MainScene();

protected:
	~MainScene() override;

private:
	// Every hub row whose widget the layout has opens its entry when tapped;
	// a row whose widget is missing is logged and skipped.
	void bindRows();
	void addCampaignEntrance();
	void addSwitches();
	void returnAfterBattle();
	void showLevelUp();
	// Exactly one music switch shows: the open one while music is on (the
	// sound switches are the Hub's).
	void showMusicSwitches(bool musicOff);

	eng::RefPtr<BlankLayer> blankLayer;
	eng::RefPtr<eng::WidgetLayer> levelUpLayer;
	eng::RefPtr<eng::Layout> mainLayout;
	eng::RefPtr<eng::ImageView> rewardFlash;
	eng::RefPtr<eng::ImageView> rewardIcon;
	eng::RefPtr<eng::Menu> musicOpen;
	eng::RefPtr<eng::Menu> musicClose;
};
