#pragma once

#include <map>

// Lookups shared by the tables and the player model: both hand out copies,
// and an absent key gives a value-initialised record (key 0, empty texts).
template <class Key, class Record>
Record CopyOrDefault(const std::map<Key, Record> &records, const Key &key)
{
	auto found = records.find(key);
	return found == records.end() ? Record() : found->second;
}
