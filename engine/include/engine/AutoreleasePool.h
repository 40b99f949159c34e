#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the releases queued by `Ref::autorelease` until the director drains it after a frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void addObject(Ref* object);
    // Releases every queued object once; objects autoreleased while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
