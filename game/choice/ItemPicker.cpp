#include "choice/ItemPicker.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "shell/Globals.h"
#include "shell/Screen.h"

using engine::Sprite;
using engine::Vec2;
using namespace picker;

namespace {

void click() {
    Screen::playSound("click.mp3");
}

}  // namespace

ItemPicker::ItemPicker(Screen& screen, const PickerConfig& config, Hooks hooks)
    : screen_(screen), config_(config), hooks_(std::move(hooks)) {
    const int n = categoryCount();
    memberIndex_.assign(n + 1, 0);
    for (int i = 0; i < n; ++i) memberIndex_[config_.wornOrder[i]] = i;
    worn_.assign(n, nullptr);
    item_.assign(n, Items{});
    glide_.assign(n, {});
    category_button_.assign(n + 1, nullptr);
    // A screen without category buttons has its one category from the start.
    if (config_.buttons == CategoryButtons::None) selected_category = 1;
}

Vec2 ItemPicker::design(Vec2 p) const {
    return {p.x * screen_.sx, p.y * screen_.sy};
}

std::string ItemPicker::wornNameOf(int number) const {
    const char* name = category(number).wornName;
    return name != nullptr ? name : Screen::nameAt("worn", number);
}

std::string ItemPicker::itemNameOf(int number, int k) const {
    const char* name = category(number).itemName;
    return name != nullptr ? Screen::nameAt(name, k) : Screen::nameAt("item", number, k);
}

std::string ItemPicker::buttonNameOf(int number) const {
    const char* name = category(number).buttonName;
    return name != nullptr ? name : Screen::nameAt("category_button", number);
}

Sprite* ItemPicker::wornLayer(int number) const {
    return isCategory(number) ? worn_[memberIndex(number)] : nullptr;
}

Sprite* ItemPicker::itemIcon(int number, int k) const {
    if (!isCategory(number) || k < 1 || k > kItems) return nullptr;
    return item_[memberIndex(number)][k];
}

Sprite* ItemPicker::categoryButton(int number) const {
    return isCategory(number) ? category_button_[number] : nullptr;
}

// --- building ----------------------------------------------------------------------------------

void ItemPicker::buildWorn(engine::Node* parent) {
    for (int number : config_.wornBuildOrder) {
        const Category& c = category(number);
        auto layer = Sprite::create(c.wornDefault);
        layer->setPosition(design(c.wornAt));
        layer->setScale(screen_.sx, screen_.sy);
        worn_[memberIndex(number)] = addNamed(*parent, std::move(layer), wornNameOf(number));
    }
}

void ItemPicker::buildCategoryButtons() {
    const float sx = screen_.sx, sy = screen_.sy;
    if (config_.buttons == CategoryButtons::ToolPanel) {
        const ToolPanelConfig& t = config_.tool;
        auto layer = engine::LayerColor::create(
            engine::Color4B{0, 0, 0, 0},
            engine::Size{t.widthScaled * sx, screen_.H / t.heightDivisor});
        layer->setPosition(t.at);
        panel_layer = addNamed(screen_, std::move(layer), "panel_layer", t.z);
        for (const ToolPanelButton& b : t.buttons) {
            auto button = Sprite::create(pictureName(t.buttonFamily, b.category));
            button->setScale(sx, sy);
            button->setPosition(b.xScaled * sx + b.xPlain, t.buttonY * sy);
            category_button_[b.category] =
                addNamed(*panel_layer, std::move(button), buttonNameOf(b.category));
        }
    } else if (config_.buttons == CategoryButtons::OnScreen) {
        for (const Category& c : config_.categories) {
            auto button = Sprite::create(c.button);
            button->setScale(sx, sy);
            button->setPosition(design(c.buttonAt));
            pulseForever(*button, config_.buttonPulse);
            category_button_[c.number] =
                addNamed(screen_, std::move(button), buttonNameOf(c.number));
        }
    }
}

void ItemPicker::buildToolButtons() {
    const ToolPanelConfig& t = config_.tool;
    auto prev = Sprite::create(t.prevImage);
    prev->setScale(screen_.sx, screen_.sy);
    prev->setPosition(design(t.prevAt));
    tool_prev_button = addNamed(screen_, std::move(prev), "tool_prev_button");
    auto next = Sprite::create(t.nextImage);
    next->setScale(screen_.sx, screen_.sy);
    next->setPosition(design(t.nextAt));
    tool_next_button = addNamed(screen_, std::move(next), "tool_next_button");
}

void ItemPicker::buildSidePanel() {
    const SidePanelConfig& s = config_.side;
    auto frame = Sprite::create(s.frame);
    frame->setScale(screen_.sx, screen_.sy);
    frame->setPosition(design(s.frameAt));
    side_panel = addNamed(screen_, std::move(frame), "side_panel");
    auto prev = Sprite::create(s.prevImage);
    prev->setScale(s.arrowScale * screen_.sx, s.arrowScale * screen_.sy);
    prev->setPosition(design(s.atBuild.prev));
    side_prev_arrow = addNamed(screen_, std::move(prev), "side_prev_arrow");
    auto next = Sprite::create(s.nextImage);
    next->setScale(s.arrowScale * screen_.sx, s.arrowScale * screen_.sy);
    next->setPosition(design(s.atBuild.next));
    side_next_arrow = addNamed(screen_, std::move(next), "side_next_arrow");
}

void ItemPicker::buildItems() {
    for (int k = 1; k <= kItems; ++k) {
        for (int number : config_.itemBuildOrder) {
            const Category& c = category(number);
            auto icon = Sprite::create(pictureName(c.icon, k));
            icon->setScale(c.iconScale * screen_.sx, c.iconScale * screen_.sy);
            icon->setPosition(config_.side.start);
            item_[memberIndex(number)][k] =
                addNamed(screen_, std::move(icon), itemNameOf(number, k));
        }
    }
    // A category chosen from the start fills the side panel as the screen opens; the other
    // side page stays where the icons were made until it is first shown.
    if (isCategory(selected_category))
        for (int slot = 0; slot < kSlots; ++slot)
            placeIcon(selected_category, slot + 1, design(config_.side.slots[slot]),
                      config_.side.glide);
}

void ItemPicker::placeIcon(int number, int k, Vec2 to, float seconds) {
    Sprite* icon = itemIcon(number, k);
    engine::Action*& glide = glide_[memberIndex(number)][k];
    if (glide != nullptr) {
        icon->stopAction(glide);
        glide = nullptr;
    }
    if (seconds <= 0) {
        icon->setPosition(to);
        return;
    }
    glide = icon->runAction(engine::act::seq(engine::act::moveTo(seconds, to),
                                             engine::act::call([&glide] { glide = nullptr; })));
}

// --- touches -----------------------------------------------------------------------------------

void ItemPicker::touchBegan(Vec2 point) {
    for (Test test : config_.touchOrder) {
        switch (test) {
            case Test::ToolNext:
                if (Screen::isHit(tool_next_button, point)) toolNext();
                break;
            case Test::ToolPrev:
                if (Screen::isHit(tool_prev_button, point)) toolPrev();
                break;
            case Test::SideNext:
                if (Screen::isHit(side_next_arrow, point)) sideNext();
                break;
            case Test::SidePrev:
                if (Screen::isHit(side_prev_arrow, point)) sidePrev();
                break;
            case Test::Items:
                testItems(point);
                break;
            case Test::Categories:
                testCategories(point);
                break;
        }
    }
}

void ItemPicker::testItems(Vec2 point) {
    for (int k = 1; k <= kItems; ++k) {
        for (int number : config_.itemTapOrder) {
            if (Screen::isHit(itemIcon(number, k), point)) {
                chooseItem(number, k);
                break;  // the other categories are skipped for this k
            }
        }
    }
}

void ItemPicker::testCategories(Vec2 point) {
    // Buttons on the sliding panel are hit in the panel's own coordinates.
    const Vec2 p = panel_layer != nullptr ? panel_layer->convertToNodeSpace(point) : point;
    for (int number = 1; number <= categoryCount(); ++number)
        if (Screen::isHit(category_button_[number], p)) chooseCategory(number);
}

// --- tool pages --------------------------------------------------------------------------------

void ItemPicker::toolNext() {
    click();
    ++down_next_var;
    engine::log("down_next_var= %d", down_next_var);
    toolStep(ToolTap::Next);
}

void ItemPicker::toolPrev() {
    click();
    --down_next_var;
    toolStep(ToolTap::Prev);
}

void ItemPicker::toolStep(ToolTap tap) {
    for (const ToolPageStep& step : config_.tool.steps) {
        if (step.tap != tap || step.value != down_next_var) continue;
        if (step.movesPrev && tool_prev_button != nullptr)
            tool_prev_button->setPosition(design(step.prevTo));
        if (step.movesNext && tool_next_button != nullptr)
            tool_next_button->setPosition(design(step.nextTo));
        slideTools(tap == ToolTap::Next ? -1.0f : 1.0f);
    }
}

void ItemPicker::slideTools(float direction) {
    if (panel_layer == nullptr) return;
    const ToolPanelConfig& t = config_.tool;
    panel_layer->runAction(engine::act::seq(
        engine::act::delay(t.slideDelay),
        engine::act::ease(engine::Ease::BackInOut,
                          engine::act::moveBy(t.slideTime, {direction * t.slideBy, 0}))));
}

// --- side pages --------------------------------------------------------------------------------

void ItemPicker::placeArrows(const ArrowPlaces& places) {
    if (side_next_arrow != nullptr) side_next_arrow->setPosition(design(places.next));
    if (side_prev_arrow != nullptr) side_prev_arrow->setPosition(design(places.prev));
}

void ItemPicker::showPage(int number, int page) {
    const SidePanelConfig& s = config_.side;
    const int shown = page == 1 ? 1 : 1 + kSlots;
    const int parked = page == 1 ? 1 + kSlots : 1;
    for (int slot = 0; slot < kSlots; ++slot) {
        placeIcon(number, shown + slot, design(s.slots[slot]), s.glide);
        placeIcon(number, parked + slot, design(s.pageParking[slot]), 0);
    }
}

void ItemPicker::sideNext() {
    click();
    placeArrows(config_.side.onNext);
    if (isCategory(selected_category)) showPage(selected_category, 2);
}

void ItemPicker::sidePrev() {
    click();
    placeArrows(config_.side.onPrev);
    if (isCategory(selected_category)) showPage(selected_category, 1);
}

// --- choosing ----------------------------------------------------------------------------------

void ItemPicker::chooseItem(int number, int k) {
    const Category& c = category(number);
    click();
    const VisibilityRule& rule = config_.visibility;
    if (rule.hider != 0) {
        if (number == rule.hidden) wornLayer(rule.hidden)->setVisible(true);
        if (number == rule.hider) wornLayer(rule.hidden)->setVisible(false);
    }
    countFullScreenAd(config_.adThreshold);
    Screen::playSound("texture_change.mp3");

    const float a = (screen_.sx + screen_.sy) / 2;
    const float p = config_.pulseRule == PulseRule::Uniform ? config_.uniformPulse : c.pulse;
    itemIcon(number, k)->runAction(
        engine::act::seq(engine::act::scaleTo(config_.pulseTime, a * p),
                         engine::act::scaleTo(config_.pulseTime, a * c.iconScale)));

    Sprite* worn = wornLayer(number);
    worn->setTexture(pictureName(c.wornFamily, k));
    if (config_.burst == BurstRule::WornLayer) {
        burst_x = static_cast<int>(std::trunc(worn->position().x));
        burst_y = static_cast<int>(std::trunc(worn->position().y));
    }
    if (hooks_.burst) hooks_.burst();
}

void ItemPicker::chooseCategory(int number) {
    click();
    if (hooks_.inputOffFor) hooks_.inputOffFor(config_.inputOff);
    selected_category = number;
    if (hooks_.categoryChosen) hooks_.categoryChosen(number);
    placeArrows(config_.side.onCategory);
    showPage(number, 1);
    const Vec2 parking = design(config_.side.otherParking);
    for (int other = 1; other <= categoryCount(); ++other) {
        if (other == number) continue;
        for (int k = 1; k <= kItems; ++k) placeIcon(other, k, parking, 0);
    }
}

Vec2 ItemPicker::burstPoint() const {
    if (config_.burst == BurstRule::WornLayer)
        return {static_cast<float>(burst_x), static_cast<float>(burst_y)};
    return screen_.values().burstPosition;
}
