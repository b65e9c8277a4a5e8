#!/usr/bin/env python3
"""The kill test of the actions that make or replace whole files: New Tourney, Change Formats'
copy, Backup, Restore and the web site, each killed with SIGKILL at points spread over it.

    kill_actions.py BUILD_DIR WORK_DIR [--kills N] [--jobs J]
                    [--actions new,copy,backup,restore,web,backup-restore,clear-data,export-krv,export-csv,stations,
                              stations-result]

The tournament day's setup (import, entries, seeding of tournament 1) runs once; Restore starts
from a backup of it with a second tournament made after the backup, which the restore must
leave no file of. Each action runs once uninterrupted (the reference, its live transcript timed)
and N times killed: a third of the kills aimed at the moment the action's files change hands
(a journal, a pending file, the staged copy's commit list: the few milliseconds of renames at
the end of a restore or a backup), the rest spread over the action's time in the reference.
After each kill the folder is opened again (the program's start finishes or removes what the
action left), then: SQLite's integrity check of every file and check_tourney; the data must be
as before the action or as after it, nothing between; then the action runs again and must
succeed, and the folder must end as the uninterrupted run left it, file for file: no half-made
tournament, no refused retry, no orphaned file.

backup-restore: Backup killed inside its commit, then Restore from the same folder, as a director
would after a crash during a backup. The kills land right after chosen renames of the commit
(at least ten, spread from its first rename to its last): the program loads kill_after_rename,
which kills it there. After each, Restore must bring back the complete new backup or the
complete old one, or refuse and change nothing; the data folder then holds every file of what
it got, and check_tourney finds nothing wrong.

clear-data, export-krv, export-csv: Clear Data (File > Import) and the export pair of either
kind, killed right after their commit list is written and right after every rename of their
commit (kill_after_rename again), then the folder opened again: every data and pair file passes
SQLite's integrity check, check_tourney is clean, the files are the whole before or the whole
after with nothing left beside them, and the action run again ends as the uninterrupted run.

stations: a second station running beside the one killed (see kill_second_station);
stations-result: the second station entering a result beside a refused Restore killed inside
its commit or its put-back (see kill_beside_result). Exits 0 when every kill recovered.
"""
import argparse
import concurrent.futures
import math
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

from kill_test import Live, run

HERE = os.path.dirname(os.path.abspath(__file__))

OPEN_FIRST = ['menu "File > Open Tourney"', 'window "Select Tournament"', '  double-click #1 1', '', 'frame']
EXIT = ['', 'frame', '  menu "File > Exit"']

# Each action: its script (run from the frame), the transcript line its work starts after and the
# one it ends with, and what shows the moment its files change hands.
ACTIONS = {
    "new": dict(
        script=['menu "File > New Tourney"', 'window "New Tourney ..."', '  type "Name:" "Kill Open"',
                '  type "Date:" "March 9"', '  press Ok', 'window "Tournament Verification ..."', '  press Verified',
                'window "Creating Tourney ..."'],
        start='close "Tournament Verification ..."', end='close "New Tourney ..."', hands=("data", "made")),
    "copy": dict(
        script=OPEN_FIRST + ['  menu "File > Change Formats"', 'message "Change Formats..." OK',
                             'window "Copy Tourney ..."', '  press Ok', 'window "Tournament Verification ..."',
                             '  press Verified', 'window "Creating Copy ..."'],
        start='close "Tournament Verification ..."', end='close "Copy Tourney ..."', hands=("data", "made")),
    "backup": dict(
        script=['menu "File > Backup/Restore > Backup"', 'folder "Select Backup Location" backup',
                'window "Backing up files ..."', 'message "Backed Up" OK'],
        start='open "Backing up files ..."', end='message "Backed Up"', hands=("backup", "committing")),
    "restore": dict(
        script=['menu "File > Backup/Restore > Restore"', 'message "W A R N I N G" OK',
                'folder "Location of Backup Data" backup', 'window "Backing up files ..."', 'message "Restored" OK'],
        start='open "Backing up files ..."', end='message "Restored"', hands=("data", "committing")),
    "web": dict(
        script=OPEN_FIRST + ['  menu "Publish > Web Site"', 'window "Web Site Name ..."',
                             '  type "Web Site File Name:" "county"', '  press OK', 'window "Calculate Team Scores"',
                             'message "Web Site" OK'],
        start='open "Calculate Team Scores"', end='close "Web Site Name ..."', hands=("web", ".textfile-")),
}


def script_text(lines):
    return "\n".join(["clock 2024-03-02 09:30", "seed 38", *lines, *EXIT]) + "\n"


def files_of(folder):
    """Every file under the folder but the import pair, with its relative name."""
    names = set()
    for root, dirs, files in os.walk(folder):
        rel = os.path.relpath(root, folder)
        if rel == "import":
            continue
        for f in files:
            names.add(os.path.normpath(os.path.join(rel, f)))
    return names


def dump(folder, only=None):
    """Every row of every data file (data/ and backup/, staging folders left out) and every byte
    of the web pages; with `only`, of that subfolder alone."""
    out = {}
    for name in sorted(files_of(folder)):
        if ".krv7-staging" in name or (only and not name.startswith(only + os.sep)):
            continue
        path = os.path.join(folder, name)
        if name.upper().endswith(".TPS"):
            db = sqlite3.connect(path)
            for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"):
                out[(name, table)] = db.execute(f'SELECT * FROM "{table}" ORDER BY rowid').fetchall()
            db.close()
        elif name.startswith("web" + os.sep):
            with open(path, "rb") as f:
                out[name] = f.read()
    return out


def hands_over(folder, where, mark):
    """True once the action's files change hands. "made": the Misc record is being added or a
    new tournament's file is moving into place; otherwise a file whose name holds the mark (the
    staged copy's commit list, a web page being written)."""
    top = os.path.join(folder, where)
    if mark == "made":
        names = os.listdir(top)
        return "misc.TPS-journal" in names or "xr002.TPS" in names or "wt002.TPS" in names
    for root, _, files in os.walk(top):
        if any(mark in f for f in files):
            return True
    return False


def data_files(folder):
    return {name for name in files_of(folder) if name.startswith("data" + os.sep)}


STAGING_LIST = os.path.join("data", ".krv7-staging", "committing")
EXPORT_PAIRS = ("club.xTm", "club.xWr", "club-tm.CSV", "club-wr.CSV")

# The actions that move files together, killed at every rename of their commit: the script, the
# folder they move files in, and the subfolder whose files they change.
RENAME_ACTIONS = {
    "clear-data": dict(script=['menu "File > Import > Clear Data"', 'message "Clear Import" OK'], folder="data"),
    "export-krv": dict(script=OPEN_FIRST + ['  menu "File > Export > All Wrestlers > KRV Files"',
                                            'file "Save Export File" export/club', 'message "N O T I C E" OK'],
                       folder="export"),
    "export-csv": dict(script=OPEN_FIRST + ['  menu "File > Export > All Wrestlers > Comma Delimited"',
                                            'file "Save Export File" export/club', 'message "N O T I C E" OK'],
                       folder="export"),
}


def pair_dump(folder):
    """The rows of the keyed pair files and the bytes of the comma-delimited ones in export/."""
    out = {}
    top = os.path.join(folder, "export")
    if not os.path.isdir(top):
        return out
    for name in sorted(os.listdir(top)):
        path = os.path.join(top, name)
        if not os.path.isfile(path):
            continue
        if name.endswith((".xTm", ".xWr")):
            db = sqlite3.connect(path)
            for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"):
                out[(name, table)] = db.execute(f'SELECT * FROM "{table}" ORDER BY rowid').fetchall()
            db.close()
        else:
            with open(path, "rb") as f:
                out[name] = f.read()
    return out


def integrity_faults(folder):
    """Every keyed file under data/ and export/ whose integrity check is not ok."""
    faults = []
    for sub in ("data", "export"):
        top = os.path.join(folder, sub)
        for root, _, files in os.walk(top):
            for f in files:
                if f.upper().endswith((".TPS", ".XTM", ".XWR")):
                    db = sqlite3.connect(os.path.join(root, f))
                    said = db.execute("PRAGMA integrity_check").fetchall()
                    db.close()
                    if said != [("ok",)]:
                        faults.append(f"{os.path.relpath(os.path.join(root, f), folder)}: {said}")
    return faults


def reopen_script_for(folder, reopen, reopen_told):
    """A start that finishes a cut-off commit in the data folder tells the director so."""
    return reopen_told if os.path.exists(os.path.join(folder, STAGING_LIST)) else reopen


def killed_after(build, krv7, script, folder, mark, rename=None, log=None):
    env = dict(os.environ, LD_PRELOAD=os.path.join(build, "tools", "tournament_day", "libkill_after_rename.so"),
               KRV_RENAME_MARK=mark)
    if rename:
        env["KRV_KILL_AFTER_RENAME"] = str(rename)
    if log:
        env["KRV_RENAMES_LOG"] = log
    return run([krv7, script, "--folder", folder], env=env)


def kill_told(head, problems, folder, leftovers=()):
    """One kill's line with its problems; a kill that recovered leaves nothing of itself behind."""
    text = f"{head}; {'recovered' if not problems else 'FAILED'}\n"
    for p in problems:
        text += "    " + p.replace("\n", "\n    ") + "\n"
    if not problems:
        shutil.rmtree(folder)
        for f in leftovers:
            if os.path.exists(f):
                os.remove(f)
    return not problems, text


def run_kills(one, aims, jobs):
    """Runs the kills side by side and prints their lines in order: the outcomes, how many
    recovered and how many of each kind (the third value each kill returns)."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        outcomes = list(pool.map(one, aims))
    kinds = {}
    for _, text, kind in outcomes:
        sys.stdout.write(text)
        kinds[kind] = kinds.get(kind, 0) + 1
    return outcomes, sum(ok for ok, _, _ in outcomes), kinds


def kill_at_every_rename(build, work, krv7, script, check, start_folder, action, reopen, reopen_told, jobs):
    """The clear-data and export kills (see the top); returns (kills recovered, kills made, its summary)."""
    a = RENAME_ACTIONS[action]
    action_script = script(a["script"])
    moves = os.path.join(a["folder"], ".krv7-staging", "")
    listed = os.path.join(a["folder"], ".krv7-staging", "committing.writing")
    # What a start alone leaves, and what the uninterrupted action leaves.
    before_ref = os.path.join(work, f"{action}-before")
    shutil.copytree(start_folder, before_ref)
    if run([krv7, reopen, "--folder", before_ref]).returncode != 0:
        sys.exit(f"{action}: opening the start folder failed")
    after_ref = os.path.join(work, f"{action}-after")
    shutil.copytree(start_folder, after_ref)
    log = after_ref + ".renames"
    r = killed_after(build, krv7, action_script, after_ref, moves, log=log)
    if r.returncode != 0 or not os.path.exists(log):
        sys.exit(f"{action}: the uninterrupted run failed:\n" + r.stderr[-3000:])
    with open(log) as f:
        renames = len(f.read().splitlines())
    states = {"before": (dump(before_ref, "data"), pair_dump(before_ref), files_of(before_ref)),
              "after": (dump(after_ref, "data"), pair_dump(after_ref), files_of(after_ref))}
    if states["before"] == states["after"]:
        sys.exit(f"{action}: the action changes nothing to tell before from after")
    aims = [("list", listed, 1)] + [(f"rename {k}", moves, k) for k in range(1, renames + 1)]

    def one_kill(aim):
        what, mark, after = aim
        folder = os.path.join(work, f"{action}-kill-{what.replace(' ', '')}")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(start_folder, folder)
        problems = []
        r = killed_after(build, krv7, action_script, folder, mark, rename=after)
        if r.returncode != -signal.SIGKILL:
            problems.append(f"the action was not killed (exit {r.returncode}):\n" + r.stderr[-2000:])
        r = run([krv7, reopen_script_for(folder, reopen, reopen_told), "--folder", folder])
        if r.returncode != 0:
            problems.append("opening the folder again failed:\n" + r.stderr[-2000:])
        problems += ["integrity: " + f for f in integrity_faults(folder)]
        faults = run([check, folder])
        if faults.returncode != 0:
            problems.append("check_tourney: " + faults.stdout.strip())
        now = (dump(folder, "data"), pair_dump(folder), files_of(folder))
        landed = next((w for w, st in states.items() if st == now), None)
        if landed is None:
            problems.append("the files are neither the whole before nor the whole after; beside the after's: "
                            + str(sorted(now[2] ^ states["after"][2])))
        again = run([krv7, action_script, "--folder", folder])
        if again.returncode != 0:
            problems.append("the action run again failed:\n" + again.stderr[-3000:])
        elif (dump(folder, "data"), pair_dump(folder), files_of(folder)) != states["after"]:
            problems.append("after the action ran again the files differ from the uninterrupted run's")
        ok, text = kill_told(f"{action} kill after {what} of {renames} renames: {landed or 'half-made'}",
                             problems, folder)
        return ok, text, landed or "half-made"

    _, recovered, landed = run_kills(one_kill, aims, jobs)
    line = (f"{action}: {recovered} of {len(aims)} kills recovered (the list and {renames} renames; "
            + ", ".join(f"{n} {w}" for w, n in sorted(landed.items())) + ")")
    return recovered, len(aims), line


# The second station's actions at the frame, as they run on a whole folder.
STATION_ACTIONS = {
    "open": OPEN_FIRST[:-1],
    "backup": ['menu "File > Backup/Restore > Backup"', 'folder "Select Backup Location" backup-b',
               'window "Backing up files ..."', 'message "Backed Up" OK'],
    "backup-same": ['menu "File > Backup/Restore > Backup"', 'folder "Select Backup Location" backup',
                    'window "Backing up files ..."', 'message "Backed Up" OK'],
    "restore": ACTIONS["restore"]["script"],
}


def lower_dump(folder, sub):
    """A folder's data files by their names in lower case (a backup spells them its own way)."""
    return {(os.path.basename(name).lower(), table): rows for (name, table), rows in dump(folder, sub).items()}


def kill_second_station(build, work, krv7, script, check, start_folder, reopen, reopen_told, kills, jobs):
    """Station A's Restore or Backup killed (or stopped, alive) right after a rename of its commit
    while station B, started before, is at its frame (or, "held", has its list of tournaments open,
    so that A's Restore is refused at misc.TPS and killed while it puts the old files back); then B acts: opens the tournament, backs up
    (into another folder or the same one), or restores. B's script is what a director sees on a
    whole folder, after the notice that B finished A's cut-off restore (the frame finishes it
    before any action) or that another station is at work: B's run must use it to the letter, so
    B never shows a success on a half-moved folder, never offers to delete a tournament and never
    stops on a file it cannot open. Then a start, and: integrity, check_tourney, the data the
    whole before or the whole restored, each backup folder whole and nothing left of a commit.
    Returns (kills recovered, kills made, its summary)."""
    restore = script(ACTIONS["restore"]["script"])
    backup = script(ACTIONS["backup"]["script"])

    def told(text):
        return ['message "N O T I C E" OK'] if text else []

    class Day:  # what kill_test.Live needs of its day
        def __init__(self, krv7):
            self.krv7 = krv7

    marks = {"restore": os.path.join("data", ".krv7-staging", ""), "backup": os.path.join("backup", ".krv7-staging", "")}
    counts, states = {}, {}
    for a, a_script in (("restore", restore), ("backup", backup)):
        folder = os.path.join(work, f"stations-{a}-counted")
        shutil.copytree(start_folder, folder)
        log = folder + ".renames"
        if killed_after(build, krv7, a_script, folder, marks[a], log=log).returncode != 0:
            sys.exit(f"stations: the uninterrupted {a} failed")
        with open(log) as f:
            counts[a] = len(f.read().splitlines())
        states[a] = folder
    # A Restore refused because station B holds misc.TPS (B's list of tournaments is open): the
    # renames of its commit until the refusal, then those that put the old files back.
    refused = script(ACTIONS["restore"]["script"][:-1] + ['message "E R R O R" OK'])
    holding = ["frame", '  menu "File > Open Tourney"', 'window "Select Tournament"', "  await-file go",
               "  double-click #1 1", "", "frame", '  menu "File > Open Tourney"', *told(True)]
    folder = os.path.join(work, "stations-held-counted")
    shutil.copytree(start_folder, folder)
    station_b = Live(Day(krv7), script(holding), folder, folder + ".b.live")
    if not station_b.wait_for('open "Select Tournament"', 1):
        sys.exit("stations: station B did not open its list of tournaments")
    if killed_after(build, krv7, refused, folder, marks["restore"], log=folder + ".renames").returncode != 0:
        sys.exit("stations: the refused restore did not end as refused")
    open(os.path.join(folder, "go"), "w").close()
    station_b.kill()
    with open(folder + ".renames") as f:
        counts["held"] = len(f.read().splitlines())
    data_states = [(dump(f, "data"), data_files(f)) for f in (start_folder, states["restore"])]
    backup_states = [lower_dump(f, "backup") for f in (start_folder, states["backup"])]

    plans = []  # (A's action, how A ends, after which rename, B's action)
    for a in ("restore", "backup", "held"):
        n = counts[a]
        count = min(n, max(kills, 2))
        aims = sorted({round(1 + k * (n - 1) / max(count - 1, 1)) for k in range(count)})
        if a == "held":
            plans += [("restore", "held", k, "open") for k in aims]
            continue
        for i, k in enumerate(aims):
            bs = ["open", "backup"] if a == "restore" else ["open", "backup-same", "restore"]
            plans.append((a, "killed", k, bs[i % len(bs)]))
            if i % 2 == 0:
                plans.append((a, "stopped", k, bs[(i + 1) % len(bs)]))

    def b_script(a, how, b):
        if how == "held":
            return script(holding)
        lines = ["frame", "  await-file go", "  " + STATION_ACTIONS[b][0], *STATION_ACTIONS[b][1:]]
        if how == "killed" and a == "restore":
            # The frame finishes A's cut-off restore first and says so; B then chooses again.
            lines = ["frame", "  await-file go", "  " + STATION_ACTIONS[b][0], *told(True), "", "frame",
                     '  expect caption "Korvath [Untitled]"', "  " + STATION_ACTIONS[b][0], *STATION_ACTIONS[b][1:]]
        elif how == "stopped":
            if a == "restore":
                lines = ["frame", "  await-file go", "  " + STATION_ACTIONS[b][0], *told(True)]
            elif b != "open":
                # A holds the backup folder: B's backup or restore with it waits for nothing and says why.
                first = STATION_ACTIONS[b][:4] if b == "restore" else STATION_ACTIONS[b][:3]
                lines = ["frame", "  await-file go", "  " + first[0], *first[1:], 'message "E R R O R" OK']
        return script(lines)

    def one(plan):
        a, how, k, b = plan
        name = f"stations-{a}-{how}{k:03d}-{b}"
        folder = os.path.join(work, name)
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(start_folder, folder)
        problems = []

        station_b = Live(Day(krv7), b_script(a, how, b), folder, folder + ".b.live")
        if not station_b.wait_for('open "Select Tournament"' if how == "held" else 'open "Korvath [Untitled]"', 1):
            station_b.finish()
            return False, f"{name}: station B ended before its frame opened\n", "failed"
        env = dict(os.environ, LD_PRELOAD=os.path.join(build, "tools", "tournament_day", "libkill_after_rename.so"),
                   KRV_RENAME_MARK=marks[a])
        env["KRV_STOP_AFTER_RENAME" if how == "stopped" else "KRV_KILL_AFTER_RENAME"] = str(k)
        station_a = subprocess.Popen([krv7, {"restore": restore, "backup": backup}[a] if how != "held" else refused,
                                      "--folder", folder], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if how == "stopped":
            while True:  # stopped is seen through waitid without reaping the child
                info = os.waitid(os.P_PID, station_a.pid, os.WSTOPPED | os.WEXITED | os.WNOWAIT)
                if info.si_code in (os.CLD_STOPPED, os.CLD_EXITED, os.CLD_KILLED):
                    break
            if info.si_code != os.CLD_STOPPED:
                problems.append(f"station A was not stopped ({info.si_code})")
        else:
            station_a.wait()
            if station_a.returncode != -signal.SIGKILL:
                problems.append(f"station A was not killed (exit {station_a.returncode})")
        open(os.path.join(folder, "go"), "w").close()
        if station_b.finish() != 0:
            with open(station_b.live + ".out") as said:
                problems.append("station B did not see what a whole folder shows:\n" + said.read()[-3000:])
        if how == "stopped":
            station_a.kill()  # the power goes while A is still inside its commit
            station_a.wait()
        os.remove(os.path.join(folder, "go"))
        r = run([krv7, reopen_script_for(folder, reopen, reopen_told), "--folder", folder])
        if r.returncode != 0:
            problems.append("the next start failed:\n" + r.stderr[-2000:])
        problems += ["integrity: " + f for f in integrity_faults(folder)]
        faults = run([check, folder])
        if faults.returncode != 0:
            problems.append("check_tourney: " + faults.stdout.strip())
        data = (dump(folder, "data"), data_files(folder))
        if data not in data_states:
            problems.append("the data are neither the whole before nor the whole restored")
        if lower_dump(folder, "backup") not in backup_states:
            problems.append("the backup folder holds neither backup whole")
        if os.path.isdir(os.path.join(folder, "backup-b")):
            made, now = lower_dump(folder, "backup-b"), lower_dump(folder, "data")
            backed = {n for n, _ in now if re.fullmatch(r"(formats|impteam|impwrs|boutcard|misc|(wt|tm|xr|rtl|wrs)\d{3})\.tps", n)}
            if {n for n, _ in made} != backed or any(now.get(key) != rows for key, rows in made.items()):
                problems.append("station B's backup is not the data it backed up")
        left = [f for f in files_of(folder) if ".krv7-staging" in f]
        if left:
            problems.append("left of a commit: " + str(sorted(left)))
        landed = "restored" if data == data_states[1] else "as before"
        ok, text = kill_told(f"{name}: data {landed}", problems, folder, (folder + ".b.live", folder + ".b.live.out"))
        return ok, text, f"{a} {how}"

    outcomes, recovered, _ = run_kills(one, plans, jobs)
    paths = {}
    for ok, _, path in outcomes:
        made, good = paths.get(path, (0, 0))
        paths[path] = (made + 1, good + ok)
    line = (f"stations: {recovered} of {len(plans)} kills recovered ("
            + ", ".join(f"{w}: {g} of {m}" for w, (m, g) in sorted(paths.items()))
            + f"; commits of {counts['restore']} and {counts['backup']} renames, the refused one "
            + f"{counts['held']})")
    return recovered, len(plans), line


RESULT_ENTRY = ["frame", '  menu "File > Open Tourney"', 'window "Select Tournament"', "  double-click #1 1", "",
                "frame", '  menu "Results > Enter Results"', 'window "Select Match"', "  await-file go",
                "  select #1 1", "  press Select", 'window "Enter Match Results"', "  choose #6",
                '  choose "Select How Ended" "Decision"', '  type "Score/Time:" "5-2"', "  press Ok",
                'window "Select Match"', "  press Close"]


def kill_beside_result(build, work, krv7, script, check, start_folder, reopen, reopen_told, kills, jobs):
    """Station B enters a result while station A restores: B has Select Match open (so it holds
    the tournament's files), A's Restore is refused at the first file B holds and is killed right
    after a rename of its commit or of its put-back. B then saves its result: saved and told so,
    the next start keeps it; stopped with the advice to start again, the data are the whole
    before or the whole restored. Never a result shown as saved and then lost. Returns (kills
    recovered, kills made, its summary)."""

    class Day:
        def __init__(self, krv7):
            self.krv7 = krv7

    mark = os.path.join("data", ".krv7-staging", "")
    entry = script(RESULT_ENTRY)
    refused = script(ACTIONS["restore"]["script"][:-1] + ['message "E R R O R" OK'])
    restore = script(ACTIONS["restore"]["script"])
    states = {}
    # B alone, A alone, and the renames of A refused beside B.
    alone = os.path.join(work, "result-alone")
    shutil.copytree(start_folder, alone)
    open(os.path.join(alone, "go"), "w").close()
    if run([krv7, entry, "--folder", alone]).returncode != 0:
        sys.exit("stations-result: the result entry alone failed")
    os.remove(os.path.join(alone, "go"))
    restored = os.path.join(work, "result-restored")
    shutil.copytree(start_folder, restored)
    if run([krv7, restore, "--folder", restored]).returncode != 0:
        sys.exit("stations-result: the restore alone failed")
    for name, folder in (("as before", start_folder), ("restored", restored), ("saved", alone)):
        states[name] = (dump(folder, "data"), data_files(folder))
    counted = os.path.join(work, "result-counted")
    shutil.copytree(start_folder, counted)
    b = Live(Day(krv7), entry, counted, counted + ".live")
    if not b.wait_for('open "Select Match"', 1):
        sys.exit("stations-result: station B did not open Select Match")
    if killed_after(build, krv7, refused, counted, mark, log=counted + ".renames").returncode != 0:
        sys.exit("stations-result: the restore beside the result entry was not refused")
    b.kill()
    with open(counted + ".renames") as f:
        renames = len(f.read().splitlines())
    count = min(renames, max(kills, 3))
    aims = sorted({round(1 + k * (renames - 1) / max(count - 1, 1)) for k in range(count)})

    def one(k):
        folder = os.path.join(work, f"result-kill{k:03d}")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(start_folder, folder)
        problems = []
        station_b = Live(Day(krv7), entry, folder, folder + ".b.live")
        if not station_b.wait_for('open "Select Match"', 1):
            station_b.finish()
            return False, f"result kill {k}: station B ended before Select Match\n", "failed"
        a = killed_after(build, krv7, refused, folder, mark, rename=k)
        if a.returncode != -signal.SIGKILL:
            problems.append(f"station A was not killed (exit {a.returncode})")
        open(os.path.join(folder, "go"), "w").close()
        b_code = station_b.finish()
        with open(station_b.live) as f:
            shown = f.read()
        os.remove(os.path.join(folder, "go"))
        r = run([krv7, reopen_script_for(folder, reopen, reopen_told), "--folder", folder])
        if r.returncode != 0:
            problems.append("the next start failed:\n" + r.stderr[-2000:])
        problems += ["integrity: " + f for f in integrity_faults(folder)]
        faults = run([check, folder])
        if faults.returncode != 0:
            problems.append("check_tourney: " + faults.stdout.strip())
        now = (dump(folder, "data"), data_files(folder))
        landed = next((w for w, st in states.items() if st == now), None)
        if b_code == 0:
            told = "B saved its result"
            if landed != "saved":
                problems.append(f"station B saved its result, but the data are {landed or 'half-made'}")
        elif "halt" in shown and "was interrupted" in shown:
            told = "B was told to start again"
            if landed not in ("as before", "restored"):
                problems.append(f"station B was stopped, but the data are {landed or 'half-made'}")
        else:
            told = "B failed"
            problems.append("station B neither saved nor was told what to do:\n" + shown[-2000:])
        if any(".krv7-staging" in f for f in files_of(folder)):
            problems.append("left of a commit")
        ok, text = kill_told(f"stations-result kill after rename {k} of {renames}: {told}; data {landed}", problems,
                             folder, (folder + ".b.live", folder + ".b.live.out"))
        return ok, text, told

    _, recovered, told = run_kills(one, aims, jobs)
    line = (f"stations-result: {recovered} of {len(aims)} kills recovered (a refused restore of {renames} renames; "
            + ", ".join(f"{n} {w}" for w, n in sorted(told.items())) + ")")
    return recovered, len(aims), line


def kill_backups_then_restore(build, work, krv7, script, check, start_folder, kills, jobs):
    """The backup-restore kills (see the top); returns (kills recovered, kills made, its summary)."""
    backup = script(ACTIONS["backup"]["script"])
    restore = script(ACTIONS["restore"]["script"])
    shim = os.path.join(build, "tools", "tournament_day", "libkill_after_rename.so")
    # The commit's renames: each moves a file into or out of the backup's staging folder.
    mark = os.path.join("backup", ".krv7-staging", "")

    def backup_killed_after(rename, folder, log=None):
        env = dict(os.environ, LD_PRELOAD=shim, KRV_RENAME_MARK=mark)
        if rename:
            env["KRV_KILL_AFTER_RENAME"] = str(rename)
        if log:
            env["KRV_RENAMES_LOG"] = log
        return run([krv7, backup, "--folder", folder], env=env)

    # The uninterrupted backup tells how many renames its commit makes, and what each backup
    # restores: the new one, or the old one the folder held before.
    counted = os.path.join(work, "backup-restore-counted")
    shutil.copytree(start_folder, counted)
    log = counted + ".renames"
    r = backup_killed_after(None, counted, log)
    if r.returncode != 0 or not os.path.exists(log):
        sys.exit("backup-restore: the uninterrupted backup failed:\n" + r.stderr[-3000:])
    with open(log) as f:
        renames = len(f.read().splitlines())
    backups = {"new": dump(counted, "backup"), "old": dump(start_folder, "backup")}
    restored = {}
    for which, base in (("new", counted), ("old", start_folder)):
        folder = os.path.join(work, f"backup-restore-{which}")
        shutil.copytree(base, folder)
        r = run([krv7, restore, "--folder", folder])
        if r.returncode != 0:
            sys.exit(f"backup-restore: restoring the {which} backup failed:\n" + r.stderr[-3000:])
        restored[which] = (dump(folder, "data"), data_files(folder))
    count = min(renames, max(kills, 10))
    aims = sorted({round(1 + k * (renames - 1) / max(count - 1, 1)) for k in range(count)})

    def one_kill(after):
        folder = os.path.join(work, f"backup-restore-kill{after:03d}")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(start_folder, folder)
        problems = []
        r = backup_killed_after(after, folder)
        if r.returncode != -signal.SIGKILL:
            problems.append(f"the backup was not killed (exit {r.returncode}):\n" + r.stderr[-2000:])
        data_before, files_before = dump(folder, "data"), data_files(folder)
        r = run([krv7, restore, "--folder", folder])
        landed = None
        if r.returncode == 0:
            for which, (data, files) in restored.items():
                if dump(folder, "data") == data and data_files(folder) == files:
                    landed = f"the {which} backup restored"
            if landed is None:
                problems.append("Restore said it restored, but the data are neither the new backup's nor the old "
                                "one's; files missing: " + str(sorted(restored["new"][1] - data_files(folder))))
            if dump(folder, "backup") not in backups.values():
                problems.append("the backup folder holds neither backup whole")
        elif 'message box "E R R O R"' in r.stderr:
            landed = "Restore refused"
            if dump(folder, "data") != data_before or data_files(folder) != files_before:
                problems.append("Restore refused but changed the data folder")
        else:
            problems.append("Restore failed:\n" + r.stderr[-3000:])
        faults = run([check, folder])
        if faults.returncode != 0:
            problems.append("check_tourney: " + faults.stdout.strip())
        ok, text = kill_told(f"backup-restore kill after rename {after:3d} of {renames}: {landed or 'nothing'}",
                             problems, folder)
        return ok, text, landed or "failed"

    _, recovered, landed = run_kills(one_kill, aims, jobs)
    line = (f"backup-restore: {recovered} of {len(aims)} kills recovered (a commit of {renames} renames; "
            + ", ".join(f"{n} {w}" for w, n in sorted(landed.items())) + ")")
    return recovered, len(aims), line


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("work")
    ap.add_argument("--kills", type=int, default=30, help="kills per action")
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("--actions", default=",".join([*ACTIONS, "backup-restore", *RENAME_ACTIONS, "stations", "stations-result"]))
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    work = os.path.abspath(args.work)
    krv7 = os.path.join(build, "app", "krv7", "krv7-script")
    check = os.path.join(build, "tools", "tournament_day", "check_tourney")
    entries = os.path.join(build, "tools", "tournament_day", "make_day_entries")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    counter = [0]

    def script(lines):
        counter[0] += 1
        path = os.path.join(work, f"script{counter[0]:03d}.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script_text(lines))
        return path

    def krv(path, folder):
        return run([krv7, path, "--folder", folder])

    class Day:  # what kill_test.Live needs of its day
        pass
    day = Day()
    day.krv7 = krv7

    setup = os.path.join(work, "setup")
    os.makedirs(os.path.join(setup, "import"))
    run([entries, "38", os.path.join(setup, "import"), "day"], check=True)
    day_script = os.path.join(work, "day.txt")
    with open(day_script, "w") as f:
        f.write(run([sys.executable, os.path.join(HERE, "make_day_script.py"), entries, "--stop-after", "seeding"],
                    check=True).stdout)
    r = krv(day_script, setup)
    if r.returncode != 0:
        sys.exit("the setup failed:\n" + r.stdout[-3000:] + r.stderr[-2000:])
    # Restore's own start: a backup of the setup, then a second tournament.
    restore_setup = os.path.join(work, "restore-setup")
    shutil.copytree(setup, restore_setup)
    for action in ("backup", "new"):
        r = krv(script(ACTIONS[action]["script"]), restore_setup)
        if r.returncode != 0:
            sys.exit(f"the restore's setup ({action}) failed:\n" + r.stdout[-3000:])
    # The web site's own start: the tournament started and its site written once, so the action
    # killed is the site written again (as after every round of a tournament day).
    web_setup = os.path.join(work, "web-setup")
    shutil.copytree(setup, web_setup)
    r = krv(script(OPEN_FIRST[:-1] + ['', 'frame', '  menu "Publish > Web Site"', 'message "Start Tourney" OK',
                                      'window "Progress ..."', *ACTIONS["web"]["script"][len(OPEN_FIRST) + 1:]]),
            web_setup)
    if r.returncode != 0:
        sys.exit("the web site's setup failed:\n" + r.stdout[-3000:])
    # The result entry's own start: the started tournament of the web site's start, backed up,
    # then a second tournament, so that a restore shows.
    result_setup = os.path.join(work, "result-setup")
    shutil.copytree(web_setup, result_setup)
    for action in ("backup", "new"):
        r = krv(script(ACTIONS[action]["script"]), result_setup)
        if r.returncode != 0:
            sys.exit(f"the result entry's setup ({action}) failed:\n" + r.stdout[-3000:])
    reopen = script([])
    reopen_told = script(['message "N O T I C E" OK'])
    # The exports' own start: an older pair of each kind in export/, shorter than the new one.
    export_setup = os.path.join(work, "export-setup")
    shutil.copytree(setup, export_setup)
    for action in ("export-krv", "export-csv"):
        r = krv(script(RENAME_ACTIONS[action]["script"]), export_setup)
        if r.returncode != 0:
            sys.exit(f"the exports' setup ({action}) failed:\n" + r.stdout[-3000:] + r.stderr[-3000:])
    for name in EXPORT_PAIRS:
        path = os.path.join(export_setup, "export", name)
        if name.endswith("CSV"):
            with open(path) as f:
                kept = f.readlines()[:2]
            with open(path, "w") as f:
                f.writelines(kept)
        else:
            db = sqlite3.connect(path)
            for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE '\\_%' "
                                       "ESCAPE '\\'").fetchall():
                db.execute(f'DELETE FROM "{table}" WHERE rowid > (SELECT min(rowid) + 1 FROM "{table}")')
            db.commit()
            db.close()

    failures = 0
    summary = []
    for action in args.actions.split(","):
        if action in RENAME_ACTIONS:
            recovered, made, line = kill_at_every_rename(
                build, work, krv7, script, check, export_setup if action.startswith("export") else setup, action,
                reopen, reopen_told, args.jobs)
            print(line)
            summary.append(line)
            failures += made - recovered
            continue
        if action == "stations-result":
            recovered, made, line = kill_beside_result(build, work, krv7, script, check, result_setup, reopen,
                                                       reopen_told, args.kills, args.jobs)
            print(line)
            summary.append(line)
            failures += made - recovered
            continue
        if action == "stations":
            recovered, made, line = kill_second_station(build, work, krv7, script, check, restore_setup, reopen,
                                                        reopen_told, args.kills, args.jobs)
            print(line)
            summary.append(line)
            failures += made - recovered
            continue
        if action == "backup-restore":
            recovered, made, line = kill_backups_then_restore(build, work, krv7, script, check,
                                                              restore_setup, args.kills, args.jobs)
            print(line)
            summary.append(line)
            failures += made - recovered
            continue
        a = ACTIONS[action]
        start_folder = {"restore": restore_setup, "web": web_setup}.get(action, setup)
        action_script = script(a["script"])
        reference = os.path.join(work, f"{action}-reference")
        shutil.copytree(start_folder, reference)
        ref = Live(day, action_script, reference, reference + ".live")
        if ref.finish() != 0:
            with open(ref.live + ".out") as said:
                sys.exit(f"{action}: the uninterrupted run failed:\n" + said.read()[-5000:])
        began = [t for t, line in ref.lines if line.strip().startswith(a["start"])]
        ended = [t for t, line in ref.lines if line.strip().startswith(a["end"])]
        if not began or not ended:
            sys.exit(f"{action}: the reference transcript lacks {a['start']!r} or {a['end']!r}")
        took = max(ended[-1] - began[0], 0.001)
        before, after = dump(start_folder), dump(reference)
        files_before, files_after = files_of(start_folder), files_of(reference)
        golden = (math.sqrt(5) - 1) / 2
        aims = []
        for k in range(args.kills):
            if k % 3 == 0:
                aims.append(None)  # at the hand-over
            else:
                aims.append(((k + 1) * golden % 1) * took * 1.1)

        def one_kill(k):
            delay = aims[k]
            folder = os.path.join(work, f"{action}-kill{k:03d}")
            shutil.rmtree(folder, ignore_errors=True)
            shutil.copytree(start_folder, folder)
            child = Live(day, action_script, folder, folder + ".live")
            if not child.wait_for(a["start"], 1):
                child.finish()
                return False, f"{action} kill {k + 1:3d}: the run ended before its aim\n", "missed"
            if delay is None:
                until = time.monotonic() + 10
                while child.child.poll() is None and time.monotonic() < until and not hands_over(folder, *a["hands"]):
                    pass
            else:
                time.sleep(delay)
            child.kill()
            problems = []
            r = krv(reopen_script_for(folder, reopen, reopen_told), folder)
            if r.returncode != 0:
                problems.append("opening the folder again failed:\n" + r.stdout[-2000:])
            faults = run([check, folder])
            if faults.returncode != 0:
                problems.append("check_tourney: " + faults.stdout.strip())
            # A backup's own folder is made whole by the next backup into it, and a web site is
            # page by page: what must be whole at once is the data folder.
            if action == "web":
                landed = "pages as written"
            elif dump(folder, "data") == dump(start_folder, "data") and (
                    action == "backup" or dump(folder) == before):
                landed = "before"
            elif dump(folder, "data") == dump(reference, "data") and (
                    action == "backup" or dump(folder) == after):
                landed = "after"
            else:
                landed = "half-made"
                problems.append("the data are neither as before the action nor as after it")
            if landed == "after" and action in ("new", "copy", "restore") and files_of(folder) != files_after:
                problems.append("files differ from the uninterrupted run's: " +
                                str(sorted(files_of(folder) ^ files_after)))
            again = krv(action_script, folder)
            if again.returncode != 0:
                problems.append("the action run again failed:\n" + again.stdout[-3000:])
            elif landed == "before" or action not in ("new", "copy"):
                # Writing the site again writes the win percentages again: only their revision
                # counters differ, so the site is compared by its pages.
                if dump(folder, "web" if action == "web" else None) != dump(reference, "web" if action == "web" else None):
                    problems.append("after the action ran again the data differ from the uninterrupted run's")
                if files_of(folder) != files_after:
                    problems.append("files differ from the uninterrupted run's: " +
                                    str(sorted(files_of(folder) ^ files_after)))
            how = "at the hand-over" if delay is None else f"+{delay * 1000:.1f} ms"
            ok, text = kill_told(f"{action} kill {k + 1:3d} ({how}): data {landed}", problems, folder,
                                 (folder + ".live", folder + ".live.out"))
            return ok, text, landed

        _, recovered, landed = run_kills(one_kill, range(len(aims)), args.jobs)
        line = (f"{action}: {recovered} of {len(aims)} kills recovered (uninterrupted {took * 1000:.0f} ms; "
                + ", ".join(f"{n} {w}" for w, n in sorted(landed.items())) + ")")
        print(line)
        summary.append(line)
        failures += len(aims) - recovered
    print("\n".join(summary))
    if failures == 0:
        shutil.rmtree(work)
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
