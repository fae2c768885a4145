# Face spa, the cucumbers: a slice that meets its eye is laid there at once, in the middle of
# the drag; the right one is next 1 s after the left, and 2 s after the right both come off
# with the completion effect. A slice let go elsewhere goes back to the plate and frees the hand.
include include/to_facespa.qs
expect node panel_layer x == 0
expect node panel_layer y == 10

drag @face_cream_in_panel 380 700 steps 100
drag @face_cream_in_panel 380 700 steps 95
expect node face_mask opacity == 255
wait 1
tap 700 600
expect state tool_needto_use == 2
drag @shower1_in_panel 450 650 steps 100
drag @shower1_in_panel 450 650 steps 50
drag @shower1_in_panel 450 650 steps 2
expect node face_mask opacity == 0
expect node face_dirt visible == false
wait 1
tap 700 600
expect state tool_needto_use == 3
drag @towel1_in_panel 380 800
drag @towel1_in_panel 420 580
drag @towel1_in_panel 300 600
wait 0.6
drag @towel1_in_panel 300 600 steps 2
wait 1
tap 700 600
expect state tool_needto_use == 4
wait 1
expect node panel_layer x == -768

drag @cream2_in_panel 380 700 steps 100
drag @cream2_in_panel 380 700 steps 95
expect node second_mask opacity == 255
wait 1
tap 700 600
expect state tool_needto_use == 5
drag @shower2_in_panel 450 650 steps 100
drag @shower2_in_panel 450 650 steps 100
expect node second_mask opacity == 0
wait 1
tap 700 600
expect state tool_needto_use == 6
drag @towel2_in_panel 380 800
drag @towel2_in_panel 420 580
drag @towel2_in_panel 300 600
wait 0.6
drag @towel2_in_panel 300 600 steps 2
wait 1
tap 700 600
expect state tool_needto_use == 7
wait 1
expect node panel_layer x == -1536

expect state tool_needto_use == 7
# Let go short of the eye: back on the plate, the hand free, a new drag brings nothing.
down @left_cucumber_in_panel
expect state tool_using == 7
move 200 400
expect node left_cucumber_in_hand x == 200
up 200 400
expect node left_cucumber_in_panel x == 1646
expect node left_cucumber_in_hand x == 2000
expect state tool_using == 500
drag 200 400 276 705
expect node left_cucumber_in_hand x == 2000
expect node left_eye_cucumber visible == false
# Laid on the eye by a move that passes over it; the rest of the drag does nothing.
mark
drag @left_cucumber_in_panel 276 900 steps 20
expect node left_eye_cucumber visible == true
expect node left_cucumber_in_hand x == 2000
expect state tool_using == 500
expect state tool_needto_use == 7
expect not-played Particle_sound.mp3
expect input off
wait 0.6
expect state tool_needto_use == 7
expect input off
wait 0.4
expect state tool_needto_use == 8
expect input on
expect node left_cucumber_in_panel x == 2000
wait 0.3
expect node right_cucumber_in_panel scale_x < 1
mark
drag @right_cucumber_in_panel 472 698
expect node right_eye_cucumber visible == true
expect not-played cool.mp3
wait 1.8
expect state tool_needto_use == 8
wait 0.2
expect state tool_needto_use == 9
expect played cool.mp3 1
expect played Particle_sound.mp3 1
expect node left_eye_cucumber visible == false
expect node right_eye_cucumber visible == false
expect node right_cucumber_in_panel x == 2000
expect input off
wait 0.8
expect input on
