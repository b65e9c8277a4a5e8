"""What the power-cut test and the fault test share: the actions that save, each with the folder it
starts from, its script and the line of the live transcript that tells the director it is done;
the programs and the folders they start from; the rows and the integrity check the data is
judged by; and the arguments both take."""
import argparse
import os
import shutil
import sqlite3
import sys

from kill_actions import ACTIONS, EXPORT_PAIRS, OPEN_FIRST, RENAME_ACTIONS, script_text
from kill_test import run

HERE = os.path.dirname(os.path.abspath(__file__))

STAGING = ".krv7-staging"
STAGING_LIST = os.path.join("data", STAGING, "committing")
KEYED = (".TPS", ".XTM", ".XWR")
# The folders of the program folder whose files are judged; the roster program keeps its files
# in the program folder itself (judged without its subfolders) and transfers them to TRANSFER.
TRANSFER = "usb"
JUDGED = ("data", "backup", "export", TRANSFER)
# The data folder's scratch files: the spool of the summaries and lists, the format sample's and
# Change Formats' working copies, the seeding's work list. They hold nothing to keep: one whose
# removal failed (or was cut off) is made anew by its next user, so it is no part of the data judged.
SCRATCH = {"show.tps", "wt-tmp.tps", "xr-tmp.tps", "rtl-tmp.tps", "wrs-tmp.tps", "wrstmp.tps", "seeds.tps"}
# The pre-entry files: one without a record holds what none holds (the program makes an empty one
# wherever it opens a missing one), so an import cut off after making them is no import.
PRE_ENTRY = {"impteam.tps", "impwrs.tps"}

# The roster program's identifier, its bound pair and its teams, chosen at each start.
ROSTER_BIND = ['menu "Setup > Tourney Info"', 'window "Select Tourney ID ..."', '  select #1 1', '  press Select', '',
               'frame']


def roster_team(name, abbreviation):
    return ['  press Insert', 'window "Update Team...."', f'  type "Name:" "{name}"', f'  type "Abbrv:" "{abbreviation}"',
            '  press Ok', 'window "Team to Edit ..."']


def roster_wrestlers(team_row, names):
    lines = ['  menu "Setup > Wrestler Names"', 'window "Select Team ..."', f'  select #1 {team_row}', '  press Select',
             'window "Select Wrestler ..."', '  press Insert']
    for i, (name, weight) in enumerate(names):
        lines += ['window "Update Wrestler"', f'  type "Name:" "{name}"', f'  type "Weight:" "{weight}"']
        lines += ['  check "Add another wrestler?"' if i + 1 < len(names) else '  uncheck "Add another wrestler?"',
                  '  press Ok']
    return lines + ['window "Select Wrestler ..."', '  press Close', 'window "Select Team ..."', '  press Close', '',
                    'frame']


ROSTER_TRANSFER = ROSTER_BIND + ['  menu "File > Transfer Files"', f'folder "Select Transfer Location" {TRANSFER}',
                                 'message "N O T I C E" OK']

# Each action: where it starts from, its script, and the line of the live transcript that tells
# the director it is done. An action that tells nothing of its own once done is followed by the
# printer setup, cancelled, which shows the frame took the next item (it reads no data, so the
# frame never first finishes a commit the action left for the next start). An action
# that saves in steps, each whole, names the scripts that end after each step but the last
# ("middles"): what they leave is whole too, until the action is told done.
BACK_AT_FRAME = ['', 'frame', '  menu "File > Print Setup..."', 'printer cancel']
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
    # Over what an earlier run of the same action left: its old files set aside and replaced.
    "backup-over": dict(setup="backed-up", script=ACTIONS["backup"]["script"], ack=ACTIONS["backup"]["end"]),
    "export-krv-over": dict(setup="exported", script=RENAME_ACTIONS["export-krv"]["script"],
                            ack='message "N O T I C E"'),
    "export-csv-over": dict(setup="exported", script=RENAME_ACTIONS["export-csv"]["script"],
                            ack='message "N O T I C E"'),
    "change-formats": dict(setup="seeded", script=ACTIONS["copy"]["script"], ack=ACTIONS["copy"]["end"]),
    "clear-data": dict(setup="exported", script=RENAME_ACTIONS["clear-data"]["script"] + BACK_AT_FRAME,
                       ack='printer setup'),
    # The team/wrestler pair replacing full pre-entry files; the day's comma-delimited pair
    # appended to empty ones (the seeding took every team and wrestler in) and into none.
    "import-krv": dict(setup="exported", script=[
        'menu "File > Import > From File > KRV"', 'window "Select Option"', '  choose "Replace Existing Data"',
        '  press Ok', 'file "Select Team File" export/club.xWr', 'window "Importing Data ..."',
        'message "N O T I C E" OK'], ack='message "N O T I C E"'),
    "import-csv": dict(setup="seeded", script=[
        'menu "File > Import > From File > Comma Delimited"', 'window "Select Option"', '  press Ok',
        'file "Select Text File" import/day-tm.csv', 'window "Importing Data ..."', 'message "N O T I C E" OK'],
        ack='message "N O T I C E"'),
    "import-csv-new": dict(setup="cleared", script=[
        'menu "File > Import > From File > Comma Delimited"', 'file "Select Text File" import/day-tm.csv',
        'window "Importing Data ..."', 'message "N O T I C E" OK'], ack='message "N O T I C E"'),
    # Choosing the weight class recounts every wrestler's win percentage and saves it before the
    # seeding window opens: the seeding left with its window's close box is whole too.
    "seed": dict(setup="entries", script=OPEN_FIRST + [
        '  menu "Setup > Seed Tourney"', 'window "Select Weight ..."', '  lines #6 14', '  select #6 1',
        '  press "Select Wt"', 'window "Preparing Seeds ..."', 'window "Automatic Seeding ..."', '  press "Done >>"',
        '  press Exit', 'window "Select Weight ..."', '  press Close'], ack='close "Automatic Seeding ..."',
        middles=[OPEN_FIRST + [
            '  menu "Setup > Seed Tourney"', 'window "Select Weight ..."', '  lines #6 14', '  select #6 1',
            '  press "Select Wt"', 'window "Preparing Seeds ..."', 'window "Automatic Seeding ..."', '  close',
            'window "Select Weight ..."', '  press Close']]),
    "restart": dict(setup="started", script=OPEN_FIRST + [
        '  menu "Results > Restart Tourney"', 'window "Restart Tourney ..."', '  lines #1 14', '  select #1 1',
        '  press "Single Weight"', 'message "Reset Tourney" OK', 'window "Reset Tourney"', 'message "103 Reset" OK',
        'window "Restart Tourney ..."', '  press Close'], ack='message "103 Reset"'),
    # Select Match on a tournament whose queue lost every due bout (as an earlier version left a
    # class chaining from a skipped place bout): the queue rule applied again, whole or nothing.
    # Its whole before is what check_tourney finds faulty, by making.
    "requeue": dict(setup="stalled", script=OPEN_FIRST + ['  menu "Results > Enter Results"', 'window "Select Match"',
                                                          '  press Close'],
                    ack='open "Select Match"', before_faults="is due but not in the queue"),
    "change-result": dict(setup="started", day=["--from-phase", "1", "--only-phase", "--started"],
                          ack='close "Change Results"'),
    # The roster program: an identifier made, renamed and deleted with its pair, a team added, one
    # given a new abbreviation (its wrestlers follow) and one deleted (its wrestlers with it), a
    # wrestler added, and the pair transferred over an older transfer.
    "roster-id": dict(setup="roster", program="roster", script=[
        'menu "Setup > Tourney Info"', 'window "Select Tourney ID ..."', '  press Insert',
        'window "Tourney Identifier ..."', '  type "Tourney Identifier:" "South"', '  press Ok',
        'window "Select Tourney ID ..."', '  press Cancel'], ack='close "Tourney Identifier ..."'),
    "roster-id-rename": dict(setup="roster", program="roster", script=[
        'menu "Setup > Tourney Info"', 'window "Select Tourney ID ..."', '  select #1 2', '  press Change',
        'window "Tourney Identifier ..."', '  type "Tourney Identifier:" "Northern"', '  press Ok',
        'window "Select Tourney ID ..."', '  press Cancel'], ack='close "Tourney Identifier ..."'),
    "roster-id-delete": dict(setup="roster", program="roster", script=[
        'menu "Setup > Tourney Info"', 'window "Select Tourney ID ..."', '  select #1 2', '  press Delete',
        'message "Confirm Delete" OK', 'window "Select Tourney ID ..."', '  press Cancel'],
        ack='close "Select Tourney ID ..."'),
    "roster-team": dict(setup="roster", program="roster", script=ROSTER_BIND + [
        '  menu "Setup > Team Names"', 'window "Team to Edit ..."', *roster_team("Glen Hills", "GHI"), '  press Close'],
        ack='close "Update Team...."'),
    "roster-team-rename": dict(setup="roster", program="roster", script=ROSTER_BIND + [
        '  menu "Setup > Team Names"', 'window "Team to Edit ..."', '  select #1 1', '  press Change',
        'window "Update Team...."', '  type "Abbrv:" "ABX"', '  press Ok', 'window "Team to Edit ..."', '  press Close'],
        ack='close "Update Team...."'),
    "roster-team-delete": dict(setup="roster", program="roster", script=ROSTER_BIND + [
        '  menu "Setup > Team Names"', 'window "Team to Edit ..."', '  select #1 1', '  press Delete',
        'message "Confirm Delete" OK', 'window "Team to Edit ..."', '  press Close'], ack='close "Team to Edit ..."'),
    "roster-wrestler": dict(setup="roster", program="roster", script=ROSTER_BIND + roster_wrestlers(
        1, [("Cole", "119")]), ack='close "Update Wrestler"'),
    "roster-transfer": dict(setup="transferred", program="roster", script=ROSTER_TRANSFER,
                            ack='message "N O T I C E"'),
}


# What the tests judge unless --actions names others: every action.
SAMPLED = tuple(SAVING_ACTIONS)


# ---- the data judged ----------------------------------------------------------------------------

def keyed_files(folder, subs=JUDGED):
    """The files of the judged folders, and the keyed files of the program folder itself (the
    roster program's)."""
    for f in sorted(os.listdir(folder)):
        if f.upper().endswith(KEYED) and os.path.isfile(os.path.join(folder, f)):
            yield os.path.join(folder, f)
    for sub in subs:
        for root, ds, fs in os.walk(os.path.join(folder, sub)):
            ds[:] = [d for d in ds if d != STAGING]
            for f in sorted(fs):
                yield os.path.join(root, f)


def dump(folder, subs=JUDGED):
    """Every row of the keyed files in data/, backup/, export/, the transfer folder and the
    program folder itself, and every byte of the comma-delimited exports; staging folders and
    the data folder's scratch files left out."""
    out = {}
    for path in keyed_files(folder, subs):
        rel = os.path.relpath(path, folder)
        if os.path.dirname(rel) == "data" and os.path.basename(rel).lower() in SCRATCH:
            continue
        if path.upper().endswith(KEYED):
            db = sqlite3.connect(path)
            rows = {}
            try:
                for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"):
                    rows[(rel, table)] = db.execute(f'SELECT * FROM "{table}" ORDER BY rowid').fetchall()
            except sqlite3.DatabaseError as e:
                rows[(rel, "")] = f"unreadable: {e}"
            finally:
                db.close()
            empty = not any(r for (_, table), r in rows.items() if not table.startswith("_"))
            if not (empty and os.path.dirname(rel) == "data" and os.path.basename(rel).lower() in PRE_ENTRY):
                out.update(rows)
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


def check_faults(t, folder, name, now, before):
    """What check_tourney finds in the folder, less what the action's whole before holds by
    making (its before_faults) while the folder is that whole before."""
    c = run([t.check, folder])
    if c.returncode == 0:
        return []
    known = SAVING_ACTIONS[name].get("before_faults")
    if known and now == before:
        left = [line for line in c.stdout.splitlines()
                if line.strip() and known not in line and "tournament(s) checked" not in line]
        if not left:
            return []
    return ["check_tourney: " + c.stdout[-1500:]]


def differences(a, b):
    keys = sorted(set(a) | set(b), key=str)
    return [str(k) for k in keys if a.get(k) != b.get(k)]


class ActionRuns:
    """The programs, the scripts written for them and the folders the actions start from."""

    def __init__(self, build, work):
        self.build = build
        self.work = work
        self.krv7 = os.path.join(build, "app", "krv7", "krv7-script")
        self.roster = os.path.join(build, "app", "krv7", "roster-script")
        self.check = os.path.join(build, "tools", "tournament_day", "check_tourney")
        self.entries = os.path.join(build, "tools", "tournament_day", "make_day_entries")
        self.recorder = os.path.join(build, "tools", "tournament_day", "librecord_file_calls.so")
        self.faulter = os.path.join(build, "tools", "tournament_day", "libkill_at_file_step.so")
        self.count = 0
        self.plain = self.script([])
        self.told = self.script(['message "N O T I C E" OK'])
        # A transfer cut off inside its commit is made whole by the pair's import from its folder
        # (or the next transfer); the import is judged by the transfer folder it leaves.
        self.transfer_import = self.script([
            'menu "File > Import > From File > KRV"', f'file "Select Team File" {TRANSFER}/Central.xWr',
            'window "Importing Data ..."', 'message "N O T I C E" OK'])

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
        if "day" in action:
            return self.day_script(action["day"])
        return self.script(action["script"])

    def program(self, name):
        return self.roster if SAVING_ACTIONS[name].get("program") == "roster" else self.krv7

    def judged(self, name):
        """The folders whose files an action is judged by, beside the program folder's own: the
        roster program's transfer folder, or krv7's data, backup and export folders."""
        return (TRANSFER,) if SAVING_ACTIONS[name].get("program") == "roster" else JUDGED

    def dump(self, folder, name):
        return dump(folder, self.judged(name))

    def middles(self, name, setup):
        """The data each of the action's middles leaves, the program started on it after."""
        out = []
        for i, lines in enumerate(SAVING_ACTIONS[name].get("middles", [])):
            folder = os.path.join(self.work, f"middle-{name}-{i}")
            shutil.copytree(setup, folder)
            self.run_in(self.program(name), self.script(lines), folder, f"{name} to its step {i + 1}")
            r = self.reopen(folder, name)
            if r.returncode != 0:
                sys.exit(f"{name}: the start after its step {i + 1} failed:\n" + r.stdout[-3000:])
            out.append(self.dump(folder, name))
        return out

    def run_in(self, program, script, folder, what):
        r = run([program, script, "--folder", folder])
        if r.returncode != 0:
            sys.exit(f"the setup ({what}) failed:\n" + r.stdout[-3000:] + r.stderr[-3000:])

    def krv(self, script, folder, what):
        self.run_in(self.krv7, script, folder, what)

    def reopen(self, folder, name):
        """The program started on the folder and closed (and what a director does next that
        mends what the action left): the last run, or the first that failed."""
        r = None
        for program, script in self.starts(folder, name):
            self.clear_before_import(folder, name, program)
            r = run([program, script, "--folder", folder])
            if r.returncode != 0:
                break
        return r

    def clear_before_import(self, folder, name, program):
        """Before the pair's import that follows a transfer: krv7's pre-entry files go. An import a
        second cut let through left them full, and the import again would then ask whether to
        append or replace; they are no part of what a transfer is judged by."""
        data = os.path.join(folder, "data")
        if name == "roster-transfer" and program == self.krv7 and os.path.isdir(data):
            for f in os.listdir(data):
                if f.lower().removesuffix("-journal") in PRE_ENTRY:
                    os.remove(os.path.join(data, f))

    def starts(self, folder, name):
        """The runs after an action: the program's start on the folder, which for krv7 tells the
        director when it finishes a cut-off commit in the data folder; after a transfer, the
        pair's import from the transfer folder."""
        if SAVING_ACTIONS[name].get("program") == "roster":
            return [(self.roster, self.plain)] + ([(self.krv7, self.transfer_import)] if name == "roster-transfer" else [])
        return [(self.krv7, self.told if os.path.exists(os.path.join(folder, STAGING_LIST)) else self.plain)]

    def setups(self, wanted):
        """The folders the actions start from."""
        made = {}
        if wanted - {"roster", "transferred"}:
            self.krv7_setups(wanted, made)
        if wanted & {"roster", "transferred"}:
            self.roster_setups(wanted, made)
        return made

    def krv7_setups(self, wanted, made):
        for name, stop in (("seeded", "seeding"), ("entries", "entries")):
            if name == "seeded" or name in wanted:
                folder = os.path.join(self.work, name)
                os.makedirs(os.path.join(folder, "import"))
                run([self.entries, "38", os.path.join(folder, "import"), "day"], check=True)
                self.krv(self.day_script(["--stop-after", stop]), folder, stop)
                made[name] = folder
        seeded = made["seeded"]
        if wanted & {"started", "scored", "stalled"}:
            started = os.path.join(self.work, "started")
            shutil.copytree(seeded, started)
            self.krv(self.day_script(["--from-phase", "0", "--only-phase"]), started, "first result")
            made["started"] = started
            stalled = os.path.join(self.work, "stalled")
            shutil.copytree(started, stalled)
            db = sqlite3.connect(os.path.join(stalled, "data", "rtl001.TPS"))
            db.execute("UPDATE Results SET INQUEUE = 0")
            db.commit()
            db.close()
            made["stalled"] = stalled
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
        if "backed-up" in wanted:
            # A backup of the tournament before its location changed.
            backed_up = os.path.join(self.work, "backed-up")
            shutil.copytree(seeded, backed_up)
            self.krv(self.script(ACTIONS["backup"]["script"]), backed_up, "backup")
            self.krv(self.script(SAVING_ACTIONS["tourney-info"]["script"]), backed_up, "tourney info")
            made["backed-up"] = backed_up
        if "cleared" in wanted:
            cleared = os.path.join(self.work, "cleared")
            shutil.copytree(seeded, cleared)
            self.krv(self.script(RENAME_ACTIONS["clear-data"]["script"]), cleared, "clear data")
            made["cleared"] = cleared
        if "exported" in wanted:
            # An older pair of each kind in export/, shorter than the new one, and the pre-entry
            # files full.
            exported = os.path.join(self.work, "exported")
            shutil.copytree(seeded, exported)
            for action in ("export-krv", "export-csv"):
                self.krv(self.script(RENAME_ACTIONS[action]["script"]), exported, action)
            shorten_exports(os.path.join(exported, "export"))
            # The seeding took every pre-entry team and wrestler in: the day's pair again.
            self.krv(self.script(SAVING_ACTIONS["import-csv"]["script"]), exported, "import")
            made["exported"] = exported

    def roster_setups(self, wanted, made):
        roster = os.path.join(self.work, "roster")
        os.makedirs(roster)
        self.run_in(self.roster, self.script(
            ['menu "Setup > Tourney Info"', 'window "Select Tourney ID ..."', '  press Insert',
             'window "Tourney Identifier ..."', '  type "Tourney Identifier:" "Central"', '  press Ok',
             'window "Select Tourney ID ..."', '  press Insert', 'window "Tourney Identifier ..."',
             '  type "Tourney Identifier:" "North"', '  press Ok', 'window "Select Tourney ID ..."', '  select #1 1',
             '  press Select', '', 'frame', '  menu "Setup > Team Names"', 'window "Team to Edit ..."',
             *roster_team("Abbot Central", "ABC"), *roster_team("Dover East", "DEF"), '  press Close', '', 'frame',
             *roster_wrestlers(1, [("Ames", "103"), ("Baker", "112")]),
             *roster_wrestlers(2, [("Dunn", "103"), ("Evans", "125")])]), roster, "roster")
        made["roster"] = roster
        if "transferred" in wanted:
            # An older transfer of the pair, before a wrestler joined.
            transferred = os.path.join(self.work, "transferred")
            shutil.copytree(roster, transferred)
            self.run_in(self.roster, self.script(ROSTER_TRANSFER), transferred, "transfer")
            self.run_in(self.roster, self.script(ROSTER_BIND + roster_wrestlers(2, [("Ford", "130")])), transferred,
                        "wrestler")
            made["transferred"] = transferred


def shorten_exports(folder):
    """Each file of the export pairs cut to its first two records."""
    for name in EXPORT_PAIRS:
        path = os.path.join(folder, name)
        if name.endswith("CSV"):
            with open(path, encoding="utf-8") as f:
                kept = f.readlines()[:2]
            with open(path, "w", encoding="utf-8") as f:
                f.writelines(kept)
        else:
            db = sqlite3.connect(path)
            for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE '\\_%' "
                                       "ESCAPE '\\'").fetchall():
                db.execute(f'DELETE FROM "{table}" WHERE rowid > (SELECT min(rowid) + 1 FROM "{table}")')
            db.commit()
            db.close()


def arguments(doc, sample, sample_help, full_help):
    """The arguments both tests take: the build and work folders, the actions, the sample, --full
    and --jobs; the caller adds its own."""
    ap = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build")
    ap.add_argument("work")
    ap.add_argument("--actions", default=",".join(SAMPLED),
                    help="all, or of " + ", ".join(SAVING_ACTIONS) + " (by default " + ", ".join(SAMPLED) + ")")
    ap.add_argument("--sample", type=int, default=sample, help=sample_help)
    ap.add_argument("--full", action="store_true", help=full_help)
    ap.add_argument("--jobs", type=int, default=1, help="runs side by side")
    return ap


def begin(args, harness):
    """A fresh work folder, the actions asked for and the folders they start from built:
    (the harness, the action names, the setups by name)."""
    names = list(SAVING_ACTIONS) if args.actions == "all" else args.actions.split(",")
    for name in names:
        if name not in SAVING_ACTIONS:
            sys.exit(f"no action {name}: " + ", ".join(SAVING_ACTIONS))
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    t = harness(os.path.abspath(args.build), work)
    setups = t.setups({SAVING_ACTIONS[n]["setup"] for n in names})
    return t, names, {n: setups[SAVING_ACTIONS[n]["setup"]] for n in names}
