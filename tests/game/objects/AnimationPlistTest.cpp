/*
 * Checks how characters load animations from plist files, using small files written for each test.
 * A fixture character calls the loader directly, first with a good entry and then with lookups
 * that break at successive levels: file, character list, character, animation list and animation.
 * The last test spawns a real Bird on a file without its character, to show that it survives with
 * no animations.
 */
#include "ObjectStage.h"

#include "LogCapture.h"

#include "wbr/gameplay/Bird.h"
#include "wbr/gameplay/GameCharacter.h"

#include "engine/Animation.h"
#include "engine/AnimationFrame.h"

namespace {

// The loader is a member of every character; this one has no other behaviour.
class PlainCharacter : public GameCharacter {
public:
    void processCollision(GameObject*, bool) override {}
};

// Wraps entries in a complete plist document, so each test writes only the part it is about.
std::string plist(const std::string& rootEntries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + rootEntries +
           "</dict>\n</plist>\n";
}

// "hero" has one animation whose frame list holds an empty token between 1 and 2. "shadow" is an
// empty dictionary, so a lookup there finds the character but no animations.
const char* const kHeroCharacters = R"(
<key>characters</key>
<dict>
  <key>hero</key>
  <dict>
    <key>animations</key>
    <dict>
      <key>run</key>
      <dict>
        <key>delay</key><string>0.125</string>
        <key>filenamePrefix</key><string>bird1</string>
        <key>animationFrames</key><string>1,,2</string>
      </dict>
    </dict>
  </dict>
  <key>shadow</key>
  <dict/>
</dict>
)";

} // namespace

class AnimationPlist : public ObjectStage {
protected:
    engine::Animation* load(const std::string& character, const std::string& animation, const std::string& file)
    {
        return character_.loadPlistForAnimationWithName(character, animation, file);
    }

    PlainCharacter character_;
};

TEST_F(AnimationPlist, EmptyFrameTokensAreSkipped)
{
    fixtures.write("anim_tokens.plist", plist(kHeroCharacters));
    engine::Animation* run = load("hero", "run", "anim_tokens.plist");
    ASSERT_NE(run, nullptr);
    EXPECT_FLOAT_EQ(run->getDelayPerUnit(), 0.125f);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_EQ(run->getFrames().size(), 2u);
    // The frame name joins the prefix, an underscore, the token and ".png": "bird1" and "1" give
    // "bird1_1.png".
    EXPECT_EQ(run->getFrames()[0]->getSpriteFrame(), frames->spriteFrameByName("bird1_1.png"));
    EXPECT_EQ(run->getFrames()[1]->getSpriteFrame(), frames->spriteFrameByName("bird1_2.png"));
}

TEST_F(AnimationPlist, EachMissingLevelLogsItsMessageAndGivesNull)
{
    fixtures.write("anim_levels.plist", plist(kHeroCharacters));
    // A valid file without the "characters" key, so that loading fails one level later than with
    // an absent file.
    fixtures.write("anim_nocharacters.plist", plist("<key>other</key><string>x</string>\n"));
    struct Case {
        const char* character;
        const char* animation;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"hero", "run", "anim_absent.plist", "Error reading plist: anim_absent.plist.plist"},
        {"hero", "run", "anim_nocharacters.plist", "Could not locate Character: hero "},
        {"ghost", "run", "anim_levels.plist", "Could not locate Character Name:ghost"},
        {"shadow", "run", "anim_levels.plist", "Could not locate Animation dictionary 'animations'"},
        {"hero", "fly", "anim_levels.plist", "Could not locate Animation with name:fly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new capture for each case, so a message from an earlier case can't be counted here.
        testing_support::LogCapture log;
        EXPECT_EQ(load(c.character, c.animation, c.file), nullptr);
        EXPECT_EQ(log.count(c.message), 1u);
    }
}

TEST_F(AnimationPlist, BirdWithoutItsCharacterLogsOncePerAnimationAndKeepsThemNull)
{
    // The file has "hero" but no "bird1", so each of the bird's lookups stops at the character's
    // name.
    fixtures.write("bird.plist", plist(kHeroCharacters));
    // Must exist before the bird is spawned, because the messages are logged during spawning.
    testing_support::LogCapture log;
    Bird* bird = Bird::spawnGameObject(engine::Point(100, 100));
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(log.count("Could not locate Character Name:bird1"), 12u);
    for (int slot = 0; slot < Bird::kAnimationCount; ++slot)
        EXPECT_EQ(bird->getAnimation(static_cast<Bird::AnimationSlot>(slot)), nullptr) << slot;
    EXPECT_EQ(bird->getJumpRate(), 0);
}
