# From the launch to the leg mehendi screen, the way a player goes: the loading screen, Play on the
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
tap @next_button
wait 0.6
expect state page_index == 4
tap @activity_button[4]
wait 1.1
expect scene Leg_Mahendi_Playarea
