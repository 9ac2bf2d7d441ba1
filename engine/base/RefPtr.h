#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace eng {

// Strong handle to a Ref for C++ owners: retains on construction and copy,
// releases on destruction. Converts to a plain pointer for calls that borrow.
// Use adopt() to take over a reference the caller already owns (a fresh `new`).
template <class T>
class RefPtr
{
public:
	RefPtr() = default;
	RefPtr(std::nullptr_t) {}
	RefPtr(T *object) : object(object) { if(object) object->retain(); }
	RefPtr(const RefPtr &other) : RefPtr(other.object) {}
	RefPtr(RefPtr &&other) noexcept : object(other.object) { other.object = nullptr; }
	template <class U, class = std::enable_if_t<std::is_convertible_v<U *, T *>>>
	RefPtr(const RefPtr<U> &other) : RefPtr(other.get()) {}
	template <class U, class = std::enable_if_t<std::is_convertible_v<U *, T *>>>
	RefPtr(RefPtr<U> &&other) noexcept : object(other.detach()) {}
	~RefPtr() { if(object) object->release(); }

	RefPtr &operator=(RefPtr other) noexcept { std::swap(object, other.object); return *this; }

	// Takes over one reference the caller owns, without retaining again.
	static RefPtr adopt(T *object) { RefPtr p; p.object = object; return p; }
	// Gives up the reference without releasing it.
	T *detach() { T *o = object; object = nullptr; return o; }
	void reset() { RefPtr().swap(*this); }
	void swap(RefPtr &other) noexcept { std::swap(object, other.object); }

	T *get() const { return object; }
	T *operator->() const { return object; }
	T &operator*() const { return *object; }
	operator T *() const { return object; }

private:
	T *object = nullptr;
};

} // namespace eng
