# Home: "play_btn.mp3" and a new hub at once, on its first page, without a transition.
include include/to_photo.qs
expect node couple_layer exists
mark
tap @home_button
expect played play_btn.mp3 1
expect scene level_screen
expect state page_index == 0
expect input on
expect event scene 1
