/*
 * Holds two fixed lists, the loads and the table classes, and walks them to fill or empty the
 * game's tables. The small templates turn member functions into plain functions, so that both
 * lists are simple data without captured state. LoadAll picks the entries of one thread and runs
 * them in list order, which makes the order of the entries part of the behaviour. A new table
 * class needs an entry in both lists, or it is either not loaded or not emptied.
 */
#include "Classes/core/TableRegistry.h"

#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/ClientConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/RechargeConfig.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/UpEquipConfig.h"
#include "Classes/core/XianZhanConfig.h"

#include <list>

namespace {

// One load of a table class's one instance.
template <class Table, bool (Table::*load)()>
bool Run()
{
	// The member function is a template argument, not a captured value, so each instantiation is
	// an ordinary function whose address fits Load::run.
	return (Table::GetInstance()->*load)();
}

// The rows of the named maps of a table class's one instance.
template <class Table, auto... maps>
std::vector<size_t> Rows()
{
	// The pack expands to one size per named getter, in the order named. With a single getter the
	// braces still make a list: a map of 17 rows gives one element of value 17, not 17 zeros.
	return {(Table::GetInstance()->*maps)().size()...};
}

// Gives each class's Destroy the one plain signature that Table::destroy stores.
template <class Table>
void Destroy()
{
	Table::Destroy();
}

// Needs its own function because init takes an argument, which Run cannot pass. The client
// configuration supplies that argument, so its load has to stay ahead of this one in the list.
bool LoadLanguage()
{
	// The file is always the same; the name is the client configuration's.
	return LanguageConfig::GetInstance()->init(ClientConfig::Instance()->GetLang());
}

// The server list is copied out through a parameter and not returned by a getter, so Rows does not
// fit here. The result is a single count.
std::vector<size_t> ServerRows()
{
	std::list<Server> servers;
	ClientConfig::Instance()->GetServerList(servers);
	return {servers.size()};
}

} // namespace

const std::vector<TableRegistry::Load> &TableRegistry::Loads()
{
	using T = TableThread;
	using Cards = CardsItemConfig;
	using Recharge = RechargeConfig;
	using Arena = XianZhanConfig;
	// Built once, on the first call; the language guarantees that this is sound even if the main
	// and loader threads arrive together. Cards and Recharge appear twice, because each has two
	// load methods, and every such entry names only the maps its own method fills.
	static const std::vector<Load> loads = {
		// The first scene reads these while it is built: the server list, the
		// version text and every text on screen.
		{"client configuration", T::Launch, Run<ClientConfig, &ClientConfig::init>, ServerRows},
		{"general values", T::Launch, Run<GameConfig, &GameConfig::init>, Rows<GameConfig, &GameConfig::GetItems>},
		{"language and name filter", T::Launch, LoadLanguage,
			Rows<LanguageConfig, &LanguageConfig::GetTexts, &LanguageConfig::GetWords>},

		{"cards and advancement steps", T::Loader, Run<Cards, &Cards::init>,
			Rows<Cards, &Cards::GetCards, &Cards::GetJinjieSouls>},
		{"equipment", T::Loader, Run<GoodsItemsConfig, &GoodsItemsConfig::init>,
			Rows<GoodsItemsConfig, &GoodsItemsConfig::GetItems>},
		{"shop", T::Loader, Run<StoreItemConfig, &StoreItemConfig::init>,
			Rows<StoreItemConfig, &StoreItemConfig::GetItems>},
		{"recharge tiers", T::Loader, Run<Recharge, &Recharge::init>, Rows<Recharge, &Recharge::GetItems>},
		{"arena score rules and rank rewards", T::Loader, Run<Arena, &Arena::init>,
			Rows<Arena, &Arena::GetRules, &Arena::GetRewards>},
		{"chapters", T::Loader, Run<LevelConfig, &LevelConfig::init>, Rows<LevelConfig, &LevelConfig::GetItems>},
		{"levels", T::Loader, Run<LevelsItemConfig, &LevelsItemConfig::init>,
			Rows<LevelsItemConfig, &LevelsItemConfig::GetItems>},
		{"materials and items", T::Loader, Run<CailiaoItemsConfig, &CailiaoItemsConfig::init>,
			Rows<CailiaoItemsConfig, &CailiaoItemsConfig::GetItems>},
		{"skills", T::Loader, Run<SkillConfig, &SkillConfig::init>, Rows<SkillConfig, &SkillConfig::GetItems>},
		{"player levels", T::Loader, Run<PlayLvUpConfig, &PlayLvUpConfig::init>,
			Rows<PlayLvUpConfig, &PlayLvUpConfig::GetItems>},
		{"souls", T::Loader, Run<Cards, &Cards::initSoul>, Rows<Cards, &Cards::GetSouls>},
		{"equipment strengthening", T::Loader, Run<UpEquipConfig, &UpEquipConfig::init>,
			Rows<UpEquipConfig, &UpEquipConfig::GetItems>},
		{"vip tiers", T::Loader, Run<Recharge, &Recharge::vipinit>, Rows<Recharge, &Recharge::GetCosts>},
		{"events", T::Loader, Run<ActivityConfigs, &ActivityConfigs::init>,
			Rows<ActivityConfigs, &ActivityConfigs::GetItems>},
	};
	return loads;
}

const std::vector<TableRegistry::Table> &TableRegistry::Tables()
{
	// One entry per class, not per load: the 17 loads come down to 15 entries, as Cards and
	// Recharge have two loads each.
	static const std::vector<Table> tables = {
		{"ClientConfig", Destroy<ClientConfig>},
		{"GameConfig", Destroy<GameConfig>},
		{"LanguageConfig", Destroy<LanguageConfig>},
		{"CardsItemConfig", Destroy<CardsItemConfig>},
		{"GoodsItemsConfig", Destroy<GoodsItemsConfig>},
		{"StoreItemConfig", Destroy<StoreItemConfig>},
		{"RechargeConfig", Destroy<RechargeConfig>},
		{"XianZhanConfig", Destroy<XianZhanConfig>},
		{"LevelConfig", Destroy<LevelConfig>},
		{"LevelsItemConfig", Destroy<LevelsItemConfig>},
		{"CailiaoItemsConfig", Destroy<CailiaoItemsConfig>},
		{"SkillConfig", Destroy<SkillConfig>},
		{"PlayLvUpConfig", Destroy<PlayLvUpConfig>},
		{"UpEquipConfig", Destroy<UpEquipConfig>},
		{"ActivityConfigs", Destroy<ActivityConfigs>},
	};
	return tables;
}

bool TableRegistry::LoadAll(TableThread thread)
{
	// Every load runs, whatever the ones before it returned.
	bool all = true;
	// The call stands left of && on purpose. The other way round, the first failed load would make
	// `all` false and short-circuit every later load of that thread.
	for(const Load &load : Loads())
		if(load.thread == thread)
			all = load.run() && all;
	return all;
}

void TableRegistry::DestroyAll()
{
	// Afterwards the loads have to run again before lookups find rows.
	for(const Table &table : Tables())
		table.destroy();
}
