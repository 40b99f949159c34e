#pragma once

namespace engine {

// The tail of a two-phase factory whose build step takes arguments: hands the object back
// autoreleased, or deletes it and gives null when the step failed.
template <typename T>
T* autoreleasedIfBuilt(T* object, bool built)
{
    if (!built) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
