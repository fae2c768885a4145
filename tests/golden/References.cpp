/*
 * Reads picture folders and brings a folder of references in line with a folder of screenshots.
 * pictureNames lists both sides, loadPicture decodes single files, and refreshReferences deletes,
 * keeps or copies by comparing them, reporting what became of each name. Files are copied as they
 * are and not encoded again.
 */
#include "References.h"

#include "engine/Files.h"

namespace fs = std::filesystem;

namespace golden {

namespace {
constexpr const char* kDiffEnding = ".diff.png";
}  // namespace

std::set<std::string> pictureNames(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error code, a folder that can't be opened gives an empty set and no exception.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The extension of "a.diff.png" is also ".png", so the longer ending has to be tested
        // separately.
        if (entry.is_regular_file() && entry.path().extension() == ".png" &&
            !name.ends_with(kDiffEnding))
            names.insert(name);
    }
    return names;
}

std::optional<engine::Image> loadPicture(const fs::path& file) {
    const auto bytes = engine::readFile(file.string());
    if (!bytes) return std::nullopt;
    return engine::decodePng(bytes->data(), bytes->size());
}

const char* refreshName(Refresh r) {
    switch (r) {
        case Refresh::Kept:
            return "kept";
        case Refresh::Added:
            return "new";
        case Refresh::Replaced:
            return "replaced";
        case Refresh::Removed:
            return "removed";
    }
    return "";
}

RefreshReport refreshReferences(const fs::path& refs, const fs::path& shots,
                                const Tolerance& tolerance) {
    RefreshReport report;
    const std::set<std::string> taken = pictureNames(shots);
    std::error_code ec;
    fs::create_directories(refs, ec);
    // pictureNames has read the whole folder into a set before the loop, so deleting files doesn't
    // disturb the iteration.
    for (const std::string& name : pictureNames(refs)) {
        if (taken.contains(name)) continue;
        fs::remove(refs / name, ec);
        report.pictures.emplace_back(name, Refresh::Removed);
    }
    for (const std::string& name : taken) {
        Refresh r = Refresh::Added;
        if (fs::exists(refs / name)) {
            // If either side can't be decoded, same is false and the shot replaces the reference.
            const auto reference = loadPicture(refs / name);
            const auto shot = loadPicture(shots / name);
            const bool same =
                reference && shot && compare(*reference, *shot, tolerance).within(tolerance);
            r = same ? Refresh::Kept : Refresh::Replaced;
        }
        if (r != Refresh::Kept) {
            fs::copy_file(shots / name, refs / name, fs::copy_options::overwrite_existing, ec);
            // Stops at the first failed copy; the report then holds only the names handled before
            // it.
            if (ec) {
                report.error = name + ": " + ec.message();
                return report;
            }
        }
        report.pictures.emplace_back(name, r);
    }
    return report;
}

}  // namespace golden
