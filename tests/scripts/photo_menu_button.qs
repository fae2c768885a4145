# The popup's menu button: a click and a new hub at once, without a transition.
wait 10.5
tap @play_button
wait 0.2
expect scene level_screen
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
expect state page_index == 7
tap @activity_button[7]
wait 1.1
expect scene photo_view_playarea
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
