/*
 * Parses the asset manifest into families and assets, gathering errors with line numbers instead
 * of stopping at the first. Parser::run tokenises each line that is neither blank nor a comment
 * and hands it to familyRow or assetRow; an asset row then goes through expand, which makes one
 * asset per number of its range. References between rows are checked in crossChecks after the last
 * line, so a family or texture may be declared below its use. The steps share result_, the current
 * line_ and two lookup maps. A rejected row is left out of the result, which can cause follow-up
 * errors in rows that refer to it.
 */
#include "Manifest.h"

#include <charconv>
#include <cmath>
#include <set>
#include <unordered_map>

namespace assetgen {
namespace {

// Applies to width and height separately, and 4096 itself is allowed.
constexpr int kMaxPictureSide = 4096;
// Limits music and particle durations too, not just sounds.
constexpr double kMaxSoundSeconds = 60;

// text is a view into the manifest text, so a Line must not outlive it.
struct Line {
    int number = 0;
    std::string_view text;
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // isSpace does not count '\r', so without this a Windows line ending would stick to the
        // last token.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({++number, line});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    return s;
}

// Whitespace-separated tokens; a value written key="a b" keeps its spaces (quotes dropped).
std::optional<std::vector<std::string>> tokenize(std::string_view s) {
    std::vector<std::string> tokens;
    for (s = trimLeft(s); !s.empty(); s = trimLeft(s)) {
        std::string token;
        while (!s.empty() && !isSpace(s.front())) {
            // A quote may open in the middle of a token: caption="a b" becomes the single token
            // caption=a b. There is no escape, so a quoted part cannot contain a quote itself.
            if (s.front() == '"') {
                size_t close = s.find('"', 1);
                if (close == std::string_view::npos) return std::nullopt;
                token.append(s.substr(1, close - 1));
                s.remove_prefix(close + 1);
            } else {
                token.push_back(s.front());
                s.remove_prefix(1);
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::optional<int> parseInt(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up, so "12px", "" and "+5" are refused, and so is a value too
    // large for int.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<double> parseNumber(std::string_view s) {
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars accepts "inf" and "nan", hence the extra test for a finite value.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Keeps empty parts, so the result has one part more than there are separators: "a,,b" gives three
// and "" gives one empty part.
std::vector<std::string> splitList(std::string_view s, char sep) {
    std::vector<std::string> parts;
    while (true) {
        size_t at = s.find(sep);
        parts.emplace_back(s.substr(0, at));
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + 1);
    }
    return parts;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap around for a name shorter than
    // the suffix.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

size_t countOf(std::string_view s, std::string_view what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string_view::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

// Names become file names in the output directory: no directories, no way out of it.
bool safeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // The cast matters where char is signed: bytes of non-ASCII UTF-8 letters would be
        // negative there and be refused as control characters.
        if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return name.front() != ' ';
}

// The words are matched exactly, case included.
std::optional<AssetKind> kindOf(std::string_view word) {
    if (word == "png") return AssetKind::Picture;
    if (word == "sound") return AssetKind::Sound;
    if (word == "music") return AssetKind::Music;
    if (word == "plist") return AssetKind::Particles;
    return std::nullopt;
}

bool extensionFits(AssetKind kind, std::string_view name) {
    switch (kind) {
        case AssetKind::Picture:
            return endsWith(name, ".png");
        case AssetKind::Sound:
        case AssetKind::Music:
            return endsWith(name, ".mp3") || endsWith(name, ".wav");
        case AssetKind::Particles:
            return endsWith(name, ".plist");
    }
    return false;
}

class Parser {
public:
    ParseResult run(std::string_view text) {
        for (const Line& line : splitLines(text)) {
            std::string_view body = trimLeft(line.text);
            if (body.empty() || body.front() == '#') continue;
            // Set before anything can fail, since fail() puts this number into its message.
            line_ = line.number;
            auto tokens = tokenize(body);
            if (!tokens) {
                fail("unclosed quote");
            } else if (body.front() == '"') {
                assetRow(*tokens);
            } else if ((*tokens)[0] == "family") {
                familyRow(*tokens);
            } else {
                fail("expected a quoted file name or 'family', got '" + (*tokens)[0] + "'");
            }
        }
        crossChecks();
        // Moves the result out, so a Parser is good for a single run.
        return std::move(result_);
    }

private:
    void fail(const std::string& message) {
        result_.errors.push_back("line " + std::to_string(line_) + ": " + message);
    }

    // Splits trailing key=value tokens off; false (and an error) on a malformed one.
    bool attributes(const std::vector<std::string>& tokens, size_t from, Attributes& out) {
        for (size_t i = from; i < tokens.size(); ++i) {
            // Splits at the first '=', so a=b=c has the key a and the value b=c. An empty key is
            // refused, an empty value is not.
            size_t eq = tokens[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("expected key=value, got '" + tokens[i] + "'");
                return false;
            }
            std::string key = tokens[i].substr(0, eq);
            if (!out.emplace(key, tokens[i].substr(eq + 1)).second) {
                fail("attribute '" + key + "' given twice");
                return false;
            }
        }
        return true;
    }

    // Expects the word family, key, colour and shape, then attributes. The row enters the index
    // and the list after the other checks have passed.
    void familyRow(const std::vector<std::string>& t) {
        if (t.size() < 4) {
            fail("family needs KEY #rrggbb SHAPE");
            return;
        }
        Family f;
        f.key = t[1];
        f.shape = t[3];
        f.line = line_;
        auto colour = parseColour(t[2]);
        if (!colour) {
            fail("bad colour '" + t[2] + "'");
            return;
        }
        f.colour = *colour;
        if (!attributes(t, 4, f.attrs)) return;
        // The size before push_back is the position the new family will get, so this must come
        // first. On a repeated key emplace changes nothing and the earlier family stands.
        if (!familyIndex_.emplace(f.key, result_.manifest.families.size()).second) {
            fail("family '" + f.key + "' declared twice");
            return;
        }
        result_.manifest.families.push_back(std::move(f));
    }

    // Reads name and kind, then the columns that kind needs, then family and attributes. Each
    // failed check reports one error and drops the row, so a row shows its first problem at a
    // time.
    void assetRow(const std::vector<std::string>& t) {
        const std::string& name = t[0];
        if (t.size() < 2) {
            fail("'" + name + "' has no kind");
            return;
        }
        auto kind = kindOf(t[1]);
        if (!kind) {
            fail("unknown kind '" + t[1] + "'");
            return;
        }
        Asset row;
        row.pattern = name;
        row.kind = *kind;
        row.line = line_;
        // Index of the family column: 4 for pictures, after width and height, and 3 for the other
        // kinds, after the seconds.
        size_t next = 2;
        if (*kind == AssetKind::Picture) {
            if (t.size() < 5) {
                fail("'" + name + "' needs WIDTH HEIGHT FAMILY");
                return;
            }
            auto w = parseInt(t[2]), h = parseInt(t[3]);
            if (!w || !h || *w < 1 || *h < 1 || *w > kMaxPictureSide || *h > kMaxPictureSide) {
                fail("bad picture size '" + t[2] + " " + t[3] + "'");
                return;
            }
            row.width = *w;
            row.height = *h;
            next = 4;
        } else {
            if (t.size() < 4) {
                fail("'" + name + "' needs SECONDS FAMILY");
                return;
            }
            auto s = parseNumber(t[2]);
            // Particles may give -1 for a duration without end; for sounds and music the same
            // value fails the range check below.
            bool endless = *kind == AssetKind::Particles && s && *s == -1;
            if (!s || (!endless && (*s <= 0 || *s > kMaxSoundSeconds))) {
                fail("bad duration '" + t[2] + "'");
                return;
            }
            row.seconds = *s;
            next = 3;
        }
        row.family = t[next];
        // Catches a left-out family: in "a.wav" sound 2 hz=440 the token count is enough, but
        // hz=440 sits in the family's place.
        if (row.family.find('=') != std::string::npos) {
            fail("'" + name + "' has no family");
            return;
        }
        if (!attributes(t, next + 1, row.attrs)) return;
        if (!extensionFits(*kind, name)) {
            fail("'" + name + "' does not end in an extension of kind " + t[1]);
            return;
        }
        if ((*kind == AssetKind::Sound || *kind == AssetKind::Music)) {
            auto hz = parseNumber(row.attr("hz"));
            // Both 20 and 10000 are accepted.
            if (!hz || *hz < 20 || *hz > 10000) {
                fail("'" + name + "' needs hz=20..10000");
                return;
            }
        }
        // Here the attribute just has to be present; whether it names a picture is known once the
        // whole manifest is read, in crossChecks.
        if (*kind == AssetKind::Particles && row.attr("texture").empty()) {
            fail("'" + name + "' needs texture=FILE");
            return;
        }
        expand(std::move(row));
    }

    // Makes the assets of one row. "coin%d.png" with range=1..3 gives coin1.png, coin2.png and
    // coin3.png with ordinals 0, 1, 2 and count 3. %d and range= must appear together or not at
    // all.
    void expand(Asset row) {
        const size_t marks = countOf(row.pattern, "%d");
        auto rangeText = row.attrs.find("range");
        if (marks > 1) {
            fail("'" + row.pattern + "' holds more than one %d");
            return;
        }
        if (marks == 1 && rangeText == row.attrs.end()) {
            fail("'" + row.pattern + "' holds %d but has no range=");
            return;
        }
        if (marks == 0 && rangeText != row.attrs.end()) {
            fail("'" + row.pattern + "' has range= but no %d");
            return;
        }
        // A row without %d runs the loop below once, with number 0, ordinal 0 and count 1, and
        // expandPattern leaves its name as it is.
        std::vector<int> numbers{0};
        if (marks == 1) {
            auto parsed = parseRange(rangeText->second);
            if (!parsed) {
                fail("bad range '" + rangeText->second + "'");
                return;
            }
            numbers = *parsed;
            result_.manifest.patterns.push_back(row.pattern);
        }
        std::vector<std::string> captions;
        // The caption is split at commas just for a numbered row, where each file takes the part
        // at its own ordinal. In a plain row commas remain part of the caption.
        if (auto c = row.attrs.find("caption"); c != row.attrs.end() && marks == 1) {
            captions = splitList(c->second, ',');
            if (captions.size() != numbers.size()) {
                fail("'" + row.pattern + "' has " + std::to_string(captions.size()) +
                     " captions for " + std::to_string(numbers.size()) + " files");
                return;
            }
        }
        for (size_t i = 0; i < numbers.size(); ++i) {
            // Each file needs its own copy, as name, number and caption differ.
            Asset a = row;
            a.number = numbers[i];
            a.ordinal = static_cast<int>(i);
            a.count = static_cast<int>(numbers.size());
            a.name = expandPattern(row.pattern, numbers[i]);
            if (!captions.empty()) a.attrs["caption"] = captions[i];
            if (!safeFileName(a.name)) {
                fail("'" + a.name + "' is not a plain file name");
                // Skips this file alone; the other numbers of the row are still tried.
                continue;
            }
            // emplace keeps an existing entry and returns it, which supplies the first line for
            // the message. This also catches a plain "a1.png" that meets a file expanded from
            // "a%d.png".
            auto [it, fresh] = nameLine_.emplace(a.name, line_);
            if (!fresh) {
                fail("duplicate name '" + a.name + "' (first on line " +
                     std::to_string(it->second) + ")");
                continue;
            }
            result_.manifest.assets.push_back(std::move(a));
        }
    }

    // Needs the complete manifest. The family is looked up for pictures only; other kinds may name
    // one that is not declared.
    void crossChecks() {
        for (const Asset& a : result_.manifest.assets) {
            // Points fail() back at the row the asset came from, as line_ still holds the last
            // line parsed.
            line_ = a.line;
            if (a.kind == AssetKind::Picture && !familyIndex_.count(a.family)) {
                fail("'" + a.name + "' uses undeclared family '" + a.family + "'");
            }
            if (a.kind == AssetKind::Particles) {
                const Asset* tex = result_.manifest.find(a.attr("texture"));
                if (!tex || tex->kind != AssetKind::Picture) {
                    fail("'" + a.name + "' names texture '" + a.attr("texture") +
                         "', which is no picture of the manifest");
                }
            }
        }
    }

    ParseResult result_;
    int line_ = 0;
    // Family key to its position in manifest.families.
    std::unordered_map<std::string, size_t> familyIndex_;
    // File name, after expansion, to the line that first used it.
    std::unordered_map<std::string, int> nameLine_;
};

}  // namespace

// Returns a copy, so the text stays valid after the asset is gone. The fallback stands in for a
// missing key, not for a key with an empty value.
std::string Asset::attr(std::string_view key, std::string_view fallback) const {
    auto it = attrs.find(key);
    return std::string(it == attrs.end() ? fallback : std::string_view(it->second));
}

// Null when the key is unknown. The pointer leads into families, so it must not be kept beyond the
// manifest or across changes to that list.
const Family* Manifest::family(std::string_view key) const {
    for (const Family& f : families) {
        if (f.key == key) return &f;
    }
    return nullptr;
}

// Compares expanded names, so a pattern with %d finds nothing. The pointer has the same limits as
// the one from family().
const Asset* Manifest::find(std::string_view name) const {
    for (const Asset& a : assets) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// A new Parser each time, so no names or families carry over between calls.
ParseResult parseManifest(std::string_view text) {
    return Parser().run(text);
}

// Replaces the first %d with the number, without padding: "run%d.png" and 7 give run7.png. A text
// without %d comes back unchanged.
std::string expandPattern(std::string_view pattern, int number) {
    std::string out(pattern);
    if (size_t at = out.find("%d"); at != std::string::npos) {
        out.replace(at, 2, std::to_string(number));
    }
    return out;
}

// Reads a comma list of numbers and first..last spans, both ends included: "1..3,7" gives 1, 2, 3,
// 7. The order is kept as written, and expand derives ordinals and caption matching from it.
std::optional<std::vector<int>> parseRange(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& part : splitList(text, ',')) {
        size_t dots = part.find("..");
        auto first = parseInt(std::string_view(part).substr(0, dots));
        auto last =
            dots == std::string::npos ? first : parseInt(std::string_view(part).substr(dots + 2));
        // Both ends are known to be non-negative and in order before the subtraction, so it cannot
        // overflow. The limit is per span: 0..10000 passes and yields 10001 numbers.
        if (!first || !last || *first < 0 || *last < *first || *last - *first > 10000) {
            return std::nullopt;
        }
        for (int n = *first; n <= *last; ++n) numbers.push_back(n);
    }
    // A set drops repeats, so a smaller size means that a number came twice, as in "1..3,2"; that
    // would give two files the same name.
    std::set<int> seen(numbers.begin(), numbers.end());
    if (numbers.empty() || seen.size() != numbers.size()) return std::nullopt;
    return numbers;
}

std::optional<Rgb> parseColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    // Parsing stops at the first character that is no hex digit, so "#ff00zz" ends early and is
    // refused here.
    if (ec != std::errc() || end != text.data() + 7) return std::nullopt;
    // The casts keep the low eight bits of each shift: #ff8000 becomes 255, 128, 0.
    return Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
               static_cast<uint8_t>(value)};
}

}  // namespace assetgen
