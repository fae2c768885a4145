# Girl dress-up: the settings panel's menu button, then the back key before its page turn is
# due. The back key's wipe to a hub runs its whole second; the page turn, asked for 0.5 s after
# the menu tap by a screen already giving way, is dropped: one hub, one full-screen
# advertisement.
wait 10.2
tap @play_button
wait 1.2
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @activity_button[5]
wait 1.2
expect scene dressup_screen_playarea
wait 1
tap @Setting_Playarea/gear_button
wait 1.4
mark
tap @Setting_Playarea/menu_button
wait 0.2
key back
frames 1
expect event scene 1
expect input off
wait 0.5
expect event scene 1
expect called showAdFullScreen 1
expect input off
wait 0.5
expect scene level_screen
expect input on
wait 1
expect event scene 1
expect called showAdFullScreen 1
