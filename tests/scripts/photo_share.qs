# The share buttons: a click and the bridge call, with the picture in place when the call is
# made, even right after the capture; the popup stays open.
include include/to_photo.qs
expect node couple_layer exists
mark
tap @camera_button
wait 0.15
tap @facebook_button
expect played click.mp3 1
expect called ShareFb 1
expect logged ShareFb 1
expect event file 1
expect file Image_Save.png exists
tap @twitter_button
expect played click.mp3 2
expect called shareTwitter 1
expect logged shareTwitter 1
expect event file 1
wait 0.7
expect node popup_layer scale_x == 1
expect node snapshot exists
expect scene photo_view_playarea
