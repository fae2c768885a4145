# args: --banner-scale 0.9 --missing-java-methods getScaleLevel
# Without the activity's "getScaleLevel" the factor stays unknown: the bridge keeps asking
# every frame and the screen is never squeezed; the game carries on.
wait 5.5
mark
frames 30
expect called getScale_View 30
expect global scale_view == 1
expect node Loading_Screen scale_y == 1
expect logged "no static method getScaleLevel()F"
