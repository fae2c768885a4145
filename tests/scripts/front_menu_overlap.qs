# One touch where the language button and Play overlap opens the popup and leaves for the hub.
# Over both pulses the language button's lower edge stays at or below y 465 and Play's upper edge
# at or above y 470.
include include/to_menu.qs
wait 0.35
mark
down 680 467
expect node LanguageSelection exists
expect played click.mp3 1
expect played play_btn.mp3 1
frames 1
expect scene level_screen
up 680 467
frames 1
