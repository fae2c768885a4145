# expect-file: shots/photo_back_wipe.png
# The back key: the log line, then a clockwise radial wipe of 1.0 s to a new hub; input is off
# while the wipe runs.
include include/to_photo.qs
expect node couple_layer exists
mark
key back
expect logged "You pressed back button" 1
frames 1
expect input off
wait 0.5
expect input off
screenshot shots/photo_back_wipe.png
wait 0.6
expect scene level_screen
expect state page_index == 0
expect input on
expect event scene 1
