# From the launch to the main menu: the loading screen hands over after 10.0 s.
wait 10.1
expect scene HelloWorld
