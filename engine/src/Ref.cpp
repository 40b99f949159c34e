/*
 * Counts references inside the object itself, deletes it when the last one is released, and tracks
 * how many such objects are alive.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::size_t> liveObjects{0};
}

Ref::Ref() { ++liveObjects; }

Ref::~Ref() { --liveObjects; }

void Ref::retain()
{
    ENGINE_ASSERT(referenceCount_ > 0, "retain of a released object");
    ++referenceCount_;
}

void Ref::release()
{
    ENGINE_ASSERT(referenceCount_ > 0, "release of a released object");
    // The last release destroys the object, so no member may be used after this.
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().addObject(this);
    return this;
}

std::size_t Ref::liveCount() { return liveObjects.load(); }

} // namespace engine
