// The game's screens by name. Their table (game/Screens.cpp) has one row a screen: the design's
// class name with the screen's frame values, how a scene of it is made and, for an activity, its
// page on the hub. Screens, the launch and the scripted player reach each other through it, so no
// folder of the game includes another's screens, and adding a screen is adding its row.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "shell/ScreenValues.h"

// How a player who knows the game plays an activity through: tools in their order, items not
// tried yet, a photo and its sharing.
enum class ActivityKind { Tools, Choices, Photo };

// An activity's page on the hub. The title runs its frames over its page, the button its frames
// (every family in turn, with `families`) below it; a tap on the button bursts particles of
// `burstKind` and schedules `replace`, which changes to the activity.
struct ActivityValues {
    int page = -1;                  // on the hub, from 0 in a row; -1: not an activity
    const char* title = nullptr;    // frames 1 to 3, one %d
    float titleX = 0;               // strip x; 0: the page's centre
    float titleY = 800;             // design points
    const char* button = nullptr;   // first picture; null: the first frame
    const char* frames = nullptr;   // one %d, or family and frame with `families`
    std::span<const int> families;  // none: one family
    float buttonScale = 1;
    int burstKind = 1;
    const char* replace = nullptr;  // the hub's scheduled scene-change callback
    ActivityKind kind = ActivityKind::Choices;
};

struct ScreenRow {
    ScreenValues values;  // values.name: the class name
    // A new scene with the screen in it; none for the layers laid over a screen (the popup, the
    // settings panels).
    std::shared_ptr<engine::Scene> (*createScene)() = nullptr;
    ActivityValues activity;
};

std::span<const ScreenRow> screenTable();
// The rows of the activities in the order of their hub pages.
std::vector<const ScreenRow*> activityRows();

// The row of the screen `name`; null when there is none.
const ScreenRow* findScreen(std::string_view name);
// The frame values of the screen `name`. Every screen class has a row: a name without one is a
// fault in the game, and ends the process with a log line saying which.
const ScreenValues& valuesOf(std::string_view name);
// A new scene of the screen `name`, as valuesOf for a name without a scene.
std::shared_ptr<engine::Scene> sceneOf(std::string_view name);
