# Girl dress-up's tool pages 1 to 3: the previous button comes in at (43.568504, 80) on page 2,
# the next button is parked at (7270, 210) on page 3 and comes back to (720, 80) on page 2; each
# slide waits 0.1 s and runs 0.5 s; the buttons of each page are hit through the slid panel.
include include/to_dressup.qs
expect state down_next_var == 1
expect node panel_layer x == 0
expect node panel_layer y == 10
expect node tool_prev_button x == -43.568504
expect node tool_prev_button y == 80
expect node tool_next_button x == 720
expect node tool_next_button y == 80
expect node category_button[1] y == 70
tap @category_button[3]
expect state selected_category == 3
wait 1

mark
tap @tool_next_button
expect played click.mp3 1
expect logged "down_next_var= 2" 1
expect state down_next_var == 2
expect node tool_prev_button x == 43.568504
expect node tool_prev_button y == 80
expect node tool_next_button x == 720
expect node panel_layer x == 0
wait 0.6
expect node panel_layer x == -768
tap @category_button[5]
expect state selected_category == 5
wait 1

tap @tool_next_button
expect state down_next_var == 3
expect node tool_next_button x == 7270
expect node tool_next_button y == 210
expect node tool_prev_button x == 43.568504
wait 0.7
expect node panel_layer x == -1536
tap @category_button[9]
expect state selected_category == 9
wait 1
# Nothing is left to slide to: the parked next button is out of reach.
tap 720 80
expect state down_next_var == 3

tap @tool_prev_button
expect state down_next_var == 2
expect node tool_next_button x == 720
expect node tool_next_button y == 80
wait 0.7
expect node panel_layer x == -768
tap @tool_prev_button
expect state down_next_var == 1
expect node tool_prev_button x == -43.568504
expect node tool_prev_button y == 80
wait 0.7
expect node panel_layer x == 0
tap @category_button[1]
expect state selected_category == 1
