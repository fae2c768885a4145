/*
 * Drives a Menu with touches given in design coordinates and checks which button fires, whether
 * the touch is swallowed, and which picture shows. A touch enters through the director and is
 * offered to the menu first; what the menu does not claim reaches a layer below it that counts
 * beginnings. A claimed touch is followed through its moves, and the callback runs when it ends
 * over the button. The fixture collects fired buttons in order, so the tests compare that list and
 * the counter.
 */
#include "engine/Menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "NamedCases.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

using named::PrintTo;

using engine::Menu;
using engine::MenuItemImage;
using engine::TouchPhase;
using engine::Vec2;

engine::Image picture(int w, int h) {
    // Four bytes a pixel, all 255: opaque white, with 40 x 20 taking 3200 bytes.
    return {w, h, std::vector<uint8_t>(size_t(w * h) * 4, 255)};
}

// A menu at the origin with one 40 x 20 button centred on (100, 100), over a layer whose own
// (non-swallowing) listener counts the touches that reach it.
class MenuTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogEcho(false);
        // Pictures go into the cache under the names the buttons ask for, before any button is
        // made, so no image files are needed.
        director.textureCache().addImage("btn.png", picture(40, 20));
        director.textureCache().addImage("btn_on.png", picture(40, 20));
        below = scene->addChild(engine::Layer::create());
        below->addTouchListener({.onBegan = [this](const engine::Touch&) {
            ++belowBegan;
            return true;
        }});
        // The z of 1 puts the menu above the counting layer, so it sees touches first.
        menu = scene->addChild(Menu::create(), 1);
        // A menu starts at (384, 512); at the origin, button positions equal design coordinates.
        menu->setPosition(0, 0);
        item = addItem(menu, {100, 100});
        director.runWithScene(scene);
    }
    MenuItemImage* addItem(Menu* m, Vec2 at, int z = 0) {
        auto* i =
            m->addItem(MenuItemImage::create("btn.png", "btn_on.png",
                                             [this](MenuItemImage* s) { fired.push_back(s); }),
                       z);
        i->setPosition(at);
        return i;
    }
    void touch(TouchPhase phase, Vec2 p, int id = 0) { director.handleTouchDesign(phase, p, id); }

    engine::Director director;
    // The scene tree owns the nodes; the raw pointers below are borrowed and last only while their
    // node stays in it.
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
    engine::Layer* below = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    int belowBegan = 0;
    std::vector<MenuItemImage*> fired;
};

constexpr Vec2 kOn{100, 100};
constexpr Vec2 kOff{300, 300};

struct PathCase {
    const char* name;
    void (*setup)(Menu&, MenuItemImage&);
    std::vector<std::pair<TouchPhase, Vec2>> steps;
    int fires;
    // Counts beginnings only; moves and ends that reach the layer are not recorded.
    int reachesBelow;
};

// Test listings show the case by its name.
class MenuTouch : public MenuTest, public testing::WithParamInterface<PathCase> {};

TEST_P(MenuTouch, ClaimsSwallowsAndFiresOnEnd) {
    const auto& c = GetParam();
    c.setup(*menu, *item);
    for (const auto& [phase, p] : c.steps) touch(phase, p);
    EXPECT_EQ(int(fired.size()), c.fires);
    EXPECT_EQ(belowBegan, c.reachesBelow);
    // However the touch went, the button may not stay in its pressed look.
    EXPECT_FALSE(item->isSelected());
}

void noSetup(Menu&, MenuItemImage&) {}

// The last two numbers are fires and reachesBelow. A touch that begins on a live button is
// swallowed even when it later slides off, so those cases read 0, 0; a disabled or hidden menu or
// button does not claim it, giving 0, 1.
INSTANTIATE_TEST_SUITE_P(
    Paths, MenuTouch,
    testing::Values(
        PathCase{"TapFires", noSetup, {{TouchPhase::Began, kOn}, {TouchPhase::Ended, kOn}}, 1, 0},
        PathCase{"MovedOffDoesNotFire",
                 noSetup,
                 {{TouchPhase::Began, kOn}, {TouchPhase::Moved, kOff}, {TouchPhase::Ended, kOff}},
                 0,
                 0},
        PathCase{"MovedOffAndBackFires",
                 noSetup,
                 {{TouchPhase::Began, kOn},
                  {TouchPhase::Moved, kOff},
                  {TouchPhase::Moved, kOn},
                  {TouchPhase::Ended, kOn}},
                 1,
                 0},
        PathCase{"EndingOffTheButtonDoesNotFire",
                 noSetup,
                 {{TouchPhase::Began, kOn}, {TouchPhase::Ended, kOff}},
                 0,
                 0},
        PathCase{"CancelDoesNotFire",
                 noSetup,
                 {{TouchPhase::Began, kOn}, {TouchPhase::Cancelled, kOn}},
                 0,
                 0},
        PathCase{"MissGoesOnBehind", noSetup, {{TouchPhase::Began, kOff}}, 0, 1},
        PathCase{"DisabledMenuPassesTheTouchOn",
                 [](Menu& m, MenuItemImage&) { m.setEnabled(false); },
                 {{TouchPhase::Began, kOn}, {TouchPhase::Ended, kOn}},
                 0,
                 1},
        PathCase{"HiddenMenuPassesItOn",
                 [](Menu& m, MenuItemImage&) { m.setVisible(false); },
                 {{TouchPhase::Began, kOn}, {TouchPhase::Ended, kOn}},
                 0,
                 1},
        PathCase{"DisabledButtonIsNotHit",
                 [](Menu&, MenuItemImage& i) { i.setEnabled(false); },
                 {{TouchPhase::Began, kOn}, {TouchPhase::Ended, kOn}},
                 0,
                 1},
        PathCase{"HiddenButtonIsNotHit",
                 [](Menu&, MenuItemImage& i) { i.setVisible(false); },
                 {{TouchPhase::Began, kOn}, {TouchPhase::Ended, kOn}},
                 0,
                 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(MenuTest, HiddenAncestorStopsTheMenu) {
    auto holder = engine::Layer::create();
    auto* inner = holder->addChild(Menu::create());
    inner->setPosition(0, 0);
    addItem(inner, {500, 500});
    // Only the outer layer is hidden; the inner menu and its button still have their own visible
    // flag on, so the state of the ancestors has to count too.
    scene->addChild(holder, 2)->setVisible(false);
    touch(TouchPhase::Began, {500, 500});
    touch(TouchPhase::Ended, {500, 500});
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(belowBegan, 1);
}

TEST_F(MenuTest, ShowsTheSelectedPictureWhileHeld) {
    touch(TouchPhase::Began, kOn);
    EXPECT_TRUE(fired.empty());  // not on the beginning
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->selectedImage()->isVisible());
    EXPECT_FALSE(item->normalImage()->isVisible());
    touch(TouchPhase::Moved, kOff);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->normalImage()->isVisible());
    touch(TouchPhase::Ended, kOff);
}

struct HitCase {
    const char* name;
    Vec2 point;
    bool hit;
};

// Test listings show the case by its name.
class MenuHit : public MenuTest, public testing::WithParamInterface<HitCase> {};

// The button turned a quarter: 20 wide and 40 high around (100, 100).
TEST_P(MenuHit, TestsThePointInTheButtonsOwnCoordinates) {
    item->setRotation(90);
    touch(TouchPhase::Began, GetParam().point);
    touch(TouchPhase::Ended, GetParam().point);
    EXPECT_EQ(fired.size(), GetParam().hit ? 1u : 0u);
}

// Turned, the button spans x 90 to 110 and y 80 to 120. Unturned it was x 80 to 120 and y 90 to
// 110, so (100, 118) is inside only now and (115, 100) no longer is.
INSTANTIATE_TEST_SUITE_P(Points, MenuHit,
                         testing::Values(HitCase{"Centre", {100, 100}, true},
                                         HitCase{"CornerIsInside", {90, 80}, true},
                                         HitCase{"InsideOnlyWhenTurned", {100, 118}, true},
                                         HitCase{"OutsideOnceTurned", {115, 100}, false},
                                         HitCase{"JustPastTheTopEdge", {100, 120.01f}, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MenuTest, FirstAddedButtonWinsWhereTheyOverlap) {
    // The buttons span x 80 to 120 and 90 to 130, so 115 lies in both and 125 in the second alone.
    // The higher z of 5 draws the second on top, yet does not win it the touch.
    MenuItemImage* second = addItem(menu, {110, 100}, 5);
    touch(TouchPhase::Began, {115, 100});
    touch(TouchPhase::Ended, {115, 100});
    EXPECT_EQ(fired, (std::vector<MenuItemImage*>{item}));
    touch(TouchPhase::Began, {125, 100});
    touch(TouchPhase::Ended, {125, 100});
    EXPECT_EQ(fired, (std::vector<MenuItemImage*>{item, second}));
}

TEST_F(MenuTest, TracksOneTouchAtATime) {
    touch(TouchPhase::Began, kOn, 0);
    touch(TouchPhase::Began, kOn, 1);
    EXPECT_EQ(belowBegan, 1);  // the second finger went on behind
    // Ending the untracked finger over the button must not fire it.
    touch(TouchPhase::Ended, kOn, 1);
    EXPECT_TRUE(fired.empty());
    touch(TouchPhase::Ended, kOn, 0);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, AnEndLostWhileInputWasOffDoesNotJamTheMenu) {
    touch(TouchPhase::Began, kOn);
    director.setInputEnabled(false);
    touch(TouchPhase::Ended, kOn);
    director.setInputEnabled(true);
    EXPECT_TRUE(fired.empty());
    // The menu never saw the end of the first touch, so a new beginning with the same id has to
    // start over.
    touch(TouchPhase::Began, kOn);
    touch(TouchPhase::Ended, kOn);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, CallbackMayRebuildOrRemoveTheMenu) {
    item->setCallback([this](MenuItemImage*) {
        // This drops the button whose callback is running, so item may not be used after it.
        menu->removeAllChildren();
        addItem(menu, {200, 200});
    });
    touch(TouchPhase::Began, kOn);
    touch(TouchPhase::Ended, kOn);
    ASSERT_EQ(menu->children().size(), 1u);
    auto* rebuilt = static_cast<MenuItemImage*>(menu->children()[0].get());
    rebuilt->setCallback([this](MenuItemImage*) { menu->removeFromParent(); });
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    // Only the counting layer is left.
    EXPECT_EQ(scene->children().size(), 1u);
}

TEST(MenuDefaults, FullWindowAtTheCentreWithButtonsSizedByTheirPicture) {
    engine::Director director;
    director.textureCache().addImage("btn.png", picture(40, 20));
    auto menu = Menu::create();
    EXPECT_EQ(menu->position(), Vec2(384, 512));
    EXPECT_TRUE(menu->ignoresAnchorForPosition());
    EXPECT_EQ(menu->contentSize(), engine::Size(768, 1024));
    auto* button = menu->addItem(MenuItemImage::create("btn.png", "", nullptr));
    button->setPosition(10, 20);
    EXPECT_EQ(button->contentSize(), engine::Size(40, 20));
    // (20, 10) is the middle of a 40 x 20 button, its anchor, so it lands on the menu position
    // plus the button position: (394, 532).
    EXPECT_EQ(button->convertToWorldSpace({20, 10}), Vec2(384 + 10, 512 + 20));
    // Without a selected picture the normal one stays on.
    button->select();
    EXPECT_TRUE(button->normalImage()->isVisible());
}

}  // namespace
