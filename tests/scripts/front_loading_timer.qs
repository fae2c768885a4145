# args: --banner-scale 0.9
# The loading screen: taps do nothing, the back key asks for the exit dialog without stopping
# the timer, the main menu follows after 10.0 s; the loading sign has scale 0 for the first
# 3.0 s and full size at 6.0 s; the banner squeeze does not start before 5.0 s.
expect scene Loading_Screen
expect node loading_sign scale_x == 0
tap 384 480
tap @boy
key back
expect called exitDialog 1
expect logged "You pressed back button" 1
wait 2.8
expect node loading_sign scale_x == 0
expect node loading_sign scale_y == 0
wait 0.5
expect node loading_sign scale_x > 0
expect node loading_sign scale_x < 0.2
tap 100 100
key back
expect called exitDialog 2
wait 1.5
expect not-called getScale_View
expect node Loading_Screen scale_y == 1
wait 0.2
expect called getScale_View
wait 1.0
expect node loading_sign scale_x == 1
expect node Loading_Screen scale_y ~= 0.9
mark
wait 3.7
expect scene Loading_Screen
key back
expect called exitDialog 1
wait 0.3
expect scene HelloWorld
