/*
 * Shakes a node by giving it a fresh random position on each update. Each one is measured from the
 * position saved at the start, so the jolts do not add up.
 */
#include "wbr/screens/ShakeAction.h"

#include "engine/Node.h"

#include <cmath>
#include <cstdlib>

float fgRangeRand(float lo, float hi)
{
    // lrand48 yields 0 to 2^31 - 1, so scaling by 2^-31 gives a value from 0 up to but not
    // including 1.
    const double unit = static_cast<double>(lrand48()) * std::ldexp(1.0, -31);
    const float value = static_cast<float>(lo + (hi - lo) * unit);
    // Rounding to float may land on hi itself; the range is half-open.
    return value < hi ? value : std::nextafter(hi, lo);
}

ShakeAction* ShakeAction::actionWithDuration(float duration, float strengthX, float strengthY)
{
    auto* shake = new ShakeAction();
    shake->initWithDuration(duration);
    shake->strengthX = strengthX;
    shake->strengthY = strengthY;
    shake->autorelease();
    return shake;
}

ShakeAction* ShakeAction::actionWithDuration(float duration, float strength)
{
    return actionWithDuration(duration, strength, strength);
}

void ShakeAction::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    // Saved on each start, so a reused action shakes around the target's current place.
    startPosition = target->getPosition();
}

void ShakeAction::update(float)
{
    if (engine::Node* target = getTarget())
        target->setPosition(startPosition + engine::Point(fgRangeRand(-strengthX, strengthX),
                                                          fgRangeRand(-strengthY, strengthY)));
}

void ShakeAction::stop()
{
    // Must come before the base stop, while the target is still known.
    if (engine::Node* target = getTarget()) target->setPosition(startPosition);
    ActionInterval::stop();
}

ShakeAction* ShakeAction::clone() const { return actionWithDuration(getDuration(), strengthX, strengthY); }
