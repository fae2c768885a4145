// The desktop stand-in for the Java activity; see the header for what it answers and its limits.
#include "desktop/DesktopActivity.h"

#include <cstring>
#include <iterator>

#include "engine/Log.h"

namespace {

// Answers the engine's static-method calls from a constant table instead of a Java VM. A
// successful lookup leaves a pointer to the matching table row in info.methodID; the call methods
// read that row back through methodOf and act on its Does value. The activity object itself serves
// as environment and class reference, and openRefs_ counts the lookups not yet released, so each
// successful lookup needs one deleteLocalClassRef.
enum class Does { AnswerScale, ExitDialog, Show };

// The rows have static storage, so a pointer to one stays valid for the whole run and can serve as
// a method id. shows is null only in the AnswerScale row, whose case in callStaticVoidMethod logs
// the name instead.
struct ActivityMethod {
    const char* name;
    const char* signature;
    Does does;
    const char* shows;  // what a device would put on screen
};

// clang-format off
constexpr ActivityMethod kMethods[] = {
    {.name = "getScaleLevel", .signature = "()F", .does = Does::AnswerScale, .shows = nullptr},
    {.name = "showFullAd", .signature = "()V", .does = Does::Show, .shows = "full-screen advertisement shown"},
    {.name = "AppLovin_FullAd", .signature = "()V", .does = Does::Show, .shows = "AppLovin full-screen advertisement shown"},
    {.name = "showChartboost_FULLAD", .signature = "()V", .does = Does::Show, .shows = "Chartboost full-screen advertisement shown"},
    {.name = "displayVideoAds", .signature = "()V", .does = Does::Show, .shows = "video advertisement shown"},
    {.name = "moreGames", .signature = "()V", .does = Does::Show, .shows = "the maker's other games page opened"},
    {.name = "game1_link", .signature = "()V", .does = Does::Show, .shows = "store page of promoted game 1 opened"},
    {.name = "game2_link", .signature = "()V", .does = Does::Show, .shows = "store page of promoted game 2 opened"},
    {.name = "game3_link", .signature = "()V", .does = Does::Show, .shows = "store page of promoted game 3 opened"},
    {.name = "game4_link", .signature = "()V", .does = Does::Show, .shows = "store page of promoted game 4 opened"},
    {.name = "game5_link", .signature = "()V", .does = Does::Show, .shows = "store page of promoted game 5 opened"},
    {.name = "rateUs", .signature = "()V", .does = Does::Show, .shows = "store rating page opened"},
    {.name = "shareApp", .signature = "()V", .does = Does::Show, .shows = "share sheet for the app opened"},
    {.name = "shareFb", .signature = "()V", .does = Does::Show, .shows = "Facebook share of the photo opened"},
    {.name = "shareTwitter", .signature = "()V", .does = Does::Show, .shows = "Twitter share of the photo opened"},
    {.name = "extiDialog", .signature = "()V", .does = Does::ExitDialog, .shows = "exit dialog shown"},
};
// clang-format on

constexpr const char* kQuitQuestion = "Quit the game?";

const ActivityMethod* methodOf(const engine::JniMethodInfo& info) {
    return static_cast<const ActivityMethod*>(info.methodID);
}

}  // namespace

DesktopActivity::DesktopActivity(DesktopActivityOptions options) : options_(std::move(options)) {}

// Cuts one item off the front per pass. "a,,b" gives a and b, since empty items are dropped, and
// the set keeps a repeated name once. Spaces are not trimmed: "a, b" yields " b", which matches no
// method in the table.
std::set<std::string> DesktopActivity::methodList(std::string_view list) {
    std::set<std::string> out;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        if (!item.empty()) out.emplace(item);
        // With no comma left, npos + 1 would wrap to 0 and remove nothing, so without this break
        // the loop would not end.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return out;
}

bool DesktopActivity::isRemoved(std::string_view method) const {
    return options_.removed.contains("all") || options_.removed.contains(std::string(method));
}

bool DesktopActivity::getStaticMethodInfo(engine::JniMethodInfo& info, const char* classPath,
                                          const char* methodName, const char* signature) {
    // Reset before any check, so a failed lookup leaves nothing from an earlier one behind.
    info = {};
    if (options_.classPath != classPath) {
        engine::log("[activity] no class %s", classPath);
        return false;
    }
    for (const ActivityMethod& m : kMethods) {
        if (std::strcmp(m.name, methodName) != 0 || std::strcmp(m.signature, signature) != 0)
            continue;
        // A removed method leaves the loop here and gets the same log line and false result as a
        // name that is not in the table.
        if (isRemoved(m.name)) break;
        info.env = this;
        info.classID = this;
        // The cast only fits the row into the id field; methodOf makes it const again before it is
        // read.
        info.methodID = const_cast<ActivityMethod*>(&m);
        ++openRefs_;
        return true;
    }
    engine::log("[activity] no static method %s%s", methodName, signature);
    return false;
}

void DesktopActivity::callStaticVoidMethod(engine::JniMethodInfo& info) {
    const ActivityMethod* m = methodOf(info);
    if (m == nullptr) return;
    switch (m->does) {
        case Does::AnswerScale:
            engine::log("[activity] %s is not a void method", m->name);
            break;
        case Does::Show:
            engine::log("[activity] %s", m->shows);
            break;
        case Does::ExitDialog:
            engine::log("[activity] %s", m->shows);
            // Without an askYesNo hook the answer counts as no. The quit hook is optional too, and
            // without it a yes is only logged.
            if (options_.askYesNo && options_.askYesNo(kQuitQuestion)) {
                engine::log("[activity] the player leaves");
                if (options_.quit) options_.quit();
            }
            break;
    }
}

// The factor is read from options_ at each call, so a later setScaleLevel takes effect without a
// new lookup. An empty id or a void method gives 0.
float DesktopActivity::callStaticFloatMethod(engine::JniMethodInfo& info) {
    const ActivityMethod* m = methodOf(info);
    if (m == nullptr || m->does != Does::AnswerScale) return 0.0f;
    return options_.scaleLevel;
}

void DesktopActivity::deleteLocalClassRef(engine::JniMethodInfo& info) {
    // classID doubles as the mark of an open reference: once it is null, releasing the same info
    // again does not lower the count a second time.
    if (info.classID == nullptr) return;
    info.classID = nullptr;
    --openRefs_;
}
