# From the launch to the photo shoot, the way a player goes: the loading screen, Play on the
# main menu, then the hub's page of the activity.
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
