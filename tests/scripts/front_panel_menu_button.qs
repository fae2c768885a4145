# The play areas' menu button: a pulse, then after 0.5 s a backward page turn of 1.0 s to a new
# hub; input is off while the page turns.
include include/to_hub.qs
tap @activity_button[0]
wait 1.1
expect scene Hair_Spa_Screen_Playarea
expect node Setting_Playarea/panel_menus[1] x == 60
expect node Setting_Playarea/panel_menus[1] y == 960
tap @Setting_Playarea/gear_button
wait 1.4
expect node Setting_Playarea/panel_menus[2] x ~= 180
expect node Setting_Playarea/panel_menus[5] x ~= 540
mark
tap @Setting_Playarea/menu_button
wait 0.1
expect node Setting_Playarea/menu_button scale_x < 1
wait 0.3
expect no-event scene
wait 0.15
expect event scene 1
expect input off
wait 1.1
expect scene level_screen
expect input on
expect state page_index == 0
expect called showAdFullScreen 1
