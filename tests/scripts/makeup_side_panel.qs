# Makeup's side panel: nothing reacts before the first category; a category's icons glide into
# the slots from where they were made the first time and from their parking place later; the
# selected category's button brings side page 1 back; where the next arrow stands after each tap.
include include/to_makeup.qs
expect state selected_category == 0
expect state down_next_var == 1

# Before the first category: every icon and both arrows are out of sight, so taps on the slots
# and on the arrows' later places do nothing.
expect node item[1][1] x == 2000
expect node item[1][1] y == 2000
expect node item[10][10] x == 2000
expect node side_next_arrow x == 7150
expect node side_prev_arrow x == 1500
mark
tap 688.498901 895.36908
tap 688.498901 778.56134
tap 688.498901 660
tap 688.498901 543
tap 688.498901 426
tap 683.50708 315
tap 683.50708 986.216309
expect not-played click.mp3
expect not-played texture_change.mp3
expect global FullScreen_ad == 0
expect input on

# The first choice of the eyeball: icons 1 to 5 glide in from (2000, 2000) over 0.8 s. A tap
# lasts two frames, so 0.4 s after it the glide is 26 frames of 48 along.
tap @category_button[1]
expect played click.mp3 1
expect input off
expect state selected_category == 1
expect node side_next_arrow x == 683.50708
expect node side_next_arrow y == 315
expect node side_prev_arrow x == 1500
expect node side_prev_arrow y == 315
wait 0.4
expect node item[1][1] x ~= 1289.604
expect node item[1][1] y ~= 1401.658
expect node item[1][5] x ~= 1289.604
expect node item[1][5] y ~= 1147.417
wait 0.4
expect node item[1][1] x == 688.498901
expect node item[1][1] y == 895.36908
expect node item[1][5] y == 426
expect node item[1][6] x == 6880.498901
expect node item[1][6] y == 895.36908
expect node item[1][10] y == 426
expect node item[2][1] x == 6880.498901
expect node item[2][1] y == 895.36908
expect node item[10][7] x == 6880.498901
expect input on

# Another category parks the eyeballs; choosing the eyeball again glides them in from there.
tap @category_button[2]
wait 1
expect node item[1][1] x == 6880.498901
expect node item[1][3] y == 895.36908
expect node item[2][3] x == 688.498901
tap @category_button[1]
wait 0.4
expect node item[1][1] x ~= 3526.499
expect node item[1][1] y ~= 895.369
expect node item[1][3] x ~= 3526.499
expect node item[1][3] y ~= 767.878
wait 0.6
expect node item[1][3] x == 688.498901
expect node item[1][3] y == 660
expect node item[2][3] x == 6880.498901

# Side page 2, then the selected category's button: side page 1 again.
tap @side_next_arrow
expect node side_next_arrow x == 1500
expect node side_prev_arrow x == 683.50708
expect node side_prev_arrow y == 986.216309
expect node item[1][1] x == 6880.498901
expect node item[1][1] y == 895.36908
wait 0.8
expect node item[1][6] x == 688.498901
expect node item[1][10] y == 426
tap @category_button[1]
expect node side_next_arrow x == 683.50708
expect node side_prev_arrow x == 1500
expect node item[1][6] x == 6880.498901
wait 1
expect node item[1][1] x == 688.498901
expect node item[1][1] y == 895.36908

# The previous arrow leaves the next arrow at x 683, a category button at 683.50708.
tap @side_next_arrow
wait 1
tap @side_prev_arrow
expect node side_next_arrow x == 683
expect node side_next_arrow y == 315
expect node side_prev_arrow x == 1500
expect node side_prev_arrow y == 986.216309
wait 1
expect node item[1][1] x == 688.498901
expect node item[1][6] x == 6880.498901
tap @category_button[3]
expect node side_next_arrow x == 683.50708
# Within 0.7 s of a category the arrows are ignored; they do not switch input off themselves.
expect input off
tap @side_next_arrow
expect node side_next_arrow x == 683.50708
wait 1
expect input on
mark
tap @side_next_arrow
expect played click.mp3 1
expect node side_prev_arrow x == 683.50708
expect input on

# The selected category's button again as soon as input returns, with its glide not yet done:
# the icons still end in their slots.
tap @category_button[1]
wait 0.7
tap @category_button[1]
wait 1
expect node item[1][1] x == 688.498901
expect node item[1][1] y == 895.36908
expect node item[1][5] x == 688.498901
expect node item[1][5] y == 426
