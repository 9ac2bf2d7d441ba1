/*
 * Opens panels and actions on the hub and keeps track of which hub is the newest. Open checks an
 * entry against HubLinks and the player's level, then runs the action or builds the panel,
 * attaches it and hides what the entry asks for. The constructor and destructor maintain the
 * shared current pointer, while the ShowRunning functions go by the director's running scene
 * instead, so they do nothing while a new hub is still waiting to run.
 */
#include "Classes/core/Hub.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/CommonLayer.h"
#include "Classes/core/HubEntry.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SystemLayer.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

namespace {

Hub *current = nullptr;

constexpr int HubWidgetPanelZ = 100;

} // namespace

Hub *Hub::Current()
{
	return current;
}

Hub *Hub::Running()
{
	return eng::Director::getInstance().getRunningSceneAs<Hub>();
}

void Hub::ShowRunningHub()
{
	if(Hub *hub = Running())
		if(eng::WidgetLayer *ui = hub->GetUILayer())
			ui->setVisible(true);
}

void Hub::ShowRunningInfo()
{
	if(Hub *hub = Running())
		hub->showInfo();
}

HubEntry Hub::Shop()
{
	return HubEntry::Panel(HUB_PANEL_STORE, HubWidgetPanelZ).HidingSoundSwitches();
}

HubEntry Hub::DailyReward()
{
	return HubEntry::Panel(HUB_PANEL_DAILY_REWARD, HubWidgetPanelZ);
}

bool Hub::Open(const HubEntry &entry)
{
	HubLinks &links = HubLinks::GetInstance();
	// A feature that is not linked leaves its entry alone: no gate, no message.
	if(!links.Supplies(entry))
	{
		if(entry.kind == HubEntry::Kind::Panel)
			eng::log("Hub: no feature supplies panel %d", entry.panel);
		else if(entry.kind == HubEntry::Kind::Action)
			eng::log("Hub: no feature supplies action \"%s\"", entry.action.c_str());
		return false;
	}
	// Checked before anything is built or run, so a refused entry leaves the hub unchanged. A
	// player exactly at minLevel passes.
	if(PlayerCard::GetAttribute()->level < entry.minLevel)
	{
		const std::string text = LanguageConfig::GetInstance()->FindLang(entry.notice);
		SystemLayer::GetInstance()->MsgBox(text, NetManager::NoticeTitle);
		return false;
	}
	if(entry.kind == HubEntry::Kind::Action)
		return links.RunAction(entry.action);

	eng::RefPtr<eng::Node> panel = links.MakePanel(entry.panel);
	if(!panel)
		return false;
	eng::WidgetLayer *ui = GetUILayer();
	// Widgets must go into the widget layer, which routes touches to them; other nodes hang
	// directly on the hub.
	if(auto *widget = dynamic_cast<eng::Widget *>(panel.get()))
	{
		if(!ui)
		{
			eng::log("Hub: panel %d is a widget and this hub has no widget layer", entry.panel);
			return false;
		}
		ui->addWidget(widget, entry.z);
	}
	else
		addChild(panel.get(), entry.z);
	if(entry.hidesHub && ui)
	{
		ui->setVisible(false);
		// The hook is a static function that looks up the running hub at closing time, so it holds
		// no pointer to this one, which may be gone by then.
		if(auto *frame = dynamic_cast<CommonLayer *>(panel.get()))
			frame->addCloseHook(&Hub::ShowRunningHub);
	}
	if(entry.hidesSoundSwitches)
		ShowSoundSwitches(false);
	return true;
}

void Hub::ShowSoundSwitches(bool shown)
{
	// The setting stores "off", so true picks the closed switch. With shown false both conditions
	// fail and both switches hide.
	const bool off = eng::UserDefault::getInstance().getBoolForKey(AppDelegate::SoundOffKey);
	if(soundOpen)
		soundOpen->setVisible(shown && !off);
	if(soundClose)
		soundClose->setVisible(shown && off);
}

Hub::Hub()
{
	// Set while the base is being constructed, so Current() can return this hub before the derived
	// scene is complete.
	current = this;
	uiLayer = eng::WidgetLayer::create();
	addChild(uiLayer.get(), 0, TAG_HUB_GUI_LAYER);
}

Hub::~Hub()
{
	// When hub B is built before hub A dies, current already points to B and A's destructor must
	// leave it alone.
	if(current == this)
		current = nullptr;
}
