// The game's screens by name. Their table (game/Screens.cpp) has one row a screen: the design's
// class name with the screen's frame values, and how a scene of it is made. Screens, the launch
// and the scripted player reach each other through it, so no folder of the game includes
// another's screens, and adding a screen is adding its row.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/Node.h"
#include "shell/ScreenValues.h"

struct ScreenRow {
    ScreenValues values;  // values.name: the class name
    // A new scene with the screen in it; none for the layers laid over a screen (the popup, the
    // settings panels).
    std::shared_ptr<engine::Scene> (*createScene)() = nullptr;
};

std::span<const ScreenRow> screenTable();

// The row of the screen `name`; null when there is none.
const ScreenRow* findScreen(std::string_view name);
// The frame values of the screen `name`. Every screen class has a row: a name without one is a
// fault in the game, and ends the process with a log line saying which.
const ScreenValues& valuesOf(std::string_view name);
// A new scene of the screen `name`, as valuesOf for a name without a scene.
std::shared_ptr<engine::Scene> sceneOf(std::string_view name);
