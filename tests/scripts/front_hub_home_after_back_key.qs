# The back key replaces the hub by the main menu: a Home tap before the next frame is not heard
# (no click, no second menu).
include include/to_hub.qs
wait 1.5
expect scene level_screen
mark
key back
down @home_button
up @home_button
frames 1
expect scene HelloWorld
expect not-played click.mp3
expect event scene 1
