# Play replaces the main menu: a tap on the video button before the next frame reaches a menu
# that is giving way, which hears it no more.
include include/to_menu.qs
wait 1.5
mark
down @play_button
up @play_button
down @video_button
up @video_button
frames 1
expect scene level_screen
expect played play_btn.mp3 1
expect not-called showVideo
