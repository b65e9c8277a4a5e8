#!/usr/bin/env python3
"""The fault test: a full or failing disk at each file step of an action, the data judged after
the run and after the next start.

    fault_test.py BUILD_DIR WORK_DIR [--actions a,b,...] [--sample N] [--full] [--kinds k,...] [--jobs J]

Each action of the power-cut test (saving_actions.py: krv7's and the roster program's) runs
once with kill_at_file_step loaded to count its file steps in the program folder (a write, a sync, a truncation; a file or folder made, a link, a
rename, a removal). Then it runs again for chosen steps, each with that step failing with ENOSPC
or EIO, once or from that step on. Each faulted run must end without a crash and tell the truth:
the action told done (its acknowledgement shown) or a failure message the uninterrupted run never
showed, naming no system error but the disk's, and saying that the work stands when it is whole.
Once told done with no message after, the files as the run left them must already be the
whole after. Then the program starts again on the folder, unfaulted: SQLite's integrity check of
every keyed file, check_tourney, and every row must be the whole after when the action was told
done, else the whole before or the whole after (or what an action that saves in steps leaves
after a step).

--sample N: N steps per action and fault (spread over the steps, each fault's own spread shifted);
--full: every step; --kinds: only the steps of these kinds (create,mkdir,link,rename,remove,...).
Exits 0 when every faulted run held.
"""
import concurrent.futures
import errno as errnos
import os
import shutil
import sys

from kill_test import run
from saving_actions import (JUDGED, SAVING_ACTIONS, STAGING, ActionRuns, arguments, begin, check_faults,
                            differences, integrity_faults)

FAULTS = [(errno, mode) for errno in ("ENOSPC", "EIO") for mode in ("once", "onward")]
# What kill_at_file_step counts as a step, by the name its log gives it.
STEP_KINDS = ("write", "sync", "truncate", "create", "mkdir", "link", "rename", "remove", "rmdir")
ACK_OF = {name: action["ack"] for name, action in SAVING_ACTIONS.items()}
# How a message says that the action's work stands though something after it failed (a folder's
# sync): one that fails while its work is whole must say so, never only that it failed.
STANDS = ("is stored in", "is in place", "is deleted")
# The captions of a read's failure: what it tells is that a read failed, never that a save did.
READ_FAILURES = ('message "View Open Error"', 'message "Record Retrieval Error"')


def lines_of(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return [line.strip() for line in f]
    except FileNotFoundError:
        return []


def ack_lines(lines, ack):
    return [line for line in lines if line == ack or line.startswith(ack + " ")]


def told_done(lines, ack_line):
    """The uncut run's acknowledgement shown before any message the run left unanswered (after
    which the runner closes the windows itself)."""
    stop = next((i for i, line in enumerate(lines) if line.endswith("-> no answer")), len(lines))
    return ack_line in lines[:stop]


def messages(lines):
    return {line for line in lines if line.startswith("message ")}


def foreign_errors(failed, injected):
    """The system errors the messages name that the disk never gave (a call after the failing
    one read back, such as "No such file or directory")."""
    own = os.strerror(getattr(errnos, injected))
    others = {os.strerror(n) for n in range(1, 134)} - {own}
    return sorted({other for message in failed for other in others if other in message})


class FaultTest(ActionRuns):
    def faulted_run(self, name, folder, at, errno, mode, steps_log=None):
        """The action run with its step `at` failing; (the run, its live transcript's lines)."""
        live = folder + ".live"
        env = dict(os.environ, LD_PRELOAD=self.faulter, KRV_STEP_MARK=os.path.realpath(folder) + os.sep,
                   KRV_FAULT_AT_STEP=str(at), KRV_FAULT_ERRNO=errno, KRV_FAULT_MODE=mode)
        if steps_log:
            env["KRV_STEPS_LOG"] = steps_log
        r = run([self.program(name), self.scripts[name], "--folder", folder, "--live", live], env=env)
        return r, lines_of(live)


class Reference:
    """The action's uninterrupted run: its steps, its messages, the whole before and after."""

    def __init__(self, t, name, setup):
        self.name = name
        self.setup = setup
        folder = os.path.join(t.work, "ref-" + name)
        shutil.copytree(setup, folder)
        self.before = t.dump(folder, name)
        log = folder + ".steps"
        # Step 0 never comes: the steps are counted and none fails.
        r, lines = t.faulted_run(name, folder, 0, "EIO", "once", log)
        acks = ack_lines(lines, ACK_OF[name])
        if r.returncode != 0 or not acks:
            sys.exit(f"{name}: the uncut run failed:\n" + r.stdout[-3000:] + r.stderr[-3000:])
        self.ack = acks[-1]  # a failure may be told under the same caption
        self.messages = messages(lines)
        self.kinds = [line.split("\t")[1] for line in lines_of(log)]
        self.steps = len(self.kinds)
        if t.reopen(folder, name).returncode != 0:
            sys.exit(f"{name}: the start after the uncut run failed")
        self.after = t.dump(folder, name)
        self.middles = t.middles(name, setup)
        if self.after == self.before or not self.steps:
            sys.exit(f"{name}: the action changed nothing")


def judge(t, ref, at, errno, mode):
    folder = os.path.join(t.work, f"{ref.name}-{at}-{errno}-{mode}")
    shutil.copytree(ref.setup, folder)
    r, lines = t.faulted_run(ref.name, folder, at, errno, mode)
    faults = []
    out = r.stdout + r.stderr
    if r.returncode not in (0, 1) or "Sanitizer" in out or "runtime error" in out:
        faults.append(f"crashed (exit {r.returncode}): " + out[-1500:])
    done = told_done(lines, ref.ack)
    failed = sorted(messages(lines) - ref.messages)
    if not done and not failed:
        faults.append("neither told done nor told it failed: " + " | ".join(lines[-6:]))
    if wrong := foreign_errors(failed, errno):
        faults.append(f"a message names what the disk never said ({', '.join(wrong)}): " + "; ".join(failed)[:600])
    # As the run left it (SQLite alone rolling back what a journal holds).
    seen = folder + ".as-left"
    shutil.copytree(folder, seen)
    left = t.dump(seen, ref.name)
    # A commit list left behind: the old files wait in its staging folder, and the next start
    # finishes the move or puts them back, so what the folder shows now is not what it holds.
    moving = any(os.path.exists(os.path.join(seen, sub, STAGING, "committing")) for sub in JUDGED)
    shutil.rmtree(seen)
    if done and not failed and left != ref.after:
        # A message after the acknowledgement (New Tourney's files moved in by the next start)
        # defers the whole after to that start.
        faults.append("told done, but the files it left are not the whole after; differ in " +
                      ", ".join(differences(left, ref.after)[:6]))
    # A read that failed after the save (the list shown again, the seeding's work list read back)
    # is told as that read, truly; only a message about the action itself may claim it failed.
    claims = [m for m in failed if not m.startswith(READ_FAILURES)]
    if not done and claims and left == ref.after and not moving and not any(s in m for m in failed for s in STANDS):
        faults.append("the action is whole as it left it, yet it told only that it failed: " + "; ".join(failed)[:600])
    again = t.reopen(folder, ref.name)
    if again.returncode != 0:
        faults.append("the next start failed: " + (again.stdout + again.stderr)[-1500:])
    else:
        faults += integrity_faults(folder)
        now = t.dump(folder, ref.name)
        faults += check_faults(t, folder, ref.name, now, ref.before)
        if now != ref.after and (done or (now != ref.before and now not in ref.middles)):
            faults.append(("told done, but after the next start not the whole after" if done else
                           "after the next start neither the whole before nor the whole after") +
                          "; from after in " + ", ".join(differences(now, ref.after)[:6]) +
                          "; from before in " + ", ".join(differences(now, ref.before)[:6]))
    if not faults:
        shutil.rmtree(folder, ignore_errors=True)
    what = "told done" if done else "failure shown: " + "; ".join(failed)[:300]
    return f"{ref.name}, step {at} of {ref.steps}, {errno} {mode} ({what})", faults


def chosen(steps, n, shift):
    """n of the steps spread over them, the first and the last among them, shifted per fault; one
    alone from the middle on, shifted."""
    if n >= len(steps):
        return steps
    if n == 1:
        return [steps[(len(steps) // 2 + shift) % len(steps)]]
    picks = {steps[0], steps[-1]}
    for i in range(n - 2):
        picks.add(steps[(int((i + 1) * len(steps) / (n - 1)) + shift) % len(steps)])
    return sorted(picks)


def main():
    ap = arguments(__doc__, 4, "faulted steps per action and fault", "every step")
    ap.add_argument("--kinds", help="only steps of these kinds: " + ", ".join(STEP_KINDS))
    args = ap.parse_args()
    kinds = set(args.kinds.split(",")) if args.kinds else set(STEP_KINDS)
    if kinds - set(STEP_KINDS):
        sys.exit("no step kind " + ", ".join(sorted(kinds - set(STEP_KINDS))) + ": " + ", ".join(STEP_KINDS))
    t, names, setups = begin(args, FaultTest)
    t.scripts = {name: t.action_script(name) for name in names}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        refs = list(pool.map(lambda n: Reference(t, n, setups[n]), names))
        plans = []
        for ref in refs:
            steps = [at for at, kind in enumerate(ref.kinds, 1) if kind in kinds]
            for shift, (errno, mode) in enumerate(FAULTS):
                plans += [(ref, at, errno, mode) for at in (steps if args.full else chosen(steps, args.sample, shift * 7))]
        results = list(pool.map(lambda p: judge(t, *p), plans))
    for ref in refs:
        print(f"{ref.name}: {ref.steps} file steps")
    bad = [(desc, faults) for desc, faults in results if faults]
    for desc, faults in bad[:20]:
        print(f"  {desc}")
        for f in faults:
            print(f"    {f}")
    told = sum("(told done)" in desc for desc, _ in results)
    print(f"{len(results)} faulted runs ({told} told done, {len(results) - told} told it failed), {len(bad)} failed")
    if bad:
        sys.exit(f"{len(bad)} faulted runs failed")
    print("every faulted run held")


if __name__ == "__main__":
    main()
