# Leg mehendi's ways out: the back key works at once and leads to a new main menu; the Home and
# video buttons stand above the view; the settings panel stays where it is built, opens to the
# right, and its menu button leads to the hub.
include include/to_legmehendi.qs
expect global setting_panel_open_mode == 3
expect node video_button y == 9580.25061
expect node home_menu y == 9400
mark
tap 700.430603 958.25061
expect not-called showVideo
expect not-played click.mp3

expect node Setting_Playarea y == 0
expect node Setting_Playarea z == 5
tap 60 960
expect state Setting_Playarea/panel_open == true
wait 1.5
expect node Setting_Playarea/panel_menus[2] x == 180
tap 180 960
wait 1.7
expect scene level_screen

tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @activity_button[4]
wait 1.1
expect scene Leg_Mahendi_Playarea
mark
key back
expect logged "You pressed back button" 1
frames 1
expect scene HelloWorld
expect event scene 1
