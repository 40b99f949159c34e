#pragma once

#include "engine/Geometry.h"

#include <climits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Layer;
class Touch;

// One touch at a time. Returning true from began claims the touch: the delegate then gets its
// moved, ended or cancelled.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
};

// Every touch not swallowed by a targeted delegate, in sets.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void onTouchesBegan(const std::vector<Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches);
};

// Hands window touches to delegates. Targeted delegates are asked first, lower priority number
// first, equal priorities in order of registration; a swallowing delegate that claimed a touch
// hides it from every delegate after it. Standard delegates then get the touches left.
// Delegates are not retained. Adding, removing or re-prioritising a delegate during a dispatch
// takes effect after it; a removed delegate is not called again even within it.
class TouchDispatcher {
public:
    // Window pixels, origin top-left, y down.
    using PixelTouches = std::vector<std::pair<int, Point>>;

    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Accepts the delegate, or the object that implements it.
    void removeDelegate(void* delegate);
    // Touch delegates and back-key layers alike.
    void removeAllDelegates();
    void setPriority(int priority, void* delegate);
    bool hasDelegate(void* delegate) const;

    // While false (during a transition) touches and the back key are dropped.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void touchesBegan(const PixelTouches& touches);
    void touchesMoved(const PixelTouches& touches);
    void touchesEnded(const PixelTouches& touches);
    void touchesCancelled(const PixelTouches& touches);
    // Cancels every touch in progress (the window lost focus, the app went to the background).
    void cancelAllTouches();

    // Back-key-enabled layers register while on stage; the key goes to those of the running scene.
    void addBackKeyDelegate(Layer* layer);
    void removeBackKeyDelegate(Layer* layer);
    void dispatchBackKey();

private:
    enum class Phase { kBegan, kMoved, kEnded, kCancelled };
    struct Handler;

    void dispatch(Phase phase, const PixelTouches& pixels);
    std::vector<Touch*> collectTouches(Phase phase, const PixelTouches& pixels);
    void dispatchTargeted(Phase phase, std::vector<Touch*>& unswallowed);
    void dispatchStandard(Phase phase, const std::vector<Touch*>& touches);
    void addHandler(std::unique_ptr<Handler> handler);
    void applyPendingChanges();
    void forgetTouches(const std::vector<Touch*>& touches);

    std::vector<std::unique_ptr<Handler>> targeted_;
    std::vector<std::unique_ptr<Handler>> standard_;
    std::vector<std::unique_ptr<Handler>> pendingAdds_;
    std::vector<std::pair<void*, int>> pendingPriorities_;
    std::map<int, Touch*> touches_;
    std::vector<Layer*> backKeyLayers_;
    unsigned long long registrations_ = 0;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
};

} // namespace engine
