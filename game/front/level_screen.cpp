/*
 * Lays the activities and then the promotions side by side on one strip, slides it by a page width
 * per Next or Previous, and turns a tap into a burst and a scene change. Pages are placed and taps
 * tested in the strip's coordinates, so its slide does not matter to either. page_index is counted
 * by the paging callbacks, not read from the strip, and moving a button out of view at either end
 * keeps it in range. A tap leaves its kind in burst_kind for particle() and its callback name with
 * the timer for replaceBy().
 */
#include "front/level_screen.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Particles.h"
#include "shell/AdmobHelper.h"
#include "shell/Screens.h"

using engine::director;

namespace {

// The promotion pages follow the activities' pages (shell/Screens.h): still tiles calling their
// links.
struct PromotionDef {
    const char* tile;
    // Called directly from onTouchBegan, with neither burst nor delay.
    void (*link)();
};
// Row order is page order. promotion_tile has slots 1 to 5, so a sixth row needs a larger array.
constexpr PromotionDef kPromotions[] = {
    {.tile = "FrostLily.png", .link = &AdmobHelper::game1_link},
    {.tile = "GildedVows.png", .link = &AdmobHelper::game2_link},
    {.tile = "PetalCrown.png", .link = &AdmobHelper::game3_link},
    {.tile = "Sugarbloom.png", .link = &AdmobHelper::game4_link},
    {.tile = "IvoryThrone.png", .link = &AdmobHelper::game5_link},
};

// Indexed by burst_kind. Kinds start at 1, so slot 0 is null and particle() refuses it; kinds 3
// and 4 share a file.
constexpr const char* kBurstFiles[] = {nullptr, "ExplodingRing.plist", "dress.plist",
                                       "Complete_Star_Blue_Particle.plist",
                                       "Complete_Star_Blue_Particle.plist"};

struct HubNumbers {
    float pageWidth;
    float pageCentre;  // of page 0, strip x
    float buttonY;
    engine::Size strip;
    int stripZ, menuZ, burstZ;
    int titleFrames, buttonFrames;
    float frameSeconds;
    engine::Vec2 video;
    float pageSeconds;
    engine::Vec2 nextIn, previousIn;    // design points
    engine::Vec2 nextOff, previousOff;  // as they stand
    Pulse homePulse;
    // The burst has to come first: with 0.1 and 1.0 it has 0.9 s on screen before the scene is
    // replaced.
    float burstDelay, replaceDelay;
};
constexpr HubNumbers kHub{.pageWidth = 768,
                          .pageCentre = 384,
                          .buttonY = 512,
                          .strip = {8448, 1024},
                          .stripZ = 50,
                          .menuZ = 100,
                          .burstZ = 5000,
                          .titleFrames = 3,
                          .buttonFrames = 8,
                          .frameSeconds = 0.2f,
                          .video = {700.430603f, 958.25061f},
                          .pageSeconds = 0.5f,
                          .nextIn = {700, 220},
                          .previousIn = {70, 220},
                          .nextOff = {1200, 220},
                          .previousOff = {-200, 220},
                          .homePulse = {.first = 0.9f, .then = 1.0f, .seconds = 0.8f},
                          .burstDelay = 0.1f,
                          .replaceDelay = 1.0f};

// The navigation buttons, each in a menu of its own.
struct NavDef {
    // The member pointers let one loop in build() create the button, fill both of its fields and
    // bind its handler.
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

std::vector<std::string> titleFrames(const ActivityValues& page) {
    std::vector<std::string> files;
    for (int n = 1; n <= kHub.titleFrames; ++n) files.push_back(pictureName(page.title, n));
    return files;
}

// Every family in turn, each through its frames.
std::vector<std::string> buttonFrames(const ActivityValues& page) {
    std::vector<std::string> files;
    // Without families the pattern takes the frame number alone; with them it takes the family and
    // then the frame. Families 2 and 5 would give 2/1 to 2/8 and then 5/1 to 5/8, 16 pictures or
    // 3.2 s a round. The result is never empty, which build() relies on when it reads frames[0].
    if (page.families.empty()) {
        for (int n = 1; n <= kHub.buttonFrames; ++n) files.push_back(pictureName(page.frames, n));
    } else {
        for (int family : page.families)
            for (int n = 1; n <= kHub.buttonFrames; ++n)
                files.push_back(pictureName(page.frames, family, n));
    }
    return files;
}

// In strip coordinates: page 0 is centred at 384 and page 2 at 384 + 768 * 2 = 1920.
float pageCentre(int page) {
    return kHub.pageCentre + kHub.pageWidth * float(page);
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

    const std::vector<const ScreenRow*> activities = activityRows();
    // Promotions count as pages too, so Next goes on to the last of them.
    page_count = int(activities.size() + std::size(kPromotions));
    // Sized before the loop because rows are stored by page number and not appended. The page
    // numbers therefore have to be distinct and run from 0 to one less than the number of
    // activities.
    title.assign(activities.size(), nullptr);
    activity_button.assign(activities.size(), nullptr);
    for (const ScreenRow* row : activities) {
        const ActivityValues& page = row->activity;
        const int k = page.page;
        auto sprite = engine::Sprite::create(pictureName(page.title, 1));
        // A titleX of 0 means that none is given, and the title takes the page's centre. Any other
        // value is used as a strip x, so it must already include the page's offset: for page 3 the
        // centre is 2688.
        sprite->setPosition(page.titleX != 0 ? page.titleX : pageCentre(k), page.titleY * sy);
        sprite->setScale(sx, sy);
        sprite->runAction(cycle(titleFrames(page)));
        title[k] = keep(page_strip, std::move(sprite), nameAt("title", k));
        const std::vector<std::string> frames = buttonFrames(page);
        // Only the starting picture: the cycle goes on to show the frames. A row without a picture
        // of its own starts on its first frame.
        auto button = engine::Sprite::create(page.button != nullptr ? page.button : frames[0]);
        button->setPosition(pageCentre(k), kHub.buttonY * sy);
        button->setScale(page.buttonScale * sx, page.buttonScale * sy);
        button->runAction(cycle(frames));
        activity_button[k] = keep(page_strip, std::move(button), nameAt("activity_button", k));
    }
    for (int tile = 1; tile <= int(std::size(kPromotions)); ++tile) {
        auto button = engine::Sprite::create(kPromotions[tile - 1].tile);
        // Tiles count from 1 and pages from 0, so tile 1 takes the page right after the last
        // activity: with 8 activities that is page 8, at x 6528.
        button->setPosition(pageCentre(int(activities.size()) + tile - 1), kHub.buttonY * sy);
        button->setScale(sx, sy);
        promotion_tile[tile] = keep(page_strip, std::move(button), nameAt("promotion_tile", tile));
    }

    video_button =
        addSprite({.name = "video_button", .image = "video_ads_button.png", .at = kHub.video});

    // Previous starts at x -70, beyond the left edge, because page 0 has nothing before it; the
    // first Next brings it in.
    for (const NavDef& nav : kNav) {
        const Button button =
            addButton(nav.button, [this, clicked = nav.clicked](engine::MenuItemImage* sender) {
                (this->*clicked)(sender);
            });
        this->*nav.buttonMember = button.item;
        this->*nav.menuMember = button.menu;
    }
    // Has to follow the loop, which sets home_button.
    pulseForever(*home_button, kHub.homePulse);
    return true;
}

// --- paging --------------------------------------------------------------------------------------

void level_screen::next_clicked(engine::MenuItemImage*) {
    playSound("click.mp3");
    ++page_index;
    // The step is relative and has no sx in it, just like pageCentre, so one tap moves the strip
    // by exactly one page. Strip and page_index agree because every tap changes both by one.
    page_strip->runAction(engine::act::ease(
        engine::Ease::BackInOut, engine::act::moveBy(kHub.pageSeconds, {-kHub.pageWidth, 0})));
    // There is no check on page_index itself: on the last page Next is moved out of reach, and
    // that is what keeps the index below page_count. Previous is put in view on every step, since
    // a page now lies behind.
    if (page_index == page_count - 1) next_menu->setPosition(kHub.nextOff);
    previous_menu->setPosition(kHub.previousIn.x * sx, kHub.previousIn.y * sy);
}

void level_screen::previous_clicked(engine::MenuItemImage*) {
    playSound("click.mp3");
    --page_index;
    page_strip->runAction(engine::act::ease(
        engine::Ease::BackInOut, engine::act::moveBy(kHub.pageSeconds, {kHub.pageWidth, 0})));
    // The mirror of next_clicked: Previous leaves at page 0, and Next returns because a page lies
    // ahead again.
    if (page_index == 0) previous_menu->setPosition(kHub.previousOff);
    next_menu->setPosition(kHub.nextIn.x * sx, kHub.nextIn.y * sy);
}

// --- taps ----------------------------------------------------------------------------------------

bool level_screen::onTouchBegan(const engine::Touch&) {
    // The video button switches input off, but this touch still goes on to the pages.
    if (isHit(video_button)) videoButtonTapped();

    // Moves the touch into the coordinates in which the buttons were placed. With the strip slid
    // to -768, a touch at x 384 becomes 1152, the centre of page 1.
    const engine::Vec2 onStrip = pointIn(page_strip);
    for (const ScreenRow& row : screenTable()) {
        const ActivityValues& page = row.activity;
        // Rows that are not activities have a negative page. That test stands first so that the
        // number is never used as an index.
        if (page.page < 0 || !isHit(activity_button[page.page], onStrip)) continue;
        burst_kind = page.burstKind;
        playSound("level_viewtap.mp3");
        scheduleOnce(
            "particle", [this](float dt) { particle(dt); }, kHub.burstDelay);
        // The name serves twice: as the timer's name and as the key that replaceBy() looks up. The
        // lambda takes a copy of the pointer, not the row.
        const char* replace = page.replace;
        scheduleOnce(
            replace, [this, replace](float) { replaceBy(replace); }, kHub.replaceDelay);
    }
    for (int tile = 1; tile <= int(std::size(kPromotions)); ++tile) {
        if (!isHit(promotion_tile[tile], onStrip)) continue;
        playSound("level_viewtap.mp3");
        kPromotions[tile - 1].link();
    }
    return true;
}

void level_screen::particle(float) {
    // Kinds outside 1 to 4 give no burst, which also keeps the null entry from being loaded.
    if (burst_kind < 1 || burst_kind >= int(std::size(kBurstFiles))) return;
    const engine::Vec2 at{touch_point.x * sx, touch_point.y * sy};
    // `burst` changes only when a system was made; otherwise it keeps its earlier value.
    if (auto* system = addParticle(kBurstFiles[burst_kind], at, kHub.burstZ, "burst"))
        burst = system;
}

void level_screen::replaceBy(std::string_view replace) {
    // Names are compared by their text, so a literal in the table matches __func__. Rows without a
    // name are passed over first, because a null pointer cannot be compared with a string_view. A
    // name found in no row changes nothing.
    for (const ScreenRow& row : screenTable())
        if (row.activity.replace != nullptr && replace == row.activity.replace)
            director().replaceScene(row.createScene());
}

// Each callback leads to the activity whose row names it.
void level_screen::hairspa_replace(float) {
    // __func__ is the bare function name, here "hairspa_replace", so it must equal the `replace`
    // text of its row. Renaming only one of the two leaves the callback without effect; the same
    // holds for the callbacks below.
    replaceBy(__func__);
}
void level_screen::spa_replace(float) {
    replaceBy(__func__);
}
void level_screen::makeup_replace(float) {
    replaceBy(__func__);
}
void level_screen::handmahendi_replace(float) {
    replaceBy(__func__);
}
void level_screen::legmahendi_replace(float) {
    replaceBy(__func__);
}
void level_screen::girl_dress_replace(float) {
    replaceBy(__func__);
}
void level_screen::boy_dress_replace(float) {
    replaceBy(__func__);
}
void level_screen::photoview_replace(float) {
    replaceBy(__func__);
}

// --- ways back -----------------------------------------------------------------------------------

void level_screen::Home_clicked(engine::MenuItemImage*) {
    playSound("click.mp3");
    director().replaceScene(sceneOf("HelloWorld"));
}

// The same way out as Home, without the click sound.
void level_screen::onBack() {
    director().replaceScene(sceneOf("HelloWorld"));
}
