#pragma once

#include "engine/Geometry.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy {
    // Fills the frame and crops the overflow: scale = the larger of the two frame/design ratios.
    kNoBorder,
    // Shows the whole design area, centred, with bars: scale = the smaller ratio.
    kShowAll,
};

// Runs the scenes: owns the scheduler, the action manager, the touch dispatcher and the
// renderer, maps design points to frame pixels and ticks one frame per mainLoop call.
// Scene changes asked for during a frame take effect at the start of the next tick.
class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }

    // The director takes the renderer's frame size when it has one. Null restores a null renderer.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return renderer_.get(); }

    // Window pixels.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    // Without a design resolution, design points are frame pixels.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The design size, in points.
    Size getWinSize() const { return designSize_; }
    // The part of the design area that the frame shows (smaller than the design area under kNoBorder).
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Pixels per design point on both axes.
    float getDesignScale() const { return designScale_; }
    // Design points to frame pixels (origin bottom-left, y up); the root of every drawing.
    AffineTransform getDesignToPixelsTransform() const;
    // Picture pixels per point of content (a 2× picture set has 2).
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // Stops scheduler and action updates; drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stops ticking and drawing altogether.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }

    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene ends the director.
    void popScene();
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }
    std::size_t getSceneStackSize() const { return sceneStack_.size(); }
    // Whether the scene being replaced is cleaned up (false under a push).
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // Window pixels (origin top-left, y down) to design points, and back.
    Point convertToGL(const Point& windowPixels) const;
    Point convertToUI(const Point& designPoint) const;

    // One frame: scene change, scheduler (engine-thread work first), actions, drawing,
    // autorelease pool.
    void mainLoop(float dt);
    void drawScene();
    std::size_t getTotalFrames() const { return totalFrames_; }

    void setClearColor(const Color4B& color) { clearColor_ = color; }
    Color4B getClearColor() const { return clearColor_; }

    // Leaves the scenes at the next tick; the host program then quits.
    void end();
    bool isEnding() const { return ending_; }

    // Back to a fresh director for tests: no scenes, callbacks, actions or delegates, default
    // resolution and timing. The renderer stays.
    void reset();

private:
    Director();
    ~Director();

    void setNextScene();
    void dropAllScenes();
    void updateDesignTransform();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<Renderer> renderer_;

    std::vector<Scene*> sceneStack_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;

    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::kShowAll;
    bool hasDesignResolution_ = false;
    float designScale_ = 1;
    Point designOffset_;
    float contentScaleFactor_ = 1;
    double animationInterval_ = 1.0 / 60;
    Color4B clearColor_{0, 0, 0, 255};
    std::size_t totalFrames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool ending_ = false;
};

} // namespace engine
