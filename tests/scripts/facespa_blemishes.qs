# Face spa, pages 3 to 5: a remover works on one blemish per move, the first under its tip in
# order, even one already gone; tweezers pluck every hair under the tip and burst again over a
# plucked one; the dark circles fade; the powder is finished 5 s after it is taken even when put
# back at once; a steamer put back early leaves the drops growing, and the release that finds
# them full moves on. A settings panel the player opened stays open at the end.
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

# The tip rests over pimples 1 and 2: only 1, first in order, is removed; 2 waits.
mark
down @pimple_remover_in_panel
move 375 610
expect event stop_effects 1
frames 30
move 375 610
frames 30
move 375 610
frames 20
move 375 610
expect node pimple[1] scale_x > 0
expect node pimple[2] scale_x == 1
up 375 610
wait 1
expect node pimple[1] scale_x == 0
expect node pimple[2] scale_x == 1
drag @pimple_remover_in_panel 406 571
drag @pimple_remover_in_panel 607 636
drag @pimple_remover_in_panel 547 531
drag @pimple_remover_in_panel 503 671
drag @pimple_remover_in_panel 518 825
# The last one is still shrinking: not finished yet.
mark
drag @pimple_remover_in_panel 518 825 steps 2
expect not-played ohwow.mp3
expect node pimple[6] scale_x > 0
wait 1
drag @pimple_remover_in_panel 518 825 steps 2
expect played ohwow.mp3 1
expect played Particle_sound.mp3 1
expect node pimple_remover_in_panel x == 2458
expect node pimple_remover y == -2000
wait 0.3
expect node dot_remover_in_panel scale_x < 1
wait 0.7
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
# Hairs 1 to 3 at once; the tip still over hairs 2 and 3 bursts twice more.
mark
down @tweezers_in_panel
move 373 774
expect node brow_hair[1] scale_x == 0
expect node brow_hair[3] scale_x == 0
expect node brow_hair[4] scale_x == 1
expect event particle 3
move 373 774
expect event particle 5
move 556 784
expect played ohwow.mp3 1
expect not-played Particle_sound.mp3
expect node tweezers_in_panel x == 2969
expect node tweezers x ~= 660.53717
up 556 784
wait 1
tap 700 600
expect state tool_needto_use == 14
wait 1
expect node panel_layer x == -3072
# A dark circle fades over 0.8 s, then drops to scale 0.
drag @dark_circle_remover_in_panel 315 611
expect node left_dark_circle opacity < 255
expect node left_dark_circle scale_x == 1
expect node right_dark_circle opacity == 255
wait 0.8
expect node left_dark_circle scale_x == 0
drag @dark_circle_remover_in_panel 518 611
wait 0.9
mark
drag @dark_circle_remover_in_panel 518 611 steps 2
expect played ohwow.mp3 1
expect node dark_circle_remover_in_panel x == 3222
wait 1
# This release also runs the powder's block: "ohwow.mp3" again and input off for 1 s.
mark
tap 700 600
expect state tool_needto_use == 15
expect played nice1.mp3 1
expect played ohwow.mp3 1
expect input off
wait 1
# Taken and put back at once: still finished 5 s after the take.
tap @powder_in_panel
expect node powder_in_panel x ~= 3642
wait 4.9
expect state tool_needto_use == 15
mark
wait 0.1
expect state tool_needto_use == 16
expect played Particle_sound.mp3 1
expect node powder y == -2000
expect node powder_sparkle y == -2000
wait 1.5
expect node panel_layer x == -3840
# Two steamer moves, put back at once: the drops grow on their own, the last 3.6 s after.
mark
drag @steamer_in_panel 380 600 steps 2
expect played steam_playing.mp3 1
expect state tool_needto_use == 16
wait 3.45
expect node water_drop[10] scale_x < 1
wait 0.2
expect node water_drop[10] scale_x == 1
tap 700 600
expect played cool.mp3 1
expect state tool_needto_use == 17
# The player opens the settings panel; the end leaves it open.
tap @Setting_Playarea/gear_button
wait 1.5
expect state Setting_Playarea/panel_open == true
drag @towel4_in_panel 380 800
drag @towel4_in_panel 420 580
drag @towel4_in_panel 300 600
wait 0.6
drag @towel4_in_panel 300 600 steps 2
expect played nice1.mp3 1
expect state Setting_Playarea/panel_open == true
wait 1
tap 700 600
expect state tool_needto_use == 18
# Finished: a touch on a tool takes nothing, the back key stays.
mark
tap @towel4_in_panel
expect state tool_using == 500
expect not-played click.mp3
key back
frames 3
expect scene spa_screen_playarea
