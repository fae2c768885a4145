/*
 * Plays the game with random script lines and stops at the first thing that goes wrong. Each turn,
 * MonkeyEvents::next() reads the running scene and returns a batch of lines for one event; in a
 * guided run the Guide supplies most batches instead. The lines are parsed and executed one by one
 * by a Player that drives the game through WatchedGame, whose frame() checks the frame count,
 * screen, transitions and input. Random choices come from one seeded sequence, so adding, removing
 * or reordering a draw changes the rest of the run for a given seed.
 */
#include "player/Monkey.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string_view>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "player/Guide.h"
#include "player/Json.h"
#include "player/NodeQuery.h"

namespace player {

namespace {

// A new kind needs an entry in kEventWeights to be drawn at all, and a case in
// MonkeyEvents::next() to produce lines.
enum class EventKind {
    TapNamed,
    TapChain,
    TapNode,
    TapAgain,
    TapAnywhere,
    Drag,
    ToolDrag,
    Back,
    Trip,
    Wait
};

// Weights are relative to their sum. They add up to 100 now, so each reads as a percentage;
// changing one shifts the share of the others.
struct EventWeight {
    EventKind kind;
    int weight;
};
// Taps on named controls lead through the screens (about half of all taps); a control pressed
// after another opens what the first one showed (the gear, then the settings panel's menu
// button); tools dragged over the character move the care screens on; waits let timers and
// transitions run.
constexpr EventWeight kEventWeights[] = {
    {.kind = EventKind::TapNamed, .weight = 26},   {.kind = EventKind::TapChain, .weight = 6},
    {.kind = EventKind::TapNode, .weight = 14},    {.kind = EventKind::TapAgain, .weight = 6},
    {.kind = EventKind::TapAnywhere, .weight = 8}, {.kind = EventKind::Drag, .weight = 8},
    {.kind = EventKind::ToolDrag, .weight = 10},   {.kind = EventKind::Back, .weight = 4},
    {.kind = EventKind::Trip, .weight = 2},        {.kind = EventKind::Wait, .weight = 16},
};

enum class NameMatch { Exact, Prefix, Suffix, Contains };
// "_button" as a suffix does not match "play_button[2]", which ends in a bracket; the separate
// "_button[" rule catches such indexed names.
struct NameRule {
    std::string_view text;
    NameMatch match;
    TargetRole role;
};
// First matching rule wins; menu items are controls whatever their name.
constexpr NameRule kNameRules[] = {
    {.text = "_button", .match = NameMatch::Suffix, .role = TargetRole::Control},
    {.text = "_button[", .match = NameMatch::Contains, .role = TargetRole::Control},
    {.text = "item[", .match = NameMatch::Prefix, .role = TargetRole::Control},
    {.text = "_item[", .match = NameMatch::Contains, .role = TargetRole::Control},
    {.text = "_arrow", .match = NameMatch::Suffix, .role = TargetRole::Control},
    {.text = "_in_panel", .match = NameMatch::Suffix, .role = TargetRole::Tool},
    {.text = "character", .match = NameMatch::Exact, .role = TargetRole::Character},
    {.text = "hair", .match = NameMatch::Exact, .role = TargetRole::Character},
    {.text = "hand", .match = NameMatch::Exact, .role = TargetRole::Character},
    {.text = "leg", .match = NameMatch::Exact, .role = TargetRole::Character},
    {.text = "girl", .match = NameMatch::Exact, .role = TargetRole::Character},
    {.text = "boy", .match = NameMatch::Exact, .role = TargetRole::Character},
};

struct RoleWeight {
    TargetRole role;
    int weight;
};
// How much likelier a named tap picks a node of each role.
constexpr RoleWeight kRoleWeights[] = {
    {.role = TargetRole::Plain, .weight = 1},
    {.role = TargetRole::Control, .weight = 6},
    {.role = TargetRole::Tool, .weight = 2},
    {.role = TargetRole::Character, .weight = 1},
};

// Whole-number ranges include both ends, because the draws use below(max - min + 1). Each maximum
// must therefore be at least its minimum.
struct MonkeyRanges {
    float viewWidth, viewHeight;
    float waitMin, waitMax;  // seconds
    float dragOverMax;       // seconds
    int dragStepsMin, dragStepsMax;
    float tripMax;  // seconds in the background
    float dragFromNodeShare;
    int againMin, againMax;              // taps on one node in a row (a Next button to a far page)
    float againPause;                    // seconds between them
    float chainPause;                    // seconds between a control and the next
    int scrubMovesMin, scrubMovesMax;    // moves of a tool over the character
    int scrubFramesMin, scrubFramesMax;  // frames between them
};
constexpr MonkeyRanges kRanges{.viewWidth = engine::kDefaultDesignSize.width,
                               .viewHeight = engine::kDefaultDesignSize.height,
                               .waitMin = 0.05f,
                               .waitMax = 1.5f,
                               .dragOverMax = 1.2f,
                               .dragStepsMin = 2,
                               .dragStepsMax = 16,
                               .tripMax = 2.0f,
                               .dragFromNodeShare = 0.7f,
                               .againMin = 2,
                               .againMax = 8,
                               .againPause = 0.6f,
                               .chainPause = 0.8f,
                               .scrubMovesMin = 3,
                               .scrubMovesMax = 14,
                               .scrubFramesMin = 2,
                               .scrubFramesMax = 10};
constexpr engine::Rect kView{0, 0, kRanges.viewWidth, kRanges.viewHeight};

// Lines shown when the monkey fails.
constexpr size_t kRecentLines = 25;
// A guided run: one random event after this many steps of the guide.
constexpr int kGuideStepsPerRandomEvent = 4;

// Gathers possible targets whether named or not, judged by their centre. A node that fails the
// test is still searched for children, but an invisible one hides its whole subtree. The starting
// node itself is not a candidate.
void collectShown(engine::Node* node, std::vector<engine::Node*>& out) {
    for (engine::Node* child : node->childrenInDrawingOrder()) {
        if (!child->isVisible()) continue;
        const engine::Rect box = worldBoundingBox(*child);
        const engine::Vec2 c = box.center();
        // Layers, menus and backdrops cover the whole view: their centre is no target.
        const bool wholeView =
            box.size.width >= kRanges.viewWidth && box.size.height >= kRanges.viewHeight;
        if (!wholeView && box.size.width > 0 && box.size.height > 0 && c.isFinite() && c.x >= 0 &&
            c.x <= kRanges.viewWidth && c.y >= 0 && c.y <= kRanges.viewHeight) {
            out.push_back(child);
        }
        // A button's pictures are the button: one target, not three.
        if (!dynamic_cast<engine::MenuItemImage*>(child)) collectShown(child, out);
    }
}

std::string number(float v) {
    return formatNumber(v);
}

std::string point(engine::Vec2 p) {
    return number(p.x) + " " + number(p.y);
}

bool matches(std::string_view name, const NameRule& rule) {
    switch (rule.match) {
        case NameMatch::Exact:
            return name == rule.text;
        case NameMatch::Prefix:
            return name.starts_with(rule.text);
        case NameMatch::Suffix:
            return name.ends_with(rule.text);
        case NameMatch::Contains:
            return name.find(rule.text) != std::string_view::npos;
    }
    return false;
}

int weightOf(TargetRole role) {
    for (const auto& w : kRoleWeights) {
        if (w.role == role) return w.weight;
    }
    // A role without an entry can still be picked, with the weight of a plain node.
    return 1;
}

bool coversView(const engine::Rect& box) {
    return box.size.width >= kRanges.viewWidth && box.size.height >= kRanges.viewHeight;
}

// Unlike collectShown(), this wants a name but accepts a node whose centre is off the view, as
// long as part of it shows. The recursion follows the same rules: invisible subtrees are skipped
// and a menu item's pictures are not targets of their own.
void collectNamed(engine::Node* node, std::vector<MonkeyTarget>& out) {
    for (engine::Node* child : node->childrenInDrawingOrder()) {
        if (!child->isVisible()) continue;
        const engine::Rect box = worldBoundingBox(*child);
        if (!child->name().empty() && box.size.width > 0 && box.size.height > 0 &&
            box.center().isFinite() && !coversView(box) && box.intersectsRect(kView)) {
            // Clips the box to the view so that a tap at its centre lands on the visible part. A
            // box from x = -100 to 50 is cut to 0 to 50 and tapped at x = 25, where its own centre
            // would be -25.
            const float x0 = std::max(box.minX(), kView.minX());
            const float y0 = std::max(box.minY(), kView.minY());
            const float x1 = std::min(box.maxX(), kView.maxX());
            const float y1 = std::min(box.maxY(), kView.maxY());
            out.push_back({.node = child,
                           .role = roleOf(*child),
                           .shown = engine::Rect(x0, y0, x1 - x0, y1 - y0)});
        }
        if (!dynamic_cast<engine::MenuItemImage*>(child)) collectNamed(child, out);
    }
}

}  // namespace

// The type is tested before the names, so a menu item called "hair" is a control and not a
// character.
TargetRole roleOf(const engine::Node& node) {
    if (dynamic_cast<const engine::MenuItemImage*>(&node)) return TargetRole::Control;
    for (const auto& rule : kNameRules) {
        if (matches(node.name(), rule)) return rule.role;
    }
    return TargetRole::Plain;
}

// Targets come in drawing order, parents before their children. They point at live nodes, so they
// have to be gathered anew once the scene may have changed.
std::vector<MonkeyTarget> namedTargets(engine::Node& scene) {
    std::vector<MonkeyTarget> out;
    collectNamed(&scene, out);
    return out;
}

WatchedGame::WatchedGame(Game& inner, MonkeySettings settings)
    : inner_(inner), settings_(std::move(settings)) {}

// Keeps the first violation only, since later ones may just follow from it.
void WatchedGame::broken(std::string what) {
    if (violation_.empty()) violation_ = std::move(what);
}

void WatchedGame::foreground() {
    inner_.foreground();
    // Time stood still in the background; the grace runs on from where it stopped.
}

// Runs one inner frame and compares the director before and after. In the background the count
// must stand still, and the other checks are skipped; otherwise it must rise by exactly one.
void WatchedGame::frame() {
    auto& d = engine::director();
    const uint64_t before = d.frameCount();
    inner_.frame();
    if (inner_.inBackground()) {
        if (d.frameCount() != before) broken("a frame ran while the app was in the background");
        return;
    }
    if (d.frameCount() != before + 1) {
        broken("the frame loop did not advance (frame " + std::to_string(before) + " stayed " +
               std::to_string(d.frameCount()) + ")");
    }
    const std::string screen = inner_.sceneClass();
    // The name must be in the settings' list, so an empty list makes every foreground frame a
    // violation.
    if (std::find(settings_.screens.begin(), settings_.screens.end(), screen) ==
        settings_.screens.end()) {
        broken("the running scene holds no known screen (found " +
               (screen.empty() ? std::string("none") : "'" + screen + "'") + ")");
    }
    checkTransition(screen);
    // The clock starts at the first frame seen with input off and is dropped as soon as input is
    // on again. With a grace of 3 s and input first seen off at t = 2, the violation comes once t
    // passes 5. The small margin absorbs rounding in the summed time.
    if (d.isInputEnabled()) {
        inputOff_ = false;
    } else if (!inputOff_) {
        inputOff_ = true;
        inputOffSince_ = d.time();
    } else if (d.time() - inputOffSince_ > settings_.inputGraceSeconds + 1e-6) {
        broken("input has stayed off since t=" + formatNumber(inputOffSince_) + " s, more than " +
               formatNumber(settings_.inputGraceSeconds) + " s of game time, on " + screen);
    }
}

// A scene that gives way is replaced once: the scene its transition brings in stays until the
// transition ends, and input stays off meanwhile.
void WatchedGame::checkTransition(const std::string& screen) {
    auto& d = engine::director();
    engine::Node* scene = inner_.runningScene();
    // Compares with the scene noted in the previous frame, so it also covers the first frame after
    // a transition ends. The weak pointer watches that scene without keeping it alive.
    if (auto entering = entering_.lock(); entering && entering.get() != scene) {
        broken("a second scene change (to " + screen + ") while " + leavingScreen_ +
               " was still giving way to " + enteringScreen_);
    }
    // Cleared each frame and set again below only while a transition runs, which leaves later
    // scene changes free.
    entering_.reset();
    if (d.inTransition()) {
        if (d.isInputEnabled()) broken("input is on while a transition to " + screen + " runs");
        // Changes only in the frame that brings a new scene, when lastScreen_ still names the old
        // one. In the transition's later frames lastScreen_ already names the entering screen and
        // would overwrite the right name.
        if (scene && scene != lastScene_.lock().get()) leavingScreen_ = lastScreen_;
        enteringScreen_ = screen;
        if (scene) entering_ = scene->weak_from_this();
    }
    // Must stay after the checks above, which need the values of the previous frame.
    lastScene_ = scene ? scene->weak_from_this() : std::weak_ptr<engine::Node>();
    lastScreen_ = screen;
}

// A 32-bit xorshift step: the new state is also the result. The state must not be 0, which would
// map to 0 for ever. From state 1 the first result is 270369.
uint32_t MonkeyEvents::nextRandom() {
    uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return state_ = x;
}

float MonkeyEvents::uniform(float lo, float hi) {
    // The top 24 bits fit a float exactly and give a fraction from 0 up to, but not including, 1.
    // A draw of 0x80000000 gives 0.5, so the range 0.05 to 1.5 yields about 0.775.
    return lo + (hi - lo) * static_cast<float>(nextRandom() >> 8) / static_cast<float>(1u << 24);
}

// Gives 0 to n - 1. `n` must be positive, as 0 would divide by zero; callers test for an empty
// list first.
int MonkeyEvents::below(int n) {
    return static_cast<int>(nextRandom() % static_cast<uint32_t>(n));
}

// Picks by weight: the draw is reduced by each candidate's weight until it falls inside one. For a
// plain node, a control and a tool the weights are 1, 6 and 2; a draw of 5 passes the plain node,
// becomes 4 and lands on the control. Both loops must filter alike, or the total would not fit the
// walk. The result points into `targets`, and is null, with no number drawn, when nothing
// qualifies.
const MonkeyTarget* MonkeyEvents::pickTarget(const std::vector<MonkeyTarget>& targets,
                                             bool controlsOnly) {
    int total = 0;
    for (const auto& t : targets) {
        if (!controlsOnly || t.role == TargetRole::Control) total += weightOf(t.role);
    }
    if (total == 0) return nullptr;
    int pick = below(total);
    for (const auto& t : targets) {
        if (controlsOnly && t.role != TargetRole::Control) continue;
        if (pick < weightOf(t.role)) return &t;
        pick -= weightOf(t.role);
    }
    return nullptr;
}

std::string MonkeyEvents::pointIn(const engine::Rect& r) {
    // Drawn in a statement of its own so that x takes the first number and y the second; the
    // operands of + have no fixed order of evaluation.
    const float x = uniform(r.minX(), r.maxX());
    return number(x) + " " + number(uniform(r.minY(), r.maxY()));
}

std::vector<std::string> MonkeyEvents::next(Game& game) {
    std::vector<MonkeyTarget> named;
    if (engine::Node* scene = game.runningScene()) named = namedTargets(*scene);
    // Second half of a TapChain from the previous call. The flag is cleared before looking for a
    // control, so if none is there the call goes on to an ordinary event.
    if (followUp_) {
        followUp_ = false;
        if (const MonkeyTarget* t = pickTarget(named, true)) {
            return {"tap " + point(t->shown.center())};
        }
    }

    int total = 0;
    for (const auto& w : kEventWeights) total += w.weight;
    // The same walk as in pickTarget(): a draw of 30 passes TapNamed (26), leaves 4 and falls
    // within TapChain (6).
    int pick = below(total);
    EventKind kind = EventKind::Wait;
    for (const auto& w : kEventWeights) {
        if (pick < w.weight) {
            kind = w.kind;
            break;
        }
        pick -= w.weight;
    }

    std::vector<engine::Node*> shown;
    // Without a running scene both lists stay empty, and the cases below that want a target tap a
    // random point instead.
    if (engine::Node* scene = game.runningScene()) collectShown(scene, shown);
    const auto randomPoint = [&] {
        return number(uniform(0, kRanges.viewWidth)) + " " + number(uniform(0, kRanges.viewHeight));
    };
    // Needs a non-empty `shown`, which both users check before calling it.
    const auto nodePoint = [&] {
        const engine::Vec2 c = nodeCentre(*shown[static_cast<size_t>(below(int(shown.size())))]);
        return number(c.x) + " " + number(c.y);
    };

    const auto ofRole = [&](TargetRole role) {
        std::vector<const MonkeyTarget*> out;
        for (const auto& t : named) {
            if (t.role == role) out.push_back(&t);
        }
        return out;
    };

    switch (kind) {
        case EventKind::TapNamed:
        case EventKind::TapChain: {
            const MonkeyTarget* t = pickTarget(named, kind == EventKind::TapChain);
            if (!t) return {"tap " + randomPoint()};
            if (kind == EventKind::TapNamed) return {"tap " + point(t->shown.center())};
            // The second tap is left to the next call because its target may only appear once this
            // tap and the wait have run.
            followUp_ = true;
            return {"tap " + point(t->shown.center()), "wait " + number(kRanges.chainPause)};
        }
        case EventKind::ToolDrag: {
            const auto tools = ofRole(TargetRole::Tool);
            if (tools.empty()) return {"tap " + randomPoint()};
            const MonkeyTarget& tool = *tools[size_t(below(int(tools.size())))];
            const auto characters = ofRole(TargetRole::Character);
            // With no character on the screen the tool is scrubbed over the whole view.
            const engine::Rect over =
                characters.empty() ? kView
                                   : characters[size_t(below(int(characters.size())))]->shown;
            // Down on the tool, then scrubbing over the character, as a player uses it.
            std::vector<std::string> lines{"down " + point(tool.shown.center()), "frames 2"};
            // 3 + below(12), so 3 to 14 moves.
            const int moves =
                kRanges.scrubMovesMin + below(kRanges.scrubMovesMax - kRanges.scrubMovesMin + 1);
            std::string at;
            for (int k = 0; k < moves; ++k) {
                at = pointIn(over);
                lines.push_back("move " + at);
                lines.push_back("frames " + std::to_string(kRanges.scrubFramesMin +
                                                           below(kRanges.scrubFramesMax -
                                                                 kRanges.scrubFramesMin + 1)));
            }
            // Lifts where the last move ended. `at` is filled by then because there are at least
            // three moves.
            lines.push_back("up " + at);
            lines.push_back("frames 1");
            return lines;
        }
        case EventKind::TapNode:
            return {"tap " + (shown.empty() ? randomPoint() : nodePoint())};
        case EventKind::TapAgain: {
            // Players press a button again and again (Next, to a far page).
            std::vector<engine::Node*> buttons;
            for (engine::Node* n : shown) {
                if (dynamic_cast<engine::MenuItemImage*>(n)) buttons.push_back(n);
            }
            if (buttons.empty()) return {"tap " + randomPoint()};
            const engine::Vec2 c = nodeCentre(*buttons[size_t(below(int(buttons.size())))]);
            const std::string at = number(c.x) + " " + number(c.y);
            std::vector<std::string> lines;
            // 2 + below(7), so 2 to 8 taps; at 0.6 s after each, the longest run takes 4.8 s of
            // waiting.
            const int n = kRanges.againMin + below(kRanges.againMax - kRanges.againMin + 1);
            for (int k = 0; k < n; ++k) {
                lines.push_back("tap " + at);
                lines.push_back("wait " + number(kRanges.againPause));
            }
            return lines;
        }
        case EventKind::TapAnywhere:
            return {"tap " + randomPoint()};
        case EventKind::Drag: {
            // With nothing shown, the share is not drawn at all and the drag starts at a random
            // point.
            const bool fromNode = !shown.empty() && uniform(0, 1) < kRanges.dragFromNodeShare;
            const std::string from = fromNode ? nodePoint() : randomPoint();
            const int steps =
                kRanges.dragStepsMin + below(kRanges.dragStepsMax - kRanges.dragStepsMin + 1);
            return {"drag " + from + " " + randomPoint() + " steps " + std::to_string(steps) +
                    " over " + number(uniform(0, kRanges.dragOverMax))};
        }
        case EventKind::Back:
            return {"key back"};
        case EventKind::Trip:
            // Both halves of the trip are in one batch, so the next event finds the game in the
            // foreground again.
            return {"background", "wait " + number(uniform(0, kRanges.tripMax)), "foreground"};
        case EventKind::Wait:
            return {"wait " + number(uniform(kRanges.waitMin, kRanges.waitMax))};
    }
    return {};
}

Outcome runMonkey(Game& game, Recorder& recorder, const MonkeySettings& settings) {
    // The player is given the wrapper and not the game itself, so the frames it runs pass the
    // checks.
    WatchedGame watched(game, settings);
    Player player(watched, recorder, {.scriptName = "monkey"});
    recorder.setKeepWindow(false);
    MonkeyEvents events(settings.seed);
    Guide guide;
    std::deque<std::string> recent;
    std::set<std::string> visited{game.sceneClass()};
    int lineNumber = 0;

    for (int i = 1; i <= settings.events; ++i) {
        // Every fifth event is random: in a guided run events 1 to 4 come from the guide, 5 from
        // the monkey, 6 to 9 from the guide again.
        const bool guideTurn = settings.guided && i % (kGuideStepsPerRandomEvent + 1) != 0;
        // The batch is built once, before its first line runs, so its points come from the scene
        // as it was then.
        for (const std::string& line : guideTurn ? guide.next(watched) : events.next(watched)) {
            ++lineNumber;
            recent.push_back(line);
            if (recent.size() > kRecentLines) recent.pop_front();
            std::optional<ParseError> error;
            const auto cmd = parseLine(line, lineNumber, error);
            // `error` is read only when there is no command, which relies on parseLine() filling
            // it in that case.
            Outcome o = cmd ? player.execute(*cmd) : Outcome{kExitUsage, error->message};
            // Tested after each line and not after each event, so the message can name the line
            // that caused the failure.
            if (o.ok() && watched.violation().empty()) continue;
            std::string message =
                "monkey (seed " + std::to_string(settings.seed) + "): event " + std::to_string(i) +
                " of " + std::to_string(settings.events) + ", '" + line +
                "': " + (watched.violation().empty() ? o.message : watched.violation());
            message += "\n  last events, as a script:";
            for (const auto& r : recent) message += "\n    " + r;
            message += "\n  again: quillane --headless --monkey " +
                       std::to_string(settings.events) + " --seed " +
                       std::to_string(settings.seed) + (settings.guided ? " --guided" : "");
            // A violation during a command that itself succeeded becomes kExitFailed; a failed
            // command keeps its own code.
            return {.exitCode = o.ok() ? kExitFailed : o.exitCode, .message = message};
        }
        // Reached only when the whole batch went through, so the guide is not told of a step that
        // failed.
        if (guideTurn) guide.stepped(watched);
        // Looked at once per event: a screen that came and went within one batch is not listed.
        // The set drops repeats and sorts the names for the summary.
        visited.insert(game.sceneClass());
    }
    std::string summary = "monkey (seed " + std::to_string(settings.seed) +
                          "): " + std::to_string(settings.events) + " events, " +
                          std::to_string(engine::director().frameCount()) + " frames; screens:";
    for (const auto& s : visited) summary += " " + s;
    if (settings.guided) summary += "\n" + guide.summary();
    return {.exitCode = kExitOk, .message = summary};
}

}  // namespace player
