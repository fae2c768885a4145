# The popup's menu button: a click and a new hub at once, without a transition.
include include/to_photo.qs
expect node couple_layer exists
tap @camera_button
wait 0.7
mark
tap @menu_button
expect played click.mp3 1
expect scene level_screen
expect state page_index == 0
expect input on
expect event scene 1
