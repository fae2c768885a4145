/*
 * Checks the asset manifest reader on short inline texts, then holds the project's own manifest to
 * what the game's screens need. The reader tests pass text to parseManifest or parseRange and
 * compare the assets, numbers or first error that come back. The suites on picture sizes share one
 * parsed copy from realManifest, look pictures up by name and, for layout, turn their sizes into
 * rectangles with boundsOf. Table-driven suites take one struct per case, whose name field becomes
 * part of the test name through caseName. Positions and scales are written out in the tables, so
 * they must be kept in step with the screens by hand.
 */
#include "Manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NamedCases.h"

using assetgen::Asset;
using assetgen::AssetKind;
using assetgen::Manifest;
using assetgen::parseManifest;
using assetgen::parseRange;

namespace {

using named::PrintTo;

// Reads in binary mode, so line endings reach the parser exactly as stored. A file that cannot be
// opened gives an empty string and no error here, so a wrong path shows up later as missing
// assets.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Parses the project file on the first call and hands out the same const object afterwards, so the
// many parameterised cases do not each read the file again. The reference stays valid until the
// program ends.
const Manifest& realManifest() {
    static const Manifest manifest = [] {
        // Only the manifest part is kept and the error list is dropped. Faults in the file are
        // reported by ProjectManifest.ParsesWithoutFaultsOrRepeatedNames, so look at that test
        // first when lookups fail in the other suites.
        auto parsed = parseManifest(readText(QUILLANE_MANIFEST_FILE));
        return parsed.manifest;
    }();
    return manifest;
}

// Puts a line break and an indent before each item, the first one included, so the list starts
// below the text that the test framework prints. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += "\n  " + s;
    return out;
}

// Works for any case struct with a name member that converts to std::string, be it const char* or
// std::string. GoogleTest wants these names unique within a suite and made of letters, digits and
// underscores, which is why the tables write "zero_width" and not "zero width".
template <typename T>
std::string caseName(const testing::TestParamInfo<T>& info) {
    return info.param.name;
}

// ---------------------------------------------------------------------------------------------
// The reader

constexpr const char* kFamilies = "family button #3a8cff rect\nfamily icon #ffd23f rect\n";

struct ParseCase {
    const char* name;
    const char* rows;   // appended to kFamilies
    const char* error;  // expected part of the first error; "" when the text is good
};
constexpr ParseCase kParseCases[] = {
    {.name = "picture", .rows = "\"Play-Button.png\" png 190 200 button\n", .error = ""},
    {.name = "comment_and_blank_lines",
     .rows = "# note\n\n   \n\"a.png\" png 1 1 icon\n",
     .error = ""},
    {.name = "name_with_spaces_and_apostrophe",
     .rows = "\"Pimple-Dots'.png\" png 30 30 icon\n\"Face Mask Cream .png\" png 9 9 icon\n",
     .error = ""},
    {.name = "sound_as_mp3_and_wav",
     .rows = "\"click.mp3\" sound 0.2 sfx hz=1320\n\"camera_Click.wav\" sound 0.2 sfx hz=1760\n",
     .error = ""},
    {.name = "endless_particles",
     .rows = "\"dot.png\" png 32 32 icon\n\"steam.plist\" plist -1 stream texture=dot.png\n",
     .error = ""},
    {.name = "quoted_attribute_value",
     .rows = "\"a.png\" png 4 4 icon caption=\"Nose ring\"\n",
     .error = ""},
    {.name = "unknown_kind", .rows = "\"a.png\" pgn 4 4 icon\n", .error = "unknown kind"},
    {.name = "missing_height", .rows = "\"a.png\" png 4 icon\n", .error = "needs WIDTH HEIGHT"},
    {.name = "zero_width", .rows = "\"a.png\" png 0 4 icon\n", .error = "bad picture size"},
    {.name = "huge_picture", .rows = "\"a.png\" png 5000 4 icon\n", .error = "bad picture size"},
    {.name = "undeclared_family",
     .rows = "\"a.png\" png 4 4 widget\n",
     .error = "undeclared family"},
    {.name = "family_declared_twice",
     .rows = "family icon #000000 rect\n",
     .error = "declared twice"},
    {.name = "bad_family_colour", .rows = "family x #12345 rect\n", .error = "bad colour"},
    {.name = "extension_of_other_kind", .rows = "\"a.mp3\" png 4 4 icon\n", .error = "extension"},
    {.name = "pattern_without_range", .rows = "\"a_%d.png\" png 4 4 icon\n", .error = "no range="},
    {.name = "range_without_pattern",
     .rows = "\"a.png\" png 4 4 icon range=1..2\n",
     .error = "no %d"},
    {.name = "two_numbers_in_pattern",
     .rows = "\"a%d_%d.png\" png 4 4 icon range=1..2\n",
     .error = "more than one %d"},
    {.name = "bad_range", .rows = "\"a_%d.png\" png 4 4 icon range=3..1\n", .error = "bad range"},
    {.name = "duplicate_name",
     .rows = "\"a.png\" png 4 4 icon\n\"a.png\" png 8 8 icon\n",
     .error = "duplicate name 'a.png' (first on line 3)"},
    {.name = "duplicate_by_expansion",
     .rows = "\"x_01.png\" png 4 4 icon\n\"x_0%d.png\" png 4 4 icon range=1..10\n",
     .error = "duplicate name 'x_01.png'"},
    {.name = "path_in_name",
     .rows = "\"../a.png\" png 4 4 icon\n",
     .error = "not a plain file name"},
    {.name = "directory_in_name",
     .rows = "\"sub/a.png\" png 4 4 icon\n",
     .error = "not a plain file name"},
    {.name = "sound_without_pitch", .rows = "\"a.mp3\" sound 0.2 sfx\n", .error = "needs hz="},
    {.name = "endless_sound", .rows = "\"a.mp3\" sound -1 sfx hz=400\n", .error = "bad duration"},
    {.name = "particles_without_texture",
     .rows = "\"a.plist\" plist 1 burst\n",
     .error = "needs texture="},
    {.name = "particles_with_unknown_texture",
     .rows = "\"a.plist\" plist 1 burst texture=missing.png\n",
     .error = "no picture of the manifest"},
    {.name = "caption_count_differs",
     .rows = "\"L_%d.png\" png 4 4 icon range=1..3 caption=A,B\n",
     .error = "2 captions for 3"},
    {.name = "attribute_given_twice",
     .rows = "\"a.png\" png 4 4 icon shape=rect shape=ring\n",
     .error = "given twice"},
    {.name = "unclosed_quote", .rows = "\"a.png png 4 4 icon\n", .error = "unclosed quote"},
    {.name = "stray_word", .rows = "picture a.png\n", .error = "expected a quoted file name"},
};

// The fixture holds no state. It gives TEST_P and INSTANTIATE_TEST_SUITE_P a common suite name, so
// a rename has to be made in all three places.
class ManifestParse : public testing::TestWithParam<ParseCase> {};

// Only the first error is compared. A text that causes several errors must therefore report the
// expected one first, while later ones may change freely.
TEST_P(ManifestParse, ReportsFaultsByLine) {
    const ParseCase& c = GetParam();
    auto result = parseManifest(std::string(kFamilies) + c.rows);
    // An empty expected text marks a good case. It needs this branch of its own, since searching
    // for an empty string succeeds in any message and would prove nothing.
    if (*c.error == '\0') {
        EXPECT_TRUE(result.errors.empty()) << joined(result.errors);
    } else {
        // Stops the case here when there are no errors, because errors[0] below would read past
        // the end of an empty vector.
        ASSERT_FALSE(result.errors.empty());
        EXPECT_NE(result.errors[0].find(c.error), std::string::npos) << result.errors[0];
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test: the message has to open with "line ", not merely contain it.
        EXPECT_EQ(result.errors[0].rfind("line ", 0), 0u) << result.errors[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ManifestParse, testing::ValuesIn(kParseCases), caseName<ParseCase>);

// The number is put in without padding, and the zero in the pattern is ordinary text. So 9 gives
// E_09.png, but 10 gives E_010.png and not E_10.png. Padding to two digits would produce names
// that the tests below do not expect.
TEST(ManifestExpand, NumbersArePrintedPlainAfterTheFixedZero) {
    auto result =
        parseManifest("family icon #ffffff rect\n\"E_0%d.png\" png 10 12 icon range=1..10\n");
    ASSERT_TRUE(result.errors.empty()) << joined(result.errors);
    const auto& assets = result.manifest.assets;
    // Fatal on a mismatch, since the checks below index up to 9.
    ASSERT_EQ(assets.size(), 10u);
    EXPECT_EQ(assets[0].name, "E_01.png");
    EXPECT_EQ(assets[8].name, "E_09.png");
    EXPECT_EQ(assets[9].name, "E_010.png");
    // Besides the finished name, an expanded asset keeps its number and the pattern it came from,
    // and the size given once in the row is repeated on the assets made from it.
    EXPECT_EQ(assets[9].number, 10);
    EXPECT_EQ(assets[9].pattern, "E_0%d.png");
    EXPECT_EQ(assets[9].width, 10);
    EXPECT_EQ(assets[9].height, 12);
    // The pattern is listed once, although ten assets came from it.
    EXPECT_EQ(result.manifest.patterns, std::vector<std::string>{"E_0%d.png"});
}

// Captions are matched by position in the expanded range, not by the number itself. The range
// 1..2,5 gives 1, 2, 5, so the third caption, Hindi, belongs to L_5.png at index 2. Using the
// number 5 as an index would run past the three captions.
TEST(ManifestExpand, EachNumberGetsItsOwnCaption) {
    auto result = parseManifest(
        "family b #ffffff rect\n\"L_%d.png\" png 8 8 b range=1..2,5 "
        "caption=Arabic,Chinese,Hindi\n");
    ASSERT_TRUE(result.errors.empty()) << joined(result.errors);
    ASSERT_EQ(result.manifest.assets.size(), 3u);
    EXPECT_EQ(result.manifest.assets[2].name, "L_5.png");
    EXPECT_EQ(result.manifest.assets[2].attr("caption"), "Hindi");
}

// Holds a std::vector, which is why the table below is const and not constexpr like the parse
// table.
struct RangeCase {
    const char* name;
    const char* text;
    std::vector<int> numbers;  // empty: rejected
};
// Spans include both ends, and spans and single numbers may be mixed, so "1..3,5,10" gives 1, 2,
// 3, 5, 10. A malformed text is rejected as a whole: "1.." does not yield a lone 1, and "1,1" is
// not reduced to one number.
const RangeCase kRangeCases[] = {
    {.name = "span", .text = "1..4", .numbers = {1, 2, 3, 4}},
    {.name = "single", .text = "7", .numbers = {7}},
    {.name = "list_with_gap", .text = "1..3,5,10", .numbers = {1, 2, 3, 5, 10}},
    {.name = "descending", .text = "4..1", .numbers = {}},
    {.name = "empty", .text = "", .numbers = {}},
    {.name = "open_end", .text = "1..", .numbers = {}},
    {.name = "repeated", .text = "1,1", .numbers = {}},
    {.name = "word", .text = "a..b", .numbers = {}},
    {.name = "negative", .text = "-2..3", .numbers = {}},
};

class ManifestRange : public testing::TestWithParam<RangeCase> {};

TEST_P(ManifestRange, ParsesSpansAndLists) {
    auto numbers = parseRange(GetParam().text);
    // A rejected text must give an empty optional. An optional holding an empty vector would fail
    // here, so the parser cannot signal a bad range that way.
    if (GetParam().numbers.empty()) {
        EXPECT_FALSE(numbers.has_value());
    } else {
        ASSERT_TRUE(numbers.has_value());
        // Vector equality compares order as well as content, so the numbers must come out in the
        // order in which they are written.
        EXPECT_EQ(*numbers, GetParam().numbers);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ManifestRange, testing::ValuesIn(kRangeCases), caseName<RangeCase>);

// ---------------------------------------------------------------------------------------------
// The project's manifest

TEST(ProjectManifest, ParsesWithoutFaultsOrRepeatedNames) {
    // Parses the file anew instead of calling realManifest, because that function discards the
    // errors which this test has to show.
    auto result = parseManifest(readText(QUILLANE_MANIFEST_FILE));
    EXPECT_TRUE(result.errors.empty()) << joined(result.errors);
    // insert reports false in second when the name is already in the set. The check does not stop
    // the loop, so every repeated name is listed in one run.
    std::set<std::string> names;
    for (const Asset& a : result.manifest.assets)
        EXPECT_TRUE(names.insert(a.name).second) << a.name;
    // A lower bound that catches an empty or badly cut file, which might otherwise pass with no
    // errors and no repeated names. It is not an exact count, so adding assets needs no change
    // here.
    EXPECT_GT(result.manifest.assets.size(), 800u);
}

// Sounds and music share one set, so a piece of music may not reuse the pitch of a sound either.
// The values are compared as text: 440 and 440.0 would count as different pitches.
TEST(ProjectManifest, EverySoundHasItsOwnPitch) {
    std::set<std::string> pitches;
    for (const Asset& a : realManifest().assets) {
        if (a.kind == AssetKind::Sound || a.kind == AssetKind::Music) {
            EXPECT_TRUE(pitches.insert(a.attr("hz")).second)
                << a.name << " repeats hz=" << a.attr("hz");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures that take each other's place share one size: frames of one animation, and the
// textures that replace a sprite's texture while its rectangle stays.

std::vector<std::string> numbered(const std::string& head, const std::string& tail, int first,
                                  int last) {
    // Both ends are included and the numbers are not padded: "Bird-", ".png", 1, 5 gives
    // Bird-1.png to Bird-5.png. When first is greater than last the list is empty.
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(head + std::to_string(n) + tail);
    return names;
}

// Lists eight frames for each number in families, in the order given. Kind "Boy" with family 10
// gives LevelScreen_Boy10_Dress_Btn1.png to LevelScreen_Boy10_Dress_Btn8.png. A non-empty start
// goes in front, which makes it the picture that SharedSize measures the others against.
std::vector<std::string> buttonFrames(const std::string& start, const std::string& kind,
                                      std::vector<int> families) {
    std::vector<std::string> names;
    if (!start.empty()) names.push_back(start);
    for (int f : families) {
        auto frames =
            numbered("LevelScreen_" + kind + std::to_string(f) + "_Dress_Btn", ".png", 1, 8);
        names.insert(names.end(), frames.begin(), frames.end());
    }
    return names;
}

// The pictures are mostly generated from patterns, so count is written by hand as a cross-check on
// the generated list. It has to be changed together with the ranges in sizeSets.
struct SizeSet {
    std::string name;
    std::vector<std::string> pictures;
    size_t count;
};
// Builds the sets from names alone and does not touch the manifest; lookups wait until a test
// runs. The counts follow from the ranges: six boy families of eight frames make 48, the photo
// button adds one start picture to six times eight for 49, and the hair set is 1 + 3 + 10 = 14.
std::vector<SizeSet> sizeSets() {
    // Strings several lists together into one set, keeping their order, so that pictures with
    // different name patterns are held to the same size.
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    return {
        {"hub_boy_button_frames", buttonFrames("", "Boy", {1, 2, 3, 4, 5, 10}), 48},
        {"hub_photo_button_frames",
         buttonFrames("LevelScreen_GirlDress_Btn1.png", "Couple_Photo", {1, 2, 4, 5, 6, 7}), 49},
        {"hub_buttons",
         join({numbered("LevelScreen_Hairspa_Btn", ".png", 1, 8),
               numbered("LevelScreen_Spa_Btn", ".png", 1, 8),
               numbered("LevelScreen_Makeup_Btn", ".png", 1, 8),
               numbered("LevelScreen_handmahendi_Btn", ".png", 1, 8),
               numbered("LevelScreen_legmahendi_Btn", ".png", 1, 8),
               numbered("LevelScreen_GirlDress_Btn", ".png", 1, 8)}),
         48},
        {"hub_titles",
         join({numbered("Hand-wash-", ".png", 1, 3), numbered("Spa-", ".png", 1, 3),
               numbered("Makeup-", ".png", 1, 3), numbered("hand_mahendi-", ".png", 1, 3),
               numbered("Leg_mahendi-", ".png", 1, 3), numbered("Dressup-", ".png", 1, 3),
               numbered("BoyDressview_title_", ".png", 1, 3),
               numbered("photoshoot_title_", ".png", 1, 3)}),
         24},
        {"loading_boy", numbered("boy", ".png", 1, 10), 10},
        {"loading_girl", numbered("girl", ".png", 1, 10), 10},
        {"loading_bird", numbered("Bird-", ".png", 1, 5), 5},
        {"loading_sign", numbered("Loading-", ".png", 1, 4), 4},
        {"dryer", numbered("Dryer-Use-", ".png", 1, 2), 2},
        {"hair_spa_hair",
         join({{"hair_view_hair.png"},
               numbered("Dryer_hair-", ".png", 1, 3),
               numbered("makeupHair ", "_Use.png", 1, 10)}),
         14},
        {"boy_outfits", numbered("Boy_Dressup_Dress_", ".png", 1, 10), 10},
        {"language_titles", numbered("Language_title_", ".png", 1, 11), 11},
    };
}

class SharedSize : public testing::TestWithParam<SizeSet> {};

TEST_P(SharedSize, AllHaveTheSizeOfTheFirst) {
    const Manifest& m = realManifest();
    const SizeSet& set = GetParam();
    // Guards the generated list and, as the counts in the table are above zero, also makes sure
    // that pictures[0] exists.
    ASSERT_EQ(set.pictures.size(), set.count);
    const Asset* first = m.find(set.pictures[0]);
    ASSERT_NE(first, nullptr) << set.pictures[0];
    for (const std::string& name : set.pictures) {
        const Asset* a = m.find(name);
        // A name that the manifest lacks ends this case at once, since the size checks would read
        // through a null pointer. Size differences do not end it, so one run lists every picture
        // that deviates from the first.
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->width, first->width) << name;
        EXPECT_EQ(a->height, first->height) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, SharedSize, testing::ValuesIn(sizeSets()), caseName<SizeSet>);

// ---------------------------------------------------------------------------------------------
// Layout: pictures placed where the screens place them, at the scales they use.

struct Placed {
    // A plain pointer and not a std::string, so that the layout table can be constexpr.
    const char* picture;
    float x, y, sx, sy;
};

// y grows upwards, so bottom is the smaller value and top the larger.
struct Rect {
    float left, bottom, right, top;
};

// Half the scaled size is laid out on either side of the centre. A 100 by 50 picture at (200, 300)
// with scales 0.8 and 1 spans 160 to 240 across and 275 to 325 upwards. The scale is a float, so
// halving an odd size keeps the fraction.
Rect boundsOf(const Placed& p) {
    const Asset* a = realManifest().find(p.picture);
    // An unknown picture becomes an empty rectangle at the origin, which would let many "does not
    // overlap" cases pass unnoticed. The tests therefore check that the name exists before they
    // call this function.
    if (!a) return {0, 0, 0, 0};
    float hw = a->width * p.sx / 2, hh = a->height * p.sy / 2;
    return {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}

// Rectangles overlap when their spans cross on both axes; a gap on one axis is enough to keep them
// apart. The comparisons are strict, so shared edges do not count: one picture ending at x = 240
// and another starting there are clear of each other.
bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

struct LayoutCase {
    const char* name;
    Placed a, b;
    // The expected answer, not a limit: a case with true fails if the pictures stop meeting, just
    // as a case with false fails if they start to.
    bool overlaps;
};
// Each row limits the picture sizes through its distances. The lips slots are 116.81 apart in
// height at scale 0.6, so two pictures of equal height stay clear up to 194 pixels (116.4 scaled),
// but not at 195 (117). The first two rows want contact: the centres are 180 apart in height, so
// the scaled half heights must add up to more than 180 at both ends of the pulse.
constexpr LayoutCase kLayoutCases[] = {
    // Main menu: one tap may hit both the language and the Play button, through both pulses.
    {"menu_play_meets_language_smallest",
     {"Play-Button.png", 675, 380, 0.9f, 0.9f},
     {"Multi_Button_dunecrest.png", 680, 560, 1, 1},
     true},
    {"menu_play_meets_language_largest",
     {"Play-Button.png", 675, 380, 1, 1},
     {"Multi_Button_dunecrest.png", 680, 560, 1.1f, 1.1f},
     true},
    {"menu_language_clears_title",
     {"Multi_Button_dunecrest.png", 680, 560, 1.1f, 1.1f},
     {"Language_title_3.png", 579.677917f, 849.444702f, 1, 1},
     false},
    {"menu_play_clears_gear",
     {"Play-Button.png", 675, 380, 1, 1},
     {"Setting-Button.png", 700, 150, 1.2f, 1.2f},
     false},
    // Settings panel buttons stand 120 apart when open.
    {"settings_gear_clears_second",
     {"Setting-Button.png", 60, 960, 1.2f, 1.2f},
     {"Menu-Button.png", 180, 960, 1, 1},
     false},
    {"settings_second_clears_third",
     {"Menu-Button.png", 180, 960, 1, 1},
     {"Sound-On.png", 300, 960, 1, 1},
     false},
    // Language popup grid at 0.7.
    {"language_row_neighbours",
     {"Language_1_dunecrest.png", 180, 740, 0.7f, 0.7f},
     {"Language_2_dunecrest.png", 380, 740, 0.7f, 0.7f},
     false},
    {"language_column_neighbours",
     {"Language_7_dunecrest.png", 180, 400, 0.7f, 0.7f},
     {"Language_10_dunecrest.png", 180, 235, 0.7f, 0.7f},
     false},
    // Hub: the page elements do not overlap.
    {"hub_title_clears_button",
     {"Hand-wash-1.png", 384, 800, 1, 1},
     {"LevelScreen_Hairspa_Btn1.png", 384, 512, 1, 1},
     false},
    {"hub_photo_title_clears_button",
     {"photoshoot_title_1.png", 384, 850, 1, 1},
     {"LevelScreen_Couple_Photo1_Dress_Btn1.png", 384, 512, 0.7f, 0.7f},
     false},
    {"hub_boy_title_clears_button",
     {"BoyDressview_title_1.png", 5006, 800, 1, 1},
     {"LevelScreen_Boy1_Dress_Btn1.png", 4992, 512, 1, 1},
     false},
    {"hub_next_clears_button",
     {"Level_Next.png", 700, 220, 1, 1},
     {"LevelScreen_Hairspa_Btn1.png", 384, 512, 1, 1},
     false},
    {"hub_home_clears_title",
     {"Home-Button.png", 60, 940, 1, 1},
     {"Hand-wash-1.png", 384, 800, 1, 1},
     false},
    {"hub_video_clears_title",
     {"video_ads_button.png", 700.430603f, 958.25061f, 1, 1},
     {"Hand-wash-1.png", 384, 800, 1, 1},
     false},
    {"hub_neighbouring_pages",
     {"LevelScreen_Hairspa_Btn1.png", 384, 512, 1, 1},
     {"LevelScreen_Spa_Btn1.png", 1152, 512, 1, 1},
     false},
    // Makeup: closest side slots are 116.8 apart; buttons 260 apart under the page arrows.
    {"makeup_eyeball_slots",
     {"MakeupView_panel_eyeball_01.png", 688.5f, 895.37f, 0.8f, 0.8f},
     {"MakeupView_panel_eyeball_02.png", 688.5f, 778.56f, 0.8f, 0.8f},
     false},
    {"makeup_eyelash_slots",
     {"MakeupView_Eyelash_panel_01.png", 688.5f, 895.37f, 0.7f, 0.7f},
     {"MakeupView_Eyelash_panel_02.png", 688.5f, 778.56f, 0.7f, 0.7f},
     false},
    {"makeup_lips_slots",
     {"MakeupView_lips_panel_01.png", 688.5f, 895.37f, 0.6f, 0.6f},
     {"MakeupView_lips_panel_02.png", 688.5f, 778.56f, 0.6f, 0.6f},
     false},
    {"makeup_next_arrow_clears_slot5",
     {"Sidepanel_Next.png", 683.50708f, 315, 0.65f, 0.65f},
     {"MakeupView_panel_eyeball_05.png", 688.5f, 426, 0.8f, 0.8f},
     false},
    {"makeup_prev_arrow_clears_slot1",
     {"Sidepanel_Prev.png", 683.50708f, 986.216309f, 0.65f, 0.65f},
     {"MakeupView_panel_eyeshadow_01.png", 688.5f, 895.37f, 0.7f, 0.7f},
     false},
    {"makeup_category_neighbours",
     {"MakeupView_DownTool_Btn_1.png", 130, 110, 1, 1},
     {"MakeupView_DownTool_Btn_2.png", 390, 110, 1, 1},
     false},
    {"makeup_third_category_clears_next",
     {"MakeupView_DownTool_Btn_3.png", 650, 110, 1, 1},
     {"Level-next_btn.png", 725, 210, 1, 1},
     false},
    {"makeup_first_category_clears_prev",
     {"MakeupView_DownTool_Btn_1.png", 130, 110, 1, 1},
     {"Level-pre_btn.png", 40.568504f, 210, 1, 1},
     false},
    // Girl dress-up: the page arrows stand in the button row.
    {"dressup_third_category_clears_next",
     {"DressupView_DownTool_Btn_3.png", 620, 80, 1, 1},
     {"Level-next_btn.png", 720, 80, 1, 1},
     false},
    {"dressup_first_category_clears_prev",
     {"DressupView_DownTool_Btn_1.png", 150, 80, 1, 1},
     {"Level-pre_btn.png", 43.568504f, 80, 1, 1},
     false},
    {"dressup_category_neighbours",
     {"DressupView_DownTool_Btn_2.png", 390, 80, 1, 1},
     {"DressupView_DownTool_Btn_3.png", 620, 80, 1, 1},
     false},
    {"dressup_lash_slots",
     {"DressupView_Panel_Lash_01.png", 688.5f, 895.37f, 0.7f, 0.7f},
     {"DressupView_Panel_Lash_02.png", 688.5f, 778.56f, 0.7f, 0.7f},
     false},
    {"dressup_next_arrow_clears_slot5",
     {"Sidepanel_Next.png", 683.50708f, 315, 0.8f, 0.8f},
     {"DressupView_Panel_dress_05.png", 688.5f, 426, 0.8f, 0.8f},
     false},
    // Boy dress-up.
    {"boy_slots",
     {"Boy_Dressup_Panel_Dress_2.png", 722.442993f, 676.728943f, 0.8f, 0.8f},
     {"Boy_Dressup_Panel_Dress_3.png", 722.442993f, 551.934326f, 0.8f, 0.8f},
     false},
    {"boy_next_arrow_clears_slot5",
     {"Sidepanel_Next.png", 715, 170, 0.7f, 0.7f},
     {"Boy_Dressup_Panel_Dress_5.png", 722.442993f, 295.356537f, 0.8f, 0.8f},
     false},
    {"boy_prev_arrow_clears_slot1",
     {"Sidepanel_Prev.png", 715, 940, 0.7f, 0.7f},
     {"Boy_Dressup_Panel_Dress_6.png", 722.442993f, 806.51532f, 0.8f, 0.8f},
     false},
    {"boy_clears_side_panel",
     {"Boy_Dressup_Dress_7.png", 384, 512, 1, 1},
     {"Makeup_Side_Panel.png", 695.515259f, 550.781494f, 1, 1},
     false},
    // Hand mehendi: slots 130 apart in the top bar, arrows at its ends.
    {"hand_design_slots",
     {"Hand_Mahendi_Panel_1.png", 122.430511f, 954.272156f, 0.8f, 0.8f},
     {"Hand_Mahendi_Panel_2.png", 252.216888f, 954.272156f, 0.8f, 0.8f},
     false},
    {"hand_ornament_slots",
     {"Hand_orna_Panel_1.png", 122.430511f, 954.272156f, 1, 1},
     {"Hand_orna_Panel_2.png", 252.216888f, 954.272156f, 1, 1},
     false},
    {"hand_ring_slots",
     {"Hand_ring_Panel_4.png", 512.216888f, 954.272156f, 0.8f, 0.8f},
     {"Hand_ring_Panel_5.png", 642.216888f, 954.272156f, 0.8f, 0.8f},
     false},
    {"hand_next_arrow_clears_slot5",
     {"mahendi_pnl-right.png", 732.426575f, 956.26886f, 1, 1},
     {"Hand_orna_Panel_5.png", 642.216888f, 954.272156f, 1, 1},
     false},
    {"hand_prev_arrow_clears_slot1",
     {"mahendi_pnl-left.png", 32, 956.26886f, 1, 1},
     {"Hand_Mahendi_Panel_1.png", 122.430511f, 954.272156f, 0.8f, 0.8f},
     false},
    {"hand_category_buttons",
     {"hand_mahendi_btn.png", 700, 630, 1, 1},
     {"pocha_btn.png", 700, 430, 1, 1},
     false},
    {"hand_ring_button",
     {"pocha_btn.png", 700, 430, 1, 1},
     {"Hand_ring_Panel_1.png", 700, 230, 1, 1},
     false},
    {"hand_lowered_settings_clears_bar",
     {"Setting-Button.png", 60, 780, 1.2f, 1.2f},
     {"hand_pnl.png", 384, 920.328064f, 1, 1},
     false},
    // Leg mehendi: slots ~120 apart in the left bar, arrows above and below.
    {"leg_design_slots",
     {"Leg_Mahendi_Panel_1.png", 55, 765, 0.7f, 0.7f},
     {"Leg_Mahendi_Panel_2.png", 55, 646.778198f, 0.7f, 0.7f},
     false},
    {"leg_ornament_slots",
     {"Leg_orna_Panel_1.png", 55, 765, 1, 1},
     {"Leg_orna_Panel_2.png", 55, 646.778198f, 1, 1},
     false},
    {"leg_up_arrow_clears_slot1",
     {"mahendi_pnl-up.png", 40, 865, 1, 1},
     {"Leg_Mahendi_Panel_1.png", 55, 765, 0.7f, 0.7f},
     false},
    {"leg_down_arrow_clears_slot5",
     {"mahendi_pnl-dwn.png", 40, 160, 1, 1},
     {"Leg_orna_Panel_5.png", 55, 278.38446f, 1, 1},
     false},
    // Face spa tool strip (panel coordinates, 10 above the screen's).
    {"face_plate_slices",
     {"Cuce 1 Plate.png", 1646, 240.4f, 1, 1},
     {"Cuce 2 Plate.png", 1721, 240.4f, 1, 1},
     false},
    {"face_page0_cream_shower",
     {"Face Mask Cream .png", 140.376724f, 230.4f, 1, 1},
     {"Shower.png", 400.948761f, 260.5f, 1, 1},
     false},
    {"face_page0_shower_towel",
     {"Shower.png", 400.948761f, 260.5f, 1, 1},
     {"Towle penal.png", 665.53717f, 205.5f, 1, 1},
     false},
    {"face_page3_removers",
     {"Pimple Remover Penal.png", 2458, 187.5f, 1, 1},
     {"Pimple Dot remover.png", 2718, 187.5f, 1, 1},
     false},
    {"face_page3_dot_remover_tweezers",
     {"Pimple Dot remover.png", 2718, 187.5f, 1, 1},
     {"Twizzer.png", 2969, 187.5f, 1, 1},
     false},
    {"face_next_page_clears_towel",
     {"down_panal_next_button.png", 735.422363f, 380.334534f, 1, 1},
     {"Towle penal.png", 665.53717f, 205.5f, 1, 1},
     false},
    // Hair spa tool bar.
    {"hair_applier_shower",
     {"Applier.png", 158.376724f, 180, 1, 1},
     {"HairSpa_Panal_shower.png", 390, 230.5f, 1, 1},
     false},
    {"hair_shower_towel",
     {"HairSpa_Panal_shower.png", 390, 230.5f, 1, 1},
     {"HairSpa_Towle penal.png", 620.53717f, 190, 1, 1},
     false},
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PicturesMeetOnlyWhereTheScreenNeedsIt) {
    const LayoutCase& c = GetParam();
    // Both names are checked before any geometry, because boundsOf answers for an unknown picture
    // with an empty rectangle and not with a failure.
    ASSERT_NE(realManifest().find(c.a.picture), nullptr) << c.a.picture;
    ASSERT_NE(realManifest().find(c.b.picture), nullptr) << c.b.picture;
    EXPECT_EQ(overlap(boundsOf(c.a), boundsOf(c.b)), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(Cases, Layout, testing::ValuesIn(kLayoutCases), caseName<LayoutCase>);

struct Point {
    float x, y;
};

// The points must lie inside the bounding rectangle of the placed picture. Transparent areas of
// the image play no part, as the manifest gives only width and height.
struct CoverCase {
    std::string name;
    Placed picture;
    std::vector<Point> points;
};
std::vector<CoverCase> coverCases() {
    // The snapshot of the photo popup: 768 x 1024 at (0.5, 0.68) around (384, 540).
    const float snapHalfW = 768 * 0.5f / 2, snapHalfH = 1024 * 0.68f / 2;
    // Rectangles are upright, so extreme points are enough. The four foam points are the
    // rightmost, highest, leftmost and lowest hair drops; a drop moved beyond them must be added
    // there too. Likewise two opposite corners stand for the whole snapshot: half sizes 192 and
    // 348.16 around (384, 540) give (192, 191.84) and (576, 888.16). The frame is centred 10
    // higher, so the bottom edge decides its height: 358.16 each way, or at least 1303 pixels at
    // scale 0.55.
    return {
        {"hair_spa_drops_on_the_hair",
         {"hair_view_hair.png", 370.022552f, 608.841003f, 1, 1},
         {{576.682861f, 489.037811f}, {553.720642f, 611.835754f}, {517.779846f, 729.641846f},
          {471.855408f, 833.470947f}, {409.957275f, 896.367493f}, {323.10022f, 893.372437f},
          {272.184021f, 820.49231f},  {230.253036f, 706.679626f}, {203.297394f, 587.875122f},
          {200.302322f, 468.072296f}, {350.055878f, 802.521912f}, {339.073944f, 675.73053f},
          {322.101868f, 572.89978f},  {309.12323f, 431.133087f},  {427.927704f, 744.617249f},
          {438.909607f, 639.789734f}, {449.891541f, 532.965515f}, {458.87677f, 441.116669f},
          {382.003296f, 483.047638f}, {258.207062f, 512},         {266.193878f, 626.811096f},
          {378.009888f, 611.835754f}, {502.804474f, 586.87677f},  {303.133118f, 738.627075f},
          {408.958923f, 826.482483f}}},
        {"hair_spa_foam_covers_the_drops",
         {"hair-bubbles.png", 379.008209f, 612.834045f, 1, 1},
         {{576.682861f, 489.037811f},
          {409.957275f, 896.367493f},
          {200.302322f, 468.072296f},
          {309.12323f, 431.133087f}}},
        {"face_spa_mask_covers_drops_and_pimples",
         {"Face Mask.png", 381, 670, 1, 1},
         {{318.107819f, 808.513f},
          {383.999573f, 805.517883f},
          {454.883179f, 814.503174f},
          {505.79953f, 604.847534f},
          {463.868408f, 536.958984f},
          {330.088135f, 509.004913f},
          {270.186523f, 564.913086f},
          {299.138977f, 632.801575f},
          {381.004486f, 630.804871f},
          {377.011047f, 726.647461f},
          {253.214417f, 650.714722f},
          {296.14389f, 585.831116f},
          {496.814331f, 650.729431f},
          {436.912689f, 545.904907f},
          {392.984833f, 685.673706f},
          {407.960205f, 840.414612f}}},
        {"face_spa_eye_white_holds_the_eyeballs",
         {"Eye White part.png", 364.032867f, 708.676331f, 1.1f, 1.1f},
         {{274.179962f, 704.683533f}, {464.863495f, 705.681885f}}},
        {"photo_frame_rings_the_snapshot",
         {"IPhone_6S_Rose_Gold.png", 384, 550, 0.55f, 0.55f},
         {{384 - snapHalfW, 540 - snapHalfH}, {384 + snapHalfW, 540 + snapHalfH}}},
        {"photo_dimmer_covers_the_view", {"black_bg.png", 384, 512, 10, 10}, {{0, 0}, {768, 1024}}},
        {"hand_ring_on_the_hand",
         {"hand_use_Character.png", 372.019714f, 360.249756f, 1, 1},
         {{221.267822f, 462.082153f}, {374.014801f, 283.386108f}}},
        {"leg_ornament_on_the_leg",
         {"leg_use_Character.png", 486.83075f, 598.857117f, 1, 1},
         {{353.050934f, 464.078857f}, {400.972076f, 596.860352f}}},
    };
}

class Covers : public testing::TestWithParam<CoverCase> {};

TEST_P(Covers, PictureSpansThePoints) {
    const CoverCase& c = GetParam();
    ASSERT_NE(realManifest().find(c.picture.picture), nullptr) << c.picture.picture;
    Rect r = boundsOf(c.picture);
    for (const Point& p : c.points) {
        // The edges count as inside, unlike in overlap, so a picture that ends exactly at a point
        // still covers it. The loop goes on after a miss and names each point that falls outside.
        EXPECT_TRUE(p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top)
            << "(" << p.x << ", " << p.y << ") outside " << c.picture.picture;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Covers, testing::ValuesIn(coverCases()), caseName<CoverCase>);

}  // namespace
