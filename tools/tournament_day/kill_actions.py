#!/usr/bin/env python3
"""The kill test of the actions that make or replace whole files: New Tourney, Change Formats'
copy, Backup, Restore and the web site, each killed with SIGKILL at points spread over it.

    kill_actions.py BUILD_DIR WORK_DIR [--kills N] [--jobs J]
                    [--actions new,copy,backup,restore,web,backup-restore]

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
it got, and check_tourney finds nothing wrong. Exits 0 when every kill recovered.
"""
import argparse
import concurrent.futures
import math
import os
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
        text = (f"backup-restore kill after rename {after:3d} of {renames}: {landed or 'nothing'}; "
                f"{'recovered' if not problems else 'FAILED'}\n")
        for p in problems:
            text += "    " + p.replace("\n", "\n    ") + "\n"
        if not problems:
            shutil.rmtree(folder)
        return not problems, text, landed or "failed"

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        outcomes = list(pool.map(one_kill, aims))
    landed = {}
    for ok, text, where in outcomes:
        sys.stdout.write(text)
        landed[where] = landed.get(where, 0) + 1
    recovered = sum(ok for ok, _, _ in outcomes)
    line = (f"backup-restore: {recovered} of {len(aims)} kills recovered (a commit of {renames} renames; "
            + ", ".join(f"{n} {w}" for w, n in sorted(landed.items())) + ")")
    return recovered, len(aims), line


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("work")
    ap.add_argument("--kills", type=int, default=30, help="kills per action")
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("--actions", default=",".join([*ACTIONS, "backup-restore"]))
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
    reopen = script([])

    failures = 0
    summary = []
    for action in args.actions.split(","):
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
            r = krv(reopen, folder)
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
            text = (f"{action} kill {k + 1:3d} ({how}): data {landed}; "
                    f"{'recovered' if not problems else 'FAILED'}\n")
            for p in problems:
                text += "    " + p.replace("\n", "\n    ") + "\n"
            if not problems:
                shutil.rmtree(folder)
                for left in (folder + ".live", folder + ".live.out"):
                    if os.path.exists(left):
                        os.remove(left)
            return not problems, text, landed

        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            outcomes = list(pool.map(one_kill, range(len(aims))))
        recovered = 0
        landed = {}
        for ok, text, where in outcomes:
            sys.stdout.write(text)
            recovered += ok
            landed[where] = landed.get(where, 0) + 1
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
