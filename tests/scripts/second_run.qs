# data-from: first_run.qs
# A later launch on the same data directory finds both markers and writes nothing at launch.
expect store temp2 == 1
expect store temp == 1
expect no-event store
expect no-event flush
wait 1
expect no-event store
