# A promotion tile: the tap sound and its bridge call, nothing else; the hub stays.
include include/to_hub.qs
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
tap @next_button
wait 0.6
expect state page_index == 9
mark
tap @promotion_tile[2]
expect played level_viewtap.mp3 1
expect called game2_link 1
wait 1.5
expect no-event particle
expect no-event scene
expect not-called game1_link
expect scene level_screen
expect state page_index == 9
