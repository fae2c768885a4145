# Hair spa, touch ends: whether or not a tool is held, a touch end stops all sound effects and
# puts the current stage's tool back (panel sprite home, in-hand parts parked); with the towel
# next and every drop dry it also plays "cool.mp3". After the finish it does nothing.
include include/to_hairspa.qs
expect node applier_tip x == -430
expect node applier_tip y == 150
expect node applier_in_hand x == 158
expect node applier_in_hand y == -1000
mark
# Nothing held: a tap beside the hair.
tap 700 400
expect event stop_effects 1
expect node applier_in_hand x ~= 154.376724
expect node applier_in_hand y == -2000
expect node applier_tip x ~= 154.376724
expect node applier_tip y == -2000
expect node applier_in_panel x ~= 158.376724
expect node applier_in_panel y == 170
expect state tool_using == 500
# The cream held with its looping sound on: the release stops it.
down @applier_in_panel
move 380 600
expect played Cream_playing.mp3 1
mark
up 380 600
expect event stop_effects 1
expect node applier_in_hand y == -2000
expect node applier_in_panel x ~= 158.376724
expect node foam opacity == 3
# The video button switches input off at once, so the end of its own tap reaches nobody...
mark
tap @video_button
expect no-event stop_effects
wait 0.8
# ...and the next touch end does its work again.
tap 700 400
expect event stop_effects 1
# The towel next, every drop dry: any touch end plays "cool.mp3".
drag @applier_in_panel 380 700 steps 200 over 1
wait 1.1
drag @shower_in_panel 390 750 steps 80 over 0.7
wait 3.1
expect state tool_needto_use == 3
mark
tap 700 400
expect played cool.mp3 1
expect event stop_effects 1
expect node towel_in_hand x ~= 414.948761
expect node towel_in_hand y == -2000
expect node towel_in_panel x ~= 620.53717
expect state tool_needto_use == 3
# To the finish: afterwards a touch end changes nothing and stops nothing.
drag @towel_in_panel 380 600 steps 2
wait 1.1
drag @dryer_in_panel 380 600 steps 2
wait 6.1
expect state tool_needto_use == 5
mark
tap 700 400
expect no-event stop_effects
expect not-played cool.mp3
expect node dryer_in_panel x == 1152
expect state tool_needto_use == 5
expect logged "x= 700.000000  y = 400.000000"
