/*
 * Runs refreshReferences on a pair of scratch folders holding at most one picture, "a.png", on
 * each side. Every table row gives the content of both sides, the expected report entry and the
 * state of the reference afterwards. Contents are compared as raw bytes, which shows that a kept
 * reference was not rewritten. A diff picture always lies among the shots and must never be
 * carried over.
 */
#include "References.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ScratchDir.h"

namespace golden {
namespace {

namespace fs = std::filesystem;

// What a folder holds for the picture "a.png": nothing, a picture of one grey level (and
// size), or bytes that are no PNG.
struct Content {
    // Kind decides which of the other members count: level and height are used for Grey alone.
    enum Kind { None, Grey, Garbage } kind = None;
    int level = 0;
    int height = 4;
};
constexpr Content kNone{};
constexpr Content grey(int level, int height = 4) {
    return {.kind = Content::Grey, .level = level, .height = height};
}
constexpr Content kGarbage{.kind = Content::Garbage};

// Encodes the same picture for the same content, so equal rows start from equal pictures. Must not
// be asked for None, which put filters out.
std::string bytesOf(const Content& c) {
    if (c.kind == Content::Garbage) return "not a picture";
    const engine::Image image{
        .width = 4,
        .height = c.height,
        .rgba = std::vector<uint8_t>(size_t(4) * c.height * 4, uint8_t(c.level))};
    std::vector<uint8_t> png;
    EXPECT_TRUE(engine::encodePng(image, png));
    return {png.begin(), png.end()};
}

// A missing file reads as an empty string, so the caller may read a reference that was never
// written.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One row of the table: what lies on each side before the run, and what should be reported and
// left behind.
struct RefreshCase {
    const char* name;
    Content reference;
    Content shot;
    std::optional<Refresh> expected;  // none: nothing reported
    // What "a.png" holds among the references afterwards.
    enum After { Gone, Unchanged, ShotCopied } after;
};

// Each case gets its own fixture object and so its own ScratchDir member with two empty folders.
class RefreshTest : public testing::TestWithParam<RefreshCase> {
protected:
    void SetUp() override {
        fs::create_directories(refs());
        fs::create_directories(shots());
    }
    fs::path refs() const { return fs::path(root.path()) / "refs"; }
    fs::path shots() const { return fs::path(root.path()) / "shots"; }
    static void put(const fs::path& file, const Content& c) {
        // None writes no file at all, which is how a missing reference or shot is set up.
        if (c.kind != Content::None) std::ofstream(file, std::ios::binary) << bytesOf(c);
    }
    testing_support::ScratchDir root;
};

TEST_P(RefreshTest, CopiesOnlyWhatIsNewOrOff) {
    const RefreshCase& c = GetParam();
    put(refs() / "a.png", c.reference);
    put(shots() / "a.png", c.shot);
    // Taken before the refresh, to compare with the bytes afterwards.
    const std::string before = read(refs() / "a.png");
    // Never a reference: the diff picture a failed check left beside the shots.
    put(shots() / "a.diff.png", grey(9));

    const RefreshReport report = refreshReferences(refs(), shots(), {});
    EXPECT_EQ(report.error, "");
    if (c.expected) {
        // Asserted, not expected, since the next lines index into the list.
        ASSERT_EQ(report.pictures.size(), 1u);
        EXPECT_EQ(report.pictures[0].first, "a.png");
        EXPECT_EQ(report.pictures[0].second, *c.expected) << refreshName(report.pictures[0].second);
    } else {
        EXPECT_TRUE(report.pictures.empty());
    }
    switch (c.after) {
        case RefreshCase::Gone:
            EXPECT_FALSE(fs::exists(refs() / "a.png"));
            break;
        case RefreshCase::Unchanged:
            // Byte equality matters in the within_tolerance row: the shot differs, but the old
            // file has to stay.
            EXPECT_EQ(read(refs() / "a.png"), before);
            break;
        case RefreshCase::ShotCopied:
            EXPECT_EQ(read(refs() / "a.png"), read(shots() / "a.png"));
            break;
    }
    EXPECT_FALSE(fs::exists(refs() / "a.diff.png"));
}

// The rows meet the default channel tolerance of 8 from both sides: grey 100 against 108 is kept,
// against 109 replaced. A height of 5 instead of 4 is a size mismatch, and garbage bytes count as
// a reference that is off.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefreshTest,
    testing::Values(
        RefreshCase{"new_shot", kNone, grey(100), Refresh::Added, RefreshCase::ShotCopied},
        RefreshCase{"same_picture", grey(100), grey(100), Refresh::Kept, RefreshCase::Unchanged},
        RefreshCase{"within_tolerance", grey(100), grey(108), Refresh::Kept,
                    RefreshCase::Unchanged},
        RefreshCase{"off_by_one_more", grey(100), grey(109), Refresh::Replaced,
                    RefreshCase::ShotCopied},
        RefreshCase{"other_size", grey(100), grey(100, 5), Refresh::Replaced,
                    RefreshCase::ShotCopied},
        RefreshCase{"unreadable_reference", kGarbage, grey(100), Refresh::Replaced,
                    RefreshCase::ShotCopied},
        RefreshCase{"no_shot", grey(100), kNone, Refresh::Removed, RefreshCase::Gone},
        RefreshCase{"neither", kNone, kNone, std::nullopt, RefreshCase::Gone}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace golden
