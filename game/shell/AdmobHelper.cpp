/*
 * Turns the game's requests into static JNI calls on the Java activity, driven by a table. Each
 * public member passes its Op to call(), which takes the row at that index, looks the Java method
 * up, emits the event, runs the method if it was found and then writes the row's log line. The
 * answer of getScale_View goes into the global scale_view, which Screen polls; the other
 * operations bring nothing back.
 */
#include "shell/AdmobHelper.h"

#include <iterator>
#include <string>

#include "engine/Director.h"
#include "engine/Jni.h"
#include "engine/Log.h"
#include "shell/Globals.h"

namespace {

// The members of AdmobHelper, in the order of kOps.
enum class Op {
    // The value is the row index into kOps: showVideo is 4 and picks the row with displayVideoAds.
    // A new operation needs its enumerator and its row at the same place; the static_assert
    // compares the count and would not notice two swapped rows.
    getScale_View,
    showAdFullScreen,
    AppLovin_FullAd,
    SHOW_CHARTBOOST_FULLSCREEN,
    showVideo,
    moreGames,
    game1_link,
    game2_link,
    game3_link,
    game4_link,
    game5_link,
    rateUs,
    shareApp,
    ShareFb,
    shareTwitter,
    exitDialog,
};

// clang-format off
constexpr BridgeOp kOps[] = {
    {.op = "getScale_View", .method = "getScaleLevel", .signature = "()F", .logLine = nullptr},
    {.op = "showAdFullScreen", .method = "showFullAd", .signature = "()V", .logLine = "Android full screen called"},
    {.op = "AppLovin_FullAd", .method = "AppLovin_FullAd", .signature = "()V", .logLine = "AppLovin_FullAd CALLED"},
    {.op = "SHOW_CHARTBOOST_FULLSCREEN", .method = "showChartboost_FULLAD", .signature = "()V", .logLine = "CHARTBOOST FULLAD CALLED"},
    {.op = "showVideo", .method = "displayVideoAds", .signature = "()V", .logLine = "showVideo"},
    {.op = "moreGames", .method = "moreGames", .signature = "()V", .logLine = nullptr},
    {.op = "game1_link", .method = "game1_link", .signature = "()V", .logLine = nullptr},
    {.op = "game2_link", .method = "game2_link", .signature = "()V", .logLine = nullptr},
    {.op = "game3_link", .method = "game3_link", .signature = "()V", .logLine = nullptr},
    {.op = "game4_link", .method = "game4_link", .signature = "()V", .logLine = nullptr},
    {.op = "game5_link", .method = "game5_link", .signature = "()V", .logLine = nullptr},
    {.op = "rateUs", .method = "rateUs", .signature = "()V", .logLine = nullptr},
    {.op = "shareApp", .method = "shareApp", .signature = "()V", .logLine = nullptr},
    {.op = "ShareFb", .method = "shareFb", .signature = "()V", .logLine = "ShareFb"},
    {.op = "shareTwitter", .method = "shareTwitter", .signature = "()V", .logLine = "shareTwitter"},
    {.op = "exitDialog", .method = "extiDialog", .signature = "()V", .logLine = nullptr},
};
// clang-format on
static_assert(std::size(kOps) == size_t(Op::exitDialog) + 1, "one row per operation");

void call(Op which) {
    const BridgeOp& op = kOps[size_t(which)];
    engine::JniMethodInfo info;
    engine::JniBridge* bridge = engine::jniBridge();
    // Without a bridge the && stops before the lookup, so found is false and info is not used.
    const bool found = bridge != nullptr && bridge->getStaticMethodInfo(info, AppActivityClassName,
                                                                        op.method, op.signature);
    // Sent before the Java call and also after a failed lookup, so a listener learns of the
    // attempt either way.
    engine::director().emit("bridge", {{"op", std::string(op.op)},
                                       {"method", std::string(op.method)},
                                       {"signature", std::string(op.signature)},
                                       {"found", found}});
    if (found) {
        // This is the one row with signature ()F; the rest are ()V. JNI needs the call that fits
        // the return type, so a row returning something else needs its own branch here.
        if (which == Op::getScale_View) {
            const float level = bridge->callStaticFloatMethod(info);
            // Released after the call, which still needs info, and before the threw test, so a
            // call that threw gives its class reference back too.
            bridge->deleteLocalClassRef(info);
            // A call that threw has no answer: the factor stays unknown (or as it was).
            if (!info.threw) {
                // Any value other than 1.0 ends the polling in Screen::getscale_method.
                scale_view = level;
                engine::log("Get Scale Height %f", scale_view);
            }
        } else {
            bridge->callStaticVoidMethod(info);
            bridge->deleteLocalClassRef(info);
        }
    }
    if (op.logLine != nullptr) engine::log("%s", op.logLine);
}

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const BridgeOp> AdmobHelper::operations() {
    return kOps;
}

void AdmobHelper::getScale_View() {
    call(Op::getScale_View);
}
void AdmobHelper::showAdFullScreen() {
    call(Op::showAdFullScreen);
}
void AdmobHelper::AppLovin_FullAd() {
    call(Op::AppLovin_FullAd);
}
void AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN() {
    call(Op::SHOW_CHARTBOOST_FULLSCREEN);
}
void AdmobHelper::showVideo() {
    call(Op::showVideo);
}
void AdmobHelper::moreGames() {
    call(Op::moreGames);
}
void AdmobHelper::game1_link() {
    call(Op::game1_link);
}
void AdmobHelper::game2_link() {
    call(Op::game2_link);
}
void AdmobHelper::game3_link() {
    call(Op::game3_link);
}
void AdmobHelper::game4_link() {
    call(Op::game4_link);
}
void AdmobHelper::game5_link() {
    call(Op::game5_link);
}
void AdmobHelper::rateUs() {
    call(Op::rateUs);
}
void AdmobHelper::shareApp() {
    call(Op::shareApp);
}
void AdmobHelper::ShareFb() {
    call(Op::ShareFb);
}
void AdmobHelper::shareTwitter() {
    call(Op::shareTwitter);
}
void AdmobHelper::exitDialog() {
    call(Op::exitDialog);
}
