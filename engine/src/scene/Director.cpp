/*
 * Runs the frame loop: it switches scenes, advances timers and actions, draws, and maps design
 * coordinates to frame pixels. Scene calls just edit the stack and note the next scene; mainLoop
 * makes the switch at the start of a tick, so a scene is not torn down in the middle of its own
 * update or drawing. The stack and runningScene_ each hold a reference of their own. The scale and
 * offset are derived from frame size, design size and policy, so code that changes one of these
 * must call updateDesignTransform afterwards.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/DrawContext.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionScene.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kDefaultAnimationInterval = 1.0 / 60;
constexpr Color4B kDefaultClearColor{0, 0, 0, 255};
} // namespace

Director* Director::getInstance()
{
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* instance = new Director();
    return instance;
}

// Starts with a NullRenderer so that renderer_ can be used without a null check before a real back
// end is set.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()), renderer_(std::make_unique<NullRenderer>())
{
    frameSize_ = renderer_->getFrameSize();
    updateDesignTransform();
}

Director::~Director() = default;

// ---- back end and resolution ----

void Director::setRenderer(std::unique_ptr<Renderer> renderer)
{
    // A null argument swaps in a NullRenderer of the current frame size. After that a renderer
    // with a real size dictates frameSize_, while one without is told the size already in use.
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>(frameSize_);
    const Size rendererFrame = renderer_->getFrameSize();
    if (rendererFrame.width > 0 && rendererFrame.height > 0)
        frameSize_ = rendererFrame;
    else
        renderer_->setFrameSize(frameSize_);
    updateDesignTransform();
}

void Director::setFrameSize(Size pixels)
{
    frameSize_ = pixels;
    renderer_->setFrameSize(pixels);
    updateDesignTransform();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // The negated form refuses NaN along with zero and negative sizes; the scales below divide by
    // these values.
    if (!(width > 0 && height > 0)) {
        logAt(LogLevel::kError, "Director: design resolution %gx%g ignored", static_cast<double>(width),
              static_cast<double>(height));
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    hasDesignResolution_ = true;
    updateDesignTransform();
}

void Director::updateDesignTransform()
{
    const bool frameIsEmpty = !(frameSize_.width > 0 && frameSize_.height > 0);
    // Without a design resolution, design units are frame pixels, so the scale is 1 and the offset
    // zero.
    if (!hasDesignResolution_) designSize_ = frameSize_;
    if (!hasDesignResolution_ || frameIsEmpty) {
        designScale_ = 1;
        designOffset_ = Point();
        return;
    }
    const float scaleX = frameSize_.width / designSize_.width;
    const float scaleY = frameSize_.height / designSize_.height;
    // For a 480x320 design in a 960x720 frame the scales are 2 and 2.25. Taking the smaller gives
    // an offset of (0, 40), bars above and below; kNoBorder takes 2.25 and gives (-60, 0),
    // cropping the sides.
    designScale_ = policy_ == ResolutionPolicy::kNoBorder ? std::max(scaleX, scaleY) : std::min(scaleX, scaleY);
    designOffset_ = Point((frameSize_.width - designSize_.width * designScale_) / 2,
                          (frameSize_.height - designSize_.height * designScale_) / 2);
}

// The part of the design area that lands inside the frame. In the kNoBorder case of 480x320 at
// scale 2.25 in 960x720 it is about 426.7x320, and its origin lies at x = 26.7.
Size Director::getVisibleSize() const
{
    return Size(std::min(designSize_.width, frameSize_.width / designScale_),
                std::min(designSize_.height, frameSize_.height / designScale_));
}

Point Director::getVisibleOrigin() const
{
    const Size visible = getVisibleSize();
    return Point((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
}

AffineTransform Director::getDesignToPixelsTransform() const
{
    return AffineTransform::scaling(designScale_, designScale_)
        .concat(AffineTransform::translation(designOffset_.x, designOffset_.y));
}

// Window y grows downwards and design y upwards. With frame height 720, scale 2 and offset (0,
// 40), pixel (100, 80) flips to (100, 640) and becomes (50, 300). convertToUI undoes the same
// steps in reverse.
Point Director::convertToGL(const Point& windowPixels) const
{
    const Point pixelsUp(windowPixels.x, frameSize_.height - windowPixels.y);
    return (pixelsUp - designOffset_) / designScale_;
}

Point Director::convertToUI(const Point& designPoint) const
{
    const Point pixelsUp = designPoint * designScale_ + designOffset_;
    return Point(pixelsUp.x, frameSize_.height - pixelsUp.y);
}

void Director::setContentScaleFactor(float factor)
{
    if (!(factor > 0)) {
        logAt(LogLevel::kError, "Director: content scale factor %g ignored", static_cast<double>(factor));
        return;
    }
    contentScaleFactor_ = factor;
}

void Director::setAnimationInterval(double seconds)
{
    if (seconds > 0) animationInterval_ = seconds;
}

// ---- running ----

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::startAnimation() { animating_ = true; }

void Director::stopAnimation() { animating_ = false; }

void Director::end() { ending_ = true; }

// ---- scenes ----

void Director::runWithScene(Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr, "null scene");
    ENGINE_ASSERT(sceneStack_.empty(), "a scene is already running; use replaceScene");
    if (!scene || !sceneStack_.empty()) return;
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr, "null scene");
    if (!scene) return;
    // The covered scene stays on the stack and is to come back, so its actions and timers are
    // kept.
    sendCleanupToScene_ = false;
    scene->retain();
    sceneStack_.push_back(scene);
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr, "null scene");
    if (!scene) return;
    if (sceneStack_.empty()) {
        pushScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    // Retained before the old top is released, so replacing a scene with itself cannot destroy it.
    scene->retain();
    sceneStack_.back()->release();
    sceneStack_.back() = scene;
    nextScene_ = scene;
}

void Director::popScene()
{
    if (sceneStack_.empty()) return;
    sceneStack_.back()->release();
    sceneStack_.pop_back();
    if (sceneStack_.empty()) {
        nextScene_ = nullptr;
        // Popping the last scene ends the run. The scene on stage stays until the next mainLoop
        // drops it.
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = sceneStack_.back();
}

void Director::setNextScene()
{
    Scene* incoming = nextScene_;
    // Cleared before the hooks run, so a scene they ask for is kept for the next tick. A push
    // followed by a pop within one tick comes back to the running scene and changes nothing.
    nextScene_ = nullptr;
    if (incoming == runningScene_) return;
    auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_);
    auto* incomingTransition = dynamic_cast<TransitionScene*>(incoming);
    if (incomingTransition) incomingTransition->setCleansUpOutScene(sendCleanupToScene_);

    // A transition keeps the outgoing scene on stage until it ends.
    if (runningScene_ && !incomingTransition) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        if (sendCleanupToScene_) runningScene_->cleanup();
    }
    // A finished transition has already entered its incoming scene.
    const bool alreadyEntered = runningTransition && runningTransition->getInScene() == incoming;
    // May destroy a finished transition, which is why alreadyEntered is worked out first.
    if (runningScene_) runningScene_->release();
    incoming->retain();
    runningScene_ = incoming;
    if (!alreadyEntered) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

// The members are emptied before hooks and releases run, so code called from them does not find a
// scene that is being dropped.
void Director::dropAllScenes()
{
    nextScene_ = nullptr;
    if (runningScene_) {
        Scene* running = runningScene_;
        runningScene_ = nullptr;
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running->release();
    }
    std::vector<Scene*> stack = std::move(sceneStack_);
    sceneStack_.clear();
    for (Scene* scene : stack) {
        scene->cleanup();
        scene->release();
    }
}

// ---- the tick ----

void Director::mainLoop(float dt)
{
    if (ending_) {
        dropAllScenes();
    } else if (animating_) {
        if (nextScene_) setNextScene();
        if (!paused_) {
            scheduler_->update(dt);
            // The action manager is handed scaled time: at a time scale of 0.5, a dt of 0.02
            // advances actions by 0.01. Pausing skips both updates, but scene switches and drawing
            // go on.
            actionManager_->update(dt * scheduler_->getTimeScale());
        }
        drawScene();
    }
    // Drained last, so objects autoreleased during the tick stay valid until its end.
    AutoreleasePool::shared().drain();
}

void Director::drawScene()
{
    renderer_->beginFrame(clearColor_);
    if (runningScene_) {
        const Size area = designSize_ * designScale_;
        // Keeps the scene out of the bars around the design area; the clear colour from beginFrame
        // shows there.
        renderer_->pushClip(Rect(designOffset_, area));
        DrawContext root;
        root.renderer = renderer_.get();
        root.nodeToPixels = getDesignToPixelsTransform();
        runningScene_->visit(root);
        renderer_->popClip();
    }
    renderer_->endFrame();
    ++totalFrames_;
}

void Director::reset()
{
    // Scenes go first, while the scheduler, action manager and dispatcher still hold their entries
    // for the exit hooks to remove. The calls below clear what is left. The renderer is kept, and
    // the frame size is read back from it.
    dropAllScenes();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1);
    touchDispatcher_->removeAllDelegates();
    touchDispatcher_->cancelAllTouches();
    touchDispatcher_->setDispatchEvents(true);
    AutoreleasePool::shared().drain();

    sendCleanupToScene_ = false;
    hasDesignResolution_ = false;
    policy_ = ResolutionPolicy::kShowAll;
    frameSize_ = renderer_->getFrameSize();
    updateDesignTransform();
    contentScaleFactor_ = 1;
    animationInterval_ = kDefaultAnimationInterval;
    clearColor_ = kDefaultClearColor;
    totalFrames_ = 0;
    paused_ = false;
    animating_ = true;
    ending_ = false;
}

} // namespace engine
