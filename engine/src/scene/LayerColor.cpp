/*
 * Draws a rectangle of one colour, as large as the node's content size. The colour is split on the
 * way in: its RGB part becomes the node colour and its alpha the node opacity, so both can be
 * changed or inherited like those of other nodes. Drawing puts them together again from the
 * context.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color)
{
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color)) {
        // Not autoreleased yet, so the failed layer is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() { return initWithColor(Color4B{0, 0, 0, 0}); }

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size winSize = Director::getInstance()->getWinSize();
    return initWithColor(color, winSize.width, winSize.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Names the base class on purpose: plain init() is overridden above and would lead straight
    // back here. It also sets the window size, so the requested size has to follow it.
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(const DrawContext& context)
{
    const Size size = getContentSize();
    if (!context.renderer || context.opacity == 0 || size.width <= 0 || size.height <= 0) return;
    const Color4B color{context.color.r, context.color.g, context.color.b, context.opacity};
    const Point corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    // Corners run lower left, lower right, upper left, upper right; v is 1 along the bottom edge
    // because texture rows count down from the top.
    const Point texCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    Quad quad;
    for (int i = 0; i < 4; ++i) quad.corners[i] = {context.nodeToPixels.apply(corners[i]), texCoords[i], color};
    context.renderer->drawQuad(TextureHandle{}, quad, BlendMode::kAlpha);
}

} // namespace engine
