// The table of the game's screens: the one place that knows every screen class.
#include "shell/Screens.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "care/Hair_Spa_Screen_Playarea.h"
#include "care/spa_screen_playarea.h"
#include "choice/Hand_Mahendi_playarea.h"
#include "choice/Leg_Mahendi_Playarea.h"
#include "choice/boy_dressup_screen_playarea.h"
#include "choice/dressup_screen_playarea.h"
#include "choice/makeup_screen_playarea.h"
#include "front/HelloWorld.h"
#include "front/LanguageSelection.h"
#include "front/Loading_Screen.h"
#include "front/level_screen.h"
#include "photo/photo_view_playarea.h"
#include "shell/Screen.h"

namespace {

// Gives every screen class a plain function of one and the same type, so the table can hold its
// address as a constant. Naming &scene<S> in a row builds nothing; the screen is made only when
// sceneOf calls through the pointer.
template <class S>
std::shared_ptr<engine::Scene> scene() {
    // The class's own result is converted here to a shared pointer to the base scene, so callers
    // need not know the screen class.
    return Screen::createScene<S>();
}

// The hub's boy dress-up and photo buttons show these families of frames in turn.
constexpr int kBoyFamilies[] = {1, 2, 3, 4, 5, 10};
// The numbers have gaps (3 is absent here, and the boy list jumps from 5 to 10), so a family has
// to be taken by its place in the list and never counted up. Each number listed needs its own set
// of frames.
constexpr int kCoupleFamilies[] = {1, 2, 4, 5, 6, 7};

// The hub tests its activity buttons in the order of these rows.
// clang-format off
constexpr ScreenRow kScreens[] = {
    {.values = {.name = "Loading_Screen", .bannerDelay = 5.0f, .bannerScaleTime = 1.0f, .touches = Touches::CaptureOnly, .inputOnWhenBuilt = true}, .createScene = &scene<Loading_Screen>},
    {.values = {.name = "HelloWorld", .bannerScaleTime = 0.5f, .keys = Keys::AfterOneSecond}, .createScene = &scene<HelloWorld>},
    {.values = {.name = "LanguageSelection", .keys = Keys::None, .touches = Touches::None, .inputOnWhenBuilt = true}},
    {.values = {.name = "level_screen"}, .createScene = &scene<level_screen>},
    {.values = {.name = "Hair_Spa_Screen_Playarea", .bannerScaleTime = 0.3f, .inputOnWhenBuilt = true, .inputOn = "settouchenable_true"}, .createScene = &scene<Hair_Spa_Screen_Playarea>, .activity = {.page = 0, .title = "Hand-wash-%d.png", .frames = "LevelScreen_Hairspa_Btn%d.png", .burstKind = 1, .replace = "hairspa_replace", .kind = ActivityKind::Tools}},
    {.values = {.name = "spa_screen_playarea", .inputOnWhenBuilt = true, .inputOn = "settouchenable_true"}, .createScene = &scene<spa_screen_playarea>, .activity = {.page = 1, .title = "Spa-%d.png", .frames = "LevelScreen_Spa_Btn%d.png", .burstKind = 2, .replace = "spa_replace", .kind = ActivityKind::Tools}},
    {.values = {.name = "makeup_screen_playarea", .keys = Keys::AfterOneSecond, .burstPosition = {358, 560}}, .createScene = &scene<makeup_screen_playarea>, .activity = {.page = 2, .title = "Makeup-%d.png", .frames = "LevelScreen_Makeup_Btn%d.png", .burstKind = 3, .replace = "makeup_replace"}},
    {.values = {.name = "dressup_screen_playarea", .keys = Keys::AfterOneSecond}, .createScene = &scene<dressup_screen_playarea>, .activity = {.page = 5, .title = "Dressup-%d.png", .frames = "LevelScreen_GirlDress_Btn%d.png", .burstKind = 4, .replace = "girl_dress_replace"}},
    {.values = {.name = "boy_dressup_screen_playarea", .keys = Keys::AfterOneSecond, .burstPosition = {358, 560}}, .createScene = &scene<boy_dressup_screen_playarea>, .activity = {.page = 6, .title = "BoyDressview_title_%d.png", .titleX = 5006, .frames = "LevelScreen_Boy%d_Dress_Btn%d.png", .families = kBoyFamilies, .burstKind = 1, .replace = "boy_dress_replace"}},
    {.values = {.name = "Hand_Mahendi_playarea"}, .createScene = &scene<Hand_Mahendi_playarea>, .activity = {.page = 3, .title = "hand_mahendi-%d.png", .frames = "LevelScreen_handmahendi_Btn%d.png", .burstKind = 2, .replace = "handmahendi_replace"}},
    {.values = {.name = "Leg_Mahendi_Playarea"}, .createScene = &scene<Leg_Mahendi_Playarea>, .activity = {.page = 4, .title = "Leg_mahendi-%d.png", .frames = "LevelScreen_legmahendi_Btn%d.png", .burstKind = 3, .replace = "legmahendi_replace"}},
    {.values = {.name = "photo_view_playarea", .bannerScaleTime = 0.3f, .touchThreshold = 1024}, .createScene = &scene<photo_view_playarea>, .activity = {.page = 7, .title = "photoshoot_title_%d.png", .titleY = 850, .button = "LevelScreen_GirlDress_Btn1.png", .frames = "LevelScreen_Couple_Photo%d_Dress_Btn%d.png", .families = kCoupleFamilies, .buttonScale = 0.7f, .burstKind = 1, .replace = "photoview_replace", .kind = ActivityKind::Photo}},
    // The settings panels: layers laid over a screen; they only read touches (their menus take
    // the taps), have no back key and are squeezed with the screen that holds them.
    {.values = {.name = "Setting_Playarea", .keys = Keys::None, .touches = Touches::CaptureOnly, .bannerAdaptation = false}},
    {.values = {.name = "Baby_setting_panel", .keys = Keys::None, .touches = Touches::CaptureOnly, .bannerAdaptation = false}},
};
// clang-format on

[[noreturn]] void fault(std::string_view what, std::string_view name) {
    // A string_view need not end in a zero byte, so both parts are printed by explicit length.
    std::fprintf(stderr, "%.*s%.*s\n", int(what.size()), what.data(), int(name.size()),
                 name.data());
    // Ending here is what lets rowOf and sceneOf go on without a fallback value: a wrong name is
    // treated as a programming error, not as something to recover from.
    std::abort();
}

// The strict form of findScreen: it gives a reference because it does not return at all for an
// unknown name. Use findScreen where a missing name is an acceptable answer.
const ScreenRow& rowOf(std::string_view name) {
    if (const ScreenRow* row = findScreen(name)) return *row;
    fault("no screen named ", name);
}

}  // namespace

// The span views the constant table itself, in row order, so it stays valid for the whole run and
// nobody owns or frees it.
std::span<const ScreenRow> screenTable() {
    return kScreens;
}

// Collects the rows that stand for an activity and puts them in page order, which differs from the
// table's order: the rows give pages 0, 1, 2, 5, 6, 3, 4, 7, so the hand and leg rows move ahead
// of the two dress-up rows.
std::vector<const ScreenRow*> activityRows() {
    // The pointers lead into the constant table, so they outlive the vector and can be kept.
    std::vector<const ScreenRow*> rows;
    for (const ScreenRow& row : kScreens)
        if (row.activity.page >= 0) rows.push_back(&row);
    // Pages are distinct in the table. Two rows sharing a page would come out in no defined order,
    // as std::sort does not keep equal items in place.
    std::sort(rows.begin(), rows.end(), [](const ScreenRow* a, const ScreenRow* b) {
        return a->activity.page < b->activity.page;
    });
    return rows;
}

// The match is exact, including case, and the first row wins, so a second row with the same name
// would never be found. Null means that no row has the name.
const ScreenRow* findScreen(std::string_view name) {
    for (const ScreenRow& row : kScreens)
        if (name == row.values.name) return &row;
    return nullptr;
}

// The reference points into the constant table and can be held for as long as the program runs. An
// unknown name ends the program in rowOf.
const ScreenValues& valuesOf(std::string_view name) {
    return rowOf(name).values;
}

std::shared_ptr<engine::Scene> sceneOf(std::string_view name) {
    const ScreenRow& row = rowOf(name);
    // Some rows, such as Setting_Playarea, leave createScene out. They can be asked for their
    // values but not for a scene, and this check stops with the name instead of calling a null
    // pointer.
    if (row.createScene == nullptr) fault("a layer laid over a screen has no scene: ", name);
    return row.createScene();
}
