#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace eng {

// A list filled once and walked every frame. While short it lives inside its
// owner, count first, so the walk reaches the first items from the owner's
// address instead of loading a pointer to a separate block first.
template <class T, size_t N>
class InlineSlots
{
public:
	void push_back(const T &item)
	{
		if(count < N)
			few[count] = item;
		else
		{
			if(count == N)
				spill();
			more.push_back(item);
		}
		++count;
	}
	size_t size() const { return count; }
	bool empty() const { return count == 0; }
	T *begin() { return count <= N ? few : more.data(); }
	T *end() { return begin() + count; }
	const T *begin() const { return count <= N ? few : more.data(); }
	const T *end() const { return begin() + count; }
	T &operator[](size_t i) { return begin()[i]; }
	const T &operator[](size_t i) const { return begin()[i]; }

private:
	// Moves the inline items out to make room for one more.
	void spill()
	{
		more.assign(std::make_move_iterator(few), std::make_move_iterator(few + N));
		std::fill(few, few + N, T());
	}

	size_t count = 0;
	T few[N] = {};
	std::vector<T> more;
};

} // namespace eng
