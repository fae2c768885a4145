package org.quillane.game;

import java.util.ArrayList;
import java.util.List;

// Plays the app's Java activity in tests: records every call it receives, answers
// getScaleLevel with the value a test sets, and throws from the one method a test names.
public final class AppActivity {
    private static final List<String> received = new ArrayList<>();
    private static float scaleLevel = 1.0f;
    private static String throwing = "";

    public static void reset() {
        received.clear();
        scaleLevel = 1.0f;
        throwing = "";
    }

    public static void setScaleLevel(float level) { scaleLevel = level; }

    public static void throwFrom(String method) { throwing = method; }

    public static String calls() { return String.join(",", received); }

    private static void record(String method) {
        received.add(method);
        if (method.equals(throwing)) throw new IllegalStateException(method + " failed");
    }

    public static float getScaleLevel() {
        record("getScaleLevel");
        return scaleLevel;
    }

    public static void showFullAd() { record("showFullAd"); }
    public static void AppLovin_FullAd() { record("AppLovin_FullAd"); }
    public static void showChartboost_FULLAD() { record("showChartboost_FULLAD"); }
    public static void displayVideoAds() { record("displayVideoAds"); }
    public static void moreGames() { record("moreGames"); }
    public static void game1_link() { record("game1_link"); }
    public static void game2_link() { record("game2_link"); }
    public static void game3_link() { record("game3_link"); }
    public static void game4_link() { record("game4_link"); }
    public static void game5_link() { record("game5_link"); }
    public static void rateUs() { record("rateUs"); }
    public static void shareApp() { record("shareApp"); }
    public static void shareFb() { record("shareFb"); }
    public static void shareTwitter() { record("shareTwitter"); }
    public static void extiDialog() { record("extiDialog"); }
}
