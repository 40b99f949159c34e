/*
 * Loads sprite sheets from plist files and hands out their frames by name. A sheet is resolved to
 * its full path, its texture is found, and each entry is parsed, checked against the texture and
 * stored in frames_. aliases_ maps extra names to frame names, and sheets_ remembers the names
 * each loaded file declared, so that it is not loaded twice and can be removed as a unit. Removal
 * methods must keep these three maps in step.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/String.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "media/GeometryText.h"

#include <cmath>

namespace engine {

namespace {

// One frame entry of a sheet, in atlas pixels.
struct FrameEntry {
    Rect rect;
    // The size in rect remains that of the upright picture even when this is set.
    bool rotated = false;
    // Distance from the centre of the untrimmed picture to the centre of the trimmed one.
    Point offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

float numberFor(const Dictionary& dict, const std::string& key)
{
    const String* value = dict.stringForKey(key);
    // A missing key counts as 0, which readFormat0 relies on for the optional offset and original
    // size.
    return value ? value->floatValue() : 0;
}

bool boolFor(const Dictionary& dict, const std::string& key)
{
    const String* value = dict.stringForKey(key);
    return value && value->boolValue();
}

Rect rectFor(const Dictionary& dict, const std::string& key, bool& ok)
{
    const auto rect = rectFromText(dict.textForKey(key));
    // The flag is only ever cleared, so a reader can share one across several fields and test it
    // once at the end.
    if (!rect) ok = false;
    return rect.value_or(Rect());
}

Point pointFor(const Dictionary& dict, const std::string& key, bool& ok)
{
    const String* value = dict.stringForKey(key);
    // Offsets are optional: a missing key gives the origin without an error, while text that does
    // not parse clears the flag.
    if (!value) return Point();
    const auto point = pointFromText(value->getString());
    if (!point) ok = false;
    return point.value_or(Point());
}

Size sizeFor(const Dictionary& dict, const std::string& key, bool& ok)
{
    const auto size = sizeFromText(dict.textForKey(key));
    if (!size) ok = false;
    return size.value_or(Size());
}

bool readFormat0(const Dictionary& dict, FrameEntry& entry)
{
    entry.rect = Rect(numberFor(dict, "x"), numberFor(dict, "y"), numberFor(dict, "width"), numberFor(dict, "height"));
    entry.offset = Point(numberFor(dict, "offsetX"), numberFor(dict, "offsetY"));
    // The sign is dropped, and an original size with a zero side is replaced by the trimmed size
    // below. This format reads no rotation.
    entry.originalSize = Size(std::fabs(numberFor(dict, "originalWidth")), std::fabs(numberFor(dict, "originalHeight")));
    if (entry.originalSize.width == 0 || entry.originalSize.height == 0) entry.originalSize = entry.rect.size;
    return true;
}

bool readFormat2(const Dictionary& dict, FrameEntry& entry)
{
    bool ok = true;
    entry.rect = rectFor(dict, "frame", ok);
    entry.offset = pointFor(dict, "offset", ok);
    entry.rotated = boolFor(dict, "rotated");
    entry.originalSize = dict.stringForKey("sourceSize") ? sizeFor(dict, "sourceSize", ok) : entry.rect.size;
    return ok;
}

bool readFormat3(const Dictionary& dict, FrameEntry& entry)
{
    bool ok = true;
    const Size trimmed = sizeFor(dict, "spriteSize", ok);
    // Only the origin comes from the texture rectangle; the size is the sprite's own upright,
    // trimmed size.
    entry.rect = Rect(rectFor(dict, "textureRect", ok).origin, trimmed);
    entry.offset = pointFor(dict, "spriteOffset", ok);
    entry.rotated = boolFor(dict, "textureRotated");
    entry.originalSize = dict.stringForKey("spriteSourceSize") ? sizeFor(dict, "spriteSourceSize", ok) : trimmed;
    // List items that are not strings are skipped without failing the entry.
    if (const Array* aliases = dict.arrayForKey("aliases"))
        for (const RefPtr<Ref>& alias : *aliases)
            if (auto* text = dynamic_cast<String*>(alias.get())) entry.aliases.push_back(text->getString());
    return ok;
}

// The key set present decides; exporters are known to write one format's keys under another's number.
bool readEntry(const Dictionary& dict, FrameEntry& entry)
{
    if (dict.objectForKey("textureRect")) return readFormat3(dict, entry);
    if (dict.objectForKey("frame")) return readFormat2(dict, entry);
    if (dict.objectForKey("x")) return readFormat0(dict, entry);
    return false;
}

// A rotated frame is stored turned a quarter, so it covers height × width texels.
bool liesInside(const FrameEntry& entry, int texelsWide, int texelsHigh)
{
    // A rotated 40 × 20 picture at (100, 50) reaches to x = 120 and y = 90, so the texture must be
    // at least that large.
    const Rect& rect = entry.rect;
    const float wide = entry.rotated ? rect.size.height : rect.size.width;
    const float high = entry.rotated ? rect.size.width : rect.size.height;
    // Every test is written so that a NaN makes it false, which rejects the frame.
    return rect.origin.x >= 0 && rect.origin.y >= 0 && wide >= 0 && high >= 0
        && rect.origin.x + wide <= static_cast<float>(texelsWide) && rect.origin.y + high <= static_cast<float>(texelsHigh);
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "ui/menu.plist" gives "ui/",
    // and a bare name gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withExtension(const std::string& path, const std::string& extension)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash, so "ui.v2/menu" becomes "ui.v2/menu.png" instead of
    // losing part of its folder.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

// The sheet's picture: next to the plist first, then through the search paths.
Texture2D* textureOfSheet(const Dictionary& sheet, const std::string& plist, const std::string& fullPath)
{
    std::vector<std::string> names;
    if (const Dictionary* metadata = sheet.dictionaryForKey("metadata")) {
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            const std::string name = metadata->textForKey(key);
            if (!name.empty()) names.push_back(name);
        }
    }
    // Without a name in the metadata the picture is assumed to share the plist's name:
    // "ui/menu.plist" leads to "menu.png". The list is therefore never empty, which the log call
    // below needs.
    if (names.empty()) names.push_back(withExtension(plist, ".png").substr(folderOf(plist).size()));
    for (const std::string& name : names) {
        for (const std::string& candidate : {folderOf(fullPath) + name, folderOf(plist) + name}) {
            if (!FileUtils::getInstance().isFileExist(candidate)) continue;
            // A file that exists but does not load is passed over, and the next candidate gets its
            // turn.
            if (Texture2D* texture = TextureCache::getInstance()->addImage(candidate)) return texture;
        }
    }
    logAt(LogLevel::kError, "Sprite sheet %s: texture %s not found", plist.c_str(), names.front().c_str());
    return nullptr;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    // Built on the first call and shared by all callers from then on.
    static SpriteFrameCache cache;
    return &cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    // The typed null selects the texture overload, which then finds the picture from the sheet
    // itself.
    addSpriteFramesWithFile(plist, static_cast<Texture2D*>(nullptr));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        logAt(LogLevel::kError, "Sprite sheet %s: texture %s not found", plist.c_str(), textureFile.c_str());
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    if (fullPath.empty()) {
        logAt(LogLevel::kError, "Sprite sheet not found: %s", plist.c_str());
        return;
    }
    // Keyed by full path, so different spellings of one file count as the same sheet. A sheet that
    // is already recorded is left alone, even if another texture is passed.
    if (sheets_.count(fullPath)) return;
    Dictionary* sheet = dictionaryFromPlistFile(fullPath);
    if (!sheet || !sheet->dictionaryForKey("frames")) {
        logAt(LogLevel::kError, "Sprite sheet %s has no frames dictionary", plist.c_str());
        return;
    }
    if (!texture) texture = textureOfSheet(*sheet, plist, fullPath);
    if (!texture) return;
    // Recorded only once a texture is at hand, so a failed load can be tried again.
    sheets_[fullPath] = namesOfSheet(sheet);
    // Drops aliases from earlier sheets that share a name with this one. Otherwise removing such a
    // name later would follow the old alias and erase another frame. The sheet's own aliases are
    // set again by the next call.
    for (const std::string& name : sheets_[fullPath]) aliases_.erase(name);
    addSpriteFramesWithDictionary(sheet, texture);
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const Dictionary* sheet, Texture2D* texture)
{
    const Dictionary* frames = sheet ? sheet->dictionaryForKey("frames") : nullptr;
    if (!frames || !texture) return;
    for (const auto& [name, value] : *frames) {
        const auto* dict = dynamic_cast<const Dictionary*>(value.get());
        FrameEntry entry;
        // A bad entry costs only that frame; the loop carries on with the rest of the sheet.
        if (!dict || !readEntry(*dict, entry)) {
            logAt(LogLevel::kWarning, "Sprite sheet frame %s is malformed; skipped", name.c_str());
            continue;
        }
        // A drawer would read outside the picture or blow the frame up to any size.
        if (!liesInside(entry, texture->getPixelsWide(), texture->getPixelsHigh())) {
            logAt(LogLevel::kWarning, "Sprite sheet frame %s lies outside its %dx%d texture; skipped", name.c_str(),
                  texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        // This is only reported, and the frame is still added.
        if (entry.originalSize.width < entry.rect.size.width || entry.originalSize.height < entry.rect.size.height)
            logAt(LogLevel::kWarning, "Sprite sheet frame %s: untrimmed size smaller than trimmed size", name.c_str());
        addSpriteFrame(SpriteFrame::createWithTexture(texture, entry.rect, entry.rotated, entry.offset,
                                                      entry.originalSize),
                       name);
        // Aliases are stored only for frames that passed the checks. They point to a name, not to
        // a frame, so they follow a later replacement under that name.
        for (const std::string& alias : entry.aliases) aliases_[alias] = name;
    }
}

std::vector<std::string> SpriteFrameCache::namesOfSheet(const Dictionary* sheet) const
{
    // Collects frame names and aliases alike, because both must be erased when the sheet is
    // removed. The caller must have checked that the frames dictionary exists.
    std::vector<std::string> names;
    const Dictionary* frames = sheet->dictionaryForKey("frames");
    for (const auto& [name, value] : *frames) {
        names.push_back(name);
        if (const auto* dict = dynamic_cast<const Dictionary*>(value.get()))
            if (const Array* aliases = dict->arrayForKey("aliases"))
                for (const RefPtr<Ref>& alias : *aliases)
                    if (auto* text = dynamic_cast<String*>(alias.get())) names.push_back(text->getString());
    }
    return names;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) return;
    // A frame already stored under this name is replaced.
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    // A real frame wins over an alias of the same name. An alias is followed one step only, and
    // one whose frame has been removed ends as not found.
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        const auto alias = aliases_.find(name);
        if (alias != aliases_.end()) found = frames_.find(alias->second);
    }
    if (found == frames_.end()) {
        logAt(LogLevel::kDebug, "Sprite frame not found: %s", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    // Removing by alias erases the frame it stands for, so that frame's own name stops working
    // too.
    const auto alias = aliases_.find(name);
    if (alias != aliases_.end()) {
        frames_.erase(alias->second);
        aliases_.erase(alias);
        return;
    }
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    // Records are keyed by full path; if the file can no longer be resolved, the given text is
    // tried as the key itself.
    const auto sheet = sheets_.find(fullPath.empty() ? plist : fullPath);
    if (sheet == sheets_.end()) return;
    for (const std::string& name : sheet->second) {
        frames_.erase(name);
        aliases_.erase(name);
    }
    // Comes last, because the loop above reads the names stored in this record.
    sheets_.erase(sheet);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture)
{
    for (auto it = frames_.begin(); it != frames_.end();) {
        // erase returns the next valid position, so the iterator moves on only when nothing was
        // erased.
        if (it->second->getTexture() == texture)
            it = frames_.erase(it);
        else
            ++it;
    }
    forgetIncompleteSheets();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means that only the cache holds the frame. One still displayed by a sprite
        // has a further reference and stays.
        if (it->second->getReferenceCount() == 1)
            it = frames_.erase(it);
        else
            ++it;
    }
    forgetIncompleteSheets();
}

// Runs after removals that ignore sheet boundaries. addSpriteFramesWithFile skips recorded sheets,
// so a sheet that has lost a frame must lose its record before it can be loaded again. Its
// remaining frames stay in the cache.
void SpriteFrameCache::forgetIncompleteSheets()
{
    for (auto sheet = sheets_.begin(); sheet != sheets_.end();) {
        bool complete = true;
        for (const std::string& name : sheet->second)
            complete = complete && (frames_.count(name) || aliases_.count(name));
        if (complete)
            ++sheet;
        else
            sheet = sheets_.erase(sheet);
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    // All three maps are emptied together; sheet records left behind would block loading the same
    // files again.
    frames_.clear();
    aliases_.clear();
    sheets_.clear();
}

} // namespace engine
