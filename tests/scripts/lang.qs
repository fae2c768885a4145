# args: --lang ar
# The device language reaches the game: on an Arabic device with no stored choice the main menu
# shows title 1.
wait 10.2
expect scene HelloWorld
expect store set_language == 0
expect node title texture == Language_title_1.png
