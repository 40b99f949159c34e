/*
 * Draws real scenes through a headless SdlRenderer into a 256 × 256 frame, reads the pixels back
 * and compares them with colours worked out by hand or taken from source pictures. The fixture
 * installs the renderer, image decoder, font rasterizer and an empty scene, and each test adds
 * nodes, draws a frame and samples it with y counted upwards. Renderer statistics tell whether a
 * quad went out as a plain copy or as geometry. All of these services are global, so the teardown
 * undoes them.
 */
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontRasterizer.h"
#include "engine/ImageDecoder.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/sdl/SdlRenderer.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

using Rgb = std::array<int, 3>;

constexpr float kFrameSide = 256;

class SdlDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from a clean director, since the singleton carries over from earlier tests.
        Director::getInstance()->reset();
        auto renderer = SdlRenderer::createHeadless(Size(kFrameSide, kFrameSide));
        ASSERT_NE(renderer, nullptr);
        // The plain pointer is taken before the move, because the director owns the renderer from
        // then on. It stays usable until TearDown replaces the renderer.
        sdl = renderer.get();
        Director::getInstance()->setRenderer(std::move(renderer));
        ImageDecoder::setCurrent(std::make_unique<SdlImageDecoder>());
        FontRasterizer::setCurrent(std::make_unique<SdlFontRasterizer>());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        // Scene, frames and textures are let go while the renderer is still installed, because
        // textures hold handles that came from it. The renderer goes after them.
        Director::getInstance()->reset();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        Director::getInstance()->setRenderer(nullptr);
        FontRasterizer::setCurrent(nullptr);
        ImageDecoder::setCurrent(nullptr);
        FileUtils::getInstance().setSearchPaths({});
    }

    // Draws the scene and reads the frame back (rows top to bottom).
    Image drawFrame()
    {
        Director::getInstance()->mainLoop(0);
        Image frame;
        EXPECT_TRUE(sdl->readPixels(frame));
        return frame;
    }
    // (x, y) in frame pixels with y up, as nodes are placed.
    static Rgb at(const Image& frame, int x, int yUp)
    {
        // Image rows run downwards: in a frame 256 high, yUp 0 is row 255 and yUp 100 is row 155.
        const int y = frame.height - 1 - yUp;
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 4;
        return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
    }
    static Texture2D* solid(int width, int height, std::array<std::uint8_t, 4> rgba)
    {
        Image image;
        image.width = width;
        image.height = height;
        for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), rgba.begin(), rgba.end());
        // Set by hand because the picture is assembled here and no decoder has filled the flag in.
        image.hasTransparency = rgba[3] != 255;
        return Texture2D::createWithImage(image);
    }

    SdlRenderer* sdl = nullptr;
    Scene* scene = nullptr;
};

// Decodes the picture directly, without the texture cache or renderer, to give an independent
// reference. The && skips decoding when the file could not be read. A failure is recorded but does
// not stop the caller.
Image decodeFile(const std::filesystem::path& path)
{
    bool ok = false;
    const auto bytes = FileUtils::getInstance().getFileData(path.string(), &ok);
    DecodedImage decoded;
    EXPECT_TRUE(ok && SdlImageDecoder().decode(bytes, path.string(), decoded)) << path;
    return decoded.image;
}

} // namespace

TEST_F(SdlDrawingTest, SheetFramesLandTheSourcePicturesPixels)
{
    const std::filesystem::path fixture = testing_support::sharedFixturesDir() / "sprite-sheet-and-shapes";
    // The fixture is shared and may not be there, in which case the test is skipped instead of
    // failing.
    if (testing_support::sharedFixturesDir().empty() || !std::filesystem::exists(fixture / "Sprites-hd.plist"))
        GTEST_SKIP() << "shared sprite-sheet fixture absent";
    FileUtils::getInstance().setSearchPaths({fixture.string()});
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Sprites-hd.plist");
    const char* names[] = {"bombButton1.png", "bombButton1Down.png", "pauseButtonDown.png",
                           "pauseButtonUp.png", "redSpaceship.png", "simpleStar.png"};
    constexpr int kLeft = 20;
    constexpr int kBottom = 30;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Leaves one sprite in the scene, so the counts of one copy and no geometry below belong
        // to it alone.
        scene->removeAllChildren();
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setPosition(kLeft, kBottom);
        scene->addChild(sprite);
        const Image frame = drawFrame();
        EXPECT_EQ(sdl->getStats().copies, 1u);
        EXPECT_EQ(sdl->getStats().geometries, 0u);

        // Drawn over black, a pixel shows the source colour multiplied by its alpha.
        const Image source = decodeFile(fixture / "sources" / name);
        // The sprite must take up the full size of the source picture. Stopping on a mismatch
        // keeps the loops below from comparing pixels that do not correspond.
        ASSERT_EQ(sprite->getContentSize(), Size(static_cast<float>(source.width), static_cast<float>(source.height)));
        int worst = 0;
        for (int y = 0; y < source.height; ++y) {
            for (int x = 0; x < source.width; ++x) {
                const std::uint8_t* s = &source.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) + static_cast<std::size_t>(x)) * 4];
                // Source rows count down and at() counts up, so row 0 is looked up at kBottom +
                // height − 1 and the last row at kBottom.
                const Rgb shown = at(frame, kLeft + x, kBottom + source.height - 1 - y);
                // For example, a channel of 200 with alpha 128 should show as 200 × 128 / 255 =
                // 100. Only the largest error is kept, which gives one check per picture instead
                // of one per pixel.
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(shown[c] - s[c] * s[3] / 255));
            }
        }
        // Leaves room for rounding in the blending and in the alpha conversions on the way.
        EXPECT_LE(worst, 3);
    }
}

TEST_F(SdlDrawingTest, QuadsGoAsCopiesUnlessTurnedOffTheAxes)
{
    struct Case {
        const char* name;
        float rotation;
        bool flip;
        std::size_t copies;
    };
    const Case cases[] = {{"upright", 0, false, 1}, {"flipped", 0, true, 1}, {"quarter turn", 90, false, 1},
                          {"half turn", 180, true, 1}, {"30 degrees", 30, false, 0}};
    // The reference held here keeps the texture alive when removeAllChildren drops the sprite of
    // the previous case.
    const RefPtr<Texture2D> texture = solid(32, 32, {255, 255, 255, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(100, 100);
        sprite->setRotation(c.rotation);
        sprite->setFlipX(c.flip);
        scene->addChild(sprite);
        const Image frame = drawFrame();
        EXPECT_EQ(sdl->getStats().quads, 1u);
        EXPECT_EQ(sdl->getStats().copies, c.copies);
        // The single quad is either a copy or geometry: at 30 degrees copies is 0, so one geometry
        // is expected.
        EXPECT_EQ(sdl->getStats().geometries, 1 - c.copies);
        EXPECT_EQ(at(frame, 100, 100), (Rgb{255, 255, 255}));
        // The square reaches 16 up from its centre at 100, and about 18.5 along this column when
        // turned by 30 degrees, so 125 is outside in every case.
        EXPECT_EQ(at(frame, 100, 125), (Rgb{0, 0, 0}));
    }
}

TEST_F(SdlDrawingTest, ColourOpacityAndClipTintAndCutThePicture)
{
    Sprite* sprite = Sprite::createWithTexture(solid(100, 100, {255, 255, 255, 255}));
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setColor(Color3B{255, 0, 0});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    Image frame = drawFrame();
    const Rgb tinted = at(frame, 50, 50);
    // White tinted red at opacity 128 over black gives 255 × 128 / 255 = 128, with 2 to spare for
    // rounding.
    EXPECT_NEAR(tinted[0], 128, 2);
    EXPECT_EQ(tinted[1], 0);

    // From here the renderer is driven directly, without the scene. The clip has to be pushed and
    // popped between beginFrame and endFrame, and the pixels are read once the frame has ended.
    sdl->beginFrame(Color4B{0, 0, 0, 255});
    sdl->pushClip(Rect(10, 10, 20, 20));
    Quad quad;
    // Corner order is bottom left, bottom right, top left, top right with y up. The quad fills the
    // whole frame, so whatever stays black was cut by the clip.
    const Point corners[4] = {{0, 0}, {256, 0}, {0, 256}, {256, 256}};
    for (int i = 0; i < 4; ++i) quad.corners[i] = {corners[i], Point(), Color4B{0, 255, 0, 255}};
    // An empty handle means no texture, so the corner colours alone paint the quad.
    sdl->drawQuad(TextureHandle(), quad, BlendMode::kAlpha);
    sdl->popClip();
    sdl->endFrame();
    ASSERT_TRUE(sdl->readPixels(frame));
    EXPECT_EQ(at(frame, 15, 15), (Rgb{0, 255, 0}));
    // The clip covers 10 to 30 on both axes: 15 is inside, 35 is past its right edge, and y 5
    // below is under its bottom edge.
    EXPECT_EQ(at(frame, 35, 15), (Rgb{0, 0, 0}));
    EXPECT_EQ(at(frame, 15, 5), (Rgb{0, 0, 0}));
}

TEST_F(SdlDrawingTest, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    // A 30×30 picture of nine 10×10 cells, each its own colour.
    Image image;
    // The division by 10 comes first and drops the remainder, so x 25 gives 2 × 100 = 200. Red
    // names the column, green the row.
    image.width = image.height = 30;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(x / 10 * 100), static_cast<std::uint8_t>(y / 10 * 100), 50, 255});
    image.hasTransparency = false;
    Texture2D* texture = Texture2D::createWithImage(image);
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30)));
    ASSERT_NE(panel, nullptr);
    // Until a preferred size is set, the panel is as large as its frame.
    EXPECT_EQ(panel->getContentSize(), Size(30, 30));
    panel->setPreferredSize(Size(150, 60));
    panel->setAnchorPoint(Point(0, 0));
    scene->addChild(panel);
    const Image frame = drawFrame();
    // y up: the picture's top row of cells is at the panel's top.
    EXPECT_EQ(at(frame, 5, 55), (Rgb{0, 0, 50}));
    EXPECT_EQ(at(frame, 145, 55), (Rgb{200, 0, 50}));
    EXPECT_EQ(at(frame, 5, 5), (Rgb{0, 200, 50}));
    EXPECT_EQ(at(frame, 75, 30), (Rgb{100, 100, 50}));
    // The last pixel of a left column that keeps its width of 10. The middle column takes up the
    // remaining 130 of the 150.
    EXPECT_EQ(at(frame, 9, 30), (Rgb{0, 100, 50}));
    EXPECT_EQ(at(frame, 145, 30), (Rgb{200, 100, 50}));
}

TEST_F(SdlDrawingTest, LabelLinesAlignInsideTheirWidth)
{
    const HorizontalAlignment alignments[] = {HorizontalAlignment::kLeft, HorizontalAlignment::kCenter,
                                              HorizontalAlignment::kRight};
    std::vector<std::pair<int, int>> inkSpans;
    for (HorizontalAlignment alignment : alignments) {
        scene->removeAllChildren();
        // The second line is much shorter than the width of 200, so its place shows the alignment.
        // The line break is explicit, which keeps the count at 2.
        Label* label = Label::create("wide line\nab", "", 20, Size(200, 0), alignment);
        ASSERT_EQ(label->getLineCount(), 2u);
        label->setAnchorPoint(Point(0, 0));
        label->setPosition(20, 20);
        scene->addChild(label);
        const Image frame = drawFrame();
        // Ink of the second ("ab") line: the label's lower half.
        int first = 1000, last = -1;
        for (int y = 22; y < 20 + static_cast<int>(label->getContentSize().height / 2); ++y)
            for (int x = 0; x < 256; ++x)
                if (at(frame, x, y)[0] > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_GE(last, first);
        inkSpans.emplace_back(first, last);
    }
    // The label spans x 20 to 220. Left-aligned ink must start within 5 of 20, centred ink must
    // have its middle near 120, and right-aligned ink must end within 5 of 220.
    EXPECT_LT(inkSpans[0].first, 20 + 5);
    EXPECT_NEAR((inkSpans[1].first + inkSpans[1].second) / 2.0, 120, 4);
    EXPECT_GT(inkSpans[2].second, 220 - 5);
}
