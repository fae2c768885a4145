# The demo tour: every screen of the game, a screenshot and a dump of each, numbered in the
# order of the tour, and node_names.md, the named nodes of every screen. Relative paths land in
# the tour's folder. Each step checks that it reached its screen, so a broken road fails the
# tour. When a screen changes its way in or out (its back key, a transition), change its step
# here.

# Launch: the loading screen, with the boy and the girl walked in.
expect scene Loading_Screen
wait 6
screenshot 01_Loading_Screen.png
dump 01_Loading_Screen.json
names node_names.md

# The main menu follows after 10 s.
wait 4.2
expect scene HelloWorld
wait 1.5
screenshot 02_HelloWorld.png
dump 02_HelloWorld.json
names node_names.md

# Its settings panel slid open, and closed again.
tap @Baby_setting_panel/gear_button
wait 1.4
expect state Baby_setting_panel/panel_open == true
screenshot 02_HelloWorld_panel_open.png
tap @Baby_setting_panel/gear_button
wait 1.4

# Its language popup, with every button shown; closed again.
tap @language_button
wait 2.5
expect node LanguageSelection exists
screenshot 03_LanguageSelection.png
dump 03_LanguageSelection.json
names node_names.md "HelloWorld with LanguageSelection"
tap @close_button
wait 1.1

# The hub, on its first page.
tap @play_button
wait 1
expect scene level_screen
screenshot 04_level_screen.png
dump 04_level_screen.json
names node_names.md

# The activities, in the hub's page order: page k is k taps on Next away, its button in the
# middle of the screen; the back key returns to a new hub on its first page.
tap 384 512
wait 2.5
expect scene Hair_Spa_Screen_Playarea
screenshot 05_Hair_Spa_Screen_Playarea.png
dump 05_Hair_Spa_Screen_Playarea.json
names node_names.md
key back
wait 1.5
expect scene level_screen

tap @next_button
wait 0.6
tap 384 512
wait 2.5
expect scene spa_screen_playarea
screenshot 06_spa_screen_playarea.png
dump 06_spa_screen_playarea.json
names node_names.md
key back
wait 1.5
expect scene level_screen

tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap 384 512
wait 2.5
expect scene makeup_screen_playarea
screenshot 07_makeup_screen_playarea.png
dump 07_makeup_screen_playarea.json
names node_names.md
key back
wait 1.5
expect scene level_screen

tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap 384 512
wait 2.5
expect scene Hand_Mahendi_playarea
screenshot 08_Hand_Mahendi_playarea.png
dump 08_Hand_Mahendi_playarea.json
names node_names.md
key back
wait 1.5
expect scene level_screen

tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap 384 512
wait 2.5
expect scene Leg_Mahendi_Playarea
screenshot 09_Leg_Mahendi_Playarea.png
dump 09_Leg_Mahendi_Playarea.json
names node_names.md
key back
wait 1.5
expect scene level_screen

tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap 384 512
wait 2.5
expect scene dressup_screen_playarea
screenshot 10_dressup_screen_playarea.png
dump 10_dressup_screen_playarea.json
names node_names.md
key back
wait 1.5
expect scene level_screen

tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap 384 512
wait 2.5
expect scene boy_dressup_screen_playarea
screenshot 11_boy_dressup_screen_playarea.png
dump 11_boy_dressup_screen_playarea.json
names node_names.md
key back
wait 1.5
expect scene level_screen

tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap 384 512
wait 2.5
expect scene photo_view_playarea
screenshot 12_photo_view_playarea.png
dump 12_photo_view_playarea.json
names node_names.md
key back
wait 1.5
expect scene level_screen
