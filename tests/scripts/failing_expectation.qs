# expect-exit: 1
# expect-output: failing_expectation.qs:6: expect scene HelloWorld
# expect-output: expected: scene HelloWorld
# expect-output: found:    Loading_Screen
wait 1
expect scene HelloWorld
wait 100
