#include "Classes/login/MainScene.h"

#include "Classes/core/AppDelegate.h"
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

#include <algorithm>
#include <memory>

namespace {

constexpr const char *BackgroundMusic = "music/main_bg.mp3";
constexpr const char *ButtonSound = "music/button.mp3";
constexpr uint32_t EnergyCap = PlayerCard::EnergyCap;
// The first-recharge gift's event id: once claimed, its button goes.
constexpr uint32_t FirstRechargeEvent = 19;

// The hub's buttons and what a tap on each does, in the order they are bound.
struct ButtonRow
{
	const char *widget;
	void (MainScene::*handler)(eng::Widget *sender);
};

constexpr ButtonRow Buttons[] = {
	{"btn_pub", &MainScene::OpenPub},
	{"pic_xiantu_in", &MainScene::OpenXianTu},
	{"btn_partner", &MainScene::OpenPartner},
	{"btn_packet", &MainScene::OpenBag},
	{"btn_xianzhan", &MainScene::OpenXianZhan},
	{"btn_shop", &MainScene::OpenStore},
	{"btn_add_recharge", &MainScene::OpenStore},
	{"btn_email", &MainScene::OpenEmail},
	{"btn_growth", &MainScene::OpenXiuLian},
	{"btn_resentments", &MainScene::OpenZhenxing},
	{"btn_chuangxian", &MainScene::OpenChuangXian},
	{"btn_enyuan", &MainScene::OpenEnYuan},
	{"btn_add_energy", &MainScene::GMorder},
};

// The title image of each band of levels; any other level gets the last.
struct TitleBand
{
	uint32_t first, last;
	const char *image;
};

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

eng::RefPtr<eng::Menu> MakeSwitch(const char *image, const eng::Vec2 &at, MainScene *hub,
	void (MainScene::*handler)(eng::Ref *))
{
	eng::RefPtr<eng::MenuItemImage> item = eng::MenuItemImage::create(image, image, hub, handler);
	eng::RefPtr<eng::Menu> menu = eng::Menu::create({item.get()});
	menu->setPosition(at);
	return menu;
}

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

MainScene::MainScene()
{
	blankLayer = eng::Node::make<BlankLayer>();
	if(blankLayer)
		addChild(blankLayer.get(), kBlankLayerZ);

	uiLayer = eng::WidgetLayer::create();
	addChild(uiLayer.get(), 0, TAG_HUB_GUI_LAYER);
}

MainScene::~MainScene() = default;

bool MainScene::init()
{
	return eng::Scene::init();
}

void MainScene::onEnter()
{
	eng::Scene::onEnter();

	if(IsSoundEnable())
		playBackGroundMusic();
	else
		stopBackGroundMusic();

	mainLayout = eng::LayoutReader::loadFromFileAs<eng::Layout>("main_scene.json");
	if(mainLayout)
		uiLayer->addWidget(mainLayout.get());

	bindButtons();
	addCampaignEntrance();
	addSwitches();
	bindGifts();
	showInfo();
	returnAfterBattle();

	if(NewPlayer::isNewPlayer)
		NewPlayer::ShowOn(this, NewPlayer::kZOrder);

	if(eng::Widget *rank = eng::findWidget<eng::Widget>(mainLayout.get(), "btn_rank"))
		rank->addTapListener([this](eng::Widget *sender) { OpenRankList(sender); });

	if(PlayerCard::GetAttribute()->showreward == 1)
		showRewardpic();

	showLevelUp();
	schedule(&MainScene::update_gold, kCoinRefreshSeconds);
}

void MainScene::onExit()
{
	unschedule(&MainScene::update_gold);
	if(uiLayer)
		uiLayer->removeFromParentAndCleanup(true);
	eng::Scene::onExit();
}

void MainScene::bindButtons()
{
	for(const ButtonRow &row : Buttons)
	{
		eng::Widget *button = eng::findWidget<eng::Widget>(mainLayout.get(), row.widget);
		if(!button)
		{
			eng::log("MainScene: main_scene.json has no \"%s\"", row.widget);
			continue;
		}
		auto handler = row.handler;
		button->addTapListener([this, handler](eng::Widget *sender) { (this->*handler)(sender); });
	}
}

void MainScene::addCampaignEntrance()
{
	eng::Widget *entrance = eng::findWidget<eng::Widget>(mainLayout.get(), "pic_xiantu_in");
	if(!entrance)
		return;
	entrance->runAction(eng::RepeatForever::create(eng::RotateBy::create(5, 360)).get());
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
	const eng::Vec2 musicAt(37.5f, 605);
	const eng::Vec2 soundAt(30, 535);
	// In the order of Switch.
	switches[0] = MakeSwitch("music_open.png", musicAt, this, &MainScene::OnClickMusicOpen);
	switches[1] = MakeSwitch("music_close.png", musicAt, this, &MainScene::OnClickMusicClose);
	switches[2] = MakeSwitch("sound_open.png", soundAt, this, &MainScene::OnClickSoundOpen);
	switches[3] = MakeSwitch("sound_close.png", soundAt, this, &MainScene::OnClickSoundClose);
	for(eng::RefPtr<eng::Menu> &menu : switches)
		addChild(menu.get());

	const bool musicOff = Setting(AppDelegate::MusicOffKey);
	SetSetting(AppDelegate::MusicOffKey, musicOff);
	showMusicSwitches(musicOff);

	const bool soundOff = Setting(AppDelegate::SoundOffKey);
	SetSetting(AppDelegate::SoundOffKey, soundOff);
	showSoundSwitchesFor(soundOff);

	if(!IsSoundEnable())
	{
		SetSetting(AppDelegate::SoundOffKey, true);
		showSoundSwitchesFor(true);
		SetSetting(AppDelegate::MusicOffKey, true);
		stopBackGroundMusic();
		showMusicSwitches(true);
	}
}

void MainScene::bindGifts()
{
	if(eng::Widget *colourful = eng::findWidget<eng::Widget>(mainLayout.get(), "btn_colorful_gift"))
	{
		colourful->setTag(6);
		colourful->addTapListener([this](eng::Widget *sender) { OpenColorfulGift(sender); });
	}
	eng::Widget *recharge = eng::findWidget<eng::Widget>(mainLayout.get(), "btn_recharge_gift");
	if(!recharge)
		return;
	recharge->addTapListener([this](eng::Widget *sender) { OpenRecharge(sender); });
	const std::vector<uint32_t> &claimed = PlayerCard::GetAttribute()->huodongs;
	if(std::find(claimed.begin(), claimed.end(), FirstRechargeEvent) != claimed.end())
	{
		recharge->setVisible(false);
		recharge->setTouchEnabled(false);
	}
}

void MainScene::showInfo()
{
	const PlayerCard *player = PlayerCard::GetAttribute();
	eng::log("%i", static_cast<int>(player->level));
	eng::Widget *root = mainLayout.get();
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
	if(auto *label = eng::findWidget<eng::Text>(root, "label_copper"))
		label->setText(util::toString(player->gold));
	if(auto *label = eng::findWidget<eng::Text>(root, "label_gold"))
		label->setText(util::toString(player->money));
	if(auto *title = eng::findWidget<eng::ImageView>(root, "player_title"))
		title->loadTexture(TitleFor(player->level));
	if(auto *label = eng::findWidget<eng::Text>(root, "lb_exp_bar"))
	{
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
	const float ratio = static_cast<float>(static_cast<int32_t>(player->exp)) /
		static_cast<float>(static_cast<uint32_t>(row.next_need));
	// Experience far past the level's need (a server's value) stays a number.
	int percent = eng::clampedCast<int>(ratio * 100.0);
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

void MainScene::OpenPub(eng::Widget *)
{
	HubLinks::GetInstance().RunAction(HubAction::Recruit);
}

void MainScene::OpenXianTu(eng::Widget *)
{
	HubLinks::GetInstance().RunAction(HubAction::Campaign);
}

void MainScene::OpenPartner(eng::Widget *)
{
	HubLinks::GetInstance().RunAction(HubAction::CardBag);
}

void MainScene::OpenBag(eng::Widget *)
{
	openPanel(HubPanel::Bag, 100, false);
}

void MainScene::OpenXianZhan(eng::Widget *)
{
	// Until the arena is built its button, gate included, changes nothing.
	if(!HubLinks::GetInstance().HasAction(HubAction::Arena))
		return;
	if(PlayerCard::GetAttribute()->level >= kArenaMinLevel)
		HubLinks::GetInstance().RunAction(HubAction::Arena);
	else
		showMessage("XIANZHAN_LV");
}

void MainScene::OpenStore(eng::Widget *)
{
	// The shop covers the sound switch: hidden only once there is a shop.
	if(openWidgetPanel(HubPanel::Store, 100))
		ShowSoundSwitches(false);
}

void MainScene::OpenEmail(eng::Widget *)
{
	HubLinks::GetInstance().RunAction(HubAction::Mail);
}

void MainScene::OpenXiuLian(eng::Widget *)
{
	openPanel(HubPanel::XiuLian, 10, false);
}

void MainScene::OpenZhenxing(eng::Widget *)
{
	openPanel(HubPanel::BuZhen, 10, true);
}

void MainScene::OpenChuangXian(eng::Widget *)
{
	if(!HubLinks::GetInstance().HasPanel(HubPanel::ChuangXian))
		return;
	if(PlayerCard::GetAttribute()->level >= kActivityMinLevel)
		openPanel(HubPanel::ChuangXian, 10, true);
	else
		showMessage("UP_LEVELS");
}

void MainScene::OpenEnYuan(eng::Widget *)
{
	HubLinks::GetInstance().RunAction(HubAction::Friends);
}

void MainScene::GMorder(eng::Widget *)
{
	auto *field = eng::findWidget<eng::TextField>(mainLayout.get(), "textGM");
	const std::string command = field ? field->getText() : std::string();
	if(command.empty())
	{
		showMessage("INPUT_GM");
		return;
	}
	requestGM(command);
}

void MainScene::requestGM(const std::string &command)
{
	auto request = std::make_unique<Common::MsgGmCommandReq>();
	request->set_cmdstr(command);
	NetManager::GetInstance()->sendMsg(Common::MSG_GM_COMMAND_REQ, std::move(request));
}

void MainScene::OpenColorfulGift(eng::Widget *)
{
	openPanel(HubPanel::ColorGift, 100, false);
}

void MainScene::OpenRecharge(eng::Widget *)
{
	openPanel(HubPanel::RechargeGift, 100, false);
}

void MainScene::OpenRankList(eng::Widget *)
{
	HubLinks::GetInstance().RunAction(HubAction::Rankings);
}

void MainScene::openDailyReward(eng::Widget *)
{
	openWidgetPanel(HubPanel::DailyReward, 100);
}

void MainScene::GotoSelectlevels()
{
	openPanel(HubPanel::SelectLevels, 100, false);
}

void MainScene::GotoChuangXian()
{
	openPanel(HubPanel::ChuangXian, 100, false);
}

void MainScene::returnAfterBattle()
{
	HubLinks &links = HubLinks::GetInstance();
	if(links.activity.returnLayerTag == LAYER_CHUANGXIAN)
	{
		GotoChuangXian();
		links.activity.returnLayerTag = 0;
	}

	// The tutorial leads the player itself: a campaign fight reopens nothing.
	if(NewPlayer::isNewPlayer)
	{
		links.campaign.returnLayerTag = 0;
		return;
	}
	switch(links.campaign.returnLayerTag)
	{
	case LAYER_SELECT_LEVELS:
		GotoSelectlevels();
		links.campaign.returnLayerTag = 0;
		break;
	case LAYER_XIANTU:
		openPanel(HubPanel::XianTuPanel, 100, false);
		links.campaign.returnLayerTag = 0;
		break;
	case LAYER_XIANZHAN:
		links.campaign.returnLayerTag = 0;
		OpenXianZhan(nullptr);
		break;
	default:
		break;
	}
}

void MainScene::ShowSoundSwitches(bool shown)
{
	if(shown)
		showSoundSwitchesFor(Setting(AppDelegate::SoundOffKey));
	else
	{
		ShowSwitch(getSwitch(Switch::SoundOpen), false);
		ShowSwitch(getSwitch(Switch::SoundClose), false);
	}
}

void MainScene::showMusicSwitches(bool musicOff)
{
	ShowSwitch(getSwitch(Switch::MusicOpen), !musicOff);
	ShowSwitch(getSwitch(Switch::MusicClose), musicOff);
}

void MainScene::showSoundSwitchesFor(bool soundOff)
{
	ShowSwitch(getSwitch(Switch::SoundOpen), !soundOff);
	ShowSwitch(getSwitch(Switch::SoundClose), soundOff);
}

void MainScene::RemoveRewardpic()
{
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
	rewardFlash->setPosition(rewardIcon->getPosition());
	mainLayout->addChild(rewardFlash.get(), 10);
	rewardFlash->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 360)).get());
}

void MainScene::showLevelUp()
{
	HubLinks &links = HubLinks::GetInstance();
	if(links.campaign.levelGain != 1 && links.activity.levelGain != 1)
		return;
	links.campaign.levelGain = 0;
	links.activity.levelGain = 0;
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
			const int level = static_cast<int>(PlayerCard::GetAttribute()->level);
			text->setText(LangFormat::Lang(LangFormat::LevelsUp, level - 1, level));
		}
	}
	addChild(levelUpLayer.get(), kLevelUpZ);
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
	SetSetting(AppDelegate::MusicOffKey, false);
	playBackGroundMusic();
	showMusicSwitches(false);
}

void MainScene::OnClickSoundOpen(eng::Ref *)
{
	SetSetting(AppDelegate::SoundOffKey, true);
	showSoundSwitchesFor(true);
}

void MainScene::OnClickSoundClose(eng::Ref *)
{
	SetSetting(AppDelegate::SoundOffKey, false);
	showSoundSwitchesFor(false);
}

void MainScene::OnClickMusic(eng::CheckBox *box)
{
	if(!box || !IsSoundEnable())
		return;
	AppDelegate::isAbleMusic = box->getSelectedState();
	if(AppDelegate::isAbleMusic)
		playBackGroundMusic();
	else
		stopBackGroundMusic();
}

bool MainScene::openPanel(HubPanel panel, int z, bool hideUi)
{
	eng::RefPtr<eng::Node> node = HubLinks::GetInstance().MakePanel(panel);
	if(!node)
		return false;
	addChild(node.get(), z);
	if(hideUi)
		uiLayer->setVisible(false);
	return true;
}

bool MainScene::openWidgetPanel(HubPanel panel, int z)
{
	eng::RefPtr<eng::Node> node = HubLinks::GetInstance().MakePanel(panel);
	auto *widget = dynamic_cast<eng::Widget *>(node.get());
	if(!widget)
		return false;
	uiLayer->addWidget(widget, z);
	return true;
}

void MainScene::showMessage(const char *key)
{
	SystemLayer::GetInstance()->MsgBox(LanguageConfig::GetInstance()->FindLang(key), NetManager::NoticeTitle);
}
