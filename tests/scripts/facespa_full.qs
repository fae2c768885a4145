# Face spa, the whole visit: the seventeen tools in their order across the six pages of the
# strip, each page sliding in after its last tool, and the end: the settings panel opens by
# itself after the last towel and the number moves past the last tool at the next touch end.
include include/to_facespa.qs
expect node panel_layer x == 0
expect node panel_layer y == 10

# Page 0: the face-mask cream (120 contacts), the shower (103), the towel.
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

# Page 1: the second cream, shower and towel.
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
drag @towel2_in_panel 380 800
drag @towel2_in_panel 420 580
drag @towel2_in_panel 300 600
wait 0.6
drag @towel2_in_panel 300 600 steps 2
wait 1
tap 700 600
expect state tool_needto_use == 7
wait 1
expect node panel_layer x == -1536

# Page 2: the cucumbers, the third shower and towel.
drag @left_cucumber_in_panel 276 705
expect node left_eye_cucumber visible == true
wait 1
expect state tool_needto_use == 8
drag @right_cucumber_in_panel 472 698
expect node right_eye_cucumber visible == true
wait 2
expect state tool_needto_use == 9
expect node left_eye_cucumber visible == false
wait 0.8
drag @shower3_in_panel 330 560
drag @shower3_in_panel 440 600
drag @shower3_in_panel 390 780
wait 0.3
drag @shower3_in_panel 390 780 steps 2
expect state tool_using == 500
wait 1
tap 700 600
expect state tool_needto_use == 10
drag @towel3_in_panel 380 800
drag @towel3_in_panel 420 580
drag @towel3_in_panel 300 600
wait 0.6
drag @towel3_in_panel 300 600 steps 2
wait 1
tap 700 600
expect state tool_needto_use == 11
wait 1
expect node panel_layer x == -2304

# Page 3: pimples, then their dots, then the brow hairs.
drag @pimple_remover_in_panel 363 636
drag @pimple_remover_in_panel 406 571
drag @pimple_remover_in_panel 607 636
drag @pimple_remover_in_panel 547 531
drag @pimple_remover_in_panel 503 671
drag @pimple_remover_in_panel 518 825
wait 1.1
drag @pimple_remover_in_panel 518 825 steps 2
wait 1
tap 700 600
expect state tool_needto_use == 12
drag @dot_remover_in_panel 323 646
drag @dot_remover_in_panel 366 581
drag @dot_remover_in_panel 567 646
drag @dot_remover_in_panel 507 541
drag @dot_remover_in_panel 463 681
drag @dot_remover_in_panel 478 835
wait 1.1
drag @dot_remover_in_panel 478 835 steps 2
wait 1
tap 700 600
expect state tool_needto_use == 13
drag @tweezers_in_panel 373 774
drag @tweezers_in_panel 556 784
wait 1
tap 700 600
expect state tool_needto_use == 14
wait 1
expect node panel_layer x == -3072

# Page 4: the dark circles, then the powder, finished by time.
drag @dark_circle_remover_in_panel 315 611
drag @dark_circle_remover_in_panel 518 611
wait 0.9
drag @dark_circle_remover_in_panel 518 611 steps 2
wait 1
tap 700 600
expect state tool_needto_use == 15
wait 1
drag @powder_in_panel 380 600 steps 20
wait 5
expect state tool_needto_use == 16
wait 1.5
expect node panel_layer x == -3840

# Page 5: the steamer grows the drops one after another; the last towel dries them.
drag @steamer_in_panel 380 600 steps 25 over 5
expect state tool_needto_use == 17
wait 3.7
drag @towel4_in_panel 380 800
drag @towel4_in_panel 420 580
drag @towel4_in_panel 300 600
wait 0.6
mark
drag @towel4_in_panel 300 600 steps 2
expect played nice1.mp3 1
expect played tap_sound.mp3 1
expect state Setting_Playarea/panel_open == true
wait 1
tap 700 600
expect state tool_needto_use == 18
wait 1
