#include "wbr/gameplay/AutoplayBot.h"

#include "wbr/gameplay/GamePlayLayerHalloween.h"
#include "wbr/gameplay/GameState.h"

#include <cstdlib>

int AutoplayBot::nextSwipe(const GamePlayLayerHalloween& layer)
{
    if (GameState::sharedGameState()->getState() != kStatePlaying) return 0;
    if (layer.isTutorialShowing() || layer.isActionRunning() || layer.isFlapPending()) return 0;
    float distance = 0;
    const Prop* nearest = layer.nearestWaitingProp(&distance);
    if (!nearest) return 0;
    const GamePlayLayerHalloween::SwipeWindow window = GamePlayLayerHalloween::swipeWindowFor(nearest->getType());
    if (window.directionBit == 0 || distance > window.tooEarlyAbove || distance < window.tooLateBelow) return 0;
    if (decidedFor_ != nearest) {
        decidedFor_ = nearest;
        answer_ = static_cast<double>(lrand48() % 10000) / 10000.0 < skill_;
    }
    return answer_ ? window.directionBit : 0;
}
