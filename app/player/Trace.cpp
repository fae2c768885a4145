/*
 * Turns engine events into JSON lines of a trace and into counted entries that can be queried.
 * record() is the way in, directly or through the function that sink() returns: it writes the line
 * while a trace is open and has not failed, then merges the event into window_, unless keeping is
 * off. entryOf_ maps an event's signature to its index in window_, so mark() must empty both
 * together. The counting methods scan window_ and add up the times of matching entries; opening or
 * closing a trace leaves the window alone.
 */
#include "player/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/Director.h"
#include "player/Json.h"

namespace player {

namespace {

// Keeps the field's own JSON type. The last branch assumes a bool and std::get throws on anything
// else, so a new alternative in FieldValue needs a branch here and in fieldText().
void writeField(JsonWriter& w, const engine::FieldValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) {
        w.value(std::string_view(*s));
    } else if (const auto* d = std::get_if<double>(&v)) {
        w.value(*d);
    } else if (const auto* i = std::get_if<int64_t>(&v)) {
        w.value(*i);
    } else {
        w.value(std::get<bool>(v));
    }
}

// The form in which the window stores and compares values: an integer 3 and the text "3" become
// equal, and a bool is matched as "true" or "false".
std::string fieldText(const engine::FieldValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return formatNumber(*d);
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return std::get<bool>(v) ? "true" : "false";
}

// Asks for the director at each call, so a Recorder holds no reference to one.
Stamp directorClock() {
    auto& d = engine::director();
    return {.frame = d.frameCount(), .time = d.time()};
}

}  // namespace

// The result is a view into the argument's characters and must not outlive them. A name shorter
// than the prefix comes back unchanged, as substr() clips.
std::string_view bareOperation(std::string_view op) {
    constexpr std::string_view prefix = "AdmobHelper::";
    if (op.substr(0, prefix.size()) == prefix) op.remove_prefix(prefix.size());
    return op;
}

std::string traceLine(const Stamp& stamp, std::string_view event, const engine::Fields& fields) {
    JsonWriter w;
    w.beginObject();
    w.key("frame").value(stamp.frame);
    // A time of 1/60 s is written as 0.016667.
    w.key("t").value(std::round(stamp.time * 1e6) / 1e6);
    w.key("ev").value(event);
    for (const auto& f : fields) {
        // A null key is written as an empty one, since a null pointer cannot become a string; the
        // window skips such fields.
        w.key(f.key ? f.key : "");
        writeField(w, f.value);
    }
    w.endObject();
    return w.take();
}

Recorder::Recorder(std::function<Stamp()> clock)
    : clock_(clock ? std::move(clock) : std::function<Stamp()>(directorClock)) {}

Recorder::~Recorder() {
    // An error found here is dropped; a caller that wants to know must call closeTrace(error)
    // first.
    closeTrace();
}

bool Recorder::openTrace(const std::string& path, std::string& error) {
    // Ends an earlier trace, whose write error, if it had one, is not reported here.
    closeTrace();
    trace_ = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    if (!trace_) {
        error = "cannot write the trace " + path + ": " + std::strerror(errno);
        return false;
    }
    // Worded to fit after "the trace " in the message of closeTrace().
    tracePath_ = path == "-" ? "on standard output" : path;
    writeError_ = 0;
    return true;
}

bool Recorder::writesToStdout() const {
    return trace_ == stdout;
}

void Recorder::closeTrace() {
    std::string ignored;
    closeTrace(ignored);
}

bool Recorder::closeTrace(std::string& error) {
    if (!trace_) return true;
    // Cleared first because a failing stdio call need not set errno; a failure that leaves it 0 is
    // reported as EIO.
    errno = 0;
    // Standard output is flushed but left open, since the process may still use it.
    const bool closed = trace_ == stdout ? std::fflush(stdout) == 0 : std::fclose(trace_) == 0;
    // An earlier failure in record() is kept, as it is the one that cut the trace short.
    if (!closed && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
    // Dropped even after a failure, because a stream may not be used again once fclose has been
    // called. A second close then returns true.
    trace_ = nullptr;
    if (writeError_ == 0) return true;
    error =
        "the trace " + tracePath_ + " could not be written whole: " + std::strerror(writeError_);
    return false;
}

void Recorder::record(std::string_view event, const engine::Fields& fields) {
    // After the first failed write no more lines are tried, but counting below goes on.
    if (trace_ && writeError_ == 0) {
        const std::string line = traceLine(clock_(), event, fields) + "\n";
        errno = 0;
        // Flushed line by line: a crash or sanitizer abort must not lose the lines before it.
        if (std::fwrite(line.data(), 1, line.size(), trace_) != line.size() ||
            std::fflush(trace_) != 0)
            writeError_ = errno != 0 ? errno : EIO;
    }
    if (!keep_) return;
    // Only the texts of keyed fields are ever asked about: events alike in those are one entry.
    signature_.assign(event);
    for (const auto& f : fields) {
        if (!f.key) continue;
        // The separators keep neighbouring texts apart: key "a" with "bc" and key "ab" with "c"
        // would otherwise give the same signature.
        signature_ += '\x1f';
        signature_ += f.key;
        signature_ += '\x1e';
        signature_ += fieldText(f.value);
    }
    // window_.size() is the index the new entry will get, so it must be pushed before anything
    // else changes window_. A known signature keeps its old index.
    const auto [it, added] = entryOf_.try_emplace(signature_, window_.size());
    if (added) {
        Entry e{.event = std::string(event)};
        for (const auto& f : fields)
            if (f.key) e.fields.emplace_back(f.key, fieldText(f.value));
        window_.push_back(std::move(e));
    }
    // A new entry starts at 0, so this counts the first occurrence as well as the repeats.
    ++window_[it->second].times;
}

engine::EventSink Recorder::sink() {
    return [this](std::string_view event, const engine::Fields& fields) { record(event, fields); };
}

void Recorder::mark() {
    window_.clear();
    entryOf_.clear();
}

// The pointer leads into the entry and is good only until the window changes. With a repeated key,
// the first field wins.
const std::string* Recorder::textOf(const Entry& e, std::string_view key) {
    for (const auto& [k, text] : e.fields)
        if (k == key) return &text;
    return nullptr;
}

int Recorder::count(std::string_view event) const {
    int n = 0;
    for (const auto& e : window_) n += e.event == event ? e.times : 0;
    return n;
}

int Recorder::count(std::string_view event, std::string_view key, std::string_view value) const {
    int n = 0;
    for (const auto& e : window_) {
        if (e.event != event) continue;
        const auto* v = textOf(e, key);
        n += v && *v == value ? e.times : 0;
    }
    return n;
}

// An empty `text` matches each log event that has a "text" field.
int Recorder::countLogged(std::string_view text) const {
    int n = 0;
    for (const auto& e : window_) {
        if (e.event != "log") continue;
        const auto* v = textOf(e, "text");
        n += v && v->find(text) != std::string::npos ? e.times : 0;
    }
    return n;
}

int Recorder::called(std::string_view op) const {
    const std::string_view wanted = bareOperation(op);
    int n = 0;
    for (const auto& e : window_) {
        if (e.event != "bridge") continue;
        const auto* v = textOf(e, "op");
        n += v && bareOperation(*v) == wanted ? e.times : 0;
    }
    return n;
}

// Sorted by value through the map. Bridge operations are merged under their bare name:
// "AdmobHelper::showVideo" twice and "showVideo" once give showVideo with 3. Events without the
// key are left out.
std::vector<std::pair<std::string, int>> Recorder::tally(std::string_view event,
                                                         std::string_view key) const {
    std::map<std::string, int> counts;
    for (const auto& e : window_) {
        if (e.event != event) continue;
        const auto* v = textOf(e, key);
        if (!v) continue;
        counts[event == "bridge" ? std::string(bareOperation(*v)) : *v] += e.times;
    }
    return {counts.begin(), counts.end()};
}

}  // namespace player
