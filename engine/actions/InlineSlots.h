#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// A list filled once and walked every frame. While short it lives inside its
// owner, so the walk reaches the first item from the owner's address instead
// of loading a pointer to a separate block first.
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
				more.assign(few, few + N);
			more.push_back(item);
		}
		++count;
	}
	size_t size() const { return count; }
	T *begin() { return count <= N ? few : more.data(); }
	T *end() { return begin() + count; }
	const T *begin() const { return count <= N ? few : more.data(); }
	const T *end() const { return begin() + count; }
	T &operator[](size_t i) { return begin()[i]; }
	const T &operator[](size_t i) const { return begin()[i]; }

private:
	T few[N] = {};
	std::vector<T> more;
	size_t count = 0;
};

} // namespace eng
