# expect-file: shots/loading.png
# expect-file: loading.json
# Screenshots and dumps go where the script says, relative to the working folder.
wait 3
screenshot shots/loading.png
dump loading.json
