# Makeup's advertisement counter: the advertisement comes on the item tap that finds
# FullScreen_ad at exactly 15, and that tap counts as the first of the next fifteen. The counter
# outlives the screen: it goes on counting in the next visit, which starts from the defaults.
include include/to_makeup.qs
tap @category_button[4]
wait 1
mark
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
expect global FullScreen_ad == 15
expect not-called AppLovin_FullAd
expect played texture_change.mp3 15
tap 688.498901 660
expect called AppLovin_FullAd 1
expect global FullScreen_ad == 1
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
tap 688.498901 543
wait 0.7
expect global FullScreen_ad == 14
expect called AppLovin_FullAd 1
expect node worn[4] texture == MakeupView_Use_Blush_04.png

# Out to the hub and back in: a new screen with the default look, the counter where it was.
wait 0.5
key back
wait 1.1
expect scene level_screen
tap @next_button
wait 1
tap @next_button
wait 1
tap @activity_button[2]
wait 1.2
expect scene makeup_screen_playarea
expect state selected_category == 0
expect state down_next_var == 1
expect node panel_layer x == 0
expect node tool_prev_button x == -40.568504
expect node worn[4] texture == MakeupView_Use_Blush_06.png
expect node worn[6] texture == MakeupView_Use_hair_010.png
expect node worn[8] texture == MakeupView_Use_neckless_07.png
expect node worn[2] visible == true
expect node item[4][3] x == 2000
expect node side_next_arrow x == 7150
expect global FullScreen_ad == 14
mark
tap @category_button[1]
wait 1
tap 688.498901 895.36908
expect global FullScreen_ad == 15
expect not-called AppLovin_FullAd
wait 0.7
tap 688.498901 895.36908
expect called AppLovin_FullAd 1
expect global FullScreen_ad == 1
