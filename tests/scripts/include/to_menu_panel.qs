# From the launch to the main menu with its settings panel open and its buttons at rest.
wait 10.1
tap @Baby_setting_panel/gear_button
wait 1.4
