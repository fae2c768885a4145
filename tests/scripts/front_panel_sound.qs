# The sound switch: off sets both volumes to 0 and shows "Sound-Off.png"; a screen entered with
# the sound off shows it too and stays silent; on restores the volumes and plays the tap sound a
# second time so that the press is heard. The switch is not stored.
include include/to_menu_panel.qs
mark
tap @Baby_setting_panel/sound_button
expect global is_music_on == false
expect audio effects_volume == 0
expect audio music_volume == 0
expect node Baby_setting_panel/sound_button texture == Sound-Off.png
expect played tap_sound.mp3 1
expect store is_music_on == 0
tap @play_button
tap @activity_button[0]
wait 1.1
expect scene Hair_Spa_Screen_Playarea
expect node Setting_Playarea/sound_button texture == Sound-Off.png
expect audio effects_volume == 0
expect audio music_volume == 0
expect global setting_panel_open_mode == 3
tap @Setting_Playarea/gear_button
wait 1.4
expect node Setting_Playarea/gear_button rotation == 180
mark
tap @Setting_Playarea/sound_button
expect global is_music_on == true
expect audio effects_volume == 1
expect audio music_volume == 0.5
expect node Setting_Playarea/sound_button texture == Sound-On.png
expect played tap_sound.mp3 2
