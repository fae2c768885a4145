# expect-exit: 2
# expect-output: malformed_script.qs:6: tap 100
# expect-output: error: missing a coordinate
wait 1
expect scene Loading_Screen
tap 100
