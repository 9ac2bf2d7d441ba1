#include "Classes/core/HubLinks.h"

#include "Classes/core/Hub.h"
#include "engine/base/Log.h"

HubLinks &HubLinks::GetInstance()
{
	static HubLinks instance;
	return instance;
}

void HubLinks::Destroy()
{
	GetInstance() = HubLinks();
}

void HubLinks::SetPanel(HubPanel panel, PanelFactory factory)
{
	panels[panel] = std::move(factory);
}

eng::RefPtr<eng::Node> HubLinks::MakePanel(HubPanel panel) const
{
	auto row = panels.find(panel);
	if(row == panels.end() || !row->second)
	{
		eng::log("HubLinks: no feature supplies panel %d", static_cast<int>(panel));
		return nullptr;
	}
	return row->second();
}

void HubLinks::SetAction(HubAction action, std::function<void()> request)
{
	actions[action] = std::move(request);
}

bool HubLinks::RunAction(HubAction action) const
{
	auto row = actions.find(action);
	if(row == actions.end() || !row->second)
	{
		eng::log("HubLinks: no feature supplies action %d", static_cast<int>(action));
		return false;
	}
	row->second();
	return true;
}

void HubLinks::AddPlayerFill(PlayerFill fill)
{
	if(fill)
		playerFills.push_back(std::move(fill));
}

void HubLinks::FillPlayer(const Common::MsgUserLoginRsp &reply) const
{
	for(const PlayerFill &fill : playerFills)
		fill(reply);
}

eng::RefPtr<Hub> HubLinks::MakeHub() const
{
	if(!hubFactory)
	{
		eng::log("HubLinks: no hub linked");
		return nullptr;
	}
	return hubFactory();
}

bool HubLinks::StartBattle(BattleStart start) const
{
	if(!battleEntry)
	{
		eng::log("HubLinks: no battle linked, the fight is not shown");
		return false;
	}
	battleEntry(std::move(start));
	return true;
}
