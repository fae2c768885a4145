// A bare director with a 768 by 1024 view, the desktop stand-in for the Java activity, a
// private asset and data directory, and a record of every event the engine reports.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "NamedCases.h"
#include "ScratchDir.h"
#include "desktop/DesktopActivity.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/GLView.h"
#include "engine/Jni.h"
#include "engine/Log.h"
#include "engine/Telemetry.h"
#include "shell/Globals.h"

namespace shelltest {

// Keeps its own copy of what the sink received, so a test can look at it after the call that
// reported it has returned. The readers don't throw: a missing field and a field of another type
// both give the fallback.
struct Event {
    std::string name;
    std::map<std::string, engine::FieldValue> fields;

    std::string text(const std::string& key) const {
        const auto it = fields.find(key);
        if (it == fields.end()) return "";
        const auto* s = std::get_if<std::string>(&it->second);
        return s != nullptr ? *s : "";
    }
    // Takes a double or an int64_t field, so a test needn't know which one the engine reported.
    // The fallback is -1, which a field that really holds -1 can't be told from.
    double number(const std::string& key) const {
        const auto it = fields.find(key);
        if (it == fields.end()) return -1;
        if (const auto* d = std::get_if<double>(&it->second)) return *d;
        if (const auto* i = std::get_if<int64_t>(&it->second)) return double(*i);
        return -1;
    }
    bool flag(const std::string& key) const {
        const auto it = fields.find(key);
        return it != fields.end() && std::holds_alternative<bool>(it->second) &&
               std::get<bool>(it->second);
    }
};

using TempDir = testing_support::ScratchDir;

// A particle definition the engine accepts (no texture: it draws nothing, which is fine here).
inline constexpr std::string_view kTinyParticles =
    "<plist><dict><key>maxParticles</key><integer>4</integer>"
    "<key>particleLifespan</key><real>0.5</real><key>duration</key><real>0.2</real>"
    "</dict></plist>";

// Sets up the globals, view, search path, event sink and bridge before a test body runs. Events
// add up for the whole test, including those reported after the sink is set in the constructor.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        resetGlobals();
        engine::setLogEcho(false);
        director.setOpenGLView(std::make_unique<engine::GLView>("test", engine::Size{768, 1024}));
        director.openGLView()->setDesignResolutionSize(768, 1024,
                                                       engine::ResolutionPolicy::ExactFit);
        director.files().addSearchPath(assets.path());
        director.setEventSink([this](std::string_view name, const engine::Fields& fields) {
            Event e{std::string(name), {}};
            // Should a key occur twice in one event, emplace keeps the first value.
            for (const auto& f : fields) e.fields.emplace(f.key, f.value);
            events.push_back(std::move(e));
        });
        engine::setJniBridge(&activity);
    }
    ~ShellTest() override {
        // The bridge holds a plain pointer to the activity member, so it is cleared here, before
        // the members are destroyed.
        engine::setJniBridge(nullptr);
        resetGlobals();
    }

    void addParticleFiles(std::initializer_list<std::string_view> names) {
        for (auto name : names) assets.write(name, kTinyParticles);
    }
    // Runs frames of 1/60 s until `seconds` of game time have passed.
    void advance(double seconds) {
        // Time is checked before each frame, so the last one may run a little past the target. The
        // 1e-9 keeps a rounding remainder from costing one more frame.
        const double end = director.time() + seconds - 1e-9;
        while (director.time() < end) director.mainLoop(1.0f / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director.mainLoop(1.0f / 60);
    }

    // Gives copies in the order of reporting, so index 0 is the earliest event of that name.
    std::vector<Event> named(std::string_view name) const {
        std::vector<Event> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }
    std::vector<std::string> logs() const {
        std::vector<std::string> out;
        for (const auto& e : named("log")) out.push_back(e.text("text"));
        return out;
    }
    // Matches the whole text of a log event, not a part of it.
    bool logged(std::string_view line) const {
        for (const auto& l : logs())
            if (l == line) return true;
        return false;
    }
    int bridgeCalls(std::string_view op) const {
        int n = 0;
        for (const auto& e : named("bridge"))
            if (e.text("op") == op) ++n;
        return n;
    }

    engine::Director director;
    TempDir assets;
    DesktopActivity activity{{.classPath = AppActivityClassName}};
    std::vector<Event> events;
};

// Test-name generator for tables whose rows carry a `name`.
using ByName = named::ByName;

}  // namespace shelltest
