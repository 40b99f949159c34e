/*
 * Returns the chosen scheduler, or the director's when it is null.
 */
#include "network/EngineThread.h"

#include "engine/Director.h"

namespace engine::network {

Scheduler* engineThreadScheduler(Scheduler* chosen)
{
    return chosen ? chosen : Director::getInstance()->getScheduler();
}

} // namespace engine::network
