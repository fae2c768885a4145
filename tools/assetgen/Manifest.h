// The placeholder-asset manifest: one row per asset file (or per numbered family of files).
//
// Text format, one entry a line, '#' starts a comment line:
//   family KEY #rrggbb SHAPE [attr=value ...]
//   "NAME" png WIDTH HEIGHT FAMILY [attr=value ...]
//   "NAME" sound SECONDS FAMILY hz=PITCH [attr=value ...]
//   "NAME" music SECONDS FAMILY hz=PITCH [attr=value ...]
//   "NAME" plist SECONDS FAMILY texture=FILE [attr=value ...]   (SECONDS -1: endless)
// A NAME holding "%d" is a family of files and needs range=1..10 (or a list such as 1..5,10);
// "%d" is replaced by the plain decimal number, so "X_0%d.png" with 10 gives "X_010.png".
// A ranged row may give caption=A,B,C with one caption per number.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

enum class AssetKind { Picture, Sound, Music, Particles };

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

using Attributes = std::map<std::string, std::string, std::less<>>;

struct Family {
    std::string key;
    Rgb colour;
    std::string shape;
    Attributes attrs;
    int line = 0;
};

struct Asset {
    std::string name;     // file name, numbers filled in
    std::string pattern;  // the manifest name it was expanded from
    int number = 0;       // the family number, 0 for a single file
    int ordinal = 0;      // position within its row's range, 0-based
    int count = 1;        // files made from the row
    AssetKind kind = AssetKind::Picture;
    int width = 0, height = 0;
    double seconds = 0;
    std::string family;
    Attributes attrs;  // the row's attributes; "caption" is this file's own caption
    int line = 0;

    std::string attr(std::string_view key, std::string_view fallback = "") const;
};

struct Manifest {
    std::vector<Family> families;
    std::vector<Asset> assets;
    std::vector<std::string> patterns;  // every NAME that holds "%d", in manifest order

    const Family* family(std::string_view key) const;
    const Asset* find(std::string_view name) const;
};

struct ParseResult {
    Manifest manifest;
    std::vector<std::string> errors;  // "line N: ..." one per fault; empty when the text is good
};

ParseResult parseManifest(std::string_view text);

// "%d" replaced by `number`; the pattern is returned unchanged when it holds no "%d".
std::string expandPattern(std::string_view pattern, int number);

// "1..10", "1,2,4..7": the numbers in order; nullopt on bad syntax, empty or descending spans.
std::optional<std::vector<int>> parseRange(std::string_view text);

std::optional<Rgb> parseColour(std::string_view text);  // "#rrggbb"

}  // namespace assetgen
