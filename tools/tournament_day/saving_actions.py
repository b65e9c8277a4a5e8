"""What the power-cut test and the fault test share: the actions that save, each with the folder it
starts from, its script and the line of the live transcript that tells the director it is done;
the programs and the folders they start from; the rows and the integrity check the data is
judged by; and the arguments both take."""
import argparse
import os
import shutil
import sqlite3
import sys

from kill_actions import ACTIONS, OPEN_FIRST, RENAME_ACTIONS, script_text
from kill_test import run

HERE = os.path.dirname(os.path.abspath(__file__))

STAGING = ".krv7-staging"
STAGING_LIST = os.path.join("data", STAGING, "committing")
KEYED = (".TPS", ".XTM", ".XWR")
# The data folder's scratch files: the spool of the summaries and lists, the format sample's and
# Change Formats' working copies. They hold nothing to keep: one whose removal failed is made anew
# by its next user and removed by the next start, so it is no part of the data judged.
SCRATCH = {"show.tps", "wt-tmp.tps", "xr-tmp.tps", "rtl-tmp.tps", "wrs-tmp.tps", "wrstmp.tps"}

# Each action: where it starts from, its script, and the line of the live transcript that tells
# the director it is done.
SAVING_ACTIONS = {
    "result": dict(setup="started", day=["--from-phase", "2", "--only-phase", "--started", "--results-from", "2",
                                         "--results-to", "2"], ack='close "Enter Match Results"'),
    "enter-score": dict(setup="scored", script=OPEN_FIRST + [
        '  menu "Results > Change Team Scores"', 'window "Calculate Team Scores"', '  tick-until-closed',
        'window "Change Team Scores"', '  select #3 2', '  press "&Select"', 'window "Enter Score ..."',
        '  type #3 "17.5"', '  press Ok', 'window "Change Team Scores"', '  press Close'],
        ack='close "Enter Score ..."'),
    "tourney-info": dict(setup="seeded", script=OPEN_FIRST + [
        '  menu "Setup > Tourney Info"', 'window "Tourney Info ..."', '  type "Location:" "Central High"',
        '  press Ok'], ack='close "Tourney Info ..."'),
    "new": dict(setup="seeded", script=ACTIONS["new"]["script"], ack=ACTIONS["new"]["end"]),
    "backup": dict(setup="seeded", script=ACTIONS["backup"]["script"], ack=ACTIONS["backup"]["end"]),
    "restore": dict(setup="restore", script=ACTIONS["restore"]["script"], ack=ACTIONS["restore"]["end"]),
    "delete": dict(setup="seeded", script=[
        'menu "File > Open Tourney"', 'window "Select Tournament"', '  press "&Delete"',
        'window "Record Will Be Deleted"', '  press Ok', 'window "Select Tournament"', '  press Cancel'],
        ack='close "Record Will Be Deleted"'),
    "export-krv": dict(setup="seeded", script=RENAME_ACTIONS["export-krv"]["script"], ack='message "N O T I C E"'),
    "export-csv": dict(setup="seeded", script=RENAME_ACTIONS["export-csv"]["script"], ack='message "N O T I C E"'),
}


# ---- the data judged ----------------------------------------------------------------------------

def keyed_files(folder):
    for sub in ("data", "backup", "export"):
        for root, ds, fs in os.walk(os.path.join(folder, sub)):
            ds[:] = [d for d in ds if d != STAGING]
            for f in sorted(fs):
                yield os.path.join(root, f)


def dump(folder):
    """Every row of the keyed files in data/, backup/ and export/, and every byte of the
    comma-delimited exports; staging folders and the data folder's scratch files left out."""
    out = {}
    for path in keyed_files(folder):
        rel = os.path.relpath(path, folder)
        if os.path.dirname(rel) == "data" and os.path.basename(rel).lower() in SCRATCH:
            continue
        if path.upper().endswith(KEYED):
            db = sqlite3.connect(path)
            try:
                for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"):
                    out[(rel, table)] = db.execute(f'SELECT * FROM "{table}" ORDER BY rowid').fetchall()
            except sqlite3.DatabaseError as e:
                out[(rel, "")] = f"unreadable: {e}"
            finally:
                db.close()
        elif path.upper().endswith(".CSV"):
            with open(path, "rb") as f:
                out[rel] = f.read()
    return out


def integrity_faults(folder):
    """What SQLite's integrity check finds wrong in each keyed file."""
    faults = []
    for path in keyed_files(folder):
        if path.upper().endswith(KEYED):
            db = sqlite3.connect(path)
            try:
                said = db.execute("PRAGMA integrity_check").fetchall()
            except sqlite3.DatabaseError as e:
                said = [(str(e),)]
            db.close()
            if said != [("ok",)]:
                faults.append(f"{os.path.relpath(path, folder)}: {said}")
    return faults


def differences(a, b):
    keys = sorted(set(a) | set(b), key=str)
    return [str(k) for k in keys if a.get(k) != b.get(k)]


class ActionRuns:
    """The programs, the scripts written for them and the folders the actions start from."""

    def __init__(self, build, work):
        self.build = build
        self.work = work
        self.krv7 = os.path.join(build, "app", "krv7", "krv7-script")
        self.check = os.path.join(build, "tools", "tournament_day", "check_tourney")
        self.entries = os.path.join(build, "tools", "tournament_day", "make_day_entries")
        self.recorder = os.path.join(build, "tools", "tournament_day", "librecord_file_calls.so")
        self.faulter = os.path.join(build, "tools", "tournament_day", "libkill_at_file_step.so")
        self.count = 0
        self.plain = self.script([])
        self.told = self.script(['message "N O T I C E" OK'])

    def written(self, text):
        self.count += 1
        path = os.path.join(self.work, f"script{self.count:03d}.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def script(self, lines):
        return self.written(script_text(lines))

    def day_script(self, options):
        return self.written(run([sys.executable, os.path.join(HERE, "make_day_script.py"), self.entries, *options],
                                check=True).stdout)

    def action_script(self, name):
        action = SAVING_ACTIONS[name]
        return self.day_script(action["day"]) if "day" in action else self.script(action["script"])

    def krv(self, script, folder, what):
        r = run([self.krv7, script, "--folder", folder])
        if r.returncode != 0:
            sys.exit(f"the setup ({what}) failed:\n" + r.stdout[-3000:] + r.stderr[-3000:])

    def reopen(self, folder):
        """The program started on the folder and closed; a start that finishes a cut-off commit
        in the data folder tells the director so."""
        return run([self.krv7, self.start_script(folder), "--folder", folder])

    def start_script(self, folder):
        return self.told if os.path.exists(os.path.join(folder, STAGING_LIST)) else self.plain

    def setups(self, wanted):
        """The folders the actions start from."""
        made = {}
        seeded = os.path.join(self.work, "seeded")
        os.makedirs(os.path.join(seeded, "import"))
        run([self.entries, "38", os.path.join(seeded, "import"), "day"], check=True)
        self.krv(self.day_script(["--stop-after", "seeding"]), seeded, "seeding")
        made["seeded"] = seeded
        if wanted & {"started", "scored"}:
            started = os.path.join(self.work, "started")
            shutil.copytree(seeded, started)
            self.krv(self.day_script(["--from-phase", "0", "--only-phase"]), started, "first result")
            made["started"] = started
            scored = os.path.join(self.work, "scored")
            shutil.copytree(started, scored)
            self.krv(self.script(OPEN_FIRST + ['  menu "Results > Change Team Scores"', 'window "Calculate Team Scores"',
                                               '  tick-until-closed', 'window "Change Team Scores"', '  press Close']),
                     scored, "team scores")
            made["scored"] = scored
        if "restore" in wanted:
            restore = os.path.join(self.work, "restore")
            shutil.copytree(seeded, restore)
            for action in ("backup", "new"):
                self.krv(self.script(ACTIONS[action]["script"]), restore, action)
            made["restore"] = restore
        return made


def arguments(doc, sample, sample_help, full_help):
    """The arguments both tests take: the build and work folders, the actions, the sample, --full
    and --jobs; the caller adds its own."""
    ap = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build")
    ap.add_argument("work")
    ap.add_argument("--actions", default=",".join(SAVING_ACTIONS), help="of " + ", ".join(SAVING_ACTIONS))
    ap.add_argument("--sample", type=int, default=sample, help=sample_help)
    ap.add_argument("--full", action="store_true", help=full_help)
    ap.add_argument("--jobs", type=int, default=1, help="runs side by side")
    return ap


def begin(args, harness):
    """A fresh work folder, the actions asked for and the folders they start from built:
    (the harness, the action names, the setups by name)."""
    names = args.actions.split(",")
    for name in names:
        if name not in SAVING_ACTIONS:
            sys.exit(f"no action {name}: " + ", ".join(SAVING_ACTIONS))
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    t = harness(os.path.abspath(args.build), work)
    setups = t.setups({SAVING_ACTIONS[n]["setup"] for n in names})
    return t, names, {n: setups[SAVING_ACTIONS[n]["setup"]] for n in names}
