/*
 * Translates game events into lines of the player's script language and turns the frames between
 * them into "frames N" commands. Data goes from observe(), which drops events the script has no
 * use for, to write(), which puts the frame gap before the command and flushes. The two share one
 * running count of the frames already written, and close() uses it to add the frames after the
 * last command. open() has to succeed first: without a file, write() and close() return at once.
 */
#include "player/InputRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/Input.h"
#include "player/Json.h"

namespace player {

namespace {

// The first entry with this key wins, and entries with a null key are passed over. The pointer
// leads into `fields`, so it must not outlive them.
const engine::FieldValue* field(const engine::Fields& fields, std::string_view key) {
    for (const auto& f : fields) {
        if (f.key && key == f.key) return &f.value;
    }
    return nullptr;
}

std::string textOf(const engine::Fields& fields, std::string_view key) {
    const auto* v = field(fields, key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : "";
}

// Takes either number type the field may hold. A missing field or one of another type counts as 0,
// so callers can't tell it from a real 0.
double numberOf(const engine::Fields& fields, std::string_view key) {
    const auto* v = field(fields, key);
    if (!v) return 0;
    if (const auto* d = std::get_if<double>(v)) return *d;
    if (const auto* i = std::get_if<int64_t>(v)) return double(*i);
    return 0;
}

struct PhaseVerb {
    std::string_view phase;  // as the "touch" event names it
    std::string_view verb;
};
constexpr PhaseVerb kPhases[] = {
    {.phase = "began", .verb = "down"},
    {.phase = "moved", .verb = "move"},
    {.phase = "ended", .verb = "up"},
    {.phase = "cancelled", .verb = "cancel"},
};

}  // namespace

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

bool InputRecorder::open(const std::string& path, const std::string& args, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fprintf(file_,
                 "# Played in the window and recorded with --record; a headless --script run\n"
                 "# from the same data folder, with these options, replays it.\n"
                 "# args: %s\n",
                 args.c_str());
    std::fflush(file_);
    return true;
}

void InputRecorder::write(const std::string& line, uint64_t frame) {
    if (!file_) return;
    std::string out;
    // With 10 frames written and an event at frame 14, "frames 4" goes before the command. A
    // second event at frame 14 gets no such line, as both belong to the same moment.
    if (frame > written_) out = "frames " + std::to_string(frame - written_) + "\n";
    written_ = std::max(written_, frame);
    out += line + "\n";
    std::fwrite(out.data(), 1, out.size(), file_);
    // A crash must not lose what came before it.
    std::fflush(file_);
    ++commands_;
}

void InputRecorder::observe(std::string_view event, const engine::Fields& fields, uint64_t frame) {
    if (event == "touch") {
        const std::string phase = textOf(fields, "phase");
        for (const auto& p : kPhases) {
            if (p.phase != phase) continue;
            // The design point exactly as the game got it: the shortest text reads back the same.
            write(std::string(p.verb) + " " + formatNumber(float(numberOf(fields, "x"))) + " " +
                      formatNumber(float(numberOf(fields, "y"))),
                  frame);
        }
    } else if (event == "key" && numberOf(fields, "code") == engine::KeyBack) {
        write("key back", frame);
    } else if (event == "lifecycle") {
        const std::string state = textOf(fields, "state");
        // Other lifecycle states have no command here and leave the script as it is.
        if (state == "background" || state == "foreground") write(state, frame);
    }
}

void InputRecorder::close(uint64_t frame) {
    if (!file_) return;
    if (frame > written_) {
        const std::string out = "frames " + std::to_string(frame - written_) + "\n";
        std::fwrite(out.data(), 1, out.size(), file_);
    }
    std::fclose(file_);
    // Keeps the destructor from closing the same handle again, and makes isOpen() false.
    file_ = nullptr;
}

}  // namespace player
