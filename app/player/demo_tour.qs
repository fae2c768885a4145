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
# middle of the screen; the back key returns to a new hub on its first page (the mehendi
# screens: to the main menu).
tap 384 512
wait 2.5
expect scene Hair_Spa_Screen_Playarea
screenshot 05_Hair_Spa_Screen_Playarea.png
dump 05_Hair_Spa_Screen_Playarea.json
names node_names.md
# Played to its end: the cream raises the foam (held half-way), the shower rinses it and leaves
# the drops, the towel dries them once they have shrunk, the dryer blows the hair (held), and the
# finished screen offers the hair styles.
drag @applier_in_panel 380 700 steps 52
down @applier_in_panel
move 300 640
move 330 660
wait 0.2
screenshot 05b_hair_spa_foam.png
up 330 660
drag @applier_in_panel 380 700 steps 60
wait 1.1
expect state tool_needto_use == 2
drag @shower_in_panel 390 750 steps 80 over 0.7
wait 0.6
expect state tool_needto_use == 3
screenshot 05c_hair_spa_drops.png
wait 2.5
drag @towel_in_panel 380 600 steps 2
wait 1.1
expect state tool_needto_use == 4
down @dryer_in_panel
move 380 600
move 390 640
wait 0.7
screenshot 05d_hair_spa_dryer.png
up 390 640
wait 5.5
expect state tool_needto_use == 5
tap @hairstyle_button
wait 0.3
expect node hair texture == "makeupHair 1_Use.png"
screenshot 05e_hair_spa_finished.png
wait 0.6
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
# Played a little: the face-mask cream spreads the mask over the face (held half-way).
drag @face_cream_in_panel 380 700 steps 100
down @face_cream_in_panel
move 300 640
move 330 660
wait 0.2
screenshot 06b_face_spa_mask.png
up 330 660
# Its back key does nothing: the settings panel's menu button leads to the hub.
tap @Setting_Playarea/gear_button
wait 1.5
tap @Setting_Playarea/menu_button
wait 2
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
tap @design_button
wait 0.8
tap @design_item[3]
wait 0.8
tap @ring_button
wait 0.8
tap @ring_item[4]
wait 1
expect node worn_ring texture == Hand_ring_Use_4.png
screenshot 08b_hand_mehendi_decorated.png
# Its back key leads to the main menu; Play leads to the hub again.
key back
wait 1.5
expect scene HelloWorld
tap @play_button
wait 1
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
tap @design_button
wait 0.8
tap @design_item[2]
wait 0.8
tap @ornament_button
wait 0.8
tap @ornament_item[5]
wait 1
expect node worn_ornament texture == Leg_orna_Use_5.png
screenshot 09b_leg_mehendi_decorated.png
# Its back key leads to the main menu; Play leads to the hub again.
key back
wait 1.5
expect scene HelloWorld
tap @play_button
wait 1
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
tap @category_button[1]
wait 1
# The side arrow (683.5 315, 56 points high) is tapped 20 points above its centre: a squeezed
# view (--banner-scale) lowers a touch there by 40 points, so the tap hits it squeezed or not.
tap 683.5 335
wait 1
tap @side_panel
wait 1
expect node worn[1] texture == DressupView_Use_dress_08.png
screenshot 10b_dressup_dressed.png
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
# Its side arrow (715 170, 49 points high): 20 points above the centre, as above.
tap 715 190
wait 1
tap @side_panel
wait 1
expect node character texture == Boy_Dressup_Dress_8.png
screenshot 11b_boy_dressup_dressed.png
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
tap @camera_button
wait 1
screenshot 12b_photo_popup.png
expect file Image_Save.png exists
tap @close_button
wait 0.7
key back
wait 1.5
expect scene level_screen
