/*
 * Delivers named notifications to handlers, at once and in the order they were added. Posting
 * first copies the matching entries and then calls them, so a handler may add or remove observers
 * without disturbing the loop. Removal also sets a flag on the shared entry, which a post under
 * way checks before each call.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance()
{
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(void* target, Handler handler, const std::string& name, Ref* objectFilter)
{
    // Target and name alone identify an observer: a second registration with the same pair is
    // ignored, even if its handler or filter differs.
    if (isObserving(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, std::move(handler), name, objectFilter}));
}

void NotificationCenter::removeObserver(void* target, const std::string& name)
{
    removeWhere([&](const Observer& observer) { return observer.target == target && observer.name == name; });
}

// The target serves as a key and its lifetime is not tracked, so its observers must be removed
// before their handlers stop being valid to call.
int NotificationCenter::removeAllObservers(void* target)
{
    return removeWhere([&](const Observer& observer) { return observer.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // The snapshot keeps each handler alive while it runs, even if it removes itself.
    std::vector<std::shared_ptr<Observer>> recipients;
    for (const auto& observer : observers_) {
        // Without a filter any object matches, null included; a filter is compared by address.
        if (observer->name == name && (!observer->objectFilter || observer->objectFilter == object))
            recipients.push_back(observer);
    }
    for (const auto& observer : recipients) {
        // Tested just before the call, as an earlier handler in this round may have removed this
        // observer.
        if (!observer->removed && observer->handler) observer->handler(object);
    }
}

int NotificationCenter::getObserverCount(const std::string& name) const
{
    return static_cast<int>(std::count_if(observers_.begin(), observers_.end(),
                                          [&](const auto& observer) { return observer->name == name; }));
}

bool NotificationCenter::isObserving(void* target, const std::string& name) const
{
    return std::any_of(observers_.begin(), observers_.end(), [&](const auto& observer) {
        return observer->target == target && observer->name == name;
    });
}

template <typename Predicate>
int NotificationCenter::removeWhere(Predicate matches)
{
    int removedCount = 0;
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        if (!matches(*observer)) return false;
        // The entry may live on in the snapshot of a running post, which learns of the removal
        // through this flag.
        observer->removed = true;
        ++removedCount;
        return true;
    });
    return removedCount;
}

} // namespace engine
