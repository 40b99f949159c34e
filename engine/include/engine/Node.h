#pragma once

#include "engine/DrawContext.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Action;
class Touch;

// A scene-graph node. Position is the anchor point's place in the parent (design points, y up);
// rotation is in degrees, clockwise. A parent retains its children and keeps them sorted by z,
// ties in order of arrival. The node is its own target in the director's scheduler and action
// manager; callbacks and actions of a node that is not on stage wait until it enters.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    ~Node() override;
    static Node* create();
    virtual bool init();

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    // The child moves behind the others of its new z, as if it had just arrived.
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Geometry.
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Changes the order among the parent's children as reorderChild does.
    void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }
    // When true, position places the node's bottom-left corner; the anchor stays the pivot
    // of rotation and scale.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // In the parent's space.
    Rect getBoundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    // World space is the design space of the root scene.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // Colour.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the displayed opacity of every cascading parent above.
    std::uint8_t getDisplayedOpacity() const;
    // When enabled, children draw with this node's displayed opacity multiplied in.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // Life cycle. Entering runs the node before its children; exiting runs the children first.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and callbacks of this node and of every descendant.
    virtual void cleanup();

    // Actions (the director's action manager, this node as target).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Scheduling (the director's scheduler, this node as target).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(SchedulerCallback callback, const std::string& key, float interval = 0,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
    void scheduleOnce(SchedulerCallback callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Of this node only, not of its children.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing: children of negative z, then this node, then the others.
    virtual void visit(const DrawContext& parent);
    // Draws nothing; drawing nodes override it.
    virtual void draw(const DrawContext& context);

protected:
    // The context this node draws with, derived from its parent's.
    DrawContext makeDrawContext(const DrawContext& parent) const;

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    template <typename Visitor>
    void forEachChildSnapshot(Visitor visitor);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    int zOrder_ = 0;
    unsigned long long orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    Color3B color_;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool ignoreAnchorPointForPosition_ = false;
};

} // namespace engine
