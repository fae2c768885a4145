// A headless frame of the engine (director.mainLoop: actions, then drawing of the scene graph
// through the renderer and the SDL device) against raw SDL drawing the same textured quads with
// SDL_RenderGeometry on the same software renderer. The gap is what the engine adds per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "headless/HeadlessBackend.h"

namespace {

struct SceneShape {
    int sprites, moving, columns;
    float side;  // sprite picture side, pixels
};
constexpr SceneShape kShape{.sprites = 500, .moving = 100, .columns = 20, .side = 32};
constexpr float kWidth = 768, kHeight = 1024;

engine::Vec2 spriteAt(int i) {
    const int rows = (kShape.sprites + kShape.columns - 1) / kShape.columns;
    const float dx = kWidth / kShape.columns, dy = kHeight / rows;
    return {dx * (i % kShape.columns + 0.5f), dy * (i / kShape.columns + 0.5f)};
}

engine::Image picture() {
    const int side = int(kShape.side);
    engine::Image img{side, side, std::vector<uint8_t>(size_t(side) * side * 4)};
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        const size_t p = i / 4;
        img.rgba[i] = uint8_t(p * 7);
        img.rgba[i + 1] = uint8_t(p * 3);
        img.rgba[i + 2] = 200;
        img.rgba[i + 3] = (p % 5) == 0 ? 128 : 255;
    }
    return img;
}

void engineFrame(benchmark::State& state) {
    backends::HeadlessBackend backend;
    backend.ensureView();
    engine::Texture* texture = backend.director().textureCache().addImage("bench.png", picture());
    auto scene = engine::Scene::create();
    for (int i = 0; i < kShape.sprites; ++i) {
        auto sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(spriteAt(i));
        if (i < kShape.moving)
            sprite->runAction(engine::act::repeatForever(engine::act::seq(
                engine::act::moveBy(0.5f, {8, 0}), engine::act::moveBy(0.5f, {-8, 0}))));
        scene->addChild(std::move(sprite));
    }
    backend.director().runWithScene(scene);
    backend.step();
    for (auto _ : state) backend.step();
    state.SetItemsProcessed(state.iterations() * kShape.sprites);
}
BENCHMARK(engineFrame)->Unit(benchmark::kMicrosecond);

// The same quads, made once, drawn in one call on the backend's renderer.
void rawSdlFrame(benchmark::State& state) {
    backends::HeadlessBackend backend;
    SDL_Renderer* renderer = backend.device().renderer();
    const engine::Image img = picture();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    SDL_UpdateTexture(texture, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> v;
    const float h = kShape.side / 2;
    for (int i = 0; i < kShape.sprites; ++i) {
        const engine::Vec2 p = spriteAt(i);
        const float x0 = p.x - h, x1 = p.x + h, y0 = kHeight - p.y - h, y1 = kHeight - p.y + h;
        const SDL_Color c{255, 255, 255, 255};
        const SDL_Vertex tl{{x0, y0}, c, {0, 0}}, tr{{x1, y0}, c, {1, 0}}, bl{{x0, y1}, c, {0, 1}},
            br{{x1, y1}, c, {1, 1}};
        // Split on the diagonal that SDL's software renderer turns into a plain copy.
        v.insert(v.end(), {tl, tr, br, tl, br, bl});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, v.data(), int(v.size()), nullptr, 0);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    state.SetItemsProcessed(state.iterations() * kShape.sprites);
}
BENCHMARK(rawSdlFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
