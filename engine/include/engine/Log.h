// The debug log. Every line also goes to the director's event sink as a "log" event.
#pragma once

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether log lines are echoed to standard error (default true).
void setLogEcho(bool echo);

}  // namespace engine
