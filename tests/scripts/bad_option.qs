# args: --banner-scale 2
# expect-exit: 2
# expect-output: --banner-scale: '2' is not a factor
# expect-output: usage: quillane
wait 1
