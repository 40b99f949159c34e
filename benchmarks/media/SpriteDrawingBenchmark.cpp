// N moving 32×32 sprites of one sheet on the software renderer at 1280×768: through the scene
// graph (director, nodes, sprite quads, renderer back end) and the same quads straight through
// SDL's own copy calls, in the same run.
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr float kWidth = 1280;
constexpr float kHeight = 768;
constexpr int kSide = 32;
constexpr int kCells = 8;

// Position is the sprite's centre in pixels with y measured from the bottom; speed is in pixels
// per frame and the angle in degrees.
struct Mover {
    float x, y, vx, vy, angle;
    int cell;
    bool rotated;
};

// The fixed seed gives both benchmarks identical movers for the same arguments. Rotated ones are
// spread evenly: with 10 percent, the first ten of each hundred turn, so 1000 movers hold 100 of
// them.
std::vector<Mover> makeMovers(int count, int rotatedPercent)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<float> across(0, kWidth), up(0, kHeight), speed(-3, 3);
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i)
        movers.push_back({across(random), up(random), speed(random), speed(random), 0, i % (kCells * kCells),
                          i % 100 < rotatedPercent});
    return movers;
}

// The bounce flips the speed without clamping the position, so the next step undoes the overshoot:
// x 1279 with speed 3 goes to 1282, then back to 1279.
void move(Mover& m)
{
    m.x += m.vx;
    m.y += m.vy;
    if (m.x < 0 || m.x > kWidth) m.vx = -m.vx;
    if (m.y < 0 || m.y > kHeight) m.vy = -m.vy;
    if (m.rotated) m.angle += 3;
}

// A 256×256 sheet of 64 round 32×32 pictures with soft (partly transparent) edges.
Image sheetImage()
{
    Image image;
    image.width = image.height = kSide * kCells;
    image.rgba.resize(static_cast<std::size_t>(image.width * image.height) * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float dx = static_cast<float>(x % kSide) - 15.5f, dy = static_cast<float>(y % kSide) - 15.5f;
            // Distance inside a circle of radius 16 around the cell's centre. Scaled by 128 and
            // clamped below, it makes alpha climb from 0 to opaque over about two pixels; a
            // corner, about 21.9 from the centre, gets 0.
            const float edge = 16 - std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * image.width + x) * 4];
            // Tints each column differently; column 7 gives 280, which the cast wraps to 24, still
            // unlike the other columns.
            p[0] = static_cast<std::uint8_t>(40 * (x / kSide));
            p[1] = static_cast<std::uint8_t>(40 * (y / kSide));
            p[2] = 200;
            p[3] = static_cast<std::uint8_t>(std::clamp(edge * 128, 0.0f, 255.0f));
        }
    }
    return image;
}

// Installs a headless software renderer in the shared director and cuts the sheet into frames, so
// each benchmark run starts from a fresh director.
class Stage {
public:
    Stage()
    {
        Director* director = Director::getInstance();
        director->reset();
        auto renderer = SdlRenderer::createHeadless(Size(kWidth, kHeight));
        // The raw pointer is taken before the move, since the director owns the renderer
        // afterwards.
        sdl = renderer.get();
        director->setRenderer(std::move(renderer));
        sheet = Texture2D::createWithImage(sheetImage());
        // Frames are stored row by row, so a mover's cell is also its index here: cell 9 is column
        // 1, row 1, at (32, 32).
        for (int cell = 0; cell < kCells * kCells; ++cell)
            frames.emplace_back(SpriteFrame::createWithTexture(
                sheet.get(), Rect(static_cast<float>(cell % kCells * kSide), static_cast<float>(cell / kCells * kSide), kSide, kSide)));
    }
    ~Stage()
    {
        // Scene, frames, sheet and queued releases go first, while the renderer is still
        // installed; the renderer itself goes last.
        Director::getInstance()->reset();
        frames.clear();
        sheet.reset();
        AutoreleasePool::shared().drain();
        Director::getInstance()->setRenderer(nullptr);
    }

    SdlRenderer* sdl = nullptr;
    RefPtr<Texture2D> sheet;
    std::vector<RefPtr<SpriteFrame>> frames;
};

void SceneGraph(benchmark::State& state)
{
    Stage stage;
    std::vector<Mover> movers = makeMovers(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Scene* scene = Scene::create();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(stage.sheet.get(), static_cast<unsigned>(movers.size()));
    scene->addChild(batch);
    std::vector<Sprite*> sprites;
    for (const Mover& m : movers) {
        Sprite* sprite = Sprite::createWithSpriteFrame(stage.frames[static_cast<std::size_t>(m.cell)].get());
        batch->addChild(sprite);
        sprites.push_back(sprite);
    }
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    // One untimed tick keeps first-frame work out of the measured loop.
    director->mainLoop(0);
    for (auto _ : state) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            move(movers[i]);
            sprites[i]->setPosition(movers[i].x, movers[i].y);
            if (movers[i].rotated) sprites[i]->setRotation(movers[i].angle);
        }
        // Moving the sprites and the whole director tick are both timed, as moving is in the
        // direct version.
        director->mainLoop(1.0f / 60);
    }
    state.counters["copies"] = static_cast<double>(stage.sdl->getStats().copies);
    state.counters["geometries"] = static_cast<double>(stage.sdl->getStats().geometries);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same quads with SDL's own calls: a plain copy, or a turned copy for the rotated ones.
void SdlDirect(benchmark::State& state)
{
    Stage stage;
    std::vector<Mover> movers = makeMovers(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SDL_Renderer* renderer = stage.sdl->getSdlRenderer();
    SDL_Texture* texture = stage.sdl->getSdlTexture(stage.sheet->getHandle());
    // The soft edges need alpha blending; without it the copies would ignore alpha and be a
    // different workload.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (Mover& m : movers) {
            move(m);
            const SDL_Rect source{m.cell % kCells * kSide, m.cell / kCells * kSide, kSide, kSide};
            // SDL places the top left corner with y growing downwards, so the centre is shifted by
            // half a side and y is flipped: a mover at (100, 700) lands at (84, 52).
            const SDL_FRect destination{m.x - kSide / 2.0f, kHeight - m.y - kSide / 2.0f, kSide, kSide};
            if (m.rotated)
                SDL_RenderCopyExF(renderer, texture, &source, &destination, m.angle, nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopyF(renderer, texture, &source, &destination);
        }
        // SDL may queue draw calls; flushing makes the drawing happen inside the timed iteration.
        SDL_RenderFlush(renderer);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Registers four runs, 1000 and 5000 sprites with 0 and 10 percent rotated; sharing it lets the
// two benchmarks be compared run by run.
void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"sprites", "rotatedPercent"});
    for (int count : {1000, 5000})
        for (int rotated : {0, 10}) benchmark->Args({count, rotated});
    benchmark->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(SceneGraph)->Apply(sizes);
BENCHMARK(SdlDirect)->Apply(sizes);

BENCHMARK_MAIN();
