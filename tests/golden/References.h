// The reference pictures as a folder: reading screenshots, and making a tour's screenshots the
// new references where they are new or out of tolerance.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PictureDiff.h"
#include "engine/Texture.h"

namespace golden {

// The screenshots in `dir` by file name: PNG files, diff pictures left out.
std::set<std::string> pictureNames(const std::filesystem::path& dir);
std::optional<engine::Image> loadPicture(const std::filesystem::path& file);

enum class Refresh { Kept, Added, Replaced, Removed };
const char* refreshName(Refresh r);

struct RefreshReport {
    std::vector<std::pair<std::string, Refresh>> pictures;  // by name
    std::string error;                                      // empty when every copy was made
};

// A screenshot with no reference, or whose reference is off or unreadable, is copied over; a
// reference within tolerance stays as it is, byte for byte, so that a review sees only what
// changed; a reference no screenshot has goes.
RefreshReport refreshReferences(const std::filesystem::path& refs,
                                const std::filesystem::path& shots, const Tolerance& tolerance);

}  // namespace golden
