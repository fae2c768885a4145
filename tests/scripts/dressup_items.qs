# Girl dress-up's items: the same item twice applies twice (both sounds, the pulse, the burst, a
# step of FullScreen_ad); every icon pulses to 0.6 first; taps within 0.7 s of an item or a
# category are ignored; no item hides another layer.
include include/to_dressup.qs
tap @category_button[3]
wait 1

# Eyelash 2 twice. Its icon (scale 0.7) pulses down to 0.6 in 0.2 s and back in 0.2 s.
mark
tap 688.498901 778.56134
expect node worn[3] texture == DressupView_Use_Lash_02.png
expect global FullScreen_ad == 1
expect input off
frames 10
expect node item[3][2] scale_x ~= 0.6
frames 12
expect node item[3][2] scale_x == 0.7
expect node item[3][2] scale_y == 0.7
wait 0.4
expect input on
tap 688.498901 778.56134
expect node worn[3] texture == DressupView_Use_Lash_02.png
wait 0.7
expect played click.mp3 2
expect played texture_change.mp3 2
expect event particle 2
expect global FullScreen_ad == 2

# A tap 0.6 s after an item is dropped; one after 0.7 s is taken.
mark
tap 688.498901 895.36908
expect node worn[3] texture == DressupView_Use_Lash_01.png
wait 0.6
tap 688.498901 660
expect node worn[3] texture == DressupView_Use_Lash_01.png
expect played click.mp3 1
wait 0.1
tap 688.498901 660
expect node worn[3] texture == DressupView_Use_Lash_03.png
expect global FullScreen_ad == 4
wait 0.7

# After a category too.
tap @category_button[1]
wait 0.5
tap 688.498901 543
expect node worn[1] texture == DressupView_Use_dress_03.png
expect global FullScreen_ad == 4
wait 0.3
tap 688.498901 543
expect node worn[1] texture == DressupView_Use_dress_04.png
frames 10
expect node item[1][4] scale_x ~= 0.6
frames 12
expect node item[1][4] scale_x == 0.8
wait 0.5

# A necklace leaves the eyelashes in view.
tap @tool_next_button
wait 1
tap @category_button[6]
wait 1
tap 688.498901 426
expect node worn[6] texture == DressupView_Use_Neckless_05.png
expect node worn[3] visible == true
