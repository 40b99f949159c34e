#pragma once

#include "engine/RefPtr.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class String;
class Array;

// String-keyed map of retained objects that keeps the order of first insertion.
class Dictionary : public Ref {
public:
    static Dictionary* create();

    std::size_t count() const { return entries_.size(); }
    // Replacing a key keeps its place in the order.
    void setObject(Ref* object, const std::string& key);
    Ref* objectForKey(const std::string& key) const;
    // The value as a String, or null when absent or of another type.
    String* stringForKey(const std::string& key) const;
    Dictionary* dictionaryForKey(const std::string& key) const;
    Array* arrayForKey(const std::string& key) const;
    // Text of a String value, or `fallback` when absent or not a String.
    std::string textForKey(const std::string& key, const std::string& fallback = "") const;
    bool removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;

    Dictionary* deepCopy() const;

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    Dictionary() = default;
    std::vector<std::pair<std::string, RefPtr<Ref>>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace engine
