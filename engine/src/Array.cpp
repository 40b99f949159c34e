/*
 * Stores an ordered list of objects as RefPtr entries; reading outside the list gives null and
 * removing there does nothing. Searches compare addresses, not contents, and report the list's
 * size when nothing matches. Deep copying recurses through nested containers by way of
 * deepCopyValue, which hands each one back to its own deepCopy.
 */
#include "engine/Array.h"

#include "engine/Dictionary.h"
#include "engine/String.h"

#include <algorithm>

namespace engine {

Array* Array::create()
{
    auto* array = new Array();
    array->autorelease();
    return array;
}

Ref* Array::objectAtIndex(std::size_t index) const
{
    return index < objects_.size() ? objects_[index].get() : nullptr;
}

Ref* Array::lastObject() const { return objects_.empty() ? nullptr : objects_.back().get(); }

void Array::addObject(Ref* object) { objects_.emplace_back(object); }

void Array::insertObject(Ref* object, std::size_t index)
{
    // An index past the end appends: inserting at 9 into 3 objects uses position 3.
    index = std::min(index, objects_.size());
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Ref>(object));
}

void Array::removeObjectAtIndex(std::size_t index)
{
    if (index < objects_.size()) objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Array::removeObject(const Ref* object)
{
    const std::size_t index = indexOfObject(object);
    if (index == objects_.size()) return false;
    // Only the first match goes: removing A from A, B, A leaves B, A.
    removeObjectAtIndex(index);
    return true;
}

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) != objects_.size(); }

std::size_t Array::indexOfObject(const Ref* object) const
{
    auto found = std::find_if(objects_.begin(), objects_.end(),
                              [object](const RefPtr<Ref>& entry) { return entry.get() == object; });
    return static_cast<std::size_t>(found - objects_.begin());
}

Array* Array::deepCopy() const
{
    Array* copy = create();
    for (const auto& object : objects_) copy->addObject(deepCopyValue(object.get()));
    return copy;
}

Ref* deepCopyValue(Ref* value)
{
    if (auto* text = dynamic_cast<String*>(value)) return text->deepCopy();
    if (auto* array = dynamic_cast<Array*>(value)) return array->deepCopy();
    if (auto* dictionary = dynamic_cast<Dictionary*>(value)) return dictionary->deepCopy();
    // Null fails every cast and comes back as null; an object of another type is returned itself,
    // so the copy shares it with the source.
    return value;
}

} // namespace engine
