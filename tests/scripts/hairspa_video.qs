# Hair spa, the video button: "click.mp3", a video advertisement, input off for 0.8 s and back on
# by settouchenable_true; nothing is rewarded and no tool changes.
include include/to_hairspa.qs
expect node video_button x == 700
expect node video_button y == 965
expect node video_button scale_x ~= 0.9
mark
tap @video_button
expect played click.mp3 1
expect called showVideo 1
expect input off
expect state tool_needto_use == 1
expect state tool_using == 0
expect no-event particle
expect not-played Particle_sound.mp3
# A tap meanwhile is dropped.
tap @applier_in_panel
expect state tool_using == 0
expect called showVideo 1
# Back on 0.8 s after the tap (four frames have passed).
wait 0.7
expect input off
wait 0.05
expect input on
# It works the same on the finished screen.
drag @applier_in_panel 380 700 steps 200 over 1
wait 1.1
drag @shower_in_panel 390 750 steps 80 over 0.7
wait 3.1
drag @towel_in_panel 380 600 steps 2
wait 1.1
drag @dryer_in_panel 380 600 steps 2
wait 6.1
expect state tool_needto_use == 5
mark
tap @video_button
expect called showVideo 1
expect played click.mp3 1
expect input off
expect state hair_style_index == 0
wait 0.8
expect input on
