/*
 * Checks how events become JSON lines and how a Recorder counts them. traceLine builds one line
 * from a stamp, an event name and its fields. The recorder asks a clock function for the stamp,
 * keeps counts that mark resets, and answers queries such as played, called and tally from them.
 * The last tests follow events into a trace file, which has to be opened before they are recorded.
 */
#include "player/Trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ScratchDir.h"

namespace player {
namespace {

// The time is 0.7 widened from float to double, and it must print as 0.7 without the stray digits.
// The whole double 1.0 prints as 1, and fields keep the order they were given in.
TEST(TraceLineTest, StampsFrameTimeAndEventBeforeTheFields) {
    const std::string line =
        traceLine({.frame = 42, .time = 0.7000000476837158}, "sound",
                  {{"name", std::string("click.mp3")}, {"loop", false}, {"gain", 1.0}});
    EXPECT_EQ(line,
              R"({"frame":42,"t":0.7,"ev":"sound","name":"click.mp3","loop":false,"gain":1})");
}

TEST(TraceLineTest, EscapesTextFields) {
    const std::string line =
        traceLine({}, "log", {{"text", std::string("x= 1  \"y\"\n")}, {"n", int64_t(-3)}});
    // In this raw string the backslashes are literal: the quotes and the line break inside the
    // text are escaped, so an event stays on one line.
    EXPECT_EQ(line, R"({"frame":0,"t":0,"ev":"log","text":"x= 1  \"y\"\n","n":-3})");
}

class RecorderTest : public testing::Test {
protected:
    Stamp now;
    // The lambda reads now at each call, so a test moves the clock by assigning to it.
    Recorder recorder{[this] { return now; }};

    void sound(const char* name) { recorder.record("sound", {{"name", std::string(name)}}); }
    void bridge(const char* op) {
        recorder.record("bridge", {{"op", std::string(op)}, {"found", true}});
    }
};

TEST_F(RecorderTest, CountsSinceTheLastMark) {
    sound("click.mp3");
    sound("click.mp3");
    bridge("getScale_View");
    EXPECT_EQ(recorder.played("click.mp3"), 2);
    EXPECT_EQ(recorder.called("getScale_View"), 1);
    recorder.mark();
    sound("tap_sound.mp3");
    EXPECT_EQ(recorder.played("click.mp3"), 0);
    EXPECT_EQ(recorder.played("tap_sound.mp3"), 1);
    EXPECT_EQ(recorder.count("bridge"), 0);
}

// A query matches with or without the class prefix, but the operation name must match whole: exit
// does not find exitDialog.
TEST_F(RecorderTest, OperationsMatchWithOrWithoutTheClassPrefix) {
    bridge("exitDialog");
    EXPECT_EQ(recorder.called("AdmobHelper::exitDialog"), 1);
    EXPECT_EQ(recorder.called("exitDialog"), 1);
    EXPECT_EQ(recorder.called("exit"), 0);
}

TEST_F(RecorderTest, LoggedMatchesPartOfALine) {
    recorder.record("log", {{"text", std::string("continues call= 1.000000")}});
    recorder.record("log", {{"text", std::string("x= 1.000000  y = 2.000000")}});
    EXPECT_EQ(recorder.countLogged("continues call="), 1);
    // Counts lines, not occurrences: "= " stands once in the first line and twice in the second,
    // yet the answer is 2.
    EXPECT_EQ(recorder.countLogged("= "), 2);
    EXPECT_EQ(recorder.countLogged("not zero"), 0);
}

// The result is sorted by name: a.mp3 comes first although b.mp3 was recorded earlier and more
// often.
TEST_F(RecorderTest, TallyListsWhatWasSeen) {
    sound("b.mp3");
    sound("a.mp3");
    sound("b.mp3");
    const auto seen = recorder.tally("sound", "name");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<std::string, int>{"a.mp3", 1}));
    EXPECT_EQ(seen[1], (std::pair<std::string, int>{"b.mp3", 2}));
}

// A screen that polls every frame repeats the same events: each one counts every time it came,
// and an event that differs in one field is told apart.
TEST_F(RecorderTest, RepeatedEventsCountEveryTime) {
    for (int i = 0; i < 1000; ++i) {
        bridge("getScale_View");
        recorder.record("log", {{"text", std::string("Get Scale Height 1.000000")}});
        recorder.record("lifecycle", {{"state", std::string(i == 500 ? "background" : "run")}});
    }
    // The prefix may also be in the recorded event. It is dropped in the tally, so this one joins
    // the 1000 from the loop under a single name, giving 1001.
    recorder.record("bridge", {{"op", std::string("AdmobHelper::getScale_View")}});
    EXPECT_EQ(recorder.called("getScale_View"), 1001);
    EXPECT_EQ(recorder.count("bridge"), 1001);
    EXPECT_EQ(recorder.countLogged("Scale Height"), 1000);
    EXPECT_EQ(recorder.count("lifecycle", "state", "run"), 999);
    EXPECT_EQ(recorder.count("lifecycle", "state", "background"), 1);
    EXPECT_EQ(recorder.tally("bridge", "op"),
              (std::vector<std::pair<std::string, int>>{{"getScale_View", 1001}}));
    recorder.mark();
    bridge("getScale_View");
    // Counting starts again from nothing for an event already seen before the mark.
    EXPECT_EQ(recorder.called("getScale_View"), 1);
}

TEST_F(RecorderTest, WritesOneLinePerEventWithTheClockOfTheMoment) {
    const testing_support::ScratchDir folder;
    const std::string path = folder.file("recorder_trace.jsonl");
    std::string error;
    ASSERT_TRUE(recorder.openTrace(path, error)) << error;
    now = {.frame = 1, .time = 1.0 / 60};
    sound("click.mp3");
    now = {.frame = 2, .time = 2.0 / 60};
    recorder.record("flush", {});
    // The trace is closed before the file is read, so that buffered lines have been written out.
    recorder.closeTrace();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Times are rounded to six decimals: 1/60 gives 0.016667 and 2/60 gives 0.033333. An event
    // without fields ends right after its name.
    EXPECT_EQ(text.str(),
              "{\"frame\":1,\"t\":0.016667,\"ev\":\"sound\",\"name\":\"click.mp3\"}\n"
              "{\"frame\":2,\"t\":0.033333,\"ev\":\"flush\"}\n");
}

TEST_F(RecorderTest, UnwritableTraceIsReported) {
    std::string error;
    EXPECT_FALSE(recorder.openTrace("/nonexistent-dir/trace.jsonl", error));
    EXPECT_NE(error.find("/nonexistent-dir/trace.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace player
