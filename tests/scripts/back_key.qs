# The back key: on the loading screen it asks for the exit dialog at once and the loading timer
# goes on; on the main menu it does nothing during the first second, then asks for the dialog.
key back
expect called exitDialog 1
expect logged "You pressed back button" 1
expect scene Loading_Screen
wait 10.1
expect scene HelloWorld
mark
key back
expect not-called exitDialog
expect not-logged "You pressed back button"
wait 1.2
key back
expect called exitDialog 1
expect logged "You pressed back button" 1
expect scene HelloWorld
# While input is off (0.8 s after the video button) the back key is dropped, not queued.
tap @video_button
expect input off
mark
key back
expect not-called exitDialog
wait 0.9
expect input on
expect not-called exitDialog
key back
expect called exitDialog 1
