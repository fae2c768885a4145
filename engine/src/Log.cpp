/*
 * Formats a line, echoes it to stderr if enabled, and passes it to the Director's event sink when
 * called on the main thread.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Director.h"

namespace engine {

namespace {
std::atomic<bool> echo{true};
}

void setLogEcho(bool on) {
    echo.store(on);
}

void log(const char* format, ...) {
    if (!format) return;
    char small[512];
    std::string large;
    std::string_view text;

    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass for long text needs its own copy.
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) {
        // Formatting failed, so the raw format string is logged rather than nothing.
        text = format;
    } else if (static_cast<size_t>(n) < sizeof small) {
        text = std::string_view(small, static_cast<size_t>(n));
    } else {
        // One extra byte takes the terminator: a 600-character line needs 601 bytes, and the
        // string is then cut back to 600.
        large.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(large.data(), large.size(), format, again);
        large.resize(static_cast<size_t>(n));
        text = large;
    }
    va_end(again);

    if (echo.load()) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    // The sink belongs to the main thread; lines from other threads only go to stderr.
    Director* d = Director::current();
    if (d && d->onMainThread() && d->hasEventSink()) d->emit("log", {{"text", std::string(text)}});
}

}  // namespace engine
