/*
 * Runs two scenes side by side for a set time, then hands the stage to the incoming one. onEnter
 * blocks touch delivery and starts a scheduled tick, which feeds progress to the onProgress hook
 * until finish asks the director to replace the transition. onExit then completes the enter and
 * exit calls of both scenes and allows touches again.
 */
#include "engine/TransitionScene.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {
const std::string kTickKey = "engine.transition.tick";
// Absorbs rounding in the summed frame times: with a duration of 0.5, an elapsed 0.4999995 already
// finishes.
constexpr double kTimeTolerance = 1e-6;

void restoreLayout(Scene* scene)
{
    if (!scene) return;
    scene->setVisible(true);
    scene->setPosition(Point());
    scene->setScale(1);
    scene->setRotation(0);
}
} // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene)
{
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr, "a transition needs an incoming scene");
    if (!scene || !Scene::init()) return false;
    duration_ = std::max(duration, 0.0f);
    inScene_ = scene;
    outScene_ = Director::getInstance()->getRunningScene();
    ENGINE_ASSERT(outScene_.get() != scene, "incoming and outgoing scenes are the same");
    // Treated as having no outgoing scene, so the same object is not entered and exited as both.
    if (outScene_.get() == scene) outScene_.reset();
    return true;
}

float TransitionScene::getProgress() const
{
    // Avoids dividing by zero; such a transition finishes on its first tick.
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    onProgress(0);
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void TransitionScene::tick(float dt)
{
    elapsed_ += dt;
    onProgress(getProgress());
    if (elapsed_ + kTimeTolerance >= duration_) finish();
}

void TransitionScene::onProgress(float) {}

void TransitionScene::finish()
{
    if (finished_) return;
    // Set before replaceScene because onExit and cleanup use it to tell a completed transition
    // from an interrupted one.
    finished_ = true;
    unschedule(kTickKey);
    restoreLayout(inScene_.get());
    restoreLayout(outScene_.get());
    if (outScene_) outScene_->setVisible(false);
    Director::getInstance()->replaceScene(inScene_.get());
}

void TransitionScene::onExit()
{
    Scene::onExit();
    if (outScene_) {
        outScene_->onExit();
        // Hidden for the transition's last frame only; a pushed-over scene comes back on pop.
        outScene_->setVisible(true);
    }
    if (finished_) {
        inScene_->onEnterTransitionDidFinish();
    } else {
        // Replaced before it ended: the incoming scene leaves the stage with it.
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (outScene_ && cleansUpOutScene_) outScene_->cleanup();
    // After a normal finish the incoming scene lives on as the replacement, so it is cleaned up
    // here only when the transition was cut short.
    if (!finished_) inScene_->cleanup();
}

void TransitionScene::visitScene(Scene* scene, const DrawContext& parent, float alphaScale)
{
    if (!scene) return;
    DrawContext context = parent;
    // Alphas multiply down the tree: a parent at 0.5 and a scene at 0.5 draw at 0.25.
    context.alphaScale = parent.alphaScale * std::clamp(alphaScale, 0.0f, 1.0f);
    scene->visit(context);
}

void TransitionScene::visit(const DrawContext& parent)
{
    if (!isVisible()) return;
    const DrawContext context = makeDrawContext(parent);
    // The scene visited last is drawn over the other.
    if (isInSceneOnTop()) {
        visitScene(outScene_.get(), context, outSceneAlpha());
        visitScene(inScene_.get(), context, inSceneAlpha());
    } else {
        visitScene(inScene_.get(), context, inSceneAlpha());
        visitScene(outScene_.get(), context, outSceneAlpha());
    }
}

} // namespace engine
