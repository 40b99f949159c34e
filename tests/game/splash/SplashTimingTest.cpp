/*
 * Follows the splash through its timeline in engine time, with looks at 1 s, 3.85 s and 4.05 s.
 * The first checks the layout and a fade that is half done, the second full pictures with no
 * assets manager yet, the third that the manager has appeared.
 */
#include "SceneStage.h"

#include "wbr/app/GameApplication.h"
#include "wbr/app/KyFrameworkState.h"
#include "wbr/screens/SplashLayer.h"
#include "wbr/ui/KyScene.h"

#include "engine/LayerColor.h"
#include "engine/Sprite.h"

#include <cstdint>

namespace {

// The start of a PNG file up to its size: enough for the headless picture decoder.
std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    // The literal contains zero bytes, so its length is given; without it the string would end at
    // the first of them.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Each number takes four bytes, highest first: 300 becomes 00 00 01 2C.
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

using SplashTimingTest = SceneStage;

TEST_F(SplashTimingTest, PicturesFadeInOverTheColourAndTheCheckStartsAtFourSeconds)
{
    temp.write("resources/vlow/ui/splash/splash.png", pngHeader(300, 192));
    temp.write("resources/vlow/ui/splash/logo.png", pngHeader(128, 64));
    director()->setFrameSize({640, 384});
    KyFrameworkState::sharedFrameworkState()->setContentBaseUrl("");
    GameApplication application;
    application.applicationDidFinishLaunching();
    runFor(1);

    auto* splash = dynamic_cast<SplashLayer*>(dynamic_cast<KyScene*>(director()->getRunningScene())->getMainLayer());
    ASSERT_NE(splash, nullptr);
    // The casts below go by position, so the order of the children matters: colour, picture, logo.
    ASSERT_EQ(splash->getChildrenCount(), 3u);
    auto* background = dynamic_cast<engine::LayerColor*>(splash->getChildren()[0]);
    auto* picture = dynamic_cast<engine::Sprite*>(splash->getChildren()[1]);
    auto* logo = dynamic_cast<engine::Sprite*>(splash->getChildren()[2]);
    ASSERT_TRUE(background && picture && logo);
    EXPECT_EQ(background->getColor(), (engine::Color3B{255, 193, 2}));
    EXPECT_EQ(background->getOpacity(), 255);
    // The picture fills the screen height, the logo 40% of its width; both at the centre.
    EXPECT_FLOAT_EQ(picture->getScale(), 384.0f / 192);
    // Both scales come to 2: 384 / 192 for the picture and 256 / 128 for the logo.
    EXPECT_FLOAT_EQ(logo->getScale(), 640 * 0.4f / 128);
    EXPECT_EQ(logo->getPosition(), engine::Point(320, 192));
    // One second in, the fade is at about half of 255; the margin of 3 allows for whole frames.
    EXPECT_NEAR(picture->getOpacity(), 128, 3);

    // Stops at 3.85 s; the next step ends at 4.05 s, so the two looks enclose the four-second
    // mark.
    runFor(2.85f);
    EXPECT_EQ(picture->getOpacity(), 255);
    EXPECT_EQ(splash->getAssetsManager(), nullptr);
    runFor(0.2f);
    EXPECT_NE(splash->getAssetsManager(), nullptr);
}

} // namespace
