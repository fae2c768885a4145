# Boy dress-up's side panel is filled from the start: icons 1 to 5 glide in from (2000, 895) as
# the screen opens, with the next arrow in view and no category to choose. Side page 2 first
# comes from (2000, 895) too; the page not shown parks at the makeup panel's heights.
include include/to_boydress.qs
expect state selected_category == 1
expect node panel_layer missing
expect node tool_next_button missing
expect node category_button[1] missing
expect node side_next_arrow x == 715
expect node side_next_arrow y == 170
expect node side_prev_arrow x == 1500
expect node side_prev_arrow y == 940
expect node character texture == Boy_Dressup_Dress_7.png
# The screen has been up for about 0.2 s: the icons are on their way, the second page waits.
expect node item[1] x > 1000
expect node item[1] x < 2000
expect node item[1] y < 895
expect node item[6] x == 2000
expect node item[6] y == 895
wait 0.6
expect node item[1] x == 722.442993
expect node item[1] y == 806.51532
expect node item[3] y == 551.934326
expect node item[5] x == 722.442993
expect node item[5] y == 295.356537
expect node item[10] x == 2000

# Page 2: the arrows swap without switching input off.
mark
tap @side_next_arrow
expect played click.mp3 1
expect input on
expect node side_next_arrow x == 1500
expect node side_next_arrow y == 170
expect node side_prev_arrow x == 715
expect node side_prev_arrow y == 940
expect node item[1] x == 6880.498901
expect node item[1] y == 895.36908
expect node item[5] y == 426
wait 0.4
expect node item[6] x > 1000
expect node item[6] y < 895
wait 0.4
expect node item[6] x == 722.442993
expect node item[6] y == 806.51532
expect node item[10] y == 295.356537

# Back to page 1: its icons come from the parking places now.
tap @side_prev_arrow
expect node side_next_arrow x == 715
expect node side_prev_arrow x == 1500
expect node item[6] x == 6880.498901
expect node item[10] y == 426
wait 0.4
expect node item[3] x > 3000
wait 0.4
expect node item[3] x == 722.442993
expect node item[3] y == 551.934326
tap 722.442993 551.934326
expect node character texture == Boy_Dressup_Dress_3.png
