# args: --banner-scale 0.9
# The activity reports a banner factor of 0.9: the loading screen asks for it once its banner
# delay (5 s) has passed, then squeezes towards its top edge over 1 s. The main menu after it
# finds the factor known and squeezes without asking again.
expect node Loading_Screen scale_y == 1
expect global scale_view == 1
wait 4.9
expect not-called getScale_View
expect node Loading_Screen scale_y == 1
wait 0.2
expect called getScale_View 1
expect global scale_view == 0.9
wait 1.2
expect node Loading_Screen scale_y == 0.9
expect node Loading_Screen scale_x == 1
wait 5
expect scene HelloWorld
expect node HelloWorld scale_y == 0.9
expect called getScale_View 1
