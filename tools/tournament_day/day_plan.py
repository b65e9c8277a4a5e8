"""The results of the tournament day as fitted to the queue that seed 38 gives: how many the
day enters, which forms open with a forfeit side already chosen, and where the double forfeit
falls. make_day_script.py takes them as its options; kill_test.py passes them on."""
OPTIONS = ["--results", "0"]
