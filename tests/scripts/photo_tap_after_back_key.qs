# The back key starts the wipe to the hub: a tap on the more-games button before the next frame
# is not heard (no sound, no store page).
include include/to_photo.qs
wait 1.5
mark
key back
down @more_games_button
up @more_games_button
frames 1
expect scene level_screen
expect not-called moreGames
expect not-played touch.mp3
