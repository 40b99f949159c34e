/*
 * Turns raw finger positions into Touch objects and delivers them to registered delegates. Each
 * batch goes through dispatch, which looks up or creates the touches, offers them one by one to
 * targeted handlers, then passes whatever was not swallowed to standard handlers as a group.
 * Callbacks may add, remove or reprioritise delegates: while dispatchDepth_ is above zero such
 * changes are flagged or queued, and the outermost dispatch applies them at its end. The back key
 * takes a separate path through its own list of layers.
 */
#include "engine/TouchDispatcher.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

// Returning false leaves the touch unclaimed, so a delegate that does not override this gets no
// later calls for it.
bool TargetedTouchDelegate::onTouchBegan(Touch*) { return false; }
void TargetedTouchDelegate::onTouchMoved(Touch*) {}
void TargetedTouchDelegate::onTouchEnded(Touch*) {}
void TargetedTouchDelegate::onTouchCancelled(Touch*) {}

void StandardTouchDelegate::onTouchesBegan(const std::vector<Touch*>&) {}
void StandardTouchDelegate::onTouchesMoved(const std::vector<Touch*>&) {}
void StandardTouchDelegate::onTouchesEnded(const std::vector<Touch*>&) {}
void StandardTouchDelegate::onTouchesCancelled(const std::vector<Touch*>&) {}

// One registration. Either targeted or standard is set and the other stays null; an object
// registered through both interfaces has two handlers.
struct TouchDispatcher::Handler {
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    // The whole object, so that a layer can be removed by its own address.
    void* identity = nullptr;
    int priority = 0;
    unsigned long long order = 0;
    bool swallows = false;
    // Set instead of erasing while a dispatch may still hold a reference to this handler.
    bool removed = false;
    // Touches this targeted delegate accepted in onTouchBegan; only these bring it moved, ended or
    // cancelled calls.
    std::vector<Touch*> claimed;

    // Base class addresses can differ from the object's own under multiple inheritance, so each
    // known address is compared. A null argument would match through the unset interface pointer.
    bool matches(const void* delegate) const
    {
        return delegate == identity || delegate == static_cast<const void*>(targeted) ||
               delegate == static_cast<const void*>(standard);
    }
    bool hasClaimed(const Touch* touch) const
    {
        return std::find(claimed.begin(), claimed.end(), touch) != claimed.end();
    }
    void unclaim(const Touch* touch) { claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end()); }
};

namespace {

// Lower priority values come first. std::sort is not stable, so order settles ties: priorities 0,
// -1, 0 registered as 1, 2, 3 end up as 2, 1, 3.
template <typename Handlers>
void sortByPriority(Handlers& handlers)
{
    std::sort(handlers.begin(), handlers.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
}

template <typename Handlers>
void eraseRemoved(Handlers& handlers)
{
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [](const auto& h) { return h->removed; }),
                   handlers.end());
}

// Climbs to the topmost ancestor and returns null if that is not a Scene, as for a detached layer.
Scene* rootScene(Node* node)
{
    while (node->getParent()) node = node->getParent();
    return dynamic_cast<Scene*>(node);
}

} // namespace

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    for (auto& [id, touch] : touches_) touch->release();
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate) return;
    auto handler = std::make_unique<Handler>();
    handler->targeted = delegate;
    // dynamic_cast to void* yields the address of the most derived object, whichever base the
    // delegate pointer refers to.
    handler->identity = dynamic_cast<void*>(delegate);
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    addHandler(std::move(handler));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    if (!delegate) return;
    auto handler = std::make_unique<Handler>();
    handler->standard = delegate;
    handler->identity = dynamic_cast<void*>(delegate);
    handler->priority = priority;
    addHandler(std::move(handler));
}

void TouchDispatcher::addHandler(std::unique_ptr<Handler> handler)
{
    auto& list = handler->targeted ? targeted_ : standard_;
    const auto alreadyThere = [&](const std::unique_ptr<Handler>& h) {
        // Handlers flagged as removed do not count, so a delegate taken out during a dispatch can
        // be added again within the same dispatch.
        return !h->removed && (h->targeted == handler->targeted && h->standard == handler->standard);
    };
    if (std::any_of(list.begin(), list.end(), alreadyThere) ||
        std::any_of(pendingAdds_.begin(), pendingAdds_.end(), alreadyThere)) {
        log("TouchDispatcher: delegate %p is already registered", handler->identity);
        return;
    }
    // Numbered before queueing, so additions that waited still sort among equal priorities in the
    // order they were requested.
    handler->order = ++registrations_;
    if (dispatchDepth_ > 0) {
        pendingAdds_.push_back(std::move(handler));
        return;
    }
    list.push_back(std::move(handler));
    sortByPriority(list);
}

void TouchDispatcher::removeDelegate(void* delegate)
{
    // Null would match every handler, since each has one unset interface pointer.
    if (!delegate) return;
    for (auto* list : {&targeted_, &standard_})
        for (auto& handler : *list)
            if (handler->matches(delegate)) handler->removed = true;
    pendingAdds_.erase(std::remove_if(pendingAdds_.begin(), pendingAdds_.end(),
                                      [delegate](const auto& h) { return h->matches(delegate); }),
                       pendingAdds_.end());
    // During a dispatch the flag alone silences the handler; erasing it here would shift the
    // indices and destroy an object the running loop still refers to.
    if (dispatchDepth_ == 0) {
        eraseRemoved(targeted_);
        eraseRemoved(standard_);
    }
}

// Also empties the back key list and drops queued changes, so nothing requested earlier in the
// same dispatch comes back when it ends.
void TouchDispatcher::removeAllDelegates()
{
    for (auto* list : {&targeted_, &standard_})
        for (auto& handler : *list) handler->removed = true;
    pendingAdds_.clear();
    pendingPriorities_.clear();
    backKeyLayers_.clear();
    if (dispatchDepth_ == 0) {
        targeted_.clear();
        standard_.clear();
    }
}

void TouchDispatcher::setPriority(int priority, void* delegate)
{
    // Sorting now would move handlers under the dispatch loop, which could then skip one or call
    // it twice.
    if (dispatchDepth_ > 0) {
        pendingPriorities_.emplace_back(delegate, priority);
        return;
    }
    for (auto* list : {&targeted_, &standard_, &pendingAdds_}) {
        for (auto& handler : *list)
            if (handler->matches(delegate)) handler->priority = priority;
        sortByPriority(*list);
    }
}

bool TouchDispatcher::hasDelegate(void* delegate) const
{
    for (const auto* list : {&targeted_, &standard_, &pendingAdds_})
        for (const auto& handler : *list)
            if (!handler->removed && handler->matches(delegate)) return true;
    return false;
}

// Runs once the depth is back at zero. Queued additions join the lists before the priorities are
// applied, so a delegate both added and reprioritised during one dispatch gets the later value.
void TouchDispatcher::applyPendingChanges()
{
    eraseRemoved(targeted_);
    eraseRemoved(standard_);
    for (auto& handler : pendingAdds_) (handler->targeted ? targeted_ : standard_).push_back(std::move(handler));
    pendingAdds_.clear();
    sortByPriority(targeted_);
    sortByPriority(standard_);
    auto priorities = std::move(pendingPriorities_);
    pendingPriorities_.clear();
    for (const auto& [delegate, priority] : priorities) setPriority(priority, delegate);
}

void TouchDispatcher::touchesBegan(const PixelTouches& touches) { dispatch(Phase::kBegan, touches); }
void TouchDispatcher::touchesMoved(const PixelTouches& touches) { dispatch(Phase::kMoved, touches); }
void TouchDispatcher::touchesEnded(const PixelTouches& touches) { dispatch(Phase::kEnded, touches); }
void TouchDispatcher::touchesCancelled(const PixelTouches& touches) { dispatch(Phase::kCancelled, touches); }

void TouchDispatcher::cancelAllTouches()
{
    // The ids are copied first because the dispatch erases entries from touches_.
    PixelTouches all;
    for (const auto& [id, touch] : touches_) all.emplace_back(id, touch->getLocationInView());
    if (!all.empty()) touchesCancelled(all);
}

// Began creates a Touch for each entry; the other phases update the known one and ignore ids that
// are not being tracked.
std::vector<Touch*> TouchDispatcher::collectTouches(Phase phase, const PixelTouches& pixels)
{
    const Director* director = Director::getInstance();
    std::vector<Touch*> touches;
    for (const auto& [id, inView] : pixels) {
        const Point location = director->convertToGL(inView);
        auto found = touches_.find(id);
        if (phase == Phase::kBegan) {
            // A began for a finger still down means its end was lost: start afresh.
            if (found != touches_.end()) forgetTouches({found->second});
            // The reference from new belongs to touches_ until forgetTouches or the destructor
            // releases it.
            auto* touch = new Touch(id, inView, location);
            touches_[id] = touch;
            touches.push_back(touch);
        } else if (found != touches_.end()) {
            found->second->moveTo(inView, location);
            touches.push_back(found->second);
        }
    }
    return touches;
}

// Removes the touches from every targeted handler's claims as well, so no handler keeps a pointer
// to a Touch that may be destroyed.
void TouchDispatcher::forgetTouches(const std::vector<Touch*>& touches)
{
    for (Touch* touch : touches) {
        for (auto& handler : targeted_) handler->unclaim(touch);
        auto found = touches_.find(touch->getId());
        // The pointer is compared too: a callback may have started a new touch under the same id,
        // and that one must stay.
        if (found != touches_.end() && found->second == touch) {
            touches_.erase(found);
            touch->release();
        }
    }
}

void TouchDispatcher::dispatch(Phase phase, const PixelTouches& pixels)
{
    std::vector<Touch*> touches = collectTouches(phase, pixels);
    if (touches.empty()) return;
    // Callbacks can cause touches to be forgotten, for example through cancelAllTouches, so this
    // batch holds its own references until the end.
    for (Touch* touch : touches) touch->retain();
    // With events switched off, positions are still updated and ended touches still forgotten;
    // only the delivery is skipped.
    if (dispatchEvents_) {
        ++dispatchDepth_;
        std::vector<Touch*> unswallowed = touches;
        dispatchTargeted(phase, unswallowed);
        if (!unswallowed.empty()) dispatchStandard(phase, unswallowed);
        // A dispatch started from a callback leaves the changes queued for the outer one, whose
        // loops are still running.
        if (--dispatchDepth_ == 0) applyPendingChanges();
    }
    if (phase == Phase::kEnded || phase == Phase::kCancelled) forgetTouches(touches);
    for (Touch* touch : touches) touch->release();
}

void TouchDispatcher::dispatchTargeted(Phase phase, std::vector<Touch*>& unswallowed)
{
    // Additions wait in pendingAdds_ during a dispatch, so the list keeps its size here.
    for (std::size_t index = 0; index < targeted_.size() && !unswallowed.empty(); ++index) {
        Handler& handler = *targeted_[index];
        // A copy, because swallowing a touch erases it from unswallowed inside the loop.
        const std::vector<Touch*> offered = unswallowed;
        for (Touch* touch : offered) {
            if (handler.removed) break;
            bool claimed = false;
            if (phase == Phase::kBegan) {
                claimed = handler.targeted->onTouchBegan(touch);
                // A delegate that removes itself in this callback records no claim, yet its true
                // result still counts for swallowing below.
                if (claimed && !handler.removed) handler.claimed.push_back(touch);
            } else if (handler.hasClaimed(touch)) {
                claimed = true;
                if (phase == Phase::kMoved) {
                    handler.targeted->onTouchMoved(touch);
                } else {
                    // Dropped before the callback, so a nested cancel from inside it cannot
                    // deliver a second ending to this handler.
                    handler.unclaim(touch);
                    if (phase == Phase::kEnded)
                        handler.targeted->onTouchEnded(touch);
                    else
                        handler.targeted->onTouchCancelled(touch);
                }
            }
            // A swallowed touch reaches neither later targeted handlers nor the standard ones.
            // Without swallows, several handlers can claim the same touch.
            if (claimed && handler.swallows)
                unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch), unswallowed.end());
        }
    }
}

void TouchDispatcher::dispatchStandard(Phase phase, const std::vector<Touch*>& touches)
{
    for (std::size_t index = 0; index < standard_.size(); ++index) {
        Handler& handler = *standard_[index];
        // An earlier callback in this dispatch may have removed it.
        if (handler.removed) continue;
        switch (phase) {
        case Phase::kBegan: handler.standard->onTouchesBegan(touches); break;
        case Phase::kMoved: handler.standard->onTouchesMoved(touches); break;
        case Phase::kEnded: handler.standard->onTouchesEnded(touches); break;
        case Phase::kCancelled: handler.standard->onTouchesCancelled(touches); break;
        }
    }
}

void TouchDispatcher::addBackKeyDelegate(Layer* layer)
{
    if (layer && std::find(backKeyLayers_.begin(), backKeyLayers_.end(), layer) == backKeyLayers_.end())
        backKeyLayers_.push_back(layer);
}

void TouchDispatcher::removeBackKeyDelegate(Layer* layer)
{
    backKeyLayers_.erase(std::remove(backKeyLayers_.begin(), backKeyLayers_.end(), layer), backKeyLayers_.end());
}

// Unlike touches, the key is not consumed: every registered layer under the running scene is
// called, in registration order.
void TouchDispatcher::dispatchBackKey()
{
    Scene* running = Director::getInstance()->getRunningScene();
    if (!dispatchEvents_ || !running) return;
    std::vector<Layer*> snapshot = backKeyLayers_;
    // Keeps each layer alive even if an earlier callback lets go of it.
    for (Layer* layer : snapshot) layer->retain();
    for (Layer* layer : snapshot) {
        // Checked again for each layer, since a previous onBackKey may have unregistered it or
        // changed its parent.
        const bool stillRegistered = std::find(backKeyLayers_.begin(), backKeyLayers_.end(), layer) != backKeyLayers_.end();
        if (stillRegistered && rootScene(layer) == running) layer->onBackKey();
    }
    for (Layer* layer : snapshot) layer->release();
}

} // namespace engine
