#pragma once

#include <atomic>

namespace eng {

// Base of every engine object that is shared by count: nodes, actions,
// textures, frames. A new object starts with one reference held by its
// creator; release() frees it at once when the count reaches zero, and
// autorelease() hands that reference to the pool drained at the end of the
// frame. Counts are touched on the main thread only.
class Ref
{
public:
	Ref(const Ref &) = delete;
	Ref &operator=(const Ref &) = delete;

	void retain() { ++referenceCount; }
	// May delete the object: copy what you still need first.
	void release()
	{
		if(referenceCount > 1)
			--referenceCount;
		else
			releaseLast();
	}
	// Gives one reference to the autorelease pool; returns this for chaining.
	Ref *autorelease();
	int getReferenceCount() const { return referenceCount; }

	// Objects constructed and not yet destroyed, process-wide: how a test
	// tells that a scene left nothing behind.
	static long getLiveCount() { return liveCount.load(std::memory_order_relaxed); }

protected:
	Ref() { liveCount.fetch_add(1, std::memory_order_relaxed); }
	virtual ~Ref();

private:
	void releaseLast();

	// Atomic, so the count holds whichever thread makes or frees an object.
	static std::atomic<long> liveCount;
	int referenceCount = 1;
};

} // namespace eng
