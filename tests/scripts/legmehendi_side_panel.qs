# Leg mehendi's side panel at the left edge: after choosing the ornaments only ornaments 1 to 5
# stand in the slots; the next arrow brings ornaments 6 to 10 in their place; the arrow not in
# use waits at x -40, at the left edge; a tap on a slot applies exactly one item, and the burst
# goes off on the worn layer just changed.
include include/to_legmehendi.qs
expect state selected_category == 0
expect node side_prev_arrow x == -40
expect node side_prev_arrow y == 865
expect node side_next_arrow x == 40
expect node side_next_arrow y == 160
expect node ornament_item[1] x == 2000
expect node design_item[10] y == 2000

tap @ornament_button
expect input off
expect state ornaments_shown == 1
expect state designs_shown == 0
expect node ornament_item[1] x == 55
expect node ornament_item[1] y == 765
expect node ornament_item[5] x == 55
expect node ornament_item[5] y == 278.38446
expect node ornament_item[6] x == 5500
expect node ornament_item[6] y == 765
expect node ornament_item[10] x == 5500
expect node ornament_item[10] y == 278.38446
expect node design_item[1] x == 642.216888
expect node design_item[1] y == 9540.272156
expect node design_item[10] y == 9540.272156
wait 0.8

tap @side_next_arrow
expect input on
expect node side_prev_arrow x == 40
expect node side_prev_arrow y == 865
expect node side_next_arrow x == -40
expect node side_next_arrow y == 160
expect node ornament_item[6] x == 55
expect node ornament_item[6] y == 765
expect node ornament_item[8] y == 526.975342
expect node ornament_item[1] x == 5500
expect node ornament_item[1] y == 765
expect node design_item[6] x == 642.216888

# One tap on a slot, one item.
mark
tap 55 526.975342
expect played click.mp3 1
expect played texture_change.mp3 1
expect event particle 1
expect global FullScreen_ad == 1
expect node worn_ornament texture == Leg_orna_Use_8.png
expect node worn_design texture == Leg_Mahendi_Use_1.png
expect state burst_x == 353
expect state burst_y == 464
frames 10
expect node ornament_item[8] scale_x ~= 0.8
frames 12
expect node ornament_item[8] scale_x == 1
wait 0.7

tap @side_prev_arrow
expect node side_prev_arrow x == -40
expect node side_next_arrow x == 40
expect node ornament_item[1] x == 55
expect node ornament_item[6] x == 5500

# The designs: the ornaments park above the view.
tap @design_button
wait 0.8
expect state designs_shown == 1
expect state ornaments_shown == 0
expect node ornament_item[1] x == 642.216888
expect node ornament_item[1] y == 9540.272156
expect node design_item[4] x == 55
expect node design_item[4] y == 404.17746
mark
tap 55 404.17746
expect played texture_change.mp3 1
expect node worn_design texture == Leg_Mahendi_Use_4.png
expect node worn_ornament texture == Leg_orna_Use_8.png
expect state burst_x == 400
expect state burst_y == 596
frames 10
expect node design_item[4] scale_x ~= 0.6
frames 12
expect node design_item[4] scale_x ~= 0.7
