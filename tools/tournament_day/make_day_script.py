#!/usr/bin/env python3
"""Writes the krv7-script of the tournament day (tests/scenarios/tournament_day/script.txt).

    make_day_script.py MAKE_DAY_ENTRIES [options] > script.txt

The weight classes, formats and entries come from make_day_entries (seed 38), whose pair the
scenario imports. Every result is entered from the top of the queue; how the n-th one ends
follows ENDINGS, and day_plan.py holds what was fitted to the queue this seed gives (the number
of results, the double forfeit, the restarted class's results). A change to seeding or to the
queue order needs the plan fitted again: the run then fails at the first bout that no longer
fits, naming it. With --from-phase the script holds only the day's phases from that one on (or,
with --only-phase, that one), into the tournament its first part seeded: the kill test's runs.
"""
import argparse
import os
import subprocess
import sys

SEED = 38
RESTARTED = "145"

# How the n-th result (from 1) ends, in turn: every way a bout can end.
ENDINGS = [("Decision", "5-2"), ("M-Decision", "12-3"), ("Tech Fall", "17-2"), ("Fall", "3:12"),
           ("Default", ""), ("DQ", ""), ("Forfeit", "")]


def q(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


class Script:
    def __init__(self):
        self.lines = []

    def __call__(self, line=""):
        self.lines.append(line)


def format_rows():
    # The format list of New Tourney in key order (the delivered catalogue).
    names = ["04:WB 3rd", "06:Round Robin", "08:Dbl Elim 4 Places", "08:Dbl Elim 6 Places", "08:Dbl Elim 8 Places",
             "08:Round Robin", "08:Single Elim 3rd", "10:Round Robin", "12:Dbl Elim 4 Places",
             "12:Dbl Elim 6 Places", "12:Dbl Elim 8 Places", "12:Round Robin", "16:Dbl Elim 4 Places",
             "16:Dbl Elim 6 Places", "16:Dbl Elim 8 Places", "16:Single Elim 3rd", "16:WB 3rd, Cons 5th",
             "24:Dbl Elim 4 Places", "24:Dbl Elim 6 Places", "24:Dbl Elim 8 Places", "32:Dbl Elim 4 Places",
             "32:Dbl Elim 6 Places", "32:Dbl Elim 8 Places"]
    return {name: i + 1 for i, name in enumerate(names)}


def phases(args):
    """The day after the start, in the order it is done: each phase opens one window from the
    frame and is whole when it closes. The kill test resumes at a phase, or inside a results
    phase at a result."""
    r, rr = args.results, args.restarted_results
    return [("results", 1, 1), ("change_first",), ("results", 2, r), ("change_third_place",),
            ("change_how_ended",), ("restart",), ("results", r + 1, r + rr)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("make_day_entries")
    ap.add_argument("--results", type=int, default=0)
    ap.add_argument("--forfeit-sides", default="", help="results (from 1) whose form already holds a forfeit side")
    ap.add_argument("--double-forfeit", type=int, default=0)
    ap.add_argument("--restarted-results", type=int, default=0, help="the results of the restarted class")
    ap.add_argument("--stop-after", default="", help="entries or seeding: the script ends there")
    ap.add_argument("--phases", action="store_true",
                    help="print the day's phases, one a line: results FIRST LAST, or the phase's name")
    ap.add_argument("--from-phase", type=int, default=-1,
                    help="only the day's phases from this one (from 0) on, into the tournament seeded by the "
                         "script's first part; with --only-phase just that one")
    ap.add_argument("--only-phase", action="store_true")
    ap.add_argument("--results-from", type=int, default=0, help="in a results phase, the first result to enter")
    ap.add_argument("--results-to", type=int, default=0, help="in a results phase, the last result to enter")
    ap.add_argument("--started", action="store_true", help="the tournament is started already")
    # The fitted plan first; options on the command line override it.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import day_plan
    args = ap.parse_args(sys.argv[1:2] + day_plan.OPTIONS + sys.argv[2:])
    if args.phases:
        for ph in phases(args):
            sys.stdout.write(" ".join(str(x) for x in ph) + "\n")
        return

    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        out = subprocess.run([args.make_day_entries, str(SEED), tmp, "day"], check=True, capture_output=True,
                             text=True).stdout
    weights = [line.split(",") for line in out.splitlines()]
    weights = [(w[0], ",".join(w[1:-1]), int(w[-1])) for w in weights]
    rows = format_rows()
    main_format = "32:Dbl Elim 6 Places"

    s = Script()
    if args.from_phase >= 0:
        s("clock 2024-03-02 07:30")
        s(f"seed {SEED}")
        s("menu \"File > Open Tourney\"")
        s("window \"Select Tournament\"")
        s("  double-click #1 1")
        s()
        day = phases(args)
        last = args.from_phase + 1 if args.only_phase else len(day)
        for i in range(args.from_phase, last):
            phase(s, args, weights, day[i], args.results_from if i == args.from_phase else 0)
        s("frame")
        s("  menu \"File > Exit\"")
        sys.stdout.write("\n".join(s.lines) + "\n")
        return
    s("# A whole tournament day through the menus: a new tournament of 14 weight classes on the")
    s("# catalogue's formats, the teams and wrestlers imported from the comma-delimited pair that")
    s("# make_day_entries writes (seed 38), moved in and seeded, every bout entered from the queue")
    s("# with every way a bout ends, three results changed, one weight class restarted and wrestled")
    s("# again, and the brackets, bout lists, score sheets and results by round printed. Written by")
    s("# tools/tournament_day/make_day_script.py.")
    s("clock 2024-03-02 07:30")
    s(f"seed {SEED}")
    s("menu \"File > Import > From File > Comma Delimited\"")
    s("file \"Select Text File\" import/day-tm.csv")
    s("window \"Importing Data ...\"")
    s("message \"N O T I C E\" OK")
    s()
    s("frame")
    s("  menu \"File > New Tourney\"")
    s("window \"New Tourney ...\"")
    s("  type \"Name:\" \"County Open\"")
    s("  type \"Date:\" \"March 2\"")
    s("  choose \"Scholastic (14)\"")
    s("  lines #101 14")
    s("  lines #102 24")
    s(f"  select #102 {rows[main_format]}")
    s("  press \"Set All\"")
    for i, (cls, fmt, _) in enumerate(weights):
        if fmt != main_format:
            s(f"  select #101 {i + 1}")
            s(f"  select #102 {rows[fmt]}")
            s("  press \"Set One\"")
            if fmt.startswith("12:"):
                s("message \"Notice!\" OK")
                s("window \"New Tourney ...\"")
    for cls, fmt, _ in weights:
        s(f"  expect row {q(cls + ' | ' + fmt)}")
    s("  press Ok")
    s("window \"Creating Tourney ...\"")
    s("window \"Tournament Verification ...\"")
    s("  press Verified")
    s()
    s("frame")
    s("  menu \"Setup > Team Names\"")
    s("window \"Team to Edit ...\"")
    s("  press Import")
    s("window \"Teams for Import ...\"")
    for _ in range(24):
        s("  double-click #2 1")
    s("  press Close")
    s("window \"Team to Edit ...\"")
    s("  press Close")
    s()
    s("frame")
    s("  menu \"Setup > Wrestler Names\"")
    for i, (cls, fmt, entries) in enumerate(weights):
        s("window \"Enter Wrestlers ...\"")
        s("  lines #1 14")
        s(f"  select #1 {i + 1}")
        s("  press Select")
        s("window \"Select Wrestler ...\"")
        s(f"  expect field \"Wt:\" {q(cls)}")
        s("  press Import")
        s("window \"Wrestlers from Import\"")
        for _ in range(entries):
            s("  double-click #2 1")
        s("  press Close")
        s("window \"Select Wrestler ...\"")
        s("  press Close")
    s("window \"Enter Wrestlers ...\"")
    s("  press Close")
    s()
    if args.stop_after != "entries":
        s("frame")
        s("  menu \"Setup > Seed Tourney\"")
        for i, (cls, fmt, entries) in enumerate(weights):
            s("window \"Select Weight ...\"")
            s("  lines #6 14")
            s(f"  select #6 {i + 1}")
            s("  press \"Select Wt\"")
            if "Round Robin" in fmt:
                # A round robin's last-round pairs, whatever the method.
                s("window \"Set Last Round Pairs ...\"")
                for _ in range(entries - 1):
                    s("  press \"SetPosn >\"")
            else:
                s("window \"Preparing Seeds ...\"")
                s("window \"Automatic Seeding ...\"")
            s("  press \"Done >>\"")
            s("  press Exit")
        s("window \"Select Weight ...\"")
        s("  press Close")
        s()
    if args.stop_after not in ("entries", "seeding"):
        day_part(s, args, weights)
        # The names that stress the outputs come through whole.
        s("frame")
        s("  expect line bouts.CSV \"    26 112  ,Noah Adams,Rock & Roll <b>High</b>,Jr, 13,  6\"")
        s("  expect line bouts.CSV \"            ,Ben Stone,\\\"The \\\"\\\"Iron\\\"\\\" Academy\\\",Fr, 12,  6\"")
        s("  expect file bouts.htm")
    else:
        s("frame")
    s("  menu \"File > Exit\"")
    sys.stdout.write("\n".join(s.lines) + "\n")


def day_part(s, args, weights):
    """The day's results with its three changes and a weight class restarted, then the team
    scores and the prints."""
    # The bout list, printed as the day starts, starts the tournament.
    s("frame")
    s("  menu \"Print > Bout List > By Match #\"")
    s("message \"Start Tourney\" OK")
    s("window \"Progress ...\"")
    s("  tick-until-closed")
    s("window \"Select Bouts to Print ...\"")
    s("  choose \"Output To\" \"Comma Delimited\"")
    s("  press \"&Print\"")
    s("file \"Select File\" bouts.csv")
    s("window \"Select Bouts to Print ...\"")
    s("  choose \"Output To\" \"HTML\"")
    s("  press \"&Print\"")
    s("file \"Save HTML File\" bouts.htm")
    s("window \"Select Bouts to Print ...\"")
    s("  press Close")
    s()
    args.started = True
    for ph in phases(args):
        phase(s, args, weights, ph)
    # The scores the check recounts on its own are the ones this list shows.
    s("frame")
    s("  menu \"Results > Change Team Scores\"")
    s("window \"Calculate Team Scores\"")
    s("window \"Change Team Scores\"")
    s("  press Close")
    s()
    # Every bracket sheet, on the PDF file printer.
    pdf_printer(s, "brackets.pdf")
    s("frame")
    s("  menu \"Print > Brackets\"")
    s("window \"Select Weight ...\"")
    s("  press \"Print &All\"")
    s("window \"Setting up Bracket\"")
    s("window \"Printing Report\"")
    s("  tick-until-closed")
    s("window \"Select Weight ...\"")
    s("  press Close")
    s()
    s("frame")
    s("  expect line brackets.pdf \"County Open\"")
    s()
    printed_by_round(s, weights)


def printed_by_round(s, weights):
    """The score sheets on the bracket, then the results and score sheets by round with a class
    current that is not the largest (135, on 16 lines): Print All covers every round of every
    class all the same. check_tourney reads every one of them back."""
    pdf_printer(s, "scores-on-bracket.pdf")
    s("frame")
    s("  menu \"Print > Results > ScoreSheet > On Bracket\"")
    s("window \"ScoreSheet on Bracket ...\"")
    s("  press \"Print &All\"")
    s("window \"Setting up ScoreSheet Bracket\"")
    s("window \"Generating Report\"")
    s("  tick-until-closed")
    s("window \"Report Preview\"")
    s("  press Print")
    s("window \"ScoreSheet on Bracket ...\"")
    s("  press Close")
    s()
    # Printing the bracket of 135 alone leaves it the current class.
    current = [cls for cls, _, _ in weights].index("135") + 1
    pdf_printer(s, "bracket-135.pdf")
    s("frame")
    s("  menu \"Print > Brackets\"")
    s("window \"Select Weight ...\"")
    s(f"  select #8 {current}")
    s("  press \"&Print\"")
    s("window \"Setting up Bracket\"")
    s("window \"Printing Report\"")
    s("  tick-until-closed")
    s("window \"Select Weight ...\"")
    s("  press Close")
    s()
    s("frame")
    s("  menu \"Print > Results > Match Results > By Round\"")
    s("window \"Results by Round ...\"")
    s("  expect row \"Quarterfinals\"")
    s("  choose \"Text File\"")
    s("  press \"Print All\"")
    s("window \"Setting up Report\"")
    s("file \"Select Text File\" rounds.txt")
    s("window \"Results by Round ...\"")
    s("  press Exit")
    s()
    pdf_printer(s, "scores-by-round.pdf")
    s("frame")
    s("  menu \"Print > Results > ScoreSheet > By Round\"")
    s("window \"ScoreSheet by Round ...\"")
    s("  expect row \"Quarterfinals\"")
    s("  press \"Print &All\"")
    s("window \"Calculate Team Scores\"")
    s("window \"Generating Report\"")
    s("  tick-until-closed")
    s("window \"Report Preview\"")
    s("  press Print")
    s()
    # Every bout by number: the lines the sheet by round must hold.
    pdf_printer(s, "scores-by-bout.pdf")
    s("frame")
    s("  menu \"Print > Results > ScoreSheet > By Match #\"")
    s("window \"Scoresheet by Match # ...\"")
    s("  press \"&Print\"")
    s("window \"Calculate Team Scores\"")
    s("window \"Setting up Report ...\"")
    s("window \"Generating Report\"")
    s("  tick-until-closed")
    s("window \"Report Preview\"")
    s("  press Print")
    s()
    s("frame")
    s("  expect line rounds.txt \"County Open\"")


def pdf_printer(s, name):
    s("frame")
    s("  menu \"File > Print Setup...\"")
    s(f"pdf-printer {name}")
    s()


def phase(s, args, weights, ph, results_from=0):
    """One phase of the day (see phases()); a results phase from `results_from` when given."""
    name = ph[0]
    if name == "results":
        first, last = ph[1], ph[2]
        upto = min(last, args.results_to) if args.results_to else last
        # Only the first phase, of one result, leaves bouts in the queue, unless it stops early.
        finishes = last > first and upto == last
        results_part(s, args, results_from or first, last=upto, close=not finishes)
        if finishes:
            s("message \"Tourney Completed\" OK")
            s()
        args.started = True
    elif name == "change_first":
        # The first bout's loser meets a bye in the consolation and moves on through it: changing
        # the winner at once sends the other wrestler through the bye instead.
        s("frame")
        s("  menu \"Results > Change Results\"")
        s("window \"Change Result\"")
        s("  expect row \"1 | 103 | OAK | Wyatt Walsh | IRA | Ben Stone | 3.00\"")
        s("  press Select")
        s("window \"Change Results\"")
        s("  choose #7")
        s("  press Ok")
        s("window \"Change Result\"")
        s("  press Close")
        s()
    elif name == "change_third_place":
        # A finished consolation path: 171's bout for 3rd place changes its winner.
        s("frame")
        s("  menu \"Results > Change Results\"")
        s("window \"Change Result\"")
        for _ in range(10):
            s("  key #1 Up")
        s("  press Select")
        s("window \"Change Results\"")
        s("  expect field \"Wt:\" \"171\"")
        s("  choose #7")
        s("  press Ok")
        s("window \"Change Result\"")
        s("  press Close")
        s()
    elif name == "change_how_ended":
        # A first-round result whose winner wrestled on: the winner cannot change, only how it ended.
        s("frame")
        s("  menu \"Results > Change Results\"")
        s("window \"Change Result\"")
        s("  scroll #1 top")
        s("  select #1 2")
        s("  press Select")
        s("window \"Change Results\"")
        s("  expect field #5 \"CED Ben Lowe\"")
        s("  choose \"Select How Ended\" \"Fall\"")
        s("  type \"Score/Time:\" \"1:45\"")
        s("  press Ok")
        s("window \"Change Result\"")
        s("  press Close")
        s()
    elif name == "restart":
        # 145, the class with forced byes, restarted to be wrestled again; a restart asks to
        # start the tournament again.
        restart = [i for i, w in enumerate(weights) if w[0] == RESTARTED][0]
        s("frame")
        s("  menu \"Results > Restart Tourney\"")
        s("window \"Restart Tourney ...\"")
        s("  lines #1 14")
        s(f"  select #1 {restart + 1}")
        s("  press \"Single Weight\"")
        s("message \"Reset Tourney\" OK")
        s("window \"Reset Tourney\"")
        s(f"message \"{RESTARTED} Reset\" OK")
        s("window \"Restart Tourney ...\"")
        s("  press Close")
        s()
        args.started = False
    else:
        raise SystemExit(f"no phase {name}")


def results_part(s, args, first, last, close=False):
    """Results first..last from the top of the queue; a tournament not started yet starts first."""
    forfeit_sides = {int(x) for x in args.forfeit_sides.split(",") if x}
    s("frame")
    s("  menu \"Results > Enter Results\"")
    if not args.started:
        s("message \"Start Tourney\" OK")
        s("window \"Progress ...\"")
        s("  tick-until-closed")
    for n in range(first, last + 1):
        s("window \"Select Match\"")
        s("  select #1 1")
        s("  press Select")
        s("window \"Enter Match Results\"")
        if n == args.double_forfeit:
            s("  choose \"Double Forfeit\"")
        elif n in forfeit_sides:
            pass  # the form has chosen the wrestler against the forfeit
        else:
            how, score = ENDINGS[n % len(ENDINGS)]
            s("  choose #7" if n % 3 == 0 else "  choose #6")
            s(f"  choose \"Select How Ended\" {q(how)}")
            if score:
                s(f"  type \"Score/Time:\" {q(score)}")
        s("  press Ok")
    if close:
        s("window \"Select Match\"")
        s("  press Close")
    s()


if __name__ == "__main__":
    main()
