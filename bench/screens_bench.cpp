// The real screens, run as the quillane binary runs them headless (the game launched, the
// placeholder assets of the build), each measured against its floor:
//   build/NAME      the screen made and its first frame drawn, from an empty texture cache ("cold")
//                   and with its pictures still held ("warm");
//   decode/NAME     the same work without the engine: the pictures that cold build decoded, read
//                   and decoded with libpng, each uploaded as an SDL texture on the same renderer,
//                   then the triangles of that first frame drawn with raw SDL calls;
//   frame/NAME      a steady drawn frame (actions, then drawing through the SDL software renderer);
//   replay/NAME     the triangles of that frame replayed with raw SDL calls on the same renderer,
//                   with the same pictures: what drawing them costs at the least;
//   fill/NAME       the pixels of those frames cleared, filled, copied and blended at raw SDL's
//                   fastest rates (unscaled rectangles of the same pictures): the fill floor;
//   memory/NAME     the screen alone in a fresh process: its resident memory beside its floor, the
//                   process's base plus the decoded bytes of the pictures one frame draws;
//   demoTour        the demo tour in a child process: its wall time and peak resident memory.
// The screens are the game's own table of screens, and the photo shoot with its picture taken.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "photo/photo_view_playarea.h"
#include "player/Demo.h"
#include "player/Session.h"
#include "player/Trace.h"
#include "sdl/SdlRenderDevice.h"
#include "shell/Screens.h"

namespace {

using SceneFactory = std::shared_ptr<engine::Scene> (*)();

struct ScreenDef {
    std::string name;
    SceneFactory make;
    bool popup = false;  // the photo shoot with its picture taken: the popup over the screen
};

// Every screen of the game that has a scene, then the popup.
const std::vector<ScreenDef>& screens() {
    static const std::vector<ScreenDef> all = [] {
        std::vector<ScreenDef> defs;
        for (const ScreenRow& row : screenTable())
            if (row.createScene) defs.push_back({.name = row.values.name, .make = row.createScene});
        if (const ScreenRow* photo = findScreen("photo_view_playarea"))
            defs.push_back({.name = "photo_popup", .make = photo->createScene, .popup = true});
        return defs;
    }();
    return all;
}

constexpr int kSettleFrames = 90;  // screens animate in; the steady frame comes after
// The steady frames measured, then drawn again: a second of the screen, before any screen moves on
// by itself (the loading screen leaves after ten seconds).
constexpr int kSteadyFrames = 60;
constexpr int kSteadyRounds = 10;  // how many times the timed benchmarks draw them

// The game's data folder for the whole run, removed when the run ends.
std::string scratchDir() {
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("quillane-bench-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path.string();
}

player::SessionOptions sessionOptions() {
    player::SessionOptions o;
    o.dataDir = scratchDir();
    o.searchPaths = player::assetSearchPaths("");
    o.drawEveryFrame = true;  // a device draws every frame
    return o;
}

// A render device that passes everything on and keeps what a raw replay needs: the pixels of
// each picture and the triangles of the frame being recorded.
class RecordingDevice : public engine::ForwardingDevice {
public:
    explicit RecordingDevice(backends::SdlRenderDevice& inner)
        : ForwardingDevice(inner), sdl_(inner) {}
    struct Call {
        uint32_t texture;
        uint64_t picture;  // which upload: a handle may be used again after its texture goes
        std::vector<engine::Vertex> vertices;
    };
    uint32_t createTexture(int width, int height, const uint8_t* rgba) override {
        const uint32_t h = inner_.createTexture(width, height, rgba);
        ++uploads_;
        if (h != 0 && keepPixels_)
            pictures_[h] = {
                ++serial_,
                {width, height, std::vector<uint8_t>(rgba, rgba + size_t(width) * height * 4)}};
        return h;
    }
    void destroyTexture(uint32_t handle) override {
        pictures_.erase(handle);
        inner_.destroyTexture(handle);
    }
    uint32_t createTargetTexture(int width, int height) override {
        const uint32_t h = inner_.createTargetTexture(width, height);
        // Replayed as a picture of its size whose content is unknown here: half transparent.
        if (h != 0)
            pictures_[h] = {++serial_,
                            {width, height, std::vector<uint8_t>(size_t(width) * height * 4, 128)}};
        return h;
    }
    void setTarget(uint32_t handle) override {
        target_ = handle;
        inner_.setTarget(handle);
    }
    void drawTriangles(uint32_t texture, const engine::Vertex* v, int count) override {
        if (recording_ && target_ == 0)
            calls_.push_back({texture, serialOf(texture), {v, v + count}});
        inner_.drawTriangles(texture, v, count);
    }

    void record(bool on) {
        recording_ = on;
        if (on) calls_.clear();
    }
    const std::vector<Call>& calls() const { return calls_; }
    const engine::Image* picture(uint32_t h) const {
        const auto it = pictures_.find(h);
        return it == pictures_.end() ? nullptr : &it->second.image;
    }
    uint64_t serialOf(uint32_t h) const {
        const auto it = pictures_.find(h);
        return it == pictures_.end() ? 0 : it->second.serial;
    }
    int64_t uploads() const { return uploads_; }
    uint64_t lastSerial() const { return serial_; }
    // Off while a build is timed: copying every picture would be counted as the engine's work.
    void keepPixels(bool on) { keepPixels_ = on; }
    backends::SdlRenderDevice& inner() { return sdl_; }

private:
    backends::SdlRenderDevice& sdl_;
    struct Kept {
        uint64_t serial;
        engine::Image image;
    };
    std::unordered_map<uint32_t, Kept> pictures_;
    uint64_t serial_ = 0;
    int64_t uploads_ = 0;
    bool keepPixels_ = true;
    std::vector<Call> calls_;
    uint32_t target_ = 0;
    bool recording_ = false;
};

// The game launched headless, its device recorded.
class Session {
public:
    Session() : game_(sessionOptions(), recorder_) {
        std::string error;
        launched_ = game_.launch(error);
        engine::Director& d = engine::director();
        if (auto* sdl = dynamic_cast<backends::SdlRenderDevice*>(d.renderDevice())) {
            device_ = std::make_unique<RecordingDevice>(*sdl);
            d.setRenderDevice(device_.get());
        }
        frames(1);
    }
    bool ok() const { return launched_ && device_; }
    engine::Director& director() { return engine::director(); }
    RecordingDevice& device() { return *device_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game_.frame();
    }
    void tap(const engine::Node* node) {
        const engine::Size s = node->contentSize();
        const engine::Vec2 at = node->convertToWorldSpace({s.width / 2, s.height / 2});
        game_.touch(engine::TouchPhase::Began, at);
        game_.touch(engine::TouchPhase::Ended, at);
    }
    // Shows the screen and lets it settle; for the popup, takes the picture.
    void show(const ScreenDef& def) {
        director().replaceScene(def.make());
        frames(kSettleFrames);
        if (!def.popup) return;
        auto* scene = director().runningScene();
        auto* photo = scene && !scene->children().empty()
                          ? dynamic_cast<photo_view_playarea*>(scene->children().front().get())
                          : nullptr;
        if (photo && photo->camera_button) tap(photo->camera_button);
        frames(kSettleFrames);
    }
    // Everything the cache holds that nothing live shows goes.
    void emptyCache() {
        director().replaceScene(engine::Scene::create());
        frames(2);
        engine::TextureCache& cache = director().textureCache();
        const size_t budget = cache.budget();
        cache.setBudget(0);
        cache.setBudget(budget);
    }

private:
    player::Recorder recorder_;
    player::HeadlessGame game_;
    std::unique_ptr<RecordingDevice> device_;
    bool launched_ = false;
};

Session& session() {
    static Session s;
    return s;
}

// The game's session, or null (the benchmark skipped) when the game did not launch.
Session* launched(benchmark::State& state) {
    Session& s = session();
    if (s.ok()) return &s;
    state.SkipWithError("the game did not launch");
    return nullptr;
}

// One frame run with the device recording its draw calls.
void recordFrame(Session& s) {
    s.device().record(true);
    s.frames(1);
    s.device().record(false);
}

// A picture uploaded as the device uploads it: a static RGBA texture, told whether it is opaque.
SDL_Texture* uploadRaw(SDL_Renderer* renderer, const engine::Image& img, bool& opaque) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
    if (t == nullptr) return nullptr;
    SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    opaque = true;
    for (size_t i = 3; i < img.rgba.size() && opaque; i += 4) opaque = img.rgba[i] == 255;
    return t;
}

// The pictures of recorded frames as raw SDL textures, one slot an upload of the device's.
struct RawPictures {
    static constexpr int kTileSide = 256;  // small pictures tiled at least this far for fills
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_Texture*> tiled;  // by slot: the picture repeated (null: itself is large)
    std::vector<bool> opaque;         // by slot
    std::unordered_map<uint64_t, int> slotOf;

    int slot(uint64_t picture) {
        const auto [it, added] = slotOf.try_emplace(picture, int(textures.size()));
        if (added) {
            textures.push_back(nullptr);
            tiled.push_back(nullptr);
            opaque.push_back(false);
        }
        return it->second;
    }
    // A small picture repeated into a larger one, so that a fill of many of its pixels takes a
    // few copies, not one call a few pixels.
    void tile(SDL_Renderer* renderer, const engine::Image& img, int slot) {
        if (tiled[slot] || img.width <= 0 || img.height <= 0 ||
            (img.width >= kTileSide && img.height >= kTileSide))
            return;
        const int w = img.width * ((kTileSide + img.width - 1) / img.width);
        const int h = img.height * ((kTileSide + img.height - 1) / img.height);
        engine::Image big{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                std::memcpy(&big.rgba[(size_t(y) * w + x) * 4],
                            &img.rgba[(size_t(y % img.height) * img.width + x % img.width) * 4], 4);
        bool o = false;
        tiled[slot] = uploadRaw(renderer, big, o);
    }
    // Uploads the device's pixels of `handle` into its slot, unless it has them or is in `skip`.
    void upload(SDL_Renderer* renderer, const RecordingDevice& device, uint32_t handle, int slot,
                const std::vector<int>& skip) {
        if (textures[slot] || std::find(skip.begin(), skip.end(), slot) != skip.end()) return;
        bool o = false;
        if (const engine::Image* img = device.picture(handle)) {
            textures[slot] = uploadRaw(renderer, *img, o);
            tile(renderer, *img, slot);
        }
        opaque[slot] = o;
    }
    void destroy(const std::vector<int>& slots) {
        for (int slot : slots) {
            if (textures[slot]) SDL_DestroyTexture(textures[slot]);
            textures[slot] = nullptr;
        }
    }
    ~RawPictures() {
        for (SDL_Texture* t : textures)
            if (t) SDL_DestroyTexture(t);
        for (SDL_Texture* t : tiled)
            if (t) SDL_DestroyTexture(t);
    }
};

// One recorded frame ready for raw SDL: the rectangles split as the device splits them, each
// call's picture a slot (-1: none) of `pictures`.
struct RawFrame {
    struct Call {
        std::vector<engine::Vertex> vertices;
        int slot = -1;
        bool opaqueColours = true;
    };
    std::vector<Call> calls;

    // Takes the device's calls now, while their pictures are still on it (pictures in `skip`
    // are left for the caller to upload).
    RawFrame(SDL_Renderer* renderer, const RecordingDevice& device, RawPictures& pictures,
             const std::vector<int>& skip = {}) {
        for (const auto& call : device.calls()) {
            Call c{.vertices = call.vertices};
            if (call.texture != 0) {
                c.slot = pictures.slot(call.picture);
                pictures.upload(renderer, device, call.texture, c.slot, skip);
            }
            for (const auto& v : c.vertices) c.opaqueColours = c.opaqueColours && v.color.a == 255;
            for (size_t i = 0; i + 6 <= c.vertices.size(); i += 6)
                backends::splitRectangleForSoftware(&c.vertices[i]);
            calls.push_back(std::move(c));
        }
    }
    // Each call one SDL_RenderGeometryRaw, blended unless its picture and colours are opaque.
    [[gnu::noinline]] void draw(SDL_Renderer* renderer, const RawPictures& pictures) const {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Call& c : calls) {
            SDL_Texture* t = c.slot < 0 ? nullptr : pictures.textures[c.slot];
            if (c.slot >= 0 && t == nullptr) continue;
            if (t)
                SDL_SetTextureBlendMode(t, pictures.opaque[c.slot] && c.opaqueColours
                                               ? SDL_BLENDMODE_NONE
                                               : SDL_BLENDMODE_BLEND);
            const auto& v = c.vertices;
            SDL_RenderGeometryRaw(renderer, t, &v[0].x, sizeof(engine::Vertex),
                                  reinterpret_cast<const SDL_Color*>(&v[0].color),
                                  sizeof(engine::Vertex), &v[0].u, sizeof(engine::Vertex),
                                  int(v.size()), nullptr, 0, 0);
        }
        SDL_RenderPresent(renderer);
    }
};

// The pixels a triangle covers inside the screen (its clipped polygon's area).
double coveredPixels(const engine::Vertex* t, double width, double height) {
    std::vector<std::array<double, 2>> poly = {
        {t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y}};
    // Cut by each edge of the screen in turn.
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        const int axis = edge % 2;
        const double limit = edge < 2 ? 0.0 : (axis == 0 ? width : height);
        auto inside = [&](const std::array<double, 2>& p) {
            return edge < 2 ? p[axis] >= limit : p[axis] <= limit;
        };
        std::vector<std::array<double, 2>> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const auto& a = poly[i];
            const auto& b = poly[(i + 1) % poly.size()];
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) {
                const double k = (limit - a[axis]) / (b[axis] - a[axis]);
                out.push_back({a[0] + k * (b[0] - a[0]), a[1] + k * (b[1] - a[1])});
            }
        }
        poly = std::move(out);
    }
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const auto& a = poly[i];
        const auto& b = poly[(i + 1) % poly.size()];
        area += a[0] * b[1] - b[0] * a[1];
    }
    return std::abs(area) / 2;
}

// The fill floor of one recorded frame: its screen cleared, then each call's covered pixels
// filled (flat colour) or copied from its own picture unscaled, row after row of it, blended
// unless picture and colours are opaque: the fastest way SDL has for each, at the rate the
// picture's own alpha gives.
struct FillFrame {
    struct Fill {
        double pixels;
        int slot;  // -1: flat colour
        engine::Color4B colour;
        bool blended;
    };
    std::vector<Fill> fills;

    FillFrame(const RawFrame& frame, const RawPictures& pictures, double width, double height) {
        for (const RawFrame::Call& c : frame.calls) {
            double pixels = 0;
            for (size_t i = 0; i + 3 <= c.vertices.size(); i += 3)
                pixels += coveredPixels(&c.vertices[i], width, height);
            const bool opaquePicture = c.slot < 0 || pictures.opaque[c.slot];
            const engine::Color4B colour =
                c.vertices.empty() ? engine::Color4B{255, 255, 255, 255} : c.vertices[0].color;
            fills.push_back({pixels, c.slot, colour, !(opaquePicture && c.opaqueColours)});
        }
    }
    [[gnu::noinline]] void draw(SDL_Renderer* renderer, const RawPictures& pictures,
                                int screenWidth) const {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer);
        for (const Fill& f : fills) {
            if (f.slot >= 0 && pictures.textures[f.slot] == nullptr) continue;
            SDL_Texture* t = f.slot < 0                          ? nullptr
                             : pictures.tiled[f.slot] != nullptr ? pictures.tiled[f.slot]
                                                                 : pictures.textures[f.slot];
            int w = screenWidth, h = 1 << 20;
            const SDL_BlendMode mode = f.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
            if (t) {
                SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
                w = std::min(w, screenWidth);
                SDL_SetTextureBlendMode(t, mode);
                SDL_SetTextureColorMod(t, f.colour.r, f.colour.g, f.colour.b);
                SDL_SetTextureAlphaMod(t, f.colour.a);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, mode);
                SDL_SetRenderDrawColor(renderer, f.colour.r, f.colour.g, f.colour.b, f.colour.a);
            }
            for (long left = std::lround(f.pixels); left > 0;) {
                const int rows = int(std::min<long>(h, (left + w - 1) / w));
                const SDL_Rect r{0, 0, w, rows};
                if (t) {
                    SDL_RenderCopy(renderer, t, &r, &r);
                } else {
                    SDL_RenderFillRect(renderer, &r);
                }
                left -= long(rows) * w;
            }
            if (t) {
                SDL_SetTextureColorMod(t, 255, 255, 255);
                SDL_SetTextureAlphaMod(t, 255);
            }
        }
        SDL_RenderPresent(renderer);
    }
};

// The timed parts, each kept out of line so that a profiler can count it alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*timedBuild*').
[[gnu::noinline]] void timedBuild(Session& s, const ScreenDef& def) {
    s.director().replaceScene(def.make());
    s.frames(1);  // the switch, the build and the first frame drawn
}

[[gnu::noinline]] void timedFloor(engine::FileUtils& files, const std::vector<std::string>& names,
                                  const std::vector<int>& slots, RawPictures& pictures,
                                  const RawFrame& first, SDL_Renderer* renderer) {
    for (size_t i = 0; i < names.size(); ++i) {
        const auto bytes = files.readAsset(names[i]);
        auto image = bytes ? engine::decodePng(bytes->data(), bytes->size()) : std::nullopt;
        if (!image) continue;
        bool opaque = false;
        pictures.textures[slots[i]] = uploadRaw(renderer, *image, opaque);
        pictures.opaque[slots[i]] = opaque;
    }
    first.draw(renderer, pictures);
}

[[gnu::noinline]] void steadyFrame(Session& s) {
    s.frames(1);
}

void build(benchmark::State& state, const ScreenDef* def, bool cold) {
    Session* game = launched(state);
    if (!game) return;
    Session& s = *game;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) {
            s.emptyCache();
        } else {
            s.director().replaceScene(def->make());  // its pictures are now held
            s.frames(1);
            s.director().replaceScene(engine::Scene::create());
            s.frames(1);
        }
        s.device().keepPixels(false);
        state.ResumeTiming();
        timedBuild(s, *def);
        s.device().keepPixels(true);
    }
    s.emptyCache();  // what was uploaded without its pixels is read again for the replays
}

// The cold build's work with libpng and raw SDL: the pictures it decoded, each read, decoded and
// uploaded, then its first frame's triangles drawn with them (pictures it did not decode, such
// as render targets, are uploaded beforehand).
void decode(benchmark::State& state, const ScreenDef* def) {
    Session* game = launched(state);
    if (!game) return;
    Session& s = *game;
    s.emptyCache();
    const uint64_t before = s.device().lastSerial();  // pictures the screens keep are not its
    engine::TextureCache& cache = s.director().textureCache();
    s.director().replaceScene(def->make());
    recordFrame(s);
    RawPictures pictures;
    std::vector<std::string> names;
    std::vector<int> slots;  // by name
    for (const auto& path : s.director().files().searchPaths()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
            const std::string name = entry.path().filename().string();
            const engine::Texture* t = cache.find(name);
            if (!t || !cache.isResident(t)) continue;
            const uint64_t upload = s.device().serialOf(t->handle());
            if (upload <= before) continue;
            names.push_back(name);
            slots.push_back(pictures.slot(upload));
        }
    }
    SDL_Renderer* renderer = s.device().inner().renderer();
    const RawFrame first(renderer, s.device(), pictures, slots);
    engine::FileUtils& files = s.director().files();
    for (auto _ : state) {
        timedFloor(files, names, slots, pictures, first, renderer);
        state.PauseTiming();
        pictures.destroy(slots);
        state.ResumeTiming();
    }
    state.counters["pictures"] = double(names.size());
    state.counters["calls"] = double(first.calls.size());
}

// Steady frames: the kSteadyFrames frames after the screen settled, over and over (the screen
// shown again between runs of them, untimed), as replay draws them.
void frame(benchmark::State& state, const ScreenDef* def) {
    Session* game = launched(state);
    if (!game) return;
    Session& s = *game;
    s.show(*def);
    int drawn = 0;
    int64_t uploads = 0;
    for (auto _ : state) {
        if (drawn == kSteadyFrames) {
            state.PauseTiming();
            s.show(*def);
            drawn = 0;
            state.ResumeTiming();
        }
        const int64_t before = s.device().uploads();
        steadyFrame(s);
        uploads += s.device().uploads() - before;
        ++drawn;
    }
    state.counters["uploads"] =
        benchmark::Counter(double(uploads), benchmark::Counter::kAvgIterations);
}

// The triangles of the same frames, drawn with raw SDL: each picture an SDL texture, each call
// one SDL_RenderGeometryRaw.
void replay(benchmark::State& state, const ScreenDef* def) {
    Session* game = launched(state);
    if (!game) return;
    Session& s = *game;
    s.show(*def);
    SDL_Renderer* renderer = s.device().inner().renderer();
    RawPictures pictures;
    std::vector<RawFrame> frames;
    for (int i = 0; i < kSteadyFrames; ++i) {
        recordFrame(s);
        frames.emplace_back(renderer, s.device(), pictures);
    }
    size_t next = 0;
    for (auto _ : state) {
        frames[next].draw(renderer, pictures);
        next = (next + 1) % frames.size();
    }
    state.counters["calls"] = double(frames.front().calls.size());
}

// The fill floor of the same frames.
void fill(benchmark::State& state, const ScreenDef* def) {
    Session* game = launched(state);
    if (!game) return;
    Session& s = *game;
    s.show(*def);
    SDL_Renderer* renderer = s.device().inner().renderer();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    RawPictures pictures;
    std::vector<FillFrame> frames;
    for (int i = 0; i < kSteadyFrames; ++i) {
        recordFrame(s);
        frames.emplace_back(RawFrame(renderer, s.device(), pictures), pictures, w, h);
    }
    size_t next = 0;
    for (auto _ : state) {
        frames[next].draw(renderer, pictures, w);
        next = (next + 1) % frames.size();
    }
    double covered = 0;
    for (const auto& f : frames.front().fills) covered += f.pixels;
    state.counters["pixels"] = covered;
}

// --- memory ---------------------------------------------------------------------------------

constexpr const char* kMemoryOf = "--memory-of=";

double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        std::getline(status, key);
    }
    return 0;
}

// A render device that passes everything on and notes the pictures each frame draws.
class DrawnPictures : public engine::ForwardingDevice {
public:
    using ForwardingDevice::ForwardingDevice;
    uint32_t createTexture(int width, int height, const uint8_t* rgba) override {
        const uint32_t h = inner_.createTexture(width, height, rgba);
        if (h != 0) bytes_[h] = size_t(width) * size_t(height) * 4;
        return h;
    }
    void destroyTexture(uint32_t handle) override {
        bytes_.erase(handle);
        inner_.destroyTexture(handle);
    }
    uint32_t createTargetTexture(int width, int height) override {
        const uint32_t h = inner_.createTargetTexture(width, height);
        if (h != 0) bytes_[h] = size_t(width) * size_t(height) * 4;
        return h;
    }
    void drawTriangles(uint32_t texture, const engine::Vertex* v, int count) override {
        if (texture != 0) drawn_.try_emplace(texture, 0);
        inner_.drawTriangles(texture, v, count);
    }
    void startFrame() { drawn_.clear(); }
    double drawnMiB() const {
        size_t total = 0;
        for (const auto& [h, _] : drawn_) {
            const auto it = bytes_.find(h);
            if (it != bytes_.end()) total += it->second;
        }
        return double(total) / (1 << 20);
    }

private:
    std::unordered_map<uint32_t, size_t> bytes_;
    std::unordered_map<uint32_t, int> drawn_;
};

// In a fresh process (the benchmark runs this binary again): the game launched headless, every
// frame drawn as a device draws it, its base measured with no picture held, then the screen
// shown and settled. Prints "resident base drawn" in MiB.
int memoryOf(const std::string& name) {
    engine::setLogEcho(false);
    const auto& all = screens();
    const auto def = std::find_if(all.begin(), all.end(),
                                  [&name](const ScreenDef& d) { return d.name == name; });
    if (def == all.end()) return 2;
    player::Recorder recorder;
    player::HeadlessGame game(sessionOptions(), recorder);
    std::string error;
    if (!game.launch(error)) return 1;
    engine::Director& d = engine::director();
    engine::RenderDevice* inner = d.renderDevice();
    if (inner == nullptr) return 1;
    DrawnPictures device(*inner);
    d.setRenderDevice(&device);
    auto frames = [&game](int n) {
        for (int i = 0; i < n; ++i) game.frame();
    };
    frames(1);
    d.replaceScene(engine::Scene::create());
    frames(2);
    engine::TextureCache& cache = d.textureCache();
    const size_t budget = cache.budget();
    cache.setBudget(0);
    cache.setBudget(budget);
    frames(1);
    const double base = residentMiB();
    d.replaceScene(def->make());
    frames(kSettleFrames);
    if (def->popup) {
        auto* scene = d.runningScene();
        auto* photo = scene && !scene->children().empty()
                          ? dynamic_cast<photo_view_playarea*>(scene->children().front().get())
                          : nullptr;
        if (photo && photo->camera_button) {
            const engine::Size sz = photo->camera_button->contentSize();
            const engine::Vec2 at =
                photo->camera_button->convertToWorldSpace({sz.width / 2, sz.height / 2});
            game.touch(engine::TouchPhase::Began, at);
            game.touch(engine::TouchPhase::Ended, at);
        }
        frames(kSettleFrames);
    }
    frames(kSteadyFrames - 1);
    device.startFrame();
    frames(1);
    std::printf("%f %f %f\n", residentMiB(), base, device.drawnMiB());
    d.setRenderDevice(inner);
    return 0;
}

std::string selfPath;

// The screen's resident memory in a process of its own, beside its floor.
void memory(benchmark::State& state, const ScreenDef* def) {
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string arg = kMemoryOf + def->name;
        char* argv[] = {selfPath.data(), const_cast<char*>(arg.c_str()), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, selfPath.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        ::close(out[0]);
        int status = 0;
        if (spawned == 0) ::waitpid(child, &status, 0);
        double rss = 0, base = 0, drawn = 0;
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            std::sscanf(text.c_str(), "%lf %lf %lf", &rss, &base, &drawn) != 3) {
            state.SkipWithError("the screen did not run");
            return;
        }
        state.counters["rss_MiB"] = rss;
        state.counters["floor_MiB"] = base + drawn;
        state.counters["base_MiB"] = base;
        state.counters["ratio"] = rss / (base + drawn);
    }
}

// The tour in a child process of its own, so its peak memory is its own.
void demoTour(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            player::Recorder recorder;
            player::SessionOptions options = sessionOptions();
            options.drawEveryFrame = false;  // as the quillane binary runs it
            player::HeadlessGame game(options, recorder);
            std::string error;
            const bool ok =
                game.launch(error) && player::runDemo(game, recorder, scratchDir() + "/tour").ok();
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the tour failed");
    }
}

const bool registered = [] {
    engine::setLogEcho(false);
    // First, while this process is still small: the child starts with its pages.
    benchmark::RegisterBenchmark("demoTour", demoTour)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (const ScreenDef& def : screens()) {
        const std::string name = def.name;
        if (!def.popup) {
            benchmark::RegisterBenchmark(("build/" + name + "/cold").c_str(), build, &def, true)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("build/" + name + "/warm").c_str(), build, &def, false)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("decode/" + name).c_str(), decode, &def)
                ->Unit(benchmark::kMillisecond);
        }
        // Whole rounds of the steady frames, so that a figure and its floors are averages over
        // the same frames (a screen's frames differ: a turning picture covers more or less).
        using Timed = void (*)(benchmark::State&, const ScreenDef*);
        for (const auto& [kind, run] :
             {std::pair<const char*, Timed>{"frame/", frame}, {"replay/", replay}, {"fill/", fill}})
            benchmark::RegisterBenchmark((kind + name).c_str(), run, &def)
                ->Iterations(kSteadyRounds * kSteadyFrames)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("memory/" + name).c_str(), memory, &def)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]).starts_with(kMemoryOf))
        return memoryOf(std::string(std::string_view(argv[1]).substr(std::strlen(kMemoryOf))));
    selfPath = std::filesystem::read_symlink("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
