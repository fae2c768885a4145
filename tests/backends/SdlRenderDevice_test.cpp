#include "sdl/SdlRenderDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using backends::SdlRenderDevice;
using engine::Color4B;
using engine::Image;
using engine::Vertex;

constexpr int kSide = 64;
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

enum class Diagonal { TopLeftToBottomRight, TopRightToBottomLeft };

// Two triangles covering (x0, y0)-(x1, y1) in target pixels with the whole texture.
std::vector<Vertex> quad(float x0, float y0, float x1, float y1, Color4B c,
                         Diagonal d = Diagonal::TopRightToBottomLeft) {
    const Vertex tl{x0, y0, 0, 0, c}, tr{x1, y0, 1, 0, c}, bl{x0, y1, 0, 1, c}, br{x1, y1, 1, 1, c};
    if (d == Diagonal::TopLeftToBottomRight) return {tl, tr, br, br, bl, tl};
    return {tl, bl, tr, tr, bl, br};
}

Image picture(int w, int h, std::vector<Color4B> pixels) {
    Image img{w, h, {}};
    for (const Color4B& c : pixels) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
    return img;
}

Color4B at(const Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(Color4B got, Color4B want, int tolerance) {
    const int d[] = {got.r - want.r, got.g - want.g, got.b - want.b, got.a - want.a};
    for (int v : d)
        if (std::abs(v) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                   << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                   << int(want.b) << "," << int(want.a) << ")";
    return ::testing::AssertionSuccess();
}

class SdlRenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        device_ = std::make_unique<SdlRenderDevice>(renderer_);
    }
    void TearDown() override {
        device_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    uint32_t upload(const Image& img) {
        return device_->createTexture(img.width, img.height, img.rgba.data());
    }
    void draw(uint32_t texture, const std::vector<Vertex>& v) {
        device_->drawTriangles(texture, v.data(), int(v.size()));
    }
    Image read() {
        Image out;
        EXPECT_TRUE(device_->readPixels(out));
        return out;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
};

// One textured or flat quad over a cleared screen, probed at a few pixels.
struct Probe {
    int x, y;
    Color4B want;
};
struct QuadCase {
    std::string name;
    Color4B background;
    std::vector<Color4B> texture;  // 2x2, top row first; empty: flat colour
    Color4B vertexColor;
    std::vector<Probe> probes;
    Diagonal diagonal = Diagonal::TopRightToBottomLeft;
};

class QuadDrawing : public SdlRenderDeviceTest, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(QuadDrawing, ShowsExpectedColours) {
    const QuadCase& c = GetParam();
    const uint32_t texture = c.texture.empty() ? 0 : upload(picture(2, 2, c.texture));
    if (!c.texture.empty()) {
        ASSERT_NE(texture, 0u);
    }
    device_->clear(c.background);
    draw(texture, quad(16, 16, 48, 48, c.vertexColor, c.diagonal));
    const Image img = read();
    for (const Probe& p : c.probes) {
        EXPECT_TRUE(near(at(img, p.x, p.y), p.want, 2)) << "at " << p.x << "," << p.y;
        // The screen reads opaque, however blending rounded its alpha.
        EXPECT_EQ(at(img, p.x, p.y).a, 255) << "at " << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Quads, QuadDrawing,
    ::testing::Values(
        QuadCase{.name = "FlatColour",
                 .background = kBlack,
                 .vertexColor = kGreen,
                 .probes = {{20, 20, kGreen}, {47, 47, kGreen}, {8, 8, kBlack}, {50, 30, kBlack}}},
        // Texture pixels land top row first: red top left, white bottom right.
        QuadCase{.name = "TexturedQuadColours",
                 .background = kBlack,
                 .texture = {kRed, kGreen, kBlue, kWhite},
                 .vertexColor = kWhite,
                 .probes = {{20, 20, kRed}, {44, 20, kGreen}, {20, 44, kBlue}, {44, 44, kWhite}}},
        QuadCase{.name = "TexturedQuadOnTheOtherDiagonal",
                 .background = kBlack,
                 .texture = {kRed, kGreen, kBlue, kWhite},
                 .vertexColor = kWhite,
                 .probes = {{20, 20, kRed}, {44, 20, kGreen}, {20, 44, kBlue}, {44, 44, kWhite}},
                 .diagonal = Diagonal::TopLeftToBottomRight},
        QuadCase{.name = "VertexColourTints",
                 .background = kBlack,
                 .texture = {kWhite, kWhite, kWhite, kWhite},
                 .vertexColor = {255, 128, 0, 255},
                 .probes = {{30, 30, {255, 128, 0, 255}}}},
        QuadCase{.name = "HalfOpacityBlendsWithScreen",
                 .background = kBlue,
                 .texture = {kRed, kRed, kRed, kRed},
                 .vertexColor = {255, 255, 255, 128},
                 .probes = {{30, 30, {128, 0, 127, 255}}, {4, 4, kBlue}}},
        QuadCase{.name = "TextureAlphaBlends",
                 .background = kBlack,
                 .texture = {{255, 255, 255, 64}, {255, 255, 255, 0}, kWhite, kWhite},
                 .vertexColor = kWhite,
                 .probes = {{20, 20, {64, 64, 64, 255}}, {44, 20, kBlack}, {44, 44, kWhite}}},
        QuadCase{.name = "ZeroOpacityDrawsNothing",
                 .background = kGreen,
                 .texture = {kRed, kRed, kRed, kRed},
                 .vertexColor = {255, 255, 255, 0},
                 .probes = {{30, 30, kGreen}}}),
    [](const auto& info) { return info.param.name; });

// Opaque pictures are copied without blending, and scaled or tinted ones drawn from a copy
// scaled once: the pixels must be those of blending every picture straight from its texture
// (replayed with raw SDL on a second software renderer), over a translucent background, on the
// screen and in a target. Opaque pictures at full opacity give the same bytes; translucent ones
// from a copy are blended by SDL's plain blitter, which rounds up to 4 levels apart.
struct CopyCase {
    const char* name;
    float x0, y0, x1, y1;  // target pixels
    uint8_t opacity;
    bool turned = false;  // a quarter turn: the quad is no longer a plain copy
    bool intoTarget = false;
    bool translucentPicture = false;
    engine::Color4B tint{255, 255, 255, 255};
    int tolerance = 0;
};

class OpaqueCopy : public SdlRenderDeviceTest, public ::testing::WithParamInterface<CopyCase> {
protected:
    static Image noise(int w, int h, bool opaque) {
        Image img{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
        uint32_t x = 12345;
        for (size_t i = 0; i < img.rgba.size(); ++i) {
            x = x * 1103515245u + 12345u;
            img.rgba[i] = uint8_t(x >> 16);
            if (i % 4 == 3) img.rgba[i] = opaque ? 255 : uint8_t(64 + (x >> 24) % 128);
        }
        return img;
    }
    static std::vector<Vertex> shape(const CopyCase& c) {
        const Color4B colour{c.tint.r, c.tint.g, c.tint.b, c.opacity};
        std::vector<Vertex> v = quad(c.x0, c.y0, c.x1, c.y1, colour);
        if (c.turned)
            for (Vertex& p : v) std::swap(p.u, p.v);
        return v;
    }
};

TEST_P(OpaqueCopy, GivesThePixelsOfBlending) {
    const CopyCase& c = GetParam();
    const Image backdrop = noise(kSide, kSide, false),
                sprite = noise(20, 12, !c.translucentPicture);
    const std::vector<Vertex> back = quad(0, 0, kSide, kSide, kWhite);

    const uint32_t target = c.intoTarget ? device_->createTargetTexture(kSide, kSide) : 0;
    if (c.intoTarget) device_->setTarget(target);
    device_->clear(c.intoTarget ? Color4B{0, 0, 0, 0} : kBlack);
    draw(upload(backdrop), back);
    draw(upload(sprite), shape(c));
    const Image got = read();

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* raw = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(raw, nullptr);
    SDL_Texture* into = nullptr;
    if (c.intoTarget) {
        into =
            SDL_CreateTexture(raw, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kSide, kSide);
        SDL_SetRenderTarget(raw, into);
    }
    const Color4B clear = c.intoTarget ? Color4B{0, 0, 0, 0} : kBlack;
    SDL_SetRenderDrawColor(raw, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(raw);
    auto replay = [raw](const Image& img, std::vector<Vertex> v) {
        SDL_Texture* t = SDL_CreateTexture(raw, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           img.width, img.height);
        SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        backends::splitRectangleForSoftware(v.data());
        SDL_RenderGeometryRaw(raw, t, &v[0].x, sizeof(Vertex),
                              reinterpret_cast<const SDL_Color*>(&v[0].color), sizeof(Vertex),
                              &v[0].u, sizeof(Vertex), int(v.size()), nullptr, 0, 0);
        SDL_DestroyTexture(t);
    };
    replay(backdrop, back);
    replay(sprite, shape(c));
    Image want{kSide, kSide, std::vector<uint8_t>(size_t(kSide) * kSide * 4)};
    SDL_RenderReadPixels(raw, nullptr, SDL_PIXELFORMAT_RGBA32, want.rgba.data(), kSide * 4);
    if (c.intoTarget) {
        backends::unpremultiply(want.rgba.data(), want.rgba.size() / 4);
    } else {
        for (size_t i = 3; i < want.rgba.size(); i += 4) want.rgba[i] = 255;
    }
    if (into) SDL_DestroyTexture(into);
    SDL_DestroyRenderer(raw);
    SDL_FreeSurface(surface);
    ASSERT_EQ(got.rgba.size(), want.rgba.size());
    int worst = 0;
    for (size_t i = 0; i < got.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(got.rgba[i]) - int(want.rgba[i])));
    EXPECT_LE(worst, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, OpaqueCopy,
    // clang-format off
    ::testing::Values(
        CopyCase{.name = "Plain", .x0 = 10, .y0 = 20, .x1 = 30, .y1 = 32, .opacity = 255},
        CopyCase{.name = "ScaledUp", .x0 = 3, .y0 = 5, .x1 = 53, .y1 = 35, .opacity = 255},
        CopyCase{.name = "ScaledDown", .x0 = 7, .y0 = 9, .x1 = 17, .y1 = 15, .opacity = 255},
        CopyCase{.name = "Clipped", .x0 = -8, .y0 = 50, .x1 = 32, .y1 = 74, .opacity = 255},
        CopyCase{.name = "Translucent", .x0 = 3, .y0 = 5, .x1 = 53, .y1 = 35, .opacity = 150, .tolerance = 4},
        CopyCase{.name = "TranslucentPictureScaledOverTheEdges", .x0 = -20.5f, .y0 = -7.25f, .x1 = 80.5f, .y1 = 70.75f, .opacity = 200, .translucentPicture = true, .tolerance = 4},
        CopyCase{.name = "TintedUnscaled", .x0 = 10, .y0 = 20, .x1 = 30, .y1 = 32, .opacity = 255, .tint = {200, 100, 50, 255}, .tolerance = 4},
        CopyCase{.name = "Turned", .x0 = 10, .y0 = 10, .x1 = 22, .y1 = 30, .opacity = 255, .turned = true},
        CopyCase{.name = "PlainIntoTarget", .x0 = 10, .y0 = 20, .x1 = 30, .y1 = 32, .opacity = 255, .intoTarget = true},
        CopyCase{.name = "ScaledIntoTarget", .x0 = 3, .y0 = 5, .x1 = 53, .y1 = 35, .opacity = 255, .intoTarget = true}),
    // clang-format on
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRenderDeviceTest, ReadsTheTopRowFirst) {
    device_->clear(kBlack);
    draw(0, quad(0, 0, kSide, 4, kRed));
    const Image img = read();
    ASSERT_EQ(img.width, kSide);
    ASSERT_EQ(img.height, kSide);
    EXPECT_TRUE(near(at(img, 10, 0), kRed, 0));
    EXPECT_TRUE(near(at(img, 10, kSide - 1), kBlack, 0));
}

TEST_F(SdlRenderDeviceTest, TargetHasItsOwnSizeAndScreenComesBack) {
    const uint32_t target = device_->createTargetTexture(16, 8);
    ASSERT_NE(target, 0u);
    device_->setTarget(target);
    EXPECT_EQ(device_->targetSize(), engine::Size(16, 8));
    device_->setTarget(0);
    EXPECT_EQ(device_->targetSize(), engine::Size(kSide, kSide));
}

// A target cleared to transparent and drawn into at half alpha reads back straight colour, and
// drawn on the screen it blends like the picture it holds.
TEST_F(SdlRenderDeviceTest, TranslucentTargetReadsStraightAndDrawsCorrectly) {
    const uint32_t target = device_->createTargetTexture(16, 16);
    ASSERT_NE(target, 0u);
    device_->setTarget(target);
    device_->clear({0, 0, 0, 0});
    draw(0, quad(0, 0, 16, 16, {255, 0, 0, 128}));
    Image inTarget = read();
    EXPECT_TRUE(near(at(inTarget, 8, 8), {255, 0, 0, 128}, 2));

    device_->setTarget(0);
    device_->clear(kBlue);
    draw(target, quad(0, 0, 32, 32, kWhite));
    Image screen = read();
    EXPECT_TRUE(near(at(screen, 16, 16), {128, 0, 127, 255}, 2));
    EXPECT_TRUE(near(at(screen, 40, 40), kBlue, 0));

    // Drawing on into the target after it was shown keeps blending right.
    device_->setTarget(target);
    draw(0, quad(0, 0, 16, 16, {0, 255, 0, 128}));
    inTarget = read();
    // Green half over half red: alpha 0.75, colour (1/3 red, 2/3 green).
    EXPECT_TRUE(near(at(inTarget, 8, 8), {85, 170, 0, 192}, 3));
}

TEST_F(SdlRenderDeviceTest, TranslucentClearReadsBackItsColour) {
    const uint32_t target = device_->createTargetTexture(4, 4);
    device_->setTarget(target);
    device_->clear({200, 100, 50, 128});
    EXPECT_TRUE(near(at(read(), 1, 1), {200, 100, 50, 128}, 2));
}

TEST_F(SdlRenderDeviceTest, TargetCannotBeDrawnIntoItself) {
    const uint32_t target = device_->createTargetTexture(8, 8);
    device_->setTarget(target);
    device_->clear(kGreen);
    draw(target, quad(0, 0, 8, 8, kWhite));
    EXPECT_TRUE(near(at(read(), 4, 4), kGreen, 0));
}

TEST_F(SdlRenderDeviceTest, DestroyingTheCurrentTargetReturnsToTheScreen) {
    const uint32_t target = device_->createTargetTexture(8, 8);
    device_->setTarget(target);
    device_->destroyTexture(target);
    EXPECT_EQ(device_->currentTarget(), 0u);
    EXPECT_EQ(device_->targetSize(), engine::Size(kSide, kSide));
    // A destroyed handle is not given out again and draws nothing.
    const uint32_t next = device_->createTargetTexture(8, 8);
    EXPECT_NE(next, target);
    device_->clear(kBlack);
    draw(target, quad(0, 0, kSide, kSide, kWhite));
    EXPECT_TRUE(near(at(read(), 10, 10), kBlack, 0));
}

TEST_F(SdlRenderDeviceTest, UnknownHandlesAreRefused) {
    device_->clear(kBlack);
    draw(99, quad(0, 0, kSide, kSide, kWhite));
    EXPECT_TRUE(near(at(read(), 10, 10), kBlack, 0));
    const uint32_t picture = upload(::picture(1, 1, {kRed}));
    device_->setTarget(picture);  // not a target
    EXPECT_EQ(device_->currentTarget(), 0u);
    device_->setTarget(1234);
    EXPECT_EQ(device_->currentTarget(), 0u);
}

struct BadSize {
    std::string name;
    int width, height;
};
class BadTextureSize : public SdlRenderDeviceTest, public ::testing::WithParamInterface<BadSize> {};

TEST_P(BadTextureSize, GivesNoHandle) {
    const std::vector<uint8_t> pixels(16, 255);
    EXPECT_EQ(device_->createTexture(GetParam().width, GetParam().height, pixels.data()), 0u);
    EXPECT_EQ(device_->createTargetTexture(GetParam().width, GetParam().height), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BadTextureSize,
                         ::testing::Values(BadSize{"Zero", 0, 0}, BadSize{"NegativeWidth", -2, 2},
                                           BadSize{"Huge", 1 << 20, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SdlRenderDeviceTest, NoPixelsGivesNoHandle) {
    EXPECT_EQ(device_->createTexture(2, 2, nullptr), 0u);
}

TEST_F(SdlRenderDeviceTest, IncompleteTriangleIsIgnored) {
    device_->clear(kBlack);
    std::vector<Vertex> v = quad(0, 0, 32, 32, kRed);
    v.resize(5);  // one whole triangle (top left half) and two stray vertices
    draw(0, v);
    const Image img = read();
    EXPECT_TRUE(near(at(img, 4, 4), kRed, 0));
    EXPECT_TRUE(near(at(img, 28, 28), kBlack, 0));
}

// The copy loop against SDL's own unblended copy of the same rectangle, byte for byte: scaled
// up and down, over every edge of the copy, part of a picture, tinted and translucent.
struct ScaleCase {
    const char* name;
    float x0, y0, x1, y1;  // copy pixels
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color4B colour{255, 255, 255, 255};
    bool taken = true;  // false: the loop leaves it to SDL
};

class ScaledRectangle : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledRectangle, GivesSdlsPixels) {
    const ScaleCase& c = GetParam();
    constexpr int kW = 40, kH = 30, kPicW = 23, kPicH = 17;
    Image pic{kPicW, kPicH, std::vector<uint8_t>(size_t(kPicW) * kPicH * 4)};
    uint32_t x = 99;
    for (uint8_t& b : pic.rgba) b = uint8_t((x = x * 1103515245u + 12345u) >> 16);
    const Vertex tl{c.x0, c.y0, c.u0, c.v0, c.colour}, tr{c.x1, c.y0, c.u1, c.v0, c.colour},
        br{c.x1, c.y1, c.u1, c.v1, c.colour}, bl{c.x0, c.y1, c.u0, c.v1, c.colour};
    const Vertex v[6] = {tl, tr, br, tl, br, bl};

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* raw = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(raw, nullptr);
    SDL_Texture* t =
        SDL_CreateTexture(raw, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPicW, kPicH);
    SDL_UpdateTexture(t, nullptr, pic.rgba.data(), kPicW * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_Texture* into =
        SDL_CreateTexture(raw, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kW, kH);
    SDL_SetRenderTarget(raw, into);
    SDL_SetRenderDrawColor(raw, 0, 0, 0, 0);
    SDL_RenderClear(raw);
    SDL_RenderGeometryRaw(raw, t, &v[0].x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v[0].color), sizeof(Vertex), &v[0].u,
                          sizeof(Vertex), 6, nullptr, 0, 0);
    std::vector<uint8_t> want(size_t(kW) * kH * 4);
    SDL_RenderReadPixels(raw, nullptr, SDL_PIXELFORMAT_RGBA32, want.data(), kW * 4);
    SDL_DestroyTexture(into);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(raw);
    SDL_FreeSurface(surface);

    std::vector<uint8_t> got(want.size(), 0);
    const backends::ScaleSource from{
        .pixels = pic.rgba.data(), .pitch = kPicW * 4, .width = kPicW, .height = kPicH};
    ASSERT_EQ(backends::scaleRectangle(from, tl, br, got.data(), kW * 4, kW, kH), c.taken);
    if (!c.taken) return;
    size_t differing = 0;
    for (size_t i = 0; i < got.size(); ++i) differing += got[i] != want[i];
    EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, ScaledRectangle,
    // clang-format off
    ::testing::Values(
        ScaleCase{.name = "Unscaled", .x0 = 3, .y0 = 4, .x1 = 26, .y1 = 21},
        ScaleCase{.name = "ScaledUpUnevenly", .x0 = 0.4f, .y0 = 0.7f, .x1 = 37.9f, .y1 = 28.2f},
        ScaleCase{.name = "ScaledDown", .x0 = 2.5f, .y0 = 1.25f, .x1 = 13.75f, .y1 = 9.5f},
        ScaleCase{.name = "OverTheLeftAndTopEdges", .x0 = -9.6f, .y0 = -5.3f, .x1 = 30.2f, .y1 = 22.8f},
        ScaleCase{.name = "OverTheRightAndBottomEdges", .x0 = 0.3f, .y0 = 0.6f, .x1 = 47.1f, .y1 = 41.4f},
        ScaleCase{.name = "PartOfThePicture", .x0 = 1.5f, .y0 = 2, .x1 = 33, .y1 = 27.5f, .u0 = 0.26f, .v0 = 0.3f, .u1 = 0.83f, .v1 = 0.9f},
        ScaleCase{.name = "TintedUnscaled", .x0 = 3, .y0 = 4, .x1 = 26, .y1 = 21, .colour = {200, 100, 50, 255}},
        ScaleCase{.name = "TintedTranslucentScaledOverAnEdge", .x0 = -4.2f, .y0 = 0.5f, .x1 = 35.5f, .y1 = 29.9f, .colour = {90, 250, 160, 130}},
        ScaleCase{.name = "TranslucentWhite", .x0 = 0.9f, .y0 = 0.1f, .x1 = 31.7f, .y1 = 12.3f, .colour = {255, 255, 255, 77}},
        ScaleCase{.name = "BeyondThePictureLeftToSdl", .x0 = 1, .y0 = 1, .x1 = 30, .y1 = 20, .u1 = 1.2f, .taken = false}),
    // clang-format on
    [](const auto& info) { return std::string(info.param.name); });

// Rectangles reach SDL's software renderer on the diagonal it copies exactly.
struct SplitCase {
    std::string name;
    std::vector<Vertex> in;
    bool resplit;
};
class SoftwareSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SoftwareSplit, ResplitsOnlyPlainRectangles) {
    std::vector<Vertex> v = GetParam().in;
    backends::splitRectangleForSoftware(v.data());
    if (!GetParam().resplit) {
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(v[i].x, GetParam().in[i].x) << i;
        return;
    }
    // Top left, top right, bottom right; top left, bottom right, bottom left.
    const float want[6][4] = {{0, 0, 0, 0}, {8, 0, 1, 0}, {8, 4, 1, 1},
                              {0, 0, 0, 0}, {8, 4, 1, 1}, {0, 4, 0, 1}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].x, want[i][0]) << i;
        EXPECT_EQ(v[i].y, want[i][1]) << i;
        EXPECT_EQ(v[i].u, want[i][2]) << i;
        EXPECT_EQ(v[i].v, want[i][3]) << i;
    }
}

std::vector<Vertex> tinted(std::vector<Vertex> v, size_t i, Color4B c) {
    v[i].color = c;
    return v;
}

std::vector<Vertex> moved(std::vector<Vertex> v, size_t i, float dx) {
    v[i].x += dx;
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Vertices, SoftwareSplit,
    ::testing::Values(
        SplitCase{"OtherDiagonal", quad(0, 0, 8, 4, kWhite), true},
        SplitCase{"AlreadyRight", quad(0, 0, 8, 4, kWhite, Diagonal::TopLeftToBottomRight), false},
        // Colours blend across the quad along its diagonal: re-splitting would change that.
        SplitCase{"CornerOfOtherColour", tinted(quad(0, 0, 8, 4, kWhite), 5, kRed), false},
        SplitCase{"NotARectangle", moved(quad(0, 0, 8, 4, kWhite), 5, 1), false},
        SplitCase{"SharedCornerDisagrees", tinted(quad(0, 0, 8, 4, kWhite), 2, kRed), false},
        SplitCase{"Overlapping",
                  {{0, 0, 0, 0, kWhite},
                   {8, 0, 1, 0, kWhite},
                   {0, 4, 0, 1, kWhite},
                   {0, 0, 0, 0, kWhite},
                   {8, 0, 1, 0, kWhite},
                   {8, 4, 1, 1, kWhite}},
                  false}),
    [](const auto& info) { return info.param.name; });

struct Unpremultiplied {
    std::string name;
    Color4B in, want;
};
class Unpremultiply : public ::testing::TestWithParam<Unpremultiplied> {};

TEST_P(Unpremultiply, GivesStraightColour) {
    Color4B c = GetParam().in;
    backends::unpremultiply(&c.r, 1);
    EXPECT_TRUE(near(c, GetParam().want, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, Unpremultiply,
    ::testing::Values(Unpremultiplied{"Opaque", {10, 20, 30, 255}, {10, 20, 30, 255}},
                      Unpremultiplied{"Transparent", {10, 20, 30, 0}, {0, 0, 0, 0}},
                      Unpremultiplied{"Half", {64, 32, 0, 128}, {128, 64, 0, 128}},
                      // Damaged input (colour above alpha) stays in range.
                      Unpremultiplied{"ColourAboveAlpha", {200, 10, 0, 100}, {255, 26, 0, 100}}),
    [](const auto& info) { return info.param.name; });

// Tilted pictures drawn by spans against SDL's own triangles, pixel for pixel: turned, scaled
// and tinted, blended over a busy screen and copied, reaching over the screen's edges.
struct TiltCase {
    const char* name;
    float degrees, scale;
    float cx, cy;  // the picture's centre on the screen
    Color4B colour{255, 255, 255, 255};
    bool blend = true;
    float u1 = 1;
    bool taken = true;  // false: left to SDL
    int margin = 0;     // clear texels around the picture, and a clear row across it
};

class TiltedTriangles : public ::testing::TestWithParam<TiltCase> {};

TEST_P(TiltedTriangles, GiveSdlsPixels) {
    const TiltCase& c = GetParam();
    constexpr int kW = 96, kH = 80, kPicW = 29, kPicH = 21;
    uint32_t seed = 7;
    const auto next = [&seed] { return uint8_t((seed = seed * 1103515245u + 12345u) >> 16); };
    Image pic{kPicW, kPicH, std::vector<uint8_t>(size_t(kPicW) * kPicH * 4)};
    for (size_t i = 0; i < pic.rgba.size(); ++i) pic.rgba[i] = next();
    // Clear, opaque and translucent texels, each their own way through the blend.
    for (size_t i = 3; i < pic.rgba.size(); i += 4)
        pic.rgba[i] = pic.rgba[i] < 60 ? 0 : pic.rgba[i] > 180 ? 255 : pic.rgba[i];
    for (int y = 0; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x)
            if (std::min({x, y, kPicW - 1 - x, kPicH - 1 - y}) < c.margin || (c.margin && y == 9))
                pic.rgba[(size_t(y) * kPicW + size_t(x)) * 4 + 3] = 0;
    std::vector<uint8_t> background(size_t(kW) * kH * 4);
    for (uint8_t& b : background) b = next();

    const float a = c.degrees * 3.14159265f / 180, co = std::cos(a) * c.scale,
                si = std::sin(a) * c.scale;
    const auto corner = [&](float px, float py, float u, float v) {
        const float dx = px - kPicW / 2.0f, dy = py - kPicH / 2.0f;
        return Vertex{c.cx + dx * co - dy * si, c.cy + dx * si + dy * co, u, v, c.colour};
    };
    const Vertex tl = corner(0, 0, 0, 0), tr = corner(kPicW, 0, c.u1, 0),
                 br = corner(kPicW, kPicH, c.u1, 1), bl = corner(0, kPicH, 0, 1);
    const Vertex v[6] = {tl, tr, br, tl, br, bl};

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < kH; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    &background[size_t(y) * kW * 4], kW * 4);
    SDL_Renderer* raw = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(raw, nullptr);
    SDL_Texture* t =
        SDL_CreateTexture(raw, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kPicW, kPicH);
    SDL_UpdateTexture(t, nullptr, pic.rgba.data(), kPicW * 4);
    SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometryRaw(raw, t, &v[0].x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v[0].color), sizeof(Vertex), &v[0].u,
                          sizeof(Vertex), 6, nullptr, 0, 0);
    SDL_RenderFlush(raw);
    std::vector<uint8_t> want(background.size());
    for (int y = 0; y < kH; ++y)
        std::memcpy(&want[size_t(y) * kW * 4],
                    static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, kW * 4);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(raw);
    SDL_FreeSurface(surface);

    std::vector<uint8_t> got = background;
    const std::vector<backends::RowExtent> rows =
        backends::rowExtents(pic.rgba.data(), kPicW, kPicH);
    const backends::ScaleSource from{.pixels = pic.rgba.data(),
                                     .pitch = kPicW * 4,
                                     .width = kPicW,
                                     .height = kPicH,
                                     .rows = rows.data()};
    const backends::DrawTarget to{.pixels = got.data(), .pitch = kW * 4, .width = kW, .height = kH};
    for (int k = 0; k < 6; k += 3)
        ASSERT_EQ(backends::drawTriangle(from, v + k, c.blend, to), c.taken);
    if (!c.taken) return;
    int differing = 0, largest = 0;
    for (size_t i = 0; i < got.size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 4; ++k) worst = std::max(worst, std::abs(got[i + k] - want[i + k]));
        differing += worst > 0;
        largest = std::max(largest, worst);
    }
    EXPECT_EQ(differing, 0) << "largest channel difference " << largest;
    EXPECT_NE(got, background);  // something was drawn
}

INSTANTIATE_TEST_SUITE_P(
    Spans, TiltedTriangles,
    // clang-format off
    ::testing::Values(
        TiltCase{.name = "SlightTurn", .degrees = 2, .scale = 1, .cx = 48, .cy = 40},
        TiltCase{.name = "SlightTurnBack", .degrees = -1.3f, .scale = 1, .cx = 47.6f, .cy = 40.3f},
        TiltCase{.name = "Diagonal", .degrees = 45, .scale = 1.5f, .cx = 48, .cy = 40},
        TiltCase{.name = "SteepScaledDown", .degrees = 117, .scale = 0.6f, .cx = 31.2f, .cy = 44.7f},
        TiltCase{.name = "UpsideDownScaledUp", .degrees = 183, .scale = 2.3f, .cx = 50.5f, .cy = 38.1f},
        TiltCase{.name = "NearlyAQuarter", .degrees = -89.5f, .scale = 1.2f, .cx = 44, .cy = 41},
        TiltCase{.name = "OverTheLeftAndTopEdges", .degrees = 30, .scale = 2, .cx = 6, .cy = 3},
        TiltCase{.name = "OverTheRightAndBottomEdges", .degrees = -20, .scale = 2.5f, .cx = 90, .cy = 77},
        TiltCase{.name = "Tinted", .degrees = 10, .scale = 1.8f, .cx = 48, .cy = 40, .colour = {200, 100, 50, 255}},
        TiltCase{.name = "TintedTranslucent", .degrees = -35, .scale = 1.4f, .cx = 48, .cy = 40, .colour = {90, 250, 160, 130}},
        TiltCase{.name = "TranslucentWhite", .degrees = 71, .scale = 1.1f, .cx = 48, .cy = 40, .colour = {255, 255, 255, 77}},
        TiltCase{.name = "CopiedUnblended", .degrees = 15, .scale = 1.7f, .cx = 48, .cy = 40, .blend = false},
        TiltCase{.name = "CopiedTinted", .degrees = -160, .scale = 0.9f, .cx = 48, .cy = 40, .colour = {30, 200, 255, 200}, .blend = false},
        TiltCase{.name = "BeyondThePictureLeftToSdl", .degrees = 5, .scale = 1, .cx = 48, .cy = 40, .u1 = 1.2f, .taken = false},
        // Clear ends of rows are left out of blended spans, and only there.
        TiltCase{.name = "ClearMarginsSlightTurn", .degrees = 2, .scale = 1, .cx = 48, .cy = 40, .margin = 5},
        TiltCase{.name = "ClearMarginsSlightTurnBack", .degrees = -1.3f, .scale = 2.2f, .cx = 47.6f, .cy = 40.3f, .margin = 4},
        TiltCase{.name = "ClearMarginsSteepScaledDown", .degrees = 117, .scale = 0.6f, .cx = 31.2f, .cy = 44.7f, .margin = 5},
        TiltCase{.name = "ClearMarginsUpsideDownScaledUp", .degrees = 183, .scale = 2.3f, .cx = 50.5f, .cy = 38.1f, .margin = 3},
        TiltCase{.name = "ClearMarginsNearlyAQuarter", .degrees = -89.5f, .scale = 1.2f, .cx = 44, .cy = 41, .margin = 5},
        TiltCase{.name = "ClearMarginsOverTheEdges", .degrees = 30, .scale = 2, .cx = 6, .cy = 3, .margin = 4},
        TiltCase{.name = "ClearMarginsTintedTranslucent", .degrees = -35, .scale = 1.4f, .cx = 48, .cy = 40, .colour = {90, 250, 160, 130}, .margin = 5},
        TiltCase{.name = "ClearMarginsCopiedUnblended", .degrees = 15, .scale = 1.7f, .cx = 48, .cy = 40, .blend = false, .margin = 5}),
    // clang-format on
    [](const auto& info) { return std::string(info.param.name); });

// Given the screen, the device draws tilted triangles itself between the rectangles of the same
// call, in their order: the screen reads as it does when SDL draws them all.
TEST(TiltedOnTheScreen, ReadsAsThroughSdl) {
    Image pic{8, 8, std::vector<uint8_t>(8 * 8 * 4)};
    uint32_t seed = 3;
    for (uint8_t& b : pic.rgba) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    const Vertex a{30, 4, 0, 0, kWhite}, b{58, 20, 1, 0, kWhite}, c{40, 50, 1, 1, kWhite},
        d{12, 34, 0, 1, kWhite};
    std::vector<Vertex> v = quad(26, 10, 34, 18, kWhite);  // unscaled: SDL copies them
    for (const Vertex& x : {a, b, c, a, c, d}) v.push_back(x);
    for (const Vertex& x : quad(30, 22, 38, 30, kWhite)) v.push_back(x);
    Image seen[2];
    for (int given = 0; given < 2; ++given) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* raw = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(raw, nullptr);
        {
            SdlRenderDevice device(raw, backends::TextureFilter::Nearest,
                                   given ? surface : nullptr);
            device.clear({40, 80, 120, 255});
            const uint32_t t = device.createTexture(8, 8, pic.rgba.data());
            device.drawTriangles(t, v.data(), int(v.size()));
            EXPECT_TRUE(device.readPixels(seen[given]));
        }
        SDL_DestroyRenderer(raw);
        SDL_FreeSurface(surface);
    }
    EXPECT_EQ(seen[0].rgba, seen[1].rgba);
}

}  // namespace
