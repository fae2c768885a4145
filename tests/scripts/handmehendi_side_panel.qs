# Hand mehendi's side panel along the top: before a category the next arrow is in view and only
# swaps the arrows; a category's items 1 to 5 jump into the slots (nothing glides), 6 to 10 and
# the other categories park above the view; the next arrow shows 6 to 10; the button of the
# category shown brings 1 to 5 back; taps within 0.7 s of a category are ignored.
include include/to_handmehendi.qs
expect state selected_category == 0
expect node design_item[1] x == 2000
expect node design_item[1] y == 2000
expect node ring_item[10] x == 2000
expect node side_next_arrow x == 732.426575
expect node side_prev_arrow x == -40

# The next arrow before any category: the arrows swap, nothing else.
mark
tap @side_next_arrow
expect played click.mp3 1
expect input on
expect node side_next_arrow x == -732
expect node side_next_arrow y == 956000
expect node side_prev_arrow x == 32
expect node side_prev_arrow y == 956.26886
expect node design_item[6] x == 2000
expect state designs_shown == 0
expect state ornaments_shown == 0
expect state rings_shown == 0

# The designs.
tap @design_button
expect input off
expect state designs_shown == 1
expect state ornaments_shown == 0
expect state rings_shown == 0
expect state selected_category == 1
expect node side_next_arrow x == 732
expect node side_next_arrow y == 956
expect node side_prev_arrow x == 1500
expect node side_prev_arrow y == 315
expect node design_item[1] x == 122.430511
expect node design_item[1] y == 954.272156
expect node design_item[3] x == 382.216888
expect node design_item[5] x == 642.216888
expect node design_item[5] y == 954.272156
expect node design_item[6] x == 122.430511
expect node design_item[6] y == 9540.272156
expect node design_item[10] x == 642.216888
expect node design_item[10] y == 9540.272156
expect node ornament_item[3] x == 642.216888
expect node ornament_item[3] y == 9540.272156
expect node ring_item[10] x == 642.216888
expect node ring_item[10] y == 9540.272156
wait 0.5
tap 252.216888 954.272156
expect not-played texture_change.mp3
expect node worn_design texture == Hand_Mahendi_Use_1.png
wait 0.3
expect input on

# Items 6 to 10; the arrows do not switch input off.
tap @side_next_arrow
expect input on
expect node side_next_arrow y == 956000
expect node side_prev_arrow x == 32
expect node design_item[6] x == 122.430511
expect node design_item[6] y == 954.272156
expect node design_item[10] x == 642.216888
expect node design_item[10] y == 954.272156
expect node design_item[1] x == 122.430511
expect node design_item[1] y == 9540.272156

# The designs' button again: items 1 to 5, from items 6 to 10.
tap @design_button
expect node side_next_arrow x == 732
expect node side_prev_arrow x == 1500
expect node design_item[1] y == 954.272156
expect node design_item[6] y == 9540.272156
wait 0.8

# Next, then previous: items 1 to 5 and the arrows as at the start of the category.
tap @side_next_arrow
tap @side_prev_arrow
expect node side_next_arrow x == 732
expect node side_next_arrow y == 956
expect node side_prev_arrow x == -40
expect node side_prev_arrow y == 956.26886
expect node design_item[2] y == 954.272156
expect node design_item[7] y == 9540.272156

# The rings: the designs park with the ornaments.
tap @ring_button
wait 0.8
expect state designs_shown == 0
expect state rings_shown == 1
expect node design_item[1] x == 642.216888
expect node design_item[1] y == 9540.272156
expect node ring_item[1] x == 122.430511
expect node ring_item[1] y == 954.272156
