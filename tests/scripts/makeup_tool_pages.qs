# Makeup's tool pages: the previous button on page 1 takes down_next_var below 1 without a
# slide, and the next button raises it back without one, so the panel always shows the page
# the value names while it is 1 to 4. Each slide waits 0.1 s and runs 0.5 s.
include include/to_makeup.qs
expect node panel_layer x == 0
expect node panel_layer y == 10
expect node tool_prev_button x == -40.568504
expect node tool_next_button x == 725
mark
tap @tool_prev_button
expect state down_next_var == 0
tap @tool_prev_button
expect state down_next_var == -1
expect played click.mp3 2
wait 1
expect node panel_layer x == 0
expect node tool_prev_button x == -40.568504
tap @tool_next_button
expect logged "down_next_var= 0" 1
tap @tool_next_button
expect state down_next_var == 1
wait 1
expect node panel_layer x == 0
expect node tool_prev_button x == -40.568504
expect node tool_next_button x == 725

# Page 2: the previous button comes into view at once, the panel follows after 0.1 s.
tap @tool_next_button
expect state down_next_var == 2
expect node tool_prev_button x == 40.568504
expect node panel_layer x == 0
wait 0.6
expect node panel_layer x == -768
tap @category_button[4]
expect state selected_category == 4
wait 1
tap @tool_next_button
wait 0.7
expect state down_next_var == 3
expect node panel_layer x == -1536
expect node tool_prev_button x == 40.568504
tap @tool_next_button
expect node tool_next_button x == 7250
wait 0.7
expect state down_next_var == 4
expect node panel_layer x == -2304
tap @category_button[10]
expect state selected_category == 10
wait 1

# Back down: the next button returns on page 3, the previous button leaves on page 1.
tap @tool_prev_button
expect node tool_next_button x == 725
wait 0.7
expect state down_next_var == 3
expect node panel_layer x == -1536
tap @tool_prev_button
wait 0.7
expect node panel_layer x == -768
tap @tool_prev_button
expect node tool_prev_button x == -40.568504
wait 0.7
expect state down_next_var == 1
expect node panel_layer x == 0

# Two taps while a slide runs: each slides a page, and the slides add up.
tap @tool_next_button
tap @tool_next_button
expect state down_next_var == 3
wait 1
expect node panel_layer x == -1536
tap @category_button[9]
expect state selected_category == 9
