/*
 * Ties one count of a Ref object to a pointer's lifetime: taking an object retains it, replacement
 * or destruction releases it, and a move hands the count over untouched.
 */
#pragma once

#include "engine/Ref.h"

#include <utility>

namespace engine {

// Retaining pointer for fields that must outlive their parent's ownership.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds a count of its own: an object fresh from `new` goes from 1 to 2, so its creator must
    // still release or autorelease it.
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { if (object_) object_->release(); }

    RefPtr& operator=(const RefPtr& other) { reset(other.object_); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        // Without this check a self-move would release the object yet keep pointing at it.
        if (this != &other) {
            if (object_) object_->release();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) { reset(object); return *this; }

    void reset(T* object = nullptr)
    {
        // Retaining first lets the object already held be passed again: a count of 1 goes to 2 and
        // back, never to 0.
        if (object) object->retain();
        if (object_) object_->release();
        object_ = object;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    T* object_ = nullptr;
};

} // namespace engine
