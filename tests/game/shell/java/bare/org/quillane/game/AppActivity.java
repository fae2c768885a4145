package org.quillane.game;

// An activity that offers none of the methods the game looks up: a different return type, an
// instance method, a misspelt name, and nothing else.
public final class AppActivity {
    public static String calls() { return ""; }

    public static double getScaleLevel() { return 0.5; }

    public void showFullAd() {}

    public static void displayVideoAd() {}
}
