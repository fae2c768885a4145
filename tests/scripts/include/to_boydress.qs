# From the launch to the boy dress-up, the way a player goes: the loading screen, Play on the
# main menu, then the hub's page of the activity.
wait 10.2
expect scene HelloWorld
tap @play_button
wait 1.2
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
expect state page_index == 6
tap @activity_button[6]
wait 1.2
expect scene boy_dressup_screen_playarea
