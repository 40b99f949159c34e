#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named broadcast messages on the engine thread. Observers are keyed by (target, name); the
// target is only an identity and is never retained, so an observer must remove itself before
// it dies. Posting is safe against changes made by the handlers it calls: an observer removed
// during a post is not called later in that post, one added during a post waits for the next.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // With `objectFilter` set, only posts carrying that very object reach the handler.
    // A second registration of the same (target, name) is ignored.
    void addObserver(void* target, Handler handler, const std::string& name, Ref* objectFilter = nullptr);
    void removeObserver(void* target, const std::string& name);
    // Returns how many observers of `target` were removed.
    int removeAllObservers(void* target);

    void postNotification(const std::string& name, Ref* object = nullptr);
    int getObserverCount(const std::string& name) const;

private:
    struct Observer {
        void* target;
        Handler handler;
        std::string name;
        Ref* objectFilter;
        bool removed = false;
    };

    bool isObserving(void* target, const std::string& name) const;
    template <typename Predicate>
    int removeWhere(Predicate matches);

    std::vector<std::shared_ptr<Observer>> observers_;
};

} // namespace engine
