# Hair spa, the towel: drops under it shrink to nothing; it is finished by the first towel move
# after every drop has reached scale 0, including the drops that shrank by themselves. A towel
# let go at that point plays "cool.mp3" and is finished at its next move; the panel then slides
# left to bring the dryer in.
include include/to_hairspa.qs
drag @applier_in_panel 380 700 steps 200 over 1
wait 1.1
# The rinse, finished on the 69th and last move (call its moment T).
drag @shower_in_panel 390 750 steps 69
expect state tool_needto_use == 3
expect node water_drop[22] scale_x == 1
# T + 1.1 s (two frames have passed since T): the towel over the middle of the hair dries the
# drops it meets within 0.5 s.
wait 1.07
mark
drag @towel_in_panel 380 600 steps 10
expect played towel_playing.mp3 1
expect node towel_in_hand x ~= 414.948761
expect node towel_in_hand y == -2000
expect node towel_in_panel x ~= 620.53717
expect state tool_needto_use == 3
wait 0.5
expect node water_drop[22] scale_x == 0
expect node water_drop[10] scale_x == 1
# T + 2.5 s: the others are shrinking by themselves; a towel move away from every drop does not
# finish the towel, and its release plays nothing.
wait 0.7
mark
down @towel_in_panel
move 100 300
expect node water_drop[10] scale_x > 0
expect node water_drop[10] scale_x < 1
expect state tool_needto_use == 3
up 100 300
expect not-played cool.mp3
# T + 3 s: every drop is at 0. A take and a release without a move: "cool.mp3", no finish.
wait 0.55
expect node water_drop[1] scale_x == 0
mark
tap @towel_in_panel
expect played cool.mp3 1
expect state tool_needto_use == 3
expect state tool_using == 500
expect node towel_in_panel x ~= 620.53717
# The next move, wherever it is, finishes the towel.
down @towel_in_panel
move 100 300
expect state tool_needto_use == 4
expect state tool_using == 500
expect played cool.mp3 2
expect played Particle_sound.mp3 1
expect called AppLovin_FullAd 1
expect node towel_in_panel x == 620
expect node towel_in_panel y == 180
expect node towel_in_hand y == -2000
expect input off
up 100 300
# The panel slides one screen to the left over 1 s: the first three tools leave, the dryer comes.
wait 0.5
expect node panel_layer x < -100
wait 0.55
expect node panel_layer x ~= -768
expect node panel_layer y == 10
expect node dryer_in_panel x == 1152
expect input on
