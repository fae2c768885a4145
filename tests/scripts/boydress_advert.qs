# Boy dress-up's advertisement comes on the tap that finds FullScreen_ad at exactly 8, which
# restarts the count. The counter is shared: one brought in above 8 from the girl's dress-up is
# never reset here and goes on past 15 without an advertisement.
include include/to_boydress.qs
wait 1
mark
tap 722.442993 551.934326
wait 0.7
tap 722.442993 551.934326
wait 0.7
tap 722.442993 551.934326
wait 0.7
tap 722.442993 551.934326
wait 0.7
tap 722.442993 551.934326
wait 0.7
tap 722.442993 551.934326
wait 0.7
tap 722.442993 551.934326
wait 0.7
tap 722.442993 551.934326
wait 0.7
expect global FullScreen_ad == 8
expect not-called AppLovin_FullAd
tap 722.442993 551.934326
expect called AppLovin_FullAd 1
expect global FullScreen_ad == 1
expect played texture_change.mp3 9
wait 0.7

# Over to the girl's dress-up: eight more taps bring the counter to 9 there.
key back
wait 1.1
expect scene level_screen
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @activity_button[5]
wait 1.2
expect scene dressup_screen_playarea
tap @category_button[1]
wait 1
tap 688.498901 660
wait 0.7
tap 688.498901 660
wait 0.7
tap 688.498901 660
wait 0.7
tap 688.498901 660
wait 0.7
tap 688.498901 660
wait 0.7
tap 688.498901 660
wait 0.7
tap 688.498901 660
wait 0.7
tap 688.498901 660
wait 0.7
expect global FullScreen_ad == 9
wait 0.5
key back
wait 1.1
expect scene level_screen
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @activity_button[6]
wait 1.2
expect scene boy_dressup_screen_playarea
wait 1
mark
tap 722.442993 806.51532
wait 0.7
tap 722.442993 806.51532
wait 0.7
tap 722.442993 806.51532
wait 0.7
tap 722.442993 806.51532
wait 0.7
tap 722.442993 806.51532
wait 0.7
tap 722.442993 806.51532
wait 0.7
tap 722.442993 806.51532
wait 0.7
expect global FullScreen_ad == 16
expect not-called AppLovin_FullAd
expect played texture_change.mp3 7
