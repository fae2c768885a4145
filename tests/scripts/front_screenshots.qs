# expect-file: shots/loading_0s.png
# expect-file: shots/loading_6s.png
# expect-file: shots/menu.png
# expect-file: shots/menu_panel_open.png
# expect-file: shots/menu_popup.png
# expect-file: shots/hub_page_1.png
# expect-file: shots/hub_page_8.png
# expect-file: shots/hub_page_13.png
# expect-file: shots/playarea_panel_open.png
# Pictures of the front screens: the loading screen at 0 s and 6 s, the main menu with its panel
# closed and open and with the language popup, the hub's first, eighth and last pages and the
# play areas' panel open.
screenshot shots/loading_0s.png
wait 6
screenshot shots/loading_6s.png
wait 4.1
expect scene HelloWorld
wait 1
screenshot shots/menu.png
tap @Baby_setting_panel/gear_button
wait 1.4
screenshot shots/menu_panel_open.png
tap @language_button
wait 2.1
screenshot shots/menu_popup.png
tap @LanguageSelection/close_button
tap @play_button
expect scene level_screen
screenshot shots/hub_page_1.png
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
expect state page_index == 7
screenshot shots/hub_page_8.png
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
expect state page_index == 12
screenshot shots/hub_page_13.png
tap @previous_button
wait 0.6
tap @previous_button
wait 0.6
tap @previous_button
wait 0.6
tap @previous_button
wait 0.6
tap @previous_button
wait 0.6
tap @previous_button
wait 0.6
tap @previous_button
wait 0.6
tap @previous_button
wait 0.6
tap @previous_button
wait 0.6
tap @previous_button
wait 0.6
tap @previous_button
wait 0.6
tap @previous_button
wait 0.6
expect state page_index == 0
tap @activity_button[0]
wait 1.1
expect scene Hair_Spa_Screen_Playarea
tap @Setting_Playarea/gear_button
wait 1.4
screenshot shots/playarea_panel_open.png
