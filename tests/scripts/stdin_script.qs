# stdin: yes
# expect-output: <stdin>: passed
# A script read from standard input (--script -).
expect scene Loading_Screen
wait 0.5
