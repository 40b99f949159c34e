// The built content set against what the game's code asks of it, in every tier.
#include "GameStage.h"

#include "wbr/storage/KyPlistManager.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/PhysicsShapeCache.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureCache.h"

#include <sstream>

namespace {

// Frames the screens name directly (animation frames come from the animation plists).
const char* const kFrames[] = {
    "floor_1.png", "sand.png", "backprop1.png", "backprop2.png", "backprop3.png", "backprop4.png",
    "backprop5.png", "bang.png", "hand.png", "arrow.png", "button.png", "transparent_1.png", "ingame_plate.png",
    "fbleaderboard.png", "fbleaderboard_pressed.png", "googleleaderboard.png", "googleleaderboard_pressed.png",
    "amazonleaderboard.png", "amazonleaderboard_pressed.png", "samsungleaderboard.png",
    "samsungleaderboard_pressed.png", "menu/arch.png", "menu/option_button_off.png", "menu/option_button_on.png",
    "trophy_base.png", "bronze.png", "silver.png", "gold.png", "platinum.png", "end_screen_bg.png",
    "restart_game.png", "restart_game_pressed.png", "share_score.png", "share_score_pressed.png",
    "bird1_2.png", "bird2_2.png", "prop13_1.png",
};

// Files opened by path and not through the sprite sheet. They are found through the search paths,
// so a picture may come from the tier's folder or from a shared one.
const char* const kPictures[] = {
    "ui/gameplay/bg_top_left.jpeg", "ui/gameplay/bg_top_right.jpeg", "ui/gameplay/bg_bottom_left.jpeg",
    "ui/gameplay/bg_bottom_right.jpeg", "ui/menu/options_bg.png", "ui/blank.png", "ui/splash/splash.png",
    "ui/splash/logo.png", "gameplay.pvr.ccz", "ccactivityindicator.png",
};

// Runs each test once per tier, with the tier's folder name as the parameter. The tier folder is
// searched before the shared ones, as in the game.
class ContentSet : public GameStage, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        engine::FileUtils::getInstance().setSearchPaths({GetParam(), "plists", "common", "localizedstrings"});
        // The caches belong to the process and would still hold the frames and textures of the
        // tier tested before, which would hide a picture missing from this one. They are emptied
        // after the search paths change and before the sheet is loaded.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameplay.plist");
        KyPlistManager::sharedInstance()->clearCache();
    }

    static bool hasFrame(const std::string& name)
    {
        return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name) != nullptr;
    }

    // Every frame that an animation plist names.
    static void expectAnimationFrames(const std::string& plist)
    {
        // The file nests as characters, then a character's animations, then the fields of one
        // animation. An ASSERT here leaves just this helper, so the calling test goes on to its
        // next plist.
        engine::Dictionary* root = KyPlistManager::sharedInstance()->getPropertyDict(plist, true);
        ASSERT_NE(root, nullptr) << plist;
        engine::Dictionary* characters = root->dictionaryForKey("characters");
        ASSERT_NE(characters, nullptr);
        for (const auto& [character, entry] : *characters) {
            auto* animations = static_cast<engine::Dictionary*>(entry.get())->dictionaryForKey("animations");
            ASSERT_NE(animations, nullptr) << character;
            for (const auto& [name, animation] : *animations) {
                auto* fields = static_cast<engine::Dictionary*>(animation.get());
                // The frames are a comma-separated list. Empty pieces are skipped, so "1,2," names
                // two frames; with the prefix "bird1" the second is "bird1_2.png".
                std::istringstream tokens(fields->textForKey("animationFrames"));
                std::string token;
                while (std::getline(tokens, token, ',')) {
                    if (token.empty()) continue;
                    EXPECT_TRUE(hasFrame(fields->textForKey("filenamePrefix") + "_" + token + ".png"))
                        << plist << " " << character << "/" << name << " frame " << token;
                }
            }
        }
    }
};

} // namespace

// Uses EXPECT throughout, so one run lists all missing names of a tier and not just the first.
TEST_P(ContentSet, EveryFrameAndPictureTheCodeAsksForExists)
{
    for (const char* frame : kFrames) EXPECT_TRUE(hasFrame(frame)) << frame;
    for (const char* picture : kPictures)
        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(picture)) << picture;
    for (const char* font : {"fonts/deathblood.ttf", "fonts/bpreplay.ttf", "fonts/Arial Rounded MT Bold"})
        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(font)) << font;
    expectAnimationFrames("bird.plist");
    expectAnimationFrames("prop.plist");
}

TEST_P(ContentSet, ShapesObstaclesAndParticlesLoad)
{
    engine::PhysicsShapeCache& shapes = engine::PhysicsShapeCache::getInstance();
    ASSERT_TRUE(shapes.addShapesWithFile("shapes.plist"));
    for (const char* body : {"bird1_normal", "bird2_normal"}) EXPECT_TRUE(shapes.hasShape(body)) << body;
    // Shapes reach up to 13 although the list below stops at 12, because an entry n also uses the
    // prop after it.
    for (int n = 1; n <= 13; ++n) EXPECT_TRUE(shapes.hasShape("prop" + std::to_string(n))) << n;
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(shapes.hasShape("power" + std::to_string(k))) << k;

    engine::Array* list = KyPlistManager::sharedInstance()->getPropertyArray("propList.plist", false);
    ASSERT_NE(list, nullptr);
    // Each entry needs the pictures of n and n + 1: 12 asks for "prop12_1.png" and "prop13_1.png".
    // An entry of 13 would ask for a prop 14, hence the upper limit.
    for (const auto& entry : *list) {
        const int n = static_cast<engine::String*>(entry.get())->intValue();
        EXPECT_TRUE(n >= 1 && n <= 12) << n;
        EXPECT_TRUE(hasFrame("prop" + std::to_string(n) + "_1.png")) << n;
        EXPECT_TRUE(hasFrame("prop" + std::to_string(n + 1) + "_1.png")) << n + 1;
    }
    EXPECT_NE(engine::ParticleSystem::create("magic1.plist"), nullptr);
}

TEST_P(ContentSet, EverySignedFileValidates)
{
    engine::Dictionary* hashes = KyPlistManager::sharedInstance()->getPropertyDict("hashes.plist", false);
    ASSERT_NE(hashes, nullptr);
    // An empty or cut-down list would let the check below pass without validating much.
    EXPECT_GE(hashes->count(), 6u);
    KyPlistManager::sharedInstance()->updateHashes();
    // A file that fails its hash makes itself known through an alert on the host, so the absence
    // of such calls is the result being tested.
    EXPECT_TRUE(callsTo("showAlertDialog").empty()) << "a signed content file did not validate";
}

// The values are folder names and go straight into the search paths, so a new tier must use its
// folder's name here.
INSTANTIATE_TEST_SUITE_P(Tiers, ContentSet, ::testing::Values("vlow", "low", "med", "high"));
