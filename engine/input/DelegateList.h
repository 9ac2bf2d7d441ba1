#pragma once

#include "engine/input/DispatchTarget.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

// The registered delegates of one dispatcher, in serving order: lower
// priority first, and among equal priorities the one registered last first.
// It does not retain its delegates. Entries are shared so that a dispatcher
// can walk a snapshot while handlers add, remove or re-prioritise delegates;
// a removed entry is marked dead and is never called again.
template <class D>
class DelegateList : public DelegateListBase
{
public:
	struct Entry
	{
		D *delegate;
		DispatchTarget *target;
		int priority;
		bool swallows;
		uint64_t order;
		bool alive;
	};
	using EntryPtr = std::shared_ptr<Entry>;

	DelegateList() = default;
	~DelegateList() override
	{
		for(const EntryPtr &entry : entries)
			unlink(entry->target);
	}

	// False (and nothing changes) when the delegate is already registered.
	bool add(D *delegate, int priority, bool swallows)
	{
		if(!delegate || find(delegate))
			return false;
		DispatchTarget *target = delegate;
		entries.push_back(std::make_shared<Entry>(Entry{delegate, target, priority, swallows, nextOrder++, true}));
		link(target);
		sort();
		return true;
	}

	// False when the delegate was not registered.
	bool remove(D *delegate)
	{
		auto it = std::find_if(entries.begin(), entries.end(),
			[delegate](const EntryPtr &entry) { return entry->delegate == delegate; });
		if(it == entries.end())
			return false;
		EntryPtr entry = *it;
		entries.erase(it);
		entry->alive = false;
		unlink(entry->target);
		return true;
	}

	void removeAll()
	{
		std::vector<EntryPtr> old;
		old.swap(entries);
		for(const EntryPtr &entry : old)
		{
			entry->alive = false;
			unlink(entry->target);
		}
	}

	// Keeps the registration order, so ties still go to the newest.
	bool setPriority(D *delegate, int priority)
	{
		EntryPtr entry = find(delegate);
		if(!entry)
			return false;
		entry->priority = priority;
		sort();
		return true;
	}

	EntryPtr find(const D *delegate) const
	{
		for(const EntryPtr &entry : entries)
			if(entry->delegate == delegate)
				return entry;
		return nullptr;
	}

	std::vector<EntryPtr> snapshot() const { return entries; }
	size_t size() const { return entries.size(); }

private:
	void forget(DispatchTarget *target) override
	{
		for(auto it = entries.begin(); it != entries.end(); ++it)
			if((*it)->target == target)
			{
				(*it)->alive = false;
				entries.erase(it);
				return;
			}
	}

	void sort()
	{
		std::stable_sort(entries.begin(), entries.end(), [](const EntryPtr &a, const EntryPtr &b) {
			if(a->priority != b->priority)
				return a->priority < b->priority;
			return a->order > b->order;
		});
	}

	std::vector<EntryPtr> entries;
	uint64_t nextOrder = 0;
};

} // namespace eng
