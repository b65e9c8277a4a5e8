#!/usr/bin/env python3
"""The kill test of the tournament day: the program killed with SIGKILL while it enters results,
changes them and restarts a weight class; each folder recovered, checked and continued.

    kill_test.py BUILD_DIR WORK_DIR [--kills N] [--jobs J] [--check-each] [--moved M]

The day's setup (import, entries, seeding) runs once. Then the day's phases (make_day_script.py
--phases: results, three changes, a restart, the restarted class's results) run:
- once uninterrupted, the reference, its live transcript timed line by line;
- once phase by phase, each from the state the one before left, to know the data between
  phases (and its end must be the reference's), the invariants checked after each phase, or
  with --check-each after every result, with who wrestled each bout kept from check to check
  (check_tourney --pairings, naming the class the restart erased);
- N times killed: a tenth of the kills while a result is changed, a tenth while the weight
  class is restarted, the rest spread over the results. A kill is aimed by the live transcript
  (krv7-script --live): after the chosen form or message shows, a delay drawn from the step's
  time in the reference run.
After each kill: SQLite's integrity check of every data file and the tournament's invariants
(check_tourney); a change or a restart left the data as before it or as after it, nothing
between; everything acknowledged on screen (a result form closed by OK, a change form closed,
the restart's closing message) is in the files; then the day is continued from the first
result or phase the files do not hold, its start leaves no super-journal behind, and the final
data must equal the reference's, row for row.

--moved M: besides, M kill points spread over the file steps of one result's commit over
several files, and M over the restart's (from the making of its super-journal to the removal of its journals; the program
loads kill_at_file_step, which kills it right before the chosen step), each killed twice: once
with its folder then moved elsewhere, once with it copied whole and the old folder started
first. The program is started at the new place before anything else reads the files, then each
is judged and continued as above. Exits 0 when every kill recovered.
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
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# The lines of the live transcript that the kill test reads (compared without their indent).
RESULT_FORM = 'open "Enter Match Results"'
RESULT_DONE = 'close "Enter Match Results"'
CHANGE_FORM = 'open "Change Results"'
CHANGE_DONE = 'close "Change Results"'
RESTART_ASKED = 'message "Reset Tourney"'
RESTARTED = "145"  # the weight class the day restarts (make_day_script.py)
RESTART_DONE = f'message "{RESTARTED} Reset"'
# Each phase opens one of these from the frame: its line, two blanks in, starts the phase.
PHASE_WINDOWS = ('  open "Select Match"', '  open "Change Result"', '  open "Restart Tourney ..."')
START_ASKED = '  message "Start Tourney"'
# The moved kills aim at the commit of the day that makes this super-journal (a result's save),
# and at the restart's.
MOVED_COMMIT = 5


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
    """The results entered from the queue (not bye matches) and whether the tournament is started."""
    db = sqlite3.connect(os.path.join(folder, "data", "rtl001.TPS"))
    entered = db.execute("SELECT count(*) FROM Results WHERE WRESTLED = 1 AND BYEMATCH = 0").fetchone()[0]
    db.close()
    db = sqlite3.connect(os.path.join(folder, "data", "misc.TPS"))
    status = db.execute("SELECT STATUS FROM Misc WHERE TOURNEYNUM = 1").fetchone()[0]
    db.close()
    return entered, status >= 3


class Day:
    def __init__(self, build, work):
        self.build = build
        self.work = work
        self.krv7 = os.path.join(build, "app", "krv7", "krv7-script")
        self.entries = os.path.join(build, "tools", "tournament_day", "make_day_entries")
        self.phases = [line.split() for line in self.make_script("--phases").splitlines()]
        self.scripts = 0
        self.lock = threading.Lock()

    def make_script(self, *options):
        return run([sys.executable, os.path.join(HERE, "make_day_script.py"), self.entries, *options],
                   check=True).stdout

    def script(self, *options):
        with self.lock:
            self.scripts += 1
            path = os.path.join(self.work, f"script{self.scripts:03d}.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.make_script(*options))
        return path

    def resume(self, phase, result=0, started=False):
        """The day from phase `phase` (at result `result` of a results phase) to its end."""
        return self.script("--from-phase", str(phase), *(["--results-from", str(result)] if result else []),
                           *(["--started"] if started else []))


class Live:
    """A run of krv7-script whose live transcript is read as it grows, each line timed."""

    def __init__(self, day, script, folder, live, env=None):
        self.live = live
        self.lines = []  # (seconds since the start, the line without its newline)
        # What the run says (its failure, if any) goes beside the live transcript.
        with open(live + ".out", "w") as said:
            self.child = subprocess.Popen([day.krv7, script, "--folder", folder, "--live", live],
                                          stdout=said, stderr=subprocess.STDOUT, env=env)
        self.began = time.monotonic()
        self.partial = ""
        self.fd = None

    def poll(self):
        """Reads what was added; false once the child has ended and everything is read."""
        ended = self.child.poll() is not None
        if self.fd is None:
            try:
                self.fd = os.open(self.live, os.O_RDONLY)
            except FileNotFoundError:
                return not ended
        now = time.monotonic() - self.began
        while True:
            chunk = os.read(self.fd, 1 << 16)
            if not chunk:
                break
            text = self.partial + chunk.decode("utf-8", "replace")
            *whole, self.partial = text.split("\n")
            self.lines.extend((now, line) for line in whole)
        return not ended

    def wait_for(self, line, count):
        """Waits until `line` has shown `count` times; false when the run ended first."""
        seen = 0
        read = 0
        while True:
            alive = self.poll()
            for _, text in self.lines[read:]:
                if text.strip() == line or text.strip().startswith(line + " "):
                    seen += 1
                    if seen == count:
                        return True
            read = len(self.lines)
            if not alive:
                return False
            time.sleep(0.0005)

    def wait_for_journal(self, folder):
        """Waits until a data file's rollback journal shows, that is, a transaction is writing;
        false when the run ended first. No time limit: a busy machine only makes the wait longer."""
        data = os.path.join(folder, "data")
        while self.child.poll() is None:
            if any(name.endswith("-journal") for name in os.listdir(data)):
                return True
        return False

    def finish(self):
        while self.poll():
            time.sleep(0.001)
        if self.fd is not None:
            os.close(self.fd)
        return self.child.returncode

    def kill(self):
        self.child.send_signal(signal.SIGKILL)
        self.child.wait()
        self.poll()
        if self.fd is not None:
            os.close(self.fd)


def times_of(lines, line):
    return [t for t, text in lines if text.strip() == line or text.strip().startswith(line + " ")]


def phase_of(lines):
    """The phase the run was in (-1 before the first) and the lines since it began."""
    # A results phase that starts the tournament asks first, before its window opens.
    starts = []
    asked = False
    for i, (_, text) in enumerate(lines):
        if text.startswith(START_ASKED):
            starts.append(i)
            asked = True
        elif text.startswith(PHASE_WINDOWS):
            if not (asked and text.startswith(PHASE_WINDOWS[0])):
                starts.append(i)
            asked = False
    if not starts:
        return -1, []
    return len(starts) - 1, [text.strip() for _, text in lines[starts[-1]:]]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("work")
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--jobs", type=int, default=1, help="kills run side by side")
    ap.add_argument("--check-each", action="store_true",
                    help="check the invariants after every result of the phase-by-phase run (each result a run)")
    ap.add_argument("--moved", type=int, default=0,
                    help="kill points over one result's commit, each killed with the folder moved and copied")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    work = os.path.abspath(args.work)
    check = os.path.join(build, "tools", "tournament_day", "check_tourney")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    day = Day(build, work)

    setup = os.path.join(work, "setup")
    os.makedirs(os.path.join(setup, "import"))
    run([day.entries, "38", os.path.join(setup, "import"), "day"], check=True)
    r = run([day.krv7, day.script("--stop-after", "seeding"), "--folder", setup])
    if r.returncode != 0:
        sys.exit("the setup failed:\n" + r.stdout + r.stderr)

    # The reference: the whole day in one run, timed line by line.
    reference = os.path.join(work, "reference")
    shutil.copytree(setup, reference)
    whole = day.resume(0)
    ref = Live(day, whole, reference, os.path.join(work, "reference.live"))
    if ref.finish() != 0:
        with open(ref.live + ".out") as said:
            sys.exit("the uninterrupted run failed:\n" + said.read()[-5000:])
    expected = dump(reference)
    took = ref.lines[-1][0] if ref.lines else 0
    forms = times_of(ref.lines, RESULT_FORM)
    step = sorted(b - a for a, b in zip(forms, forms[1:]))[len(forms) // 2]
    changes = [b - a for a, b in zip(times_of(ref.lines, CHANGE_FORM), times_of(ref.lines, CHANGE_DONE))]
    restart = times_of(ref.lines, RESTART_DONE)[0] - times_of(ref.lines, RESTART_ASKED)[0]
    print(f"uninterrupted day: {took:.1f} s, {len(forms)} results (median {step * 1000:.1f} ms from form to form), "
          f"changes {', '.join(f'{c * 1000:.1f}' for c in changes)} ms, restart {restart * 1000:.1f} ms")

    # The data between phases: each phase run alone from the state the one before left.
    bounds = [dump(setup)]
    held = [state(setup)[0]]
    chain = os.path.join(work, "chain")
    shutil.copytree(setup, chain)
    checks = 0
    # Who wrestled each bout, kept from check to check: a result gone or moved shows, but for
    # those of the class the restart phase erased on purpose.
    pairs = os.path.join(work, "chain.pairs")
    for i, ph in enumerate(day.phases):
        # 0: the whole phase in one run; otherwise that one result.
        steps = [0]
        if args.check_each and ph[0] == "results":
            steps = range(int(ph[1]), int(ph[2]) + 1)
        for n in steps:
            _, started = state(chain)
            options = ["--from-phase", str(i), "--only-phase", *(["--started"] if started else [])]
            if n:
                options += ["--results-from", str(n), "--results-to", str(n)]
            r = run([day.krv7, day.script(*options), "--folder", chain])
            if r.returncode != 0:
                sys.exit(f"phase {i} ({' '.join(ph)}) run alone failed:\n" + r.stdout[-3000:] + r.stderr[-2000:])
            told = ["--restarted", RESTARTED] if ph[0] == "restart" else []
            faults = run([check, chain, "--pairings", pairs, *told])
            checks += 1
            if faults.returncode != 0:
                sys.exit(f"after phase {i} ({' '.join(ph)}){f', result {n}' if n else ''}:\n" + faults.stdout)
        bounds.append(dump(chain))
        held.append(state(chain)[0])
    if bounds[-1] != expected:
        sys.exit("the day run phase by phase ends with other data than the uninterrupted run")
    print(f"the day run phase by phase: the invariants held at {checks} checks, the end is the uninterrupted run's")
    shutil.rmtree(chain)

    # Where the kills aim: (the line, its count, the delay after it, what it is). Half of the
    # kills aimed at a change or the restart wait, after the line, for the transaction's journal
    # to show and kill inside it; the others are spread over the step's time.
    changes_killed = max(1, round(args.kills / 10))
    restarts_killed = max(1, round(args.kills / 10))
    results_killed = max(0, args.kills - changes_killed - restarts_killed)
    aims = []
    golden = (math.sqrt(5) - 1) / 2
    for k in range(results_killed):
        n = 1 + int((k + 0.5) * len(forms) / results_killed)
        aims.append((RESULT_FORM, n, ((k + 1) * golden % 1) * step, f"result {n}"))
    for j in range(changes_killed):
        c, turn = j % len(changes), j // len(changes)  # each change in turn, inside and timed by turns
        timed = math.ceil(changes_killed / len(changes) / 2)
        delay = None if turn % 2 == 0 else (turn // 2 + 0.5) / timed * changes[c]
        aims.append((CHANGE_FORM, c + 1, delay, f"change {c + 1}"))
    for j in range(restarts_killed):
        delay = None if j % 2 == 0 else (j // 2 + 0.5) / math.ceil(restarts_killed / 2) * restart
        aims.append((RESTART_ASKED, 1, delay, "the restart"))

    def one_kill(k):
        line, count, delay, aim = aims[k]
        folder = os.path.join(work, f"kill{k:03d}")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(setup, folder)
        child = Live(day, whole, folder, os.path.join(work, f"kill{k:03d}.live"))
        if not child.wait_for(line, count) or (delay is None and not child.wait_for_journal(folder)):
            child.finish()
            return False, f"kill {k + 1:3d} ({aim}): the run ended before its aim\n", (aim.split()[0], "missed")
        if delay:
            time.sleep(delay)
        child.kill()
        how = "in its transaction" if delay is None else f"+{delay * 1000:.1f} ms"
        ok, text, landed = judged(k, folder, child, aim, how, [])
        if ok:
            shutil.rmtree(folder)
            for left in (f"kill{k:03d}.live", f"kill{k:03d}.live.out"):
                os.remove(os.path.join(work, left))
        return ok, text, landed

    def judged(k, folder, child, aim, how, problems):
        """The folder after a kill: checked, then the day continued from where it stopped."""
        faults = run([check, folder])
        if faults.returncode != 0:
            problems.append("check_tourney: " + faults.stdout.strip())
        data = dump(folder)
        entered, started = state(folder)
        p, since = phase_of(child.lines)
        kind = day.phases[p][0] if p >= 0 else ""
        before = bounds[p]  # the data before phase p (bounds[0] is the setup's)
        after = bounds[p + 1] if p >= 0 else bounds[0]
        if p < 0 or data == after:
            landed, resume, result = "phase done" if p >= 0 else "before the day", p + 1, 0
            where_landed = "after its phase's last commit" if p >= 0 else "before the day"
        elif kind == "results":
            first, last = int(day.phases[p][1]), int(day.phases[p][2])
            got = entered - held[p]
            acked = since.count(RESULT_DONE)
            landed, resume, result = f"{got} of its results held, {acked} acknowledged", p, first + got
            where_landed = ("in a results phase, a result committed and not yet acknowledged" if got == acked + 1 else
                            "in a results phase, every result held acknowledged")
            if not acked <= got <= acked + 1 or got > last - first + 1:
                problems.append(f"{acked} results acknowledged on screen, {got} held in the files")
        elif data == before:
            landed, resume, result = "data as before", p, 0
            where_landed = "before its commit"
            if (kind.startswith("change") and CHANGE_DONE in since) or (
                    kind == "restart" and any(s.startswith(RESTART_DONE) for s in since)):
                problems.append(f"the {kind} was acknowledged on screen but is not in the files")
        else:
            problems.append(f"the {kind} left the data neither as before it nor as after it")
            landed, resume, result = "data half-written", None, 0
            where_landed = "half-written"

        same = False
        if resume is not None:
            if resume < len(day.phases):
                cont = run([day.krv7, day.resume(resume, result, started), "--folder", folder])
                if cont.returncode != 0:
                    problems.append("continuing failed:\n" + cont.stdout[-3000:] + cont.stderr[-2000:])
                # Its start removed what the kill left, a super-journal no journal names any more too.
                stale = sorted(n for n in os.listdir(os.path.join(folder, "data")) if "-mj" in n)
                if stale:
                    problems.append("super-journals left after a start: " + ", ".join(stale))
            same = dump(folder) == expected
            if not same:
                problems.append("the final data differ from the uninterrupted run's")
        where = f"phase {p} ({' '.join(day.phases[p])})" if p >= 0 else "before the day"
        text = (f"kill {k + 1:3d} ({aim}, {how}): in {where}, {landed}; "
                f"{'recovered, final data identical' if not problems else 'FAILED'}\n")
        for problem in problems:
            text += "    " + problem.replace("\n", "\n    ") + "\n"
        if aim.startswith(("moved", "copied")):  # "moved at step 7 of 46 of a result's commit"
            return not problems, text, (aim.split(" of ", 2)[2].split(" ", 1)[1] + f" ({aim.split()[0]})",
                                        where_landed)
        return not problems, text, (aim.split()[0] if aim.startswith(("result", "change")) else "restart",
                                    where_landed)

    # The moved folder: one result's commit over several files, killed right before chosen
    # steps; the folder then moved elsewhere, or copied whole and the old one started first.
    shim = os.path.join(build, "tools", "tournament_day", "libkill_at_file_step.so")
    mark = os.sep + "data" + os.sep
    start = os.path.join(work, "start.txt")
    with open(start, "w") as f:
        f.write('frame\n  menu "File > Exit"\n')
    moved_aims = []  # (the commit's number in the day, the step, the commit's steps, what it is)
    if args.moved:
        counted = os.path.join(work, "moved-counted")
        shutil.copytree(setup, counted)
        log = counted + ".steps"
        env = dict(os.environ, LD_PRELOAD=shim, KRV_STEP_MARK=mark, KRV_KILL_COMMIT="1", KRV_STEPS_LOG=log)
        if run([day.krv7, whole, "--folder", counted], env=env).returncode != 0 or not os.path.exists(log):
            sys.exit("the counted run of the moved kills failed")
        with open(log) as f:
            counted_steps = [line.rstrip("\n").split("\t") for line in f]
        # Each commit from the making of its super-journal to the removal of its journals after
        # that of its super-journal.
        commits = []  # (its super-journal, its steps)
        for _, what, name in counted_steps:
            if "-mj" in name and (not commits or commits[-1][0] != name) and what == "write" and \
                    not any(c[0] == name for c in commits):
                commits.append((name, []))
            if commits:
                commits[-1][1].append((what, name))

        def commit_steps(c):
            taken = commits[c - 1][1]
            end = next(i for i, (what, name) in enumerate(taken) if what == "remove" and "-mj" in name)
            while end + 1 < len(taken) and taken[end + 1][0] == "remove" and taken[end + 1][1].endswith("-journal"):
                end += 1
            return end + 1

        # A result's save (Results and xRef) and the restart (its first file the teams').
        restart = 1 + next(i for i, (name, _) in enumerate(commits) if os.path.basename(name).startswith("tm"))
        for c, what in ((MOVED_COMMIT, "a result's commit"), (restart, "the restart's commit")):
            steps = commit_steps(c)
            for point in sorted({round(1 + i * (steps - 1) / max(args.moved - 1, 1)) for i in range(args.moved)}):
                moved_aims.append((c, point, steps, what))
        shutil.rmtree(counted)
        os.remove(log)

    def one_moved_kill(k):
        (commit, point, steps, what), carried = moved_aims[k // 2], ("moved", "copied")[k % 2]
        n = len(aims) + k
        base = os.path.join(work, f"kill{n:03d}")
        laptop, stick = os.path.join(base, "laptop"), os.path.join(base, "stick")
        shutil.rmtree(base, ignore_errors=True)
        shutil.copytree(setup, laptop)
        env = dict(os.environ, LD_PRELOAD=shim, KRV_STEP_MARK=mark, KRV_KILL_COMMIT=str(commit),
                   KRV_KILL_AT_STEP=str(point))
        child = Live(day, whole, laptop, os.path.join(work, f"kill{n:03d}.live"), env=env)
        code = child.finish()
        problems = []
        if code != -signal.SIGKILL:
            problems.append(f"the run was not killed (exit {code})")
        if carried == "moved":
            os.rename(laptop, stick)
        else:
            shutil.copytree(laptop, stick, symlinks=True)
            # The old folder first: its own start removes the super-journal the copy's journals name.
            r = run([day.krv7, start, "--folder", laptop])
            faults = run([check, laptop])
            if r.returncode != 0 or faults.returncode != 0:
                problems.append("the old folder's start: " + r.stdout[-2000:] + r.stderr[-2000:] + faults.stdout)
        r = run([day.krv7, start, "--folder", stick])
        if r.returncode != 0:
            problems.append("the start at the new place failed:\n" + r.stdout[-2000:] + r.stderr[-2000:])
        for name in sorted(os.listdir(os.path.join(stick, "data"))):
            if name.upper().endswith(".TPS"):
                db = sqlite3.connect(os.path.join(stick, "data", name))
                verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
                db.close()
                if verdict != "ok":
                    problems.append(f"integrity_check of {name}: {verdict}")
        ok, text, landed = judged(n, stick, child, f"{carried} at step {point} of {steps} of {what}",
                                  "its folder " + ("moved" if carried == "moved" else "copied, the old one started first"),
                                  problems)
        if ok:
            shutil.rmtree(base)
            for left in (f"kill{n:03d}.live", f"kill{n:03d}.live.out"):
                os.remove(os.path.join(work, left))
        return ok, text, landed

    # Kills run side by side: each is aimed by its own run's transcript.
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        outcomes = list(pool.map(one_kill, range(len(aims))))
        outcomes += list(pool.map(one_moved_kill, range(2 * len(moved_aims))))
    recovered = 0
    for ok, text, _ in outcomes:
        sys.stdout.write(text)
        recovered += ok
    print(f"{recovered} of {len(outcomes)} kills recovered with identical final data "
          f"({results_killed} during results, {changes_killed} during changes, {restarts_killed} during the restart, "
          f"{2 * len(moved_aims)} at file steps of commits, the folder moved or copied)")
    moved = {}
    for _, _, steps, what in moved_aims:
        moved.setdefault((what, steps), 0)
        moved[(what, steps)] += 1
    for (what, steps), n in moved.items():
        print(f"{what}: {n} of its {steps} file steps killed, each with the folder moved and copied")
    landed = {}
    for _, _, (aim, where) in outcomes:
        landed.setdefault(aim, {}).setdefault(where, 0)
        landed[aim][where] += 1
    for aim, counts in sorted(landed.items()):
        print(f"kills aimed at a {aim}: " + ", ".join(f"{n} {where}" for where, n in sorted(counts.items())))
    if recovered == len(outcomes):
        shutil.rmtree(work)
    return 0 if recovered == len(outcomes) else 1


if __name__ == "__main__":
    sys.exit(main())
