/*
 * Pins down the ownership rules of the reference-counted base class and of the helpers built on
 * it: the autorelease pool, the smart pointer and the retaining array. A probe object bumps an
 * outside counter in its destructor, so each test can tell the moment an object is freed. New
 * objects start with one reference, which the creator must release, hand to the pool or pass to
 * adopt.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Counts its destructions so tests see exactly when memory goes.
class Probe : public eng::Ref
{
public:
	explicit Probe(int *destroyed) : destroyed(destroyed) {}
	~Probe() override { ++*destroyed; }

private:
	// Points outside the object, so the count can still be read after the probe is gone.
	int *destroyed;
};

static_assert(!std::is_copy_constructible_v<Probe>, "refcounted objects are shared, never copied");

} // namespace

TEST(Ref, IsFreedAtOnceWhenTheLastReferenceGoes)
{
	int destroyed = 0;
	auto *probe = new Probe(&destroyed);
	EXPECT_EQ(probe->getReferenceCount(), 1);
	probe->retain();
	EXPECT_EQ(probe->getReferenceCount(), 2);
	probe->release();
	EXPECT_EQ(destroyed, 0);
	probe->release();
	EXPECT_EQ(destroyed, 1);
}

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains)
{
	eng::AutoreleasePool &pool = eng::AutoreleasePool::getInstance();
	// The pool is a singleton, so objects left by earlier code are dropped before counting starts.
	pool.drainAll();
	int destroyed = 0;
	auto *kept = new Probe(&destroyed);
	auto *dropped = new Probe(&destroyed);
	kept->autorelease();
	// The pool takes over the creator's reference. This second one belongs to the test and is what
	// survives the drain, so it has to be released by hand below.
	kept->retain();
	dropped->autorelease();
	EXPECT_TRUE(pool.contains(dropped));
	EXPECT_EQ(destroyed, 0);
	pool.drain();
	EXPECT_EQ(destroyed, 1) << "only the object nobody retained is freed";
	EXPECT_EQ(kept->getReferenceCount(), 1);
	kept->release();
	EXPECT_EQ(destroyed, 2);
}

TEST(Ref, LiveCountFollowsConstructionAndDestruction)
{
	int destroyed = 0;
	// Other objects may already be alive, so the checks compare against this base and not against
	// zero.
	const long before = eng::Ref::getLiveCount();
	auto *first = new Probe(&destroyed);
	{
		// adopt takes over the initial reference without adding one, so leaving the scope frees
		// the object.
		eng::RefPtr<Probe> second = eng::RefPtr<Probe>::adopt(new Probe(&destroyed));
		EXPECT_EQ(eng::Ref::getLiveCount(), before + 2);
		first->retain();
		first->release();
		EXPECT_EQ(eng::Ref::getLiveCount(), before + 2) << "retain and release alone change nothing";
	}
	EXPECT_EQ(eng::Ref::getLiveCount(), before + 1);
	first->release();
	EXPECT_EQ(eng::Ref::getLiveCount(), before);
	EXPECT_EQ(destroyed, 2);
}

TEST(RefPtr, RetainsOnCopyAndReleasesOnDestruction)
{
	int destroyed = 0;
	auto *probe = new Probe(&destroyed);
	{
		eng::RefPtr<Probe> adopted = eng::RefPtr<Probe>::adopt(probe);
		EXPECT_EQ(probe->getReferenceCount(), 1);
		eng::RefPtr<Probe> copy = adopted;
		EXPECT_EQ(probe->getReferenceCount(), 2);
		// Converting to a pointer of the base type shares the same count and adds a reference like
		// any other copy.
		eng::RefPtr<eng::Ref> base = copy;
		EXPECT_EQ(probe->getReferenceCount(), 3);
		// A move hands the reference over: the count stays at 3 and the source becomes null.
		eng::RefPtr<Probe> moved = std::move(copy);
		EXPECT_EQ(probe->getReferenceCount(), 3);
		EXPECT_EQ(copy.get(), nullptr);
		moved.reset();
		EXPECT_EQ(probe->getReferenceCount(), 2);
	}
	// At the closing brace adopted and base still held the last two references.
	EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, SelfAssignmentKeepsTheObject)
{
	int destroyed = 0;
	eng::RefPtr<Probe> p = eng::RefPtr<Probe>::adopt(new Probe(&destroyed));
	// Assigning through an alias is still self-assignment. Releasing the old value before
	// retaining the new one would free the only reference here.
	eng::RefPtr<Probe> &alias = p;
	p = alias;
	EXPECT_EQ(destroyed, 0);
	EXPECT_EQ(p->getReferenceCount(), 1);
}

TEST(RefArray, RetainsItsElementsAndReleasesThemWhenTheyLeave)
{
	int destroyed = 0;
	eng::RefPtr<Probe> a = eng::RefPtr<Probe>::adopt(new Probe(&destroyed));
	eng::RefPtr<Probe> b = eng::RefPtr<Probe>::adopt(new Probe(&destroyed));
	{
		// The 10 adds no elements: after the appends below the size is 3.
		eng::RefArray<Probe> array(10);
		array.append(a);
		array.append(b);
		array.append(a);
		// A null is ignored on append, so it takes no slot.
		array.append(nullptr);
		ASSERT_EQ(array.size(), 3u);
		// One reference is held by the local pointer and two by the array, which holds one for
		// every occurrence of the same object.
		EXPECT_EQ(a->getReferenceCount(), 3);
		EXPECT_TRUE(array.remove(a));
		EXPECT_EQ(array.at(0), b.get()) << "remove takes the first match only";
		EXPECT_EQ(array.at(1), a.get());
		EXPECT_EQ(array.at(2), nullptr) << "past the end reads as null";
		EXPECT_EQ(array.indexOf(a), 1);
		EXPECT_FALSE(array.remove(nullptr));
		EXPECT_EQ(a->getReferenceCount(), 2);
		array.removeAll();
		EXPECT_TRUE(array.empty());
		EXPECT_EQ(a->getReferenceCount(), 1);
		// Left in the array on purpose, so that its destructor has a reference to give back.
		array.append(b);
	}
	EXPECT_EQ(b->getReferenceCount(), 1) << "destruction releases what is left";
	EXPECT_EQ(destroyed, 0);
}
