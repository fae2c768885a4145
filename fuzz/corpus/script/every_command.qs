# args: --seed 2
wait 1.5
frames 3
down 10 20
move @a/b[2]
up 1e3 -4
cancel 5 6
tap @play_button
drag 1 2 3 4 steps 5 over 0.5
key back
background
foreground
screenshot "out dir/shot.png"
dump d.json
names n.md "Title \"q\""
mark
expect scene HelloWorld
expect node x scale_y ~= 0.9
expect node y exists
expect state Setting_Playarea/panel_open == true
expect global LanguageID >= 1
expect store key != 3
expect file Image_Save.png missing
expect input off
expect played click.mp3 2
expect not-called showVideo
expect event store
expect logged "a b" 1
expect audio music == indian.mp3
expect frame < 100
expect time <= 2.5
