# The advertisement counter in hand mehendi: the advertisement comes on the item tap that finds
# FullScreen_ad at exactly 15, and that tap counts as the first of the next fifteen. The counter
# is shared: it goes on counting in leg mehendi.
include include/to_handmehendi.qs
tap @design_button
wait 0.8
mark
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
tap 122.430511 954.272156
wait 0.7
expect global FullScreen_ad == 15
expect not-called AppLovin_FullAd
expect played texture_change.mp3 15
tap 122.430511 954.272156
expect called AppLovin_FullAd 1
expect global FullScreen_ad == 1
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
tap 252.216888 954.272156
wait 0.7
expect global FullScreen_ad == 14
expect called AppLovin_FullAd 1

# To the main menu and on to leg mehendi: the counter is where it was.
key back
wait 0.2
expect scene HelloWorld
tap @play_button
wait 0.2
expect scene level_screen
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
expect state page_index == 4
tap @activity_button[4]
wait 1.1
expect scene Leg_Mahendi_Playarea
expect global FullScreen_ad == 14
mark
tap @design_button
wait 0.8
tap 55 765
expect global FullScreen_ad == 15
expect not-called AppLovin_FullAd
wait 0.7
tap 55 646.778198
expect called AppLovin_FullAd 1
expect global FullScreen_ad == 1
