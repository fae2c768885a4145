# Hair spa, the shower: every move whose tip meets the foam lowers its opacity by 3, so from a
# full foam the rinse needs exactly 69 moves: the 69th lowers it to 48, below 50, which is set to
# 0 and finishes the shower in that move. Then all 25 drops stand at full scale at once, also
# those the shower never reached, and 2 s later they all shrink away within 1 s.
include include/to_hairspa.qs
# The cream, at once (its 80th contact finishes it; the moves after that reach nobody).
drag @applier_in_panel 380 700 steps 200 over 1
expect state tool_needto_use == 2
expect node foam opacity == 255
wait 1.1
mark
# Taken: the shower comes to the panel sprite's point, spray and tip after it.
down @shower_in_panel
expect state tool_using == 2
expect node shower_in_panel x == 2000
expect node shower_in_hand x == 390
expect node shower_in_hand y ~= 220.496857
expect node shower_spray x == 320
expect node shower_tip x == 310
expect node shower_tip y ~= 290.496857
# The first move starts the looping sound, in contact or not.
move 100 100
expect played shower.mp3 1
expect node shower_spray x == 30
expect node shower_spray y == 130
expect node shower_tip x == 20
expect node shower_tip y == 170
expect node foam opacity == 255
up 100 100
# 68 moves up the middle of the hair, each with the tip on the foam: 255 - 68·3 = 51.
drag @shower_in_panel 390 750 steps 68
expect node foam opacity == 51
expect state tool_needto_use == 2
expect node dust visible == true
# Drops the tip passed over have grown; the others wait at scale 0.
expect node water_drop[13] scale_x == 1
expect node water_drop[14] scale_x == 1
expect node water_drop[1] scale_x == 0
expect node water_drop[3] scale_x == 0
expect node water_drop[10] scale_x == 0
wait 0.3
mark
# The 69th: 48 is below 50.
drag @shower_in_panel 390 750 steps 1
expect node foam opacity == 0
expect node dust visible == false
expect state tool_needto_use == 3
expect state tool_using == 500
expect logged "opacity decres...." 1
expect logged "water... drop...." 1
expect played cool.mp3 1
expect played Particle_sound.mp3 1
expect node shower_in_hand y == -2000
expect node shower_spray y == -2000
expect node shower_tip y == -2000
expect node shower_in_panel x == 390
expect node shower_in_panel y ~= 220.496857
expect node water_drop[1] scale_x == 1
expect node water_drop[2] scale_x == 1
expect node water_drop[3] scale_x == 1
expect node water_drop[4] scale_x == 1
expect node water_drop[5] scale_x == 1
expect node water_drop[6] scale_x == 1
expect node water_drop[7] scale_x == 1
expect node water_drop[8] scale_x == 1
expect node water_drop[9] scale_x == 1
expect node water_drop[10] scale_x == 1
expect node water_drop[11] scale_x == 1
expect node water_drop[12] scale_x == 1
expect node water_drop[13] scale_x == 1
expect node water_drop[14] scale_x == 1
expect node water_drop[15] scale_x == 1
expect node water_drop[16] scale_x == 1
expect node water_drop[17] scale_x == 1
expect node water_drop[18] scale_x == 1
expect node water_drop[19] scale_x == 1
expect node water_drop[20] scale_x == 1
expect node water_drop[21] scale_x == 1
expect node water_drop[22] scale_x == 1
expect node water_drop[23] scale_x == 1
expect node water_drop[24] scale_x == 1
expect node water_drop[25] scale_x == 1
expect node water_drop[25] scale_y == 1
# 2 s after the finish (two frames have passed) the drops still stand...
wait 1.95
expect node water_drop[1] scale_x == 1
expect node water_drop[25] scale_x == 1
# ...then they shrink together over 1 s,
wait 0.5
expect node water_drop[1] scale_x < 0.6
expect node water_drop[1] scale_x > 0.4
expect node water_drop[10] scale_x < 0.6
expect node water_drop[25] scale_x > 0.4
# and 3 s after the finish none is left.
wait 0.55
expect node water_drop[1] scale_x == 0
expect node water_drop[2] scale_x == 0
expect node water_drop[3] scale_x == 0
expect node water_drop[4] scale_x == 0
expect node water_drop[5] scale_x == 0
expect node water_drop[6] scale_x == 0
expect node water_drop[7] scale_x == 0
expect node water_drop[8] scale_x == 0
expect node water_drop[9] scale_x == 0
expect node water_drop[10] scale_x == 0
expect node water_drop[11] scale_x == 0
expect node water_drop[12] scale_x == 0
expect node water_drop[13] scale_x == 0
expect node water_drop[14] scale_x == 0
expect node water_drop[15] scale_x == 0
expect node water_drop[16] scale_x == 0
expect node water_drop[17] scale_x == 0
expect node water_drop[18] scale_x == 0
expect node water_drop[19] scale_x == 0
expect node water_drop[20] scale_x == 0
expect node water_drop[21] scale_x == 0
expect node water_drop[22] scale_x == 0
expect node water_drop[23] scale_x == 0
expect node water_drop[24] scale_x == 0
expect node water_drop[25] scale_x == 0
expect node water_drop[25] scale_y == 0
expect state tool_needto_use == 3
