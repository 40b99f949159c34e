#pragma once

#include "engine/Node.h"
#include "engine/TouchDispatcher.h"

namespace engine {

enum class TouchMode { kAllAtOnce, kOneByOne };

// A full-screen node that can take touches and the back key. While on stage and touch enabled
// it is registered with the director's touch dispatcher: as a standard delegate in kAllAtOnce
// mode (the default), as a targeted one in kOneByOne mode.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    static Layer* create();
    ~Layer() override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // Targeted mode only; true by default.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Override to register differently (another priority, several delegates).
    virtual void registerWithTouchDispatcher();

    void setBackKeyEnabled(bool enabled);
    bool isBackKeyEnabled() const { return backKeyEnabled_; }
    virtual void onBackKey();

    void onEnter() override;
    void onExit() override;

private:
    void reregisterIfNeeded();
    void unregisterFromTouchDispatcher();

    int touchPriority_ = 0;
    TouchMode touchMode_ = TouchMode::kAllAtOnce;
    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    bool backKeyEnabled_ = false;
};

} // namespace engine
