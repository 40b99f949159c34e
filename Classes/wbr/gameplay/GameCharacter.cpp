/*
 * Turns one entry of an animation plist into an Animation by walking down from "characters" to the
 * character, its "animations" and the named entry. A missing level is logged and gives null, so
 * callers must accept null. A missing frame is only logged and skipped, so the result can hold
 * fewer frames than listed, or none. The sprite frames have to be in the cache before the call.
 */
#include "wbr/gameplay/GameCharacter.h"

#include "wbr/storage/KyPlistManager.h"

#include "engine/Animation.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"

#include <sstream>

namespace {

// The prefix "bird1" with "1,2,,3" looks up bird1_1.png, bird1_2.png and bird1_3.png; the empty
// piece is dropped. Spaces are kept, so "1, 2" would look for a name with a space in it.
void addFrames(engine::Animation* animation, const std::string& prefix, const std::string& tokens)
{
    std::istringstream pieces(tokens);
    std::string token;
    while (std::getline(pieces, token, ',')) {
        if (token.empty()) continue;
        const std::string frameName = prefix + "_" + token + ".png";
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName))
            animation->addSpriteFrame(frame);
        else
            engine::log("Missing animation frame: %s", frameName.c_str());
    }
}

} // namespace

engine::Animation* GameCharacter::loadPlistForAnimationWithName(const std::string& character,
                                                                const std::string& animation,
                                                                const std::string& plistFile)
{
    engine::Dictionary* root = KyPlistManager::sharedInstance()->getPropertyDict(plistFile, true);
    if (!root) {
        engine::log("Error reading plist: %s.plist", plistFile.c_str());
        return nullptr;
    }
    engine::Dictionary* characters = root->dictionaryForKey("characters");
    if (!characters) {
        engine::log("Could not locate Character: %s ", character.c_str());
        return nullptr;
    }
    engine::Dictionary* characterEntry = characters->dictionaryForKey(character);
    if (!characterEntry) {
        engine::log("Could not locate Character Name:%s", character.c_str());
        return nullptr;
    }
    engine::Dictionary* animations = characterEntry->dictionaryForKey("animations");
    if (!animations) {
        engine::log("Could not locate Animation dictionary 'animations'");
        return nullptr;
    }
    engine::Dictionary* entry = animations->dictionaryForKey(animation);
    if (!entry) {
        engine::log("Could not locate Animation with name:%s", animation.c_str());
        return nullptr;
    }
    engine::Animation* result = engine::Animation::create();
    const engine::String* delay = entry->stringForKey("delay");
    // An entry without a delay gets 0, which Bird then also takes as its rate.
    result->setDelayPerUnit(delay ? delay->floatValue() : 0);
    addFrames(result, entry->textForKey("filenamePrefix"), entry->textForKey("animationFrames"));
    return result;
}
