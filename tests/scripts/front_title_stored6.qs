# data-from: front_title_choose6.qs
# args: --lang ar
# A stored 6 decides the title whatever the device language, through lockopen.
wait 10.1
expect store set_language == 6
expect node title texture == Language_title_6.png
expect logged lockopen 1
