/*
 * Keeps key and object pairs in insertion order in entries_, while index_ maps each key to its
 * position there. The two must change together: an insertion appends to one and records the
 * position in the other, and a removal renumbers what follows. The typed getters go through
 * objectForKey() and give null when the key is absent or the object has another type.
 */
#include "engine/Dictionary.h"

#include "engine/Array.h"
#include "engine/String.h"

namespace engine {

Dictionary* Dictionary::create()
{
    auto* dictionary = new Dictionary();
    dictionary->autorelease();
    return dictionary;
}

void Dictionary::setObject(Ref* object, const std::string& key)
{
    auto found = index_.find(key);
    if (found != index_.end()) {
        // Replacing an object keeps the key's place in the order.
        entries_[found->second].second = object;
        return;
    }
    // The size before appending is the position the new entry will take, so this line must come
    // first.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, RefPtr<Ref>(object));
}

Ref* Dictionary::objectForKey(const std::string& key) const
{
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : entries_[found->second].second.get();
}

String* Dictionary::stringForKey(const std::string& key) const
{
    return dynamic_cast<String*>(objectForKey(key));
}

Dictionary* Dictionary::dictionaryForKey(const std::string& key) const
{
    return dynamic_cast<Dictionary*>(objectForKey(key));
}

Array* Dictionary::arrayForKey(const std::string& key) const
{
    return dynamic_cast<Array*>(objectForKey(key));
}

std::string Dictionary::textForKey(const std::string& key, const std::string& fallback) const
{
    const String* value = stringForKey(key);
    return value ? value->getString() : fallback;
}

bool Dictionary::removeObjectForKey(const std::string& key)
{
    auto found = index_.find(key);
    if (found == index_.end()) return false;
    const std::size_t position = found->second;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    index_.erase(found);
    // Erasing closed the gap, so later positions drop by one: once position 1 is removed, the
    // entry that was at 2 is at 1.
    for (auto& entry : index_)
        if (entry.second > position) --entry.second;
    return true;
}

void Dictionary::removeAllObjects()
{
    entries_.clear();
    index_.clear();
}

std::vector<std::string> Dictionary::allKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

Dictionary* Dictionary::deepCopy() const
{
    Dictionary* copy = create();
    for (const auto& entry : entries_) copy->setObject(deepCopyValue(entry.second.get()), entry.first);
    return copy;
}

} // namespace engine
