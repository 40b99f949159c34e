/*
 * Runs the shake action on a node for 40 frames, once with equal and once with unequal strengths,
 * and holds each frame's offset against the strength of its own axis.
 */
#include "ScreenStage.h"

#include "wbr/screens/ShakeAction.h"

#include <cmath>

class Shake : public ScreenStage {};

TEST_F(Shake, StaysWithinItsStrengthAndEndsExactlyAtTheStart)
{
    const std::pair<float, float> strengths[] = {{5, 5}, {8, 1}};
    for (const auto& [strengthX, strengthY] : strengths) {
        SCOPED_TRACE(strengthX);
        engine::Node* node = engine::Node::create();
        // Both coordinates are exact in a float, so the final equality check is strict without
        // being blurred by the start value.
        const engine::Point start(123.25f, 45.5f);
        node->setPosition(start);
        show(node);
        node->runAction(ShakeAction::actionWithDuration(0.5f, strengthX, strengthY));
        bool moved = false;
        for (int frame = 0; frame < 40; ++frame) {
            tick();
            const engine::Point at = node->getPosition();
            EXPECT_LE(std::abs(at.x - start.x), strengthX);
            EXPECT_LE(std::abs(at.y - start.y), strengthY);
            // Without this, an action that does nothing would meet every limit above.
            moved = moved || at != start;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getPosition(), start);
    }
}
