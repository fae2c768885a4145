# From the launch to the hub: the loading screen hands over to the main menu after 10.0 s, then
# Play.
wait 10.1
tap @play_button
