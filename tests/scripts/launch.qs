# Launch: the loading screen comes first with input on; the background music starts looping at
# half volume and the effects are at full volume; the main menu follows after 10 s.
expect scene Loading_Screen
expect input on
expect audio music == indian.mp3
expect audio music_volume == 0.5
expect audio effects_volume == 1
expect audio music_paused == false
expect event music 1
expect logged "quillane_android_app_init"
wait 9.9
expect scene Loading_Screen
wait 0.2
expect scene HelloWorld
# The tune is never started again.
expect event music 1
