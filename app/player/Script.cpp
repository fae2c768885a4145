/*
 * Turns script text into a flat list of commands, stopping at the first bad line. parseScript
 * starts parseInto, which cuts the text into lines, expands includes by calling itself and gives
 * every other line to parseLine. There the line is split into words, and a LineParser takes them
 * from left to right while it fills in one Command. An error climbs the same path: the parser
 * supplies the message, parseLine adds the line number and text, and parseInto adds the script
 * name. The tables at the top decide which names a script may use and what kind of value each is
 * compared with.
 */
#include "player/Script.h"

#include <cmath>
#include <limits>

#include "engine/Input.h"
#include "player/Json.h"

namespace player {

namespace {

// Pairs a name with the kind that picks the check of the literal in comparison(). The view points
// at a string literal, so the tables own nothing.
struct NamedKind {
    std::string_view name;
    ValueKind kind;
};

// The order of the rows is the order in which an error message lists the names. A row only makes
// the parser accept the name; nothing here reads the property.
constexpr NamedKind kNodeProperties[] = {
    {.name = "x", .kind = ValueKind::Number},        {.name = "y", .kind = ValueKind::Number},
    {.name = "scale_x", .kind = ValueKind::Number},  {.name = "scale_y", .kind = ValueKind::Number},
    {.name = "rotation", .kind = ValueKind::Number}, {.name = "opacity", .kind = ValueKind::Number},
    {.name = "visible", .kind = ValueKind::Bool},    {.name = "z", .kind = ValueKind::Number},
    {.name = "texture", .kind = ValueKind::Text},
};

// Names are matched exactly, case included: LanguageID is found, languageid is not.
constexpr NamedKind kGlobals[] = {
    {.name = "scale_view", .kind = ValueKind::Number},
    {.name = "is_music_on", .kind = ValueKind::Bool},
    {.name = "FullScreen_ad", .kind = ValueKind::Number},
    {.name = "setting_panel_open_mode", .kind = ValueKind::Number},
    {.name = "LanguageID", .kind = ValueKind::Number},
};

constexpr NamedKind kAudioFields[] = {
    {.name = "music", .kind = ValueKind::Text},
    {.name = "music_volume", .kind = ValueKind::Number},
    {.name = "effects_volume", .kind = ValueKind::Number},
    {.name = "music_paused", .kind = ValueKind::Bool},
};

struct KeyName {
    std::string_view name;
    int code;
};
// The error text in parseKey spells out the key names by hand, so a new row here needs its name
// there too.
constexpr KeyName kKeys[] = {{.name = "back", .code = engine::KeyBack}};

// N is deduced from the array, so a table goes in without a length and cannot be scanned past its
// end. An unknown name gives nullopt, which parseExpect turns into an error listing the valid
// names.
template <size_t N>
std::optional<ValueKind> kindIn(const NamedKind (&table)[N], std::string_view name) {
    for (const auto& row : table) {
        if (row.name == name) return row.kind;
    }
    return std::nullopt;
}

template <size_t N>
std::string namesOf(const NamedKind (&table)[N]) {
    std::string out;
    for (const auto& row : table) {
        if (!out.empty()) out += ' ';
        out += row.name;
    }
    return out;
}

// The words are complete only while error is empty; after an unterminated quote they hold just
// what came before it.
struct Tokens {
    std::vector<std::string> words;
    std::string error;
};

// Splits on blanks; "double quotes" keep blanks and `#`, with \" and \\ inside. A `#` that starts
// a word ends the line.
Tokens tokenize(std::string_view line) {
    Tokens t;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only where a word would start, so `a#b` stays one word while `a #b` gives just
        // `a`.
        if (c == '#') break;
        std::string word;
        // A quote opens a quoted word only at the start of a word; further in it is an ordinary
        // character. The closing quote ends the word even with no blank after it, so `"a"b` gives
        // the two words a and b.
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // Only these two escapes are undone. Any other backslash is kept, so `\n` inside
                // quotes stays two characters.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                    continue;
                }
                word += d;
            }
            if (!closed) {
                t.error = "unterminated quote";
                return t;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word += line[i++];
            }
        }
        // Also runs for `""`, so a word can be empty. Code that looks at the first character of a
        // word has to test for that.
        t.words.push_back(std::move(word));
    }
    return t;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return matters for text with CRLF line ends, because parseInto cuts at the
    // newline and leaves it on the line. The result is a view into the caller's text.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// The line without its comment, for messages.
std::string statement(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Steps over the escaped character, so that `\"` does not end the quoted stretch and
        // expose a later `#`. For example, `expect logged "a # b" # note` becomes `expect logged
        // "a # b"`.
        if (quoted && c == '\\' && i + 1 < line.size()) {
            ++i;
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return std::string(trimmed(line.substr(0, i)));
        }
    }
    return std::string(trimmed(line));
}

// Parses the words of one line, once. The methods return true to go on, or false after setting
// error_, so steps can be chained with && and the first failure keeps its message. The command is
// filled in place through a reference: it must outlive the parser, and after a failure it is only
// partly filled, which is why parseLine drops it.
class LineParser {
public:
    LineParser(std::vector<std::string> words, Command& command)
        : words_(std::move(words)), cmd_(command) {}

    bool parse() {
        const std::string verb = next();
        if (verb == "wait") return parseWait();
        if (verb == "frames") {
            cmd_.kind = CommandKind::Frames;
            return count(cmd_.frames, 0, "a frame count") && end();
        }
        if (verb == "down") return touch(CommandKind::Down);
        if (verb == "move") return touch(CommandKind::Move);
        if (verb == "up") return touch(CommandKind::Up);
        if (verb == "cancel") return touch(CommandKind::Cancel);
        if (verb == "tap") return touch(CommandKind::Tap);
        if (verb == "drag") return parseDrag();
        if (verb == "key") return parseKey();
        if (verb == "background") return bare(CommandKind::Background);
        if (verb == "foreground") return bare(CommandKind::Foreground);
        if (verb == "mark") return bare(CommandKind::Mark);
        if (verb == "screenshot") return fileArg(CommandKind::Screenshot);
        if (verb == "dump") return fileArg(CommandKind::Dump);
        if (verb == "names") return parseNames();
        if (verb == "expect") return parseExpect();
        return fail("unknown command '" + verb + "'");
    }

    const std::string& error() const { return error_; }

private:
    bool more() const { return pos_ < words_.size(); }
    // Past the last word this gives an empty string, the same as a `""` word. Call need() or
    // more() first where a missing word has to be an error.
    std::string next() { return more() ? words_[pos_++] : std::string(); }
    const std::string& peek() const {
        // Static because peek() returns a reference, which needs an object that outlives the call.
        static const std::string none;
        return more() ? words_[pos_] : none;
    }
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    // Every command has to use up its words; a leftover one is an error rather than being ignored.
    bool end() { return more() ? fail("unexpected '" + peek() + "'") : true; }
    bool need(const char* what) { return more() ? true : fail(std::string("missing ") + what); }

    // `what` serves both messages: "missing a coordinate" and "'abc' is not a coordinate".
    bool number(double& out, const char* what) {
        if (!need(what)) return false;
        const std::string w = next();
        const auto v = parseNumber(w);
        if (!v) return fail("'" + w + "' is not " + what);
        out = *v;
        return true;
    }

    bool count(int& out, int minimum, const char* what) {
        if (!need(what)) return false;
        const std::string w = next();
        const auto v = parseNumber(w);
        // All checks are made on the double, before the cast, since converting a value outside the
        // range of int is undefined. 2.5 fails the floor test, and so does NaN, which is unequal
        // to itself; infinity passes that one and fails the upper limit.
        if (!v || *v != std::floor(*v) || *v < minimum || *v > std::numeric_limits<int>::max()) {
            return fail("'" + w + "' is not " + what);
        }
        out = static_cast<int>(*v);
        return true;
    }

    bool seconds(int& frames) {
        double s = 0;
        if (!number(s, "a number of seconds")) return false;
        // Tests the product, not the seconds, because the frame count is what must fit an int: the
        // limit is about 35.8 million seconds. It has to come before framesFor, which does not
        // check.
        if (s < 0 || s * kFramesPerSecond > std::numeric_limits<int>::max()) {
            // number() has already consumed the word, so it is the one just before pos_.
            return fail("'" + words_[pos_ - 1] + "' is not a number of seconds");
        }
        frames = framesFor(s);
        return true;
    }

    bool point(Point& p) {
        if (!need("a point (X Y or @NAME)")) return false;
        // The first character alone decides the form: `@hero` uses one word, `10 20` uses two. The
        // empty test comes first because front() on an empty string is undefined. A node name with
        // blanks needs the whole word quoted, as in `"@my node"`.
        if (!peek().empty() && peek().front() == '@') {
            p.node = next().substr(1);
            if (p.node.empty()) return fail("'@' needs a node name");
            return true;
        }
        double x = 0, y = 0;
        if (!number(x, "a coordinate") || !number(y, "a coordinate")) return false;
        p.at = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }

    bool parseWait() {
        cmd_.kind = CommandKind::Wait;
        return seconds(cmd_.frames) && end();
    }

    bool touch(CommandKind kind) {
        cmd_.kind = kind;
        return point(cmd_.p) && end();
    }

    bool parseDrag() {
        cmd_.kind = CommandKind::Drag;
        if (!point(cmd_.p) || !point(cmd_.q)) return false;
        bool steps = false, over = false;
        // The options may come in either order, once each; a second `steps` or `over` falls
        // through to the error. The loop ends only when no words are left, so end() is not needed.
        // `drag @a 10 20 over 0.5` goes from node a to 10 20 with the default steps and overFrames
        // 30.
        while (more()) {
            const std::string w = next();
            if (w == "steps" && !steps) {
                steps = true;
                if (!count(cmd_.steps, 1, "a step count of at least 1")) return false;
            } else if (w == "over" && !over) {
                over = true;
                // seconds() needs a plain int, while overFrames is optional so that `over 0` can
                // be told from no `over` at all.
                int frames = 0;
                if (!seconds(frames)) return false;
                cmd_.overFrames = frames;
            } else {
                return fail("unexpected '" + w + "' (drag P Q [steps N] [over S])");
            }
        }
        return true;
    }

    bool parseKey() {
        cmd_.kind = CommandKind::Key;
        if (!need("a key name")) return false;
        const std::string w = next();
        for (const auto& k : kKeys) {
            if (k.name == w) {
                cmd_.keyCode = k.code;
                return end();
            }
        }
        return fail("unknown key '" + w + "' (back)");
    }

    bool bare(CommandKind kind) {
        cmd_.kind = kind;
        return end();
    }

    bool fileArg(CommandKind kind) {
        cmd_.kind = kind;
        if (!need("a file name")) return false;
        cmd_.file = next();
        if (cmd_.file.empty()) return fail("empty file name");
        return end();
    }

    bool parseNames() {
        cmd_.kind = CommandKind::Names;
        if (!need("a file name")) return false;
        cmd_.file = next();
        if (cmd_.file.empty()) return fail("empty file name");
        // The title is a single word, so one with blanks needs quotes. Giving `""` leaves the same
        // empty title as giving none.
        if (more()) cmd_.title = next();
        return end();
    }

    bool comparison(ValueKind kind) {
        auto& e = cmd_.expect;
        if (!need("an operator (== != < <= > >= ~=)")) return false;
        const std::string w = next();
        const auto op = parseCompareOp(w);
        if (!op) return fail("unknown operator '" + w + "' (== != < <= > >= ~=)");
        e.op = *op;
        if (!need("a value")) return false;
        e.literal = next();
        // Try the literal against a value of the kind that will be read.
        std::optional<Value> probe;
        // Only the error of the trial comparison is used; whether the probe matches does not
        // matter. A literal that does not suit the kind is thus reported while parsing. With Any
        // there is no kind to try, so the literal goes unchecked here.
        switch (kind) {
            case ValueKind::Number:
                probe = Value(0.0);
                break;
            case ValueKind::Bool:
                probe = Value(false);
                break;
            case ValueKind::Text:
                probe = Value(std::string());
                break;
            case ValueKind::Any:
                break;
        }
        if (probe) {
            const Comparison c = compareValue(*probe, e.op, e.literal);
            if (!c.error.empty()) return fail(c.error);
        }
        return end();
    }

    bool presence(const char* yes, const char* no) {
        // The joined text is a temporary that lives until the whole condition has been evaluated,
        // so the pointer stays valid inside need().
        if (!need((std::string(yes) + " or " + no).c_str())) return false;
        const std::string w = next();
        if (w == yes) {
            cmd_.expect.positive = true;
        } else if (w == no) {
            cmd_.expect.positive = false;
        } else {
            return fail("expected '" + std::string(yes) + "' or '" + no + "', not '" + w + "'");
        }
        return end();
    }

    bool tally(Subject subject, bool positive, const char* what) {
        auto& e = cmd_.expect;
        e.subject = subject;
        e.positive = positive;
        if (!need(what)) return false;
        e.name = next();
        // A count is read only for the positive form. `not-played click 2` leaves the 2 over, and
        // end() rejects it. No count leaves the optional unset, which differs from a count of 0.
        if (positive && more()) {
            int n = 0;
            if (!count(n, 0, "a count")) return false;
            e.count = n;
        }
        return end();
    }

    // Does not call end(), because most subjects have more words after the name; the caller has to
    // finish the line.
    bool name(const char* what) {
        if (!need(what)) return false;
        cmd_.expect.name = next();
        return true;
    }

    bool parseExpect() {
        cmd_.kind = CommandKind::Expect;
        auto& e = cmd_.expect;
        if (!need("what to expect")) return false;
        const std::string what = next();
        if (what == "scene") {
            e.subject = Subject::Scene;
            return name("a screen class") && end();
        }
        if (what == "node") {
            if (!name("a node name")) return false;
            // Only peeks, since presence() consumes the word itself. These two words are tested
            // before the property table, so a property with either name could not be reached.
            if (peek() == "exists" || peek() == "missing") {
                e.subject = Subject::NodeExists;
                return presence("exists", "missing");
            }
            e.subject = Subject::Node;
            if (!need("a property")) return false;
            e.prop = next();
            const auto kind = nodePropertyKind(e.prop);
            if (!kind) {
                return fail("unknown node property '" + e.prop + "' (" + namesOf(kNodeProperties) +
                            ")");
            }
            return comparison(*kind);
        }
        if (what == "state") {
            e.subject = Subject::State;
            // There is no table of state fields here, so an unknown field passes the parser; the
            // operator is still checked.
            return name("a state field") && comparison(ValueKind::Any);
        }
        if (what == "global") {
            e.subject = Subject::Global;
            if (!name("a global")) return false;
            const auto kind = globalKind(e.name);
            if (!kind) return fail("unknown global '" + e.name + "' (" + namesOf(kGlobals) + ")");
            return comparison(*kind);
        }
        if (what == "store") {
            e.subject = Subject::Store;
            return name("a store key") && comparison(ValueKind::Number);
        }
        if (what == "file") {
            e.subject = Subject::File;
            return name("a file name") && presence("exists", "missing");
        }
        if (what == "input") {
            e.subject = Subject::Input;
            return presence("on", "off");
        }
        if (what == "audio") {
            e.subject = Subject::Audio;
            if (!need("an audio field")) return false;
            e.prop = next();
            const auto kind = kindIn(kAudioFields, e.prop);
            if (!kind) {
                return fail("unknown audio field '" + e.prop + "' (" + namesOf(kAudioFields) + ")");
            }
            return comparison(*kind);
        }
        if (what == "frame") {
            e.subject = Subject::Frame;
            return comparison(ValueKind::Number);
        }
        if (what == "time") {
            e.subject = Subject::Time;
            return comparison(ValueKind::Number);
        }
        // Each pair shares one subject and differs only in the positive flag.
        if (what == "played") return tally(Subject::Played, true, "a sound");
        if (what == "not-played") return tally(Subject::Played, false, "a sound");
        if (what == "called") return tally(Subject::Called, true, "a bridge operation");
        if (what == "not-called") return tally(Subject::Called, false, "a bridge operation");
        if (what == "event") return tally(Subject::Event, true, "an event name");
        if (what == "no-event") return tally(Subject::Event, false, "an event name");
        if (what == "logged") return tally(Subject::Logged, true, "a text");
        if (what == "not-logged") return tally(Subject::Logged, false, "a text");
        return fail("cannot expect '" + what + "'");
    }

    std::vector<std::string> words_;
    size_t pos_ = 0;
    Command& cmd_;
    std::string error_;
};

}  // namespace

// Rounds to the nearest frame, so a product that lands just under a whole number does not lose
// one. 0.5 s gives 30 frames, 0.02 s (1.2) gives 1 and 0.001 s gives 0. The caller must keep the
// result within an int, as seconds() does.
int framesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

std::string formatPoint(const Point& p) {
    // The name is printed as stored, without the quotes that one with blanks needs in a script.
    if (p.named()) return "@" + p.node;
    return formatNumber(p.at.x) + " " + formatNumber(p.at.y);
}

std::optional<ValueKind> nodePropertyKind(std::string_view prop) {
    return kindIn(kNodeProperties, prop);
}

std::optional<ValueKind> globalKind(std::string_view name) {
    return kindIn(kGlobals, name);
}

std::optional<Command> parseLine(std::string_view line, int number,
                                 std::optional<ParseError>& error) {
    Tokens tokens = tokenize(line);
    // Taken from the raw line, not from the words, so messages show the quotes and spacing as
    // written.
    const std::string text = statement(line);
    if (!tokens.error.empty()) {
        error = ParseError{.line = number, .text = text, .message = tokens.error};
        return std::nullopt;
    }
    // Returns nullopt without touching `error`, so a caller tells a blank line from a bad one by
    // `error` alone and must pass it in empty.
    if (tokens.words.empty()) return std::nullopt;
    Command cmd;
    cmd.line = number;
    cmd.text = text;
    LineParser parser(std::move(tokens.words), cmd);
    if (!parser.parse()) {
        error = ParseError{.line = number, .text = text, .message = parser.error()};
        return std::nullopt;
    }
    return cmd;
}

namespace {

// The script itself is at depth 0 and an include is refused from depth 8 on, so eight levels fit
// below it. The limit also stops a script that includes itself.
constexpr int kIncludeDepth = 8;

// Appends the commands of `source` (named `file` in messages, empty for the script itself).
bool parseInto(std::string_view source, const std::string& file, const ScriptReader& read,
               int depth, ParseResult& result) {
    int number = 0;
    // The number test lets an empty source through once, as a single blank line. A newline at the
    // very end adds no further line.
    while (!source.empty() || number == 0) {
        const size_t nl = source.find('\n');
        const std::string_view line = source.substr(0, nl);
        source = nl == std::string_view::npos ? std::string_view() : source.substr(nl + 1);
        ++number;
        const Tokens tokens = tokenize(line);
        // Includes are handled here because parseLine can return only one command. A line with a
        // broken quote goes to the other branch, where parseLine reports it.
        if (tokens.error.empty() && !tokens.words.empty() && tokens.words[0] == "include") {
            const auto fail = [&](std::string message) {
                result.error = ParseError{
                    .script = file, .line = number, .text = statement(line), .message = message};
                return false;
            };
            if (tokens.words.size() != 2) return fail("include takes one script file");
            const std::string& included = tokens.words[1];
            // Calling an empty std::function would throw, so this test must come before the read.
            if (!read) return fail("include works in a script read from a file");
            if (depth >= kIncludeDepth)
                return fail("includes nest deeper than " + std::to_string(kIncludeDepth));
            // The nested call works on views into this text, so it has to stay alive until that
            // call returns. The commands keep their own copies of the strings.
            const std::optional<std::string> text = read(included);
            if (!text) return fail("cannot read " + included);
            // The nested call appends to the same result, so the included commands land exactly
            // where the include line stood. On failure the error already names the inner script
            // and line, and is passed up unchanged.
            if (!parseInto(*text, included, read, depth + 1, result)) return false;
        } else {
            auto cmd = parseLine(line, number, result.error);
            if (result.error) {
                // parseLine knows only the line number; the name is added here, on errors and
                // commands alike, so messages can point into an included script.
                result.error->script = file;
                return false;
            }
            if (cmd) {
                cmd->script = file;
                result.script.commands.push_back(std::move(*cmd));
            }
        }
        if (nl == std::string_view::npos) break;
    }
    return true;
}

}  // namespace

ParseResult parseScript(std::string_view source, const ScriptReader& read) {
    ParseResult result;
    // The return value can be dropped because each failure also sets result.error. Commands parsed
    // before the failure stay in the result, so callers must look at the error before running
    // anything.
    parseInto(source, "", read, 0, result);
    return result;
}

}  // namespace player
