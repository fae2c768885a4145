# The hub's video button: a click, a video advertisement and no input for 0.8 s: neither taps
# nor the back key reach the hub meanwhile.
include include/to_hub.qs
mark
down @video_button
expect played click.mp3 1
expect called showVideo 1
expect input off
up @video_button
wait 0.4
tap @activity_button[0]
key back
expect not-played level_viewtap.mp3
expect scene level_screen
wait 0.4
expect input on
tap @next_button
wait 0.6
expect state page_index == 1
