// Static calls into the app's Java activity (advertisements, store pages, sharing, the exit
// dialog and the banner's squeeze factor). Each looks its method up in AppActivityClassName
// through engine::jniBridge(); a missing method makes the call do nothing but its log line.
// Every call is reported as a "bridge" event: op (the member's name), method, signature, found.
#pragma once

#include <span>

// One operation of the bridge: the AdmobHelper member, the activity's Java method, its JNI
// signature and the debug log line the call writes (null: none).
struct BridgeOp {
    const char* op;
    const char* method;
    const char* signature;
    const char* logLine;
};

class AdmobHelper {
public:
    // Every operation, in the order the members are declared.
    static std::span<const BridgeOp> operations();

    // Stores the activity's "getScaleLevel" answer in scale_view (kept when not found).
    static void getScale_View();
    static void showAdFullScreen();
    static void AppLovin_FullAd();
    static void SHOW_CHARTBOOST_FULLSCREEN();
    static void showVideo();
    static void moreGames();
    static void game1_link();
    static void game2_link();
    static void game3_link();
    static void game4_link();
    static void game5_link();
    static void rateUs();
    static void shareApp();
    static void ShareFb();
    static void shareTwitter();
    static void exitDialog();
};
