/*
 * Checks that recorded input becomes a script which plays the same session again. One test hands
 * events to InputRecorder directly and compares the script text. The other opens a real window,
 * lets a Person thread push SDL events while runWindow holds the test's thread, then runs the
 * binary headless on the recorded script and compares both traces line by line. The window's trace
 * file is also how the Person learns which screen has come up, so it must be open before the
 * thread starts.
 */
#include "player/InputRecorder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Input.h"
#include "engine/Log.h"
#include "player/Script.h"
#include "player/Session.h"

namespace player {
namespace {

namespace fs = std::filesystem;

// The process id keeps tests that run side by side from sharing files.
std::string scratch(const std::string& name) {
    return testing::TempDir() + "quillane-record-" + std::to_string(getpid()) + "-" + name;
}

// A file that cannot be opened reads as "", which waitFor simply takes as no lines yet.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Empty text gives no lines. A last line without its newline is returned too, so a file still
// being written may end in a partial line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

engine::Fields touch(const char* phase, double x, double y) {
    return {{"phase", std::string(phase)}, {"x", x}, {"y", y}};
}

// What the window hears becomes script lines after the frames that ran before each.
TEST(InputRecorderTest, WritesEachInputAfterItsFrames) {
    const std::string path = scratch("unit.qs");
    InputRecorder input;
    std::string error;
    ASSERT_TRUE(input.open(path, "--lang en --seed 3", error)) << error;
    // The last argument is the number of frames run so far. The launch itself leaves no line in
    // the script.
    input.observe("lifecycle", {{"state", std::string("launch")}}, 0);
    // Float values widened to double: 200.1f is not exactly 200.1, yet the script must say 200.1.
    input.observe("touch", touch("began", double(100.25f), double(200.1f)), 12);
    input.observe("touch", touch("moved", 101, 201), 12);
    // A log is not input: it writes nothing and does not split the wait, so the next line is
    // "frames 2" (14 - 12).
    input.observe("log", {{"text", std::string("x= 1 y = 2")}}, 13);
    input.observe("touch", touch("ended", 102, 202), 14);
    input.observe("key", {{"code", int64_t{engine::KeyBack}}}, 20);
    // The skipped key leaves the count at 20, so the next wait is 30 - 20 = 10 frames.
    input.observe("key", {{"code", int64_t{42}}}, 21);  // no key of the script
    input.observe("lifecycle", {{"state", std::string("background")}}, 30);
    input.observe("lifecycle", {{"state", std::string("foreground")}}, 30);
    input.observe("touch", touch("cancelled", 5, 6), 31);
    // Closing writes the frames after the last input: 90 - 31 = 59.
    input.close(90);

    const auto lines = linesOf(readAll(path));
    // Three header lines come first; without this check begin() + 3 below could pass the end.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "# args: --lang en --seed 3");
    const std::vector<std::string> commands(lines.begin() + 3, lines.end());
    EXPECT_EQ(commands, (std::vector<std::string>{"frames 12", "down 100.25 200.1", "move 101 201",
                                                  "frames 2", "up 102 202", "frames 6", "key back",
                                                  "frames 10", "background", "foreground",
                                                  "frames 1", "cancel 5 6", "frames 59"}));
    // What it wrote is a script the player reads.
    EXPECT_FALSE(parseScript(readAll(path)).error);
    fs::remove(path);
}

// --- a window session under a virtual display (ctest runs it under xvfb-run) ----------------

// A person at the window: SDL events pushed from another thread, at times of their own. It
// watches the window's trace (written line by line) to see the window's size and the screens.
class Person {
public:
    explicit Person(std::string trace) : trace_(std::move(trace)) {}
    void start() {
        thread_ = std::thread([this] { play(); });
    }
    // Destroying a std::thread that is still joinable ends the program, so a started thread is
    // waited for, also when an ASSERT leaves the test early.
    ~Person() {
        if (thread_.joinable()) thread_.join();
    }

private:
    static void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    // The first trace line holding `text` (after `skip` earlier ones); "" after a minute.
    std::string waitFor(const std::string& text, int skip = 0) const {
        // 3000 tries with 20 ms between them make the minute. The whole trace is read afresh at
        // each try.
        for (int tries = 0; tries < 3000; ++tries, pause(20)) {
            int seen = 0;
            for (const auto& line : linesOf(readAll(trace_))) {
                // seen grows on matching lines alone, because && stops before it on the others:
                // skip = 1 returns the second match.
                if (line.find(text) != std::string::npos && seen++ == skip) return line;
            }
        }
        return "";
    }
    // Design points count y upwards from the bottom of a 1024-point screen, pixels downwards from
    // the top. At scale 0.75, (300, 500) becomes (225, 393).
    SDL_Point pixel(float x, float y) const { return {int(x * scale_), int((1024 - y) * scale_)}; }
    void mouse(Uint32 type, float x, float y) const {
        const SDL_Point p = pixel(x, y);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x;
            e.motion.y = p.y;
            // Marks the motion as a drag with the left button held.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        SDL_PushEvent(&e);
    }
    static void push(Uint32 type, Uint8 windowEvent = 0, SDL_Keycode key = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        // SDL_Event is a union whose members share storage, so the key is filled in for key events
        // alone.
        if (type == SDL_KEYUP) e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    void play() {
        // "window 576x768, renderer software": design points at 576 / 768 of a pixel.
        const std::string size = waitFor("renderer");
        // Used if the window's line never shows up or has no size: the scale is then 1.
        int width = 768, height = 1024;
        if (const size_t at = size.find("window "); at != std::string::npos) {
            std::sscanf(size.c_str() + at, "window %dx%d", &width, &height);
        }
        scale_ = float(width) / 768;
        pause(500);
        mouse(SDL_MOUSEBUTTONDOWN, 300, 500);
        // Four moves, from (320, 490) to (380, 460); the button is released at the last point.
        for (int k = 1; k <= 4; ++k) {
            pause(30);
            mouse(SDL_MOUSEMOTION, float(300 + 20 * k), float(500 - 10 * k));
        }
        mouse(SDL_MOUSEBUTTONUP, 380, 460);
        pause(300);
        // Minimizing and restoring are expected in the script as "background" and "foreground".
        push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
        pause(400);
        push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
        // The main menu's play button, then the back key on the hub.
        waitFor("\"name\":\"HelloWorld\"");
        pause(300);
        mouse(SDL_MOUSEBUTTONDOWN, 675, 380);
        pause(40);
        mouse(SDL_MOUSEBUTTONUP, 675, 380);
        waitFor("\"name\":\"level_screen\"");
        pause(500);
        push(SDL_KEYUP, 0, SDLK_ESCAPE);
        // The menu's first line in the trace is from before the hub; skipping it waits for the
        // return to the menu.
        waitFor("\"name\":\"HelloWorld\"", 1);
        pause(300);
        // Closes the window session, so that runWindow can return to the test.
        push(SDL_QUIT);
    }

    std::string trace_;
    float scale_ = 1;
    std::thread thread_;
};

// The one line only a window writes: its size and renderer.
bool windowOnly(const std::string& line) {
    return line.find("\"ev\":\"log\"") != std::string::npos &&
           line.find("renderer") != std::string::npos;
}

// Both traces pass through this filter, since a headless run has no window line to match.
std::vector<std::string> traceOf(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& line : linesOf(readAll(path))) {
        if (!windowOnly(line)) out.push_back(line);
    }
    return out;
}

// Starts from an emptied data folder, so files of an earlier run cannot change the trace. The seed
// must agree with the "--seed 3" given to the recorder, which is what the replay uses.
SessionOptions sessionIn(const std::string& dataDir) {
    fs::remove_all(dataDir);
    SessionOptions o;
    o.dataDir = dataDir;
    o.searchPaths = assetSearchPaths("");
    o.seed = 3;
    return o;
}

TEST(RecordedWindowSession, ReplaysHeadlessToTheSameTrace) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    engine::setLogEcho(false);
    const std::string script = scratch("session.qs");
    const std::string windowTrace = scratch("window.jsonl");
    const std::string replayTrace = scratch("replay.jsonl");
    std::string error;
    {
        Recorder recorder;
        ASSERT_TRUE(recorder.openTrace(windowTrace, error)) << error;
        InputRecorder input;
        ASSERT_TRUE(input.open(script, "--seed 3", error)) << error;
        // Declared last in this block, so its thread is joined before the recorders it depends on
        // are destroyed. All three are gone when the files are read below.
        Person person(windowTrace);
        person.start();
        const WindowResult r = runWindow(sessionIn(scratch("window-data")), recorder, &input);
        ASSERT_FALSE(r.noWindow);
        EXPECT_EQ(r.exitCode, 0);
    }
    const std::string text = readAll(script);
    for (const char* verb :
         {"\ndown ", "\nmove ", "\nup ", "\nbackground\n", "\nforeground\n", "\nkey back\n"}) {
        EXPECT_NE(text.find(verb), std::string::npos) << verb << " missing in\n" << text;
    }
    // The replay: the binary, headless, with the options of the script's header.
    std::string args;
    // The replay takes its options from the script itself, which tests the header as well; 8 is
    // the length of "# args: ".
    for (const auto& line : linesOf(text)) {
        if (line.starts_with("# args: ")) args = line.substr(8);
    }
    const std::string replayData = scratch("replay-data");
    // The replay needs an empty data folder too, as the window session had.
    fs::remove_all(replayData);
    const std::string command = std::string(QUILLANE_BINARY) + " --script " + script + " --trace " +
                                replayTrace + " --data-dir " + replayData + " " + args +
                                " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto window = traceOf(windowTrace), replay = traceOf(replayTrace);
    // Two nearly empty traces would also be equal, so a real session's length is asked for first.
    EXPECT_GT(window.size(), 100u);
    // Equal sizes keep replay[i] in range in the loop.
    ASSERT_EQ(window.size(), replay.size());
    for (size_t i = 0; i < window.size(); ++i) {
        ASSERT_EQ(window[i], replay[i]) << "trace line " << i + 1;
    }
    // The session went to the hub and back.
    EXPECT_NE(readAll(windowTrace).find("\"name\":\"level_screen\""), std::string::npos);
    for (const auto& p : {script, windowTrace, replayTrace, replayData, scratch("window-data")}) {
        fs::remove_all(p);
    }
}

}  // namespace
}  // namespace player
