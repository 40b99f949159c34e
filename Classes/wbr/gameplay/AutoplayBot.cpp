/*
 * Decides once per obstacle whether to answer it, then repeats that decision on later frames while
 * the obstacle stays inside its swipe window. Outside play, or while a tutorial, an action or a
 * pending flap is under way, it gives no swipe.
 */
#include "wbr/gameplay/AutoplayBot.h"

#include "wbr/gameplay/GamePlayLayerHalloween.h"
#include "wbr/gameplay/GameState.h"

int AutoplayBot::nextSwipe(const GamePlayLayerHalloween& layer)
{
    if (GameState::sharedGameState()->getState() != kStatePlaying) return 0;
    if (layer.isTutorialShowing() || layer.isActionRunning() || layer.isFlapPending()) return 0;
    float distance = 0;
    const Prop* nearest = layer.nearestWaitingProp(&distance);
    if (!nearest) return 0;
    const GamePlayLayerHalloween::SwipeWindow window = GamePlayLayerHalloween::swipeWindowFor(nearest->getType());
    if (window.directionBit == 0 || distance > window.tooEarlyAbove || distance < window.tooLateBelow) return 0;
    // A recycled obstacle may come back at the same address, but never further left than before.
    if (decidedFor_ != nearest || nearest->getPositionX() > decidedAtX_) {
        decidedFor_ = nearest;
        // The draw lies in 0 up to but not including 1, so skill 1 answers every obstacle and
        // skill 0 none.
        answer_ = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < skill_;
    }
    decidedAtX_ = nearest->getPositionX();
    return answer_ ? window.directionBit : 0;
}
