# Face spa: only the tool that is next can be taken; a drag without a tool changes nothing; a
# touch end with nothing held still runs the current tool's release block; the back key only
# writes its log line; the video button rewards nothing and locks input for 0.8 s.
include include/to_facespa.qs
expect input on
expect state tool_needto_use == 1
expect state tool_using == 0
expect state page_offset == 0
expect node face_mask opacity == 0
expect node water_drop[1] scale_x == 0
expect node left_eye_cucumber visible == false
expect node previous_page_button x == -50
expect node next_page_button x > 768
mark
# The shower is not next: nothing comes to the hand and the face is untouched.
down @shower1_in_panel
expect state tool_using == 0
expect not-played click.mp3
move 450 650
move 440 640
expect node shower1 y == -5000
expect node face_mask opacity == 0
expect not-played shower.mp3
up 440 640
# The touch end ran the cream's block anyway: effects stopped, the hand marked free.
expect event stop_effects 1
expect state tool_using == 500
expect state tool_needto_use == 1
# A drag over the face with no tool.
drag 380 300 380 800 steps 30
expect node face_mask opacity == 0
expect node cream_applier y == -2000
expect not-played Cream_playing.mp3
expect no-event particle
# The back key does nothing beyond its log line.
mark
key back
expect logged "You pressed back button" 1
frames 3
expect scene spa_screen_playarea
expect no-event scene
# The video button: a video advertisement, input off for 0.8 s, nothing rewarded; its menu
# takes the tap, so no release block runs.
mark
tap @video_button
expect played click.mp3 1
expect called showVideo 1
expect input off
expect no-event stop_effects
expect no-event particle
tap @face_cream_in_panel
expect state tool_using == 500
wait 0.7
expect input off
wait 0.05
expect input on
# The cream is next: taken, its panel sprite sent away, the applier on the panel point.
mark
down @face_cream_in_panel
expect state tool_using == 1
expect state loop_sound_state == 1
expect played click.mp3 1
expect node face_cream_in_panel x == 2000
expect node face_cream_in_panel y == 2000
expect node cream_applier x ~= 140.376724
expect node cream_applier y ~= 220.416504
expect node cream_tip x ~= 140.376724
# Below the mask: it follows, no contact, no sound.
move 140 300
expect node cream_applier x == 140
expect node cream_tip y == 300
expect not-played Cream_playing.mp3
# The first contact starts the looping sound without stopping the others.
move 380 600
expect played Cream_playing.mp3 1
expect no-event stop_effects
expect node face_mask opacity == 2
expect state loop_sound_state == 2
up 380 600
expect state loop_sound_state == 1
expect node face_cream_in_panel x ~= 140.376724
expect node face_cream_in_panel y ~= 220.416504
expect node cream_applier y == -2000
expect node face_mask opacity == 2
