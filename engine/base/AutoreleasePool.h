#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Holds the references handed over by Ref::autorelease() until the end of
// the frame, when the Director drains it. An object autoreleased while the
// pool drains waits for the next drain.
class AutoreleasePool
{
public:
	static AutoreleasePool &getInstance();

	void addObject(Ref *object);
	// Releases every object added before the call, once per addObject.
	void drain();
	// Drains until nothing is left (destructors may autorelease more).
	void drainAll();
	size_t size() const { return objects.size(); }
	bool contains(const Ref *object) const;

private:
	AutoreleasePool() = default;

	std::vector<Ref *> objects;
};

} // namespace eng
