# The main menu's video button: a click, a video advertisement and no input for 0.8 s.
wait 10.1
mark
tap @video_button
expect played click.mp3 1
expect called showVideo 1
expect input off
wait 0.7
expect input off
tap @play_button
expect scene HelloWorld
wait 0.1
expect input on
tap @play_button
expect scene level_screen
