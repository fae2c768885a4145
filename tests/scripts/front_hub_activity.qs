# An activity tap on the hub: "level_viewtap.mp3" at once, the burst at the tapped spot 0.1 s
# later (on the screen, not on the strip), the activity after 1.0 s without a transition; input
# stays on meanwhile.
include include/to_hub.qs
expect scene level_screen
tap @next_button
wait 0.6
tap @next_button
wait 0.6
mark
tap 300 600
expect played level_viewtap.mp3 1
expect state burst_kind == 3
wait 0.04
expect no-event particle
wait 0.05
expect event particle 1
expect node burst x == 300
expect node burst y == 600
expect node burst z == 5000
expect input on
wait 0.8
expect scene level_screen
wait 0.12
expect scene makeup_screen_playarea
expect event scene 1
