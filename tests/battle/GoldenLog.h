#pragma once

#include <string>

// An event log compared with the one kept in fixtures/golden/<name>.log. With
// BATTLE_GOLDEN_UPDATE=1 in the environment the kept log is written from
// `log` instead; a rewritten log is read through before it is committed.
namespace GoldenLog {

std::string Path(const std::string &name);
// The kept log, rewritten first when updating; empty when there is none.
std::string Kept(const std::string &name, const std::string &log);

} // namespace GoldenLog
