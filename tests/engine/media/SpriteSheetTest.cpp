/*
 * Writes sprite-sheet property lists and a blank 64 × 64 texture into a temporary folder, loads
 * them through SpriteFrameCache and checks the resulting frames and sprites. The folder is the
 * only search path, so sheets and textures are found by bare name. Frame and texture caches are
 * global and remember what was loaded, which is why they are emptied around the tests.
 */
#include "PvrTestFiles.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include "LogCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The frames text is a run of key and dict pairs and goes inside the frames dict, while the
// metadata lands beside it. Nothing is escaped, so the arguments must already be valid XML.
std::string plist(const std::string& frames, const std::string& metadata)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames
         + "</dict>" + metadata + "</dict></plist>";
}

std::string metadata(int format, const std::string& texture)
{
    return "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format)
         + "</integer><key>textureFileName</key><string>" + texture + "</string></dict>";
}

// The same trimmed, rotated frame in each key set: 28×26 of 32×32, offset {2,-2}.
const char* kFormat2Frame =
    "<key>coin.png</key><dict><key>frame</key><string>{{10,4},{28,26}}</string><key>offset</key><string>{2,-2}</string>"
    "<key>rotated</key><true/><key>sourceColorRect</key><string>{{4,5},{28,26}}</string>"
    "<key>sourceSize</key><string>{32,32}</string></dict>";
// These rectangles contain spaces, as in "{ 2,-2 }", and must still parse to the same numbers. The
// alias is a second name for the same frame.
const char* kFormat3Frame =
    "<key>coin.png</key><dict><key>textureRect</key><string>{{10, 4},{28, 26}}</string><key>textureRotated</key><true/>"
    "<key>spriteOffset</key><string>{ 2,-2 }</string><key>spriteSize</key><string>{28,26}</string>"
    "<key>spriteSourceSize</key><string>{32,32}</string>"
    "<key>aliases</key><array><string>coin_alias.png</string></array></dict>";
// Here each number has its own key, as real or integer, and no key tells of rotation. The original
// width is −32 and the test expects 32, so the sign has to be dropped.
const char* kFormat0Frame =
    "<key>coin.png</key><dict><key>x</key><real>10</real><key>y</key><integer>4</integer>"
    "<key>width</key><integer>28</integer><key>height</key><integer>26</integer>"
    "<key>offsetX</key><real>2</real><key>offsetY</key><real>-2</real>"
    "<key>originalWidth</key><integer>-32</integer><key>originalHeight</key><integer>32</integer></dict>";

class SpriteSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->reset();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        // 64 × 64 pixels of 4 bytes, all 255. The tests look at frame geometry, so the picture
        // needs only a valid size.
        dir.write("sheet.pvr.ccz", pvr_test_files::asString(pvr_test_files::ccz(
                                       pvr_test_files::pvrV2(0x12, 32, 64, 64, pvr_test_files::Bytes(64 * 64 * 4, 255)))));
        FileUtils::getInstance().setSearchPaths({dir.path().string()});
    }
    void TearDown() override
    {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        // One test raises the factor to 2, which would otherwise halve the sizes seen by later
        // tests.
        Director::getInstance()->setContentScaleFactor(1);
        FileUtils::getInstance().setSearchPaths({});
    }

    testing_support::TempDir dir;
};

} // namespace

TEST_F(SpriteSheetTest, EveryFormatGivesTheSameTrimmedRotatedFrame)
{
    const std::vector<std::tuple<const char*, const char*, int>> cases = {
        {"format 0", kFormat0Frame, 0},
        {"format 2", kFormat2Frame, 2},
        {"format 3", kFormat3Frame, 3},
        // Seen in the wild: format-2 keys under format number 3.
        {"format 2 keys labelled 3", kFormat2Frame, 3},
    };
    for (const auto& [name, frame, format] : cases) {
        SCOPED_TRACE(name);
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        // The cache remembers loaded sheets by name. Each case rewrites the same sheet.plist,
        // which would not be read again without this.
        cache->removeSpriteFrames();
        dir.write("sheet.plist", plist(frame, metadata(format, "sheet.pvr.ccz")));
        cache->addSpriteFramesWithFile("sheet.plist");
        SpriteFrame* coin = cache->spriteFrameByName("coin.png");
        ASSERT_NE(coin, nullptr);
        // The rectangle keeps the size as written, 28 × 26, even for a rotated frame: width and
        // height are not swapped here.
        EXPECT_EQ(coin->getRectInPixels(), Rect(10, 4, 28, 26));
        // The format 0 case has no rotation key, so its frame counts as upright.
        EXPECT_EQ(coin->isRotated(), format != 0);
        EXPECT_EQ(coin->getOffsetInPixels(), Point(2, -2));
        EXPECT_EQ(coin->getOriginalSizeInPixels(), Size(32, 32));
        EXPECT_EQ(coin->getTexture()->getPixelsWide(), 64);
    }
}

TEST_F(SpriteSheetTest, SpritePlacesATrimmedFrameInsideItsUntrimmedBox)
{
    dir.write("sheet.plist", plist(kFormat2Frame, metadata(2, "sheet.pvr.ccz")));
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("coin.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    // (32 − 28) / 2 + 2 across; (32 − 26) / 2 − 2 up from the bottom.
    EXPECT_EQ(sprite->getOffsetPosition(), Point(4, 1));
    sprite->setFlipX(true);
    // Mirroring negates the horizontal offset: (32 − 28) / 2 − 2 = 0. The vertical place stays at
    // 1.
    EXPECT_EQ(sprite->getOffsetPosition(), Point(0, 1));
    // Flipping belongs to the sprite and does not change which frame it shows.
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("coin.png")));

    // The factor is set before the second sprite is made: its 32 pixels then measure 32 / 2 = 16
    // points.
    Director::getInstance()->setContentScaleFactor(2);
    Sprite* halfSize = Sprite::createWithSpriteFrameName("coin.png");
    EXPECT_EQ(halfSize->getContentSize(), Size(16, 16));
}

TEST_F(SpriteSheetTest, AliasesResolveAndRemovingTheSheetDropsFramesAndAliases)
{
    dir.write("sheet.plist", plist(kFormat3Frame, metadata(3, "sheet.pvr.ccz")));
    // This sheet shares the texture with the first one. It shows that removal goes by the sheet's
    // own frames and does not take every frame on that texture.
    dir.write("other.plist", plist("<key>other.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>",
                                   metadata(2, "sheet.pvr.ccz")));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("sheet.plist");
    cache->addSpriteFramesWithFile("other.plist");
    // Compares pointers: an alias leads to the same frame object, not to a copy.
    EXPECT_EQ(cache->spriteFrameByName("coin_alias.png"), cache->spriteFrameByName("coin.png"));

    cache->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(cache->spriteFrameByName("coin.png"), nullptr);
    EXPECT_EQ(cache->spriteFrameByName("coin_alias.png"), nullptr);
    EXPECT_NE(cache->spriteFrameByName("other.png"), nullptr);
    // Forgotten, so it loads again.
    cache->addSpriteFramesWithFile("sheet.plist");
    EXPECT_NE(cache->spriteFrameByName("coin.png"), nullptr);
}

TEST_F(SpriteSheetTest, BadSheetsLogAndAddNothing)
{
    dir.write("notexture.plist", plist(kFormat2Frame, metadata(2, "missing.pvr.ccz")));
    // Breaks off with its elements still open, so it cannot be parsed as a whole.
    dir.write("broken.plist", "<plist><dict><key>frames</key>");
    // The x where a number belongs spoils only the first frame. The valid coin frame after it
    // shows whether loading carries on.
    dir.write("badframe.plist", plist("<key>bad.png</key><dict><key>frame</key><string>{{1,2},{x,4}}</string></dict>"
                                      + std::string(kFormat2Frame),
                                      metadata(2, "sheet.pvr.ccz")));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    testing_support::LogCapture log;
    cache->addSpriteFramesWithFile("notexture.plist");
    cache->addSpriteFramesWithFile("broken.plist");
    cache->addSpriteFramesWithFile("absent.plist");
    // Checked before the last sheet is loaded, because that one does add a frame.
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_TRUE(log.contains("texture missing.pvr.ccz not found"));
    EXPECT_TRUE(log.contains("Sprite sheet not found: absent.plist"));

    cache->addSpriteFramesWithFile("badframe.plist");
    EXPECT_TRUE(log.contains("bad.png is malformed"));
    EXPECT_EQ(cache->spriteFrameByName("bad.png"), nullptr);
    // One bad frame is logged and skipped, and the rest of its sheet is still usable.
    EXPECT_NE(cache->spriteFrameByName("coin.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
}
