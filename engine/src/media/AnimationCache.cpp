/*
 * Keeps animations by name in one shared cache, created on first use.
 */
#include "engine/AnimationCache.h"

namespace engine {

AnimationCache* AnimationCache::getInstance()
{
    static AnimationCache cache;
    return &cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    // A name already in use gets the new animation in place of the old; null changes nothing.
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const
{
    const auto found = animations_.find(name);
    // An unknown name gives null.
    return found == animations_.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) { animations_.erase(name); }

} // namespace engine
