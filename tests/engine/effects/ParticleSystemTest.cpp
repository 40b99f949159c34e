/*
 * Loads particle emitters from generated plist files and checks emission, motion, drawing and
 * textures frame by frame. Helpers build the file, a minimal PNG, and the gzipped base64 form in
 * which a texture can be embedded. The stage fixture supplies the scene, the director and a tick
 * with a chosen step. Time steps are binary fractions and most particle values are fixed, so the
 * expected counts and positions can be worked out by hand.
 */
#include "engine/ParticleSystem.h"

#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "UiStage.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::ParticlePositionType;
using engine::ParticleSystem;
using engine::Point;

// A power of two is exact in a float, so adding up frames gives exact times and the particle
// counts do not depend on rounding.
constexpr float kSixteenth = 1.0f / 16;

// Enough of a PNG for the headless decoder, which reads only the size.
std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    // The length is given because the literal contains zero bytes, which would otherwise end the
    // string early. The 16 bytes are the 8-byte signature, the chunk length and the chunk name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores its numbers with the highest byte first, so the shifts run from 24 down to 0.
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

std::string gzip(const std::string& bytes)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
    // format.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The buffer covers the worst case for this input, so a single deflate call with Z_FINISH can
    // complete without a loop. It is cut to the real size afterwards.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string base64(const std::string& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form a 24-bit group that is read back as four 6-bit digits. Bytes past the
        // end count as zero.
        std::uint32_t chunk = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= static_cast<std::uint8_t>(bytes[i + 2]);
        const std::size_t available = std::min<std::size_t>(3, bytes.size() - i);
        // n input bytes need n + 1 digits and the rest is padding: one leftover byte gives two
        // digits and two equals signs.
        for (std::size_t k = 0; k < 4; ++k) out.push_back(k <= available ? alphabet[(chunk >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

// A still, one-colour gravity emitter; `values` override or add keys.
std::string emitterPlist(const std::map<std::string, std::string>& values)
{
    std::map<std::string, std::string> keys{{"maxParticles", "64"},        {"particleLifespan", "2"},
                                            {"duration", "1"},             {"emitterType", "0"},
                                            {"startParticleSize", "4"},    {"finishParticleSize", "-1"},
                                            {"blendFuncSource", "770"},    {"blendFuncDestination", "1"}};
    for (const auto& [key, value] : values) keys[key] = value;
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (const auto& [key, value] : keys) {
        // Keys that begin with "texture" become strings and the others real numbers. Values are
        // inserted as they are, so they must not contain characters that are special in XML.
        const bool text = key.starts_with("texture");
        xml += "<key>" + key + "</key><" + (text ? "string>" : "real>") + value + (text ? "</string>" : "</real>");
    }
    return xml + "</dict></plist>";
}

class ParticleSystemTest : public ui_test::UiStage {
protected:
    void TearDown() override
    {
        // The texture cache is shared by the process. It is emptied so that a texture from one
        // test cannot be found by name in the next.
        engine::TextureCache::getInstance()->removeAllTextures();
        UiStage::TearDown();
    }

    // Writes the plist and loads it by its full path. Calls that use the same name overwrite the
    // earlier file. The result is held in a RefPtr where a test still needs it after it may have
    // left the stage.
    ParticleSystem* load(const std::map<std::string, std::string>& values, const std::string& name = "fx.plist")
    {
        folder.write(name, emitterPlist(values));
        return ParticleSystem::create(folder.file(name));
    }

    testing_support::TempDir folder;
};

TEST_F(ParticleSystemTest, EmitsPoolOverLifespanPerSecondForItsDurationThenRemovesItself)
{
    engine::RefPtr<ParticleSystem> system = load({});  // 64 over 2 s: 32 a second, for 1 s
    ASSERT_TRUE(system);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 32);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system.get());

    // Eight frames are half a second, so 32 a second gives 16 particles, two in each frame.
    tick(8, kSixteenth);
    EXPECT_EQ(system->getParticleCount(), 16u);
    tick(8, kSixteenth);
    EXPECT_EQ(system->getParticleCount(), 32u);
    EXPECT_FALSE(system->isActive());
    // Frame 40 is at 2.5 s. The pairs born in frames 1 to 9 are dead by then: 32 - 18 = 14.
    tick(24, kSixteenth);
    EXPECT_EQ(system->getParticleCount(), 14u) << "at 2.5 s those born in the first 9/16 s have lived their 2 s";
    EXPECT_EQ(system->getParent(), scene);
    // The last pair was born in frame 16, so by frame 48 the pool is empty. The system then takes
    // itself off the stage, and the RefPtr keeps it valid for these checks.
    tick(8, kSixteenth);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, PoolLimitsLiveParticlesAndEndlessEmittersKeepGoing)
{
    const struct {
        const char* name;
        std::map<std::string, std::string> values;
        float rate;  // 0: the file's
        bool autoRemove;
        std::size_t expectedAfterFourSeconds;
        bool stillOnStage;
    } cases[] = {
        {"pool of 8 at 100 a second", {{"maxParticles", "8"}, {"particleLifespan", "10"}, {"duration", "-1"}}, 100, true, 8, true},
        // Two born a frame, each living 32 frames: the pair that reaches zero dies in the frame the pool fills.
        {"endless, steady state", {{"duration", "-1"}}, 0, true, 62, true},
        {"finished without auto-removal", {{"duration", "0.5"}, {"particleLifespan", "1"}}, 0, false, 0, true},
    };
    for (const auto& c : cases) {
        engine::RefPtr<ParticleSystem> system = load(c.values);
        ASSERT_TRUE(system) << c.name;
        // A rate of 0 in the table keeps the one derived from the file, which is the pool size
        // divided by the lifespan.
        if (c.rate > 0) system->setEmissionRate(c.rate);
        system->setAutoRemoveOnFinish(c.autoRemove);
        scene->addChild(system.get());
        // 64 frames are 4 s. The limit is checked after each of them, so a brief overshoot would
        // also be seen.
        for (int frame = 0; frame < 64; ++frame) {
            tick(1, kSixteenth);
            EXPECT_LE(system->getParticleCount(), system->getConfig().maxParticles) << c.name;
        }
        // In the first case particles live 10 s, so the 8 slots fill and stay full. In the last,
        // emission ends at 0.5 s and the particles are dead by 1.5 s, but the system stays on
        // stage because auto-removal is off.
        EXPECT_EQ(system->getParticleCount(), c.expectedAfterFourSeconds) << c.name;
        EXPECT_EQ(system->getParent() == scene, c.stillOnStage) << c.name;
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, MotionColourAndSizeFollowTheEmittersFormulas)
{
    ParticleSystem* gravity = load({{"maxParticles", "1"}, {"particleLifespan", "2"}, {"duration", "-1"},
                                    {"angle", "90"}, {"speed", "100"}, {"gravityy", "-100"},
                                    {"startColorRed", "1"}, {"startColorGreen", "0"}, {"startColorBlue", "0"}, {"startColorAlpha", "1"},
                                    {"finishColorRed", "0"}, {"finishColorGreen", "0"}, {"finishColorBlue", "1"}, {"finishColorAlpha", "0"},
                                    {"startParticleSize", "10"}, {"finishParticleSize", "30"}});
    ParticleSystem* radial = load({{"maxParticles", "1"}, {"particleLifespan", "4"}, {"duration", "-1"}, {"emitterType", "1"},
                                   {"angle", "0"}, {"maxRadius", "50"}, {"minRadius", "-1"}, {"rotatePerSecond", "90"}},
                                  "radial.plist");
    ASSERT_TRUE(gravity && radial);
    // At this rate the first frame already asks for about 31 particles, but the pool holds one.
    // That fixes the moment of birth, and since both lifespans are longer than the test, index 0
    // stays the same particle.
    gravity->setEmissionRate(1000);
    radial->setEmissionRate(1000);
    scene->addChild(gravity);
    scene->addChild(radial);
    // Born in the first frame of 1/32 s, then 32 more frames: one second of life.
    tick(33, 1.0f / 32);

    const engine::Particle& falling = gravity->getParticles().at(0);
    EXPECT_NEAR(falling.position.x, 0, 1e-3);
    // Velocity first, then position, in each of n = 33 frames: 100 n dt - 100 dt² n (n + 1) / 2.
    EXPECT_NEAR(falling.position.y, 100 * 33.0f / 32 - 100 * (33.0f * 34 / 2) / (32 * 32), 0.05);
    // The particle also ages in the frame of its birth, so it has lived 33/32 s of its 2 s, a
    // share of 33/64. Colour and size run linearly from start to finish: the size is 10 + 20 *
    // 33/64, about 20.3.
    EXPECT_NEAR(falling.color.r, 1 - 33.0f / 64, 1e-3);
    EXPECT_NEAR(falling.color.b, 33.0f / 64, 1e-3);
    EXPECT_NEAR(falling.size, 10 + 20 * 33.0f / 64, 1e-3);

    const engine::Particle& circling = radial->getParticles().at(0);
    // 90 degrees a second for 33/32 s is about 92.8 degrees, converted to radians here.
    const float turned = 90 * 33.0f / 32 * 3.14159265f / 180;
    // The particle starts opposite its angle, at (-50, 0) for angle 0. The minRadius of -1 leaves
    // the radius at 50 instead of shrinking it.
    EXPECT_NEAR(circling.position.x, -std::cos(turned) * 50, 0.01);
    EXPECT_NEAR(circling.position.y, -std::sin(turned) * 50, 0.01);
}

// A renderer that notes the centre and blend mode of the quads it is given, then passes them on to
// the null renderer. The midpoint of corners 0 and 3 is the centre because they lie diagonally
// opposite.
class QuadRecorder : public engine::NullRenderer {
public:
    void drawQuad(engine::TextureHandle texture, const engine::Quad& quad, engine::BlendMode blend) override
    {
        centres.push_back((quad.corners[0].position + quad.corners[3].position) / 2);
        blends.push_back(blend);
        NullRenderer::drawQuad(texture, quad, blend);
    }
    std::vector<Point> centres;
    std::vector<engine::BlendMode> blends;
};

TEST_F(ParticleSystemTest, FreeParticlesStayInTheWorldRelativeOnesFollowTheParent)
{
    auto recorder = std::make_unique<QuadRecorder>();
    // The director takes ownership of the renderer, so this pointer is valid while that renderer
    // stays installed.
    QuadRecorder* quads = recorder.get();
    director()->setRenderer(std::move(recorder));
    // The particle is born with the system at (200, 100). Then the system moves 100 to the right
    // and its parent 50 up. A free particle ignores both moves, a relative one follows the parent
    // alone, and a grouped one follows both.
    const struct {
        ParticlePositionType type;
        Point drawnAt;
    } cases[] = {
        {ParticlePositionType::kFree, {200, 100}},
        {ParticlePositionType::kRelative, {200, 150}},
        {ParticlePositionType::kGrouped, {300, 150}},
    };
    for (const auto& c : cases) {
        engine::Node* parent = engine::Node::create();
        scene->addChild(parent);
        ParticleSystem* system = load({{"maxParticles", "1"}, {"particleLifespan", "10"}, {"duration", "-1"}});
        ASSERT_TRUE(system);
        // The file's own rate would be one particle in 10 s. The high rate makes the birth happen
        // in the first tick, before anything moves.
        system->setEmissionRate(1000);
        system->setPositionType(c.type);
        system->setPosition(Point(200, 100));
        parent->addChild(system);
        tick();
        system->setPosition(Point(300, 100));
        parent->setPosition(Point(0, 50));
        // The first tick drew the particle at its old place, so that record is dropped before the
        // frame under test.
        quads->centres.clear();
        tick();
        ASSERT_EQ(quads->centres.size(), 1u);
        EXPECT_NEAR(quads->centres[0].x, c.drawnAt.x, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(quads->centres[0].y, c.drawnAt.y, 1e-3) << static_cast<int>(c.type);
        // The default blend keys, 770 and 1, load as the additive mode.
        EXPECT_EQ(quads->blends[0], engine::BlendMode::kAdditive);
        // Without this, the next case would also draw this particle and record two quads.
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TextureComesFromTheFileBesideItOrFromTheEmbeddedData)
{
    const std::string embedded = base64(gzip(pngHeader(16, 8)));
    // The named file does not exist, so the embedded data is used. Its 16 by 8 size differs from
    // the 4 by 2 file written below, which shows where a texture came from.
    ParticleSystem* fromData = load({{"textureFileName", "absent.png"}, {"textureImageData", embedded}});
    ASSERT_TRUE(fromData && fromData->getTexture());
    EXPECT_EQ(fromData->getTexture()->getPixelsWide(), 16);
    EXPECT_EQ(fromData->getTexture()->getPixelsHigh(), 8);

    folder.write("spark.png", pngHeader(4, 2));
    // Both sources are present here, and the file wins over the embedded data.
    ParticleSystem* fromFile = load({{"textureFileName", "spark.png"}, {"textureImageData", embedded}}, "other.plist");
    ASSERT_TRUE(fromFile && fromFile->getTexture());
    EXPECT_EQ(fromFile->getTexture()->getPixelsWide(), 4);

    // The capture starts after the good loads, so it counts errors from the broken ones below.
    testing_support::LogCapture log;
    // The three inputs fail in different ways: text that is not base64, base64 whose content is
    // not gzip, and valid data cut off halfway.
    for (const std::string& broken : {std::string("not base64 !"), base64("plain, not gzip"), embedded.substr(0, embedded.size() / 2)}) {
        // The name absent.png has already been loaded from good data, so the cache is cleared to
        // keep that texture from being reused.
        engine::TextureCache::getInstance()->removeAllTextures();
        ParticleSystem* system = load({{"textureFileName", "absent.png"}, {"textureImageData", broken}}, "broken.plist");
        ASSERT_TRUE(system) << "a broken picture still leaves a working emitter";
        EXPECT_EQ(system->getTexture(), nullptr);
    }
    // One error per broken picture. The missing plist comes after this check, so whatever it logs
    // does not change the count.
    EXPECT_EQ(log.errorCount(), 3u);
    EXPECT_EQ(ParticleSystem::create(folder.file("missing.plist")), nullptr);
}

} // namespace
