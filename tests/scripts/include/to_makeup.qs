# From the launch to the makeup screen, the way a player goes: the loading screen, Play on the
# main menu, then the hub's page of the activity.
wait 10.2
expect scene HelloWorld
tap @play_button
wait 1.2
expect scene level_screen
tap @next_button
wait 1
tap @next_button
wait 1
expect state page_index == 2
tap @activity_button[2]
wait 1.2
expect scene makeup_screen_playarea
