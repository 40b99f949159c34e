/*
 * Checks how TextureCache shares, releases, uploads and converts textures, using two tiny PVR
 * files in a temporary folder. A NullRenderer stands in for drawing and counts live uploads, so
 * the tests can follow handles without a screen. Textures are reference counted and new ones may
 * also be held by the autorelease pool, so the pool is drained where a test needs them really
 * gone.
 */
#include "PvrTestFiles.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NullRenderer.h"
#include "engine/TextureCache.h"

#include "LogCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace pvr_test_files;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(std::make_unique<NullRenderer>());
        TextureCache::getInstance()->removeAllTextures();
        // Half-transparent pixels, straight alpha.
        dir.write("a.pvr.ccz", asString(ccz(pvrV3(0x0808080861626772ull, 2, 2, Bytes(16, 100)))));
        dir.write("b.pvr", asString(pvrV3(0x0808080861626772ull, 4, 2, Bytes(32, 100))));
        FileUtils::getInstance().setSearchPaths({dir.path().string()});
    }
    void TearDown() override
    {
        // The textures go while the renderer that issued their handles is still installed.
        TextureCache::getInstance()->removeAllTextures();
        // The default format is static and would otherwise shape the textures of later tests.
        Texture2D::setDefaultPixelFormat(PixelFormat::kRGBA8888);
        FileUtils::getInstance().setSearchPaths({});
        Director::getInstance()->setRenderer(nullptr);
    }
    // The cast holds because SetUp installs a NullRenderer and no test replaces it.
    static NullRenderer& renderer() { return *static_cast<NullRenderer*>(Director::getInstance()->getRenderer()); }

    testing_support::TempDir dir;
};

} // namespace

TEST_F(TextureCacheTest, OnePictureIsOneTextureWhateverItsName)
{
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* byName = cache->addImage("a.pvr.ccz");
    ASSERT_NE(byName, nullptr);
    // The full path and the bare name, found through the search path, must lead to one cache
    // entry.
    EXPECT_EQ(cache->addImage(dir.file("a.pvr.ccz")), byName);
    EXPECT_EQ(cache->textureForKey("a.pvr.ccz"), byName);
    EXPECT_EQ(byName->getContentSize(), Size(2, 2));
    Director::getInstance()->setContentScaleFactor(2);
    // The size follows the current scale factor when asked, 2 pixels / 2 = 1 point, even for a
    // texture loaded before the change.
    EXPECT_EQ(byName->getContentSize(), Size(1, 1));
    Director::getInstance()->setContentScaleFactor(1);
    cache->removeTextureForKey("a.pvr.ccz");
    EXPECT_EQ(cache->textureForKey("a.pvr.ccz"), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsWhatIsHeldElsewhere)
{
    TextureCache* cache = TextureCache::getInstance();
    RefPtr<Texture2D> held = cache->addImage("a.pvr.ccz");
    cache->addImage("b.pvr");
    // Drops the pool's own references first. Until then b.pvr would still look used and would
    // survive the clean-up.
    AutoreleasePool::shared().drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_EQ(cache->textureForKey("a.pvr.ccz"), held.get());
}

TEST_F(TextureCacheTest, UploadsFollowTheRendererAndReload)
{
    Texture2D* texture = TextureCache::getInstance()->addImage("a.pvr.ccz");
    const TextureHandle first = texture->getHandle();
    EXPECT_TRUE(first);
    // Asking again returns the same upload, so the live count stays at one.
    EXPECT_EQ(texture->getHandle().id, first.id);
    EXPECT_EQ(renderer().getLiveTextureCount(), 1u);
    TextureCache::getInstance()->reloadAllTextures();
    // Reloading gives up the old upload and does not make a new one. The next getHandle call does
    // that, hence the new id.
    EXPECT_EQ(renderer().getLiveTextureCount(), 0u);
    EXPECT_NE(texture->getHandle().id, first.id);
    EXPECT_EQ(renderer().getLiveTextureCount(), 1u);
    TextureCache::getInstance()->removeAllTextures();
    // Removing the cache entry is not enough: the upload ends when the last reference goes. The
    // texture pointer must not be used after this.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(renderer().getLiveTextureCount(), 0u);
}

TEST_F(TextureCacheTest, DefaultPixelFormatQuantisesNewTextures)
{
    Texture2D::setDefaultPixelFormat(PixelFormat::kRGB565);
    Texture2D* texture = TextureCache::getInstance()->addImage("a.pvr.ccz");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::kRGB565);
    // RGB565 has no alpha, so the half-transparent picture turns opaque.
    EXPECT_TRUE(texture->isOpaque());
    // 100 keeps 5 bits of red (99) and 6 of green (101).
    EXPECT_EQ(texture->getImage().rgba[0], 99);
    // 100 / 4 = 25 in 6 bits, and 25 × 255 / 63 = 101. For red, 100 / 8 is 12 after cutting off,
    // and 12 × 255 / 31 rounds to 99.
    EXPECT_EQ(texture->getImage().rgba[1], 101);
    Texture2D::setDefaultPixelFormat(PixelFormat::kRGBA8888);
    EXPECT_FALSE(TextureCache::getInstance()->addImage("b.pvr")->isOpaque());
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNoTexture)
{
    dir.write("broken.png", "not really a png");
    testing_support::LogCapture log;
    EXPECT_EQ(TextureCache::getInstance()->addImage("nothing.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage("broken.png"), nullptr);
    EXPECT_TRUE(log.contains("Texture file not found: nothing.png"));
    EXPECT_TRUE(log.contains("Cannot decode image"));
    // Failures are not stored, so no empty entry remains under either name.
    EXPECT_EQ(TextureCache::getInstance()->count(), 0u);
}
