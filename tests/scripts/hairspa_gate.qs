# Hair spa: only the tool that is next can be taken; the others take nothing, and a drag that
# began on no tool changes nothing on the hair.
include include/to_hairspa.qs
expect state tool_needto_use == 1
expect state tool_using == 0
mark
# The shower is not next: its panel sprite stays, nothing comes to the hand, the hair is untouched.
down @shower_in_panel
expect state tool_using == 0
expect not-played click.mp3
expect node shower_in_panel x ~= 390
expect node shower_in_panel y ~= 220.496857
move 390 700
move 380 600
expect node shower_in_hand y == -2000
expect node shower_tip y == -2000
expect node foam opacity == 0
expect not-played shower.mp3
up 380 600
# Nor the towel.
down @towel_in_panel
expect state tool_using == 500
expect node towel_in_panel x ~= 620.53717
move 380 600
expect node towel_in_hand y == -1000
expect not-played towel_playing.mp3
up 380 600
# A drag across the hair with no tool in hand.
drag 380 300 380 800 steps 40
expect node foam opacity == 0
expect node applier_in_hand y == -2000
expect node applier_in_panel x ~= 158.376724
expect node applier_in_panel y == 170
expect state tool_using == 500
expect state tool_needto_use == 1
expect not-played click.mp3
expect not-played Cream_playing.mp3
expect no-event particle
# The cream, which is next, is taken: its panel sprite goes far away, the applier comes to hand.
down @applier_in_panel
expect state tool_using == 1
expect played click.mp3 1
expect node applier_in_panel x == 2000
expect node applier_in_panel y == 2000
expect node applier_in_hand x ~= 158.376724
expect node applier_in_hand y == 170
up @applier_in_panel
