/*
 * Chooses the next script lines from the running scene and from tallies of what earlier steps
 * reached. next() opens a fresh visit when the scene or its class changes, then hands over to the
 * hub, tool, choice, photo or exit logic, which return taps, drags and waits instead of acting
 * themselves. The caller runs those lines and calls stepped() before asking again, because an
 * expected exit sits in pending_ until it is checked against the scene then running. The finished
 * and exit counts steer where the hub goes next, and missing() reports from the same counts and
 * tables.
 */
#include "player/Guide.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string_view>

#include "engine/Director.h"
#include "player/Json.h"
#include "player/NodeQuery.h"
#include "shell/Screens.h"

namespace player {

namespace {

// The activities as the hub shows them, by page.
struct ActivityDef {
    std::string_view screen;
    int page;  // of the hub
    ActivityKind kind;
};
const std::vector<ActivityDef>& activities() {
    // Built once, on the first call, and const from then on, so the pointers that activityOf() and
    // hub() take into it stay valid.
    static const std::vector<ActivityDef> all = [] {
        std::vector<ActivityDef> out;
        for (const ScreenRow* row : activityRows())
            out.push_back({.screen = row->values.name,
                           .page = row->activity.page,
                           .kind = row->activity.kind});
        return out;
    }();
    return all;
}

// What finishes each tool of the care activities, by `tool_needto_use`: lines with "@tool" for
// the tool's point in its panel, "|" between lines. A step run again where it was cut short
// goes on from there.
struct ToolStep {
    std::string_view screen;
    // Compared with the whole-number part of `tool_needto_use`; together with the screen it picks
    // the row.
    int tool;
    // Node whose centre replaces "@tool" in the lines. It has to be in view before the lines are
    // given out.
    std::string_view inPanel;
    std::string_view lines;
};
constexpr std::string_view kHair = "Hair_Spa_Screen_Playarea";
constexpr std::string_view kFace = "spa_screen_playarea";
// Shared by face tools 3, 6, 10 and 17, which differ only in the panel node that "@tool" stands
// for.
constexpr std::string_view kTowel =
    "drag @tool 380 800|drag @tool 420 580|drag @tool 300 600|wait 0.6|"
    "drag @tool 300 600 steps 2|wait 1|tap 700 600|wait 1";
// Shared by face tools 1 and 4.
constexpr std::string_view kCream =
    "drag @tool 380 700 steps 100|drag @tool 380 700 steps 95|wait 1|tap 700 600";
// clang-format off
constexpr ToolStep kToolSteps[] = {
    {.screen = kHair, .tool = 1,  .inPanel = "applier_in_panel",             .lines = "drag @tool 380 700 steps 200 over 1|wait 1.1"},
    {.screen = kHair, .tool = 2,  .inPanel = "shower_in_panel",              .lines = "drag @tool 390 750 steps 80 over 0.7|wait 3.1"},
    {.screen = kHair, .tool = 3,  .inPanel = "towel_in_panel",               .lines = "drag @tool 380 600 steps 2|wait 1.1"},
    {.screen = kHair, .tool = 4,  .inPanel = "dryer_in_panel",               .lines = "drag @tool 380 600 steps 2|wait 6.2"},
    {.screen = kFace, .tool = 1,  .inPanel = "face_cream_in_panel",          .lines = kCream},
    {.screen = kFace, .tool = 2,  .inPanel = "shower1_in_panel",             .lines = "drag @tool 450 650 steps 100|drag @tool 450 650 steps 50|drag @tool 450 650 steps 2|wait 1|tap 700 600"},
    {.screen = kFace, .tool = 3,  .inPanel = "towel1_in_panel",              .lines = kTowel},
    {.screen = kFace, .tool = 4,  .inPanel = "cream2_in_panel",              .lines = kCream},
    {.screen = kFace, .tool = 5,  .inPanel = "shower2_in_panel",             .lines = "drag @tool 450 650 steps 100|drag @tool 450 650 steps 100|wait 1|tap 700 600"},
    {.screen = kFace, .tool = 6,  .inPanel = "towel2_in_panel",              .lines = kTowel},
    {.screen = kFace, .tool = 7,  .inPanel = "left_cucumber_in_panel",       .lines = "drag @tool 276 705|wait 1"},
    {.screen = kFace, .tool = 8,  .inPanel = "right_cucumber_in_panel",      .lines = "drag @tool 472 698|wait 2.8"},
    {.screen = kFace, .tool = 9,  .inPanel = "shower3_in_panel",             .lines = "drag @tool 330 560|drag @tool 440 600|drag @tool 390 780|wait 0.3|drag @tool 390 780 steps 2|wait 1|tap 700 600"},
    {.screen = kFace, .tool = 10, .inPanel = "towel3_in_panel",              .lines = kTowel},
    {.screen = kFace, .tool = 11, .inPanel = "pimple_remover_in_panel",      .lines = "drag @tool 363 636|drag @tool 406 571|drag @tool 607 636|drag @tool 547 531|drag @tool 503 671|drag @tool 518 825|wait 1.1|drag @tool 518 825 steps 2|wait 1|tap 700 600"},
    {.screen = kFace, .tool = 12, .inPanel = "dot_remover_in_panel",         .lines = "drag @tool 323 646|drag @tool 366 581|drag @tool 567 646|drag @tool 507 541|drag @tool 463 681|drag @tool 478 835|wait 1.1|drag @tool 478 835 steps 2|wait 1|tap 700 600"},
    {.screen = kFace, .tool = 13, .inPanel = "tweezers_in_panel",            .lines = "drag @tool 373 774|drag @tool 556 784|wait 1|tap 700 600|wait 1"},
    {.screen = kFace, .tool = 14, .inPanel = "dark_circle_remover_in_panel", .lines = "drag @tool 315 611|drag @tool 518 611|wait 0.9|drag @tool 518 611 steps 2|wait 1|tap 700 600|wait 1"},
    {.screen = kFace, .tool = 15, .inPanel = "powder_in_panel",              .lines = "drag @tool 380 600 steps 20|wait 6.5"},
    {.screen = kFace, .tool = 16, .inPanel = "steamer_in_panel",             .lines = "drag @tool 380 600 steps 25 over 5|wait 3.7"},
    {.screen = kFace, .tool = 17, .inPanel = "towel4_in_panel",              .lines = kTowel},
};
// clang-format on

// The value of `tool_needto_use` once the last tool is done.
struct ToolEnd {
    std::string_view screen;
    // One past the last tool in kToolSteps: 4 + 1 = 5 for the hair, 17 + 1 = 18 for the face.
    // Adding a tool there means raising this too, or the visit ends before the new tool is used.
    int done;
};
constexpr ToolEnd kToolEnds[] = {{.screen = kHair, .done = 5}, {.screen = kFace, .done = 18}};

// The finished hair spa shows its ten styles in turn.
constexpr std::string_view kStyleButton = "hairstyle_button";
// Number of taps on the style button, one per style.
constexpr int kStyles = 10;

// Back presses a key and needs no node; the others tap a button that must be in view. Menu can
// take two steps, since the settings panel has to be open first.
enum class Way { Back, Menu, Home, PopupMenu };
struct ExitDef {
    std::string_view screen;  // "" for every play area with a settings panel
    Way way;
    // Second half of the exit's key and its entry in failedWays, so two exits of one screen must
    // not share a name.
    std::string_view name;
    std::string_view except = "";  // a play area without it
};
// Row order settles ties in leave(): with equal use the earlier row wins. A tool or choice
// activity gets the two rows with an empty screen, except spa_screen_playarea, which is left with
// the settings menu button alone. The photo screen matches only its own three rows.
constexpr ExitDef kExits[] = {
    {.screen = "level_screen", .way = Way::Home, .name = "home button"},
    {.screen = "level_screen", .way = Way::Back, .name = "back key"},
    {.screen = "", .way = Way::Back, .name = "back key", .except = "spa_screen_playarea"},
    {.screen = "", .way = Way::Menu, .name = "settings menu button"},
    {.screen = "photo_view_playarea", .way = Way::Back, .name = "back key"},
    {.screen = "photo_view_playarea", .way = Way::Home, .name = "home button"},
    {.screen = "photo_view_playarea", .way = Way::PopupMenu, .name = "popup menu button"},
};

// Seconds to wait after each kind of step, so that the next decision is made on a settled screen.
struct Pauses {
    float afterTap;       // a control of the front screens
    float afterItem;      // choices lock input for 0.7 s
    float afterPage;      // a panel slide, a category
    float afterPlay;      // the main menu's play button
    float afterActivity;  // the hub's page turn into an activity
    float afterPanel;     // the settings panel sliding open
    float afterExit;      // the longest transition out
    float idle;           // nothing to do yet (loading, a transition)
};
constexpr Pauses kPauses{.afterTap = 0.7f,
                         .afterItem = 0.8f,
                         .afterPage = 1.0f,
                         .afterPlay = 1.5f,
                         .afterActivity = 1.2f,
                         .afterPanel = 1.5f,
                         .afterExit = 1.7f,
                         .idle = 0.5f};

// A visit that has not ended after this many steps is left as it stands.
constexpr int kMaxStepsPerVisit = 120;
// Steps without a new item tried before the item looked for is given up.
constexpr int kMaxStaleSteps = 8;
// The hub's own ways out are taken once per this many activities played to their end.
constexpr int kActivitiesPerHubExit = 3;

// Design-space rectangle of the whole screen; node centres are tested against it.
constexpr engine::Rect kView{{0, 0}, engine::kDefaultDesignSize};
// How far the settings panel's menu button stands from the gear once the panel is open.
constexpr float kPanelOpenDistance = 40;

std::string wait(float seconds) {
    return "wait " + formatNumber(seconds);
}

std::string pointText(engine::Vec2 p) {
    return formatNumber(p.x) + " " + formatNumber(p.y);
}

std::string tapAt(engine::Vec2 p) {
    return "tap " + pointText(p);
}

// Asks for more than shownOnScreen(): the centre itself must lie in the view, because taps and
// drags are aimed at the centre.
bool inView(const engine::Node& node) {
    return shownOnScreen(node) && kView.containsPoint(nodeCentre(node));
}

// Null means either that the node does not exist or that it is out of view. Callers that need to
// tell the two apart use findNode() and inView() separately.
engine::Node* shown(engine::Node& scene, std::string_view path) {
    engine::Node* n = findNode(&scene, path);
    return n && inView(*n) ? n : nullptr;
}

// With tool "100 200", the text "drag @tool 300 600|wait 1" becomes "drag 100 200 300 600" and
// "wait 1". Only the first "@tool" of each line is replaced, and empty text gives no lines.
std::vector<std::string> split(std::string_view lines, const std::string& tool) {
    std::vector<std::string> out;
    while (!lines.empty()) {
        const size_t bar = lines.find('|');
        std::string line(lines.substr(0, bar));
        if (const size_t at = line.find("@tool"); at != std::string::npos) {
            line.replace(at, 5, tool);
        }
        out.push_back(std::move(line));
        // The last line has no bar after it. Without this break, npos + 1 would wrap to 0, nothing
        // would be removed and the loop would not end.
        if (bar == std::string_view::npos) break;
        lines.remove_prefix(bar + 1);
    }
    return out;
}

// Gives nullopt both for a missing name and for a value that is not a double; callers then wait
// for a later step.
std::optional<double> numberIn(const std::vector<NamedValue>& state, std::string_view name) {
    for (const auto& v : state) {
        if (v.name == name) {
            if (const auto* d = std::get_if<double>(&v.value)) return *d;
        }
    }
    return std::nullopt;
}

// Null for a screen that is not an activity, such as the hub.
const ActivityDef* activityOf(std::string_view screen) {
    for (const auto& a : activities()) {
        if (a.screen == screen) return &a;
    }
    return nullptr;
}

// Exits open to a screen: rows naming it, plus the general rows when it is an activity other than
// a photo. The pointers lead into kExits and so outlive the call.
std::vector<const ExitDef*> exitsOf(std::string_view screen) {
    std::vector<const ExitDef*> out;
    const ActivityDef* a = activityOf(screen);
    const bool panel = a && a->kind != ActivityKind::Photo;
    for (const auto& e : kExits) {
        if (e.screen == screen || (e.screen.empty() && panel && e.except != screen)) {
            out.push_back(&e);
        }
    }
    return out;
}

// stepped() builds the same "screen: name" text by hand from pending_. The two forms must stay
// equal, or exits taken would be counted under keys that hub(), leave() and missing() do not find.
std::string exitKey(std::string_view screen, const ExitDef& e) {
    return std::string(screen) + ": " + std::string(e.name);
}

// Items of the choice activities: "item[c][i]" (category button "category_button[c]"),
// "item[i]" (no categories), "KIND_item[i]" (category button "KIND_button").
bool isItem(std::string_view name) {
    return name.starts_with("item[") || name.find("_item[") != std::string_view::npos;
}

// "hat_item[3]" gives "hat_button". "item[2][5]" has "][" at index 6, so the one character from
// index 5 is kept and gives "category_button[2]". "item[4]" has no category and gives "".
std::string categoryButtonOf(std::string_view item) {
    if (const size_t kind = item.find("_item["); kind != std::string_view::npos) {
        return std::string(item.substr(0, kind)) + "_button";
    }
    const size_t second = item.find("][");
    if (second == std::string_view::npos) return "";
    return "category_button[" + std::string(item.substr(5, second - 5)) + "]";
}

// Collects in drawing order, a parent before its children, and goes on below an item too. The
// starting node itself is not tested.
void collectItems(engine::Node* node, std::vector<engine::Node*>& out) {
    for (engine::Node* child : node->childrenInDrawingOrder()) {
        if (isItem(child->name())) out.push_back(child);
        collectItems(child, out);
    }
}

}  // namespace

std::vector<std::string> Guide::next(Game& game) {
    engine::Node* scene = game.runningScene();
    const std::string screen = game.sceneClass();
    // Lines sent while input is off would be wasted, so the step only waits. It is not counted
    // towards the visit's limit either.
    if (!scene || screen.empty() || !engine::director().isInputEnabled()) {
        return {wait(kPauses.idle)};
    }
    // A different scene object or a different class starts a new visit, which forgets the tried
    // items, failed ways and flags. The tallies and pending_ live outside the visit and are kept.
    if (scene != visit_.scene || screen != visit_.screen) {
        visit_ = Visit{.scene = scene, .screen = screen};
    }
    ++visit_.steps;
    // Sets the flag directly instead of calling finish(), so an activity cut off at its 121st step
    // is left without being counted as played to its end.
    if (visit_.steps > kMaxStepsPerVisit) visit_.done = true;

    if (screen == "HelloWorld") {
        // A language popup left open by random play is closed first.
        if (engine::Node* close = shown(*scene, "LanguageSelection/close_button")) {
            return {tapAt(nodeCentre(*close)), wait(kPauses.afterTap)};
        }
        if (engine::Node* play = shown(*scene, "play_button")) {
            return {tapAt(nodeCentre(*play)), wait(kPauses.afterPlay)};
        }
        return {wait(kPauses.idle)};
    }
    if (screen == "level_screen") return hub(game, *scene);
    const ActivityDef* activity = activityOf(screen);
    if (!activity) return {wait(kPauses.idle)};
    // Checked before the kind of activity, so a finished visit keeps trying to leave, step after
    // step, until the scene changes.
    if (visit_.done) return leave(*scene);
    switch (activity->kind) {
        case ActivityKind::Tools:
            return tools(game, *scene);
        case ActivityKind::Choices:
            return choices(*scene);
        case ActivityKind::Photo:
            return photo(*scene);
    }
    return {wait(kPauses.idle)};
}

// Settles the step that next() last gave out. It relies on visit_ still describing the scene in
// which that step began.
void Guide::stepped(Game& game) {
    engine::Node* scene = game.runningScene();
    // An exit counts only if both the scene object and its class have changed; a rebuilt scene of
    // the same class goes down as a failed way.
    if (pending_.scene && scene != pending_.scene && game.sceneClass() != pending_.screen) {
        ++exits_[pending_.screen + ": " + pending_.way];
    } else if (pending_.scene) {
        visit_.failedWays.insert(pending_.way);  // input was off, or random play got in first
    }
    // Cleared whatever the result, so that one expected exit is not judged again after a later
    // step.
    pending_ = {};
    // The snapshot node shows that a photo was made. The flag keeps an open popup from being
    // counted at every step, and later tells photo() that a closed popup means the work is done.
    if (scene == visit_.scene && visit_.screen == "photo_view_playarea" && !visit_.photoCounted &&
        findNode(scene, "popup_layer/snapshot")) {
        visit_.photoCounted = true;
        ++photos_;
    }
}

// May be called repeatedly: only the first call of a visit raises the count, and a visit already
// given up by the step limit adds nothing.
void Guide::finish() {
    if (!visit_.done) ++finished_[visit_.screen];
    visit_.done = true;
}

std::vector<std::string> Guide::hub(Game& game, engine::Node& scene) {
    int played = 0;
    for (const auto& [screen, n] : finished_) played += n;
    int hubExits = 0;
    bool hubExitMissing = false;
    for (const ExitDef* e : exitsOf("level_screen")) {
        const auto it = exits_.find(exitKey("level_screen", *e));
        hubExits += it == exits_.end() ? 0 : it->second;
        hubExitMissing |= it == exits_.end();
    }
    // With no hub exit taken yet, one finished activity is enough (1 > 0). After one exit, the
    // other waits for a fourth activity (4 > 3 * 1). Once both have been taken, the hub only
    // enters activities.
    if (hubExitMissing && played > kActivitiesPerHubExit * hubExits) {
        visit_.done = true;
        return leave(scene);
    }

    // The activity not played to its end yet, else one with a way out not taken, else the one
    // played least.
    const ActivityDef* target = nullptr;
    int best = INT_MAX;
    for (const auto& a : activities()) {
        const auto it = finished_.find(std::string(a.screen));
        const int done = it == finished_.end() ? 0 : it->second;
        bool exitMissing = false;
        for (const ExitDef* e : exitsOf(a.screen))
            exitMissing |= !exits_.count(exitKey(a.screen, *e));
        // Counts used as scores start at 1, so the two negative values go first. Activities
        // finished 0 times, 2 times with an exit missing, and once with none missing score -2, -1
        // and 1, and the first is chosen. On equal scores the earlier row stays, as the comparison
        // is strict.
        const int score = done == 0 ? -2 : exitMissing ? -1 : done;
        if (score < best) {
            best = score;
            target = &a;
        }
    }
    const auto page = numberIn(game.state(), "page_index");
    if (!page) return {wait(kPauses.idle)};
    // Turns one page per step; the next step reads page_index again, so a page turned by random
    // play in between does no harm.
    const char* turn = *page < target->page ? "next_button" : "previous_button";
    if (*page == target->page) {
        const std::string button = "activity_button[" + std::to_string(target->page) + "]";
        if (engine::Node* b = shown(scene, button)) {
            return {tapAt(nodeCentre(*b)), wait(kPauses.afterActivity)};
        }
        return {wait(kPauses.idle)};
    }
    if (engine::Node* b = shown(scene, turn))
        return {tapAt(nodeCentre(*b)), wait(kPauses.afterTap)};
    return {wait(kPauses.idle)};
}

std::vector<std::string> Guide::tools(Game& game, engine::Node& scene) {
    const auto tool = numberIn(game.state(), "tool_needto_use");
    if (!tool) return {wait(kPauses.idle)};
    for (const auto& end : kToolEnds) {
        // Values above the end mark count as finished too. Rows of other screens are passed over.
        if (end.screen != visit_.screen || *tool < end.done) continue;
        // The finished hair spa still has its styles to show.
        engine::Node* style = shown(scene, kStyleButton);
        // The flag is set before the taps have run, so the styles are shown once per visit even if
        // some taps are lost. Without the button in view, the visit finishes at once.
        if (style && !visit_.styled) {
            visit_.styled = true;
            std::vector<std::string> lines;
            for (int k = 0; k < kStyles; ++k) {
                lines.push_back(tapAt(nodeCentre(*style)));
                // 0.8 + 0.1 = 0.9 seconds after each tap, so the ten taps wait about 9 seconds in
                // all.
                lines.push_back(wait(kPauses.afterItem + 0.1f));
            }
            return lines;
        }
        finish();
        return leave(scene);
    }
    for (const auto& step : kToolSteps) {
        if (step.screen != visit_.screen || step.tool != int(*tool)) continue;
        engine::Node* inPanel = findNode(&scene, step.inPanel);
        // Leaves the loop for the idle wait at the end, and the lookup is made again at the next
        // step.
        if (!inPanel) break;
        if (!inView(*inPanel)) {
            // Random play turned the tool strip away, or it is still sliding.
            const engine::Vec2 at = nodeCentre(*inPanel);
            // A centre beyond the right edge lies on a later page of the strip; in the other cases
            // the strip is turned back.
            const char* turn = at.x > kView.maxX() ? "next_page_button" : "previous_page_button";
            if (engine::Node* b = shown(scene, turn)) {
                return {tapAt(nodeCentre(*b)), wait(kPauses.afterPage)};
            }
            return {wait(kPauses.idle)};
        }
        // The tool's place is read now, so the lines carry plain numbers and a strip that moves
        // later does not change them.
        return split(step.lines, pointText(nodeCentre(*inPanel)));
    }
    return {wait(kPauses.idle)};
}

// One step taps every untried item in view. Only when there is none does it navigate, towards the
// first untried item out of view: first its category, then the side page.
std::vector<std::string> Guide::choices(engine::Node& scene) {
    std::vector<engine::Node*> items;
    collectItems(&scene, items);
    std::vector<std::string> lines;
    engine::Node* wanted = nullptr;
    for (engine::Node* item : items) {
        if (visit_.tried.count(item->name())) continue;
        if (inView(*item)) {
            // Marked by name when the tap is given out, not when it has worked, so a tap lost to
            // random play is not repeated.
            visit_.tried.insert(item->name());
            lines.push_back(tapAt(nodeCentre(*item)));
            lines.push_back(wait(kPauses.afterItem));
        } else if (!wanted) {
            wanted = item;
        }
    }
    if (!lines.empty()) {
        visit_.stale = 0;
        return lines;
    }
    // Nothing is left to try. The visit is marked done here, and next() starts leaving at the
    // following step.
    if (!wanted) {
        finish();
        return {wait(kPauses.idle)};
    }
    // Eight steps in a row may go into reaching the item; the ninth gives it up. Marking it as
    // tried lets the visit move on to the next item, and summary() reports how many were dropped.
    if (++visit_.stale > kMaxStaleSteps) {
        visit_.tried.insert(wanted->name());
        ++unreachable_;
        visit_.stale = 0;
        return {wait(kPauses.idle)};
    }
    const std::string category = categoryButtonOf(wanted->name());
    // Items without a category have no button to press, so their category counts as shown from the
    // start.
    bool categoryShown = category.empty();
    for (engine::Node* item : items) {
        // One item of the same category in view, tried or not, proves that the category is open.
        // Pressing its button again would not bring the wanted item closer.
        categoryShown |= categoryButtonOf(item->name()) == category && inView(*item);
    }
    if (!categoryShown) {
        engine::Node* button = findNode(&scene, category);
        if (!button) return {wait(kPauses.idle)};
        if (inView(*button)) return {tapAt(nodeCentre(*button)), wait(kPauses.afterPage)};
        // Its button is on another page of the tool panel.
        const char* turn =
            nodeCentre(*button).x > kView.maxX() ? "tool_next_button" : "tool_prev_button";
        if (engine::Node* b = shown(scene, turn)) {
            return {tapAt(nodeCentre(*b)), wait(kPauses.afterPage)};
        }
        return {wait(kPauses.idle)};
    }
    // The category is shown: the item is on the other side page.
    for (const char* arrow : {"side_next_arrow", "side_prev_arrow"}) {
        if (engine::Node* b = shown(scene, arrow)) {
            return {tapAt(nodeCentre(*b)), wait(kPauses.afterPage)};
        }
    }
    return {wait(kPauses.idle)};
}

std::vector<std::string> Guide::photo(engine::Node& scene) {
    engine::Node* popup = findNode(&scene, "popup_layer");
    // The popup node can be present while closed, so its scale decides. leave() uses the same
    // limit, and the two must agree on whether the popup covers the other exits.
    const bool open = popup && popup->scaleX() > 0.5f;
    if (!open) {
        // Closed after a counted photo means the round of camera, sharing and closing is complete.
        if (visit_.photoCounted) {
            finish();
            return {wait(kPauses.idle)};
        }
        if (engine::Node* camera = shown(scene, "camera_button")) {
            return {tapAt(nodeCentre(*camera)), wait(kPauses.afterPage)};
        }
        return {wait(kPauses.idle)};
    }
    if (!visit_.shared) {
        // Set even when neither button is in view, so the next part is reached instead of looking
        // for them at every step.
        visit_.shared = true;
        std::vector<std::string> lines;
        for (const char* share : {"facebook_button", "twitter_button"}) {
            if (engine::Node* b = shown(scene, share)) {
                lines.push_back(tapAt(nodeCentre(*b)));
                lines.push_back(wait(kPauses.afterTap));
            }
        }
        if (!lines.empty()) return lines;
    }
    // The popup's own way out, when it is the one to take; else closed, and done.
    const auto exits = exitsOf(visit_.screen);
    const ExitDef* popupExit = nullptr;
    for (const ExitDef* e : exits) {
        if (e->way == Way::PopupMenu) popupExit = e;
    }
    // Until the popup's menu button has led out once, the visit ends through it. Later visits
    // close the popup, finish on the closed branch above and leave by another way.
    if (popupExit && !exits_.count(exitKey(visit_.screen, *popupExit))) {
        finish();
        return leave(scene);
    }
    if (engine::Node* close = shown(scene, "popup_layer/close_button")) {
        return {tapAt(nodeCentre(*close)), wait(kPauses.afterPage)};
    }
    return {wait(kPauses.idle)};
}

std::vector<std::string> Guide::leave(engine::Node& scene) {
    const auto exits = exitsOf(visit_.screen);
    if (exits.empty()) return {wait(kPauses.idle)};
    engine::Node* popup = findNode(&scene, "popup_layer");
    const bool popupOpen = popup && popup->scaleX() > 0.5f;
    const ExitDef* chosen = nullptr;
    int least = INT_MAX;
    for (const ExitDef* e : exits) {
        // The popup's menu button is only there while the popup is open; the others are
        // covered by it then.
        if ((e->way == Way::PopupMenu) != popupOpen) continue;
        const auto it = exits_.find(exitKey(visit_.screen, *e));
        // A way that did not lead out on this visit is tried after the others.
        const int used = (it == exits_.end() ? 0 : it->second) +
                         (visit_.failedWays.count(std::string(e->name)) ? kMaxStepsPerVisit : 0);
        if (used < least) {
            least = used;
            chosen = e;
        }
    }
    // No exit fits the popup's present state, so the choice is made again at the next step.
    if (!chosen) return {wait(kPauses.idle)};
    // Wraps only those lines that should lead out of the screen. It notes the exit before they
    // run, and stepped() then compares the scene with it.
    const auto expectExit = [&](std::vector<std::string> lines) {
        pending_ = {
            .scene = visit_.scene, .screen = visit_.screen, .way = std::string(chosen->name)};
        return lines;
    };
    switch (chosen->way) {
        case Way::Back:
            return expectExit({"key back", wait(kPauses.afterExit)});
        case Way::Home:
        case Way::PopupMenu: {
            const char* name = chosen->way == Way::Home ? "home_button" : "popup_layer/menu_button";
            if (engine::Node* b = shown(scene, name)) {
                return expectExit({tapAt(nodeCentre(*b)), wait(kPauses.afterExit)});
            }
            return {wait(kPauses.idle)};
        }
        case Way::Menu: {
            // The menu button slides out from under the gear when the panel opens.
            engine::Node* gear = shown(scene, "Setting_Playarea/gear_button");
            engine::Node* menu = shown(scene, "Setting_Playarea/menu_button");
            if (!gear || !menu) return {wait(kPauses.idle)};
            const engine::Vec2 g = nodeCentre(*gear), m = nodeCentre(*menu);
            // The sum of the horizontal and vertical gaps tells whether the panel is open. A menu
            // button 10 points from the gear is still hidden under it, so the gear is tapped; at
            // 120 points the button itself is tapped.
            if (std::abs(g.x - m.x) + std::abs(g.y - m.y) < kPanelOpenDistance) {
                // Opening the panel is not expected to leave the screen, so nothing is noted;
                // otherwise stepped() would mark this way as failed.
                return {tapAt(g), wait(kPauses.afterPanel)};
            }
            return expectExit({tapAt(m), wait(kPauses.afterExit)});
        }
    }
    return {wait(kPauses.idle)};
}

// Walks the same activity and exit tables that steer the hub, so a new row in either is asked for
// here without further changes. The parts are joined with ", ", and the hub's exits come before
// those of the activities.
std::string Guide::missing() const {
    std::string out;
    const auto add = [&](const std::string& what) { out += (out.empty() ? "" : ", ") + what; };
    for (const auto& a : activities()) {
        if (!finished_.count(std::string(a.screen))) add(std::string(a.screen) + " to its end");
    }
    std::vector<std::string_view> screens{"level_screen"};
    for (const auto& a : activities()) screens.push_back(a.screen);
    for (const auto screen : screens) {
        for (const ExitDef* e : exitsOf(screen)) {
            if (!exits_.count(exitKey(screen, *e))) add("out of " + exitKey(screen, *e));
        }
    }
    if (photos_ == 0) add("a photo");
    return out;
}

std::string Guide::summary() const {
    int played = 0, ways = 0;
    for (const auto& [screen, n] : finished_) played += n;
    for (const auto& [way, n] : exits_) ways += n;
    // Totals and kinds differ: one activity finished twice and another once read as 3 played, 2
    // kinds.
    std::string out = "guided: " + std::to_string(played) + " activities played to their end (" +
                      std::to_string(finished_.size()) + " of " +
                      std::to_string(activities().size()) + " kinds), " + std::to_string(photos_) +
                      " photos, " + std::to_string(ways) + " ways out taken (" +
                      std::to_string(exits_.size()) + " kinds)";
    if (unreachable_ > 0) out += ", " + std::to_string(unreachable_) + " items not found";
    const std::string gaps = missing();
    out += gaps.empty() ? "; everything reached" : "; not reached: " + gaps;
    return out;
}

}  // namespace player
