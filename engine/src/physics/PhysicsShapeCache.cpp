/*
 * Loads collision shapes from a plist and stamps them onto Box2D bodies by name. Loading checks
 * the header first, then turns each body dictionary into ready b2Shape pieces with their material,
 * dividing pixel lengths by the file's ptm_ratio so that no conversion is left for later. A bad
 * polygon or circle costs just that piece and a warning, whereas a bad header refuses the file.
 * Adding fixtures to a body then reads the stored pieces without changing them, so one shape can
 * serve many bodies.
 */
#include "engine/PhysicsShapeCache.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/String.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace engine {

// Each convex piece of a fixture becomes one Box2D fixture with the same material.
struct PhysicsShapeCache::BodyShape {
    // The material's shape pointer stays unset here; addFixturesToBody fills it in on a copy. The
    // pieces own the shapes.
    struct Fixture {
        b2FixtureDef material;
        std::vector<std::unique_ptr<b2Shape>> pieces;
    };
    Point anchor{0.5f, 0.5f};
    std::vector<Fixture> fixtures;
};

namespace {

constexpr int kSupportedFormat = 1;

// Calls `visit` for each entry of `array` that is a T; a null array has none.
template <typename T, typename Visit>
void forEach(const Array* array, Visit visit)
{
    if (!array) return;
    for (const RefPtr<Ref>& entry : *array) {
        if (const auto* typed = dynamic_cast<const T*>(entry.get())) visit(*typed);
    }
}

float numberForKey(const Dictionary& dictionary, const std::string& key, float fallback)
{
    const String* value = dictionary.stringForKey(key);
    return value ? value->floatValue() : fallback;
}

// "{ x,y }" as the editors write it; nullopt for anything else.
std::optional<Point> parsePoint(const std::string& text)
{
    // Accepts "{ 12,-3.5 }" as (12, -3.5). No blanks are skipped after the brace or the comma
    // because strtof does that itself. Text after the closing brace is not looked at.
    const char* cursor = text.c_str();
    while (*cursor == ' ' || *cursor == '\t') ++cursor;
    // On empty text this reads the terminator and returns, so the advanced cursor is not read
    // again.
    if (*cursor++ != '{') return std::nullopt;
    char* end = nullptr;
    const float x = std::strtof(cursor, &end);
    if (end == cursor) return std::nullopt;
    cursor = end;
    while (*cursor == ' ') ++cursor;
    if (*cursor++ != ',') return std::nullopt;
    const float y = std::strtof(cursor, &end);
    if (end == cursor) return std::nullopt;
    cursor = end;
    while (*cursor == ' ') ++cursor;
    // strtof also accepts "nan" and "inf", which would spoil the area test and the Box2D shapes,
    // hence the finite checks.
    if (*cursor != '}' || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return Point(x, y);
}

// The shoelace sum, positive for counter-clockwise outlines. The points (0,0), (2,0), (2,1) add 0,
// 2 and 0, giving 2 for a triangle of area 1.
float twiceSignedArea(const std::vector<b2Vec2>& points)
{
    float sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Box2D asserts on polygons it cannot hull, so those are refused here instead.
bool isUsablePolygon(const std::vector<b2Vec2>& points)
{
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
    // Both sides are doubled, so the outline must cover more than a square with sides of
    // b2_linearSlop. The absolute value lets either winding pass.
    return std::fabs(twiceSignedArea(points)) > 2 * b2_linearSlop * b2_linearSlop;
}

std::unique_ptr<b2Shape> polygonPiece(const Array& outline, float ptmRatio, const std::string& where)
{
    std::vector<b2Vec2> points;
    for (const RefPtr<Ref>& entry : outline) {
        const auto* text = dynamic_cast<const String*>(entry.get());
        const std::optional<Point> point = text ? parsePoint(text->getString()) : std::nullopt;
        // One unreadable point drops the whole outline, since going on without it would yield a
        // different shape.
        if (!point) {
            logAt(LogLevel::kWarning, "%s: polygon point is not {x,y}; polygon skipped", where.c_str());
            return nullptr;
        }
        // Pixels become metres: with a ratio of 32, x = 64 is stored as 2.
        points.emplace_back(point->x / ptmRatio, point->y / ptmRatio);
    }
    if (!isUsablePolygon(points)) {
        logAt(LogLevel::kWarning, "%s: polygon of %zu points is degenerate or has more than %d; skipped",
              where.c_str(), points.size(), b2_maxPolygonVertices);
        return nullptr;
    }
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->Set(points.data(), static_cast<int32>(points.size()));
    return polygon;
}

std::unique_ptr<b2Shape> circlePiece(const Dictionary& circle, float ptmRatio, const std::string& where)
{
    const float radius = numberForKey(circle, "radius", 0);
    const std::optional<Point> centre = parsePoint(circle.textForKey("position", "{0,0}"));
    // Written as a negated comparison so that NaN is refused too. A missing radius arrives as 0
    // and is refused, while a missing position counts as {0,0}.
    if (!(radius > 0) || !std::isfinite(radius) || !centre) {
        logAt(LogLevel::kWarning, "%s: circle needs a positive radius and a {x,y} position; skipped", where.c_str());
        return nullptr;
    }
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = radius / ptmRatio;
    shape->m_p.Set(centre->x / ptmRatio, centre->y / ptmRatio);
    return shape;
}

b2FixtureDef materialOf(const Dictionary& fixture)
{
    b2FixtureDef material;
    material.density = numberForKey(fixture, "density", 0);
    material.friction = numberForKey(fixture, "friction", 0.2f);
    material.restitution = numberForKey(fixture, "restitution", 0);
    material.filter.categoryBits = static_cast<uint16>(numberForKey(fixture, "filter_categoryBits", 1));
    // The mask passes through a float, which holds 16-bit integers such as 65535 exactly.
    material.filter.maskBits = static_cast<uint16>(numberForKey(fixture, "filter_maskBits", 0xFFFF));
    material.filter.groupIndex = static_cast<int16>(numberForKey(fixture, "filter_groupIndex", 0));
    const String* sensor = fixture.stringForKey("isSensor");
    material.isSensor = sensor && sensor->boolValue();
    return material;
}

// Returns an empty list when nothing of the fixture is usable; the loader then leaves the fixture
// out.
std::vector<std::unique_ptr<b2Shape>> piecesOf(const Dictionary& fixture, float ptmRatio, const std::string& where)
{
    std::vector<std::unique_ptr<b2Shape>> pieces;
    const std::string type = fixture.textForKey("fixture_type");
    if (type == "CIRCLE") {
        const Dictionary* circle = fixture.dictionaryForKey("circle");
        if (!circle) logAt(LogLevel::kWarning, "%s: circle fixture without a circle; skipped", where.c_str());
        else if (auto piece = circlePiece(*circle, ptmRatio, where)) pieces.push_back(std::move(piece));
    } else if (type == "POLYGON") {
        const Array* polygons = fixture.arrayForKey("polygons");
        if (!polygons) logAt(LogLevel::kWarning, "%s: polygon fixture without polygons; skipped", where.c_str());
        forEach<Array>(polygons, [&](const Array& outline) {
            if (auto piece = polygonPiece(outline, ptmRatio, where)) pieces.push_back(std::move(piece));
        });
    } else {
        logAt(LogLevel::kWarning, "%s: unknown fixture type \"%s\"; skipped", where.c_str(), type.c_str());
    }
    return pieces;
}

} // namespace

PhysicsShapeCache& PhysicsShapeCache::getInstance()
{
    static PhysicsShapeCache instance;
    return instance;
}

// Defined here, where BodyShape is a complete type, because destroying stored shapes needs its
// definition.
PhysicsShapeCache::PhysicsShapeCache() = default;
PhysicsShapeCache::~PhysicsShapeCache() = default;

bool PhysicsShapeCache::addShapesWithFile(const std::string& plist)
{
    const Dictionary* root = dictionaryFromPlistFile(plist);
    if (!root) {
        logAt(LogLevel::kError, "shape file %s is missing or not a plist", plist.c_str());
        return false;
    }
    return addShapesWithDictionary(*root, plist);
}

bool PhysicsShapeCache::addShapesWithDictionary(const Dictionary& root, const std::string& sourceName)
{
    const Dictionary* metadata = root.dictionaryForKey("metadata");
    const Dictionary* bodies = root.dictionaryForKey("bodies");
    const int format = metadata ? static_cast<int>(numberForKey(*metadata, "format", 0)) : 0;
    const float ptmRatio = metadata ? numberForKey(*metadata, "ptm_ratio", 0) : 0;
    // Both header numbers default to 0, so a missing metadata block or key fails this test. It
    // runs before the cache is touched: a refused file changes neither the stored shapes nor
    // ptmRatio_.
    if (format != kSupportedFormat || !bodies || !(ptmRatio > 0) || !std::isfinite(ptmRatio)) {
        logAt(LogLevel::kError, "%s is not a format-1 shape file with bodies and a positive ptm_ratio",
              sourceName.c_str());
        return false;
    }
    // Holds the ratio of the file accepted last. Shapes loaded earlier keep the ratio they were
    // divided by.
    ptmRatio_ = ptmRatio;
    for (const auto& [name, value] : *bodies) {
        const auto* body = dynamic_cast<const Dictionary*>(value.get());
        if (!body) continue;
        auto shape = std::make_unique<BodyShape>();
        // An unreadable anchor leaves the default centre in place.
        if (auto anchor = parsePoint(body->textForKey("anchorpoint", "{0.5,0.5}"))) shape->anchor = *anchor;
        const std::string where = sourceName + " " + name;
        forEach<Dictionary>(body->arrayForKey("fixtures"), [&](const Dictionary& fixture) {
            BodyShape::Fixture loaded{materialOf(fixture), piecesOf(fixture, ptmRatio, where)};
            if (!loaded.pieces.empty()) shape->fixtures.push_back(std::move(loaded));
        });
        // A later body of the same name replaces the earlier one. A body without usable fixtures
        // is stored as well, so hasShape reports it and addFixturesToBody succeeds without adding
        // anything.
        shapes_[name] = std::move(shape);
    }
    return true;
}

bool PhysicsShapeCache::addFixturesToBody(b2Body* body, const std::string& shape) const
{
    const auto found = shapes_.find(shape);
    if (!body || found == shapes_.end()) {
        logAt(LogLevel::kError, "no body shape named \"%s\"%s", shape.c_str(), body ? "" : " (or no body)");
        return false;
    }
    for (const BodyShape::Fixture& fixture : found->second->fixtures) {
        b2FixtureDef definition = fixture.material;
        for (const auto& piece : fixture.pieces) {
            definition.shape = piece.get();
            // Box2D clones the shape, so the piece stays with the cache and can be used again or
            // removed while bodies made from it live on. CreateFixture must not be called while
            // the world is stepping.
            body->CreateFixture(&definition);
        }
    }
    return true;
}

// An unknown name gives the centre, the same value as a centred shape; hasShape tells the two
// apart.
Point PhysicsShapeCache::anchorPointForShape(const std::string& shape) const
{
    const auto found = shapes_.find(shape);
    return found == shapes_.end() ? Point(0.5f, 0.5f) : found->second->anchor;
}

bool PhysicsShapeCache::hasShape(const std::string& shape) const { return shapes_.count(shape) != 0; }

void PhysicsShapeCache::removeAllShapes() { shapes_.clear(); }

} // namespace engine
