# args: --lang ar
# Nothing stored on an Arabic device: title 1.
wait 10.1
expect scene HelloWorld
expect node title texture == Language_title_1.png
