# First run on an empty data directory: both first-run markers are set to 1 at launch, each
# write followed by a flush, and the store file is in the data directory.
expect store temp2 == 1
expect store temp == 1
expect event store 2
expect event flush 2
expect file quillane.store exists
