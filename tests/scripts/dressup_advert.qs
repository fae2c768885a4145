# Girl dress-up's advertisement comes on the item tap that finds FullScreen_ad at exactly 15,
# and that tap counts as the first of the next fifteen.
include include/to_dressup.qs
tap @category_button[2]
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
expect played texture_change.mp3 16
expect node worn[2] texture == DressupView_Use_hair_03.png
wait 0.7
tap 688.498901 426
expect global FullScreen_ad == 2
expect called AppLovin_FullAd 1
expect node worn[2] texture == DressupView_Use_hair_05.png
