#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <vector>

namespace eng {

// Ordered array that retains every element it holds and releases it when
// the element leaves (remove, removeAll, destruction). Null is not stored.
template <class T>
class RefArray
{
public:
	RefArray() = default;
	explicit RefArray(size_t capacity) { items.reserve(capacity); }
	RefArray(const RefArray &other) : items(other.items) { for(T *item : items) item->retain(); }
	RefArray &operator=(const RefArray &other)
	{
		RefArray copy(other);
		items.swap(copy.items);
		return *this;
	}
	~RefArray() { removeAll(); }

	// Retains the element; null is ignored.
	void append(T *item)
	{
		if(!item)
			return;
		item->retain();
		items.push_back(item);
	}
	void insert(size_t index, T *item)
	{
		if(!item || index > items.size())
			return;
		item->retain();
		items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), item);
	}
	// Removes the first match and releases it; false when absent.
	bool remove(const T *item)
	{
		for(size_t i = 0; i < items.size(); ++i)
			if(items[i] == item)
			{
				removeAt(i);
				return true;
			}
		return false;
	}
	void removeAt(size_t index)
	{
		if(index >= items.size())
			return;
		T *item = items[index];
		items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
		item->release();
	}
	void removeAll()
	{
		// Detach first: a released element may reach back into this array.
		std::vector<T *> old;
		old.swap(items);
		for(T *item : old)
			item->release();
	}

	size_t size() const { return items.size(); }
	bool empty() const { return items.empty(); }
	// Null past the end.
	T *at(size_t index) const { return index < items.size() ? items[index] : nullptr; }
	T *operator[](size_t index) const { return at(index); }
	// Index of the first match, or -1.
	long indexOf(const T *item) const
	{
		for(size_t i = 0; i < items.size(); ++i)
			if(items[i] == item)
				return static_cast<long>(i);
		return -1;
	}
	bool contains(const T *item) const { return indexOf(item) >= 0; }
	typename std::vector<T *>::const_iterator begin() const { return items.begin(); }
	typename std::vector<T *>::const_iterator end() const { return items.end(); }

private:
	std::vector<T *> items;
};

} // namespace eng
