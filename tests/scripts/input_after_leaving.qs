# A screen that switched input off and is replaced before its own switch-on fires must not
# leave the next screen deaf. Here: the hub's video button (input off for 0.8 s) 0.3 s after
# the makeup button (scene change 1.0 s after the tap); the makeup screen does not switch input
# on by itself.
include include/to_menu.qs
wait 1.1
tap @play_button
wait 0.5
expect scene level_screen
tap @next_button
wait 0.6
tap @next_button
wait 0.6
expect state page_index == 2
tap 384 512
wait 0.3
tap @video_button
expect input off
wait 1.5
expect scene makeup_screen_playarea
expect input on
