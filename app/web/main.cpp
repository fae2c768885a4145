// The quillane page's entry: the page (shell.html) calls these once the data is loaded and the
// store's folder is read back from the browser's storage.
//
//   quillane_play(lang, bannerScale, trace)   the game in the canvas, from the animation frame
//   quillane_run_script(folder, name, text, args, fresh)   one script, headless-style; returns
//                                             its exit status
//   quillane_resize(w, h)                     the canvas's pixel size as the page fitted it
//   quillane_back()                           the browser's back
//   quillane_query(what)                      JSON for tests: "state" (the scene, its exposed
//                                             members, the globals), "node NAME" (its box and
//                                             picture) or "store KEY"
//
// What the page must show or keep reaches it through Module hooks: quillaneNote(text) (store
// trouble), quillaneActivity(text) (the stand-in activity's lines, for developers),
// quillaneShare(what) ("photo" or "app"), quillanePersist() (a flush or a saved picture is in
// the data folder),
// quillaneFile(path), quillaneScene(name), quillaneFirstFrame(), quillaneQuit(),
// quillaneOutput(text).
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "player/Json.h"
#include "player/NodeQuery.h"
#include "player/Options.h"
#include "player/Player.h"
#include "player/Script.h"
#include "player/Session.h"
#include "web/WebGame.h"

namespace {

using player::NamedValue;

// The store and the photo live here; the page mounts the browser's storage on it.
constexpr const char kDataDir[] = "/data";
// Assets packed into the page's data file.
constexpr const char kAssetDir[] = "/assets";
// Scripted runs: a fresh folder each, never the player's own data.
constexpr const char kRunsDir[] = "/runs";
constexpr const char kScriptsDir[] = "/scripts";  // included scripts, as the page fetched them

struct Interactive {
    player::Recorder recorder;
    std::unique_ptr<player::WebGame> game;
    bool firstFrame = true;
};
Interactive* interactive = nullptr;

player::WebGame* runningGame = nullptr;

// clang-format off
EM_JS(void, pageHook, (const char* hook, const char* text), {
    const f = Module[UTF8ToString(hook)];
    if (f) f(UTF8ToString(text));
});
EM_JS(int, pageConfirm, (const char* question), {
    return window.confirm(UTF8ToString(question)) ? 1 : 0;
});
EM_JS(void, removeFolder, (const char* path), {
    const remove = (p) => {
        for (const e of FS.readdir(p)) {
            if (e === "." || e === "..") continue;
            const q = p + "/" + e;
            if (FS.isDir(FS.stat(q).mode)) { remove(q); FS.rmdir(q); } else FS.unlink(q);
        }
    };
    const dir = UTF8ToString(path);
    if (FS.analyzePath(dir).exists) remove(dir);
});
// clang-format on

void callPage(const char* hook, const std::string& text) {
    pageHook(hook, text.c_str());
}

const std::string* textField(const engine::Fields& fields, std::string_view key) {
    for (const auto& f : fields)
        if (f.key == key) return std::get_if<std::string>(&f.value);
    return nullptr;
}

// The bridge calls the page answers in the browser's own way.
struct PageShare {
    const char* op;
    const char* what;
};
constexpr PageShare kPageShares[] = {
    {.op = "ShareFb", .what = "photo"},
    {.op = "shareTwitter", .what = "photo"},
    {.op = "shareApp", .what = "app"},
};

// What the page shows of the events: store trouble as notes, the activity's lines for
// developers, shares, scene changes, and the data folder's writes to persist.
engine::EventSink pageSink(engine::EventSink trace) {
    return [trace = std::move(trace)](std::string_view event, const engine::Fields& fields) {
        if (trace) trace(event, fields);
        if (event == "log") {
            const std::string* text = textField(fields, "text");
            if (!text) return;
            if (text->starts_with("[activity]"))
                callPage("quillaneActivity", *text);
            else if (text->starts_with("store:"))
                callPage("quillaneNote", *text);
        } else if (event == "bridge") {
            const std::string* op = textField(fields, "op");
            for (const PageShare& s : kPageShares)
                if (op && *op == s.op) callPage("quillaneShare", s.what);
        } else if (event == "flush") {
            callPage("quillanePersist", "");
        } else if (event == "file") {
            if (const std::string* name = textField(fields, "name")) {
                callPage("quillanePersist", "");
                callPage("quillaneFile", std::string(kDataDir) + "/" + *name);
            }
        } else if (event == "scene") {
            if (const std::string* name = textField(fields, "name"))
                callPage("quillaneScene", *name);
        }
    };
}

player::SessionOptions sessionFrom(const player::Options& o, const std::string& dataDir) {
    player::SessionOptions s;
    s.dataDir = dataDir;
    s.searchPaths = {kAssetDir};
    s.language = o.lang.empty() ? "en" : o.lang;
    s.bannerScale = o.bannerScale.value_or(1.0f);
    s.seed = o.seed.value_or(1);
    if (o.textureBudgetMiB) s.textureBudget = size_t(*o.textureBudgetMiB) << 20;
    return s;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool askInPage(const std::string& question) {
    return pageConfirm(question.c_str()) != 0;
}

std::string stateJson() {
    player::JsonWriter w;
    w.beginObject();
    if (runningGame) {
        engine::Director& d = runningGame->backend().director();
        w.key("scene").value(runningGame->sceneClass());
        w.key("frame").value(uint64_t(d.frameCount()));
        w.key("time").value(d.time());
        w.key("background").value(runningGame->inBackground());
        w.key("frame_cost_ms").value(runningGame->backend().frameCostMs());
        w.key("renderer").value(runningGame->backend().rendererName());
        w.key("problem").value(runningGame->backend().drawProblem());
        auto members = [&w](const char* key, const std::vector<NamedValue>& values) {
            w.key(key).beginObject();
            for (const NamedValue& v : values) {
                w.key(v.name);
                std::visit([&w](const auto& x) { w.value(x); }, v.value);
            }
            w.endObject();
        };
        members("state", runningGame->state());
        members("globals", runningGame->globals());
    }
    w.endObject();
    return w.take();
}

std::string nodeJson(const std::string& name) {
    engine::Node* node =
        runningGame ? player::findNode(runningGame->runningScene(), name) : nullptr;
    if (!node) return "null";
    const engine::Rect box = player::worldBoundingBox(*node);
    player::JsonWriter w;
    w.beginObject();
    w.key("x").value(box.origin.x).key("y").value(box.origin.y);
    w.key("w").value(box.size.width).key("h").value(box.size.height);
    w.key("visible").value(player::shownOnScreen(*node));
    w.key("texture").value(player::textureOf(*node));
    w.endObject();
    return w.take();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int quillane_play(const char* args) {
    if (interactive) return 0;
    const player::ParsedOptions parsed = player::parseOptions(words(args));
    if (!parsed.error.empty()) {
        callPage("quillaneNote", parsed.error);
        return player::kExitUsage;
    }
    engine::setLogEcho(false);          // the trace has every line; the page shows the notes
    auto* session = new Interactive();  // lives as long as the page
    interactive = session;
    std::string error;
    if (!parsed.options.trace.empty() && !session->recorder.openTrace(parsed.options.trace, error))
        engine::log("%s", error.c_str());
    session->game = std::make_unique<player::WebGame>(
        sessionFrom(parsed.options, kDataDir), session->recorder, /*scripted=*/false,
        player::WebHooks{.askYesNo = askInPage,
                         .quit =
                             [] {
                                 interactive->game->backend().stopLoop();
                                 callPage("quillaneQuit", "");
                             },
                         .sink = pageSink(session->recorder.sink())});
    runningGame = session->game.get();
    backends::WebBackend& backend = session->game->backend();
    if (!session->game->launch(error)) {
        callPage("quillaneNote", error);
        return player::kExitUsage;
    }
    backend.setAfterFrame([session] {
        if (!session->firstFrame) return;
        session->firstFrame = false;
        callPage("quillaneFirstFrame", "");
    });
    backend.startLoop();
    return 0;
}

// `args` are the script's "# args:" options, `name` names it in messages. The run's folder is
// /runs/FOLDER: its data folder, trace.jsonl and whatever the script writes there; scripts run
// one after the other in one folder share their data (# data-from:).
EMSCRIPTEN_KEEPALIVE int quillane_run_script(const char* folder, const char* name, const char* text,
                                             const char* args, int freshData) {
    if (interactive) return player::kExitUsage;
    auto report = [](int code, const std::string& message) {
        std::printf("%s\n", message.c_str());
        callPage("quillaneOutput", message);
        return code;
    };
    const player::ParsedOptions parsed = player::parseOptions(words(args));
    if (!parsed.error.empty()) return report(player::kExitUsage, "quillane: " + parsed.error);
    // The page puts the scripts a script includes under kScriptsDir before it runs.
    const player::ParseResult script =
        player::parseScript(text, [](const std::string& file) -> std::optional<std::string> {
            std::ifstream in(std::string(kScriptsDir) + "/" + file, std::ios::binary);
            if (!in) return std::nullopt;
            std::ostringstream s;
            s << in.rdbuf();
            return s.str();
        });
    if (script.error) {
        const std::string where = script.error->script.empty() ? name : script.error->script;
        return report(player::kExitUsage, where + ":" + std::to_string(script.error->line) + ": " +
                                              script.error->text +
                                              "\n  error: " + script.error->message);
    }
    const std::string dir = std::string(kRunsDir) + "/" + folder;
    if (freshData) removeFolder(dir.c_str());
    player::SessionOptions session = sessionFrom(parsed.options, dir + "/data");
    std::string error;
    session.missingMethods = player::missingMethodsFrom(parsed.options.missingJavaMethods, error);
    if (!error.empty()) return report(player::kExitUsage, "quillane: " + error);

    player::Recorder recorder;
    engine::setLogEcho(false);
    player::WebGame game(session, recorder, /*scripted=*/true);
    if (!recorder.openTrace(dir + "/trace.jsonl", error)) return report(player::kExitUsage, error);
    runningGame = &game;
    if (!game.launch(error)) {
        runningGame = nullptr;
        return report(player::kExitUsage, "quillane: " + error);
    }
    player::Player p(game, recorder, {.scriptName = name, .outputDir = dir});
    player::Outcome outcome = p.run(script.script);
    runningGame = nullptr;
    if (outcome.ok())
        outcome.message = std::string(name) + ": passed (" +
                          std::to_string(script.script.commands.size()) + " commands)";
    return report(outcome.exitCode, outcome.message);
}

EMSCRIPTEN_KEEPALIVE void quillane_resize(int width, int height) {
    if (interactive) interactive->game->backend().setCanvasSize(width, height);
}

EMSCRIPTEN_KEEPALIVE void quillane_back() {
    if (interactive) interactive->game->backend().backKey();
}

// The answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* quillane_query(const char* what) {
    static std::string answer;
    const std::string q = what;
    if (q.starts_with("node ")) {
        answer = nodeJson(q.substr(5));
    } else if (q.starts_with("store ")) {
        answer =
            runningGame
                ? std::to_string(runningGame->backend().director().store().getInteger(q.substr(6)))
                : "null";
    } else {
        answer = stateJson();
    }
    return answer.c_str();
}

}  // extern "C"

int main() {
    // The page starts the game or a script; the runtime stays up after main returns.
    return 0;
}
