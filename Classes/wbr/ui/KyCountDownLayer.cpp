/*
 * Lays one large message over the screen and takes the touches meant for whatever is below.
 * Touches are handled one by one and swallowed once onTouchBegan claims them, so setVisible must
 * switch touch handling along with the picture.
 */
#include "wbr/ui/KyCountDownLayer.h"

#include "wbr/services/KyGameUtils.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/TouchDispatcher.h"

#include <climits>

namespace {

constexpr const char* kFontFile = "fonts/bpreplay.ttf";
constexpr float kFontSize = 40;
// Ahead of every other handler.
constexpr int kTouchPriority = INT_MIN + 1;

} // namespace

KyCountDownLayer* KyCountDownLayer::create() { return engine::createAutoreleased<KyCountDownLayer>(); }

bool KyCountDownLayer::init()
{
    if (!Layer::init()) return false;
    messageLabel = engine::Label::create("GO!", kFontFile, kFontSize);
    if (!messageLabel) return false;
    const KyGameUtils* utils = KyGameUtils::sharedInstance();
    const float labelHeight = messageLabel->getContentSize().height;
    // Makes the label half the screen high: a 48-high label on a 768-high screen is scaled by 8.
    // The scale is worked out once for "GO!" and kept for later messages.
    if (labelHeight > 0) messageLabel->setScale(utils->screenSize.height * 0.5f / labelHeight);
    messageLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    messageLabel->setPosition(utils->screenCentre);
    addChild(messageLabel.get());
    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    // Touches are on from creation, so an owner that wants the layer hidden at first must call
    // setVisible(false).
    setTouchEnabled(true);
    return true;
}

void KyCountDownLayer::setMessage(const char* text)
{
    messageLabel->setString(text ? text : "");
    messageLabel->setVisible(true);
}

void KyCountDownLayer::setVisible(bool visible)
{
    Layer::setVisible(visible);
    // onTouchBegan does not look at visibility; a hidden layer left enabled would still block the
    // screen.
    setTouchEnabled(visible);
}

bool KyCountDownLayer::onTouchBegan(engine::Touch*) { return true; }
