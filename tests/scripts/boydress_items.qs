# Boy dress-up's outfits: the outfit already worn applies again (both sounds, the pulse to 0.7
# and back to 0.8, the burst at (358, 560), a step of FullScreen_ad); taps within 0.7 s of an
# outfit are ignored, the side arrows included.
include include/to_boydress.qs
wait 1
mark
tap 722.442993 676.728943
expect node character texture == Boy_Dressup_Dress_2.png
expect global FullScreen_ad == 1
expect input off
expect node burst_particle x == 358
expect node burst_particle y == 560
expect node burst_particle z == 5
frames 10
expect node item[2] scale_x ~= 0.7
expect node item[2] scale_y ~= 0.7
frames 12
expect node item[2] scale_x == 0.8
expect node item[2] scale_y == 0.8
wait 0.4
expect input on
tap 722.442993 676.728943
expect node character texture == Boy_Dressup_Dress_2.png
wait 0.7
expect played click.mp3 2
expect played texture_change.mp3 2
expect event particle 2
expect global FullScreen_ad == 2

# Within 0.7 s: neither an outfit nor an arrow reacts.
mark
tap 722.442993 426.141296
expect node character texture == Boy_Dressup_Dress_4.png
wait 0.6
tap 722.442993 806.51532
tap @side_next_arrow
expect node character texture == Boy_Dressup_Dress_4.png
expect node side_next_arrow x == 715
expect played click.mp3 1
wait 0.1
tap @side_next_arrow
expect node side_next_arrow x == 1500
wait 1
tap 722.442993 295.356537
expect node character texture == Boy_Dressup_Dress_10.png
expect global FullScreen_ad == 4
