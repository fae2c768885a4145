# Two captures: the close button bounces the popup shut, removes snapshot and phone frame and
# clears the dimmer; the camera is out of reach until the popup is shut. The second capture
# shows its own snapshot only and leaves a single "Image_Save.png".
include include/to_photo.qs
expect node couple_layer exists
tap @camera_button
wait 1
expect node snapshot exists
mark
tap @close_button
expect node snapshot missing
expect node phone_frame missing
expect node dimmer_button opacity == 0
expect node popup_layer scale_x > 0
# Still closing: the dimmer takes the tap.
tap 55 400
expect not-played camera_Click.wav
wait 0.7
expect node popup_layer scale_x == 0
tap @camera_button
expect played camera_Click.wav 1
expect called AppLovin_FullAd 1
expect node snapshot exists
expect node phone_frame exists
expect node dimmer_button opacity == 150
wait 0.7
expect node popup_layer scale_x == 1
wait 0.5
expect event file 1
expect file Image_Save.png exists
