/*
 * Runs the start screen from the loading picture through the choice of a server to role creation.
 * init builds the widgets, picks a server and points NetManager at it, then starts two timers;
 * StarGame ends the loading picture and uncovers the server group. Server taps go through
 * LoginLogic, which holds the current server, and end in a new NetManager init. Role creation
 * waits for the tables, opens on its own layer and draws its pictures and stat bars from one
 * profession table. The raw widget pointers are borrowed from the node tree and hold only while
 * their nodes are alive.
 */
#include "Classes/login/LoadingScene.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/JniFunctions.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/ResPaths.h"
#include "Classes/core/TableLoader.h"
#include "Classes/core/util.h"
#include "Classes/login/LoginLogic.h"
#include "Classes/login/OpenAnimLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>
#include <cstdio>
#include <list>

namespace {

constexpr const char *kLoadingMusic = "music/loading_bg.mp3";
constexpr const char *kButtonSound = "music/button.mp3";
constexpr const char *kServerPanelFile = "packet/select_server/select_server.ExportJson";
constexpr const char *kServerPanelName = "pl_select_server";
// The server cells' title font: the Hei typeface, named in GBK.
const std::string kHeiFont = "\xBA\xDA\xCC\xE5";
// The full stat (1000) fills this many points of bar.
constexpr float kBarWidthAtFullStat = 180;

// The panel's z-order from its first opening, for the rest of the process.
bool serverPanelZRemembered = false;
int serverPanelZ = 0;

std::string PercentText(int32_t value)
{
	// Room for the longest result: -2147483648% is 12 characters, plus the terminator.
	char text[16];
	std::snprintf(text, sizeof(text), "%d%%", value);
	return text;
}

// Layout files may lack a widget, so a null is passed over and the rest of the screen still gets
// its listeners.
void OnTap(eng::Widget *widget, eng::Widget::TapListener listener)
{
	if(widget)
		widget->addTapListener(std::move(listener));
}

// The picture in `slot` gives way to a new one in `holder`.
void ReplacePicture(eng::ImageView *&slot, eng::ImageView *holder, const std::string &image)
{
	if(slot)
		slot->removeFromParent();
	// slot refers to the caller's member and only borrows the picture, which the holder owns. It
	// is cleared at once, so without a holder it does not go on pointing at the removed picture.
	slot = nullptr;
	if(!holder)
		return;
	eng::RefPtr<eng::ImageView> picture = eng::ImageView::create(image);
	slot = picture.get();
	holder->addChild(slot, 2);
}

} // namespace

// The order is fixed by index: headOf and the four click handlers count on shield 0 to chi 3 as
// listed here. The card ids have a gap, 2003 being followed by 2005, so an id cannot be worked out
// from the index.
const LoadingScene::Profession LoadingScene::kProfessions[4] = {
	{"head_dun", 2001, ResPaths::RoleHeadDunSelected, ResPaths::RoleProfessionDun, ResPaths::RolePictureDun,
		ResPaths::RoleBody2001},
	{"head_zhan", 2002, ResPaths::RoleHeadZhanSelected, ResPaths::RoleProfessionZhan, ResPaths::RolePictureZhan,
		ResPaths::RoleBody2002},
	{"head_fa", 2003, ResPaths::RoleHeadFaSelected, ResPaths::RoleProfessionFa, ResPaths::RolePictureFa,
		ResPaths::RoleBody2003},
	{"head_chi", 2005, ResPaths::RoleHeadChiSelected, ResPaths::RoleProfessionChi, ResPaths::RolePictureChi,
		ResPaths::RoleBody2005},
};

eng::RefPtr<eng::Scene> LoadingScene::scene()
{
	eng::RefPtr<eng::Scene> scene = eng::Scene::create();
	// If the layer cannot be made, the scene is still returned, with nothing in it.
	if(eng::RefPtr<LoadingScene> layer = create())
		scene->addChild(layer.get());
	return scene;
}

eng::RefPtr<LoadingScene> LoadingScene::create()
{
	return eng::Node::make<LoadingScene>();
}

// Has the shape of a thread entry function: the argument is ignored and the result is null.
void *LoadingScene::loadDataRes(void *)
{
	TableLoader::LoadAll();
	return nullptr;
}

LoadingScene::LoadingScene()
{
	// LoginLogic gets the scene before init runs, and init already asks it for the server lists.
	LoginLogic::GetInstance()->init(this);
}

LoadingScene::~LoadingScene()
{
	// The counterpart of the constructor's call, so that LoginLogic can drop its pointer to this
	// scene.
	LoginLogic::GetInstance()->forgetScene(this);
}

// Fails without the layout file or without a configured server. Both checks come before the timers
// are scheduled, so a failed screen never reaches StarGame.
bool LoadingScene::init()
{
	if(!eng::Layer::init())
		return false;
	// Two switches decide about the music: the platform's sound setting here and the player's own
	// flag inside playBackGroundMusic.
	if(IsSoundEnable())
		playBackGroundMusic();
	else
		stopBackGroundMusic();
	setKeypadEnabled(true);

	// The local references keep the layers alive until addChild hands them to the scene; the
	// members keep plain pointers.
	eng::RefPtr<eng::WidgetLayer> screen = eng::WidgetLayer::create();
	eng::RefPtr<eng::WidgetLayer> spare = eng::WidgetLayer::create();
	eng::RefPtr<eng::WidgetLayer> role = eng::WidgetLayer::create();
	screenLayer = screen.get();
	spareLayer = spare.get();
	roleLayer = role.get();
	addChild(screenLayer);
	addChild(spareLayer);
	addChild(roleLayer);

	eng::RefPtr<eng::Widget> layout = eng::LayoutReader::loadFromFile("loading_Scene.json");
	if(!layout)
		return false;
	loginLayout = layout.get();
	screenLayer->addWidget(loginLayout);
	// Hidden for the loading phase; StarGame shows it again.
	if(eng::Widget *group = eng::findWidget<eng::Widget>(loginLayout, "bg_server"))
		group->setVisible(false);

	LoginLogic *logic = LoginLogic::GetInstance();
	OnTap(eng::findWidget<eng::Widget>(loginLayout, "btn_start"), [logic](eng::Widget *sender) { logic->startGame(sender); });
	if(eng::Widget *input = eng::findWidget<eng::Widget>(loginLayout, "btn_input"))
	{
		input->setTouchEnabled(true);
		input->addTapListener([this](eng::Widget *sender) { OpenServers(sender); });
	}

	// The server shown at start comes from the configured list: a history
	// entry only chooses among configured servers, never supplies a URL.
	std::list<Server> servers;
	std::list<Server> history;
	logic->GetServerList(servers);
	logic->GetHistoryServerList(history);
	// The front history entry wins if its id is configured, otherwise the first configured server
	// is taken. With servers 1, 2 and 3, a history starting with 2 shows 2, and one starting with
	// 9 shows 1. The end iterator is tested again after that, because an empty list has no first
	// server either.
	auto shown = servers.end();
	if(!history.empty())
		shown = std::find_if(servers.begin(), servers.end(),
			[&](const Server &s) { return s.serverid == history.front().serverid; });
	if(shown == servers.end())
		shown = servers.begin();
	if(shown == servers.end())
	{
		eng::log("[Error] Serberlist read error");
		return false;
	}
	if(eng::Text *label = eng::findWidget<eng::Text>(eng::findWidget<eng::Widget>(loginLayout, "btn_input"), "lb_sever"))
		label->setText(shown->name);
	// The network is set up for this server already now, so the player can start without opening
	// the server panel. A later choice calls init again.
	NetManager::GetInstance()->init(shown->value);

	if(eng::Widget *account = eng::findWidget<eng::Widget>(loginLayout, "btn_input_acct"))
	{
		account->addTapListener([this](eng::Widget *sender) { openLoginPanel(sender); });
		account->setVisible(false);
	}

	const eng::Size size = eng::Director::getInstance().getVisibleSize();
	const eng::Vec2 origin = eng::Director::getInstance().getVisibleOrigin();
	const float w = size.width;
	const float h = size.height;

	eng::RefPtr<eng::Sprite> emblem = eng::Sprite::create("ui/account/loading/pic_rotate.png");
	emblem->setPosition(w * 0.5f + origin.x, h * 0.5f + origin.y);
	// 240 degrees a second, so one full turn takes 1.5 seconds.
	emblem->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 240).get()).get());
	// The loading pictures are added under tags instead of being kept in members; StarGame hides
	// them by those tags.
	addChild(emblem.get(), 0, kEmblemTag);

	eng::RefPtr<eng::Sprite> caption = eng::Sprite::create("ui/account/login/zairuzhong.png");
	caption->setPosition(w * 0.5f, h * 0.5f - 185);
	addChild(caption.get(), 0, kCaptionTag);

	eng::RefPtr<eng::Sprite> barBackground = eng::Sprite::create("ui/account/loading_bar_bg.png");
	barBackground->setPosition(w * 0.5f, h * 0.5f - 270);
	addChild(barBackground.get(), 0, kBarBackgroundTag);

	eng::RefPtr<eng::ProgressTimer> bar =
		eng::ProgressTimer::create(eng::Sprite::create("ui/account/loading_bar.png").get());
	loadingBar = bar.get();
	loadingBar->setType(eng::ProgressTimer::Type::bar);
	loadingBar->setPosition(w * 0.5f, h * 0.5f - 268);
	// A midpoint at x 0 with a change rate of (1, 0) makes the bar grow from its left edge in
	// width alone.
	loadingBar->setMidpoint(eng::Vec2(0, 1));
	loadingBar->setBarChangeRate(eng::Vec2(1, 0));
	// The bar measures time, not work done: it needs 1.8 seconds to fill, and StarGame hides it
	// after 1.7, at about 94 percent.
	loadingBar->runAction(eng::ProgressFromTo::create(1.8f, 0, 100).get());
	addChild(loadingBar);

	eng::RefPtr<eng::Label> counter = eng::Label::create(PercentText(percent), "Helvetica-Bold", 40);
	counter->setPosition(w * 0.5f, h * 0.5f - 225);
	addChild(counter.get(), 0, kPercentTag);

	// The two timers belong together: StarGame stops the counter. Six points every tenth of a
	// second make 1.7 seconds worth about 100.
	schedule(&LoadingScene::updatePercent, 0.1f);
	scheduleOnce(&LoadingScene::StarGame, 1.7f);

	if(eng::Text *version = eng::findWidget<eng::Text>(loginLayout, "label_version"))
	{
		version->setColor(eng::Color3B(0, 0, 0));
		version->setText(GameConfig::GetInstance()->Findvalue(GameConfig::VersionId).value);
		eng::log("%s", version->getText().c_str());
	}
	return true;
}

void LoadingScene::onKeyBack()
{
	AskExitGame();
}

void LoadingScene::updatePercent(float)
{
	percent += 6;
	if(eng::Label *counter = dynamic_cast<eng::Label *>(getChildByTag(kPercentTag)))
		counter->setString(PercentText(percent));
}

// Ends the loading picture, not the login. The clock alone triggers it, and it does not ask
// whether the tables are loaded; createRoleLayout does that waiting itself.
void LoadingScene::StarGame(float)
{
	for(int tag : {kEmblemTag, kBarBackgroundTag, kCaptionTag, kPercentTag})
		if(eng::Node *child = getChildByTag(tag))
			child->setVisible(false);
	if(loadingBar)
		loadingBar->setVisible(false);
	if(eng::Widget *group = eng::findWidget<eng::Widget>(loginLayout, "bg_server"))
		group->setVisible(true);

	// The account name from an earlier sign-in. When none is stored, the label keeps the layout's
	// text.
	const std::string account = eng::UserDefault::getInstance().getStringForKey("loginusername");
	if(!account.empty())
		if(eng::Text *label = eng::findWidget<eng::Text>(loginLayout, "lb_account"))
			label->setText(account);

	if(eng::Widget *floating = eng::findWidget<eng::Widget>(loginLayout, "pic_float"))
	{
		// Up 30 points in two seconds and back by the reversed move in two more. As each round
		// ends where it began, the endless repeat does not drift.
		eng::RefPtr<eng::MoveBy> up = eng::MoveBy::create(2.0f, eng::Vec2(0, 30));
		eng::RefPtr<eng::FiniteTimeAction> down = up->reverse();
		floating->runAction(eng::RepeatForever::create(eng::Sequence::create({up.get(), down.get()}).get()).get());
	}
	unschedule(&LoadingScene::updatePercent);
}

void LoadingScene::playBackGroundMusic()
{
	// The stored flag means music off, so false lets it play.
	if(!eng::UserDefault::getInstance().getBoolForKey(AppDelegate::MusicOffKey))
		eng::AudioEngine::getInstance().playBackgroundMusic(kLoadingMusic, true);
}

void LoadingScene::stopBackGroundMusic()
{
	eng::AudioEngine::getInstance().stopBackgroundMusic(false);
}

void LoadingScene::playButtonMusic()
{
	// Button sounds obey the same flag as the music; there is no separate setting for them.
	if(!eng::UserDefault::getInstance().getBoolForKey(AppDelegate::MusicOffKey))
		eng::AudioEngine::getInstance().playEffect(kButtonSound);
}

void LoadingScene::CloudMove(float)
{
	eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create("ui/common/pic_cloud_left.png");
	cloud = sprite.get();
	cloud->setPosition(-420, 100);
	addChild(cloud);
	// From x -420 to 1500 in 20 seconds is 96 points a second, sinking from y 100 to 0 on the way.
	// The callback then removes the sprite.
	cloud->runAction(eng::Sequence::create({eng::MoveTo::create(20, eng::Vec2(1500, 0)).get(),
		eng::CallFunc::create(this, &LoadingScene::clouddelete).get()}).get());
}

void LoadingScene::clouddelete(eng::Node *node)
{
	// The member holds the latest cloud only. An older one may arrive while a newer one is still
	// moving, and then the pointer has to stay.
	if(node == cloud)
		cloud = nullptr;
	removeChild(node, true);
}

void LoadingScene::EndApp()
{
	eng::Director::getInstance().end();
}

void LoadingScene::CancelEndApp()
{
	exitPending = 0;
}

void LoadingScene::openLoginPanel(eng::Widget *)
{
}

void LoadingScene::OpenServers(eng::Widget *)
{
	eng::log("OpenServers");
	// The panel is read from its file once and found by name at later openings, since closing
	// merely hides it. This needs the file's root widget to carry kServerPanelName.
	eng::Layout *panel = eng::findWidget<eng::Layout>(loginLayout, kServerPanelName);
	// Holds a freshly read panel until the layout below takes it.
	eng::RefPtr<eng::Widget> loaded;
	if(!panel)
	{
		loaded = eng::LayoutReader::loadFromFile(kServerPanelFile);
		panel = dynamic_cast<eng::Layout *>(loaded.get());
		if(!panel)
			return;
		// Set on a freshly read panel only, so reopening does not add the close listener again.
		OnTap(eng::findWidget<eng::Widget>(panel, "btn_close"), [this](eng::Widget *sender) { CloseSelectServerPanel(sender); });
		for(const char *name : {"tbtn_oldserver1", "tbtn_oldserver2"})
			if(eng::Button *button = eng::findWidget<eng::Button>(panel, name))
				button->loadTextures("ui/account/select_server/lately_server_btn_nomal.png",
					"ui/account/select_server/lately_server_btn_selected.png", "", eng::TextureSource::frame);
	}
	if(!serverPanelZRemembered)
	{
		// Taken at the first opening because closing moves the panel to -1; read later, that value
		// would be put back instead of the layout's own.
		serverPanelZ = panel->getZOrder();
		serverPanelZRemembered = true;
	}
	panel->setVisible(true);
	// A panel found again is already a child and is only reordered, while a freshly read one has
	// no parent yet and is added.
	if(panel->getParent() == loginLayout)
		loginLayout->reorderChild(panel, serverPanelZ);
	else
		loginLayout->addChild(panel, serverPanelZ);

	LoginLogic *logic = LoginLogic::GetInstance();
	std::list<Server> servers;
	std::list<Server> history;
	logic->GetServerList(servers);
	logic->GetHistoryServerList(history);

	eng::Button *oldServers[2] = {eng::findWidget<eng::Button>(panel, "tbtn_oldserver1"), eng::findWidget<eng::Button>(panel, "tbtn_oldserver2")};
	for(eng::Button *button : oldServers)
		if(button)
		{
			button->addTapListener([this](eng::Widget *sender) { CloseSelectServerPanel(sender); });
			// Both history buttons start hidden and untouchable; the loop below switches on those
			// that have an entry.
			button->setVisible(false);
			button->setTouchEnabled(false);
		}
	size_t index = 0;
	for(const Server &entry : history)
	{
		// The first entry takes the first button and every later one the second, so the last of
		// them is what the second button shows.
		eng::Button *button = oldServers[index == 0 ? 0 : 1];
		++index;
		if(!button)
			continue;
		button->setTitleText(entry.name);
		button->setVisible(true);
		button->setTouchEnabled(true);
		// These buttons have fixed names, so the server id travels in the tag, where
		// CloseSelectServerPanel looks for it.
		button->setTag(entry.serverid);
	}

	eng::ScrollView *list = eng::findWidget<eng::ScrollView>(panel, "sv_serverlist");
	eng::Widget *item = eng::findWidget<eng::Widget>(list, "sv_item");
	eng::Widget *itemButton = eng::findWidget<eng::Widget>(item, "tbtn_serveritem");
	// The item is searched for inside the list, so finding it also shows that the list exists,
	// which the lines below use without a check.
	if(!item)
	{
		eng::log("[ERROR] UIPanel [sv_item] IN [File:images/packet/select_server/select_server.ExportJson] NOT FOUND");
		return;
	}

	const eng::Size view = list->getContentSize();
	const eng::Size cell = item->getContentSize();
	const float n = static_cast<float>(servers.size());
	// Cells stand in two columns. In a view 400 high with cells of 50, 16 fit; 20 servers need 20
	// * 50 * 0.5 = 500, so the inner container grows to that. With fewer it keeps the view's size.
	// The height test comes first to avoid dividing by zero.
	if(cell.height > 0 && n > 2 * (view.height / cell.height))
		list->setInnerContainerSize(eng::Size(view.width, n * cell.height * 0.5f));
	else
		list->setInnerContainerSize(view);
	// The layout's sample cell stays in the list as the pattern for size and button place, but
	// hidden, untouchable and below the real cells.
	item->setVisible(false);
	item->setTouchEnabled(false);
	item->setZOrder(-10);
	// Read after the resize above, since the cells are placed downwards from this height.
	const float innerHeight = list->getInnerContainerSize().height;

	int i = 0;
	for(const Server &server : servers)
	{
		const std::string id = std::to_string(static_cast<unsigned int>(server.serverid));
		// Cells survive between openings and are found by server id, so a known server is only
		// moved to its place and a new one gets a cell.
		eng::Widget *cellLayout = eng::findWidget<eng::Widget>(list, "server_pl_" + id);
		if(!cellLayout)
		{
			eng::RefPtr<eng::Layout> made = eng::Layout::create();
			made->setName("server_pl_" + id);
			made->setSize(cell);
			eng::RefPtr<eng::Button> button = eng::Button::create();
			// CloseSelectServerPanel reads the id out of this name after the seven characters of
			// the prefix, so the two have to change together.
			button->setName("server_" + id);
			if(itemButton)
			{
				button->setPosition(itemButton->getPosition());
				button->setAnchorPoint(itemButton->getAnchorPoint());
				button->setSize(itemButton->getSize());
			}
			button->setTitleColor(eng::Color3B(55, 55, 55));
			button->setTitleFontName(kHeiFont);
			button->setTitleFontSize(15);
			button->setTitleText(server.name);
			button->setTouchEnabled(true);
			button->addTapListener([this](eng::Widget *sender) { CloseSelectServerPanel(sender); });
			button->loadTextures("packet/select_server/lately_server_btn_nomal.png",
				"packet/select_server/lately_server_btn_selected.png", "");
			made->addChild(button.get());
			list->addChild(made.get());
			// The local reference ends with this block; by now the list keeps the cell alive.
			cellLayout = made.get();
		}
		// Even i goes left and odd i right. With an inner height of 500, a view width of 600 and
		// cells of 50, i = 3 lands at x 300 and y 500 - 2 * 50 = 400, the second row on the right.
		cellLayout->setPosition(view.width * 0.5f * static_cast<float>(i % 2),
			innerHeight - static_cast<float>(i / 2 + 1) * cell.height);
		++i;
	}
}

void LoadingScene::CloseSelectServerPanel(eng::Widget *sender)
{
	unsigned int id = 0;
	const std::string &name = sender->getName();
	// The sender tells which server was meant: a history button by its tag, a list cell by its
	// name, where server_12 gives 12. A name of no more than seven characters passes an empty
	// string on. Another sender, such as btn_close, leaves the id at 0.
	if(name == "tbtn_oldserver1" || name == "tbtn_oldserver2")
		id = static_cast<unsigned int>(sender->getTag());
	else if(name.compare(0, 6, "server") == 0)
		id = util::toUint(name.size() > 7 ? name.substr(7) : std::string());

	LoginLogic *logic = LoginLogic::GetInstance();
	logic->SetCurrentServer(id);
	if(eng::Widget *panel = eng::findWidget<eng::Widget>(loginLayout, kServerPanelName))
	{
		panel->setVisible(false);
		// Goes behind its siblings while hidden; OpenServers restores the remembered order.
		if(eng::Node *parent = panel->getParent())
			parent->reorderChild(panel, -1);
	}
	const Server current = logic->getCurrentServer();
	// The server is read back from LoginLogic, and the label and the connection change together
	// only if it is in the list. Otherwise both keep the earlier server.
	if(logic->CheckSeverInList(current))
	{
		if(eng::Text *label = eng::findWidget<eng::Text>(eng::findWidget<eng::Widget>(loginLayout, "btn_input"), "lb_sever"))
			label->setText(current.name);
		NetManager::GetInstance()->init(current.value);
	}
}

void LoadingScene::createRoleLayout()
{
	// A second success reply (a repeated sign-in or registration answer)
	// keeps the screen the player is already filling in, name and card.
	if(roleCreationLayout)
	{
		eng::log("LoadingScene: role creation is already open");
		return;
	}
	// The bars and the chosen card read the card table the loader fills.
	TableLoader::GetInstance()->Wait();

	eng::RefPtr<eng::Widget> layout = eng::LayoutReader::loadFromFile("build_role_scene.json");
	if(!layout)
		return;
	// Being set also marks role creation as open, which the check at the top relies on.
	roleCreationLayout = layout.get();
	roleLayer->addWidget(roleCreationLayout);

	barHealth = eng::findWidget<eng::ImageView>(roleCreationLayout, "img_health");
	barAttack = eng::findWidget<eng::ImageView>(roleCreationLayout, "img_attrack");
	barDefence = eng::findWidget<eng::ImageView>(roleCreationLayout, "img_defence");
	barXianqi = eng::findWidget<eng::ImageView>(roleCreationLayout, "img_xianqi");
	headDun = eng::findWidget<eng::ImageView>(roleCreationLayout, "head_dun");
	headZhan = eng::findWidget<eng::ImageView>(roleCreationLayout, "head_zhan");
	headFa = eng::findWidget<eng::ImageView>(roleCreationLayout, "head_fa");
	headChi = eng::findWidget<eng::ImageView>(roleCreationLayout, "head_chi");
	LoginLogic *logic = LoginLogic::GetInstance();
	OnTap(headDun, [logic](eng::Widget *sender) { logic->selectCardOne(sender); });
	OnTap(headZhan, [logic](eng::Widget *sender) { logic->selectCardTwo(sender); });
	OnTap(headFa, [logic](eng::Widget *sender) { logic->selectCardThree(sender); });
	OnTap(headChi, [logic](eng::Widget *sender) { logic->selectCardFour(sender); });

	picProfession = eng::findWidget<eng::ImageView>(roleCreationLayout, "pic_profession");
	picProperty = eng::findWidget<eng::ImageView>(roleCreationLayout, "pic_property");
	if(eng::Widget *rotate = eng::findWidget<eng::Widget>(roleCreationLayout, "pic_rotate"))
		rotate->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360).get()).get());

	OnTap(eng::findWidget<eng::Widget>(roleCreationLayout, "btn_random"), [logic](eng::Widget *sender) { logic->getRoleName(sender); });
	OnTap(eng::findWidget<eng::Widget>(roleCreationLayout, "btn_build"), [logic](eng::Widget *sender) { logic->createRole(sender); });
	if(eng::Widget *back = eng::findWidget<eng::Widget>(roleCreationLayout, "btn_back"))
	{
		back->addTapListener([this](eng::Widget *sender) { CloseCreateRole(sender); });
		back->setVisible(false);
	}
	unschedule(&LoadingScene::CloudMove);

	// The first profession is shown, but not chosen: the card stays 0 until
	// a head is tapped.
	const Profession &first = kProfessions[0];
	// These are the steps of showProfession without its loop over the heads, since no earlier head
	// has to be shown again.
	TabBrightByName(headDun, first.highlight);
	ChangeProfession(headDun, first.profession);
	ChangeProperty(headDun, first.property);
	if(eng::ImageView *portrait = eng::findWidget<eng::ImageView>(roleCreationLayout, "pic_full"))
		portrait->loadTexture(first.portrait);
	ChangeAttribute(barHealth, barAttack, barDefence, barXianqi, first.cardId);
}

void LoadingScene::toMainScene(eng::Widget *)
{
	createRoleLayout();
}

void LoadingScene::CloseCreateRole(eng::Widget *)
{
}

// Puts the highlighted picture in the head's place and hides the head under it. Showing the
// previously chosen head again is left to the loop in showProfession.
void LoadingScene::TabBrightByName(eng::Widget *head, const std::string &image)
{
	if(tabHighlight)
		tabHighlight->removeFromParent();
	// Cleared before the panel is looked for, so that an early return leaves no pointer to the
	// removed picture.
	tabHighlight = nullptr;
	eng::Widget *panel = eng::findWidget<eng::Widget>(roleCreationLayout, "role_panel");
	if(!panel)
		return;
	eng::RefPtr<eng::ImageView> highlight = eng::ImageView::create(image);
	tabHighlight = highlight.get();
	if(head)
	{
		tabHighlight->setPosition(head->getPosition());
		tabHighlight->setAnchorPoint(head->getAnchorPoint());
		head->setVisible(false);
	}
	panel->addChild(tabHighlight, 2);
	tabHighlight->setTouchEnabled(true);
	// Slides right by a quarter of its own width in 0.3 seconds: 30 points for a picture 120 wide.
	tabHighlight->runAction(
		eng::MoveBy::create(0.3f, eng::Vec2(0.25f * tabHighlight->getContentSize().width, 0)).get());
}

void LoadingScene::ChangeProfession(eng::Widget *, const std::string &image)
{
	ReplacePicture(professionImage, picProfession, image);
}

void LoadingScene::ChangeProperty(eng::Widget *, const std::string &image)
{
	ReplacePicture(propertyImage, picProperty, image);
}

// Draws four stats of one card on a common scale by cutting each bar's picture to length. A
// missing bar is skipped and the others are still drawn.
void LoadingScene::ChangeAttribute(eng::ImageView *health, eng::ImageView *attack, eng::ImageView *defence,
	eng::ImageView *xianqi, uint32_t cardId)
{
	const CardsItem row = CardsItemConfig::GetInstance()->FindCards(cardId);
	const std::pair<eng::ImageView *, uint32_t> bars[] = {
		{health, row.hp}, {attack, row.atk}, {defence, row.def}, {xianqi, row.gas}};
	for(const auto &[bar, stat] : bars)
	{
		if(!bar)
			continue;
		// A stat of 500 gives 90 points and one of 1000 gives 180.
		float width = static_cast<float>(stat) * kBarWidthAtFullStat / 1000;
		// A stat above the full mark would show past the end of the picture.
		if(eng::Texture *texture = eng::TextureCache::getInstance().addImage(bar->getTexture().path))
			width = std::min(width, texture->getContentSize().width);
		// The picture is cropped, not stretched: its left end stays at x 0 and the width decides
		// where the right end is cut.
		bar->setTextureRect(eng::Rect(0, 0, width, bar->getContentSize().height));
		// An empty rectangle would mean the whole picture: a zero stat hides the bar.
		bar->setVisible(width > 0);
	}
}

void LoadingScene::showProfession(eng::Widget *sender, const Profession &row)
{
	TabBrightByName(sender, row.highlight);
	ChangeProfession(sender, row.profession);
	ChangeProperty(sender, row.property);
	if(eng::ImageView *portrait = eng::findWidget<eng::ImageView>(roleCreationLayout, "pic_full"))
		portrait->loadTexture(row.portrait);
	// Shows the other three heads, among them the one chosen before, and hides the one now
	// highlighted. Rows are compared by address, so row has to be an element of kProfessions and
	// not a copy.
	for(const Profession &other : kProfessions)
		if(eng::ImageView *head = headOf(other))
			head->setVisible(&other != &row);
	ChangeAttribute(barHealth, barAttack, barDefence, barXianqi, row.cardId);
}

eng::ImageView *LoadingScene::headOf(const Profession &row) const
{
	eng::ImageView *heads[] = {headDun, headZhan, headFa, headChi};
	// The distance from the start of the table is the index: the third row gives 2 and so headFa.
	// The array has to keep the table's order.
	return heads[&row - kProfessions];
}

void LoadingScene::OnClickDun(eng::Widget *sender)
{
	showProfession(sender, kProfessions[0]);
}

void LoadingScene::OnClickZhan(eng::Widget *sender)
{
	showProfession(sender, kProfessions[1]);
}

void LoadingScene::OnClickFa(eng::Widget *sender)
{
	showProfession(sender, kProfessions[2]);
}

void LoadingScene::OnCLickChi(eng::Widget *sender)
{
	showProfession(sender, kProfessions[3]);
}

void LoadingScene::playOpenAnim()
{
	eng::RefPtr<OpenAnimLayer> story = OpenAnimLayer::create();
	if(!story)
		return;
	// The widget layers stop taking touches, so taps during the story do not reach the buttons
	// beneath it. This comes after the null check, as a story that could not be made would
	// otherwise leave the screen without touch.
	for(eng::WidgetLayer *layer : {screenLayer, spareLayer, roleLayer})
		if(layer)
			layer->setTouchEnabled(false);
	addChild(story.get());
}

void LoadingScene::RegisterCB(eng::Widget *)
{
	eng::Widget *panel = registerAccountLayout;
	if(!panel)
		return;
	// Turns the account panel from sign-in to registration in place: the sign-in buttons go, the
	// password confirmation appears, and both fields are emptied so that nothing typed for the
	// sign-in is carried over.
	for(const char *name : {"btn_build", "btn_safe", "btn_login"})
		if(eng::Widget *widget = eng::findWidget<eng::Widget>(panel, name))
			widget->setVisible(false);
	if(eng::Widget *confirm = eng::findWidget<eng::Widget>(panel, "img_psw_com"))
		confirm->setVisible(true);
	for(const char *name : {"text_email", "text_psw"})
		if(eng::TextField *field = eng::findWidget<eng::TextField>(panel, name))
			if(!field->getText().empty())
				field->setText("");
	if(eng::Widget *registerButton = eng::findWidget<eng::Widget>(panel, "btn_resgister"))
	{
		registerButton->addTapListener([](eng::Widget *sender) { LoginLogic::GetInstance()->toRegisterAccount(sender); });
		registerButton->setVisible(true);
		registerButton->setZOrder(9);
	}
}

void LoadingScene::CloseLogin(eng::Widget *)
{
	if(loginLayout)
		loginLayout->setVisible(true);
	if(registerAccountLayout)
	{
		// The panel stays alive for a later opening.
		keptAccountPanel = registerAccountLayout;
		// The panel is kept before it leaves the tree; in the other order, removing it could free
		// it. registerAccountLayout still points to it afterwards, so RegisterCB can go on using
		// it.
		registerAccountLayout->removeFromParent();
	}
}
