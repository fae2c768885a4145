# The language popup: the language buttons are invisible and cannot be chosen for 1 s, the close
# button for 2 s; the dimmer keeps the menu behind from reacting; the close button parks the popup
# and the menu reacts again with the title it had.
# args: --lang en
include include/to_menu.qs
mark
tap @language_button
expect node LanguageSelection exists
expect node LanguageSelection z == 5000
expect node LanguageSelection/choice_button[2] visible == false
expect node LanguageSelection/close_menu visible == false
wait 0.5
tap @LanguageSelection/choice_button[2]
expect store set_language == 0
expect scene HelloWorld
wait 0.5
expect node LanguageSelection/choice_button[2] visible == true
expect node LanguageSelection/close_menu x == 670
tap @LanguageSelection/close_button
expect node LanguageSelection x == 0
# The dimmer takes every tap: Play, the video button and the panel's gear do nothing.
mark
tap @play_button
tap @video_button
tap @Baby_setting_panel/gear_button
expect scene HelloWorld
expect not-played play_btn.mp3
expect not-called showVideo
expect not-played tap_sound.mp3
expect state Baby_setting_panel/panel_open == false
wait 1.0
expect node LanguageSelection/close_menu visible == true
tap @LanguageSelection/close_button
expect played click.mp3 1
expect node LanguageSelection x == 564654592
expect node LanguageSelection y == 56456456
expect node title texture == Language_title_3.png
mark
tap @play_button
expect played play_btn.mp3 1
expect scene level_screen
