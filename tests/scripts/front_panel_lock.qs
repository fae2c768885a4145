# The main menu's settings panel: the gear slides the four buttons out to the left, 120 apart;
# no panel button reacts for 1.0 s after a tap; a gear tap while the last buttons still move
# starts the closing moves at once and every button ends back under the gear.
wait 10.1
expect node Baby_setting_panel z == 5
expect node Baby_setting_panel/panel_menus[1] x == 700
expect node Baby_setting_panel/panel_menus[1] y == 150
expect node Baby_setting_panel/panel_menus[5] x == 700
mark
tap @Baby_setting_panel/gear_button
expect played tap_sound.mp3 1
expect state Baby_setting_panel/panel_open == true
wait 0.5
tap @Baby_setting_panel/gear_button
expect played tap_sound.mp3 1
expect state Baby_setting_panel/panel_open == true
wait 0.5
# Still moving: the last button overshoots its place before it settles.
expect node Baby_setting_panel/panel_menus[5] x < 219
expect node Baby_setting_panel/panel_menus[2] x ~= 580
tap @Baby_setting_panel/gear_button
expect played tap_sound.mp3 2
expect state Baby_setting_panel/panel_open == false
expect node Baby_setting_panel/gear_button rotation == 0
wait 2.0
expect node Baby_setting_panel/panel_menus[2] x ~= 700
expect node Baby_setting_panel/panel_menus[3] x ~= 700
expect node Baby_setting_panel/panel_menus[4] x ~= 700
expect node Baby_setting_panel/panel_menus[5] x ~= 700
tap @Baby_setting_panel/gear_button
wait 1.4
expect node Baby_setting_panel/panel_menus[2] x ~= 580
expect node Baby_setting_panel/panel_menus[3] x ~= 460
expect node Baby_setting_panel/panel_menus[4] x ~= 340
expect node Baby_setting_panel/panel_menus[5] x ~= 220
expect node Baby_setting_panel/panel_menus[5] y == 150
