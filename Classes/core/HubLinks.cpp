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

bool HubLinks::RunCampaignEntry() const
{
	if(!campaignEntry)
	{
		eng::log("HubLinks: no campaign linked to the entrance");
		return false;
	}
	campaignEntry();
	return true;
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
