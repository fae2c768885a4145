# The hub's animations: titles run three frames and buttons eight, 0.2 s a frame; the boy
# dress-up and photo shoot buttons run through all 48 frames, family after family, and start over.
include include/to_hub.qs
expect scene level_screen
wait 0.1
expect node title[0] texture == Hand-wash-1.png
expect node activity_button[6] texture == LevelScreen_Boy1_Dress_Btn1.png
expect node activity_button[7] texture == LevelScreen_Couple_Photo1_Dress_Btn1.png
wait 0.2
expect node title[0] texture == Hand-wash-2.png
expect node activity_button[0] texture == LevelScreen_Hairspa_Btn2.png
wait 1.4
expect node activity_button[0] texture == LevelScreen_Hairspa_Btn1.png
expect node activity_button[6] texture == LevelScreen_Boy2_Dress_Btn1.png
expect node activity_button[7] texture == LevelScreen_Couple_Photo2_Dress_Btn1.png
wait 4.8
expect node activity_button[6] texture == LevelScreen_Boy5_Dress_Btn1.png
expect node activity_button[7] texture == LevelScreen_Couple_Photo6_Dress_Btn1.png
wait 1.6
expect node activity_button[6] texture == LevelScreen_Boy10_Dress_Btn1.png
expect node activity_button[7] texture == LevelScreen_Couple_Photo7_Dress_Btn1.png
wait 1.4
expect node activity_button[6] texture == LevelScreen_Boy10_Dress_Btn8.png
expect node activity_button[7] texture == LevelScreen_Couple_Photo7_Dress_Btn8.png
wait 0.2
expect node activity_button[6] texture == LevelScreen_Boy1_Dress_Btn1.png
expect node activity_button[7] texture == LevelScreen_Couple_Photo1_Dress_Btn1.png
