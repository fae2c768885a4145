# Hair spa, the back key: it leads to the hub, with no transition, in every stage, except while
# input is off (after the video button, after a finished tool). Every visit starts again with the
# cream and an empty foam.
include include/to_hairspa.qs
mark
key back
expect logged "You pressed back button" 1
frames 1
expect scene level_screen
expect no-event transition
# In again, to the cream's half-way point.
wait 0.5
tap @activity_button[0]
wait 1.1
expect scene Hair_Spa_Screen_Playarea
drag @applier_in_panel 380 700 steps 52
expect node foam opacity == 123
# The video button: input is off for 0.8 s and the back key reaches nobody.
mark
tap @video_button
expect input off
key back
frames 1
expect scene Hair_Spa_Screen_Playarea
expect not-logged "You pressed back button"
wait 0.8
expect input on
# The cream finished: input is off for 1 s.
drag @applier_in_panel 380 700 steps 200 over 1
expect state tool_needto_use == 2
expect input off
key back
frames 1
expect scene Hair_Spa_Screen_Playarea
expect not-logged "You pressed back button"
wait 1
key back
frames 1
expect scene level_screen
expect logged "You pressed back button" 1
# A new visit: nothing was kept.
wait 0.5
tap @activity_button[0]
wait 1.1
expect scene Hair_Spa_Screen_Playarea
expect state tool_needto_use == 1
expect state tool_using == 0
expect node foam opacity == 0
expect node dust visible == true
# From the finished screen too.
drag @applier_in_panel 380 700 steps 200 over 1
wait 1.1
drag @shower_in_panel 390 750 steps 80 over 0.7
wait 3.1
drag @towel_in_panel 380 600 steps 2
wait 1.1
drag @dryer_in_panel 380 600 steps 2
wait 6.1
expect state tool_needto_use == 5
key back
frames 1
expect scene level_screen
