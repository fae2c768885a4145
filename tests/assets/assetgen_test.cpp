// Checks the files that the build generated from the manifest.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Manifest.h"
#include "Sounds.h"

using assetgen::Asset;
using assetgen::AssetKind;
using assetgen::Manifest;

namespace {

namespace fs = std::filesystem;

// Reads without newline translation, since the result is compared byte for byte. A file that
// cannot be opened gives an empty string, so callers check the size or compare the contents.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An environment variable set to a non-empty path wins; unset or empty falls back to the directory
// compiled into the test.
fs::path assetDir() {
    const char* env = std::getenv("QUILLANE_ASSETS");
    return env && *env ? fs::path(env) : fs::path(QUILLANE_ASSET_DIR_DEFAULT);
}

// PNG stores its numbers with the highest byte first: 00 00 04 00 is 1024. The casts to unsigned
// char stop bytes of 0x80 and above from being sign-extended into the upper bits. The caller makes
// sure that four bytes are there.
uint32_t be32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// WAV stores the lowest byte first, so the loop starts from the last byte and shifts upwards: 22
// 56 00 00 is 0x5622, or 22050.
uint32_t le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

// Samples follow a 44-byte header at two bytes each, so index 3 starts at byte 50. The cast to
// int16_t brings back the sign: 0xFFFF becomes -1.
int16_t sample(const std::string& b, size_t index) {
    return static_cast<int16_t>(le16(b, 44 + index * 2));
}

// Fixture that parses the manifest once per suite and shares it through static members, which
// RealArt inherits. Parse errors are stored there and asserted in SetUp(), so a broken manifest
// fails each test before its body uses any rows.
class GeneratedAssets : public testing::Test {
protected:
    static void SetUpTestSuite() {
        auto parsed = assetgen::parseManifest(readBytes(QUILLANE_MANIFEST_FILE));
        errors_ = parsed.errors;
        manifest_ = parsed.manifest;
    }
    void SetUp() override { ASSERT_TRUE(errors_.empty()) << errors_[0]; }

    // Returns pointers into manifest_, in manifest order. They hold only until manifest_ is
    // assigned again, which happens when the next suite on this fixture starts.
    static std::vector<const Asset*> ofKind(std::initializer_list<AssetKind> kinds) {
        std::vector<const Asset*> out;
        for (const Asset& a : manifest_.assets) {
            for (AssetKind k : kinds) {
                if (a.kind == k) out.push_back(&a);
            }
        }
        return out;
    }

    static inline Manifest manifest_;
    static inline std::vector<std::string> errors_;
};

TEST_F(GeneratedAssets, EveryManifestRowHasItsFile) {
    // Collects all the gaps first, so one failure tells how many files are missing instead of
    // stopping at the first.
    std::vector<std::string> missing;
    for (const Asset& a : manifest_.assets) {
        if (!fs::is_regular_file(assetDir() / a.name)) missing.push_back(a.name);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing in " << assetDir()
                                 << ", first: " << (missing.empty() ? "" : missing[0]);
}

TEST_F(GeneratedAssets, PicturesAreRgbaPngsOfTheirManifestSize) {
    for (const Asset* a : ofKind({AssetKind::Picture})) {
        SCOPED_TRACE(a->name);
        const fs::path path = assetDir() / a->name;
        // The signature (8 bytes) and the whole IHDR chunk: length 4, type 4, data 13 and checksum
        // 4, which makes 33. The size check that follows is fatal because fixed offsets are read
        // afterwards.
        std::string head = readBytes(path).substr(0, 33);
        ASSERT_EQ(head.size(), 33u);
        EXPECT_EQ(head.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(head.substr(12, 4), "IHDR");
        EXPECT_EQ(be32(head, 16), static_cast<uint32_t>(a->width));
        EXPECT_EQ(be32(head, 20), static_cast<uint32_t>(a->height));
        EXPECT_EQ(head[24], 8);  // bit depth
        EXPECT_EQ(head[25], 6);  // RGBA

        // The whole stream decodes and something is drawn.
        png_image image{};
        // libpng's simplified API needs the version set before the first call. The wanted format
        // is set between the two reads, and the second one converts to it.
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.string().c_str()));
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
        size_t visible = 0;
        // Every fourth byte from index 3 is an alpha value, so this counts pixels that are not
        // fully transparent. A picture of 100 by 100 has 10000 pixels and needs more than 1000
        // visible ones, or more than 200 in the worn family.
        for (size_t i = 3; i < pixels.size(); i += 4) visible += pixels[i] > 0;
        // Worn layers (an earring pair, a chain) are mostly see-through by nature.
        EXPECT_GT(visible, pixels.size() / 4 / (a->family == "worn" ? 50 : 10));
    }
}

TEST_F(GeneratedAssets, SoundsAreShortQuietEdgedMonoPcm) {
    for (const Asset* a : ofKind({AssetKind::Sound, AssetKind::Music})) {
        SCOPED_TRACE(a->name);
        std::string b = readBytes(assetDir() / a->name);
        // Fatal, because the header fields below are read at fixed offsets.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        // Eight bytes cover the form type and the id of the first chunk, which pins the format
        // chunk to the start of the file.
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(le16(b, 20), 1);  // PCM
        EXPECT_EQ(le16(b, 22), 1);  // mono
        EXPECT_EQ(le32(b, 24), 22050u);
        EXPECT_EQ(le16(b, 34), 16);
        EXPECT_EQ(b.substr(36, 4), "data");
        const size_t samples = le32(b, 40) / 2;
        // The data chunk must end exactly where the file does, which also keeps sample() within
        // the string in the loops below.
        ASSERT_EQ(b.size(), 44 + samples * 2);
        EXPECT_EQ(samples, static_cast<size_t>(std::lround(a->seconds * 22050)));
        // A peak of -12 dBFS is about 8231 and -15 dBFS about 5827, so the floors of 8000 and 5000
        // sit a little below each.
        int peak = 0;
        for (size_t i = 0; i < samples; ++i) peak = std::max(peak, std::abs(sample(b, i)));
        // Effects peak at -12 dBFS, the music lower (-15 dBFS, 5800).
        EXPECT_GT(peak, a->kind == AssetKind::Sound ? 8000 : 5000) << "too quiet";
        if (a->kind == AssetKind::Sound) {
            EXPECT_GE(a->seconds, 0.2);
            EXPECT_LE(a->seconds, 0.6);
            // 200 out of 32767 is about -44 dBFS.
            EXPECT_LT(std::abs(sample(b, 0)), 200);  // fades in and out: no click
            EXPECT_LT(std::abs(sample(b, samples - 1)), 200);
        } else {
            // Looping: the end runs on into the start like any two neighbouring samples.
            int step = 0;
            for (size_t i = 1; i < samples; ++i) {
                step = std::max(step, std::abs(sample(b, i) - sample(b, i - 1)));
            }
            EXPECT_LE(std::abs(sample(b, 0) - sample(b, samples - 1)), step);
        }
    }
}

// Each sound row's file holds the sound synthesised from that row, as WAV data whatever its name
// says, which the mixer reads by content.
TEST_F(GeneratedAssets, SoundFilesHoldTheirRowsSound) {
    for (const Asset* a : ofKind({AssetKind::Sound, AssetKind::Music})) {
        SCOPED_TRACE(a->name);
        assetgen::Sound sound = assetgen::synthesiseSound(*a);
        ASSERT_EQ(sound.error, "");
        // Compares whole files, header included, with a fresh synthesis in this process, so files
        // left over from an older synthesiser or manifest fail here.
        EXPECT_EQ(readBytes(assetDir() / a->name), assetgen::wavBytes(sound.samples));
    }
}

// Maps each key of the top dictionary to the element after it, which is how a plist pairs keys
// with values. The nodes are handles into `doc`, so the document must outlive the map. If a key is
// repeated, the last one wins.
std::map<std::string, pugi::xml_node> plistValues(const pugi::xml_document& doc) {
    std::map<std::string, pugi::xml_node> values;
    pugi::xml_node dict = doc.child("plist").child("dict");
    // Asking for the next sibling named "key" steps over the value in between.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        values[key.text().get()] = key.next_sibling();
    }
    return values;
}

// Keys that each particle file must contain. They are checked for presence here; only some have
// their values tested below.
const char* const kParticleKeys[] = {"emitterType",
                                     "maxParticles",
                                     "particleLifespan",
                                     "particleLifespanVariance",
                                     "duration",
                                     "angle",
                                     "angleVariance",
                                     "speed",
                                     "speedVariance",
                                     "gravityx",
                                     "gravityy",
                                     "radialAcceleration",
                                     "tangentialAcceleration",
                                     "startParticleSize",
                                     "startParticleSizeVariance",
                                     "finishParticleSize",
                                     "startColorRed",
                                     "startColorGreen",
                                     "startColorBlue",
                                     "startColorAlpha",
                                     "finishColorRed",
                                     "finishColorGreen",
                                     "finishColorBlue",
                                     "finishColorAlpha",
                                     "startColorVarianceRed",
                                     "sourcePositionVariancex",
                                     "sourcePositionVariancey",
                                     "maxRadius",
                                     "minRadius",
                                     "rotatePerSecond",
                                     "blendFuncSource",
                                     "blendFuncDestination",
                                     "textureFileName"};

// Systems that keep running while they follow a tool in the player's hand.
const std::set<std::string> kEndless{"shower_particle.plist", "multicolor_shine_star copy.plist",
                                     "steam.plist"};

TEST_F(GeneratedAssets, ParticleFilesAreParticleDefinitions) {
    std::vector<std::pair<std::string, std::array<double, 3>>> burstColours;
    for (const Asset* a : ofKind({AssetKind::Particles})) {
        SCOPED_TRACE(a->name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((assetDir() / a->name).string().c_str()));
        auto v = plistValues(doc);
        for (const char* key : kParticleKeys) EXPECT_TRUE(v.count(key)) << key;
        // A missing key becomes NaN, which fails every comparison below. Without the count()
        // check, v[key] would insert an empty node and read as 0, a value that some of the checks
        // accept.
        auto num = [&](const char* key) { return v.count(key) ? v[key].text().as_double() : NAN; };
        EXPECT_TRUE(num("emitterType") == 0 || num("emitterType") == 1);
        EXPECT_GT(num("maxParticles"), 0);
        EXPECT_GT(num("particleLifespan"), 0);
        EXPECT_EQ(num("blendFuncSource"), 770);
        EXPECT_EQ(num("blendFuncDestination"), 771);
        for (const char* key : {"startColorRed", "startColorGreen", "startColorBlue",
                                "startColorAlpha", "finishColorRed", "finishColorAlpha"}) {
            EXPECT_GE(num(key), 0) << key;
            EXPECT_LE(num(key), 1) << key;
        }
        // Endless systems must have a duration of exactly -1. The others are bursts, and only
        // these take part in the colour comparison after the loop.
        if (kEndless.count(a->name)) {
            EXPECT_EQ(num("duration"), -1);
        } else {
            EXPECT_GE(num("duration"), 0.5);
            EXPECT_LE(num("duration"), 1.5);
            burstColours.push_back(
                {a->name, {num("startColorRed"), num("startColorGreen"), num("startColorBlue")}});
        }
        std::string texture = v.count("textureFileName") ? v["textureFileName"].text().get() : "";
        const Asset* tex = manifest_.find(texture);
        // Fatal because the next line dereferences the row. The texture has to be a picture row of
        // the manifest and also exist on disk.
        ASSERT_NE(tex, nullptr) << texture;
        EXPECT_EQ(tex->kind, AssetKind::Picture);
        EXPECT_TRUE(fs::is_regular_file(assetDir() / texture)) << texture;
    }
    // Bursts are told apart by their colour.
    for (size_t i = 0; i < burstColours.size(); ++i) {
        // Starting at i + 1 compares each pair once and no burst with itself.
        for (size_t j = i + 1; j < burstColours.size(); ++j) {
            const auto &a = burstColours[i].second, &b = burstColours[j].second;
            // Straight-line distance between the two start colours, each channel from 0 to 1. Two
            // colours that differ by 0.1 in green and in blue are 0.14 apart, which is too close.
            double d = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
            EXPECT_GT(d, 0.15) << burstColours[i].first << " and " << burstColours[j].first;
        }
    }
}

// A second run of the generator writes the same bytes as the build did.
TEST_F(GeneratedAssets, GeneratorOutputIsDeterministic) {
    // The process id keeps test runs at the same time out of each other's folder. The folder is
    // also cleared first, so files left under a reused id cannot pass for new output.
    const fs::path fresh =
        fs::temp_directory_path() / ("quillane_assetgen_" + std::to_string(::getpid()));
    fs::remove_all(fresh);
    // Quotes around each path keep names with spaces together in the shell. Only standard output
    // is discarded, so the generator's error messages still reach the test log.
    const std::string command = std::string("\"") + QUILLANE_ASSETGEN_EXE + "\" \"" +
                                QUILLANE_MANIFEST_FILE + "\" \"" + fresh.string() +
                                "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> differ;
    for (const Asset& a : manifest_.assets) {
        // A file that the second run did not write reads as empty and so counts as different from
        // the built one.
        if (readBytes(fresh / a.name) != readBytes(assetDir() / a.name)) differ.push_back(a.name);
    }
    fs::remove_all(fresh);
    EXPECT_TRUE(differ.empty()) << differ.size() << " differ, first: " << differ[0];
}

// ------------------------------------------------------------------------------------------
// The labelled layout set, and real art given with --assets over the generated set.

struct Rgba {
    // px holds width * height pixels of four bytes, row by row from the top.
    int width = 0, height = 0;
    std::vector<uint8_t> px;
    // Points at the red byte of a pixel: with a width of 100, x = 2 and y = 1 is pixel 102, byte
    // 408. The cast makes the multiplication run in size_t, and the caller keeps x and y inside
    // the picture.
    const uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Decodes to RGBA whatever the file's own format. Failing to open and failing to decode both give
// nullopt, so tests can assert on the result before using it.
std::optional<Rgba> readPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Rgba out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    out.px.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr)) return std::nullopt;
    return out;
}

// Compares red, green and blue separately and ignores alpha. With a tolerance of 8, channel values
// 100 and 108 are near but 100 and 109 are not.
bool near(const uint8_t* a, const uint8_t* b, int tolerance) {
    for (int k = 0; k < 3; ++k) {
        if (std::abs(a[k] - b[k]) > tolerance) return false;
    }
    return true;
}

// Silences both output streams, so the returned status is the only sign of failure; 0 means the
// command succeeded.
int run(const std::string& command) {
    return std::system((command + " > /dev/null 2>&1").c_str());
}

// One labelled set and one demo tour over a folder holding a few of its pictures as "real art".
class RealArt : public GeneratedAssets {
protected:
    // Hides the base class's function of the same name, so it must call that one itself to load
    // the manifest. The steps depend on each other: the labelled set has to exist before pictures
    // are copied from it, and the copies must be in place before the tour starts. GoogleTest runs
    // this once per suite, so RealArtWins makes its own set and tour.
    static void SetUpTestSuite() {
        GeneratedAssets::SetUpTestSuite();
        root_ = fs::temp_directory_path() / ("quillane_real_art_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "real");
        labelsRun_ = run(std::string("\"") + QUILLANE_ASSETGEN_EXE + "\" --labels \"" +
                         QUILLANE_MANIFEST_FILE + "\" \"" + (root_ / "labelled").string() + "\"");
        for (const char* name : kReplaced) {
            // With an error code the copy does not throw, so a failed labels run surfaces in the
            // tests' own checks and not as an exception during setup.
            std::error_code ec;
            fs::copy_file(root_ / "labelled" / name, root_ / "real" / name, ec);
        }
        // Screenshots and player data both go under root_, so the tour leaves nothing behind once
        // the suite is torn down.
        tourRun_ = run(std::string("\"") + QUILLANE_EXE + "\" --headless --demo \"" +
                       (root_ / "tour").string() + "\" --assets \"" + (root_ / "real").string() +
                       "\" --data-dir \"" + (root_ / "data").string() + "\"");
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    // Must agree with the rows of kRealArtCases marked as replaced, because those expect the
    // labelled picture on screen.
    static constexpr const char* kReplaced[] = {"main_bg.png", "Level_Screen_Bg.png",
                                                "Makeup_bg.png"};
    static inline fs::path root_;
    // Start at -1 so that a command which was never run cannot pass for one that succeeded.
    static inline int labelsRun_ = -1, tourRun_ = -1;
};

TEST_F(RealArt, LabelledSetHasEveryPictureAtItsSizeAndLooksOtherwise) {
    ASSERT_EQ(labelsRun_, 0);
    size_t same = 0, pictures = 0;
    for (const Asset* a : ofKind({AssetKind::Picture})) {
        SCOPED_TRACE(a->name);
        auto labelled = readPng(root_ / "labelled" / a->name);
        ASSERT_TRUE(labelled);
        EXPECT_EQ(labelled->width, a->width);
        EXPECT_EQ(labelled->height, a->height);
        ++pictures;
        // Adds 1 when the two files are byte for byte equal. The count must end at 0, so a
        // labelled picture that is merely a copy of the built one fails.
        same += readBytes(root_ / "labelled" / a->name) == readBytes(assetDir() / a->name);
    }
    EXPECT_EQ(same, 0u) << "of " << pictures << " pictures, some are the same in both sets";
}

// Pairs a screenshot of the tour with the background behind it. The `replaced` flag decides which
// of the two versions of that background the screen has to show.
struct RealArtCase {
    const char* name;
    const char* shot;
    const char* picture;  // a full-screen background at scale 1
    bool replaced;        // given in the real art folder
};

class RealArtWins : public RealArt, public testing::WithParamInterface<RealArtCase> {};

// Where the built background shows on the default screen, the real art's own pixels show
// instead; a background not in the folder stays the built one.
TEST_P(RealArtWins, ScreenShowsTheRealPicture) {
    ASSERT_EQ(tourRun_, 0);
    const RealArtCase& c = GetParam();
    auto shot = readPng(root_ / "tour" / c.shot);
    auto built = readPng(assetDir() / c.picture);
    auto labelled = readPng(root_ / "labelled" / c.picture);
    // The stored screenshot of the same screen with the built art. It serves only to find where
    // the background is uncovered, not as the expected result.
    auto reference = readPng(fs::path(QUILLANE_GOLDEN_DIR) / c.shot);
    ASSERT_TRUE(shot && built && labelled && reference);
    // The background is drawn at scale 1, so with equal sizes the same x and y name the same spot
    // in the screenshot and in the picture.
    ASSERT_EQ(shot->width, built->width);
    ASSERT_EQ(shot->height, built->height);
    const Rgba& expected = c.replaced ? *labelled : *built;
    size_t probes = 0, matching = 0;
    // Looking at every third pixel both ways tests a ninth of the screen.
    for (int y = 0; y < shot->height; y += 3) {
        for (int x = 0; x < shot->width; x += 3) {
            // Only where nothing covers the background on the default screen and the two
            // pictures differ.
            if (!near(reference->at(x, y), built->at(x, y), 8)) continue;
            // Counted pixels differ by more than 40 in some channel, so with the tolerance of 8
            // below a screen pixel cannot match both versions at once.
            if (near(built->at(x, y), labelled->at(x, y), 40)) continue;
            ++probes;
            matching += near(shot->at(x, y), expected.at(x, y), 8);
        }
    }
    // Without a minimum number of probes, a screen that is wholly covered would pass with nothing
    // compared.
    ASSERT_GT(probes, 1000u);
    // Up to 5 percent of the probes may miss: with 2000 probes, more than 1900 have to match.
    EXPECT_GT(matching, probes * 95 / 100) << matching << " of " << probes;
}

// clang-format off
constexpr RealArtCase kRealArtCases[] = {
    {.name = "MainMenu",          .shot = "02_HelloWorld.png",               .picture = "main_bg.png",         .replaced = true},
    {.name = "Hub",               .shot = "04_level_screen.png",             .picture = "Level_Screen_Bg.png", .replaced = true},
    {.name = "Makeup",            .shot = "07_makeup_screen_playarea.png",   .picture = "Makeup_bg.png",       .replaced = true},
    {.name = "HairSpaKeepsBuilt", .shot = "05_Hair_Spa_Screen_Playarea.png", .picture = "Hair_I Pad Size.png", .replaced = false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Backgrounds, RealArtWins, testing::ValuesIn(kRealArtCases),
                         [](const testing::TestParamInfo<RealArtCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
