// Static calls into the app's Java activity (advertisements, store pages, sharing, the exit
// dialog and the banner's squeeze factor). Each looks its method up in AppActivityClassName
// through engine::jniBridge(); a missing method makes the call do nothing but its log line.
// Every call is reported as a "bridge" event: op (the member's name), method, signature, found.
#pragma once

class AdmobHelper {
public:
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
