/*
 * Builds hub entries in a chain: a static maker sets the kind and its target, and each further
 * step copies the entry, changes the copy and returns it.
 */
#include "Classes/core/HubEntry.h"

#include <utility>

HubEntry HubEntry::Panel(int key, int z)
{
	HubEntry entry;
	entry.kind = Kind::Panel;
	entry.panel = key;
	entry.z = z;
	return entry;
}

HubEntry HubEntry::Action(std::string name)
{
	HubEntry entry;
	entry.kind = Kind::Action;
	entry.action = std::move(name);
	return entry;
}

HubEntry HubEntry::HidingHub() const
{
	HubEntry entry = *this;
	entry.hidesHub = true;
	return entry;
}

HubEntry HubEntry::HidingSoundSwitches() const
{
	HubEntry entry = *this;
	entry.hidesSoundSwitches = true;
	return entry;
}

HubEntry HubEntry::FromLevel(uint32_t level, std::string noticeKey) const
{
	HubEntry entry = *this;
	entry.minLevel = level;
	entry.notice = std::move(noticeKey);
	return entry;
}

bool HubEntry::operator==(const HubEntry &other) const
{
	// Covers each field of the struct; a new field must be added here too, or entries differing
	// only in it would compare equal.
	return kind == other.kind && panel == other.panel && action == other.action && z == other.z &&
		hidesHub == other.hidesHub && hidesSoundSwitches == other.hidesSoundSwitches &&
		minLevel == other.minLevel && notice == other.notice;
}
