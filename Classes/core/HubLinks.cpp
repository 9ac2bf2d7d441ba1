/*
 * Holds one process-wide set of callbacks and hub rows: setters store them, and the matching calls
 * look one up and run it. A panel, action, equip bag, hub or battle link that is absent or empty
 * ends in a log line and null or false, so callers must check the result. Starting a battle also
 * records its way back here, outside any hub scene.
 */
#include "Classes/core/HubLinks.h"

#include "engine/base/Log.h"

#include <algorithm>

HubLinks &HubLinks::GetInstance()
{
	static HubLinks instance;
	return instance;
}

void HubLinks::Destroy()
{
	// Assigns a fresh object over the instance instead of freeing it, so references already taken
	// from GetInstance stay valid.
	GetInstance() = HubLinks();
}

void HubLinks::SetPanel(int key, PanelFactory factory)
{
	panels[key] = std::move(factory);
}

eng::RefPtr<eng::Node> HubLinks::MakePanel(int key) const
{
	auto row = panels.find(key);
	// A key can be present with an empty factory; calling that would throw std::bad_function_call,
	// so it counts as absent.
	if(row == panels.end() || !row->second)
	{
		eng::log("HubLinks: no feature supplies panel %d", key);
		return nullptr;
	}
	return row->second();
}

void HubLinks::SetAction(const std::string &name, std::function<void()> run)
{
	actions[name] = std::move(run);
}

bool HubLinks::RunAction(const std::string &name) const
{
	auto row = actions.find(name);
	if(row == actions.end() || !row->second)
	{
		eng::log("HubLinks: no feature supplies action \"%s\"", name.c_str());
		return false;
	}
	row->second();
	return true;
}

bool HubLinks::Supplies(const HubEntry &entry) const
{
	switch(entry.kind)
	{
	case HubEntry::Kind::Panel:
		return HasPanel(entry.panel);
	case HubEntry::Kind::Action:
		return HasAction(entry.action);
	case HubEntry::Kind::None:
		break;
	}
	return false;
}

void HubLinks::AddHubRow(std::string widget, HubEntry opens, int widgetTag, std::function<bool()> hidden)
{
	HubRow row;
	row.widget = std::move(widget);
	row.opens = std::move(opens);
	row.widgetTag = widgetTag;
	row.hidden = std::move(hidden);
	auto held = std::find_if(rows.begin(), rows.end(), [&row](const HubRow &r) { return r.widget == row.widget; });
	if(held != rows.end())
		*held = std::move(row);
	else
		rows.push_back(std::move(row));
}

const HubRow *HubLinks::FindHubRow(const std::string &widget) const
{
	auto held = std::find_if(rows.begin(), rows.end(), [&widget](const HubRow &r) { return r.widget == widget; });
	// Points into the vector: a later AddHubRow that appends may reallocate it and leave the
	// pointer dangling.
	return held != rows.end() ? &*held : nullptr;
}

bool HubLinks::OpenEquipBag(uint32_t cardIdx, int kind) const
{
	if(!equipBag)
	{
		eng::log("HubLinks: no feature supplies the equip bag (card %u, kind %d)", cardIdx, kind);
		return false;
	}
	equipBag(cardIdx, kind);
	return true;
}

void HubLinks::AddPlayerFill(PlayerFill fill)
{
	// Empty fills are dropped here because FillPlayer calls each one unchecked.
	if(fill)
		playerFills.push_back(std::move(fill));
}

void HubLinks::FillPlayer(const Common::MsgUserLoginRsp &reply) const
{
	for(const PlayerFill &fill : playerFills)
		fill(reply);
}

eng::RefPtr<eng::Scene> HubLinks::MakeHub() const
{
	if(!hubFactory)
	{
		eng::log("HubLinks: no hub linked");
		return nullptr;
	}
	return hubFactory();
}

bool HubLinks::StartBattle(BattleStart start)
{
	// What an earlier battle left is the past either way; a battle that
	// never starts must not send the next hub anywhere.
	battleReturn = BattleReturn();
	if(!battleEntry)
	{
		eng::log("HubLinks: no battle linked, the fight is not shown");
		return false;
	}
	// Copied out before `start` is moved into the entry. It is stored only after the entry
	// accepts, so while the entry runs battleReturn is still the cleared one.
	BattleReturn back = start.context.back;
	if(!battleEntry(std::move(start)))
		return false;
	battleReturn = std::move(back);
	return true;
}
