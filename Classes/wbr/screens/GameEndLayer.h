#pragma once

#include "wbr/ui/KyLayer.h"

#include "engine/MenuItem.h"

#include <string>

namespace engine {
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
} // namespace engine

// z-order base of the end screen's nodes; each is added one above it.
extern int layerZIndex;

// The end-of-game screen: submits the scores and slides in the score panel with the medal,
// the restart button and the message that says how the game was lost.
class GameEndLayer : public KyLayer {
public:
    static GameEndLayer* create();

    bool init() override;

    void addDisplayStuff();
    void addScoresAndMedal(engine::Sprite* background);
    bool addMedal(engine::Sprite* background, const engine::Point& point);
    void addButtons(engine::Node* panel, float y);
    engine::MenuItemSprite* addSmallButton(const std::string& normalFrame, const std::string& selectedFrame,
                                           engine::MenuCallback handler, const engine::Point& anchor,
                                           const engine::Point& position);
    void updateLeftSideMessage();

    void shareTapped();
    void restartTapped();

    // Frame of the medal that a best score earns.
    static const char* medalFrameForTopScore(int topScore);

private:
    GameEndLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
