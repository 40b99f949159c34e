/*
 * Keeps the scene tree: ownership of children, placement, life-cycle hooks, timers and drawing. A
 * parent retains its children and keeps them sorted by z order, which lets visit draw back to
 * front in one pass; parent_ is a plain back pointer. Entering the stage sets running_ and resumes
 * the node's timers and actions, leaving pauses them, and cleanup removes them for good. Hooks
 * pass down the tree over a snapshot of the children, because they may change the tree themselves.
 * Transforms and opacity are worked out on demand from the parent chain, with nothing cached.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One counter serves the whole program, so a later insertion gets a higher number whichever parent
// it is made under.
unsigned long long nextOrderOfArrival()
{
    static unsigned long long counter = 0;
    return ++counter;
}

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }

// Clamping the factor keeps the result within 0 to 255. An opacity of 200 with a factor of 128/255
// gives 100.39, rounded to 100.
std::uint8_t scaledOpacity(std::uint8_t opacity, float factor)
{
    const float value = std::round(static_cast<float>(opacity) * std::clamp(factor, 0.0f, 1.0f));
    return static_cast<std::uint8_t>(value);
}

} // namespace

Node::Node() = default;

Node::~Node()
{
    for (Node* child : children_) {
        // A child may outlive this node through another reference, so its back pointer is cleared
        // before the release.
        child->parent_ = nullptr;
        child->release();
    }
    if (userObject_) userObject_->release();
    // The scheduler and the action manager remember paused targets by address.
    scheduler()->unscheduleAllForTarget(this);
    actionManager()->resumeTarget(this);
}

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

// ---- tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag)
{
    ENGINE_ASSERT(child != nullptr, "null child");
    if (!child) return;
    ENGINE_ASSERT(child->parent_ == nullptr, "child already has a parent");
    // Where the assertion is compiled out, the call is ignored: a child must be removed from its
    // old parent first.
    if (child->parent_) return;
    ENGINE_ASSERT(child != this, "a node cannot be its own child");
    if (child == this) return;

    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    // Inserted before the hooks run, so onEnter finds the child in its place in the tree.
    insertChild(child, zOrder);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder)
{
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // upper_bound puts the newcomer behind its equals: adding z 0 to children with z -1, 0, 0, 2
    // inserts at index 3, so it is drawn after the other zeros.
    const auto position = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                           [](int z, const Node* node) { return z < node->zOrder_; });
    children_.insert(position, child);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Kept alive through the exit hooks, which may release the last outside reference.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Looked up after the hooks, since they may have shifted the other children.
    const auto position = std::find(children_.begin(), children_.end(), child);
    if (position != children_.end()) {
        children_.erase(position);
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (!child) {
        log("removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Reads the list afresh on each round because exit hooks may change it.
void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->parent_ != this) return;
    // The child is known to be in the list because its parent is this node. Moving it runs no
    // life-cycle hooks and keeps its reference; even with an unchanged z order it ends up behind
    // its equals.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    insertChild(child, zOrder);
}

// Looks at direct children, not deeper. When several share a tag, the first in drawing order is
// returned.
Node* Node::getChildByTag(int tag) const
{
    const auto found = std::find_if(children_.begin(), children_.end(), [tag](const Node* n) { return n->tag_ == tag; });
    return found == children_.end() ? nullptr : *found;
}

void Node::setZOrder(int zOrder)
{
    if (parent_)
        parent_->reorderChild(this, zOrder);
    else
        zOrder_ = zOrder;
}

template <typename Visitor>
void Node::forEachChildSnapshot(Visitor visitor)
{
    // Hooks may add or remove children; each child of the snapshot still here is visited once.
    std::vector<Node*> snapshot = children_;
    // The extra references keep snapshot entries valid while a hook removes them from the tree.
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot)
        if (child->parent_ == this) visitor(child);
    for (Node* child : snapshot) child->release();
}

// ---- geometry ----

void Node::setPosition(const Point& position) { position_ = position; }

void Node::setAnchorPoint(const Point& anchor) { anchorPoint_ = anchor; }

Point Node::getAnchorPointInPoints() const
{
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) { contentSize_ = size; }

void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; }

void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }

void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }

void Node::setRotation(float degrees) { rotation_ = degrees; }

void Node::setUserObject(Ref* object)
{
    // Retaining first makes it harmless to set the same object again.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

void Node::ignoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }

// In the parent's coordinates, from this node's own content size; children that stick out do not
// count.
Rect Node::getBoundingBox() const
{
    return nodeToParentTransform().apply(Rect(Point(), contentSize_));
}

// Moves the anchor to the origin, scales, rotates, then moves to the position. With size 100x50,
// anchor (0.5, 0.5), position (200, 100) and scale 2, the corner (0, 0) goes to (-50, -25), (-100,
// -50) and lastly (100, 50). Ignoring the anchor adds it back at the end, which gives (150, 75).
AffineTransform Node::nodeToParentTransform() const
{
    const Point anchor = getAnchorPointInPoints();
    const Point origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    AffineTransform transform = AffineTransform::translation(-anchor.x, -anchor.y);
    if (scaleX_ != 1 || scaleY_ != 1) transform = transform.concat(AffineTransform::scaling(scaleX_, scaleY_));
    if (rotation_ != 0) transform = transform.concat(AffineTransform::rotation(rotation_));
    return transform.concat(AffineTransform::translation(origin.x, origin.y));
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().invert(); }

// Climbs to the root, applying the nearest transform first. The cost grows with depth, and the
// result holds until a node on the way moves.
AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform transform = nodeToParentTransform();
    for (const Node* node = parent_; node; node = node->parent_)
        transform = transform.concat(node->nodeToParentTransform());
    return transform;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().invert(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

// Measured from the anchor point: in a 100x50 node anchored at its centre, node point (50, 25)
// becomes (0, 0).
Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

// ---- colour ----

std::uint8_t Node::getDisplayedOpacity() const
{
    // The climb stops below the first parent that does not cascade. An opacity of 128 under a
    // displayed 128 gives 64.
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    return scaledOpacity(opacity_, static_cast<float>(parent_->getDisplayedOpacity()) / 255.0f);
}

// ---- life cycle ----

void Node::onEnter()
{
    // Set before the children are visited: a child that a hook adds is entered by addChild and is
    // missing from the snapshot, so this pass does not enter it again.
    running_ = true;
    resumeSchedulerAndActions();
    forEachChildSnapshot([](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish()
{
    forEachChildSnapshot([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart()
{
    forEachChildSnapshot([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit()
{
    // The reverse of onEnter: children leave while this node still counts as running, and its own
    // timers and actions are paused afterwards.
    forEachChildSnapshot([](Node* child) { child->onExit(); });
    pauseSchedulerAndActions();
    running_ = false;
}

void Node::cleanup()
{
    // Unlike the pause in onExit this cannot be undone by entering again; actions and timers must
    // be set up anew.
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildSnapshot([](Node* child) { child->cleanup(); });
}

// ---- actions ----

Action* Node::runAction(Action* action)
{
    ENGINE_ASSERT(action != nullptr, "null action");
    if (!action) return nullptr;
    // Off stage the action is added paused, and onEnter resumes it. The timers below follow the
    // same rule.
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, const_cast<Node*>(this)); }

std::size_t Node::getNumberOfRunningActions() const
{
    return actionManager()->getNumberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---- scheduling ----

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority)
{
    // The callback holds a bare pointer to this node and does not keep it alive, so the destructor
    // has to unschedule it.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(SchedulerCallback callback, const std::string& key, float interval, unsigned repeat, float delay)
{
    scheduler()->schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SchedulerCallback callback, const std::string& key, float delay)
{
    // The zeros are the interval and the repeat count, so the delay alone sets the time of the
    // call.
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(this, key); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(const_cast<Node*>(this), key); }

void Node::pauseSchedulerAndActions()
{
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// ---- drawing ----

DrawContext Node::makeDrawContext(const DrawContext& parent) const
{
    DrawContext context = parent;
    context.nodeToPixels = nodeToParentTransform().concat(parent.nodeToPixels);
    const bool cascades = parent_ && parent_->cascadeOpacity_;
    // A cascading parent passes on its drawn opacity, which already includes its ancestors.
    // Otherwise alphaScale applies, copied down unchanged with the context. The colour is not
    // inherited.
    const float inherited = cascades ? static_cast<float>(parent.opacity) / 255.0f : parent.alphaScale;
    context.opacity = scaledOpacity(opacity_, inherited);
    context.color = color_;
    return context;
}

void Node::visit(const DrawContext& parent)
{
    // Hides the whole subtree, as the children are reached from here alone.
    if (!visible_) return;
    const DrawContext context = makeDrawContext(parent);
    std::size_t index = 0;
    // Children with negative z are drawn behind the node. With z orders -1, 0 and 3 the loop stops
    // at index 1; the node draws itself, and the last loop goes on with 0 and 3. This relies on
    // children_ being sorted.
    for (; index < children_.size() && children_[index]->zOrder_ < 0; ++index) children_[index]->visit(context);
    draw(context);
    for (; index < children_.size(); ++index) children_[index]->visit(context);
}

void Node::draw(const DrawContext&) {}

} // namespace engine
