# args: --lang en
# Nothing stored on an English device: the English title, number 3.
include include/to_menu.qs
expect store set_language == 0
expect node title texture == Language_title_3.png
