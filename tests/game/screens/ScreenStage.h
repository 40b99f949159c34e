/*
 * Puts one node on a running scene and answers questions about what it displays. Setup extends the
 * base stage with the sheet's frames and a device backend that writes into a vector of the
 * fixture; teardown takes the backend away before the base stage goes. A test calls show(), which
 * also runs one frame, and then uses the static helpers to measure a node's box in scene points or
 * to search its subtree for a frame or a text.
 */
#pragma once

#include "GameStage.h"

#include "wbr/services/KyGameUtils.h"

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <memory>
#include <utility>
#include <vector>

// Keeps the native message boxes instead of showing them.
class RecordingDevice : public engine::DeviceBackend {
public:
    using Message = std::pair<std::string, std::string>;
    // The vector is borrowed, not owned. It has to outlive this backend, so TearDown() drops the
    // backend while the fixture's member still exists.
    explicit RecordingDevice(std::vector<Message>* shown) : shown_(shown) {}
    std::string languageCode() const override { return "en"; }
    void showMessageBox(const std::string& title, const std::string& message) override
    {
        shown_->emplace_back(title, message);
    }

private:
    std::vector<Message>* shown_;
};

// A screen on the game stage, with the sheet's frames, a switchable network and recorded message boxes.
class ScreenStage : public GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        // The bare file name resolves through the search paths that the base setup installs, so
        // that setup has to run first.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameplay.plist");
        engine::Device::setBackend(std::make_unique<RecordingDevice>(&messageBoxes));
    }
    void TearDown() override
    {
        engine::Device::setBackend(nullptr);
        GameStage::TearDown();
    }

    void setNetwork(bool connected)
    {
        // The base setup answers false for this method. The flag is captured by value, so a later
        // change needs another call.
        host->setBoolHandler("isNetworkConnected", "()Z",
                             [connected](const NativeHost::Arguments&) { return connected; });
    }

    // Puts the node alone on the running scene, so that its menus take touches.
    void show(engine::Node* node)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        engine::Director::getInstance()->replaceScene(scene);
        tick();
    }

    static engine::Size window() { return KyGameUtils::sharedInstance()->screenSize; }

    // A node's box in scene points (the screens are laid out unscaled).
    static engine::Rect boxInScene(const engine::Node* node)
    {
        const engine::Rect box = node->getBoundingBox();
        const engine::Node* parent = node->getParent();
        // A bounding box is in its parent's coordinates, so the origin goes through the parent; a
        // node without one is taken as already in scene points. The size is passed on unconverted,
        // which holds only while no ancestor is scaled or rotated.
        const engine::Point origin = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
        return engine::Rect(origin, box.size);
    }

    static engine::Point centreInScene(const engine::Node* node)
    {
        const engine::Rect box = boxInScene(node);
        return engine::Point(box.getMidX(), box.getMidY());
    }

    static bool showsFrame(const engine::Node* node, const std::string& frameName)
    {
        // If the lookup gives null, no sprite can match and the whole search ends in false.
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (sprite && frame && sprite->isFrameDisplayed(frame)) return true;
        for (const engine::Node* child : node->getChildren())
            if (showsFrame(child, frameName)) return true;
        return false;
    }

    // Walks the subtree depth first, the given node included. The text has to match in full, and
    // visibility is not looked at.
    static int countLabels(const engine::Node* node, const std::string& text)
    {
        int found = 0;
        if (auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString() == text) ++found;
        for (const engine::Node* child : node->getChildren()) found += countLabels(child, text);
        return found;
    }

    std::vector<RecordingDevice::Message> messageBoxes;
};
