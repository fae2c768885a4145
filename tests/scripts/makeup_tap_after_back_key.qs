# The back key replaces makeup by the hub: a tap on the settings panel's gear before the next
# frame is not heard: its sound does not play.
include include/to_makeup.qs
wait 1.5
mark
key back
down @Setting_Playarea/gear_button
up @Setting_Playarea/gear_button
frames 1
expect scene level_screen
expect not-played tap_sound.mp3
expect event scene 1
