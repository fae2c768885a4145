# args: --banner-scale 1.0
# An activity that keeps answering 1.0 never squeezes the screen: after the banner delay it is
# asked again every frame.
wait 5.5
mark
frames 60
expect called getScale_View 60
expect logged "continues call= 1.000000" 60
expect node Loading_Screen scale_y == 1
expect global scale_view == 1
