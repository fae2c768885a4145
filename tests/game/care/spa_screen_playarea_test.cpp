// What the end-to-end scripts (tests/scripts/facespa_*.qs) do not show well: where every tool
// stands on the six-page strip, and a powder still held when its time is up.
#include "care/spa_screen_playarea.h"

#include "FrontTestSupport.h"
#include "engine/Director.h"

using namespace fronttest;
using engine::Vec2;

namespace {

class FaceSpaTest : public FrontTest {
protected:
    spa_screen_playarea* spa() {
        spa_screen_playarea* s = show<spa_screen_playarea>();
        forget();
        return s;
    }
    void down(Vec2 at) { director.handleTouchDesign(engine::TouchPhase::Began, at); }
    void move(Vec2 at) { director.handleTouchDesign(engine::TouchPhase::Moved, at); }
};

// Each tool waits wholly on its own page of the strip (page k: x from 768·k to 768·(k + 1)).
struct PageCase {
    const char* name;
    int tool;
    int page;
};
// clang-format off
const PageCase kPages[] = {
    {"FaceCream", 1, 0}, {"Shower1", 2, 0}, {"Towel1", 3, 0},
    {"Cream2", 4, 1}, {"Shower2", 5, 1}, {"Towel2", 6, 1},
    {"LeftCucumber", 7, 2}, {"RightCucumber", 8, 2}, {"Shower3", 9, 2}, {"Towel3", 10, 2},
    {"PimpleRemover", 11, 3}, {"DotRemover", 12, 3}, {"Tweezers", 13, 3},
    {"DarkCircleRemover", 14, 4}, {"Powder", 15, 4},
    {"Steamer", 16, 5}, {"Towel4", 17, 5},
};
// clang-format on

class PageTest : public FaceSpaTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageTest, WaitsOnItsPageAndComesFromOutOfView) {
    const PageCase& c = GetParam();
    spa_screen_playarea* s = spa();
    const care::CareTool& tool = s->tools.tool(c.tool);
    const engine::Rect box = tool.panelSprite()->boundingBox();
    EXPECT_GE(box.minX(), 768.0f * c.page);
    EXPECT_LE(box.maxX(), 768.0f * (c.page + 1));
    EXPECT_GE(box.minY(), 0.0f);
    // Nothing of the tool is in view until it is taken.
    for (int i = 0; i < static_cast<int>(tool.def().parts.size()); ++i) {
        const engine::Rect part = tool.part(i)->boundingBox();
        EXPECT_TRUE(part.maxY() < 0 || part.minX() > 768 || part.minY() > 1024)
            << tool.def().parts[i].name;
    }
}
INSTANTIATE_TEST_SUITE_P(Tools, PageTest, ::testing::ValuesIn(kPages), shelltest::ByName{});

TEST_F(FaceSpaTest, APowderHeldWhenItsTimeIsUpVanishesAndMovesDoNothing) {
    spa_screen_playarea* s = spa();
    s->tool_needto_use = 15;
    s->panel_layer->setPosition(-768 * 4, 10);
    down(centreOf(s->tools.tool(15).panelSprite()));
    ASSERT_EQ(s->tool_using, 15);
    ASSERT_NE(s->powder_sparkle, nullptr);
    move({380, 600});
    EXPECT_EQ(s->tools.tool(15).hand()->position(), (Vec2{380, 600}));
    EXPECT_EQ(s->powder_sparkle->position(), (Vec2{380, 600}));

    frames(299);
    EXPECT_EQ(s->tool_needto_use, 15);
    frames(1);
    EXPECT_EQ(s->tool_needto_use, 16);
    EXPECT_EQ(s->tool_using, 15);
    EXPECT_EQ(played("Particle_sound.mp3"), 1);
    EXPECT_FLOAT_EQ(s->tools.tool(15).hand()->position().y, -2000);

    // Still held but no longer next: nothing follows the finger.
    move({400, 620});
    EXPECT_FLOAT_EQ(s->tools.tool(15).hand()->position().y, -2000);
    EXPECT_FLOAT_EQ(s->powder_sparkle->position().y, -2000);
    EXPECT_FLOAT_EQ(s->tools.tool(16).hand()->position().y, -2000);
}

}  // namespace
