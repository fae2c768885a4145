# Hand mehendi's items: the item already worn applies again (both sounds, the pulse, the burst,
# a step of FullScreen_ad); a tap within 0.7 s of an item is ignored; the burst goes off on the
# worn layer just changed: on the ring for a ring, on the back of the hand for the others.
include include/to_handmehendi.qs
tap @ring_button
wait 0.8

# Ring 3, the one worn from the start. Its icon (scale 0.8) pulses to 0.6 in 0.2 s and back in
# 0.2 s; a tap lasts two frames.
mark
tap 382.216888 954.272156
expect node worn_ring texture == Hand_ring_Use_3.png
expect global FullScreen_ad == 1
expect input off
expect state burst_x == 221
expect state burst_y == 462
expect node burst_particle x == 221
expect node burst_particle y == 462
expect node burst_particle z == 5
frames 10
expect node ring_item[3] scale_x ~= 0.6
expect node ring_item[3] scale_y ~= 0.6
frames 12
expect node ring_item[3] scale_x == 0.8
wait 0.4
expect input on
tap 382.216888 954.272156
wait 0.7
expect played click.mp3 2
expect played texture_change.mp3 2
expect event particle 2
expect global FullScreen_ad == 2

# A tap 0.6 s after an item is dropped; one after 0.7 s is taken.
mark
tap 122.430511 954.272156
expect node worn_ring texture == Hand_ring_Use_1.png
wait 0.6
tap 252.216888 954.272156
expect node worn_ring texture == Hand_ring_Use_1.png
expect played texture_change.mp3 1
wait 0.1
tap 252.216888 954.272156
expect node worn_ring texture == Hand_ring_Use_2.png
expect global FullScreen_ad == 4
wait 0.7

# An ornament from items 6 to 10: its own pulse, 0.8 and back to 1.0.
tap @ornament_button
wait 0.8
tap @side_next_arrow
tap 512.216888 954.272156
expect node worn_ornament texture == Hand_orna_Use_9.png
expect state burst_x == 374
expect state burst_y == 283
frames 10
expect node ornament_item[9] scale_x ~= 0.8
frames 12
expect node ornament_item[9] scale_x == 1
wait 0.7

# A design; the other worn layers keep theirs.
tap @design_button
wait 0.8
tap 642.216888 954.272156
expect node worn_design texture == Hand_Mahendi_Use_5.png
expect state burst_x == 372
expect state burst_y == 360
expect node burst_particle x == 372
expect node worn_ring texture == Hand_ring_Use_2.png
expect node worn_ornament texture == Hand_orna_Use_9.png
