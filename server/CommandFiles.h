#pragma once

class CommandTable;

// The local world's command table, filled once by every command file of the
// one list, COMMAND_FILES in server/CMakeLists.txt (which says how a feature
// joins it). Generated from CommandFiles.cpp.in.
namespace CommandFiles {

const CommandTable &Table();

} // namespace CommandFiles
