# Makeup's items: the same item twice applies twice (both sounds, the pulse, the burst, a step of
# FullScreen_ad); taps within 0.7 s of a choice are ignored; the necklace hides the eyelashes
# until an eyelash item is chosen.
include include/to_makeup.qs
tap @category_button[1]
wait 1

# Eyeball 3 twice. Its icon (scale 0.8) pulses down to 0.6 in 0.2 s and back in 0.2 s; a tap
# lasts two frames.
mark
tap 688.498901 660
expect node worn[1] texture == MakeupView_Use_Eyeball_03.png
expect global FullScreen_ad == 1
expect input off
frames 10
expect node item[1][3] scale_x ~= 0.6
expect node item[1][3] scale_y ~= 0.6
frames 12
expect node item[1][3] scale_x == 0.8
expect node item[1][3] scale_y == 0.8
wait 0.4
expect input on
tap 688.498901 660
expect node worn[1] texture == MakeupView_Use_Eyeball_03.png
wait 0.7
expect played click.mp3 2
expect played texture_change.mp3 2
expect event particle 2
expect global FullScreen_ad == 2
expect node burst_particle z == 5
expect node item[1][3] scale_x == 0.8

# A tap 0.6 s after a choice is dropped; one after 0.7 s is taken.
mark
tap 688.498901 895.36908
expect node worn[1] texture == MakeupView_Use_Eyeball_01.png
wait 0.6
tap 688.498901 778.56134
expect node worn[1] texture == MakeupView_Use_Eyeball_01.png
expect played click.mp3 1
expect global FullScreen_ad == 3
wait 0.1
tap 688.498901 778.56134
expect node worn[1] texture == MakeupView_Use_Eyeball_02.png
expect global FullScreen_ad == 4
wait 0.7
# After a category too.
tap @category_button[3]
wait 0.5
tap 688.498901 543
expect global FullScreen_ad == 4
expect node worn[3] texture == MakeupView_Use_EyeShadow_06.png
wait 0.3
tap 688.498901 543
expect node worn[3] texture == MakeupView_Use_EyeShadow_04.png
wait 0.7

# Lips pulse to their own 0.5 and settle at 0.6.
tap @tool_next_button
wait 1
tap @category_button[5]
wait 1
tap 688.498901 426
frames 10
expect node item[5][5] scale_x ~= 0.5
frames 12
expect node item[5][5] scale_x ~= 0.6
wait 0.7

# The necklace hides the eyelashes; an earring leaves them hidden; an eyelash brings them back.
expect node worn[2] visible == true
tap @tool_next_button
wait 1
tap @category_button[8]
wait 1
tap 688.498901 778.56134
expect node worn[8] texture == MakeupView_Use_neckless_02.png
expect node worn[2] visible == false
wait 0.7
tap @category_button[7]
wait 1
tap 688.498901 895.36908
expect node worn[7] texture == MakeupView_Use_earing_01.png
expect node worn[2] visible == false
wait 0.7
tap @tool_prev_button
wait 1
tap @tool_prev_button
wait 1
expect state down_next_var == 1
tap @category_button[2]
wait 1
tap @side_next_arrow
wait 1
tap 688.498901 660
expect node worn[2] texture == MakeupView_Use_EyeLash_08.png
expect node worn[2] visible == true
