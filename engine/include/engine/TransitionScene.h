#pragma once

#include "engine/RefPtr.h"
#include "engine/Scene.h"

namespace engine {

// A scene that shows the change from the running scene to a new one over a duration and then
// hands over to the new one. The incoming scene enters at the start; the outgoing one exits
// and the incoming one hears onEnterTransitionDidFinish when the transition ends. Touches are
// not dispatched meanwhile.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    // 0..1 over the duration.
    float getProgress() const;

    // Ends the transition now: the incoming scene replaces it at the next tick.
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(const DrawContext& parent) override;

    // The director tells whether the outgoing scene leaves the stack (replace) or stays (push).
    void setCleansUpOutScene(bool cleanup) { cleansUpOutScene_ = cleanup; }

protected:
    // Called every frame with the progress; subclasses move or fade the two scenes.
    virtual void onProgress(float progress);
    // Which scene draws on top.
    virtual bool isInSceneOnTop() const { return true; }
    void visitScene(Scene* scene, const DrawContext& parent, float alphaScale);
    // How strongly each scene shows this frame.
    virtual float inSceneAlpha() const { return 1; }
    virtual float outSceneAlpha() const { return 1; }

private:
    void tick(float dt);

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
    bool cleansUpOutScene_ = true;
};

} // namespace engine
