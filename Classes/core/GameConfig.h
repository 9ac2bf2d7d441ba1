#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>
#include <string>

// One general value of "gameConfig.xml".
struct gameConfig
{
	int32_t id = 0;
	std::string key;
	std::string value;
	std::string type;
	std::string des;
};

// The general values. Loaded on the main thread at launch, before the login
// screen, which shows the version row.
class GameConfig : public ConfigTable<GameConfig>
{
public:
	// The formation places' unlock levels: "level:place" pairs separated by '|'.
	static constexpr uint32_t FormationUnlockId = 24;
	// The version text of the login screen.
	static constexpr uint32_t VersionId = 25;

	bool init();

	// A copy; an absent id gives id 0 and four empty texts.
	gameConfig Findvalue(uint32_t id) const;
	const std::map<uint32_t, gameConfig> &GetItems() const { return items; }

private:
	std::map<uint32_t, gameConfig> items;
};
