#pragma once

#include "server/LocalGameWorld.h"

#include "Classes/core/TableRegistry.h"
#include "engine/platform/FileUtils.h"

#include <string>
#include <vector>

// While it lives, the file utilities read the shipped resources and the tables
// the local world needs are loaded from them; afterwards the resources are as
// before and every table is empty.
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
		TableRegistry::DestroyAll();
		eng::FileUtils::getInstance().setSearchRoots(savedRoots);
	}

	ShippedTables(const ShippedTables &) = delete;
	ShippedTables &operator=(const ShippedTables &) = delete;

	bool isLoaded() const { return loaded; }

private:
	std::vector<std::string> savedRoots;
	bool loaded = false;
};
