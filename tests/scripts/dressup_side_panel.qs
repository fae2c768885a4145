# Girl dress-up's side panel: before the first category every icon and both arrows are out of
# sight, so nothing there reacts; a category brings its side page 1 in, the arrows swap pages,
# and the selected category's button shows side page 1 again.
include include/to_dressup.qs
expect state selected_category == 0
expect node item[1][1] x == 2000
expect node item[1][1] y == 2000
expect node item[9][10] x == 2000
expect node side_next_arrow x == 1500
expect node side_next_arrow y == 315
expect node side_prev_arrow x == 1500
expect node side_prev_arrow y == 986.216309
mark
tap 688.498901 895.36908
tap 688.498901 778.56134
tap 688.498901 660
tap 688.498901 543
tap 688.498901 426
tap 683.50708 315
tap 683.50708 986.216309
tap 683 315
expect not-played click.mp3
expect not-played texture_change.mp3
expect no-event particle
expect global FullScreen_ad == 0
expect state burst_x == 0
expect input on

# The shoes: icons 1 to 5 glide in from (2000, 2000) over 0.8 s, the rest park right of the view.
tap @category_button[9]
expect played click.mp3 1
expect input off
expect state selected_category == 9
expect node side_next_arrow x == 683.50708
expect node side_prev_arrow x == 1500
expect node side_prev_arrow y == 315
wait 0.4
expect node item[9][1] x > 1000
expect node item[9][1] y > 1000
wait 0.4
expect node item[9][1] x == 688.498901
expect node item[9][1] y == 895.36908
expect node item[9][5] y == 426
expect node item[9][6] x == 6880.498901
expect node item[9][10] y == 426
expect node item[1][1] x == 6880.498901
expect node item[1][1] y == 895.36908
expect node item[8][10] x == 6880.498901
expect input on

# Side page 2 and back; the previous arrow leaves the next one at 683.
tap @side_next_arrow
expect node side_next_arrow x == 1500
expect node side_prev_arrow x == 683.50708
expect node side_prev_arrow y == 986.216309
expect node item[9][1] x == 6880.498901
expect input on
wait 0.8
expect node item[9][6] x == 688.498901
expect node item[9][6] y == 895.36908
tap @side_prev_arrow
expect node side_next_arrow x == 683
expect node side_prev_arrow x == 1500
wait 0.8
expect node item[9][1] x == 688.498901
expect node item[9][6] x == 6880.498901

# From side page 2, the selected category's button brings side page 1 back.
tap @side_next_arrow
wait 1
tap @category_button[9]
expect node side_next_arrow x == 683.50708
expect node item[9][6] x == 6880.498901
wait 1
expect node item[9][3] x == 688.498901
expect node item[9][3] y == 660
