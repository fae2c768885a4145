# args: --lang ar
# Nothing stored on an Arabic device: title 1.
include include/to_menu.qs
expect node title texture == Language_title_1.png
