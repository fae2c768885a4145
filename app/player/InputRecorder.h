// Writes what a person does in the window (touches, the back key, trips to the background) as a
// script of the player's language, each command after the frames that ran before it, so that a
// headless replay (`--script FILE`, with the options the header names, from the same data
// folder) runs the same frames with the same input and writes the same trace. The window runs
// frames of exactly 1/60 s while recording, as the headless player does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Telemetry.h"

namespace player {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts the script with comment lines naming how it was made and, as "# args:", the
    // options the replay needs; false (and `error`) when the file cannot be written.
    bool open(const std::string& path, const std::string& args, std::string& error);
    // An event of the game's event sink, with the frames run when it came.
    void observe(std::string_view event, const engine::Fields& fields, uint64_t frame);
    // The frames run after the last command; the script is complete.
    void close(uint64_t frame);
    bool isOpen() const { return file_ != nullptr; }

private:
    void write(const std::string& line, uint64_t frame);
    std::FILE* file_ = nullptr;
    uint64_t written_ = 0;  // frames the script has run so far
    int commands_ = 0;
};

}  // namespace player
