# Girl dress-up's reward burst lands at the position of the worn layer changed last, its
# fractions dropped, as a point of the screen: the shoes put it at (325, 167), the bindi at
# (351, 988).
include include/to_dressup.qs
tap @tool_next_button
wait 0.7
tap @tool_next_button
wait 0.7
expect state down_next_var == 3
tap @category_button[9]
wait 1
mark
tap 688.498901 543
expect node worn[9] texture == DressupView_Use_shoes_04.png
expect state burst_x == 325
expect state burst_y == 167
expect node burst_particle x == 325
expect node burst_particle y == 167
expect node burst_particle z == 5
expect event particle 1
wait 0.7
tap @category_button[8]
wait 1
tap @side_next_arrow
wait 1
tap 688.498901 778.56134
expect node worn[8] texture == DressupView_Use_Bindi_07.png
expect state burst_x == 351
expect state burst_y == 988
expect node burst_particle x == 351
expect node burst_particle y == 988
expect event particle 2
wait 0.7
# Back to the shoes: the burst follows.
tap @category_button[9]
wait 1
tap 688.498901 426
expect node worn[9] texture == DressupView_Use_shoes_05.png
expect node burst_particle x == 325
expect node burst_particle y == 167
