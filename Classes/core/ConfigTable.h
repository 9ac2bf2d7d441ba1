#pragma once

#include "Classes/core/MapLookup.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace tinyxml2 {
class XMLAttribute;
class XMLElement;
}

// One row element of a table file. Attributes are read by name with the
// conversions the tables use; a missing attribute reads as the empty text,
// so as 0 for every number kind.
class TableRow
{
public:
	explicit TableRow(const tinyxml2::XMLElement &element);

	std::string Text(const char *name) const;
	// Base 10 only, the way atoi reads: "010" is 10.
	int32_t Decimal(const char *name) const;
	// Base 0 (util::toInt, util::toUint): "010" is 8, "0x1F" is 31.
	int32_t Int(const char *name) const;
	uint32_t Uint(const char *name) const;
	// Read as unsigned, then converted, so always a whole number.
	float Float(const char *name) const;

private:
	const char *Find(const char *name) const;

	const tinyxml2::XMLElement &element;
	// Each search starts after the last hit, so a row whose attributes come in
	// the order the loader reads them is read in one pass.
	mutable const tinyxml2::XMLAttribute *cursor = nullptr;
};

// What most tables log when their file has no root element.
inline constexpr const char *NoConfigRootMessage = "not find first child element, element name:'config'";

// Reads config/<file>: without a root element logs `noRootMessage` (none when
// null) and returns false; otherwise hands `readRow` the root's first child
// named `rowName` and every element after it, whatever its name, and returns
// true. Safe on the loader thread.
bool LoadTableRows(const char *file, const char *rowName, const char *noRootMessage,
	const std::function<void(const TableRow &)> &readRow);

// The shape every configuration table shares: one process-wide instance made
// on first use (thread-safe), maps from key to record filled by init, and
// lookups that return copies. Destroy() empties the instance for tests; it must
// not run while another thread uses the table.
template <class Table>
class ConfigTable
{
public:
	static Table *GetInstance()
	{
		static Table instance;
		return &instance;
	}
	static void Destroy() { *GetInstance() = Table(); }

protected:
	// The first row of a key wins: later rows with that key are dropped.
	template <class Record>
	static void Keep(std::map<uint32_t, Record> &rows, uint32_t key, Record &&record)
	{
		rows.emplace(key, std::move(record));
	}

	// A copy of the row, or the default record (key 0, empty texts).
	template <class Record>
	static Record FindRow(const std::map<uint32_t, Record> &rows, uint32_t key)
	{
		return CopyOrDefault(rows, key);
	}

	// The first row in ascending key order that `match` accepts, or null.
	template <class Record, class Match>
	static const Record *FirstRow(const std::map<uint32_t, Record> &rows, Match match)
	{
		for(const auto &entry : rows)
			if(match(entry.second))
				return &entry.second;
		return nullptr;
	}
};
