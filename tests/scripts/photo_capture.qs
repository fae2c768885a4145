# expect-file: shots/photo_screen.png
# expect-file: shots/photo_popup.png
# The camera: a full-screen advertisement and the shutter at the tap; on the next frame the
# picture is taken (the four buttons hidden meanwhile, shown again in that same frame), the
# snapshot and the phone frame are laid on the popup with its five buttons, and the popup opens
# with a bounce. The picture lands in "Image_Save.png" without the screen waiting for it.
include include/to_photo.qs
expect node couple_layer exists
expect file Image_Save.png missing
expect node popup_layer scale_x == 0
expect node popup_layer z == 10
expect node snapshot missing
wait 0.5
screenshot shots/photo_screen.png
mark
down @camera_button
expect called AppLovin_FullAd 1
expect played camera_Click.wav 1
expect node snapshot missing
frames 1
expect node snapshot exists
expect node home_button visible == true
expect node more_games_button visible == true
expect node camera_button visible == true
expect node video_button visible == true
up 55 400
expect node snapshot scale_x == 0.5
expect node snapshot scale_y == 0.68
expect node snapshot x == 384
expect node snapshot y == 540
expect node snapshot z == 500
expect node phone_frame texture == IPhone_6S_Rose_Gold.png
expect node phone_frame scale_x == 0.55
expect node phone_frame scale_y == 0.55
expect node phone_frame x == 384
expect node phone_frame y == 550
expect node phone_frame z == 500
expect node dimmer_button texture == black_bg.png
expect node dimmer_button opacity == 150
expect node dimmer_button scale_x == 10
expect node dimmer_menu x == 384
expect node dimmer_menu y == 512
expect node dimmer_menu z == 0
expect node menu_button texture == Menu-Button.png
expect node menu_button scale_x == 0.8
expect node menu_menu x == 100
expect node menu_menu y == 900
expect node facebook_button texture == FaceBook_sharing.png
expect node facebook_menu x == 260
expect node facebook_menu y == 280
expect node facebook_menu z == 500
expect node twitter_button texture == Twitter_sharing.png
expect node twitter_menu x == 510
expect node twitter_menu y == 280
expect node twitter_menu z == 500
expect node close_button texture == Setting_close.png
expect node close_button scale_x == 0.5
expect node close_menu x == 610
expect node close_menu y == 950
expect node close_menu z == 0
wait 0.2
expect node popup_layer scale_x ~= 1.1
wait 0.2
expect node popup_layer scale_x ~= 0.9
wait 0.3
expect node popup_layer scale_x == 1
expect node popup_layer scale_y == 1
wait 0.5
expect event file 1
expect file Image_Save.png exists
expect scene photo_view_playarea
expect input on
screenshot shots/photo_popup.png
