# The panels' rate, share and more-games buttons call the bridge; the main menu's panel plays the
# tap sound twice for share.
include include/to_menu_panel.qs
mark
tap @Baby_setting_panel/rate_button
expect called rateUs 1
expect logged "RATE US" 1
wait 1.1
expect scene HelloWorld
mark
tap @Baby_setting_panel/share_button
expect called shareApp 1
expect played tap_sound.mp3 2
wait 1.1
mark
tap @Baby_setting_panel/more_button
expect called moreGames 1
expect logged More_games 1
wait 1.1
tap @play_button
tap @activity_button[0]
wait 1.1
tap @Setting_Playarea/gear_button
wait 1.4
mark
tap @Setting_Playarea/share_button
expect called shareApp 1
expect played tap_sound.mp3 1
wait 1.1
mark
tap @Setting_Playarea/more_button
expect called moreGames 1
expect logged More_games 1
