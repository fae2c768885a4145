# While the popup is open its dimmer takes every tap that no popup button takes: the screen's
# four buttons do nothing. Once it is closed they react again.
include include/to_photo.qs
expect node couple_layer exists
tap @camera_button
wait 0.7
mark
tap @home_button
tap @more_games_button
tap @video_button
tap @camera_button
tap 384 120
wait 0.2
expect not-played play_btn.mp3
expect not-played touch.mp3
expect not-played click.mp3
expect not-played camera_Click.wav
expect not-called moreGames
expect not-called showVideo
expect not-called AppLovin_FullAd
expect no-event scene
expect input on
expect scene photo_view_playarea
tap @close_button
wait 0.7
mark
tap @more_games_button
expect called moreGames 1
expect played touch.mp3 1
