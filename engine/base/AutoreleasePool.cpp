/*
 * Holds raw pointers, each standing for one release still owed. Adding does not retain, so an
 * object added twice is released twice by the drain.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace eng {

AutoreleasePool &AutoreleasePool::getInstance()
{
	static AutoreleasePool pool;
	return pool;
}

void AutoreleasePool::addObject(Ref *object)
{
	if(object)
		objects.push_back(object);
}

void AutoreleasePool::drain()
{
	// Swap first: destructors run by release() may autorelease new objects.
	std::vector<Ref *> ready;
	ready.swap(objects);
	for(Ref *object : ready)
		object->release();
}

void AutoreleasePool::drainAll()
{
	// Repeats because releases may refill the list that drain() just emptied.
	while(!objects.empty())
		drain();
}

bool AutoreleasePool::contains(const Ref *object) const
{
	return std::find(objects.begin(), objects.end(), object) != objects.end();
}

} // namespace eng
