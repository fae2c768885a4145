/*
 * Checks how GLView turns window pixels into design coordinates, how its factory is installed and
 * cleared, and that context attributes read back as set. The factory and the attributes are
 * static, shared by the whole process, so they outlive a single view.
 */
#include "engine/GLView.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "NamedCases.h"

namespace {

using named::PrintTo;

using engine::GLView;
using engine::Size;
using engine::Vec2;

struct MapCase {
    const char* name;
    Size frame;
    Vec2 pixels;
    Vec2 design;
};

// Test listings show the case by its name.
class ExactFit : public testing::TestWithParam<MapCase> {};

TEST_P(ExactFit, StretchesTheCanvasOverTheWindowInBothDirections) {
    GLView view("v", GetParam().frame);
    view.setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    const Vec2 p = view.windowToDesign(GetParam().pixels);
    EXPECT_FLOAT_EQ(p.x, GetParam().design.x);
    EXPECT_FLOAT_EQ(p.y, GetParam().design.y);
}

// Window y runs down and design y up. TallPhone: x = 540 * 768 / 1080 = 384, y = 1024 - 1200 *
// 1024 / 2400 = 512.
INSTANTIATE_TEST_SUITE_P(
    Windows, ExactFit,
    testing::Values(MapCase{"SameSizeFlipsY", {768, 1024}, {100, 24}, {100, 1000}},
                    MapCase{"WideWindowSquashesX", {1536, 1024}, {1536, 0}, {768, 1024}},
                    MapCase{"TallPhone", {1080, 2400}, {540, 1200}, {384, 512}},
                    MapCase{"BottomLeftPixel", {400, 300}, {0, 300}, {0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(GLViewFactory, BackendsInstallTheMaker) {
    EXPECT_EQ(GLView::create("none"), nullptr);
    GLView::setFactory([](std::string_view name) {
        return std::make_unique<GLView>(std::string(name), Size{320, 480});
    });
    auto view = GLView::create("made");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->name(), "made");
    EXPECT_EQ(view->frameSize(), Size(320, 480));
    // Cleared so that later tests do not get this maker.
    GLView::setFactory(nullptr);
    EXPECT_EQ(GLView::create("gone"), nullptr);
}

TEST(GLViewContext, KeepsTheAttributesAsked) {
    GLView::setContextAttrs({8, 8, 8, 8, 24, 8});
    const auto a = GLView::contextAttrs();
    EXPECT_EQ(a.alpha, 8);
    // Depth is the one value that is not 8, so it shows a mixed-up order.
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
}

}  // namespace
