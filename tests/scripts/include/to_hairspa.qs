# From the launch to the hair spa, the way a player goes: the loading screen, Play on the
# main menu, then the hub's page of the activity.
wait 10.5
tap @play_button
wait 1.5
tap @activity_button[0]
wait 1.1
expect scene Hair_Spa_Screen_Playarea
