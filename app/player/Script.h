// The script language of the headless player: one command a line, `#` starts a comment.
// Parsing checks every line up front, so a malformed script runs nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "player/Value.h"

namespace player {

inline constexpr int kFramesPerSecond = 60;
// Exact frame count of S seconds of game time.
int framesFor(double seconds);

// `X Y` in design points, or `@NAME` (a node path resolved when the command runs).
struct Point {
    engine::Vec2 at;
    std::string node;  // empty: use `at`
    bool named() const { return !node.empty(); }
};
std::string formatPoint(const Point& p);

enum class CommandKind {
    Wait,
    Frames,
    Down,
    Move,
    Up,
    Cancel,  // the touch taken away (the window lost the focus)
    Tap,
    Drag,
    Key,
    Background,
    Foreground,
    Screenshot,
    Dump,
    Names,
    Mark,
    Expect,
};

enum class Subject {
    Scene,  // expect scene CLASS
    Node,   // expect node NAME PROP OP VALUE
    NodeExists,
    State,   // expect state FIELD OP VALUE
    Global,  // expect global NAME OP VALUE
    Store,   // expect store KEY OP VALUE
    File,    // expect file NAME exists|missing
    Input,   // expect input on|off
    Played,  // expect played SOUND [N] / not-played SOUND
    Called,  // expect called OP [N] / not-called OP
    Event,   // expect event EV [N] / no-event EV
    Logged,  // expect logged TEXT [N] / not-logged TEXT
    Audio,   // expect audio music|music_volume|effects_volume|music_paused OP VALUE
    Frame,   // expect frame OP N
    Time,    // expect time OP S
};

struct Expectation {
    Subject subject = Subject::Scene;
    std::string name;  // class, node path, field, global, key, file, sound, op, event, text
    std::string prop;  // node property or audio field
    CompareOp op = CompareOp::Equal;
    std::string literal;
    // exists / on / played (true) versus missing / off / not-played (false).
    bool positive = true;
    std::optional<int> count;  // played, called, event, logged: exactly N
};

struct Command {
    std::string script;  // the included script the line is in; empty: the script itself
    int line = 0;
    std::string text;  // the line as written, comment stripped
    CommandKind kind = CommandKind::Mark;
    int frames = 0;                 // wait, frames
    Point p, q;                     // touches, tap, drag
    int steps = 10;                 // drag
    std::optional<int> overFrames;  // drag: spread the moves over this many frames
    int keyCode = 0;
    std::string file;   // screenshot, dump, names
    std::string title;  // names: the heading (default: the screen class)
    Expectation expect;
};

struct ParseError {
    std::string script;  // as in Command
    int line = 0;
    std::string text;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
};

struct ParseResult {
    Script script;
    std::optional<ParseError> error;
};

// `include FILE` stands for the lines of another script, read through `read` (FILE as the
// include line gives it); without a reader, or when FILE cannot be read, the include is an error.
// Includes may nest a few deep.
using ScriptReader = std::function<std::optional<std::string>(const std::string& file)>;
ParseResult parseScript(std::string_view source, const ScriptReader& read = {});
// One line; nullopt for a blank or comment-only line. Throws nothing; errors go to `error`.
std::optional<Command> parseLine(std::string_view line, int number,
                                 std::optional<ParseError>& error);

// Names the node properties and globals that scripts can read, with their value kinds.
enum class ValueKind { Number, Bool, Text, Any };
std::optional<ValueKind> nodePropertyKind(std::string_view prop);
std::optional<ValueKind> globalKind(std::string_view name);

}  // namespace player
