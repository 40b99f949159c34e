#pragma once

#include "engine/RefPtr.h"

#include <vector>

namespace engine {

// Ordered list of retained objects.
class Array : public Ref {
public:
    static Array* create();

    std::size_t count() const { return objects_.size(); }
    // Null when out of range.
    Ref* objectAtIndex(std::size_t index) const;
    Ref* lastObject() const;
    void addObject(Ref* object);
    void insertObject(Ref* object, std::size_t index);
    void removeObjectAtIndex(std::size_t index);
    // Removes the first occurrence; false when absent.
    bool removeObject(const Ref* object);
    void removeAllObjects() { objects_.clear(); }
    bool containsObject(const Ref* object) const;
    // Index of the first occurrence, or count() when absent.
    std::size_t indexOfObject(const Ref* object) const;

    // Copies nested String, Array and Dictionary values; other objects are shared.
    Array* deepCopy() const;

    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }

private:
    Array() = default;
    std::vector<RefPtr<Ref>> objects_;
};

// Deep copy of a container value: String, Array and Dictionary are copied, others retained as is.
Ref* deepCopyValue(Ref* value);

} // namespace engine
