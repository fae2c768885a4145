#include "player/Main.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/Files.h"
#include "engine/Log.h"
#include "player/Demo.h"
#include "player/InputRecorder.h"
#include "player/Json.h"
#include "player/Monkey.h"
#include "player/Options.h"
#include "player/Player.h"
#include "player/Session.h"

namespace player {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kDefaultSeed = 1;
// Where a plain run without a display leaves the tour, next to the build's app/ folder.
constexpr const char kDemoFolder[] = "demo";

int usageError(const std::string& message) {
    std::fprintf(stderr, "quillane: %s\n%s", message.c_str(), usage().c_str());
    return kExitUsage;
}

// Standard output carries the trace when it is asked for there.
bool traceOnStdout = false;

int report(const Outcome& o) {
    if (!o.message.empty()) {
        std::fprintf(o.ok() && !traceOnStdout ? stdout : stderr, "%s\n", o.message.c_str());
    }
    return o.exitCode;
}

// Notices about how the run goes; standard output carries only the trace when asked.
FILE* noticeStream() {
    return traceOnStdout ? stderr : stdout;
}

// Empty when the script was read, else why not.
std::string readScript(const std::string& path, std::string& text) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return std::cin.bad() ? "standard input could not be read" : "";
    }
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "it is a folder";
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return errno != 0 ? std::strerror(errno) : "it cannot be opened";
    // An empty file is a script of no commands, as empty standard input is.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return "it could not be read to its end";
    return "";
}

// The options a replay of a recorded window session needs, as a script's "# args:" line.
std::string replayArgs(const Options& o, const SessionOptions& session) {
    const auto word = [](const std::string& w) {
        return w.find_first_of(" \t\"") == std::string::npos ? w : "\"" + w + "\"";
    };
    std::string args = "--lang " + session.language + " --seed " + std::to_string(session.seed);
    if (o.bannerScale) args += " --banner-scale " + formatNumber(*o.bannerScale);
    if (!o.missingJavaMethods.empty())
        args += " --missing-java-methods " + word(o.missingJavaMethods);
    if (!o.assets.empty()) args += " --assets " + word(o.assets);
    return args;
}

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

std::string defaultDemoDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return kDemoFolder;
    return (exe.parent_path().parent_path() / kDemoFolder).string();
}

// The game plays on without a usable data folder, but nothing it keeps would last: said once,
// when the game is about to start.
bool dataDirChecked = false;
void warnIfDataDirUnusable(const std::string& dir) {
    if (dataDirChecked) return;
    dataDirChecked = true;
    if (const std::string why = engine::probeWritableDir(dir); !why.empty()) {
        std::fprintf(stderr,
                     "quillane: the data folder '%s' cannot be used (%s): the store and the "
                     "photo will not be kept\n",
                     dir.c_str(), why.c_str());
    }
}

// Runs `body` on a launched headless game.
template <class Body>
int headless(const SessionOptions& session, Recorder& recorder, Body body) {
    warnIfDataDirUnusable(session.dataDir);
    engine::setLogEcho(false);  // the trace has every line
    HeadlessGame game(session, recorder);
    std::string error;
    if (!game.launch(error)) {
        std::fprintf(stderr, "quillane: %s\n", error.c_str());
        return kExitUsage;
    }
    return report(body(game));
}

int runDemoHeadless(const SessionOptions& session, Recorder& recorder, const std::string& dir) {
    return headless(session, recorder,
                    [&](HeadlessGame& game) { return runDemo(game, recorder, dir); });
}

// The run the options ask for, with the trace open.
int play(const Options& o, const SessionOptions& session, Recorder& recorder) {
    std::string error;
    if (!o.script.empty()) {
        const std::string name = o.script == "-" ? "<stdin>" : o.script;
        std::string text;
        if (const std::string why = readScript(o.script, text); !why.empty())
            return usageError("cannot read the script " + name + ": " + why);
        // Included scripts are found beside the script itself (stdin: in the working folder).
        const std::filesystem::path folder = o.script == "-"
                                                 ? std::filesystem::path()
                                                 : std::filesystem::path(o.script).parent_path();
        const ParseResult script =
            parseScript(text, [&](const std::string& file) -> std::optional<std::string> {
                std::string included;
                if (file == "-" || !readScript((folder / file).string(), included).empty())
                    return std::nullopt;
                return included;
            });
        if (script.error) {
            const std::string& where = script.error->script.empty() ? name : script.error->script;
            std::fprintf(stderr, "%s:%d: %s\n  error: %s\n", where.c_str(), script.error->line,
                         script.error->text.c_str(), script.error->message.c_str());
            return kExitUsage;
        }
        return headless(session, recorder, [&](HeadlessGame& game) {
            Player player(game, recorder, {.scriptName = name});
            Outcome outcome = player.run(script.script);
            if (outcome.ok()) {
                outcome.message = name + ": passed (" +
                                  std::to_string(script.script.commands.size()) + " commands)";
            }
            return outcome;
        });
    }
    if (o.monkey) {
        return headless(session, recorder, [&](HeadlessGame& game) {
            return runMonkey(game, recorder,
                             {.events = *o.monkey,
                              .seed = session.seed,
                              .screens = knownScreens(),
                              .guided = o.guided});
        });
    }
    if (!o.demo.empty()) return runDemoHeadless(session, recorder, o.demo);

    if (!hasDisplay()) {
        if (!o.record.empty()) std::fprintf(stderr, "quillane: no display, nothing recorded\n");
        std::fprintf(noticeStream(),
                     "quillane: no display; running the demo tour headless instead\n");
        return runDemoHeadless(session, recorder, defaultDemoDir());
    }
    InputRecorder input;
    if (!o.record.empty() && !input.open(o.record, replayArgs(o, session), error)) {
        return usageError(error);
    }
    warnIfDataDirUnusable(session.dataDir);
    const WindowResult window = runWindow(session, recorder, input.isOpen() ? &input : nullptr);
    if (window.noWindow && !o.record.empty()) {
        std::remove(o.record.c_str());  // nothing was played
        std::fprintf(stderr, "quillane: no window, nothing recorded\n");
    }
    if (window.noWindow) {
        std::fprintf(noticeStream(),
                     "quillane: no window could be opened; running the demo tour "
                     "headless instead\n");
        return runDemoHeadless(session, recorder, defaultDemoDir());
    }
    return window.exitCode;
}

}  // namespace

int runMain(int argc, char** argv) {
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return usageError(parsed.error);
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return kExitOk;
    }

    // The option exists to find pictures: a wrong path is a mistake, not an empty search.
    if (std::error_code ec; !o.assets.empty() && !fs::is_directory(o.assets, ec))
        return usageError("--assets: '" + o.assets + "' is not a folder");
    SessionOptions session;
    session.dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;

    session.searchPaths = assetSearchPaths(o.assets);
    session.language = o.lang.empty() ? languageFromEnvironment() : o.lang;
    session.bannerScale = o.bannerScale.value_or(1.0f);
    session.seed = o.seed.value_or(kDefaultSeed);
    if (o.textureBudgetMiB) session.textureBudget = size_t(*o.textureBudgetMiB) << 20;
    // Drawing every frame costs most of a headless frame; it is only wanted to check that the
    // pictures come out the same.
    const char* everyFrame = std::getenv("QUILLANE_DRAW_EVERY_FRAME");
    session.drawEveryFrame = everyFrame && *everyFrame && std::string(everyFrame) != "0";
    if (!o.javaActivity.empty()) session.jvmClassPath = o.javaActivity.substr(4);
    std::string error;
    session.missingMethods = missingMethodsFrom(o.missingJavaMethods, error);
    if (!error.empty()) return usageError(error);

    Recorder recorder;
    traceOnStdout = o.trace == "-";
    dataDirChecked = false;
    if (!o.trace.empty() && !recorder.openTrace(o.trace, error)) return usageError(error);

    const int code = play(o, session, recorder);
    // A trace cut short would pass for the whole run.
    if (!recorder.closeTrace(error)) {
        std::fprintf(stderr, "quillane: %s\n", error.c_str());
        return code == kExitOk ? kExitFailed : code;
    }
    return code;
}

}  // namespace player
