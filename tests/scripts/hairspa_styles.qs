# Hair spa, the finished screen: a pulsing hair-style button appears once the dryer is finished;
# each tap switches input off for 0.8 s, plays "texture_change.mp3", shows the next of the ten
# hair styles with a blue star burst, and after the tenth the styles begin again with the first.
include include/to_hairspa.qs
expect node hairstyle_button missing
drag @applier_in_panel 380 700 steps 200 over 1
wait 1.1
drag @shower_in_panel 390 750 steps 80 over 0.7
wait 3.1
drag @towel_in_panel 380 600 steps 2
wait 1.1
drag @dryer_in_panel 380 600 steps 2
wait 5.9
expect state tool_needto_use == 4
expect node hairstyle_button missing
wait 0.2
expect state tool_needto_use == 5
expect node hairstyle_button exists
expect node hairstyle_button x == 690
expect node hairstyle_button y == 560
expect node hairstyle_button visible == true
expect node hairstyle_button z == 500
expect node hair texture == hair_view_hair.png
# It pulses.
wait 0.25
expect node hairstyle_button scale_x < 1
expect node hairstyle_button scale_x > 0.9
expect state hair_style_index == 0
mark
tap @hairstyle_button
expect input off
expect played texture_change.mp3 1
expect state hair_style_index == 1
expect node hair texture == "makeupHair 1_Use.png"
expect event particle 1
expect node effect_particle x == 384
expect node effect_particle y == 512
expect node effect_particle z == 5
# Input comes back 0.8 s after the tap; until then a tap does nothing.
tap @hairstyle_button
expect state hair_style_index == 1
wait 0.75
expect input on
tap @hairstyle_button
expect node hair texture == "makeupHair 2_Use.png"
wait 0.8
tap @hairstyle_button
expect node hair texture == "makeupHair 3_Use.png"
wait 0.8
tap @hairstyle_button
expect node hair texture == "makeupHair 4_Use.png"
wait 0.8
tap @hairstyle_button
expect node hair texture == "makeupHair 5_Use.png"
wait 0.8
tap @hairstyle_button
expect node hair texture == "makeupHair 6_Use.png"
wait 0.8
tap @hairstyle_button
expect node hair texture == "makeupHair 7_Use.png"
wait 0.8
tap @hairstyle_button
expect node hair texture == "makeupHair 8_Use.png"
wait 0.8
tap @hairstyle_button
expect node hair texture == "makeupHair 9_Use.png"
expect state hair_style_index == 9
wait 0.8
tap @hairstyle_button
expect node hair texture == "makeupHair 10_Use.png"
expect state hair_style_index == 0
wait 0.8
tap @hairstyle_button
expect node hair texture == "makeupHair 1_Use.png"
expect state hair_style_index == 1
expect played texture_change.mp3 11
expect event particle 11
# The hair keeps its place and size through the styles.
expect node hair x ~= 370.022552
expect node hair y ~= 608.841003
expect state tool_needto_use == 5
