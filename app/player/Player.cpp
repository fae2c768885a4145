/*
 * Runs a parsed script against a Game, one command after another, until the first one that does
 * not succeed. Input commands turn into touches, keys and frames on the game; expectations read
 * the game, the engine's director or the recorder and end in compare for values or tally for
 * counts. The result travels back as an Outcome, where a failed expectation and a faulty script
 * carry different exit codes. Frames are run by the wait, frames, tap and drag commands, so after
 * a key or a single touch phase the script has to wait before the game moves on. The line of the
 * last mark and the set of names files already written are kept between commands.
 */
#include "player/Player.h"

#include <filesystem>
#include <fstream>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Store.h"
#include "player/Json.h"
#include "player/NodeQuery.h"

namespace player {

namespace fs = std::filesystem;

namespace {

std::string listNames(const std::vector<NamedValue>& values) {
    std::string out;
    for (const auto& v : values) {
        if (!out.empty()) out += ' ';
        out += v.name;
    }
    return out.empty() ? "none" : out;
}

// Names with their counts, the count left out when it is 1: a once and b three times give "a, b
// x3".
std::string listTally(const std::vector<std::pair<std::string, int>>& seen) {
    std::string out;
    for (const auto& [name, n] : seen) {
        if (!out.empty()) out += ", ";
        out += name;
        if (n != 1) out += " x" + std::to_string(n);
    }
    return out.empty() ? "nothing" : out;
}

const char* times(int n) {
    return n == 1 ? " time" : " times";
}

}  // namespace

Player::Player(Game& game, Recorder& recorder, PlayerSettings settings)
    : game_(game), recorder_(recorder), settings_(std::move(settings)) {}

Outcome Player::run(const Script& script) {
    for (const Command& c : script.commands) {
        Outcome o = execute(c);
        if (!o.ok()) return o;
    }
    return {};
}

// The message opens with script:line: and the command's text. A command that carries its own
// script name is reported under that, others under the name in the settings.
Outcome Player::failure(const Command& c, const std::string& expected, const std::string& found) {
    return {.exitCode = kExitFailed,
            .message = (c.script.empty() ? settings_.scriptName : c.script) + ":" +
                       std::to_string(c.line) + ": " + c.text + "\n  expected: " + expected +
                       "\n  found:    " + found};
}

// Same layout as failure, but with the usage exit code: the script is at fault here, not the game.
Outcome Player::scriptError(const Command& c, const std::string& message) {
    return {.exitCode = kExitUsage,
            .message = (c.script.empty() ? settings_.scriptName : c.script) + ":" +
                       std::to_string(c.line) + ": " + c.text + "\n  error: " + message};
}

void Player::frames(int n) {
    for (int i = 0; i < n; ++i) game_.frame();
}

// Fills `out` and returns true, or fills `outcome` and returns false. A named point is looked up
// at the moment of the call, so it follows a node that has moved since the last command. The node
// need not be visible.
bool Player::resolve(const Command& c, const Point& p, engine::Vec2& out, Outcome& outcome) {
    if (!p.named()) {
        out = p.at;
        return true;
    }
    engine::Node* node = findNode(game_.runningScene(), p.node);
    if (!node) {
        outcome = failure(c, "a node named " + p.node,
                          "none in the running scene (" + game_.sceneClass() + ")");
        return false;
    }
    out = nodeCentre(*node);
    return true;
}

std::string Player::outputPath(const std::string& file) const {
    fs::path path(file);
    // An absolute path stays as it is; a relative one goes below the output folder, or the working
    // directory when none is set.
    if (path.is_relative() && !settings_.outputDir.empty()) path = settings_.outputDir / path;
    std::error_code ec;
    // A failure to create the folders is not reported here. The write that follows fails in turn
    // and names the path.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    return path.string();
}

std::string Player::sinceMark() const {
    return markLine_ ? " since the mark at line " + std::to_string(markLine_) : " since launch";
}

Outcome Player::execute(const Command& c) {
    using engine::TouchPhase;
    Outcome bad;
    switch (c.kind) {
        case CommandKind::Wait:
        case CommandKind::Frames:
            frames(c.frames);
            return {};
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
        case CommandKind::Cancel: {
            engine::Vec2 at;
            if (!resolve(c, c.p, at, bad)) return bad;
            const TouchPhase phase = c.kind == CommandKind::Down   ? TouchPhase::Began
                                     : c.kind == CommandKind::Move ? TouchPhase::Moved
                                     : c.kind == CommandKind::Up   ? TouchPhase::Ended
                                                                   : TouchPhase::Cancelled;
            game_.touch(phase, at);
            return {};
        }
        case CommandKind::Tap: {
            engine::Vec2 at;
            if (!resolve(c, c.p, at, bad)) return bad;
            // The finger stays down for one frame and a second frame runs after it lifts, so a tap
            // takes two frames. Both phases use the point found at the start, even if the node
            // moves in between.
            game_.touch(TouchPhase::Began, at);
            game_.frame();
            game_.touch(TouchPhase::Ended, at);
            game_.frame();
            return {};
        }
        case CommandKind::Drag: {
            engine::Vec2 from, to;
            // Both ends are found before the touch begins, so a missing target leaves no finger
            // down. They stay fixed for the whole drag, even when the node under the finger moves
            // along.
            if (!resolve(c, c.p, from, bad) || !resolve(c, c.q, to, bad)) return bad;
            const int n = c.steps;
            // Without a given length, a drag takes one frame per step.
            const int span = c.overFrames.value_or(n);
            game_.touch(TouchPhase::Began, from);
            int done = 0;
            for (int k = 1; k <= n; ++k) {
                // Move k lands on frame round(k·span/n) after the touch began.
                const int due = static_cast<int>((static_cast<int64_t>(k) * span + n / 2) / n);
                // With 4 steps over 10 frames the moves fall due on frames 3, 5, 8 and 10, so 3,
                // 2, 3 and 2 frames run between them. With 4 steps over 2 frames they fall on 1,
                // 1, 2 and 2, and a difference of 0 puts two moves on the same frame. The last one
                // is due exactly at span.
                frames(due - done);
                done = due;
                // Reaches 1 on the last step, so the final move lands on the target before the
                // finger lifts there.
                const float f = static_cast<float>(k) / static_cast<float>(n);
                game_.touch(TouchPhase::Moved, from + (to - from) * f);
            }
            // Gives the game one frame with the finger at the target before the release. With the
            // frame after the release, a drag lasts span + 2 frames.
            game_.frame();
            game_.touch(TouchPhase::Ended, to);
            game_.frame();
            return {};
        }
        case CommandKind::Key:
            game_.keyReleased(c.keyCode);
            return {};
        case CommandKind::Background:
            game_.background();
            return {};
        case CommandKind::Foreground:
            game_.foreground();
            return {};
        case CommandKind::Screenshot: {
            std::string error;
            // A picture that cannot be written counts as a failed expectation, with the game's own
            // error as what was found.
            if (!game_.screenshot(outputPath(c.file), error)) {
                return failure(c, "a screenshot in " + c.file, error);
            }
            return {};
        }
        case CommandKind::Dump: {
            const std::string path = outputPath(c.file);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << dumpScene({.sceneClass = game_.sceneClass(),
                              .state = game_.state(),
                              .globals = game_.globals(),
                              .root = game_.runningScene(),
                              .stateOf = [this](engine::Node& n) { return game_.stateOf(n); }});
            // Covers opening as well as writing: a stream that failed to open ignores the output
            // and is still in its failed state here.
            if (!out.flush()) return failure(c, "a dump in " + c.file, "cannot write " + path);
            return {};
        }
        case CommandKind::Names:
            return names(c);
        case CommandKind::Mark:
            recorder_.mark();
            // Kept beside the recorder's mark so that failure messages can name this line.
            markLine_ = c.line;
            return {};
        case CommandKind::Expect:
            return expect(c);
    }
    return {};
}

namespace {

// Named nodes as a nested Markdown list; unnamed nodes are left out, their named descendants
// move up a level.
void listNamed(Game& game, engine::Node& node, int depth, std::string& out) {
    // Walks the whole tree below the node, depth first. A named a holding an unnamed node that
    // holds a named b lists b one level below a, because `below` grows only at named nodes.
    for (engine::Node* child : node.childrenInDrawingOrder()) {
        int below = depth;
        if (!child->name().empty()) {
            out.append(2 * size_t(depth), ' ');
            out += "- `" + child->name() + "` " + child->typeName();
            const std::string texture = textureOf(*child);
            if (!texture.empty()) out += ", " + texture;
            const auto state = game.stateOf(*child);
            if (!state.empty()) out += "; state: " + listNames(state);
            out += "\n";
            below = depth + 1;
        }
        listNamed(game, *child, below, out);
    }
}

}  // namespace

Outcome Player::names(const Command& c) {
    const std::string path = outputPath(c.file);
    // insert reports false for a path already in the set, so the first names command for a file
    // replaces what an earlier run left there and later ones add to it. Paths are compared as
    // text: two spellings of one file count as two.
    const bool append = !namesWritten_.insert(path).second;
    std::ofstream out(path, append ? std::ios::app : std::ios::trunc);
    std::string text = "### " + (c.title.empty() ? game_.sceneClass() : c.title) + "\n\n";
    // With no running scene the section is just its heading.
    if (engine::Node* scene = game_.runningScene()) listNamed(game_, *scene, 0, text);
    text += "\n";
    out << text;
    if (!out.flush()) return failure(c, "a names list in " + c.file, "cannot write " + path);
    return {};
}

// Three ways out: a comparison that cannot be made is a script error, one that holds passes, and
// one that does not is a failure showing the value found.
Outcome Player::compare(const Command& c, const std::string& what, const Value& found) {
    const auto& e = c.expect;
    const Comparison r = compareValue(found, e.op, e.literal);
    // Comes before `holds`, since a comparison that could not be made says nothing about the game.
    if (!r.error.empty()) return scriptError(c, r.error);
    if (r.holds) return {};
    return failure(c, what + " " + compareOpText(e.op) + " " + e.literal, formatValue(found));
}

// Judges how often something happened: "not" wants zero, a count wants exactly that number, and
// neither wants at least one. Expecting 2 with 3 found therefore fails, and reads "3 times". When
// `seen` is given, the message also lists everything of that kind, which helps to spot a misspelt
// name.
Outcome Player::tally(const Command& c, const char* verb, int found,
                      const std::vector<std::pair<std::string, int>>* seen) {
    const auto& e = c.expect;
    bool holds = false;
    std::string expected;
    // Tested first, so a count given together with "not" plays no part.
    if (!e.positive) {
        holds = found == 0;
        expected = "not " + std::string(verb) + " " + e.name + sinceMark();
    } else if (e.count) {
        holds = found == *e.count;
        expected = std::string(verb) + " " + e.name + " " + std::to_string(*e.count) +
                   times(*e.count) + sinceMark();
    } else {
        holds = found > 0;
        expected = std::string(verb) + " " + e.name + " at least once" + sinceMark();
    }
    if (holds) return {};
    std::string text = std::to_string(found) + times(found);
    if (seen) text += " (all: " + listTally(*seen) + ")";
    return failure(c, expected, text);
}

Outcome Player::expect(const Command& c) {
    const auto& e = c.expect;
    auto& director = engine::director();
    switch (e.subject) {
        case Subject::Scene: {
            const std::string found = game_.sceneClass();
            if (found == e.name) return {};
            return failure(c, "scene " + e.name, found.empty() ? "no screen" : found);
        }
        case Subject::Node:
        case Subject::NodeExists: {
            engine::Node* node = findNode(game_.runningScene(), e.name);
            if (e.subject == Subject::NodeExists) {
                // One test for both forms: found and expected, or absent and expected to be. A
                // hidden node counts as existing, since the search does not look at visibility.
                if ((node != nullptr) == e.positive) return {};
                return failure(c, "node " + e.name + (e.positive ? " exists" : " missing"),
                               node ? "it exists" : "no such node in " + game_.sceneClass());
            }
            if (!node) {
                return failure(c, "a node named " + e.name,
                               "none in the running scene (" + game_.sceneClass() + ")");
            }
            return compare(c, e.name + " " + e.prop, *nodeProperty(*node, e.prop));
        }
        case Subject::State: {
            // "panel/panel_open": a field of a layer inside the screen, found by its node path.
            std::string field = e.name;
            std::string owner = game_.sceneClass();
            std::vector<NamedValue> values;
            // Splits at the last slash, so the owner may be a path itself: "a/b/open" reads the
            // field open of the node found by "a/b". Without a slash the field belongs to the
            // screen, and owner keeps the scene's class for the message.
            if (const size_t slash = e.name.rfind('/'); slash != std::string::npos) {
                owner = e.name.substr(0, slash);
                field = e.name.substr(slash + 1);
                engine::Node* node = findNode(game_.runningScene(), owner);
                if (!node) {
                    return failure(c, "a node named " + owner,
                                   "none in the running scene (" + game_.sceneClass() + ")");
                }
                values = game_.stateOf(*node);
            } else {
                values = game_.state();
            }
            for (const auto& v : values) {
                if (v.name == field) return compare(c, e.name, v.value);
            }
            // Lists the fields that do exist, or "none", so the right name can be read from the
            // message.
            return failure(c, "a state field " + e.name,
                           "none on " + owner + " (" + listNames(values) + ")");
        }
        case Subject::Global: {
            for (const auto& v : game_.globals()) {
                if (v.name == e.name) return compare(c, e.name, v.value);
            }
            return failure(c, "a global " + e.name, "not available");
        }
        case Subject::Store:
            return compare(c, "store " + e.name,
                           Value(double(director.store().getInteger(e.name))));
        case Subject::File: {
            const fs::path path = fs::path(director.files().writablePath()) / e.name;
            std::error_code ec;
            // This overload returns false instead of throwing, so a path that cannot be examined
            // counts as no file.
            const bool exists = fs::exists(path, ec);
            if (exists == e.positive) return {};
            return failure(c, "file " + e.name + (e.positive ? " exists" : " missing"),
                           (exists ? "it exists: " : "no file ") + path.string());
        }
        case Subject::Input: {
            const bool on = director.isInputEnabled();
            if (on == e.positive) return {};
            return failure(c, std::string("input ") + (e.positive ? "on" : "off"),
                           on ? "on" : "off");
        }
        case Subject::Played: {
            // The full tally is taken for the failure message; the verdict rests on the count
            // passed beside it.
            const auto seen = recorder_.tally("sound", "name");
            return tally(c, "played", recorder_.played(e.name), &seen);
        }
        case Subject::Called: {
            const auto seen = recorder_.tally("bridge", "op");
            return tally(c, "called", recorder_.called(e.name), &seen);
        }
        case Subject::Event:
            // Events and log lines are reported by their number alone, without a list of the
            // others seen.
            return tally(c, "event", recorder_.count(e.name), nullptr);
        case Subject::Logged:
            return tally(c, "logged", recorder_.countLogged(e.name), nullptr);
        case Subject::Audio: {
            const auto& audio = director.audio();
            // Takes the type of the property asked for: text for the music file, a number for the
            // volumes, a bool for paused. The literal in the script is compared against that type.
            Value v;
            if (e.prop == "music") {
                v = audio.musicFile();
            } else if (e.prop == "music_volume") {
                v = double(audio.backgroundMusicVolume());
            } else if (e.prop == "effects_volume") {
                v = double(audio.effectsVolume());
            } else {
                v = audio.isMusicPaused();
            }
            return compare(c, "audio " + e.prop, v);
        }
        case Subject::Frame:
            // Goes through double like the other numbers, which holds frame counts exactly up to
            // 2^53.
            return compare(c, "frame", Value(double(director.frameCount())));
        case Subject::Time:
            return compare(c, "time", Value(director.time()));
    }
    return {};
}

}  // namespace player
