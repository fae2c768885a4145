/*
 * Checks where a log line goes: formatted to the director's event sink, echoed to standard error
 * when that is on, and kept out of the sink when a worker thread writes it. The recorder attaches
 * to the fixture's director and collects the events, which the tests look up by the name log and
 * the field text.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

#include "EventRecorder.h"
#include "NamedCases.h"
#include "engine/Director.h"

namespace {

using named::PrintTo;

using testing_support::EventRecorder;

class LogTest : public testing::Test {
protected:
    // The echo switch belongs to the process, not the director, so it is turned off again for the
    // tests that follow.
    void TearDown() override { engine::setLogEcho(false); }
    engine::Director director;
    // Declared after director because it is built from it; it is also destroyed before it.
    EventRecorder events{director};
};

struct LineCase {
    const char* name;
    std::string (*write)();  // logs a line, returns what it should read
};

// Test listings show the case by its name.
class LogLines : public LogTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LogLines, GoToTheSinkFormatted) {
    const std::string expected = GetParam().write();
    const auto lines = events.named("log");
    // Exactly one event, so a long line may not be split.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text("text"), expected);
}

// %f prints six decimals, so 12.5 reads 12.500000. The 5000-character case would be cut short by a
// smaller fixed buffer.
INSTANTIATE_TEST_SUITE_P(Formats, LogLines,
                         testing::Values(LineCase{"Floats",
                                                  [] {
                                                      engine::log("x= %f  y = %f", 12.5, 3.0);
                                                      return std::string(
                                                          "x= 12.500000  y = 3.000000");
                                                  }},
                                         LineCase{"LongerThanAnyBuffer",
                                                  [] {
                                                      const std::string big(5000, 'q');
                                                      engine::log("<%s>", big.c_str());
                                                      return "<" + big + ">";
                                                  }},
                                         LineCase{"PlainText",
                                                  [] {
                                                      engine::log("You pressed back button");
                                                      return std::string("You pressed back button");
                                                  }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LogTest, EchoesToStandardErrorUnlessTurnedOff) {
    engine::setLogEcho(true);
    testing::internal::CaptureStderr();
    engine::log("lang_id%d", 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "lang_id3\n");
    engine::setLogEcho(false);
    testing::internal::CaptureStderr();
    engine::log("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogTest, LinesFromOtherThreadsStayOutOfTheSink) {
    std::thread worker([] { engine::log("from a worker"); });
    // Joining first makes sure the line has been written before the sink is checked.
    worker.join();
    EXPECT_EQ(events.logged("from a worker"), 0);
}

}  // namespace
