# Home: "play_btn.mp3" and a new hub at once, on its first page, without a transition.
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
mark
tap @home_button
expect played play_btn.mp3 1
expect scene level_screen
expect state page_index == 0
expect input on
expect event scene 1
