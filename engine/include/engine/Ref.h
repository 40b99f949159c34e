#pragma once

#include <cstddef>

namespace engine {

// Intrusive reference count. Objects start with a count of 1; `create` factories hand them
// back autoreleased, so whoever keeps one must retain it.
class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Queues one release for the end of the current frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

    // Number of Ref objects alive in the process; leak checks compare it across restarts.
    static std::size_t liveCount();

private:
    unsigned referenceCount_ = 1;
};

// Allocates T, runs its build step `init(args...)` and hands it back autoreleased,
// or deletes it and returns null when the build step fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
