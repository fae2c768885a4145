# Two language buttons released before the next frame: the first choice stores its language and
# rebuilds the main menu; the popup giving way hears no second choice, so the new menu's title
# and the store agree.
include include/to_language_popup.qs
mark
down @LanguageSelection/choice_button[2]
up @LanguageSelection/choice_button[2]
down @LanguageSelection/choice_button[5]
up @LanguageSelection/choice_button[5]
frames 1
expect scene HelloWorld
expect store set_language == 2
expect node title texture == Language_title_2.png
expect event flush 1
expect event scene 1
