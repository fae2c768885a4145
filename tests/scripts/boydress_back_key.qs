# Boy dress-up's back key: nothing during the screen's first second, then a clockwise radial
# wipe of 1.0 s to a new hub on its first page; input is off while the wipe runs.
include include/to_boydress.qs
# The screen has been up for about 0.2 s here.
mark
key back
expect not-logged "You pressed back button"
wait 0.6
key back
expect not-logged "You pressed back button"
expect scene boy_dressup_screen_playarea
wait 0.3
key back
expect logged "You pressed back button" 1
frames 1
expect input off
wait 0.5
expect input off
expect event scene 1
wait 0.6
expect scene level_screen
expect state page_index == 0
expect input on
expect event scene 1
