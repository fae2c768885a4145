// Compares the demo tour's screenshots with the committed reference pictures, or makes the
// screenshots the new references.
//
//   golden_pictures check REFERENCES SHOTS    exit 1 when a picture is off, missing or new
//   golden_pictures update REFERENCES SHOTS   copy the shots that are new or off over the
//                                             references; references with no shot go
//
// A picture that is off leaves NAME.diff.png beside the shots: its differing pixels in red.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "PictureDiff.h"
#include "References.h"

namespace fs = std::filesystem;

namespace {

// The same ending that pictureNames leaves out, so diff pictures written among the shots aren't
// taken for screenshots in a later run.
constexpr const char* kDiffEnding = ".diff.png";

// False when the encoding fails, the file can't be opened or the write goes wrong: a failed open
// leaves the stream in a bad state that the write doesn't clear.
bool writeDiff(const fs::path& file, const engine::Image& image) {
    std::vector<uint8_t> png;
    if (!engine::encodePng(image, png)) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return bool(out);
}

// Goes on after a failure, so one run lists every picture that is off. Missing, unreadable,
// differing and unexpected pictures all add to the same count.
int check(const fs::path& refs, const fs::path& shots) {
    const golden::Tolerance tolerance;
    const std::set<std::string> expected = golden::pictureNames(refs);
    const std::set<std::string> taken = golden::pictureNames(shots);
    int failed = 0;
    for (const std::string& name : expected) {
        if (!taken.contains(name)) {
            std::printf("%s: no such screenshot\n", name.c_str());
            ++failed;
            continue;
        }
        const auto reference = golden::loadPicture(refs / name);
        const auto shot = golden::loadPicture(shots / name);
        if (!reference || !shot) {
            std::printf("%s: cannot read the %s\n", name.c_str(),
                        reference ? "screenshot" : "reference");
            ++failed;
            continue;
        }
        const golden::Difference d = golden::compare(*reference, *shot, tolerance);
        const bool ok = d.within(tolerance);
        std::printf("%s: %s%s\n", name.c_str(), ok ? "" : "OFF: ", d.describe().c_str());
        if (ok) continue;
        ++failed;
        // The stem drops ".png", so "a.png" leaves "a.diff.png".
        const fs::path diff = shots / (fs::path(name).stem().string() + kDiffEnding);
        // With different sizes compare makes no diff picture, so there is nothing to write.
        if (d.sameSize && writeDiff(diff, d.picture))
            std::printf("  differing pixels in red: %s\n", diff.string().c_str());
    }
    for (const std::string& name : taken) {
        if (expected.contains(name)) continue;
        std::printf("%s: a screenshot with no reference picture\n", name.c_str());
        ++failed;
    }
    // No references at all is a failure, even when there are no screenshots either; otherwise a
    // wrong path would pass.
    if (expected.empty()) {
        std::printf("no reference pictures in %s\n", refs.string().c_str());
        return 1;
    }
    std::printf("%zu pictures, %d off (tolerance: channels within %d, at most %.2f%% of pixels)\n",
                expected.size(), failed, tolerance.channel, tolerance.share * 100);
    if (failed > 0)
        std::printf("when the change is meant, scripts/update-golden.sh makes new references\n");
    return failed == 0 ? 0 : 1;
}

// Refuses an empty shots folder before anything is touched, because refreshReferences deletes each
// reference that has no shot.
int update(const fs::path& refs, const fs::path& shots) {
    if (golden::pictureNames(shots).empty()) {
        std::printf("no screenshots in %s\n", shots.string().c_str());
        return 1;
    }
    // Uses the default tolerance, as check does, so what counts as kept here is what passes there.
    const golden::RefreshReport report = golden::refreshReferences(refs, shots, {});
    int changed = 0;
    for (const auto& [name, what] : report.pictures) {
        if (what == golden::Refresh::Kept) continue;
        std::printf("%s: %s\n", name.c_str(), golden::refreshName(what));
        ++changed;
    }
    // Reported after the list above, so the changes made before the failed copy are still shown.
    if (!report.error.empty()) {
        std::printf("%s\n", report.error.c_str());
        return 1;
    }
    std::printf("%d of the reference pictures in %s changed, the others are within tolerance\n",
                changed, refs.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With any other number of arguments the mode stays empty, and control falls through to the
    // usage text without reading argv[2] or argv[3]. The exit code 2 tells wrong usage from a
    // failed check, which gives 1.
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode == "check") return check(argv[2], argv[3]);
    if (mode == "update") return update(argv[2], argv[3]);
    std::fprintf(stderr, "usage: golden_pictures check|update REFERENCES SHOTS\n");
    return 2;
}
