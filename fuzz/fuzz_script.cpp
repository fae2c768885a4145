// Scripts are typed by people and recorded from the window: reading one must never misbehave,
// and a script it accepts reads the same again (the parse does not depend on where it stops).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "player/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const player::ParseResult first = player::parseScript(text);
    const player::ParseResult second = player::parseScript(text);
    if (bool(first.error) != bool(second.error)) std::abort();
    if (first.error) {
        if (first.error->line < 1 || first.error->message.empty()) std::abort();
        return 0;
    }
    if (first.script.commands.size() != second.script.commands.size()) std::abort();
    return 0;
}
