/*
 * Fits a sprite into boxes through a table of modes and compares the resulting scales. Stretch
 * scales each axis by itself, 100 / 20 = 5 across and 100 / 40 = 2.5 down; aspect fit takes the
 * smaller of the two ratios for both axes, aspect fill the larger.
 */
#include "SceneStage.h"

#include "wbr/ui/KyScaleableSprite.h"

#include "engine/TextureCache.h"

namespace {

using KyScaleableSpriteTest = SceneStage;

TEST_F(KyScaleableSpriteTest, ScalesIntoTheBoxByMode)
{
    struct Case {
        engine::Size box;
        int mode;
        float scaleX;
        float scaleY;
    };
    // The picture is 20 × 40 points.
    const Case cases[] = {
        {{100, 100}, KyScaleFitStretch, 5, 2.5f},    {{100, 100}, KyScaleFitAspectFit, 2.5f, 2.5f},
        {{100, 100}, KyScaleFitAspectFill, 5, 5},    {{10, 100}, KyScaleFitAspectFit, 0.5f, 0.5f},
        {{10, 100}, KyScaleFitAspectFill, 2.5f, 2.5f}, {{100, 100}, 7, 0.7f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.width << "x" << c.box.height << " mode " << c.mode);
        KyScaleableSprite* sprite = KyScaleableSprite::create();
        ASSERT_TRUE(sprite->initWithTexture(engine::TextureCache::getInstance()->addImage("button.png")));
        // Start from scales that no fitting mode in the table yields, so the row with mode 7 shows
        // that an unknown mode leaves both untouched.
        sprite->setScaleX(0.7f);
        sprite->setScaleY(0.3f);
        sprite->scaleToSize(c.box, static_cast<KyScaleFit>(c.mode));
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scaleY);
    }
}

} // namespace
