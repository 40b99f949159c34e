/*
 * Builds and runs a single demo scene that shows labels, a generated texture and, when the sprite
 * sheet exists, its frames. The z order stacks the parts: background at -1, spinner at 1, sheet
 * sprites at 2 and text at 3. The scene is filled completely before the director runs it. Going to
 * the background pauses the director and coming back resumes it.
 */
#include "DemoApplication.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"

#include <utility>

namespace {

using namespace engine;

constexpr const char* kDemoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The back key ends the program.
class DemoLayer : public Layer {
public:
    void onBackKey() override { Director::getInstance()->end(); }
};

// A square in a soft gradient, so the demo has a picture even without content.
Texture2D* makeGradientTexture(int side)
{
    Image image;
    image.width = image.height = side;
    // Four bytes per pixel, so a side of 96 needs 36864 bytes.
    image.rgba.resize(static_cast<std::size_t>(side * side) * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Rows are stored one after another: with a side of 96, pixel x 2, y 1 starts at byte
            // (96 + 2) * 4 = 392.
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * side + x) * 4];
            // Red grows to the right and green downwards. Multiplying before the integer division
            // keeps the gradient smooth, and the results fit a byte: at x 95 of 96, red is 80 +
            // 173 = 253.
            p[0] = static_cast<std::uint8_t>(80 + 175 * x / side);
            p[1] = static_cast<std::uint8_t>(60 + 120 * y / side);
            p[2] = 200;
            p[3] = 255;
        }
    }
    // Holds because every pixel above has alpha 255.
    image.hasTransparency = false;
    return Texture2D::createWithImage(image);
}

void addSheetFrames(Node& layer, const std::string& plist, Size win)
{
    // Without a sheet the rest of the scene still works, so this is not an error.
    if (plist.empty() || !FileUtils::getInstance().isFileExist(plist)) return;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(plist);
    const char* names[] = {"redSpaceship.png", "simpleStar.png", "pauseButtonUp.png", "bombButton1.png"};
    float x = win.width * 0.15f;
    for (const char* name : names) {
        // A frame the sheet lacks is skipped without moving x, so the row has no gap. At a width
        // of 1000 the sprites stand at 150, 270, 390 and 510; if the second is missing, the third
        // takes 270.
        if (Sprite* sprite = Sprite::createWithSpriteFrameName(name)) {
            sprite->setPosition(x, win.height * 0.3f);
            layer.addChild(sprite, 2);
            x += win.width * 0.12f;
        }
    }
    SpriteFrame* up = frames->spriteFrameByName("bombButton1.png");
    SpriteFrame* down = frames->spriteFrameByName("bombButton1Down.png");
    // The animation switches between these two frames, so it is left out unless both were found.
    if (!up || !down) return;
    Sprite* blinking = Sprite::createWithSpriteFrame(up);
    blinking->setPosition(win.width * 0.8f, win.height * 0.3f);
    layer.addChild(blinking, 2);
    blinking->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames({up, down}, 0.4f))));
}

} // namespace

DemoApplication::DemoApplication(std::string sheetPlist) : sheetPlist_(std::move(sheetPlist)) {}

bool DemoApplication::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    const Size win = director->getWinSize();
    Scene* scene = Scene::create();
    auto* layer = new DemoLayer();
    // Created with new, so initialising and autoreleasing are done by hand here.
    layer->init();
    layer->autorelease();
    // Lets the layer receive the back key, on which its override ends the program.
    layer->setBackKeyEnabled(true);
    scene->addChild(layer);
    layer->addChild(LayerColor::create(Color4B{18, 22, 48, 255}), -1);

    Label* title = Label::create("Engine demo", kDemoFont, 40);
    title->setPosition(win.width * 0.5f, win.height * 0.85f);
    title->setColor(Color3B{240, 210, 120});
    layer->addChild(title, 3);
    Label* hint = Label::create("Arrow keys swipe, Escape quits.\nThe sprites below come from a sprite sheet.",
                                kDemoFont, 18, Size(win.width * 0.6f, 0), HorizontalAlignment::kCenter);
    hint->setPosition(win.width * 0.5f, win.height * 0.7f);
    layer->addChild(hint, 3);

    Sprite* spinner = Sprite::createWithTexture(makeGradientTexture(96));
    spinner->setPosition(win.width * 0.5f, win.height * 0.5f);
    // A relative turn of 360 ends at the angle it began with, so repeating it shows no jump.
    spinner->runAction(RepeatForever::create(RotateBy::create(4, 360)));
    layer->addChild(spinner, 1);

    addSheetFrames(*layer, sheetPlist_, win);
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() { Director::getInstance()->pause(); }

void DemoApplication::applicationWillEnterForeground() { Director::getInstance()->resume(); }
