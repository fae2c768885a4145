# From the launch to the language popup on the main menu, its language buttons ready to choose.
wait 10.1
tap @language_button
wait 1.1
