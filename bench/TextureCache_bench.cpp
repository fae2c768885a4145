// Loading pictures through the texture cache against decoding the same files with libpng
// directly: what the cache adds (search path, read, bookkeeping) should stay small. Compare the
// two with repetitions, e.g. --benchmark_repetitions=15 --benchmark_enable_random_interleaving.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Texture.h"

namespace {

// Times two ways of loading the same generated PNGs: through engine::TextureCache, and through
// libpng reading straight from stdio. Both benchmarks get their files from pictures(), which
// writes them on first use, outside the timed loops, and removes them at exit. Each iteration
// starts with nothing loaded and holds its pictures until its end, so the two do like work. Both
// count pictures as items and report the fastest repetition.
constexpr int kPictures = 50;

struct PictureSize {
    int width, height;
};
// clang-format off
constexpr PictureSize kSizes[] = {
    {.width = 64,  .height = 64},
    {.width = 128, .height = 96},
    {.width = 256, .height = 256},
    {.width = 300, .height = 420},
    {.width = 512, .height = 128},
};
// clang-format on

// 50 PNGs in a temporary folder, made once: shapes with soft edges, like game art.
struct Pictures {
    std::filesystem::path dir;
    std::vector<std::string> names;

    Pictures() {
        // The process id keeps two runs at the same time from sharing a folder, where the first to
        // finish would delete the other's files.
        dir = std::filesystem::temp_directory_path() /
              ("quillane-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (int i = 0; i < kPictures; ++i) {
            // The sizes take turns, so each of the five is used ten times; picture 7 gets entry 2,
            // 256 by 256.
            const PictureSize size = kSizes[i % std::size(kSizes)];
            engine::Image image{size.width, size.height,
                                std::vector<uint8_t>(size_t(size.width) * size.height * 4)};
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    uint8_t* p = &image.rgba[(size_t(y) * size.width + x) * 4];
                    const int dx = x - size.width / 2, dy = y - size.height / 2;
                    const int r2 = dx * dx + dy * dy;
                    p[0] = uint8_t(x * 255 / size.width);
                    p[1] = uint8_t(y * 255 / size.height);
                    // The picture's index shifts the blue channel, so pictures of equal size still
                    // differ. Picture 3 at (5, 1) gets 120 + 4 = 124.
                    p[2] = uint8_t((i * 40 + (x ^ y)) & 0xff);
                    // A disc around the centre is opaque, and outside it alpha is the low six bits
                    // of the squared distance, 0 to 63. At 64 by 64 the limit is 819: a pixel 30
                    // to the right of the centre has 900 and gets alpha 4.
                    p[3] = uint8_t(r2 < size.width * size.width / 5 ? 255 : (r2 & 0x3f));
                }
            std::vector<uint8_t> png;
            engine::encodePng(image, png);
            names.push_back("picture_" + std::to_string(i) + ".png");
            engine::writeFileAtomically((dir / names.back()).string(), png);
        }
    }
    ~Pictures() {
        // The error_code form reports failure without throwing, which matters in a destructor that
        // runs at program exit.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const Pictures& pictures() {
    static const Pictures p;
    return p;
}

// On a busy machine the fastest repetition says most about the code itself.
double fastest(const std::vector<double>& v) {
    // Needs at least one value, as the minimum of an empty list cannot be dereferenced.
    return *std::min_element(v.begin(), v.end());
}

void BM_TextureCacheLoad(benchmark::State& state) {
    const Pictures& p = pictures();
    for (auto _ : state) {
        // Made anew each time, because a cache kept across iterations could answer from memory and
        // no decoding would be timed. Setting up and tearing down both objects is part of the
        // measured time.
        engine::FileUtils files;
        files.setSearchPaths({p.dir.string()});
        engine::TextureCache cache(files);
        for (const auto& name : p.names) benchmark::DoNotOptimize(cache.addImage(name));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_TextureCacheLoad)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The plain libpng way: stream the file, expand everything to 8-bit RGBA.
bool decodeDirect(const std::string& path, std::vector<uint8_t>& pixels,
                  std::vector<png_bytep>& rows) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The buffers belong to the caller, so the jump
    // skips no destructor in this function.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    // These four steps bring palette, grey, 16-bit and alpha-less files to 8-bit RGBA, with 0xff
    // as the added alpha. The buffer size of 4 bytes a pixel depends on them, and
    // png_read_update_info() must follow so that the info describes the converted rows.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    pixels.resize(size_t(w) * h * 4);
    rows.resize(h);
    // Set only after the resize, which may move the pixels. In a picture 300 wide, row 2 starts at
    // byte 2400.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + size_t(y) * w * 4;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

void BM_LibpngDirect(benchmark::State& state) {
    const Pictures& p = pictures();
    std::vector<std::string> paths;
    // Full paths are built ahead of the timed loop, so this side pays for neither a search nor
    // joining strings.
    for (const auto& name : p.names) paths.push_back((p.dir / name).string());
    for (auto _ : state) {
        // All 50 are kept until the end, as the cache keeps them.
        std::vector<std::vector<uint8_t>> kept(paths.size());
        std::vector<png_bytep> rows;
        for (size_t i = 0; i < paths.size(); ++i)
            benchmark::DoNotOptimize(decodeDirect(paths[i], kept[i], rows));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_LibpngDirect)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

}  // namespace

BENCHMARK_MAIN();
