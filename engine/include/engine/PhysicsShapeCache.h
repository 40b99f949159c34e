#pragma once

#include "engine/Geometry.h"

#include <memory>
#include <string>
#include <unordered_map>

class b2Body;

namespace engine {

class Dictionary;

// Body outlines from the plist that physics shape editors export: each named shape is a set
// of polygon and circle fixtures, stored in metres (points ÷ the file's points-per-metre
// ratio) around the shape's anchor point, which is the body's origin.
class PhysicsShapeCache {
public:
    // The instance the game loads into; tests may make their own.
    static PhysicsShapeCache& getInstance();

    PhysicsShapeCache();
    ~PhysicsShapeCache();
    PhysicsShapeCache(const PhysicsShapeCache&) = delete;
    PhysicsShapeCache& operator=(const PhysicsShapeCache&) = delete;

    // Adds every shape of the file (through the search paths), replacing shapes of the same
    // name. False, with a log line, when the file is missing or not a format-1 shape file;
    // a malformed fixture or polygon is skipped with a log line and the rest is kept.
    bool addShapesWithFile(const std::string& plist);
    bool addShapesWithDictionary(const Dictionary& root, const std::string& sourceName);

    // Creates the shape's fixtures on `body`; false, with a log line, for an unknown shape.
    bool addFixturesToBody(b2Body* body, const std::string& shape) const;
    // Where the body origin sits on the sprite, as a fraction of its size from the bottom-left;
    // (0.5, 0.5) for an unknown shape.
    Point anchorPointForShape(const std::string& shape) const;
    bool hasShape(const std::string& shape) const;
    // Points per metre of the file loaded last (32 before any).
    float getPtmRatio() const { return ptmRatio_; }
    void removeAllShapes();

private:
    struct BodyShape;

    std::unordered_map<std::string, std::unique_ptr<BodyShape>> shapes_;
    float ptmRatio_ = 32;
};

} // namespace engine
