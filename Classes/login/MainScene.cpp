/*
 * Builds the hub screen on entry and ties its labels, music and switches to the player's data.
 * onEnter loads the layout first, because the steps after it look their widgets up in mainLayout
 * by name. What a battle leaves behind arrives in the battleReturn of HubLinks: returnAfterBattle
 * clears its part on reading, and showLevelUp clears the gain once it shows the popup. The music
 * and sound choices live in UserDefault under two keys where true means off, and a switch tap
 * writes its key before acting on it.
 */
#include "Classes/login/MainScene.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/JniFunctions.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/util.h"
#include "Classes/login/BlankLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/numeric.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WidgetLayer.h"

#include "Cmd.CS.pb.h"

#include <memory>
#include <utility>

namespace {

constexpr const char *BackgroundMusic = "music/main_bg.mp3";
constexpr const char *ButtonSound = "music/button.mp3";
constexpr uint32_t EnergyCap = PlayerCard::EnergyCap;

// The title image of each band of levels; any other level gets the last.
struct TitleBand
{
	uint32_t first, last;
	const char *image;
};

// Both ends of a band are inclusive and the first match wins, so level 30 gets title2 and level 31
// gets title3. Levels 0 and 101 match no band and get OtherTitle.
constexpr TitleBand Titles[] = {
	{1, 10, "ui/main/title1.png"},
	{11, 30, "ui/main/title2.png"},
	{31, 80, "ui/main/title3.png"},
	{81, 100, "ui/main/title4.png"},
};
constexpr const char *OtherTitle = "ui/main/title5.png";

const char *TitleFor(uint32_t level)
{
	for(const TitleBand &band : Titles)
		if(level >= band.first && level <= band.last)
			return band.image;
	return OtherTitle;
}

bool Setting(const char *key)
{
	return eng::UserDefault::getInstance().getBoolForKey(key);
}

void SetSetting(const char *key, bool value)
{
	eng::UserDefault::getInstance().setBoolForKey(key, value);
}

// The same image serves both states of the item, so a press does not change the picture. Each
// switch gets a menu of its own, which lets ShowSwitch hide one without touching the others.
eng::RefPtr<eng::Menu> MakeSwitch(const char *image, const eng::Vec2 &at, MainScene *hub,
	void (MainScene::*handler)(eng::Ref *))
{
	eng::RefPtr<eng::MenuItemImage> item = eng::MenuItemImage::create(image, image, hub, handler);
	eng::RefPtr<eng::Menu> menu = eng::Menu::create({item.get()});
	menu->setPosition(at);
	return menu;
}

// The language text of `key` in the message box.
void ShowLangNotice(const char *key)
{
	SystemLayer::GetInstance()->MsgBox(LanguageConfig::GetInstance()->FindLang(key), NetManager::NoticeTitle);
}

// A null menu is accepted, so the switches can be updated before addSwitches has made them.
void ShowSwitch(eng::Menu *menu, bool shown)
{
	if(menu)
		menu->setVisible(shown);
}

} // namespace

eng::RefPtr<MainScene> MainScene::scene()
{
	return eng::Node::make<MainScene>();
}

// The blank layer is attached here rather than in onEnter, at a z-order of 9999 that keeps it
// above the level-up popup at 999.
MainScene::MainScene()
{
	blankLayer = eng::Node::make<BlankLayer>();
	if(blankLayer)
		addChild(blankLayer.get(), kBlankLayerZ);

}

MainScene::~MainScene() = default;

bool MainScene::init()
{
	return eng::Scene::init();
}

void MainScene::onEnter()
{
	eng::Scene::onEnter();

	// Passing this test is not enough for music to start: playBackGroundMusic also checks the
	// player's stored setting.
	if(IsSoundEnable())
		playBackGroundMusic();
	else
		stopBackGroundMusic();

	mainLayout = eng::LayoutReader::loadFromFileAs<eng::Layout>("main_scene.json");
	if(mainLayout)
		uiLayer->addWidget(mainLayout.get());

	// From here the order matters. The rows and labels need the loaded layout, and addSwitches may
	// stop the music started above when sound is not enabled.
	bindRows();
	addCampaignEntrance();
	addSwitches();
	showInfo();
	// Runs before the tutorial overlay is laid, so whatever is reopened is already there when
	// NewPlayer::ShowOn is called.
	returnAfterBattle();

	if(NewPlayer::isNewPlayer)
		NewPlayer::ShowOn(this, NewPlayer::kZOrder);

	if(PlayerCard::GetAttribute()->showreward == 1)
		showRewardpic();

	showLevelUp();
	// The timer rewrites the gold label alone; it does not run showInfo again.
	schedule(&MainScene::update_gold, kCoinRefreshSeconds);
}

void MainScene::onExit()
{
	// The timer is stopped and the widget layer removed before the base class leaves the scene, so
	// update_gold no longer runs against a hub being taken down.
	unschedule(&MainScene::update_gold);
	if(uiLayer)
		uiLayer->removeFromParentAndCleanup(true);
	eng::Scene::onExit();
}

void MainScene::bindRows()
{
	for(const HubRow &row : HubLinks::GetInstance().GetHubRows())
	{
		eng::Widget *button = eng::findWidget<eng::Widget>(mainLayout.get(), row.widget);
		if(!button)
		{
			// A missing widget costs only its own button: the row is logged and the loop goes on
			// with the next one.
			eng::log("MainScene: main_scene.json has no \"%s\"", row.widget.c_str());
			continue;
		}
		// KeepTag marks a row that leaves the tag from the layout file as it is; any other value
		// replaces it.
		if(row.widgetTag != HubRow::KeepTag)
			button->setTag(row.widgetTag);
		// The hidden callback is optional and is asked once, here. A feature that becomes
		// available later shows its button only when the rows are bound again.
		if(row.hidden && row.hidden())
		{
			button->setVisible(false);
			button->setTouchEnabled(false);
		}
		// The listener runs long after this loop, so it captures its own copy of the entry and not
		// a reference to the row.
		const HubEntry entry = row.opens;
		button->addTapListener([this, entry](eng::Widget *) { Open(entry); });
	}
}

void MainScene::addCampaignEntrance()
{
	eng::Widget *entrance = eng::findWidget<eng::Widget>(mainLayout.get(), "pic_xiantu_in");
	if(!entrance)
		return;
	// One full turn takes five seconds, repeated without end.
	entrance->runAction(eng::RepeatForever::create(eng::RotateBy::create(5, 360)).get());
	// The caption hangs on the entrance's parent, not on the entrance itself; as a child of the
	// entrance it would spin with it.
	eng::Widget *holder = dynamic_cast<eng::Widget *>(entrance->getParent());
	if(!holder)
		return;
	eng::RefPtr<eng::Sprite> text = eng::Sprite::create("ui/main/pic_xiantu_text.png");
	text->setScale(0.7f);
	text->setPosition(entrance->getPositionX(), entrance->getPositionY() - 60);
	holder->getRenderer()->addChild(text.get(), 0);
	holder->getRenderer()->reorderChild(text.get(), 10);
}

void MainScene::addSwitches()
{
	// The open and closed images of a pair share one position, so only one of the two may be
	// visible at a time.
	const eng::Vec2 musicAt(37.5f, 605);
	const eng::Vec2 soundAt(30, 535);
	musicOpen = MakeSwitch("music_open.png", musicAt, this, &MainScene::OnClickMusicOpen);
	musicClose = MakeSwitch("music_close.png", musicAt, this, &MainScene::OnClickMusicClose);
	soundOpen = MakeSwitch("sound_open.png", soundAt, this, &MainScene::OnClickSoundOpen);
	soundClose = MakeSwitch("sound_close.png", soundAt, this, &MainScene::OnClickSoundClose);
	for(eng::Menu *menu : {musicOpen.get(), musicClose.get(), soundOpen.get(), soundClose.get()})
		addChild(menu);

	const bool musicOff = Setting(AppDelegate::MusicOffKey);
	// Writing back the value just read changes nothing for the player, but leaves the key stored
	// explicitly.
	SetSetting(AppDelegate::MusicOffKey, musicOff);
	showMusicSwitches(musicOff);

	const bool soundOff = Setting(AppDelegate::SoundOffKey);
	SetSetting(AppDelegate::SoundOffKey, soundOff);
	ShowSoundSwitches(true);

	// Without sound both settings are stored as off, whatever the player had chosen, and the
	// switches are redrawn to match.
	if(!IsSoundEnable())
	{
		SetSetting(AppDelegate::SoundOffKey, true);
		ShowSoundSwitches(true);
		SetSetting(AppDelegate::MusicOffKey, true);
		stopBackGroundMusic();
		showMusicSwitches(true);
	}
}

void MainScene::showInfo()
{
	const PlayerCard *player = PlayerCard::GetAttribute();
	eng::log("%i", static_cast<int>(player->level));
	eng::Widget *root = mainLayout.get();
	// Without a layout there is nothing to fill in, and the experience bar is left alone too.
	if(!root)
		return;
	if(auto *label = eng::findWidget<eng::Text>(root, "label_level"))
		label->setText(util::toString(player->level));
	if(auto *atlas = eng::findWidget<eng::TextAtlas>(root, "labelatlas"))
		atlas->setText(util::toString(player->viplevel));
	if(auto *label = eng::findWidget<eng::Text>(root, "label_role_name"))
		label->setText(player->name);
	if(auto *label = eng::findWidget<eng::Text>(root, "label_role_id"))
		label->setText(util::toString(static_cast<int>(player->playerid)));
	if(auto *label = eng::findWidget<eng::Text>(root, "label_fighting "))
		label->setText(util::toString(player->fighting));
	// The widget names and fields cross over: label_copper shows gold and label_gold shows money.
	// update_gold uses the same pairing, so change both together.
	if(auto *label = eng::findWidget<eng::Text>(root, "label_copper"))
		label->setText(util::toString(player->gold));
	if(auto *label = eng::findWidget<eng::Text>(root, "label_gold"))
		label->setText(util::toString(player->money));
	if(auto *title = eng::findWidget<eng::ImageView>(root, "player_title"))
		title->loadTexture(TitleFor(player->level));
	if(auto *label = eng::findWidget<eng::Text>(root, "lb_exp_bar"))
	{
		// Shows the experience held against what the next level needs: 50 with a need of 200 reads
		// "50/200".
		const PlayerLvUp row = PlayLvUpConfig::GetInstance()->FindItem(player->level);
		label->setText(util::toString(static_cast<int>(player->exp)) + "/" + util::toString(row.next_need));
	}
	if(auto *label = eng::findWidget<eng::Text>(root, "label_energy"))
		label->setText(util::toString(static_cast<int>(player->energy)) + "/" + util::toString(EnergyCap));
	UpdateExpbar();
}

void MainScene::UpdateExpbar()
{
	auto *bar = eng::findWidget<eng::LoadingBar>(mainLayout.get(), "loading_Bar");
	if(!bar)
		return;
	const PlayerCard *player = PlayerCard::GetAttribute();
	const PlayerLvUp row = PlayLvUpConfig::GetInstance()->FindItem(player->level);
	// A level the table lacks, or a row needing nothing, has no next level to
	// work towards: the bar is full rather than a division by zero.
	if(row.player_lv == 0 || row.next_need <= 0)
	{
		bar->setPercent(100);
		return;
	}
	// Both numbers become floats before dividing, since an integer division would drop the
	// fraction. Experience 50 with a need of 200 gives 0.25, so the bar is set to 25.
	const float ratio = static_cast<float>(static_cast<int32_t>(player->exp)) /
		static_cast<float>(static_cast<uint32_t>(row.next_need));
	// Experience far past the level's need (a server's value) stays a number.
	int percent = eng::clampedCast<int>(ratio * 100.0);
	// A player with no experience yet still sees a sliver: 0 is raised to 1.
	if(percent == 0)
		percent = 1;
	bar->setPercent(static_cast<float>(percent));
}

void MainScene::update_gold(float)
{
	if(auto *label = eng::findWidget<eng::Text>(mainLayout.get(), "label_copper"))
		label->setText(util::toString(PlayerCard::GetAttribute()->gold));
}

void MainScene::playBackGroundMusic()
{
	if(!Setting(AppDelegate::MusicOffKey))
		eng::AudioEngine::getInstance().playBackgroundMusic(BackgroundMusic, true);
}

void MainScene::stopBackGroundMusic()
{
	eng::AudioEngine::getInstance().stopBackgroundMusic();
}

void MainScene::playButtonMusic()
{
	if(!Setting(AppDelegate::MusicOffKey))
		eng::AudioEngine::getInstance().playEffect(ButtonSound, false);
}

void MainScene::GMorder(eng::Widget *)
{
	auto *field = eng::findWidget<eng::TextField>(mainLayout.get(), "textGM");
	// A missing field counts as empty text, so both cases end in the INPUT_GM notice and nothing
	// is sent.
	const std::string command = field ? field->getText() : std::string();
	if(command.empty())
	{
		ShowLangNotice("INPUT_GM");
		return;
	}
	requestGM(command);
}

void MainScene::requestGM(const std::string &command)
{
	auto request = std::make_unique<Common::MsgGmCommandReq>();
	request->set_cmdstr(command);
	// Ownership of the request passes to sendMsg; it must not be used after this line.
	NetManager::GetInstance()->sendMsg(Common::MSG_GM_COMMAND_REQ, std::move(request));
}

void MainScene::requestGMresult(const Common::MsgGmCommandRsp &msg)
{
	// A result of zero means success; any other value shows the error text.
	ShowLangNotice(msg.res() != 0 ? "GM_ERROR" : "GM_SUCCEED");
}

void MainScene::openDailyReward(eng::Widget *)
{
	Open(Hub::DailyReward());
}

void MainScene::returnAfterBattle()
{
	// Held by reference so that the exchanges below clear the shared record itself, not a copy.
	// They come before the tutorial check, so a way back that is skipped there is dropped and not
	// kept for a later hub.
	BattleReturn &back = HubLinks::GetInstance().battleReturn;
	// Read once: the hub after this one reopens nothing unless another
	// battle leaves it something.
	const HubEntry reopen = std::exchange(back.reopen, HubEntry());
	const bool inTutorial = std::exchange(back.inTutorial, false);
	// The tutorial leads the player itself: only a way back meant for it reopens.
	if(NewPlayer::isNewPlayer && !inTutorial)
		return;
	Open(reopen);
}

eng::Menu *MainScene::getSwitch(Switch which) const
{
	switch(which)
	{
	case Switch::MusicOpen:
		return musicOpen;
	case Switch::MusicClose:
		return musicClose;
	case Switch::SoundOpen:
		return soundOpen;
	case Switch::SoundClose:
		return soundClose;
	}
	// Reached only by a value cast from outside the enumeration.
	return nullptr;
}

void MainScene::showMusicSwitches(bool musicOff)
{
	ShowSwitch(musicOpen, !musicOff);
	ShowSwitch(musicClose, musicOff);
}

void MainScene::RemoveRewardpic()
{
	// Each member is emptied before its image is detached, so a second call finds nothing to
	// remove, and the local reference keeps the image alive until removal is finished.
	for(eng::RefPtr<eng::ImageView> *image : {&rewardIcon, &rewardFlash})
		if(eng::RefPtr<eng::ImageView> taken = std::move(*image))
			taken->removeFromParentAndCleanup(true);
}

void MainScene::showRewardpic()
{
	if(!mainLayout)
		return;
	rewardIcon = eng::ImageView::create("ui/common/jiangpinicon.png");
	rewardIcon->setScale(0.4f);
	rewardIcon->setPosition(905, 500);
	rewardIcon->setTouchEnabled(true);
	rewardIcon->addTapListener([this](eng::Widget *sender) { openDailyReward(sender); });
	mainLayout->addChild(rewardIcon.get(), 10);

	rewardFlash = eng::ImageView::create("ui/rewardflash/00.png");
	// The flash copies the icon's position, so the icon must be placed first. It turns once a
	// second.
	rewardFlash->setPosition(rewardIcon->getPosition());
	mainLayout->addChild(rewardFlash.get(), 10);
	rewardFlash->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 360)).get());
}

void MainScene::showLevelUp()
{
	// Any other gain (none, or several levels at once) shows nothing and stays.
	int &gain = HubLinks::GetInstance().battleReturn.levelGain;
	if(gain != 1)
		return;
	// The reference points into HubLinks, so this reset keeps the next hub from showing the same
	// popup again.
	gain = 0;
	uiLayer->setVisible(true);

	levelUpLayer = eng::WidgetLayer::create();
	if(eng::RefPtr<eng::Widget> popup = eng::LayoutReader::loadFromFile("player_up.json"))
	{
		popup->setTouchEnabled(true);
		levelUpLayer->addWidget(popup.get());
		if(eng::Widget *rotate = popup->findByName("img_rotate"))
			rotate->runAction(eng::RepeatForever::create(eng::RotateBy::create(3, 360)).get());
		if(auto *text = popup->findByName<eng::Text>("label_levels_text"))
		{
			// The gain is exactly one here, so the old level is the current one minus one: a
			// player now at 12 sees the text built from 11 and 12.
			const int level = static_cast<int>(PlayerCard::GetAttribute()->level);
			text->setText(LangFormat::Lang(LangFormat::LevelsUp, level - 1, level));
		}
	}
	addChild(levelUpLayer.get(), kLevelUpZ);
	// The timed removal is set up even when the popup file fails to load, so an empty layer goes
	// away after the same second.
	levelUpLayer->runAction(eng::Sequence::create({eng::DelayTime::create(kLevelUpSeconds).get(),
		eng::CallFunc::create(this, &MainScene::Removeself).get()}).get());
}

void MainScene::Removeself()
{
	if(!levelUpLayer)
		return;
	// The action that calls us runs on the layer: keep it until we are done.
	eng::RefPtr<eng::WidgetLayer> layer = std::move(levelUpLayer);
	layer->removeFromParentAndCleanup(true);
}

void MainScene::OnClickMusicOpen(eng::Ref *)
{
	SetSetting(AppDelegate::MusicOffKey, true);
	stopBackGroundMusic();
	showMusicSwitches(true);
}

void MainScene::OnClickMusicClose(eng::Ref *)
{
	// The setting must be cleared before the call below, because playBackGroundMusic reads it and
	// would stay silent while it still says off.
	SetSetting(AppDelegate::MusicOffKey, false);
	playBackGroundMusic();
	showMusicSwitches(false);
}

void MainScene::OnClickSoundOpen(eng::Ref *)
{
	SetSetting(AppDelegate::SoundOffKey, true);
	ShowSoundSwitches(true);
}

void MainScene::OnClickSoundClose(eng::Ref *)
{
	SetSetting(AppDelegate::SoundOffKey, false);
	ShowSoundSwitches(true);
}

void MainScene::OnClickMusic(eng::CheckBox *box)
{
	if(!box || !IsSoundEnable())
		return;
	// This flag is separate from the stored music setting: the box does not write that setting,
	// and playBackGroundMusic still obeys it.
	AppDelegate::isAbleMusic = box->getSelectedState();
	if(AppDelegate::isAbleMusic)
		playBackGroundMusic();
	else
		stopBackGroundMusic();
}
