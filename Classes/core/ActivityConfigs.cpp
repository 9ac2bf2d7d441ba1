/*
 * Loads the event reward rows into a map by id and parses a row's item text on request. FindItem
 * finds nothing until init has run. Materials parses afresh on each call, so a malformed entry is
 * logged each time.
 */
#include "Classes/core/ActivityConfigs.h"

#include "engine/base/Log.h"

#include <limits>

namespace {

// A positive decimal number that fits 32 bits, digits only; 0 otherwise.
uint32_t PositiveNumber(const std::string &text)
{
	// Ten digits is the length of 4294967295, so stoull cannot overflow; 4294967296 passes here
	// and the range check turns it into 0.
	if(text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
		return 0;
	const unsigned long long value = std::stoull(text);
	return value <= std::numeric_limits<uint32_t>::max() ? static_cast<uint32_t>(value) : 0;
}

} // namespace

std::vector<ActivityMaterial> ActivityItems::Materials() const
{
	std::vector<ActivityMaterial> materials;
	size_t start = 0;
	while(start < item.size())
	{
		size_t end = item.find(':', start);
		if(end == std::string::npos)
			end = item.size();
		const std::string entry = item.substr(start, end - start);
		// After the last entry this is size + 1, which ends the loop; a trailing ':' adds no empty
		// entry.
		start = end + 1;
		const size_t bar = entry.find('|');
		ActivityMaterial material;
		if(bar != std::string::npos)
		{
			material.id = PositiveNumber(entry.substr(0, bar));
			// Only the first bar splits: "5|2|3" leaves "2|3", which counts as 0.
			material.countText = entry.substr(bar + 1);
			material.count = PositiveNumber(material.countText);
		}
		if(material.id == 0 || material.count == 0)
		{
			eng::log("huodong.xml: event %d: material \"%s\" is not id|count; skipped", id, entry.c_str());
			continue;
		}
		materials.push_back(std::move(material));
	}
	return materials;
}

bool ActivityConfigs::init()
{
	return LoadTableRows("huodong.xml", "huodong", NoConfigRootMessage, [this](const TableRow &row) {
		ActivityItems event;
		event.id = row.Decimal("id");
		event.type = row.Decimal("type");
		event.tiaojian = row.Decimal("tiaojian");
		event.gold = row.Decimal("gold");
		event.equid = row.Decimal("equid");
		event.soulitem = row.Decimal("soulitem");
		event.item = row.Text("item");
		event.carditem = row.Decimal("carditem");
		Keep(items, static_cast<uint32_t>(event.id), std::move(event));
	});
}

ActivityItems ActivityConfigs::FindItem(uint32_t id) const
{
	return FindRow(items, id);
}
