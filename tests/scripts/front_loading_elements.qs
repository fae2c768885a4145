# The loading screen's picture: the studio title exists and swings but stays far above the view;
# the boy walks in during the first 2.0 s, the girl from 2.0 s to 4.0 s; the birds vanish at the
# end of their path and come back at its start.
expect node studio_title exists
expect node studio_title y > 1000000
wait 0.6
expect node studio_title rotation != 0
wait 1.35
expect node boy x > 643
expect node girl x == -200
wait 0.1
expect node boy x ~= 642.574829
expect node boy y ~= 225.552643
expect node girl x > -200
wait 2.1
expect node girl x ~= 135.414459
expect node girl y ~= 210.552643
expect node boy texture != boy1.png
expect node bird[1] visible == true
wait 0.9
expect node bird[1] visible == false
wait 0.1
expect node bird[1] visible == true
expect node bird[1] x < -180
