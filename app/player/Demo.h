// The demo tour: a built-in script (demo_tour.qs, compiled in) that walks through every screen
// and leaves a screenshot and a dump of each in a folder.
#pragma once

#include <string>

#include "player/Game.h"
#include "player/Player.h"
#include "player/Trace.h"

namespace player {

// The tour's script text.
const char* demoTourScript();
// Runs the tour with relative screenshot and dump paths inside `dir` (created if missing).
Outcome runDemo(Game& game, Recorder& recorder, const std::string& dir);

}  // namespace player
