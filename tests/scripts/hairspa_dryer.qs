# Hair spa, the dryer: it is finished 6 s after its first move whatever happens meanwhile (let go,
# taken again, moved on, or held at that moment); later moves do nothing. The finished screen
# shows "hair_view_hair.png" and the dryer back on the slid panel. A touch end puts the stage's
# tool back even when none is held.
include include/to_hairspa.qs
drag @applier_in_panel 380 700 steps 200 over 1
wait 1.1
drag @shower_in_panel 390 750 steps 80 over 0.7
wait 3.1
drag @towel_in_panel 380 600 steps 2
expect state tool_needto_use == 4
wait 1.1
expect node panel_layer x ~= -768
# A tap with no tool in hand: effects stop and the dryer's parts are parked as at a release.
mark
expect node dryer_in_hand x == 550
expect node dryer_in_hand y == -1000
tap 700 400
expect event stop_effects 1
expect node dryer_in_hand x ~= 190.948761
expect node dryer_in_hand y == -2000
expect node dryer_in_panel x == 1152
expect node dryer_in_panel y == 180
expect state tool_using == 500
# Taken, the dryer comes to its panel point, right of the view, until the first move.
down @dryer_in_panel
expect state tool_using == 4
expect node dryer_in_hand x == 1152
expect node dryer_in_hand y == 180
expect node dryer_in_panel x == 2000
# The first move (call its moment D): the steam sound loops, other effects are not stopped.
mark
move 380 600
expect played steam_playing.mp3 1
expect no-event stop_effects
expect node dryer_in_hand x == 380
expect node dryer_in_hand y == 600
up 380 600
expect node dryer_in_panel x == 1152
expect node dryer_in_hand y == -2000
expect state tool_needto_use == 4
# D + 3 s: taken again and moved on for 2 s; that does not postpone the finish.
wait 3
drag @dryer_in_panel 380 600 steps 120
expect state tool_needto_use == 4
# Taken again at D + 5 s and held: still working at D + 5.9 s,
down @dryer_in_panel
move 390 610
wait 0.85
expect state tool_needto_use == 4
expect state tool_using == 4
expect node hair texture != hair_view_hair.png
mark
# and finished at D + 6 s under the finger.
wait 0.15
expect state tool_needto_use == 5
expect state tool_using == 500
expect played ohwow.mp3 1
expect no-event particle
expect input on
expect node hair texture == hair_view_hair.png
expect node dryer_in_hand x ~= 190.948761
expect node dryer_in_hand y == -2000
expect node dryer_in_panel x == 1152
expect node dryer_in_panel y == 180
# Further moves and the touch end do nothing.
mark
move 300 500
expect node dryer_in_hand y == -2000
expect not-played steam_playing.mp3
up 300 500
expect no-event stop_effects
drag @dryer_in_panel 380 600 steps 20
expect node dryer_in_hand y == -2000
expect state tool_using == 500
expect not-played click.mp3
expect node hair texture == hair_view_hair.png
wait 1
expect node hair texture == hair_view_hair.png
