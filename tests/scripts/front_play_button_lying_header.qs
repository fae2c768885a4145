# args: --assets {here}/pictures/lying_header
# same-trace-drawing-every-frame: yes
# A Play button whose picture's header claims 6000 x 6000 pixels (more than the game takes) is
# refused by its header like a missing picture, whether pictures are decoded when first drawn or
# every frame is drawn: the button is empty and a tap where it stands goes nowhere.
include include/to_menu.qs
expect logged "cannot decode \"Play-Button.png\"" 1
expect node play_button texture == ""
wait 1.5
mark
tap 700 400
tap 100 100
wait 0.5
expect scene HelloWorld
expect not-played play_btn.mp3
