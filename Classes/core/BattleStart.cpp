/*
 * Defaults the special members here, where StFightProcess is complete, as deleting through
 * unique_ptr requires.
 */
#include "Classes/core/BattleStart.h"

#include "Data.Struct.pb.h"

BattleStart::BattleStart() = default;
BattleStart::~BattleStart() = default;
BattleStart::BattleStart(BattleStart &&) noexcept = default;
BattleStart &BattleStart::operator=(BattleStart &&) noexcept = default;
