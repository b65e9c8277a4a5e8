#!/usr/bin/env python3
"""The kill test of the tournament day: result entry killed with SIGKILL, recovered, continued.

    kill_test.py BUILD_DIR WORK_DIR [--kills N] [--jobs J]

The day's setup (import, entries, seeding) runs once. An uninterrupted run then enters every
result; each of N more runs starts from the same setup, is killed at a point spread over result
entry, and is checked: SQLite's integrity check of every data file and the tournament's
invariants (check_tourney, which opens the files through the program's own file layer first),
then the results are continued from the first one the files do not hold, and the final data
files must equal the uninterrupted run's, row for row. Exits 0 when every kill recovered.
"""
import argparse
import concurrent.futures
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def dump(folder):
    """Every row of every data file, in record order."""
    rows = {}
    data = os.path.join(folder, "data")
    for name in sorted(os.listdir(data)):
        if not name.upper().endswith(".TPS"):
            continue
        db = sqlite3.connect(os.path.join(data, name))
        for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"):
            rows[(name, table)] = db.execute(f'SELECT * FROM "{table}" ORDER BY rowid').fetchall()
        db.close()
    return rows


def state(folder):
    """The results entered from the queue (not bye matches) and whether the tournament started."""
    db = sqlite3.connect(os.path.join(folder, "data", "rtl001.TPS"))
    entered = db.execute("SELECT count(*) FROM Results WHERE WRESTLED = 1 AND BYEMATCH = 0").fetchone()[0]
    db.close()
    db = sqlite3.connect(os.path.join(folder, "data", "misc.TPS"))
    status = db.execute("SELECT STATUS FROM Misc WHERE TOURNEYNUM = 1").fetchone()[0]
    db.close()
    return entered, status >= 3


def script(build, path, *options):
    text = run([sys.executable, os.path.join(HERE, "make_day_script.py"),
                os.path.join(build, "tools", "tournament_day", "make_day_entries"), *options],
               check=True).stdout
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("work")
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--jobs", type=int, default=1, help="kills run side by side")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    work = os.path.abspath(args.work)
    krv7 = os.path.join(build, "app", "krv7", "krv7-script")
    check = os.path.join(build, "tools", "tournament_day", "check_tourney")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    setup = os.path.join(work, "setup")
    os.makedirs(os.path.join(setup, "import"))
    run([os.path.join(build, "tools", "tournament_day", "make_day_entries"), "38", os.path.join(setup, "import"), "day"],
        check=True)
    r = run([krv7, script(build, os.path.join(work, "setup.txt"), "--stop-after", "seeding"), "--folder", setup])
    if r.returncode != 0:
        sys.exit("the setup failed:\n" + r.stdout + r.stderr)

    whole = script(build, os.path.join(work, "results.txt"), "--results-from", "1")
    reference = os.path.join(work, "reference")
    shutil.copytree(setup, reference)
    began = time.monotonic()
    r = run([krv7, whole, "--folder", reference])
    took = time.monotonic() - began
    if r.returncode != 0:
        sys.exit("the uninterrupted run failed:\n" + r.stdout + r.stderr)
    expected = dump(reference)
    total, _ = state(reference)
    print(f"uninterrupted result entry: {took:.1f} s")

    def one_kill(k):
        folder = os.path.join(work, f"kill{k:03d}")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(setup, folder)
        child = subprocess.Popen([krv7, whole, "--folder", folder], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        time.sleep(took * (k + 0.5) / args.kills)
        child.send_signal(signal.SIGKILL)
        child.wait()
        faults = run([check, folder])
        entered, started = state(folder)
        if entered < total:
            more = script(build, os.path.join(work, f"kill{k:03d}.txt"), "--results-from", str(entered + 1),
                          *([] if not started else ["--started"]))
            cont = run([krv7, more, "--folder", folder])
        else:
            # Killed after the last result: there is nothing left to enter.
            cont = subprocess.CompletedProcess([], 0, "", "")
        same = cont.returncode == 0 and dump(folder) == expected
        ok = faults.returncode == 0 and same
        text = (f"kill {k + 1:3d}: {entered:4d} results held, check {'ok' if faults.returncode == 0 else 'FAILED'}, "
                f"continued {'ok' if cont.returncode == 0 else 'FAILED'}, final data {'identical' if same else 'DIFFERENT'}\n")
        if faults.returncode != 0:
            text += faults.stdout
        if cont.returncode != 0:
            text += cont.stdout[-3000:] + cont.stderr[-2000:]
        if ok:
            shutil.rmtree(folder)
        return ok, text

    # Kills run side by side: each child is timed from its own start.
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        outcomes = list(pool.map(one_kill, range(args.kills)))
    recovered = 0
    for ok, text in outcomes:
        sys.stdout.write(text)
        recovered += ok
    print(f"{recovered} of {args.kills} kills recovered with identical final data")
    if recovered == args.kills:
        shutil.rmtree(work)
    return 0 if recovered == args.kills else 1


if __name__ == "__main__":
    sys.exit(main())
