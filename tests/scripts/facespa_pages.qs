# Face spa, the page buttons: the previous-page button (its centre left of the view) slides the
# strip one page right at once and brings the next-page button in; the next-page button slides
# it one page left after 0.5 s and, when it skips ahead of the current tool, wakes the tools of
# the page it brings (with a full-screen advertisement at offset 2 on the second towel); at
# offset 5 it leaves the view. Input is off 1.0 s after the one and 0.8 s after the other.
include include/to_facespa.qs
expect node panel_layer x == 0
expect node panel_layer y == 10

drag @face_cream_in_panel 380 700 steps 100
drag @face_cream_in_panel 380 700 steps 95
expect node face_mask opacity == 255
wait 1
tap 700 600
expect state tool_needto_use == 2
drag @shower1_in_panel 450 650 steps 100
drag @shower1_in_panel 450 650 steps 50
drag @shower1_in_panel 450 650 steps 2
expect node face_mask opacity == 0
expect node face_dirt visible == false
wait 1
tap 700 600
expect state tool_needto_use == 3
drag @towel1_in_panel 380 800
drag @towel1_in_panel 420 580
drag @towel1_in_panel 300 600
wait 0.6
drag @towel1_in_panel 300 600 steps 2
wait 1
tap 700 600
expect state tool_needto_use == 4
wait 1
expect node panel_layer x == -768

drag @cream2_in_panel 380 700 steps 100
drag @cream2_in_panel 380 700 steps 95
expect node second_mask opacity == 255
wait 1
tap 700 600
expect state tool_needto_use == 5
drag @shower2_in_panel 450 650 steps 100
drag @shower2_in_panel 450 650 steps 100
expect node second_mask opacity == 0
wait 1
tap 700 600
expect state tool_needto_use == 6
expect node panel_layer x == -768
mark
tap -50 360
expect played click.mp3 1
expect state page_offset == -1
expect node next_page_button x ~= 735.422363
expect node next_page_button y ~= 380.334534
expect node previous_page_button x == -50
expect input off
wait 0.95
expect input off
wait 0.05
expect input on
expect node panel_layer x == 0
mark
tap @next_page_button
expect state page_offset == 0
expect node previous_page_button x == 30
expect node previous_page_button y ~= 380.334534
expect not-called SHOW_CHARTBOOST_FULLSCREEN
expect input off
wait 0.75
expect input off
wait 0.05
expect input on
tap @next_page_button
expect state page_offset == 1
wait 0.8
expect not-called SHOW_CHARTBOOST_FULLSCREEN
expect node left_cucumber_in_panel scale_x == 1
tap @next_page_button
expect state page_offset == 2
expect called SHOW_CHARTBOOST_FULLSCREEN 1
wait 0.3
expect node left_cucumber_in_panel scale_x < 1
expect node right_cucumber_in_panel scale_x < 1
wait 0.5
tap @next_page_button
wait 0.8
tap @next_page_button
wait 0.8
expect state page_offset == 4
expect called SHOW_CHARTBOOST_FULLSCREEN 1
tap @next_page_button
expect state page_offset == 5
expect node next_page_button x == 1500
expect node next_page_button y ~= 360.334534
expect node previous_page_button x == 30
wait 1.6
expect node panel_layer x == -4608
tap @previous_page_button
expect state page_offset == 4
expect node next_page_button x ~= 735.422363
wait 1
expect node panel_layer x == -3840
# The tool still to use is the second towel, wherever the strip stands.
expect state tool_needto_use == 6
