/*
 * Scales a sprite to a box by comparing the width-to-height ratios of box and picture.
 */
#include "wbr/ui/KyScaleableSprite.h"

KyScaleableSprite* KyScaleableSprite::create() { return engine::createAutoreleased<KyScaleableSprite>(); }

void KyScaleableSprite::scaleToSize(const engine::Size& size, KyScaleFit fit)
{
    const engine::Size& content = getContentSize();
    // An empty sprite or box has no ratio to scale by.
    if (content.width <= 0 || content.height <= 0 || size.height <= 0) return;
    const float widthRatio = size.width / content.width;
    const float heightRatio = size.height / content.height;
    // A 200 × 100 picture in a 300 × 300 box has ratios 1.5 and 3, and the box is not wider: fit
    // takes 1.5 (300 × 150), fill takes 3 (600 × 300).
    const bool boxIsWider = size.width / size.height > content.width / content.height;
    switch (fit) {
    case KyScaleFitStretch:
        setScaleX(widthRatio);
        setScaleY(heightRatio);
        break;
    case KyScaleFitAspectFit: setScale(boxIsWider ? heightRatio : widthRatio); break;
    case KyScaleFitAspectFill: setScale(boxIsWider ? widthRatio : heightRatio); break;
    default: break; // an unknown mode keeps the scales
    }
}
