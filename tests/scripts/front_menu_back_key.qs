# The main menu: the back key does nothing in its first second, then asks for the exit dialog;
# the menu asks for the other games 1.0 s after it is built, each time it is built.
wait 10.05
expect scene HelloWorld
mark
key back
wait 0.5
key back
expect not-called exitDialog
expect not-logged "You pressed back button"
wait 0.3
expect not-called moreGames
wait 0.3
expect called moreGames 1
key back
expect called exitDialog 1
expect logged "You pressed back button" 1
expect scene HelloWorld
# Back from the hub: a new menu, another call 1.0 s later.
tap @play_button
expect scene level_screen
mark
tap @home_button
expect scene HelloWorld
expect played click.mp3 1
wait 0.8
expect not-called moreGames
wait 0.3
expect called moreGames 1
# And after a language change.
tap @language_button
wait 1.1
mark
tap @LanguageSelection/choice_button[3]
wait 0.8
expect not-called moreGames
wait 0.3
expect called moreGames 1
