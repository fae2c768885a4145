# expect-exit: 1
# expect-output: failing_node.qs:4: tap @no_such_button
# expect-output: a node named no_such_button
tap @no_such_button
