#include "Classes/login/MainScene.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/LayerTags.h"
#include "Classes/login/BlankLayer.h"
#include "engine/scene/Menu.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/login/HubTestWorld.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPanel.h"

#include <cstdio>

namespace {

using eng::UiDriver;

class HubSceneTest : public HubTestWorld
{
protected:
	// Each panel a feature would supply is a named stand-in here (a panel
	// frame for the registered ones, a widget for the shop and the daily
	// reward), so a test sees which panel the hub opened and where it put it.
	void supplyPanels()
	{
		const std::pair<int, const char *> panels[] = {
			{LAYER_BAG, "bag"},
			{LAYER_XIULIAN, "xiulian"},
			{LAYER_BUZHEN, "buzhen"},
			{LAYER_CHUANGXIAN, "chuangxian"},
			{LAYER_COLOR_GIFT, "colorgift"},
			{LAYER_RECHARGE_GIFT, "rechargegift"},
			{LAYER_SELECT_LEVELS, "selectlevels"},
			{LAYER_XIANTU, "xiantupanel"},
		};
		for(const auto &[tag, name] : panels)
			supplyPanel(tag, name);
		for(const auto &[key, named] : {std::make_pair(HUB_PANEL_STORE, "store"),
				std::make_pair(HUB_PANEL_DAILY_REWARD, "daily")})
		{
			// Copied into a string so that the closure owns the name and does not depend on the
			// loop variable.
			const std::string name = named;
			HubLinks::GetInstance().SetPanel(key, [name]() {
				eng::RefPtr<eng::Widget> node = eng::Widget::create();
				node->setName(name);
				return eng::RefPtr<eng::Node>(node.get());
			});
		}
	}

	// A panel frame named `name` under `tag`, as PanelOf builds one.
	static void supplyPanel(int tag, const std::string &name)
	{
		// The tag and the name are captured by value, because the factory runs later, when the hub
		// asks for the panel. A new panel is made at each call.
		HubLinks::GetInstance().SetPanel(tag, [tag, name]() {
			eng::RefPtr<TestPanel> panel = CommonLayer::createWithTag<TestPanel>(tag);
			panel->setName(name);
			return eng::RefPtr<eng::Node>(panel.get());
		});
	}

	// The z order of the named panel among the hub's children, or -1.
	static int panelZ(MainScene *hub, const std::string &name)
	{
		// Looks at the hub's direct children, so a panel placed inside the widget layer, as the
		// shop is, also gives -1.
		eng::Node *node = hub->getChildByName(name);
		return node ? node->getZOrder() : -1;
	}

	// The fatal assertion ends only this helper; the calling test goes on after a failed tap and
	// may report further failures.
	void tap(const char *name) { ASSERT_TRUE(UiDriver::tap(name)) << name; }

	// A new hub, where tapping `button` ("daily": the reward icon) leaves
	// everything as it was: its children, its widget layer, the switches,
	// the server and the message box.
	void tapChangesNothing(const char *button)
	{
		MainScene *hub = enterHub();
		// The reward icon has to exist, so callers set showreward to 1 before they come here.
		ASSERT_TRUE(hub && hub->getRewardIcon());
		// Everything is counted before the tap. The children and the widget layer are counted
		// separately, since panels may go to either.
		const size_t children = hub->getChildrenCount();
		const size_t widgets = hub->GetUILayer()->getChildrenCount();
		const std::vector<MainScene::Switch> switches = shownSwitches(hub);
		if(std::string(button) == "daily")
			UiDriver::tapAt(hub->getRewardIcon()->getWorldCenter());
		else
			tap(button);
		EXPECT_EQ(hub->getChildrenCount(), children);
		EXPECT_EQ(hub->GetUILayer()->getChildrenCount(), widgets);
		EXPECT_TRUE(hub->GetUILayer()->isVisible());
		EXPECT_EQ(shownSwitches(hub), switches);
		EXPECT_TRUE(exchange().empty());
		EXPECT_EQ(notice(), "");
	}

	static void tapMenu(eng::Menu *menu)
	{
		ASSERT_TRUE(menu);
		// The menu's position serves as the tap point, so this relies on the position being where
		// its item is drawn.
		UiDriver::tapAt(menu->getPosition());
	}

	static bool switchShown(MainScene *hub, MainScene::Switch which)
	{
		eng::Menu *menu = hub->getSwitch(which);
		// The failed expectation does not stop the function, so the pointer is tested again before
		// it is used.
		EXPECT_TRUE(menu);
		return menu && menu->isVisible();
	}

	// The shown switches, in the order of Switch.
	static std::vector<MainScene::Switch> shownSwitches(MainScene *hub)
	{
		std::vector<MainScene::Switch> shown;
		// The order of this list matters, because the tests compare the result with == against
		// vectors written in the same order.
		for(MainScene::Switch which : {MainScene::Switch::MusicOpen, MainScene::Switch::MusicClose,
				MainScene::Switch::SoundOpen, MainScene::Switch::SoundClose})
			if(switchShown(hub, which))
				shown.push_back(which);
		return shown;
	}
};

TEST_F(HubSceneTest, LayoutsHoldEveryWidgetTheHubNeeds)
{
	// The name "label_fighting " really ends in a space. Trimming it here or in a lookup would
	// make the widget impossible to find.
	const char *names[] = {"btn_pub", "pic_xiantu_in", "btn_partner", "btn_packet", "btn_xianzhan", "btn_shop",
		"btn_add_recharge", "btn_email", "btn_growth", "btn_resentments", "btn_chuangxian", "btn_enyuan",
		"btn_add_energy", "btn_colorful_gift", "btn_recharge_gift", "btn_rank", "textGM", "label_level",
		"labelatlas", "label_role_name", "label_role_id", "label_fighting ", "label_copper", "label_gold",
		"player_title", "lb_exp_bar", "label_energy", "loading_Bar"};
	// Starts before loading so that any complaint from the reader is collected; the last check
	// wants none at all.
	eng::LogCapture quiet;
	eng::RefPtr<eng::Layout> hub = eng::LayoutReader::loadFromFileAs<eng::Layout>("main_scene.json");
	ASSERT_TRUE(hub);
	for(const char *name : names)
		EXPECT_TRUE(hub->findByName(name)) << name;
	eng::RefPtr<eng::Widget> popup = eng::LayoutReader::loadFromFile("player_up.json");
	ASSERT_TRUE(popup);
	EXPECT_TRUE(popup->findByName("img_rotate"));
	EXPECT_TRUE(popup->findByName<eng::Text>("label_levels_text"));
	// The message is evaluated only when the check fails, so front() is never called on an empty
	// list.
	EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
}

TEST_F(HubSceneTest, TopBarShowsThePlayersValues)
{
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	ASSERT_TRUE(hub->getMainLayout());
	EXPECT_EQ(widget<eng::Text>(hub, "label_level")->getText(), "5");
	EXPECT_EQ(widget<eng::TextAtlas>(hub, "labelatlas")->getText(), "2");
	EXPECT_EQ(widget<eng::Text>(hub, "label_role_name")->getText(), "lixiaoyao");
	EXPECT_EQ(widget<eng::Text>(hub, "label_role_id")->getText(), "10086");
	EXPECT_EQ(widget<eng::Text>(hub, "label_fighting ")->getText(), "1234");
	EXPECT_EQ(widget<eng::Text>(hub, "label_copper")->getText(), "3000");
	EXPECT_EQ(widget<eng::Text>(hub, "label_gold")->getText(), "45");
	EXPECT_EQ(widget<eng::Text>(hub, "lb_exp_bar")->getText(), "70/1100");
	EXPECT_EQ(widget<eng::Text>(hub, "label_energy")->getText(), "80/120");
	// 70 of 1100 is 6.36 per cent, truncated.
	EXPECT_EQ(widget<eng::LoadingBar>(hub, "loading_Bar")->getPercent(), 6);

	// A role id past 2^31 is shown as the signed number it is kept as, and
	// energy above the cap beside the cap.
	PlayerCard::GetAttribute()->playerid = 0x80000001u;
	PlayerCard::GetAttribute()->energy = 125;
	hub->showInfo();
	// 0x80000001 is 2147483649; less 2^32 that is -2147483647 when read as a signed 32-bit number.
	EXPECT_EQ(widget<eng::Text>(hub, "label_role_id")->getText(), "-2147483647");
	EXPECT_EQ(widget<eng::Text>(hub, "label_energy")->getText(), "125/120");
}

TEST_F(HubSceneTest, TitleFollowsTheLevelBand)
{
	struct Case
	{
		uint32_t level;
		const char *title;
	};
	// Both ends of the bands are tried: 1 to 10, 11 to 30, 31 to 80 and 81 to 100. Anything
	// outside them falls through to the fifth title, which is why level 0 gets it along with 101.
	const Case cases[] = {
		{1, "ui/main/title1.png"}, {10, "ui/main/title1.png"}, {11, "ui/main/title2.png"},
		{30, "ui/main/title2.png"}, {31, "ui/main/title3.png"}, {80, "ui/main/title3.png"},
		{81, "ui/main/title4.png"}, {100, "ui/main/title4.png"}, {101, "ui/main/title5.png"},
		{0, "ui/main/title5.png"},
	};
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.level);
		PlayerCard::GetAttribute()->level = c.level;
		// One hub serves all the levels; showInfo() redraws the bar from PlayerCard each time.
		hub->showInfo();
		EXPECT_EQ(widget<eng::ImageView>(hub, "player_title")->getDisplayImage(), c.title);
		EXPECT_EQ(widget<eng::Text>(hub, "label_level")->getText(), std::to_string(c.level));
	}
}

TEST_F(HubSceneTest, ExperienceBarNeverEmptyNeverDividesByZero)
{
	// A level curve with a row that needs nothing and one that needs next to
	// nothing, beside the shipped one.
	const TempFolder dir("hub_lvup");
	ASSERT_TRUE(dir.write("config/playerLvUP.xml", "<?xml version=\"1.0\"?><config>"
		"<playerLvUP player_lv=\"1\" next_need=\"140\"/><playerLvUP player_lv=\"2\" next_need=\"0\"/>"
		"<playerLvUP player_lv=\"3\" next_need=\"1\"/></config>"));
	// The test's level curve shadows the shipped one, and other files still load from the
	// resources. The table is destroyed next, because an instance already loaded would keep its
	// old rows.
	eng::FileUtils::getInstance().setSearchRoots({dir.path(), std::string(SOURCE_ROOT) + "/resources"});
	PlayLvUpConfig::Destroy();
	ASSERT_TRUE(PlayLvUpConfig::GetInstance()->init());

	struct Case
	{
		uint32_t level, exp;
		float percent;
		const char *label;
		const char *why;
	};
	// The percentage is kept between 1 and 100. One of 140 is about 0.7 and is raised to 1, while
	// 70 of 140 gives 50. For two billion, multiplying by 100 in 32 bits would overflow. Level 7
	// has no row, so its need reads as 0 and it is treated like level 2.
	const Case cases[] = {
		{1, 0, 1, "0/140", "no experience still shows a sliver"},
		{1, 1, 1, "1/140", "under one per cent shows a sliver"},
		{1, 70, 50, "70/140", "half way"},
		{1, 140, 100, "140/140", "all of it"},
		{3, 2000000000, 100, "2000000000/1", "far past the need is full, not an integer overflow"},
		{2, 30, 100, "30/0", "a row needing nothing is full"},
		{7, 30, 100, "30/0", "a level the table lacks is full"},
	};
	PlayerCard::GetAttribute()->level = 1;
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		PlayerCard::GetAttribute()->level = c.level;
		PlayerCard::GetAttribute()->exp = c.exp;
		hub->showInfo();
		EXPECT_EQ(widget<eng::LoadingBar>(hub, "loading_Bar")->getPercent(), c.percent);
		EXPECT_EQ(widget<eng::Text>(hub, "lb_exp_bar")->getText(), c.label);
	}
}

TEST_F(HubSceneTest, CoinsAloneRefreshEveryTwoSeconds)
{
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	// The field names and the labels cross over: gold is shown in label_copper and money in
	// label_gold.
	PlayerCard::GetAttribute()->gold = 5000;
	PlayerCard::GetAttribute()->money = 99;
	// The steps straddle the two-second mark: 1.9 seconds is too early, and 0.15 more makes 2.05.
	director().advance(1.9);
	EXPECT_EQ(widget<eng::Text>(hub, "label_copper")->getText(), "3000");
	director().advance(0.15);
	EXPECT_EQ(widget<eng::Text>(hub, "label_copper")->getText(), "5000");
	// Money was changed to 99 as well, but the timer leaves its label alone until a full
	// showInfo().
	EXPECT_EQ(widget<eng::Text>(hub, "label_gold")->getText(), "45");

	PlayerCard::GetAttribute()->gold = 7;
	// Counted from the start this reaches 3.95 seconds, still short of the second refresh at 4;
	// the next step passes it at 4.1. This shows that the timer repeats.
	director().advance(1.9);
	EXPECT_EQ(widget<eng::Text>(hub, "label_copper")->getText(), "5000");
	director().advance(0.15);
	EXPECT_EQ(widget<eng::Text>(hub, "label_copper")->getText(), "7");
}

TEST_F(HubSceneTest, EachButtonSendsItsRequestOrShowsItsGate)
{
	struct Case
	{
		const char *button;
		uint32_t level;
		int command;        // 0: nothing is sent
		const char *gate;   // the message instead, or null
	};
	// The arena opens at level 2, so 1 and 0 get the message and send nothing. The dungeons refuse
	// level 9, and the energy button complains because no command text has been typed.
	const Case cases[] = {
		{"pic_xiantu_in", 5, Common::MSG_GET_COPY_INFO_REQ, nullptr},
		{"btn_pub", 5, Common::MSG_VIEW_RECRUIT_REQ, nullptr},
		{"btn_partner", 5, Common::MSG_VIEW_CARDBAG_REQ, nullptr},
		{"btn_xianzhan", 2, Common::MSG_ARENA_LIST_REQ, nullptr},
		{"btn_xianzhan", 1, 0, "XIANZHAN_LV"},
		{"btn_xianzhan", 0, 0, "XIANZHAN_LV"},
		{"btn_email", 5, Common::MSG_PUSH_INFO_REQ, nullptr},
		{"btn_enyuan", 5, Common::MSG_SOCIAL_GET_RELATON_REQ, nullptr},
		{"btn_rank", 5, Common::MSG_VIEWRANKREQ, nullptr},
		{"btn_chuangxian", 9, 0, "UP_LEVELS"},
		{"btn_add_energy", 5, 0, "INPUT_GM"},
	};
	supplyPanels();
	for(const Case &c : cases)
	{
		SCOPED_TRACE(std::string(c.button) + " at level " + std::to_string(c.level));
		// Drops whatever message the previous case left, so that notice() reports only this one.
		// The recorded requests are cleared for the same reason.
		SystemLayer::Destroy();
		server.clearRequests();
		PlayerCard::GetAttribute()->level = c.level;
		ASSERT_TRUE(enterHub());
		tap(c.button);
		const std::vector<int> commands = exchange();
		// The comparison is with the entire list, so an extra request fails the case just as a
		// missing one does.
		if(c.command)
			EXPECT_EQ(commands, std::vector<int>{c.command});
		else
			EXPECT_TRUE(commands.empty());
		EXPECT_EQ(notice(), c.gate ? lang(c.gate) : std::string());
	}
}

TEST_F(HubSceneTest, RequestsCarryTheirFields)
{
	ASSERT_TRUE(enterHub());
	PlayerCard::GetAttribute()->idxmail = 0;
	// One at a time: the waiting indicator holds each tap until its reply.
	for(const char *button : {"btn_xianzhan", "btn_email", "btn_rank", "btn_partner"})
	{
		// The exchange between two taps also clears the way for the next one; tapping all four in
		// a row would lose the later requests.
		tap(button);
		exchange();
	}
	EXPECT_EQ(server.getRequestCount(), 4u);

	auto arena = server.findLast(Common::MSG_ARENA_LIST_REQ);
	ASSERT_TRUE(arena && arena->as<Common::MsgArenaListReq>());
	EXPECT_EQ(arena->as<Common::MsgArenaListReq>()->roleid(), 10086u);

	auto mail = server.findLast(Common::MSG_PUSH_INFO_REQ);
	ASSERT_TRUE(mail && mail->as<Common::MsgPushInfoReq>());
	EXPECT_EQ(mail->as<Common::MsgPushInfoReq>()->opflag(), 3u);
	// The player's mail index is 0, and the field must still be set explicitly. The test asks for
	// presence, since the value alone could not tell a sent 0 from an absent field.
	EXPECT_TRUE(mail->as<Common::MsgPushInfoReq>()->has_idxmail());
	EXPECT_FALSE(mail->as<Common::MsgPushInfoReq>()->has_idxsys());

	auto rank = server.findLast(Common::MSG_VIEWRANKREQ);
	ASSERT_TRUE(rank && rank->as<Common::ViewRankReq>());
	EXPECT_EQ(rank->as<Common::ViewRankReq>()->page(), 1u);

	auto bag = server.findLast(Common::MSG_VIEW_CARDBAG_REQ);
	ASSERT_TRUE(bag && bag->as<Common::MsgCardBagReq>());
	EXPECT_EQ(bag->as<Common::MsgCardBagReq>()->bagtype(), 3u);
}

TEST_F(HubSceneTest, GmCommandSendsTheTypedText)
{
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	ASSERT_TRUE(UiDriver::type("textGM", "addgold 500"));
	tap("btn_add_energy");
	EXPECT_EQ(exchange(), std::vector<int>{Common::MSG_GM_COMMAND_REQ});
	auto gm = server.findLast(Common::MSG_GM_COMMAND_REQ);
	ASSERT_TRUE(gm && gm->as<Common::MsgGmCommandReq>());
	EXPECT_EQ(gm->as<Common::MsgGmCommandReq>()->cmdstr(), "addgold 500");
	// Only the text is sent; the optional player id stays unset.
	EXPECT_FALSE(gm->as<Common::MsgGmCommandReq>()->has_playerid());
}

TEST_F(HubSceneTest, PanelButtonsOpenThePanelsTheirFeaturesSupply)
{
	struct Case
	{
		const char *button;
		const char *panel;
		int z;
		bool hidesUi;
	};
	// The z order and the hiding of the widget layer belong to the hub's row, not to the panel, so
	// they are listed per button.
	const Case cases[] = {
		{"btn_packet", "bag", 100, false},
		{"btn_growth", "xiulian", 10, false},
		{"btn_resentments", "buzhen", 10, true},
		{"btn_chuangxian", "chuangxian", 10, true},
		{"btn_colorful_gift", "colorgift", 100, false},
		{"btn_recharge_gift", "rechargegift", 100, false},
	};
	supplyPanels();
	// Level 10 is the lowest that lets the dungeon button through its gate.
	PlayerCard::GetAttribute()->level = 10;
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.button);
		MainScene *hub = enterHub();
		ASSERT_TRUE(hub);
		tap(c.button);
		EXPECT_EQ(panelZ(hub, c.panel), c.z);
		EXPECT_EQ(hub->GetUILayer()->isVisible(), !c.hidesUi);
		EXPECT_TRUE(exchange().empty());
		// Closed, the panel gives the hub its widget layer back.
		auto *panel = dynamic_cast<CommonLayer *>(hub->getChildByName(c.panel));
		ASSERT_TRUE(panel);
		// Closing has to remove the panel and also show the widget layer again, even for the two
		// panels that hid it.
		panel->closeLayer();
		EXPECT_EQ(panelZ(hub, c.panel), -1);
		EXPECT_TRUE(hub->GetUILayer()->isVisible());
	}
	EXPECT_EQ(widget<eng::Widget>(director().getRunningSceneAs<MainScene>(), "btn_colorful_gift")->getTag(), 6);
}

TEST_F(HubSceneTest, ShopHidesTheSoundSwitchesOnly)
{
	supplyPanels();
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	tap("btn_shop");
	EXPECT_FALSE(switchShown(hub, MainScene::Switch::SoundOpen));
	EXPECT_FALSE(switchShown(hub, MainScene::Switch::SoundClose));
	EXPECT_TRUE(switchShown(hub, MainScene::Switch::MusicOpen));
	// The shop is looked up inside the widget layer, unlike the registered panels, which become
	// children of the hub itself.
	eng::Widget *store = hub->GetUILayer()->findByName("store");
	ASSERT_TRUE(store);
	EXPECT_EQ(store->getParent(), hub->GetUILayer());
	EXPECT_EQ(store->getZOrder(), 100);
}

TEST_F(HubSceneTest, ButtonWithoutItsFeatureDoesNothing)
{
	// No feature is linked: every button of one (gates included) must leave
	// the hub exactly as it was, the shop's sound switches among it.
	HubLinks::Destroy();
	struct Case
	{
		const char *button;
		uint32_t level;
	};
	// The gated buttons appear on both sides of their limit, the arena at 1 and 5 and the dungeons
	// at 9 and 10. Without the feature, not even the gate's message may appear.
	const Case cases[] = {
		{"btn_pub", 5}, {"pic_xiantu_in", 5}, {"btn_partner", 5}, {"btn_packet", 5}, {"btn_xianzhan", 1},
		{"btn_xianzhan", 5}, {"btn_shop", 5}, {"btn_add_recharge", 5}, {"btn_email", 5}, {"btn_growth", 5},
		{"btn_resentments", 5}, {"btn_chuangxian", 9}, {"btn_chuangxian", 10}, {"btn_enyuan", 5},
		{"btn_colorful_gift", 5}, {"btn_recharge_gift", 5}, {"btn_rank", 5}, {"daily", 5},
	};
	// Needed by tapChangesNothing(), which insists on a reward icon for every button, not just for
	// "daily".
	PlayerCard::GetAttribute()->showreward = 1;
	for(const Case &c : cases)
	{
		SCOPED_TRACE(std::string(c.button) + " at level " + std::to_string(c.level));
		PlayerCard::GetAttribute()->level = c.level;
		tapChangesNothing(c.button);
	}
}

TEST_F(HubSceneTest, RowWhosePanelNoFeatureSuppliesDoesNothing)
{
	// Every feature is linked and supplies its panels: two rows pointed at
	// a tag no panel takes, one of them gated, change nothing and say
	// nothing.
	HubLinks::GetInstance().AddHubRow("btn_growth",
		HubEntry::Panel(LAYER_UNUSED, 10).FromLevel(50, "UP_LEVELS"));
	// Adding a row for a button that already has one replaces it. The row above is gated at level
	// 50, out of this player's reach, so its message would appear if the gate were checked before
	// the missing panel.
	HubLinks::GetInstance().AddHubRow("btn_packet", HubEntry::Panel(LAYER_UNUSED, 100));
	const char *buttons[] = {"btn_growth", "btn_packet"};
	PlayerCard::GetAttribute()->showreward = 1;
	for(const char *button : buttons)
	{
		SCOPED_TRACE(button);
		// Confirms that the row is there, so that the silence comes from the missing panel and not
		// from an unbound button.
		ASSERT_TRUE(HubLinks::GetInstance().FindHubRow(button));
		eng::LogCapture logs;
		tapChangesNothing(button);
		EXPECT_TRUE(logs.contains("no feature supplies panel")) << "a developer sees why";
	}
}

TEST_F(HubSceneTest, SwitchesWriteTheSettingsAndDriveTheMusic)
{
	eng::AudioEngine &audio = eng::AudioEngine::getInstance();
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	EXPECT_TRUE(audio.isBackgroundMusicPlaying());
	EXPECT_EQ(audio.getBackgroundMusic(), "music/main_bg.mp3");
	EXPECT_TRUE(audio.isBackgroundMusicLooping());
	using S = MainScene::Switch;
	// With nothing stored, both switches start on, and entering the hub writes both keys.
	EXPECT_EQ(shownSwitches(hub), (std::vector<S>{S::MusicOpen, S::SoundOpen}));
	eng::UserDefault &settings = eng::UserDefault::getInstance();
	EXPECT_TRUE(settings.hasKey("musicmucis") && settings.hasKey("musicsound"));

	struct Case
	{
		S tapped;
		const char *key;
		bool value;
		bool musicPlays;
		std::vector<S> shown;
	};
	// The keys record "off", so tapping an open switch stores true. The rows build on one another:
	// each taps the switch that the row before left showing, and music goes on playing while the
	// sound switch changes.
	const Case cases[] = {
		{S::MusicOpen, "musicmucis", true, false, {S::MusicClose, S::SoundOpen}},
		{S::MusicClose, "musicmucis", false, true, {S::MusicOpen, S::SoundOpen}},
		{S::SoundOpen, "musicsound", true, true, {S::MusicOpen, S::SoundClose}},
		{S::SoundClose, "musicsound", false, true, {S::MusicOpen, S::SoundOpen}},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.key + std::string(c.value ? " on" : " off"));
		tapMenu(hub->getSwitch(c.tapped));
		EXPECT_EQ(settings.getBoolForKey(c.key), c.value);
		EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.musicPlays);
		EXPECT_EQ(shownSwitches(hub), c.shown);
	}
}

TEST_F(HubSceneTest, SettingsChooseTheSwitchesAndTheMusic)
{
	// Set before the hub exists, because it picks its switches and decides about the music on
	// entry.
	eng::UserDefault::getInstance().setBoolForKey("musicmucis", true);
	eng::UserDefault::getInstance().setBoolForKey("musicsound", true);
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	EXPECT_FALSE(eng::AudioEngine::getInstance().isBackgroundMusicPlaying());
	using S = MainScene::Switch;
	EXPECT_EQ(shownSwitches(hub), (std::vector<S>{S::MusicClose, S::SoundClose}));
}

TEST_F(HubSceneTest, PlatformWithoutSoundTurnsBothOff)
{
	setSoundAllowed(false);
	// Music is already playing when the hub opens, so the check below proves that the hub stops it
	// and does not merely refrain from starting it.
	eng::AudioEngine::getInstance().playBackgroundMusic("music/main_bg.mp3", true);
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	eng::UserDefault &settings = eng::UserDefault::getInstance();
	EXPECT_TRUE(settings.getBoolForKey("musicmucis"));
	EXPECT_TRUE(settings.getBoolForKey("musicsound"));
	EXPECT_FALSE(eng::AudioEngine::getInstance().isBackgroundMusicPlaying());
	using S = MainScene::Switch;
	EXPECT_EQ(shownSwitches(hub), (std::vector<S>{S::MusicClose, S::SoundClose}));
}

TEST_F(HubSceneTest, MusicCheckBoxFollowsThePlatform)
{
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	eng::RefPtr<eng::CheckBox> box = eng::CheckBox::create();
	struct Case
	{
		bool soundAllowed, selected;
		bool flag, plays;
	};
	// The order matters. The second row leaves the flag and the music on, and the third clears the
	// box without sound allowed, so both must still be on.
	const Case cases[] = {
		{true, false, false, false},
		{true, true, true, true},
		{false, false, true, true},  // without sound the box changes nothing
	};
	for(const Case &c : cases)
	{
		setSoundAllowed(c.soundAllowed);
		// Setting the state does not stand in for a click here; the handler is called directly
		// afterwards and reads the box.
		box->setSelectedState(c.selected);
		hub->OnClickMusic(box.get());
		EXPECT_EQ(AppDelegate::isAbleMusic, c.flag);
		EXPECT_EQ(eng::AudioEngine::getInstance().isBackgroundMusicPlaying(), c.plays);
	}
	// The flag is static and would carry over into later tests, so it is put back.
	AppDelegate::isAbleMusic = true;
}

TEST_F(HubSceneTest, LevelUpPopupForAGainOfExactlyOne)
{
	struct Case
	{
		int gain;
		bool popup;
		int gainAfter;
	};
	// A gain of one is used up and becomes 0. Any other gain shows no popup and is left exactly as
	// it was, including -1.
	const Case cases[] = {
		{1, true, 0},
		{2, false, 2},
		{0, false, 0},
		{-1, false, -1},
		{3, false, 3},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.gain);
		HubLinks::GetInstance().battleReturn.levelGain = c.gain;
		MainScene *hub = enterHub();
		ASSERT_TRUE(hub);
		EXPECT_EQ(HubLinks::GetInstance().battleReturn.levelGain, c.gainAfter);
		// Holding a reference keeps the popup alive after the hub lets go of it, so its parent can
		// still be read at the end.
		eng::RefPtr<eng::WidgetLayer> popup(hub->getLevelUpLayer());
		ASSERT_EQ(popup != nullptr, c.popup);
		if(!popup)
			continue;
		EXPECT_EQ(popup->getParent(), hub);
		eng::Text *text = popup->findByName<eng::Text>("label_levels_text");
		ASSERT_TRUE(text);
		// The old level is worked out as the current level less the gain: 5 - 1 gives 4.
		EXPECT_EQ(text->getText(), "恭喜您从4级升到了5级！");
		// At 0.9 seconds the popup is still up; 0.15 more takes it past one second, when it goes.
		director().advance(0.9);
		EXPECT_EQ(hub->getLevelUpLayer(), popup.get());
		director().advance(0.15);
		EXPECT_EQ(hub->getLevelUpLayer(), nullptr);
		EXPECT_EQ(popup->getParent(), nullptr) << "the popup has left the hub";
	}
}

TEST_F(HubSceneTest, ReturnAfterABattleReopensItsPanel)
{
	// The arena entry is taken from the button's own row, so the way back uses the same action and
	// the same level gate as a tap.
	const HubRow *arena = HubLinks::GetInstance().FindHubRow("btn_xianzhan");
	ASSERT_TRUE(arena) << "an arena fight returns through the arena's button";
	const HubEntry levels = HubEntry::Panel(LAYER_SELECT_LEVELS, 100);
	const HubEntry chapters = HubEntry::Panel(LAYER_XIANTU, 100);
	const HubEntry dungeons = HubEntry::Panel(LAYER_CHUANGXIAN, 100);
	struct Case
	{
		HubEntry back;
		bool backInTutorial;
		bool tutorial;
		uint32_t level;
		const char *panel;  // opened at z 100, or null
		std::vector<int> commands;
		const char *message;
		const char *why;
	};
	const Case cases[] = {
		{levels, false, false, 5, "selectlevels", {}, nullptr, "a campaign stage"},
		{chapters, false, false, 5, "xiantupanel", {}, nullptr, "a chapter's last stage"},
		{arena->opens, false, false, 5, nullptr, {Common::MSG_ARENA_LIST_REQ}, nullptr, "the arena asks again"},
		{arena->opens, false, false, 1, nullptr, {}, "XIANZHAN_LV", "the arena's gate holds on the way back too"},
		{dungeons, true, false, 5, "chuangxian", {}, nullptr, "an activity dungeon"},
		{HubEntry::Panel(LAYER_PARTNER, 100), false, false, 5, nullptr, {}, nullptr, "a panel no feature supplies"},
		{HubEntry(), false, false, 5, nullptr, {}, nullptr, "a spar: nothing"},
		{levels, false, true, 5, nullptr, {}, nullptr, "the tutorial: no campaign panel"},
		{chapters, false, true, 5, nullptr, {}, nullptr, "the tutorial: no chapter map"},
		{arena->opens, false, true, 5, nullptr, {}, nullptr, "the tutorial: no arena"},
		{dungeons, true, true, 5, "chuangxian", {}, nullptr, "the tutorial leads back to the dungeons"},
	};
	supplyPanels();
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		SystemLayer::Destroy();
		server.clearRequests();
		NewPlayer::isNewPlayer = c.tutorial;
		PlayerCard::GetAttribute()->newtaskid = 60;
		PlayerCard::GetAttribute()->level = c.level;
		// Both fields are filled before enterHub(), since the hub reads them once on entry and
		// then clears them.
		HubLinks::GetInstance().battleReturn.reopen = c.back;
		HubLinks::GetInstance().battleReturn.inTutorial = c.backInTutorial;
		MainScene *hub = enterHub();
		ASSERT_TRUE(hub);
		for(const char *panel : {"selectlevels", "xiantupanel", "chuangxian"})
		{
			const bool expected = c.panel && std::string(c.panel) == panel;
			EXPECT_EQ(panelZ(hub, panel), expected ? 100 : -1) << panel;
		}
		// Only the arena cases that pass the gate outside the tutorial ask the server for
		// anything; reopening a panel sends nothing.
		EXPECT_EQ(exchange(), c.commands);
		EXPECT_EQ(notice(), c.message ? lang(c.message) : std::string());
		EXPECT_TRUE(HubLinks::GetInstance().battleReturn.reopen.IsNone()) << "read once, whatever it named";
		EXPECT_FALSE(HubLinks::GetInstance().battleReturn.inTutorial);
		EXPECT_TRUE(hub->GetUILayer()->isVisible());
		// A second hub is entered without setting the return again. If the first had not cleared
		// it, the panel would open once more.
		EXPECT_TRUE(enterHub()) << "the next hub";
		EXPECT_EQ(panelZ(director().getRunningSceneAs<MainScene>(), c.panel ? c.panel : "none"), -1)
			<< "reopens nothing";
	}
}

TEST_F(HubSceneTest, AFeaturesOwnRowOpensItsEntryBehindItsGate)
{
	// A feature the hub knows nothing of registers its button, its panel
	// and its action, as every feature does at launch.
	int asked = 0;
	supplyPanel(LAYER_STRENGTH, "strength");
	HubLinks::GetInstance().SetAction("Probe", [&asked] { ++asked; });
	// These rows take over buttons that already had one, so the old panel and the old mail request
	// must no longer follow a tap.
	HubLinks::GetInstance().AddHubRow("btn_packet",
		HubEntry::Panel(LAYER_STRENGTH, 30).HidingHub().FromLevel(12, "UP_LEVELS"));
	HubLinks::GetInstance().AddHubRow("btn_email", HubEntry::Action("Probe").FromLevel(12, "XIANZHAN_LV"));
	struct Case
	{
		const char *button;
		uint32_t level;
		bool opens;
		const char *gate;
	};
	// The required level is itself enough: 11 is turned away with the message and 12 gets through.
	const Case cases[] = {
		{"btn_packet", 11, false, "UP_LEVELS"},
		{"btn_packet", 12, true, nullptr},
		{"btn_packet", 40, true, nullptr},
		{"btn_email", 11, false, "XIANZHAN_LV"},
		{"btn_email", 12, true, nullptr},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(std::string(c.button) + " at level " + std::to_string(c.level));
		SystemLayer::Destroy();
		// The counter is shared by the cases through the captured reference, so it starts from
		// zero each time.
		asked = 0;
		PlayerCard::GetAttribute()->level = c.level;
		MainScene *hub = enterHub();
		ASSERT_TRUE(hub);
		tap(c.button);
		EXPECT_EQ(notice(), c.gate ? lang(c.gate) : std::string());
		EXPECT_TRUE(exchange().empty()) << "the row replaced the button's old one";
		// This row runs an action and opens no panel, so the counter is its evidence and the panel
		// checks are skipped.
		if(std::string(c.button) == "btn_email")
		{
			EXPECT_EQ(asked, c.opens ? 1 : 0);
			continue;
		}
		EXPECT_EQ(panelZ(hub, "strength"), c.opens ? 30 : -1);
		EXPECT_EQ(hub->GetUILayer()->isVisible(), !c.opens);
		// When the gate held there is no panel to close, and the cast gives null.
		if(auto *panel = dynamic_cast<CommonLayer *>(hub->getChildByName("strength")))
		{
			panel->closeLayer();
			EXPECT_TRUE(hub->GetUILayer()->isVisible()) << "closed, the panel gives the layer back";
		}
	}
}

TEST_F(HubSceneTest, ARowWithoutItsWidgetIsLoggedAndSkipped)
{
	// Registered before the hub is entered, because the hub binds its rows to the layout's widgets
	// as it is built.
	HubLinks::GetInstance().AddHubRow("btn_not_in_layout", HubEntry::Action("Mail"));
	eng::LogCapture logs;
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	std::vector<std::string> missing;
	// Other log lines are let through; exactly one complaint about a missing widget may remain, so
	// the shipped rows must all find theirs.
	for(const std::string &line : logs.lines())
		if(line.find("has no") != std::string::npos)
			missing.push_back(line);
	EXPECT_EQ(missing, std::vector<std::string>{"MainScene: main_scene.json has no \"btn_not_in_layout\""});
	// The rows after it are bound all the same.
	tap("btn_rank");
	EXPECT_EQ(exchange(), std::vector<int>{Common::MSG_VIEWRANKREQ});
}

TEST_F(HubSceneTest, FeaturesFindTheHubOnlyWhileItLives)
{
	MainScene *first = enterHub();
	ASSERT_TRUE(first);
	EXPECT_EQ(Hub::Current(), first);
	EXPECT_EQ(Hub::Running(), first);

	// The next hub is built before the first goes: the first must not clear it.
	eng::RefPtr<MainScene> second = MainScene::scene();
	EXPECT_EQ(Hub::Current(), second.get()) << "a reply may already open on the hub about to show";
	// Current() follows the hub built last, while Running() follows the scene on display, so the
	// two differ until the scene is replaced.
	EXPECT_EQ(Hub::Running(), first);
	director().replaceScene(second.get());
	director().stepFrames(2);
	// By now the first hub has gone, and its departure must not have reset the pointer that
	// already names the second.
	EXPECT_EQ(Hub::Current(), second.get());
	EXPECT_EQ(Hub::Running(), second.get());

	// The test's own reference has to go first; otherwise the second hub would outlive its scene
	// and Current() would not become null.
	second = nullptr;
	director().replaceScene(eng::Scene::create().get());
	director().stepFrames(2);
	EXPECT_EQ(Hub::Current(), nullptr);
	EXPECT_EQ(Hub::Running(), nullptr);
}

TEST_F(HubSceneTest, ClaimedFirstRechargeHidesItsButton)
{
	// The list is in place before entry, where the hub decides whether the gift button is still
	// offered.
	PlayerCard::GetAttribute()->huodongs = {3, 19};
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	eng::Widget *gift = widget<eng::Widget>(hub, "btn_recharge_gift");
	ASSERT_TRUE(gift);
	EXPECT_FALSE(gift->isVisible());
	// Being hidden is not enough: touch is switched off too, and a tap by name is refused.
	EXPECT_FALSE(gift->isTouchEnabled());
	EXPECT_FALSE(UiDriver::tap("btn_recharge_gift"));
}

TEST_F(HubSceneTest, DailyRewardEntryOpensThePanel)
{
	supplyPanels();
	PlayerCard::GetAttribute()->showreward = 1;
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	eng::ImageView *icon = hub->getRewardIcon();
	eng::ImageView *flash = hub->getRewardFlash();
	ASSERT_TRUE(icon && flash);
	EXPECT_EQ(icon->getParent(), hub->getMainLayout());
	// The flash turns behind the entry, which stays still.
	director().advance(0.25);
	// Checked after a quarter of a second, so that the flash has had time to turn.
	EXPECT_NE(flash->getRotation(), 0);
	EXPECT_EQ(icon->getRotation(), 0);

	// A tap where the entry stands, at the right of the top bar, opens the panel.
	UiDriver::tapAt(eng::Vec2(905, 500));
	eng::Widget *daily = hub->GetUILayer()->findByName("daily");
	ASSERT_TRUE(daily);
	EXPECT_EQ(daily->getZOrder(), 100);

	PlayerCard::GetAttribute()->showreward = 0;
	// The flag is read when a hub is built, so a new one is entered to see that no icon is made.
	EXPECT_EQ(enterHub()->getRewardIcon(), nullptr);
}

TEST_F(HubSceneTest, FeaturesActOnTheHubThroughItsInterface)
{
	PlayerCard::GetAttribute()->showreward = 1;
	ASSERT_TRUE(enterHub());
	// As a feature's reply handler reaches it: through Hub, not MainScene.
	Hub *hub = Hub::Running();
	auto *mainScene = dynamic_cast<MainScene *>(hub);
	ASSERT_TRUE(mainScene);
	// Code that holds only the scene can reach the widget layer by its tag, so the tag and the
	// accessor have to give the same layer.
	EXPECT_EQ(hub->getChildByTag(TAG_HUB_GUI_LAYER), hub->GetUILayer());
	EXPECT_EQ(hub->getMainLayout()->getParent(), hub->GetUILayer());

	PlayerCard::GetAttribute()->gold = 4321;
	PlayerCard::GetAttribute()->energy = 7;
	hub->showInfo();
	EXPECT_EQ(widget<eng::Text>(mainScene, "label_copper")->getText(), "4321");
	EXPECT_EQ(widget<eng::Text>(mainScene, "label_energy")->getText(), "7/120");

	// The shop hides the sound switch while it covers it and shows again the
	// one the setting calls for; the music switch is never touched.
	using S = MainScene::Switch;
	struct Case
	{
		bool soundOff;
		std::vector<S> shown;
	};
	for(const Case &c : {Case{false, {S::MusicOpen, S::SoundOpen}}, Case{true, {S::MusicOpen, S::SoundClose}}})
	{
		SCOPED_TRACE(c.soundOff ? "sound off" : "sound on");
		// The setting is written directly, without tapping a switch, so ShowSoundSwitches(true)
		// must read it afresh to choose the right one.
		eng::UserDefault::getInstance().setBoolForKey("musicsound", c.soundOff);
		hub->ShowSoundSwitches(false);
		EXPECT_EQ(shownSwitches(mainScene), std::vector<S>{S::MusicOpen});
		hub->ShowSoundSwitches(true);
		EXPECT_EQ(shownSwitches(mainScene), c.shown);
	}

	// The daily reward, used up, takes its entry away; twice is harmless.
	eng::RefPtr<eng::ImageView> icon = mainScene->getRewardIcon();
	// The references keep both pictures alive once the hub drops them, which is what makes it
	// possible to check that their parents are gone.
	eng::RefPtr<eng::ImageView> flash = mainScene->getRewardFlash();
	ASSERT_TRUE(icon && flash);
	hub->RemoveRewardpic();
	hub->RemoveRewardpic();
	EXPECT_EQ(icon->getParent(), nullptr);
	EXPECT_EQ(flash->getParent(), nullptr);
	// The hub must also forget its pointer, since a second call or a later lookup would otherwise
	// reach a removed picture.
	EXPECT_EQ(mainScene->getRewardIcon(), nullptr);
	EXPECT_FALSE(UiDriver::tap("daily"));
}

TEST_F(HubSceneTest, BackKeyAsksThePlatformToExit)
{
	int prompts = 0;
	// Stands in for the platform's exit prompt and counts the calls. The signature "()V" means no
	// arguments and no result, so an empty value is returned.
	eng::AppBridge::getInstance().registerStaticMethod(JavaBridgeClass, "GameExit", "()V",
		[&prompts](const eng::AppBridge::Args &) {
			++prompts;
			return eng::AppBridge::Value();
		});
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	EXPECT_EQ(hub->getBlankLayer()->getParent(), hub);
	// The key press must be reported as handled and reach the platform exactly once.
	EXPECT_TRUE(UiDriver::pressBack());
	EXPECT_EQ(prompts, 1);
}

} // namespace
