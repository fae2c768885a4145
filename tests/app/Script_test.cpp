/*
 * Checks how script text becomes commands: single lines go through parseLine, whole texts through
 * parseScript, and nothing is run. The tables hand each row's text to one shared test body, which
 * settles whether the parse succeeded before it looks at any field. Commands and errors carry a
 * line number and, for whole scripts, the name of the script they came from, so the later tests
 * follow those two labels through skipped lines and nested includes. Included text comes from an
 * in-memory map instead of the disk.
 */
#include "player/Script.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "NamedCases.h"

namespace player {
namespace {

using named::PrintTo;

// One accepted line. The check runs after the parse has succeeded, so it reads just the fields its
// row is about. googletest finds PrintTo by argument-dependent lookup, which is why the
// using-declaration has to sit in the same namespace as this struct.
struct LineCase {
    const char* name;
    const char* line;
    std::function<void(const Command&)> check;
};
class ScriptLineTest : public testing::TestWithParam<LineCase> {};

// The number 7 is passed in and must come back in the command: parseLine takes its position from
// the caller and does not count lines itself.
TEST_P(ScriptLineTest, Parses) {
    std::optional<ParseError> error;
    const auto cmd = parseLine(GetParam().line, 7, error);
    // Checked first so that a row that fails to parse prints the parser's own message.
    ASSERT_FALSE(error) << error->message;
    // Fatal, since the lines below dereference cmd and reading an empty optional is undefined.
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->line, 7);
    GetParam().check(*cmd);
}

// The last argument turns a row's name into the test's name, so names must be unique within the
// table and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLineTest,
    testing::Values(
        LineCase{"wait_rounds_to_frames", "wait 0.51",
                 [](const Command& c) {
                     EXPECT_EQ(c.kind, CommandKind::Wait);
                     // At 60 frames a second 0.51 s is 30.6 frames, which rounds to 31; truncating
                     // would give 30.
                     EXPECT_EQ(c.frames, 31);
                 }},
        LineCase{"wait_ten_seconds_exact", "wait 10",
                 [](const Command& c) { EXPECT_EQ(c.frames, 600); }},
        LineCase{"frames", "frames 3",
                 [](const Command& c) {
                     EXPECT_EQ(c.kind, CommandKind::Frames);
                     EXPECT_EQ(c.frames, 3);
                 }},
        LineCase{"tap_coordinates", "tap 384 -12.5",
                 [](const Command& c) {
                     EXPECT_EQ(c.kind, CommandKind::Tap);
                     EXPECT_FALSE(c.p.named());
                     EXPECT_EQ(c.p.at, engine::Vec2(384, -12.5f));
                 }},
        LineCase{"down_named_path", "down @panel/panel_menus[2]",
                 [](const Command& c) {
                     EXPECT_EQ(c.kind, CommandKind::Down);
                     // The @ marks a node name and is not stored. The slash and the index stay in
                     // the text, so parsing does not take the path apart here.
                     EXPECT_EQ(c.p.node, "panel/panel_menus[2]");
                 }},
        LineCase{"drag_defaults", "drag @tool 100 200",
                 [](const Command& c) {
                     EXPECT_EQ(c.kind, CommandKind::Drag);
                     EXPECT_EQ(c.p.node, "tool");
                     EXPECT_EQ(c.q.at, engine::Vec2(100, 200));
                     // With neither steps nor over given, the step count falls back to 10, while
                     // the duration stays unset instead of becoming 0.
                     EXPECT_EQ(c.steps, 10);
                     EXPECT_FALSE(c.overFrames);
                 }},
        LineCase{"drag_steps_and_over_any_order", "drag 1 2 3 4 over 0.5 steps 4",
                 [](const Command& c) {
                     EXPECT_EQ(c.steps, 4);
                     // Seconds become frames as they do for wait: 0.5 x 60 = 30. The row puts over
                     // before steps, so the parser cannot rely on their position.
                     EXPECT_EQ(c.overFrames, 30);
                 }},
        LineCase{"key_back", "key back", [](const Command& c) { EXPECT_EQ(c.keyCode, 6); }},
        LineCase{"comment_after_command", "background   # to the background",
                 [](const Command& c) {
                     EXPECT_EQ(c.kind, CommandKind::Background);
                     // The stored text ends with the command: the comment goes, and so do the
                     // three blanks before it. In the next row the # is inside quotes and
                     // therefore belongs to the file name.
                     EXPECT_EQ(c.text, "background");
                 }},
        LineCase{"quoted_file_keeps_blanks_and_hash", "screenshot \"my #1 shot.png\"",
                 [](const Command& c) { EXPECT_EQ(c.file, "my #1 shot.png"); }},
        LineCase{"names_with_title", "names list.md \"Main menu\"",
                 [](const Command& c) {
                     EXPECT_EQ(c.kind, CommandKind::Names);
                     EXPECT_EQ(c.file, "list.md");
                     EXPECT_EQ(c.title, "Main menu");
                 }},
        LineCase{"expect_node_property", "expect node background scale_y ~= 0.9",
                 [](const Command& c) {
                     EXPECT_EQ(c.expect.subject, Subject::Node);
                     EXPECT_EQ(c.expect.name, "background");
                     EXPECT_EQ(c.expect.prop, "scale_y");
                     EXPECT_EQ(c.expect.op, CompareOp::Near);
                     // The right-hand side stays text even for a number. It is still checked while
                     // parsing, as the row node_text_for_number in the error table shows.
                     EXPECT_EQ(c.expect.literal, "0.9");
                 }},
        LineCase{"expect_node_texture", "expect node title texture == Language_title_3.png",
                 [](const Command& c) { EXPECT_EQ(c.expect.literal, "Language_title_3.png"); }},
        LineCase{"expect_node_missing", "expect node popup missing",
                 [](const Command& c) {
                     // The word missing selects NodeExists in place of Node and clears positive,
                     // so absence is a negated check and not a subject of its own.
                     EXPECT_EQ(c.expect.subject, Subject::NodeExists);
                     EXPECT_FALSE(c.expect.positive);
                 }},
        LineCase{"expect_state_any_literal", "expect state panel_open == true",
                 [](const Command& c) { EXPECT_EQ(c.expect.subject, Subject::State); }},
        LineCase{"expect_global", "expect global is_music_on == false",
                 [](const Command& c) { EXPECT_EQ(c.expect.subject, Subject::Global); }},
        LineCase{"expect_store", "expect store temp2 == 1",
                 [](const Command& c) { EXPECT_EQ(c.expect.name, "temp2"); }},
        LineCase{"expect_file_missing", "expect file Image_Save.png missing",
                 [](const Command& c) {
                     EXPECT_EQ(c.expect.subject, Subject::File);
                     EXPECT_FALSE(c.expect.positive);
                 }},
        LineCase{"expect_input_off", "expect input off",
                 [](const Command& c) { EXPECT_FALSE(c.expect.positive); }},
        LineCase{"expect_played_count", "expect played click.mp3 2",
                 [](const Command& c) {
                     EXPECT_EQ(c.expect.subject, Subject::Played);
                     // A trailing number sets the count. The next row leaves it out and expects an
                     // empty count, which is not the same as a count of 0.
                     EXPECT_EQ(c.expect.count, 2);
                 }},
        LineCase{"expect_played_any", "expect played click.mp3",
                 [](const Command& c) { EXPECT_FALSE(c.expect.count); }},
        LineCase{"expect_not_called", "expect not-called AdmobHelper::exitDialog",
                 [](const Command& c) {
                     EXPECT_EQ(c.expect.subject, Subject::Called);
                     // The not- prefix ends up in positive; the subject is plain Called.
                     EXPECT_FALSE(c.expect.positive);
                 }},
        LineCase{"expect_logged_quoted", "expect logged \"You pressed back button\" 1",
                 [](const Command& c) {
                     // The quotes are dropped and the blanks inside them kept, so the final 1 is
                     // read as the count and not as more text.
                     EXPECT_EQ(c.expect.name, "You pressed back button");
                     EXPECT_EQ(c.expect.count, 1);
                 }},
        LineCase{"expect_audio", "expect audio music == indian.mp3",
                 [](const Command& c) { EXPECT_EQ(c.expect.prop, "music"); }},
        LineCase{"expect_frame", "expect frame >= 600",
                 [](const Command& c) { EXPECT_EQ(c.expect.subject, Subject::Frame); }}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused line. Only a fragment of the message is compared, so the wording around it can
// change without touching the table.
struct BadCase {
    const char* name;
    const char* line;
    const char* message;  // part of the error
};
class ScriptErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(ScriptErrorTest, NamesTheFault) {
    std::optional<ParseError> error;
    const auto cmd = parseLine(GetParam().line, 3, error);
    EXPECT_FALSE(cmd);
    // The dereferences below need a value, so the test stops here if parseLine fails without
    // filling in the error.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 3);
    EXPECT_NE(error->message.find(GetParam().message), std::string::npos) << error->message;
}

// Numbers are checked for form and range: wait -1 is refused for its sign, frames 2.5 for its
// fraction, steps 0 for being too small. Expectations are checked against the kind of value they
// address while parsing, before any game exists: visible takes true or false, and texture cannot
// be ordered with <. Words left over at the end of a line are errors too, and so is an option
// given twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrorTest,
    testing::Values(
        BadCase{"unknown_command", "jump 3", "unknown command 'jump'"},
        BadCase{"wait_without_time", "wait", "missing"},
        BadCase{"wait_negative", "wait -1", "not a number of seconds"},
        BadCase{"frames_fraction", "frames 2.5", "not a frame count"},
        BadCase{"tap_one_coordinate", "tap 3", "missing"},
        BadCase{"tap_bare_at", "tap @", "needs a node name"},
        BadCase{"tap_extra_word", "tap 1 2 3", "unexpected '3'"},
        BadCase{"drag_zero_steps", "drag 1 2 3 4 steps 0", "step count"},
        BadCase{"drag_twice_steps", "drag 1 2 3 4 steps 2 steps 3", "unexpected"},
        BadCase{"key_unknown", "key home", "unknown key"},
        BadCase{"background_argument", "background now", "unexpected 'now'"},
        BadCase{"screenshot_no_file", "screenshot", "missing a file name"},
        BadCase{"unterminated_quote", "screenshot \"a.png", "unterminated quote"},
        BadCase{"expect_nothing", "expect", "missing"},
        BadCase{"expect_unknown_subject", "expect weather sunny", "cannot expect"},
        BadCase{"node_unknown_property", "expect node a colour == 1", "unknown node property"},
        BadCase{"node_bad_operator", "expect node a x = 1", "unknown operator"},
        BadCase{"node_text_for_number", "expect node a x == left", "not a number"},
        BadCase{"node_texture_ordered", "expect node a texture < b.png", "needs a number"},
        BadCase{"node_visible_word", "expect node a visible == yes", "not true or false"},
        BadCase{"global_unknown", "expect global score == 1", "unknown global"},
        BadCase{"store_text_value", "expect store temp == one", "not a number"},
        BadCase{"file_bad_word", "expect file a.png present", "'exists' or 'missing'"},
        BadCase{"input_bad_word", "expect input maybe", "'on' or 'off'"},
        BadCase{"not_played_with_count", "expect not-played a.mp3 2", "unexpected"},
        BadCase{"played_negative_count", "expect played a.mp3 -1", "not a count"}),
    [](const auto& info) { return std::string(info.param.name); });

// Skipped lines still advance the number: header 1, blank 2, wait 3, indented note 4, tap 5, mark
// 6.
TEST(ScriptTest, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    const ParseResult r = parseScript("# header\n\nwait 1\n   # note\ntap 1 2\r\nmark");
    ASSERT_FALSE(r.error);
    // Fatal, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(r.script.commands.size(), 3u);
    EXPECT_EQ(r.script.commands[0].line, 3);
    EXPECT_EQ(r.script.commands[1].line, 5);
    // This line ends in \r\n, and the \r must not stay in the text.
    EXPECT_EQ(r.script.commands[1].text, "tap 1 2");
    // The last line has no newline after it and still yields a command.
    EXPECT_EQ(r.script.commands[2].line, 6);
}

TEST(ScriptTest, StopsAtTheFirstMalformedLine) {
    const ParseResult r = parseScript("wait 1\nwait x\nbogus\n");
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->line, 2);
    EXPECT_EQ(r.error->text, "wait x");
}

// An empty text is a valid script with no commands, not an error.
TEST(ScriptTest, EmptyScriptRunsNothing) {
    const ParseResult r = parseScript("");
    EXPECT_FALSE(r.error);
    EXPECT_TRUE(r.script.commands.empty());
}

// Included scripts by name, for the include tests.
ScriptReader readerOf(std::map<std::string, std::string> files) {
    // The map is moved into the closure, so the reader owns its scripts and stays usable after
    // readerOf returns. A name outside the map gives nullopt, which parseScript reports as a
    // script it cannot read.
    return [files = std::move(files)](const std::string& name) -> std::optional<std::string> {
        const auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

TEST(ScriptInclude, StandsForTheIncludedLinesInPlaceNamingTheirFile) {
    const ParseResult r =
        parseScript("wait 1\ninclude \"to hub.qs\"  # comment\nmark\n",
                    readerOf({{"to hub.qs", "# the way in\ntap 1 2\ninclude inner.qs\n"},
                              {"inner.qs", "frames 3\n"}}));
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_EQ(r.script.commands.size(), 4u);
    const auto& c = r.script.commands;
    // An empty name stands for the text handed to parseScript directly.
    EXPECT_EQ(c[0].script, "");
    EXPECT_EQ(c[1].script, "to hub.qs");
    EXPECT_EQ(c[1].line, 2);
    EXPECT_EQ(c[1].kind, CommandKind::Tap);
    EXPECT_EQ(c[2].script, "inner.qs");
    EXPECT_EQ(c[2].frames, 3);
    EXPECT_EQ(c[3].script, "");
    EXPECT_EQ(c[3].line, 3);
    EXPECT_EQ(c[3].kind, CommandKind::Mark);
}

struct IncludeFault {
    const char* name;
    const char* script;
    // When false, parseScript gets an empty ScriptReader and has to refuse the include instead of
    // calling it.
    bool withReader;
    const char* file;  // where the error is reported
    int line;
    const char* message;
};
class ScriptIncludeFaults : public ::testing::TestWithParam<IncludeFault> {};

TEST_P(ScriptIncludeFaults, StopTheScriptNamingTheLine) {
    const IncludeFault& f = GetParam();
    const ScriptReader read =
        f.withReader ? readerOf({{"bad.qs", "wait 1\nwait x\n"}, {"loop.qs", "include loop.qs\n"}})
                     : ScriptReader{};
    const ParseResult r = parseScript(f.script, read);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->script, f.file);
    EXPECT_EQ(r.error->line, f.line);
    EXPECT_NE(r.error->message.find(f.message), std::string::npos) << r.error->message;
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ScriptIncludeFaults, ::testing::Values(
    IncludeFault{"no_reader", "wait 1\ninclude a.qs", false, "", 2, "read from a file"},
    IncludeFault{"missing_file", "include nothing.qs", true, "", 1, "cannot read nothing.qs"},
    IncludeFault{"no_file", "include", true, "", 1, "one script file"},
    IncludeFault{"two_files", "include a.qs b.qs", true, "", 1, "one script file"},
    IncludeFault{"error_inside", "mark\ninclude bad.qs\nmark", true, "bad.qs", 2, "not a number"},
    IncludeFault{"endless", "include loop.qs", true, "loop.qs", 1, "nest deeper than 8"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace player
