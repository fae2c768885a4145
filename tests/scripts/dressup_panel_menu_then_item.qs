# Girl dress-up: the settings panel's menu button, then an item before the page turns. The
# item's input switch-on falls inside the page turn and is dropped with the screen giving way:
# input stays off until the page has turned, so a back key meanwhile reaches nobody.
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
tap @category_button[3]
wait 1
tap @Setting_Playarea/gear_button
wait 1.4
mark
tap @Setting_Playarea/menu_button
wait 0.2
tap @item[3][2]
expect node worn[3] texture == DressupView_Use_Lash_02.png
expect input off
wait 0.5
expect event scene 1
expect input off
# 0.7 s after the item: its switch-on was due here.
wait 0.3
expect input off
key back
wait 0.5
expect scene level_screen
expect input on
expect event scene 1
expect called showAdFullScreen 1
