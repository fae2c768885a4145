#include "front/level_screen.h"

#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Particles.h"
#include "shell/AdmobHelper.h"

using engine::director;

namespace {

constexpr int kBoyFamilies[] = {1, 2, 3, 4, 5, 10};
constexpr int kCoupleFamilies[] = {1, 2, 4, 5, 6, 7};

// One page of the strip. Title and button x are strip coordinates, y design points; a button
// animates through `frames` (one %d, or family and frame with `families`), a promotion tile is
// still and calls its link.
struct PageDef {
    const char* title;  // "%d" over frames 1 to 3; null on promotion pages
    float titleX, titleY;
    const char* button;  // first picture
    const char* frames;  // null: a still tile
    std::span<const int> families;
    float buttonX, buttonY, buttonScale;
    int burstKind;
    const char* screen;  // where the page leads
    void (level_screen::*replace)(float);
    const char* replaceName;
    void (*link)();
};
// clang-format off
constexpr PageDef kPageTable[level_screen::kPages] = {
    {.title = "Hand-wash-%d.png", .titleX = 384, .titleY = 800, .button = "LevelScreen_Hairspa_Btn1.png", .frames = "LevelScreen_Hairspa_Btn%d.png", .buttonX = 384, .buttonY = 512, .buttonScale = 1, .burstKind = 1, .screen = "Hair_Spa_Screen_Playarea", .replace = &level_screen::hairspa_replace, .replaceName = "hairspa_replace"},
    {.title = "Spa-%d.png", .titleX = 1152, .titleY = 800, .button = "LevelScreen_Spa_Btn1.png", .frames = "LevelScreen_Spa_Btn%d.png", .buttonX = 1152, .buttonY = 512, .buttonScale = 1, .burstKind = 2, .screen = "spa_screen_playarea", .replace = &level_screen::spa_replace, .replaceName = "spa_replace"},
    {.title = "Makeup-%d.png", .titleX = 1920, .titleY = 800, .button = "LevelScreen_Makeup_Btn1.png", .frames = "LevelScreen_Makeup_Btn%d.png", .buttonX = 1920, .buttonY = 512, .buttonScale = 1, .burstKind = 3, .screen = "makeup_screen_playarea", .replace = &level_screen::makeup_replace, .replaceName = "makeup_replace"},
    {.title = "hand_mahendi-%d.png", .titleX = 2688, .titleY = 800, .button = "LevelScreen_handmahendi_Btn1.png", .frames = "LevelScreen_handmahendi_Btn%d.png", .buttonX = 2688, .buttonY = 512, .buttonScale = 1, .burstKind = 2, .screen = "Hand_Mahendi_playarea", .replace = &level_screen::handmahendi_replace, .replaceName = "handmahendi_replace"},
    {.title = "Leg_mahendi-%d.png", .titleX = 3456, .titleY = 800, .button = "LevelScreen_legmahendi_Btn1.png", .frames = "LevelScreen_legmahendi_Btn%d.png", .buttonX = 3456, .buttonY = 512, .buttonScale = 1, .burstKind = 3, .screen = "Leg_Mahendi_Playarea", .replace = &level_screen::legmahendi_replace, .replaceName = "legmahendi_replace"},
    {.title = "Dressup-%d.png", .titleX = 4224, .titleY = 800, .button = "LevelScreen_GirlDress_Btn1.png", .frames = "LevelScreen_GirlDress_Btn%d.png", .buttonX = 4224, .buttonY = 512, .buttonScale = 1, .burstKind = 4, .screen = "dressup_screen_playarea", .replace = &level_screen::girl_dress_replace, .replaceName = "girl_dress_replace"},
    {.title = "BoyDressview_title_%d.png", .titleX = 5006, .titleY = 800, .button = "LevelScreen_Boy1_Dress_Btn1.png", .frames = "LevelScreen_Boy%d_Dress_Btn%d.png", .families = kBoyFamilies, .buttonX = 4992, .buttonY = 512, .buttonScale = 1, .burstKind = 1, .screen = "boy_dressup_screen_playarea", .replace = &level_screen::boy_dress_replace, .replaceName = "boy_dress_replace"},
    {.title = "photoshoot_title_%d.png", .titleX = 5760, .titleY = 850, .button = "LevelScreen_GirlDress_Btn1.png", .frames = "LevelScreen_Couple_Photo%d_Dress_Btn%d.png", .families = kCoupleFamilies, .buttonX = 5760, .buttonY = 512, .buttonScale = 0.7f, .burstKind = 1, .screen = "photo_view_playarea", .replace = &level_screen::photoview_replace, .replaceName = "photoview_replace"},
    {.button = "FrostLily.png", .buttonX = 6528, .buttonY = 512, .buttonScale = 1, .link = &AdmobHelper::game1_link},
    {.button = "GildedVows.png", .buttonX = 7296, .buttonY = 512, .buttonScale = 1, .link = &AdmobHelper::game2_link},
    {.button = "PetalCrown.png", .buttonX = 8064, .buttonY = 512, .buttonScale = 1, .link = &AdmobHelper::game3_link},
    {.button = "Sugarbloom.png", .buttonX = 8832, .buttonY = 512, .buttonScale = 1, .link = &AdmobHelper::game4_link},
    {.button = "IvoryThrone.png", .buttonX = 9600, .buttonY = 512, .buttonScale = 1, .link = &AdmobHelper::game5_link},
};
// clang-format on

// Activity buttons are tested in this order (pages).
constexpr int kTestOrder[level_screen::kActivities] = {0, 1, 2, 5, 6, 3, 4, 7};

constexpr const char* kBurstFiles[] = {nullptr, "ExplodingRing.plist", "dress.plist",
                                       "Complete_Star_Blue_Particle.plist",
                                       "Complete_Star_Blue_Particle.plist"};

struct HubNumbers {
    float pageWidth;
    engine::Size strip;
    int stripZ, menuZ, burstZ;
    int titleFrames, buttonFrames;
    float frameSeconds;
    engine::Vec2 video;
    float pageSeconds;
    int lastPage;
    engine::Vec2 nextIn, previousIn;    // design points
    engine::Vec2 nextOff, previousOff;  // as they stand
    Pulse homePulse;
    float burstDelay, replaceDelay;
};
constexpr HubNumbers kHub{.pageWidth = 768,
                          .strip = {8448, 1024},
                          .stripZ = 50,
                          .menuZ = 100,
                          .burstZ = 5000,
                          .titleFrames = 3,
                          .buttonFrames = 8,
                          .frameSeconds = 0.2f,
                          .video = {700.430603f, 958.25061f},
                          .pageSeconds = 0.5f,
                          .lastPage = 12,
                          .nextIn = {700, 220},
                          .previousIn = {70, 220},
                          .nextOff = {1200, 220},
                          .previousOff = {-200, 220},
                          .homePulse = {.first = 0.9f, .then = 1.0f, .seconds = 0.8f},
                          .burstDelay = 0.1f,
                          .replaceDelay = 1.0f};

// The navigation buttons, each in a menu of its own.
struct NavDef {
    ButtonDef button;
    engine::MenuItemImage* level_screen::*buttonMember;
    engine::Menu* level_screen::*menuMember;
    void (level_screen::*clicked)(engine::MenuItemImage*);
};
// clang-format off
constexpr NavDef kNav[] = {
    {.button = {.name = "home_button", .picture = "Home-Button.png", .at = {60, 940}, .tag = 1, .menu = "home_menu", .z = kHub.menuZ}, .buttonMember = &level_screen::home_button, .menuMember = &level_screen::home_menu, .clicked = &level_screen::Home_clicked},
    {.button = {.name = "next_button", .picture = "Level_Next.png", .at = {700, 220}, .tag = 1, .menu = "next_menu", .z = kHub.menuZ}, .buttonMember = &level_screen::next_button, .menuMember = &level_screen::next_menu, .clicked = &level_screen::next_clicked},
    {.button = {.name = "previous_button", .picture = "Level_Previous.png", .at = {-70, 220}, .tag = 2, .menu = "previous_menu", .z = kHub.menuZ}, .buttonMember = &level_screen::previous_button, .menuMember = &level_screen::previous_menu, .clicked = &level_screen::previous_clicked},
};
// clang-format on

std::vector<std::string> titleFrames(const PageDef& page) {
    std::vector<std::string> files;
    for (int n = 1; n <= kHub.titleFrames; ++n) files.push_back(pictureName(page.title, n));
    return files;
}

// Every family in turn, each through its frames.
std::vector<std::string> buttonFrames(const PageDef& page) {
    std::vector<std::string> files;
    if (page.families.empty()) {
        for (int n = 1; n <= kHub.buttonFrames; ++n) files.push_back(pictureName(page.frames, n));
    } else {
        for (int family : page.families)
            for (int n = 1; n <= kHub.buttonFrames; ++n)
                files.push_back(pictureName(page.frames, family, n));
    }
    return files;
}

engine::ActionPtr cycle(const std::vector<std::string>& files) {
    return engine::act::repeatForever(engine::act::animateFiles(files, kHub.frameSeconds));
}

}  // namespace

bool level_screen::build() {
    exposeState("page_index", &page_index);
    exposeState("burst_kind", &burst_kind);
    AdmobHelper::showAdFullScreen();

    background =
        addSprite({.name = "background", .image = "Level_Screen_Bg.png", .at = {384, 512}});

    page_strip =
        keep(engine::LayerColor::create({0, 0, 0, 0}, kHub.strip), "page_strip", kHub.stripZ);
    page_strip->setPosition(0, 0);

    for (int k = 0; k < kPages; ++k) {
        const PageDef& page = kPageTable[k];
        if (page.title != nullptr) {
            auto sprite = engine::Sprite::create(pictureName(page.title, 1));
            sprite->setPosition(page.titleX, page.titleY * sy);
            sprite->setScale(sx, sy);
            sprite->runAction(cycle(titleFrames(page)));
            title[k] = keep(page_strip, std::move(sprite), nameAt("title", k));
        }
        auto button = engine::Sprite::create(page.button);
        button->setPosition(page.buttonX, page.buttonY * sy);
        button->setScale(page.buttonScale * sx, page.buttonScale * sy);
        if (page.frames != nullptr) {
            button->runAction(cycle(buttonFrames(page)));
            activity_button[k] = keep(page_strip, std::move(button), nameAt("activity_button", k));
        } else {
            const int tile = k - kActivities + 1;
            promotion_tile[tile] =
                keep(page_strip, std::move(button), nameAt("promotion_tile", tile));
        }
    }

    video_button =
        addSprite({.name = "video_button", .image = "video_ads_button.png", .at = kHub.video});

    for (const NavDef& nav : kNav) {
        const Button button =
            addButton(nav.button, [this, clicked = nav.clicked](engine::MenuItemImage* sender) {
                (this->*clicked)(sender);
            });
        this->*nav.buttonMember = button.item;
        this->*nav.menuMember = button.menu;
    }
    pulseForever(*home_button, kHub.homePulse);
    return true;
}

// --- paging --------------------------------------------------------------------------------------

void level_screen::next_clicked(engine::MenuItemImage*) {
    playSound("click.mp3");
    ++page_index;
    page_strip->runAction(engine::act::ease(
        engine::Ease::BackInOut, engine::act::moveBy(kHub.pageSeconds, {-kHub.pageWidth, 0})));
    if (page_index == kHub.lastPage) next_menu->setPosition(kHub.nextOff);
    previous_menu->setPosition(kHub.previousIn.x * sx, kHub.previousIn.y * sy);
}

void level_screen::previous_clicked(engine::MenuItemImage*) {
    playSound("click.mp3");
    --page_index;
    page_strip->runAction(engine::act::ease(
        engine::Ease::BackInOut, engine::act::moveBy(kHub.pageSeconds, {kHub.pageWidth, 0})));
    if (page_index == 0) previous_menu->setPosition(kHub.previousOff);
    next_menu->setPosition(kHub.nextIn.x * sx, kHub.nextIn.y * sy);
}

// --- taps ----------------------------------------------------------------------------------------

bool level_screen::onTouchBegan(const engine::Touch&) {
    // The video button switches input off, but this touch still goes on to the pages.
    if (isHit(video_button)) videoButtonTapped();

    const engine::Vec2 onStrip = pointIn(page_strip);
    for (int k : kTestOrder) {
        if (!isHit(activity_button[k], onStrip)) continue;
        const PageDef& page = kPageTable[k];
        burst_kind = page.burstKind;
        playSound("level_viewtap.mp3");
        scheduleOnce(
            "particle", [this](float dt) { particle(dt); }, kHub.burstDelay);
        const auto replace = page.replace;
        scheduleOnce(
            page.replaceName, [this, replace](float dt) { (this->*replace)(dt); },
            kHub.replaceDelay);
    }
    for (int tile = 1; tile <= kPages - kActivities; ++tile) {
        if (!isHit(promotion_tile[tile], onStrip)) continue;
        playSound("level_viewtap.mp3");
        kPageTable[kActivities + tile - 1].link();
    }
    return true;
}

void level_screen::particle(float) {
    if (burst_kind < 1 || burst_kind >= int(std::size(kBurstFiles))) return;
    const engine::Vec2 at{touch_point.x * sx, touch_point.y * sy};
    if (auto* system = addParticle(kBurstFiles[burst_kind], at, kHub.burstZ, "burst"))
        burst = system;
}

void level_screen::replaceBy(int activity) {
    director().replaceScene(sceneOf(kPageTable[activity].screen));
}

void level_screen::hairspa_replace(float) {
    replaceBy(0);
}
void level_screen::spa_replace(float) {
    replaceBy(1);
}
void level_screen::makeup_replace(float) {
    replaceBy(2);
}
void level_screen::handmahendi_replace(float) {
    replaceBy(3);
}
void level_screen::legmahendi_replace(float) {
    replaceBy(4);
}
void level_screen::girl_dress_replace(float) {
    replaceBy(5);
}
void level_screen::boy_dress_replace(float) {
    replaceBy(6);
}
void level_screen::photoview_replace(float) {
    replaceBy(7);
}

// --- ways back -----------------------------------------------------------------------------------

void level_screen::Home_clicked(engine::MenuItemImage*) {
    playSound("click.mp3");
    director().replaceScene(sceneOf("HelloWorld"));
}

void level_screen::onBack() {
    director().replaceScene(sceneOf("HelloWorld"));
}
