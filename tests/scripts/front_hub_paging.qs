# The hub's paging: Previous starts off the left edge; after twelve taps on Next the last page is
# shown and Next is off the right edge; one tap back brings both into view. The strip stands at
# -768 * page_index once it has stopped.
include include/to_hub.qs
expect scene level_screen
expect state page_index == 0
expect node previous_menu x == -70
expect node previous_menu y == 220
expect node next_menu x == 700
expect node page_strip x == 0
mark
tap @next_button
expect played click.mp3 1
expect node previous_menu x == 70
wait 0.5
expect state page_index == 1
expect node page_strip x ~= -768
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
expect state page_index == 11
expect node next_menu x == 700
tap @next_button
wait 0.6
expect state page_index == 12
expect node page_strip x ~= -9216
expect node next_menu x == 1200
expect node previous_menu x == 70
# Next is off the screen now: a tap where it stood does nothing.
tap 700 220
wait 0.6
expect state page_index == 12
tap @previous_button
wait 0.6
expect state page_index == 11
expect node page_strip x ~= -8448
expect node next_menu x == 700
expect node previous_menu x == 70
