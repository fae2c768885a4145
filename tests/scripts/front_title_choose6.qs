# args: --lang en
# Choosing the sixth language stores 6 and rebuilds the menu with title 6; no sound is played.
include include/to_language_popup.qs
mark
tap @LanguageSelection/choice_button[6]
expect store set_language == 6
expect global LanguageID == 5
expect logged lang_id5 1
expect not-played click.mp3
expect scene HelloWorld
expect node title texture == Language_title_6.png
expect node LanguageSelection missing
