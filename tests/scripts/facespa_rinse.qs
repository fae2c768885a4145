# Face spa, page 0: from an empty mask the cream needs exactly 120 moves in contact (2, 4, ...,
# 240; the 120th sets 255); from a full mask the shower needs exactly 103 (the 103rd lowers it
# to 49, below 50: 0, every drop at full scale and the shower finished in the same move); the
# towel is finished by the first move after every drop has shrunk to 0. The number moves on
# only at the next touch end, which also runs the next tool's block.
include include/to_facespa.qs
# 64 + 55 contacts: 238, not yet full.
drag @face_cream_in_panel 380 700 steps 100
expect node face_mask opacity == 128
drag @face_cream_in_panel 380 700 steps 86
expect node face_mask opacity == 238
expect state tool_needto_use == 1
expect not-played ohwow.mp3
mark
drag @face_cream_in_panel 380 700 steps 1
expect node face_mask opacity == 255
expect state tool_using == 500
expect state tool_needto_use == 1
expect played ohwow.mp3 1
expect played Particle_sound.mp3 1
expect node effect_particle x == 384
expect node effect_particle y == 600
expect node cream_applier x ~= 154.376724
expect node cream_applier y == -2000
expect node cream_tip y == -2000
expect node face_cream_in_panel x ~= 140.376724
# Input is off for unlock_delay, so the drag's touch end was dropped.
expect input off
wait 0.95
expect input off
wait 0.05
expect input on
# A tap on the shower takes nothing, but its touch end moves the number on and runs the
# shower's block: its panel sprite lands 14 points right of its home point.
mark
tap @shower1_in_panel
expect state tool_using == 500
expect state tool_needto_use == 2
expect played ohwow.mp3 1
expect node shower1_in_panel x ~= 414.948761
expect node shower1_in_panel y ~= 250.496857
# 67 + 34 + 1 contacts: 51.
drag @shower1_in_panel 450 650 steps 100
expect node face_mask opacity == 121
drag @shower1_in_panel 450 650 steps 50
drag @shower1_in_panel 450 650 steps 1
expect node face_mask opacity == 51
expect node face_dirt visible == true
expect state tool_needto_use == 2
mark
drag @shower1_in_panel 450 650 steps 1
expect node face_mask opacity == 0
expect node face_dirt visible == false
expect node water_drop[1] scale_x == 1
expect node water_drop[6] scale_y == 1
expect logged "water... drop...." 1
expect played cool.mp3 1
expect played Particle_sound.mp3 1
expect state tool_using == 500
expect node shower1 y == -2000
expect node shower1_spray y == -2000
wait 1
tap 700 600
expect state tool_needto_use == 3
# The towel dries the drops it meets over 0.5 s; the move right after that finds some still wet.
drag @towel1_in_panel 380 800
drag @towel1_in_panel 420 580
drag @towel1_in_panel 300 600
expect node water_drop[7] scale_x > 0
mark
drag @towel1_in_panel 300 600 steps 1
expect not-played nice1.mp3
expect state tool_needto_use == 3
wait 0.5
expect node water_drop[7] scale_x == 0
mark
drag @towel1_in_panel 300 600 steps 1
expect played nice1.mp3 1
expect played Particle_sound.mp3 1
expect node towel1_in_panel x ~= 665.53717
expect node towel1 y == -2000
# The strip slides one page left after 0.5 s, over 1 s.
expect node panel_layer x == 0
wait 0.45
expect node panel_layer x == 0
wait 1.1
expect node panel_layer x == -768
mark
tap 700 600
expect state tool_needto_use == 4
expect played nice1.mp3 1
expect input off
wait 0.8
expect input on
