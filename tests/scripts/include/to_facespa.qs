# From the launch to the face spa, the way a player goes: the loading screen, Play on the
# main menu, then the hub's page of the activity.
wait 10.5
tap @play_button
wait 0.2
tap @next_button
wait 0.6
tap @activity_button[1]
wait 1.1
expect scene spa_screen_playarea
