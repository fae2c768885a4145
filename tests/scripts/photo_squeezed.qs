# args: --banner-scale 0.9
# On a squeezed view the camera is matched 40 points lower than touched; Home, more games and
# video where touched. The phone frame is a little flatter: 0.52 instead of 0.55 vertically.
include include/to_photo.qs
expect node couple_layer exists
wait 0.5
expect node photo_view_playarea scale_y == 0.9
mark
# More games spans at least y 352..448: 380 hits as touched (340 would not), 480 misses.
tap 715 380
expect called moreGames 1
expect played touch.mp3 1
tap 715 480
expect called moreGames 1
# Video spans at least y 943..1013: 950 hits as touched (910 would not).
tap 715 950
expect called showVideo 1
expect played click.mp3 1
wait 0.9
# Camera spans y 351..449: 370 is matched at 330 (a miss), 480 at 440 (a hit).
tap 55 370
expect not-called AppLovin_FullAd
expect not-played camera_Click.wav
tap 55 480
expect called AppLovin_FullAd 1
expect played camera_Click.wav 1
expect node phone_frame scale_x == 0.55
expect node phone_frame scale_y == 0.52
expect node snapshot scale_y == 0.68
wait 0.7
tap @close_button
wait 0.7
# Home spans at least y 933..1023: 950 hits as touched (910 would not).
tap 50 950
expect played play_btn.mp3 1
expect scene level_screen
