#pragma once

#include "engine/Animation.h"
#include "engine/RefPtr.h"

#include <string>
#include <unordered_map>

namespace engine {

// Animations by name, for sharing one animation among several sprites.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // Null when absent.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations() { animations_.clear(); }

private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

} // namespace engine
