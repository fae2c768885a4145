// Records what the game reports through the engine's event sink: writes the JSON Lines trace
// (each line stamped with frame and game time) and keeps the events since the last mark for the
// script's `played` / `called` / `event` / `logged` expectations.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Telemetry.h"

namespace player {

struct Stamp {
    uint64_t frame = 0;
    double time = 0;
};

// One trace line: {"frame":F,"t":T,"ev":EV, ...fields}. Game time is written to the microsecond.
std::string traceLine(const Stamp& stamp, std::string_view event, const engine::Fields& fields);

class Recorder {
public:
    // `clock` stamps every event; the default reads the current director.
    explicit Recorder(std::function<Stamp()> clock = {});
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Starts writing the trace; false (and `error`) when the file cannot be opened.
    bool openTrace(const std::string& path, std::string& error);
    // Ends it; false (and `error`) when some of it could not be written (a full disk): the
    // trace then stops at the first line that failed.
    bool closeTrace(std::string& error);
    void closeTrace();
    // The trace goes to standard output, which then carries nothing else.
    bool writesToStdout() const;
    // What the director's event sink calls.
    void record(std::string_view event, const engine::Fields& fields);
    engine::EventSink sink();

    // Starts a new window for the counts below. The first window starts at launch.
    void mark();
    // Events of the window: all of kind `event`, or those whose `key` field equals `value`.
    int count(std::string_view event) const;
    int count(std::string_view event, std::string_view key, std::string_view value) const;
    // Log lines of the window that contain `text`.
    int countLogged(std::string_view text) const;
    int played(std::string_view sound) const { return count("sound", "name", sound); }
    // Bridge operations by their AdmobHelper name, with or without the "AdmobHelper::" prefix.
    int called(std::string_view op) const;
    // Distinct values of `key` among events of kind `event`, with their counts (for messages).
    std::vector<std::pair<std::string, int>> tally(std::string_view event,
                                                   std::string_view key) const;
    // Keeping the window costs memory on long runs; the monkey turns it off.
    void setKeepWindow(bool keep) { keep_ = keep; }

private:
    // The window holds each distinct event once, with how often it came: a screen that reports
    // the same thing every frame keeps one entry however long a script waits.
    struct Entry {
        std::string event;
        std::vector<std::pair<std::string, std::string>> fields;  // key, text
        int times = 0;
    };
    static const std::string* textOf(const Entry& e, std::string_view key);
    std::function<Stamp()> clock_;
    std::FILE* trace_ = nullptr;
    std::string tracePath_;
    int writeError_ = 0;  // errno of the first write that failed
    std::vector<Entry> window_;
    std::unordered_map<std::string, size_t> entryOf_;  // by event and field texts
    std::string signature_;                            // scratch
    bool keep_ = true;
};

// "AdmobHelper::showVideo" and "showVideo" name the same operation.
std::string_view bareOperation(std::string_view op);

}  // namespace player
