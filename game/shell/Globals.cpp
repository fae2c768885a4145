/*
 * Defines the shared game state with its starting values, the reset to those values and the
 * counter that spaces out full-screen advertisements.
 */
#include "shell/Globals.h"

#include <initializer_list>

#include "shell/AdmobHelper.h"

float scale_view = 1.0f;
bool is_music_on = true;
int FullScreen_ad = 0;
int setting_panel_open_mode = 0;
int LanguageID = 0;

SettingPanel* Setting_Playarea = nullptr;
SettingPanel* Setting_Playareahair = nullptr;
SettingPanel* Setting_PlayareaMakeup = nullptr;
SettingPanel* Setting_PlayareaDressup = nullptr;
SettingPanel* Setting_PlayareaboyDressup = nullptr;
SettingPanel* Setting_Playareahandmahendi = nullptr;
SettingPanel* Setting_Playarealegmahendi = nullptr;

engine::KeyValueStore* set_language = nullptr;
engine::KeyValueStore* temp_lang = nullptr;
engine::KeyValueStore* temp = nullptr;

// Must repeat the initial values above, so a new global needs a line here too. Panels and stores
// are not deleted, just forgotten.
void resetGlobals() {
    scale_view = 1.0f;
    is_music_on = true;
    FullScreen_ad = 0;
    setting_panel_open_mode = 0;
    LanguageID = 0;
    for (SettingPanel** panel : {&Setting_Playarea, &Setting_Playareahair, &Setting_PlayareaMakeup,
                                 &Setting_PlayareaDressup, &Setting_PlayareaboyDressup,
                                 &Setting_Playareahandmahendi, &Setting_Playarealegmahendi})
        *panel = nullptr;
    set_language = temp_lang = temp = nullptr;
}

// With threshold 3 and a counter of 0, three taps raise it to 3. The fourth resets it, asks for
// the advertisement and leaves 1, so the next one comes on the seventh tap.
void countFullScreenAd(int threshold) {
    if (FullScreen_ad == threshold) {
        FullScreen_ad = 0;
        AdmobHelper::AppLovin_FullAd();
    }
    ++FullScreen_ad;
}
