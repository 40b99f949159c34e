/*
 * Makes pausing and resuming depend on canLayerPause(), and removes the layer's observers before
 * the base class handles the exit.
 */
#include "wbr/ui/KyLayer.h"

#include "engine/NotificationCenter.h"

void KyLayer::pauseLayer()
{
    if (canLayerPause()) pauseSchedulerAndActions();
}

void KyLayer::resumeLayer()
{
    if (canLayerPause()) resumeSchedulerAndActions();
}

void KyLayer::onExit()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
}
