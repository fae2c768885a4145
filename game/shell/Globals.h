// The process-wide game state shared by the screens, and the store handles of the launch.
// Only the main thread touches these; nothing here is saved.
#pragma once

namespace engine {
class KeyValueStore;
}

// The play areas' settings panel. The global `Setting_Playarea` below hides the class name in
// type contexts: write `class Setting_Playarea` there, or use this alias.
class Setting_Playarea;
using SettingPanel = class Setting_Playarea;

// JNI class path of the app's Java activity.
inline constexpr const char AppActivityClassName[] = "org/quillane/game/AppActivity";

// Vertical squeeze that leaves room for the banner; exactly 1.0 until the activity reports it.
extern float scale_view;
extern bool is_music_on;
// Item taps of the choice activities towards the next full-screen advertisement.
extern int FullScreen_ad;
// Slide direction of the play areas' settings panel: 1 down, 2 up, 3 right, 4 left.
extern int setting_panel_open_mode;
// Language button chosen last in the language popup (0 to 10).
extern int LanguageID;

// The settings panel of the screen now shown (not owning; valid while that screen lives).
extern SettingPanel* Setting_Playarea;
extern SettingPanel* Setting_Playareahair;
extern SettingPanel* Setting_PlayareaMakeup;
extern SettingPanel* Setting_PlayareaDressup;
extern SettingPanel* Setting_PlayareaboyDressup;
extern SettingPanel* Setting_Playareahandmahendi;
extern SettingPanel* Setting_Playarealegmahendi;

// Handles to the director's store, each set just before it writes keys.
extern engine::KeyValueStore* set_language;
extern engine::KeyValueStore* temp_lang;
extern engine::KeyValueStore* temp;

// Back to the values of a new process (tests).
void resetGlobals();

// The advertisement counter rule of an item tap: at exactly `threshold` the counter restarts
// and a full-screen advertisement is asked for; then the tap is counted.
void countFullScreenAd(int threshold);
