#include "engine/AutoreleasePool.h"

#include "engine/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::shared()
{
    // Never destroyed: objects still queued when the process ends stay reachable, not leaked.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain()
{
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
