# The hub asks for a full-screen advertisement every time it is built: from the menu, after Home,
# and back from an activity.
wait 10.1
mark
tap @play_button
expect called showAdFullScreen 1
tap @home_button
expect scene HelloWorld
tap @play_button
expect called showAdFullScreen 2
tap @activity_button[0]
wait 1.1
expect scene Hair_Spa_Screen_Playarea
key back
frames 1
expect scene level_screen
expect called showAdFullScreen 3
mark
key back
frames 1
expect scene HelloWorld
expect not-played click.mp3
