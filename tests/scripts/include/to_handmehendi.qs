# From the launch to the hand mehendi screen, the way a player goes: the loading screen, Play on the
# main menu, then the hub's page of the activity.
wait 10.5
expect scene HelloWorld
tap @play_button
wait 0.2
expect scene level_screen
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
expect state page_index == 3
tap @activity_button[3]
wait 1.1
expect scene Hand_Mahendi_playarea
