# Hair spa, the cream: the looping sound starts at the first contact with the foam; every move in
# contact raises the foam's opacity by 3 (3, 6, ..., 240), so from an empty foam the cream needs
# exactly 80 moves in contact; the 80th sets 255 and finishes it at once. A cream let go earlier
# keeps the opacity reached, and the next take goes on from there.
include include/to_hairspa.qs
mark
down @applier_in_panel
# Below the foam: the applier follows, its tip with it, no contact yet.
move 200 200
expect node applier_in_hand x == 200
expect node applier_in_hand y == 200
expect node applier_tip x == 200
expect node applier_tip y == 200
expect not-played Cream_playing.mp3
expect node foam opacity == 0
# Contact 1.
move 380 600
expect played Cream_playing.mp3 1
expect node foam opacity == 3
up 380 600
expect event stop_effects
expect node applier_in_panel x ~= 158.376724
expect node applier_in_panel y == 170
expect node applier_in_hand y == -2000
expect node foam opacity == 3
# 52 moves from the panel up to (380, 700): the first 11 stay below the foam, 41 touch it.
drag @applier_in_panel 380 700 steps 52
expect node foam opacity == 126
expect state tool_needto_use == 1
expect state tool_using == 500
# 47 moves: 37 in contact, 79 in all.
drag @applier_in_panel 380 700 steps 47
expect node foam opacity == 237
expect state tool_needto_use == 1
expect not-played ohwow.mp3
mark
# The 80th contact: 240 is above 239, the foam is full and the cream finished in that move.
drag @applier_in_panel 380 700 steps 1
expect node foam opacity == 255
expect state tool_needto_use == 2
expect state tool_using == 500
expect played ohwow.mp3 1
expect played Particle_sound.mp3 1
expect event particle 1
expect node effect_particle x == 384
expect node effect_particle y == 512
expect node applier_in_hand x ~= 154.376724
expect node applier_in_hand y == -2000
expect node applier_tip y == -2000
expect node applier_in_panel x ~= 158.376724
# Input stays off for unlock_delay (1 s) after the finish.
expect input off
wait 0.9
expect input off
wait 0.1
expect input on
