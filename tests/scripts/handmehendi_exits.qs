# Hand mehendi's ways out: the Home and video buttons stand above the view, so taps where they
# would be seen do nothing; the settings panel sits 180 lower than on the other play areas and
# its menu button leads to the hub; the back key works as soon as the screen is shown and leads
# to a new main menu, without a transition.
include include/to_handmehendi.qs
expect node video_button y == 9580.25061
expect node home_menu y == 9400
mark
tap 700.430603 958.25061
tap 60 940
expect not-called showVideo
expect not-played click.mp3
expect input on
expect scene Hand_Mahendi_playarea

# The panel's layer is moved down by 180: the gear answers at 780, not at 960.
expect node Setting_Playarea y == -180
expect node Setting_Playarea z == 5
expect node Setting_Playarea/panel_menus[1] y == 960
tap 60 960
expect state Setting_Playarea/panel_open == false
expect not-played tap_sound.mp3
tap 60 780
expect state Setting_Playarea/panel_open == true
expect played tap_sound.mp3 1
wait 1.5
# The menu button, slid out 120 to the right of the gear: the hub after 0.5 s and a page turn.
tap 180 780
expect scene Hand_Mahendi_playarea
wait 1.7
expect scene level_screen
expect state page_index == 0

# Back in; the back key at once: a new main menu, no transition.
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @activity_button[3]
wait 1.1
expect scene Hand_Mahendi_playarea
mark
key back
expect logged "You pressed back button" 1
frames 1
expect scene HelloWorld
expect event scene 1
expect input on
