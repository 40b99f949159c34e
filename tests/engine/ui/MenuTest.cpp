/*
 * Checks which touches activate a menu's items, what an item shows while pressed, how touches are
 * shared with other delegates and how a row is aligned. The plain fixture puts items A and B in a
 * menu, and their callbacks add the item's name to activations, so a test sends touches and then
 * compares that list. The radio fixture reuses the items and the list but swaps in a menu that
 * remembers a chosen item.
 */
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/RadioMenu.h"
#include "LogCapture.h"
#include "UiStage.h"

#include <string>
#include <vector>

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::Node;
using engine::Point;

Node* image(float width, float height)
{
    Node* node = Node::create();
    node->setContentSize(engine::Size(width, height));
    return node;
}

// Records every touch it is offered; claims and swallows them when asked to.
class Probe : public engine::TargetedTouchDelegate {
public:
    explicit Probe(bool claims) : claims_(claims) {}
    bool onTouchBegan(engine::Touch*) override
    {
        // Counted before the answer is given, so a touch the probe turns down counts too.
        ++began;
        return claims_;
    }
    int began = 0;

private:
    bool claims_;
};

class MenuTest : public ui_test::UiStage {
protected:
    void SetUp() override
    {
        UiStage::SetUp();
        a = makeItem("A", Point(-50, 0));
        b = makeItem("B", Point(50, 0));
        menu = Menu::createWithItems({a, b});
        scene->addChild(menu);
    }

    MenuItemSprite* makeItem(const std::string& name, Point position)
    {
        // The name is captured by value because the callback runs long after makeItem has
        // returned. Two separate images let a test tell by visibility which one is shown.
        MenuItemSprite* item = MenuItemSprite::create(image(40, 40), image(40, 40), [this, name](engine::Ref* sender) {
            activations.push_back(name);
            EXPECT_TRUE(dynamic_cast<MenuItem*>(sender));
        });
        item->setPosition(position);
        return item;
    }

    // Stage points, with the menu's origin at (240, 160): A at (-50, 0) is touched at x 190 and B
    // at (50, 0) at x 290. kOff is 90 above that row, clear of items 40 high.
    static constexpr Point kOnA{190, 160};
    static constexpr Point kOnB{290, 160};
    static constexpr Point kOff{240, 250};

    MenuItemSprite* a = nullptr;
    MenuItemSprite* b = nullptr;
    Menu* menu = nullptr;
    std::vector<std::string> activations;
};

TEST_F(MenuTest, ActivatesOnlyWhenTheTouchEndsOnTheItemItBeganOn)
{
    enum Kind { kPress, kMove, kRelease, kCancel };
    struct Step {
        Kind kind;
        Point where;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> activated;
    } scripts[] = {
        {"tap", {{kPress, kOnA}, {kRelease, kOnA}}, {"A"}},
        {"drag off and release", {{kPress, kOnA}, {kMove, kOff}, {kRelease, kOff}}, {}},
        {"drag to the other item", {{kPress, kOnA}, {kMove, kOnB}, {kRelease, kOnB}}, {}},
        {"drag off and back", {{kPress, kOnA}, {kMove, kOff}, {kMove, kOnA}, {kRelease, kOnA}}, {"A"}},
        {"begin outside, end on an item", {{kPress, kOff}, {kMove, kOnB}, {kRelease, kOnB}}, {}},
        {"cancelled", {{kPress, kOnB}, {kCancel, kOnB}}, {}},
    };
    // The scripts share one menu, so each ends its touch with a release or a cancel; an item still
    // tracked or selected would spoil the next script.
    for (const auto& script : scripts) {
        activations.clear();
        for (const Step& step : script.steps) {
            if (step.kind == kPress) press(step.where);
            if (step.kind == kMove) move(step.where);
            if (step.kind == kRelease) release(step.where);
            if (step.kind == kCancel) cancel(step.where);
        }
        EXPECT_EQ(activations, script.activated) << script.name;
        EXPECT_FALSE(a->isSelected() || b->isSelected()) << script.name;
        EXPECT_EQ(menu->getTrackedItem(), nullptr) << script.name;
    }
}

TEST_F(MenuTest, PressedItemShowsItsSelectedImageUntilTheFingerLeaves)
{
    press(kOnA);
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    move(kOff);
    EXPECT_FALSE(a->getSelectedImage()->isVisible());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    // Coming back within the same touch selects the item again, and the release then restores the
    // normal image.
    move(kOnA);
    EXPECT_TRUE(a->isSelected());
    release(kOnA);
    EXPECT_TRUE(a->getNormalImage()->isVisible());
}

TEST_F(MenuTest, HiddenDisabledAndPreEmptedTouchesDoNotReachItems)
{
    // At priority 0 this probe is asked after the menu, so its count tells how many touches the
    // menu let pass.
    Probe beneath(true);
    director()->getTouchDispatcher()->addTargetedDelegate(&beneath, 0, true);

    b->setEnabled(false);
    press(kOnB);
    release(kOnB);
    EXPECT_EQ(beneath.began, 1) << "a disabled item leaves the touch to what lies beneath";

    b->setEnabled(true);
    // A hidden menu lets the touch through as well, which brings the count to 2; the later press
    // on A must leave it there.
    menu->setVisible(false);
    press(kOnB);
    release(kOnB);
    menu->setVisible(true);

    press(kOnA);
    release(kOnA);
    EXPECT_EQ(beneath.began, 2) << "a touch the menu claims is swallowed";

    Probe recognizer(true);
    // Priority -256 comes before the menu. This probe claims and swallows the touch, so the list
    // still holds just the A from the press before.
    director()->getTouchDispatcher()->addTargetedDelegate(&recognizer, -256, true);
    press(kOnA);
    release(kOnA);
    EXPECT_EQ(recognizer.began, 1);
    EXPECT_EQ(activations, std::vector<std::string>{"A"}) << "gesture recognizers are asked first";
    // The dispatcher was given the addresses of locals, so both must be taken out before the
    // function returns.
    director()->getTouchDispatcher()->removeDelegate(&recognizer);
    director()->getTouchDispatcher()->removeDelegate(&beneath);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu)
{
    // Replaces the recording callback. The menu leaves the scene while it is still handling the
    // release, and the next frame then runs without it.
    a->setCallback([this](engine::Ref*) { menu->removeFromParent(); });
    press(kOnA);
    release(kOnA);
    tick();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, AlignsBoundingBoxesInARowWhateverTheAnchor)
{
    Menu* row = Menu::create();
    std::vector<MenuItem*> items{MenuItemSprite::create(image(20, 10), nullptr), MenuItemSprite::create(image(30, 10), nullptr),
                                 MenuItemSprite::create(image(40, 20), nullptr)};
    // Anchored at its bottom right corner, this item has to be placed by its box: x 10 to 50 and y
    // -10 to 10 mean a position of (50, -10).
    items[2]->setAnchorPoint(Point(1, 0));
    for (MenuItem* item : items) row->addChild(item);
    row->alignItemsHorizontally();
    // 20 + 30 + 40 and two gaps of 5: 100 wide, from -50.
    EXPECT_FLOAT_EQ(items[0]->getBoundingBox().getMinX(), -50);
    // The first box ends at -30, so a gap of 5 starts the second at -25; that one ends at 5 and
    // the third starts at 10.
    EXPECT_FLOAT_EQ(items[1]->getBoundingBox().getMinX(), -25);
    EXPECT_FLOAT_EQ(items[2]->getBoundingBox().getMinX(), 10);
    for (MenuItem* item : items) EXPECT_FLOAT_EQ(item->getBoundingBox().getMidY(), 0);
}

class RadioMenuTest : public MenuTest {
protected:
    void SetUp() override
    {
        // Goes past MenuTest::SetUp, which would put a plain menu with items of its own on the
        // scene too.
        ui_test::UiStage::SetUp();
        a = makeItem("A", Point(-50, 0));
        b = makeItem("B", Point(50, 0));
        radio = engine::RadioMenu::createWithItems({a, b});
        menu = radio;
        scene->addChild(radio);
    }

    // Gives "AB" if both show selected, so a match with one letter also proves that the other item
    // does not.
    std::string shownSelected() const { return std::string(a->isSelected() ? "A" : "") + (b->isSelected() ? "B" : ""); }

    engine::RadioMenu* radio = nullptr;
};

TEST_F(RadioMenuTest, ExactlyTheChosenOrPressedItemShowsSelected)
{
    EXPECT_EQ(shownSelected(), "") << "nothing chosen yet";
    radio->setSelectedItem(a);
    EXPECT_EQ(shownSelected(), "A");

    press(kOnB);
    EXPECT_EQ(shownSelected(), "B") << "the pressed item shows instead of the chosen one";
    move(kOff);
    EXPECT_EQ(shownSelected(), "A");
    // Lifting off the items keeps the earlier choice. The list is still empty here, so choosing A
    // through setSelectedItem did not run its callback either.
    release(kOff);
    EXPECT_EQ(radio->getSelectedItem(), a);
    EXPECT_TRUE(activations.empty());

    press(kOnB);
    release(kOnB);
    EXPECT_EQ(radio->getSelectedItem(), b);
    EXPECT_EQ(shownSelected(), "B");

    press(kOnB);
    release(kOnB);
    EXPECT_EQ(shownSelected(), "B");
    EXPECT_EQ(activations, (std::vector<std::string>{"B", "B"})) << "tapping the chosen item activates it again";
}

TEST_F(RadioMenuTest, FirstTapChoosesWhenNothingIsChosenAndForeignItemsAreRefused)
{
    // A press that is dragged off chooses nothing, and with no earlier choice to fall back on
    // neither item shows selected.
    press(kOnA);
    move(kOff);
    EXPECT_EQ(shownSelected(), "");
    release(kOff);
    press(kOnA);
    release(kOnA);
    EXPECT_EQ(shownSelected(), "A");

    MenuItem* stranger = MenuItemSprite::create(image(10, 10), nullptr);
    testing_support::LogCapture log;
    // The refusal is logged and leaves the earlier choice in place. The capture must exist before
    // the call to catch the message.
    radio->setSelectedItem(stranger);
    EXPECT_EQ(radio->getSelectedItem(), a);
    EXPECT_TRUE(log.contains("not one of its items"));
    // Removing the chosen item also clears the choice, so the menu does not go on naming an item
    // it no longer holds.
    radio->removeChild(a);
    EXPECT_EQ(radio->getSelectedItem(), nullptr);
}

} // namespace
