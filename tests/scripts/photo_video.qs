# Video: a click, the video advertisement and input off for 0.8 s. More games: "touch.mp3" and
# the maker's other games.
include include/to_photo.qs
expect node couple_layer exists
mark
tap @video_button
expect played click.mp3 1
expect called showVideo 1
expect input off
tap @more_games_button
expect not-called moreGames
wait 0.72
expect input off
wait 0.1
expect input on
tap @more_games_button
expect called moreGames 1
expect played touch.mp3 1
expect called showVideo 1
