#pragma once

#include "server/LocalGameWorld.h"

#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LanguageConfig.h"
#include "engine/platform/FileUtils.h"

#include <string>
#include <vector>

// While it lives, the file utilities read the shipped resources and the tables
// the local world needs are loaded from them; afterwards both are as before.
class ShippedTables
{
public:
	ShippedTables()
		: savedRoots(eng::FileUtils::getInstance().getSearchRoots())
	{
		eng::FileUtils::getInstance().setSearchRoots({std::string(SOURCE_ROOT) + "/resources"});
		loaded = LocalGameWorld::LoadTables();
	}

	~ShippedTables()
	{
		CardsItemConfig::Destroy();
		GoodsItemsConfig::Destroy();
		CailiaoItemsConfig::Destroy();
		GameConfig::Destroy();
		LanguageConfig::Destroy();
		eng::FileUtils::getInstance().setSearchRoots(savedRoots);
	}

	ShippedTables(const ShippedTables &) = delete;
	ShippedTables &operator=(const ShippedTables &) = delete;

	bool isLoaded() const { return loaded; }

private:
	std::vector<std::string> savedRoots;
	bool loaded = false;
};
