/*
 * Checks that physics shape definitions in plist form become Box2D fixtures with the right
 * geometry, material and filter values. Definitions are loaded into the cache from a shared file
 * or from inline XML, then attached to a fresh body by shape name, and the body's fixtures are
 * inspected. Lengths in the files are pixels, and the tests expect them divided by the file's
 * ptm_ratio to give metres. The last test covers input that must be refused without leaving shapes
 * or fixtures behind.
 */
#include "engine/PhysicsShapeCache.h"

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Plist.h"
#include "LogCapture.h"
#include "TempDir.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::PhysicsShapeCache;

// ptm 16: a sensor circle and a polygon fixture whose second piece is a line and third has 9 points.
constexpr const char* kOwnShapes = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>16</real></dict>
 <key>bodies</key><dict>
  <key>ghost</key><dict>
   <key>anchorpoint</key><string>{ 0.25,0 }</string>
   <key>fixtures</key><array>
    <dict>
     <key>density</key><real>3</real><key>friction</key><real>0.5</real><key>restitution</key><real>0.25</real>
     <key>filter_categoryBits</key><integer>2</integer><key>filter_maskBits</key><integer>5</integer>
     <key>filter_groupIndex</key><integer>-3</integer><key>isSensor</key><true/>
     <key>fixture_type</key><string>CIRCLE</string>
     <key>circle</key><dict><key>radius</key><real>8</real><key>position</key><string>{16,-32}</string></dict>
    </dict>
    <dict>
     <key>density</key><real>1</real><key>fixture_type</key><string>POLYGON</string>
     <key>polygons</key><array>
      <array><string>{0,0}</string><string>{32,0}</string><string>{32,16}</string><string>{0,16}</string></array>
      <array><string>{0,0}</string><string>{16,0}</string><string>{32,0}</string></array>
      <array><string>{0,0}</string><string>{1,0}</string><string>{2,1}</string><string>{3,3}</string><string>{3,5}</string>
             <string>{2,7}</string><string>{1,8}</string><string>{0,8}</string><string>{-1,4}</string></array>
     </array>
    </dict>
   </array>
  </dict>
 </dict>
</dict></plist>)";

// Box2D puts each new fixture at the head of the body's list, so the result does not follow
// creation order. Tests should pick fixtures by shape or vertex count, not by index.
std::vector<b2Fixture*> fixturesOf(b2Body* body)
{
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) fixtures.push_back(fixture);
    return fixtures;
}

class PhysicsShapeCacheTest : public ::testing::Test {
protected:
    // Plist trees are autoreleased and no director drains the pool here.
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }

    // The world owns the body, so callers must not delete it. The type is set because a Box2D body
    // definition is static by default.
    b2Body* newBody()
    {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        return world.CreateBody(&definition);
    }

    // Returns false for text that does not parse to a dictionary as well as for a dictionary the
    // cache refuses, since dynamic_cast of a null root also gives null. The parsed tree stays in
    // the autorelease pool until TearDown.
    bool loadText(const std::string& xml)
    {
        engine::Ref* root = engine::parsePlist(xml);
        auto* dictionary = dynamic_cast<engine::Dictionary*>(root);
        return dictionary && cache.addShapesWithDictionary(*dictionary, "test.plist");
    }

    // Gravity is zero and no test steps the world; it exists only to create bodies.
    b2World world{b2Vec2(0, 0)};
    PhysicsShapeCache cache;
};

TEST_F(PhysicsShapeCacheTest, SharedEditorFileGivesConvexPiecesWithTheirMaterialInMetres)
{
    const auto dir = testing_support::sharedFixturesDir();
    // Without the shared files the test is reported as skipped, not failed.
    if (dir.empty()) GTEST_SKIP() << "shared fixtures not present";
    ASSERT_TRUE(cache.addShapesWithFile((dir / "sprite-sheet-and-shapes" / "shapedefs.plist").string()));
    EXPECT_FLOAT_EQ(cache.getPtmRatio(), 32);

    b2Body* body = newBody();
    ASSERT_TRUE(cache.addFixturesToBody(body, "bombButton1"));
    const auto fixtures = fixturesOf(body);
    ASSERT_EQ(fixtures.size(), 4u);
    // A multiset makes the comparison below independent of fixture order while still counting
    // repeated sizes.
    std::multiset<int> vertexCounts;
    for (b2Fixture* fixture : fixtures) {
        EXPECT_FLOAT_EQ(fixture->GetDensity(), 2);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.3f);
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 8);
        // 65527 is 65535 - 8, that is, every category bit except the fixture's own 8, so these
        // fixtures do not collide with one another's category.
        EXPECT_EQ(fixture->GetFilterData().maskBits, 65527);
        EXPECT_EQ(fixture->GetFilterData().groupIndex, 0);
        EXPECT_FALSE(fixture->IsSensor());
        // Stops the test before the cast below could treat another shape type as a polygon.
        ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
        vertexCounts.insert(static_cast<b2PolygonShape*>(fixture->GetShape())->m_count);
    }
    // Eight is the usual Box2D limit of vertices per polygon, so the largest piece sits right at
    // it.
    EXPECT_EQ(vertexCounts, (std::multiset<int>{3, 4, 7, 8}));
    // The triangle {-29.5,24.5} {-36,11} {-16.5,35.5} at 32 px/m.
    const auto triangle = std::find_if(fixtures.begin(), fixtures.end(), [](b2Fixture* f) {
        return static_cast<b2PolygonShape*>(f->GetShape())->m_count == 3;
    });
    const b2Vec2 centroid = static_cast<b2PolygonShape*>((*triangle)->GetShape())->m_centroid;
    // A triangle's centroid is the mean of its corners: x is -82 / 3 / 32, about -0.854 m, and y
    // below is 71 / 3 / 32, about 0.740 m. This checks both the coordinates and the scaling.
    EXPECT_NEAR(centroid.x, (-29.5f - 36 - 16.5f) / 3 / 32, 1e-4);
    EXPECT_NEAR(centroid.y, (24.5f + 11 + 35.5f) / 3 / 32, 1e-4);
    EXPECT_EQ(cache.anchorPointForShape("bombButton1"), engine::Point(0.5f, 0.5f));
    for (const char* name : {"bombButton1Down", "pauseButtonDown", "pauseButtonUp", "redSpaceship", "simpleStar"})
        EXPECT_TRUE(cache.hasShape(name)) << name;
}

TEST_F(PhysicsShapeCacheTest, CircleSensorFiltersAnchorAndUnusablePolygonsSkipped)
{
    // Created before loading so that it covers both the load and the attachment, whichever of them
    // reports a skipped piece.
    testing_support::LogCapture log;
    ASSERT_TRUE(loadText(kOwnShapes));
    EXPECT_EQ(cache.anchorPointForShape("ghost"), engine::Point(0.25f, 0));

    b2Body* body = newBody();
    ASSERT_TRUE(cache.addFixturesToBody(body, "ghost"));
    const auto fixtures = fixturesOf(body);
    // Of the four pieces in the file, the circle and the 32 x 16 box remain. The three points of
    // the line all have y = 0 and enclose no area, and 9 points exceed the 8-vertex limit.
    ASSERT_EQ(fixtures.size(), 2u) << "the line and the 9-point polygon are dropped";
    EXPECT_EQ(log.count("skipped"), 2u);

    // Accepts either order. If neither fixture is a circle, this picks the second one and the type
    // check below ends the test before any cast.
    const auto circle = fixtures[0]->GetType() == b2Shape::e_circle ? fixtures[0] : fixtures[1];
    const auto box = circle == fixtures[0] ? fixtures[1] : fixtures[0];
    ASSERT_EQ(circle->GetType(), b2Shape::e_circle);
    // At 16 pixels per metre the radius 8 becomes 0.5, and the position {16,-32} becomes (1,-2).
    EXPECT_FLOAT_EQ(circle->GetShape()->m_radius, 0.5f);
    EXPECT_EQ(static_cast<b2CircleShape*>(circle->GetShape())->m_p, b2Vec2(1, -2));
    EXPECT_TRUE(circle->IsSensor());
    EXPECT_FLOAT_EQ(circle->GetDensity(), 3);
    EXPECT_FLOAT_EQ(circle->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(circle->GetRestitution(), 0.25f);
    EXPECT_EQ(circle->GetFilterData().categoryBits, 2);
    EXPECT_EQ(circle->GetFilterData().maskBits, 5);
    EXPECT_EQ(circle->GetFilterData().groupIndex, -3);

    // Defaults of a fixture that names no material or filter.
    EXPECT_FALSE(box->IsSensor());
    // The values 0.2, 1 and 0xFFFF are also Box2D's own fixture defaults, so a missing key must
    // not turn into zero: a zero mask would stop the fixture from colliding.
    EXPECT_FLOAT_EQ(box->GetFriction(), 0.2f);
    EXPECT_EQ(box->GetFilterData().categoryBits, 1);
    EXPECT_EQ(box->GetFilterData().maskBits, 0xFFFF);
    b2MassData mass;
    box->GetMassData(&mass);
    // Mass is area times density, so 2 m x 1 m at density 1 gives 2. A piece left in pixels would
    // give 512.
    EXPECT_NEAR(mass.mass, 2.0f * 1.0f, 1e-5) << "32 x 16 px at 16 px/m is 2 m x 1 m";
}

TEST_F(PhysicsShapeCacheTest, RefusedFilesAndUnknownShapesLeaveBodiesUntouched)
{
    // Every refused file still defines shape "a", so the hasShape check shows that nothing from a
    // rejected file was kept.
    const std::string body = R"(<key>bodies</key><dict><key>a</key><dict/></dict>)";
    const struct {
        const char* name;
        std::string xml;
    } refused[] = {
        {"format 2", "<plist><dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                     "<key>ptm_ratio</key><real>32</real></dict>" + body + "</dict></plist>"},
        {"zero ratio", "<plist><dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
                       "<key>ptm_ratio</key><real>0</real></dict>" + body + "</dict></plist>"},
        {"no metadata", "<plist><dict>" + body + "</dict></plist>"},
    };
    testing_support::LogCapture log;
    // The same cache is used for all files, so a shape leaking from one would also show up in the
    // checks that follow.
    for (const auto& file : refused) {
        EXPECT_FALSE(loadText(file.xml)) << file.name;
        EXPECT_FALSE(cache.hasShape("a")) << file.name;
    }
    EXPECT_FALSE(cache.addShapesWithFile("/nonexistent/shapes.plist"));

    b2Body* target = newBody();
    EXPECT_FALSE(cache.addFixturesToBody(target, "nothing"));
    EXPECT_EQ(target->GetFixtureList(), nullptr);
    // The null body is combined with an unknown name, so this shows only that the call returns
    // false, not which of the two is checked first.
    EXPECT_FALSE(cache.addFixturesToBody(nullptr, "nothing"));
    // Six calls above must fail: three refused texts, the nonexistent path, the unknown shape and
    // the null body. At least five of them have to log an error.
    EXPECT_GE(log.errorCount(), 5u);
}

} // namespace
