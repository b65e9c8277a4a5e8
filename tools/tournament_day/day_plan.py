"""The results of the tournament day as fitted to the queue that seed 38 gives: how many the
day enters before its restart, where the double forfeit falls (a round-robin bout, so that no
later form opens with a forfeit side chosen) and how many results the restarted class takes.
make_day_script.py reads them as its first options."""
OPTIONS = ["--results", "623", "--double-forfeit", "463", "--restarted-results", "21"]
