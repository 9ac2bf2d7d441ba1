/*
 * Finds a kept log by name and returns its text, after an optional rewrite.
 */
#include "tests/battle/GoldenLog.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace GoldenLog {

std::string Path(const std::string &name)
{
	return std::string(SOURCE_ROOT) + "/tests/battle/fixtures/golden/" + name + ".log";
}

std::string Kept(const std::string &name, const std::string &log)
{
	const char *update = std::getenv("BATTLE_GOLDEN_UPDATE");
	if(update && std::string(update) == "1")
		std::ofstream(Path(name)) << log;
	// The temporary writer closed at its semicolon, so this read sees the whole rewrite.
	std::ifstream file(Path(name));
	std::stringstream kept;
	kept << file.rdbuf();
	return kept.str();
}

} // namespace GoldenLog
