# Choosing a language twice in a row keeps the later choice.
include include/to_language_popup.qs
tap @LanguageSelection/choice_button[11]
expect store set_language == 11
expect node title texture == Language_title_11.png
tap @language_button
wait 1.1
tap @LanguageSelection/choice_button[1]
expect store set_language == 1
expect global LanguageID == 0
expect node title texture == Language_title_1.png
