// The item picker of the choice activities: categories of ten items, each with a worn layer on
// the character; category buttons (on a sliding tool panel, or on the screen, or none at all);
// a side panel of five slots showing one half of the selected category at a time, with two
// arrows; item icons that are never hidden, only parked outside the view. A screen owns one,
// describes it with a PickerConfig of constexpr tables and calls its build steps in its own
// order. Node names follow the members: "worn[c]", "item[c][k]", "category_button[c]", ...
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "shell/Widgets.h"

class Screen;

namespace picker {

inline constexpr int kItems = 10;  // items per category, numbered 1 to 10
inline constexpr int kSlots = 5;   // items per side page

struct Category {
    int number;              // what selected_category holds; category button `number` picks it
    const char* icon;        // icon family, %d = item number
    float iconScale;         // icons are scaled iconScale·sx by iconScale·sy
    float pulse;             // bottom of a tapped icon's pulse (PulseRule::PerCategory)
    const char* wornFamily;  // worn picture family, %d = item number
    const char* wornDefault;
    engine::Vec2 wornAt;  // design point in the worn layer's parent
    // CategoryButtons::OnScreen only: the button's picture and design point.
    const char* button = nullptr;
    engine::Vec2 buttonAt{};
    // Node names; null gives "worn[<number>]", "item[<number>][k]", "category_button[<number>]".
    const char* wornName = nullptr;
    const char* itemName = nullptr;  // array name, "[k]" is appended
    const char* buttonName = nullptr;
};

enum class CategoryButtons {
    ToolPanel,  // on panel_layer, paged by tool_prev_button / tool_next_button
    OnScreen,   // plain sprites on the screen that pulse forever
    None,       // one category, selected from the start
};
enum class PulseRule { PerCategory, Uniform };
enum class BurstRule {
    ScreenPoint,  // the frame's burst position of the screen
    WornLayer,    // the changed worn layer's position, truncated (burst_x, burst_y)
};
// What a touch begin looks at, in the configured order.
enum class Test { ToolNext, ToolPrev, SideNext, SidePrev, Items, Categories };
enum class ToolTap { Next, Prev };

// Choosing `hider` hides the worn layer of `hidden`; choosing `hidden` shows it again.
struct VisibilityRule {
    int hider = 0;  // 0: no category touches visibility
    int hidden = 0;
};

using Slots = std::array<engine::Vec2, kSlots>;
// Five slots one above the other at `x`, or side by side at `y`.
constexpr Slots slotColumn(float x, const std::array<float, kSlots>& ys) {
    Slots s{};
    for (int k = 0; k < kSlots; ++k) s[k] = {x, ys[k]};
    return s;
}
constexpr Slots slotRow(const std::array<float, kSlots>& xs, float y) {
    Slots s{};
    for (int k = 0; k < kSlots; ++k) s[k] = {xs[k], y};
    return s;
}
// Heights of the right-hand side panel's slots, from the top; the dress-ups park by them too.
inline constexpr std::array<float, kSlots> kSidePanelSlotYs = {895.36908f, 778.56134f, 660, 543,
                                                               426};

// Where the side arrows stand (design points).
struct ArrowPlaces {
    engine::Vec2 next, prev;
};

struct SidePanelConfig {
    const char* frame;
    engine::Vec2 frameAt;
    const char* prevImage;
    const char* nextImage;
    float arrowScale;  // ·sx by ·sy
    ArrowPlaces atBuild, onCategory, onNext, onPrev;
    std::array<engine::Vec2, kSlots> slots;        // from the top (or the left)
    std::array<engine::Vec2, kSlots> pageParking;  // the other side page's items, by slot
    engine::Vec2 otherParking;                     // items of the categories not selected
    engine::Vec2 start;                            // absolute: where every icon is created
    float glide;                                   // seconds into a slot; 0 jumps
};

// The right-hand side panel of the makeup and girl dress-up screens: its place, arrows, slots
// and parking; the screens differ in its picture, the arrows' scale and where the arrows stand
// before the first category.
constexpr SidePanelConfig rightSidePanel(const char* frame, float arrowScale, ArrowPlaces atBuild) {
    constexpr float kSlotX = 688.498901f, kParkX = 6880.498901f;
    return {.frame = frame,
            .frameAt = {678.515259f, 650.781494f},
            .prevImage = "Sidepanel_Prev.png",
            .nextImage = "Sidepanel_Next.png",
            .arrowScale = arrowScale,
            .atBuild = atBuild,
            .onCategory = {.next = {683.50708f, 315}, .prev = {kPastRightEdge, 315}},
            .onNext = {.next = {kPastRightEdge, 315}, .prev = {683.50708f, 986.216309f}},
            .onPrev = {.next = {683, 315}, .prev = {kPastRightEdge, 986.216309f}},
            .slots = slotColumn(kSlotX, kSidePanelSlotYs),
            .pageParking = slotColumn(kParkX, kSidePanelSlotYs),
            .otherParking = {kParkX, kSidePanelSlotYs[0]},
            .start = kFarAway,
            .glide = 0.8f};
}

// One category button on the tool panel: x = xScaled·sx + xPlain, y = buttonY·sy.
struct ToolPanelButton {
    int page;
    int category;
    float xScaled, xPlain;
};

// What a tool-page tap does when it brings down_next_var to `value`: the panel slides one page
// (left after next, right after previous) and the buttons named here are placed (design
// points). A value without a row changes nothing more.
struct ToolPageStep {
    ToolTap tap;
    int value;
    bool movesPrev = false;
    engine::Vec2 prevTo{};
    bool movesNext = false;
    engine::Vec2 nextTo{};
};

struct ToolPanelConfig {
    float widthScaled = 0;  // panel_layer is widthScaled·sx by H / heightDivisor
    float heightDivisor = 200;
    engine::Vec2 at{};  // absolute
    int z = 100;
    const char* buttonFamily = nullptr;  // %d = category number
    float buttonY = 0;
    std::span<const ToolPanelButton> buttons;  // in the order they are made
    const char* prevImage = nullptr;
    const char* nextImage = nullptr;
    engine::Vec2 prevAt{}, nextAt{};
    int pages = 1;
    std::span<const ToolPageStep> steps;
    float slideDelay = 0.1f, slideTime = 0.5f, slideBy = 768;  // points, not scaled
};

struct PickerConfig {
    std::span<const Category> categories;  // row i is category i + 1
    std::span<const int> wornOrder;        // the `worn` and `item` members' order
    std::span<const int> wornBuildOrder;   // worn layers are added in this order (later on top)
    std::span<const int> itemBuildOrder;   // SidePanel_Item: for k = 1..10, these categories
    std::span<const int> itemTapOrder;     // a tap: for k = 1..10, the first of these hit
    std::span<const Test> touchOrder;
    CategoryButtons buttons = CategoryButtons::ToolPanel;
    ToolPanelConfig tool{};  // CategoryButtons::ToolPanel only
    SidePanelConfig side;
    PulseRule pulseRule = PulseRule::PerCategory;
    float uniformPulse = 0;  // PulseRule::Uniform
    float pulseTime = 0.2f;
    VisibilityRule visibility{};
    BurstRule burst = BurstRule::ScreenPoint;
    int adThreshold = 15;   // FullScreen_ad value that brings the advertisement
    float inputOff = 0.7f;  // after a category tap
    // On-screen category buttons pulse forever between these uniform scales.
    Pulse buttonPulse{.first = 0.9f, .then = 1.0f, .seconds = 0.5f};
};

// Every order table names each category once, the categories are numbered 1..N in their rows,
// and the tool panel's tables fit its pages.
constexpr bool isPermutation(std::span<const int> order, int n) {
    if (static_cast<int>(order.size()) != n) return false;
    for (int c = 1; c <= n; ++c) {
        int seen = 0;
        for (int v : order) seen += v == c ? 1 : 0;
        if (seen != 1) return false;
    }
    return true;
}
constexpr bool isValid(const PickerConfig& cfg) {
    const int n = static_cast<int>(cfg.categories.size());
    if (n < 1) return false;
    for (int i = 0; i < n; ++i)
        if (cfg.categories[i].number != i + 1) return false;
    if (!isPermutation(cfg.wornOrder, n) || !isPermutation(cfg.wornBuildOrder, n) ||
        !isPermutation(cfg.itemBuildOrder, n) || !isPermutation(cfg.itemTapOrder, n))
        return false;
    if (cfg.buttons == CategoryButtons::None && n != 1) return false;
    if (cfg.buttons == CategoryButtons::OnScreen)
        for (const Category& c : cfg.categories)
            if (c.button == nullptr) return false;
    if (cfg.buttons == CategoryButtons::ToolPanel) {
        if (static_cast<int>(cfg.tool.buttons.size()) != n) return false;
        for (int i = 0; i < n; ++i) {
            const ToolPanelButton& b = cfg.tool.buttons[i];
            if (b.category != i + 1 || b.page < 1 || b.page > cfg.tool.pages) return false;
        }
        for (size_t i = 0; i < cfg.tool.steps.size(); ++i) {
            const ToolPageStep& s = cfg.tool.steps[i];
            if (s.value < 1 || s.value > cfg.tool.pages) return false;
            for (size_t j = 0; j < i; ++j)  // one row per tap and value
                if (cfg.tool.steps[j].tap == s.tap && cfg.tool.steps[j].value == s.value)
                    return false;
        }
    }
    return true;
}

}  // namespace picker

class ItemPicker {
public:
    // What the picker asks of the screen that owns it (the frame's own helpers).
    struct Hooks {
        std::function<void(float seconds)> inputOffFor;  // input off, back on after `seconds`
        std::function<void()> burst;                     // the screen's reward burst
        // Optional: told the new selected_category (screens that keep flags per category).
        std::function<void(int category)> categoryChosen;
    };

    ItemPicker(Screen& screen, const picker::PickerConfig& config, Hooks hooks);

    // Build steps; the screen calls each once, in its own order.
    void buildWorn(engine::Node* parent);  // the worn layers, in the build order
    void buildCategoryButtons();           // panel_layer and its buttons, or on-screen buttons
    void buildToolButtons();               // tool_prev_button, tool_next_button
    void buildSidePanel();                 // side_panel, side_prev_arrow, side_next_arrow
    void buildItems();                     // every icon; a preselected category glides in

    // The picker's part of a touch begin: every test in the configured order.
    void touchBegan(engine::Vec2 point);

    void toolNext();
    void toolPrev();
    void sideNext();
    void sidePrev();
    void chooseItem(int category, int k);
    void chooseCategory(int category);

    // Where the reward burst of the last choice goes, by the burst rule.
    engine::Vec2 burstPoint() const;

    const picker::PickerConfig& config() const { return config_; }
    int categoryCount() const { return static_cast<int>(config_.categories.size()); }
    engine::Sprite* wornLayer(int category) const;
    engine::Sprite* itemIcon(int category, int k) const;
    engine::Sprite* categoryButton(int category) const;

    int down_next_var = 1;      // tool page in view while 1..pages
    int selected_category = 0;  // 0 until a category is chosen
    int burst_x = 0, burst_y = 0;

    engine::LayerColor* panel_layer = nullptr;
    engine::Sprite* tool_next_button = nullptr;
    engine::Sprite* tool_prev_button = nullptr;
    engine::Sprite* side_panel = nullptr;
    engine::Sprite* side_next_arrow = nullptr;
    engine::Sprite* side_prev_arrow = nullptr;

private:
    using Items = std::array<engine::Sprite*, picker::kItems + 1>;  // by item number 1..10

    const picker::Category& category(int number) const { return config_.categories[number - 1]; }
    int memberIndex(int number) const { return memberIndex_[number]; }
    bool isCategory(int number) const { return number >= 1 && number <= categoryCount(); }
    engine::Vec2 design(engine::Vec2 p) const;
    std::string wornNameOf(int number) const;
    std::string itemNameOf(int number, int k) const;
    std::string buttonNameOf(int number) const;

    void placeArrows(const picker::ArrowPlaces& places);
    // Moves icon k of a category to `to`, gliding over `seconds` (0 jumps). A glide of the icon
    // still running is dropped first: moves add up, and the rest of an old glide on top of the
    // new place would carry the icon off its slot, often out of the view.
    void placeIcon(int category, int k, engine::Vec2 to, float seconds);
    // Side page 1 or 2 of the selected category into the slots, the other page parked.
    void showPage(int category, int page);
    void slideTools(float direction);  // -1 left, +1 right
    void toolStep(picker::ToolTap tap);
    void testItems(engine::Vec2 point);
    void testCategories(engine::Vec2 point);

    Screen& screen_;
    const picker::PickerConfig& config_;
    Hooks hooks_;
    std::vector<int> memberIndex_;  // category number -> index in the worn order
    // In the order of `worn`.
    std::vector<engine::Sprite*> worn_;
    std::vector<Items> item_;
    std::vector<std::array<engine::Action*, picker::kItems + 1>> glide_;  // running, or null
    std::vector<engine::Sprite*> category_button_;  // by category number (0 unused)
};
