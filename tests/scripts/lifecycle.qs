# Going to the background stops the frame loop: no frame, no timer, no action runs; coming back
# resumes with a first frame of no time, and the music is left alone throughout.
wait 1
expect frame == 60
mark
background
wait 20
expect frame == 60
expect scene Loading_Screen
foreground
frames 1
expect frame == 61
expect time ~= 1
expect event lifecycle 2
expect no-event music
expect no-event music_volume
expect no-event effects_volume
expect no-event stop_effects
expect audio music == indian.mp3
expect audio music_paused == false
# The loading screen's 10 s are game time: 9 more seconds to go.
wait 8.8
expect scene Loading_Screen
wait 0.4
expect scene HelloWorld
