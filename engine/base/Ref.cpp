#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace eng {

std::atomic<long> Ref::liveCount{0};

Ref::~Ref()
{
	liveCount.fetch_sub(1, std::memory_order_relaxed);
}

void Ref::releaseLast()
{
	// A second release of a freed object is a use-after-free the sanitizers
	// report; a count that is already zero here means an unbalanced release.
	if(referenceCount <= 0)
	{
		log("Ref::release: object %p released more often than retained", static_cast<void *>(this));
		return;
	}
	if(--referenceCount == 0)
		delete this;
}

Ref *Ref::autorelease()
{
	AutoreleasePool::getInstance().addObject(this);
	return this;
}

} // namespace eng
