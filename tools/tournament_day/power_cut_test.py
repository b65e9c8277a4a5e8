#!/usr/bin/env python3
"""The power-cut test: the states a power cut can leave in the middle of an action, each started,
checked and judged against the whole before and the whole after.

    power_cut_test.py BUILD_DIR WORK_DIR [--actions a,b,...] [--sample N] [--full] [--second-cuts N] [--jobs J]

Each action runs once with record_file_calls loaded, which records in order every call that
changes a file or a name under the program folder (a file made, a write, a truncation, a sync
of a file or a folder, a removal, a link, a rename, a folder made or removed) and the lines of
the live transcript among them. From that list the test builds what the disk can hold after a
power cut at each sync (and at the line that tells the action done, and at the end): what a sync
made durable is kept; what no sync covers yet is kept or lost, all of it, none of it, in order
up to each step, and one step at a time lost or kept alone. Renames follow three rules in turn:
made durable by a sync of either folder; only by a sync of the target folder; and a move whose
two halves (the new name, the old name's removal) reach the disk apart, each by a sync of its
own folder, as on FAT and exFAT sticks. Beyond those, what a disk keeps apart: the folders'
names kept and the files' data lost and the other way round, one folder's names without
another's, one file's unsynced writes without another's (with --full, every second one of a
file's writes too).

Each state is written into the folder the action ran in (so a journal's path to its commit's
super-journal holds), the program is started on it (its start rolls back and finishes what was
cut off; after the roster program's Transfer Files, krv7 imports the pair from the folder it
went to, which finishes a transfer cut off), then: SQLite's integrity check of every keyed file
in data/, backup/, export/, the transfer folder and the program folder itself; check_tourney;
every row of those files (and the bytes of the comma-delimited exports) must be the whole before
or the whole after the action (or what an action that saves in steps leaves after a step); and
once the live transcript had told the action done, only the whole after. The roster program's
actions are judged by its own files and the transfer folder's.

--rules: the rename rules to build states by (either, target, halves; all three by default).
--sample N: at most N states per action, spread over the sweep (the states at and after the
acknowledgement first); --full: every state. --second-cuts N: for each state judged whose start
changes a file (it finishes a staged copy's commit, rolls back a journal, puts a new tournament's
files in place), that start recorded too and N states of a second cut during it judged the same
way. Exits 0 when every state judged held.
"""
import concurrent.futures
import hashlib
import os
import shutil
import sys

from kill_test import run
from saving_actions import SAVING_ACTIONS, ActionRuns, arguments, begin, check_faults, differences, integrity_faults

RULES = ("either", "target", "halves")
NAME_EVENTS = ("create", "unlink", "link", "rename", "add", "drop", "mkdir", "rmdir")


# ---- the recorded calls ------------------------------------------------------------------------

def read_log(path):
    """The recorded calls: dicts of op, ino, offset, path, path2, data."""
    calls = []
    with open(path, "rb") as f:
        blob = f.read()
    at = 0
    while at < len(blob):
        end = blob.index(b"\n", at)
        op, ino, offset, length, path, path2 = blob[at:end].decode("utf-8", "replace").split("\t")
        at = end + 1
        n = int(length)
        calls.append(dict(op=op, ino=int(ino), offset=int(offset), path=path, path2=path2, data=blob[at:at + n]))
        at += n
    return calls


def folder_of(rel):
    return os.path.dirname(rel) or "."


class Recording:
    """The initial folder (names, folders, contents by object) and the recorded calls as events
    on objects and names, for each rename rule."""

    def __init__(self, root, snapshot, calls):
        self.root = root
        self.names, self.dirs, self.contents, inodes = snapshot
        self.inodes = dict(inodes)
        self.fresh = 0
        self.digests = {}
        self.by_rule = {}
        self.base = []  # events common to every rule, with ("rename", ...) kept whole
        for c in calls:
            self.add(c)

    def digest(self, content):
        """The content's hash; a file the action never changed is hashed once."""
        if isinstance(content, bytes):
            cached = self.digests.get(id(content))
            if cached is None:
                cached = self.digests[id(content)] = hashlib.sha256(content).digest()
            return cached
        return hashlib.sha256(content).digest()

    def rel(self, path):
        r = os.path.relpath(os.path.normpath(path), self.root)
        return "." if r == "." else r

    def inside(self, path):
        r = os.path.relpath(os.path.normpath(path), self.root)
        return not r.startswith("..")

    def new_object(self, ino):
        self.fresh += 1
        obj = f"n{self.fresh}"
        self.inodes[ino] = obj
        return obj

    def object_of(self, c):
        """The object a call on an open file acts on; one made by calls not seen is made here."""
        obj = self.inodes.get(c["ino"])
        if obj is None:
            obj = self.new_object(c["ino"])
            self.base.append(dict(kind="create", path=self.rel(c["path"]), obj=obj))
        return obj

    def add(self, c):
        op = c["op"]
        ev = self.base.append
        if op == "mark":
            ev(dict(kind="mark", text=c["data"].decode("utf-8", "replace")))
        elif op == "create":
            ev(dict(kind="create", path=self.rel(c["path"]), obj=self.new_object(c["ino"])))
        elif op == "write":
            ev(dict(kind="write", obj=self.object_of(c), offset=c["offset"], data=c["data"]))
        elif op == "truncate":
            ev(dict(kind="truncate", obj=self.object_of(c), size=c["offset"]))
        elif op == "image":
            ev(dict(kind="image", obj=self.object_of(c), data=c["data"]))
        elif op == "sync":
            if c["offset"] == 1:
                ev(dict(kind="sync", dir=self.rel(c["path"])))
            else:
                ev(dict(kind="sync", obj=self.object_of(c)))
        elif op == "unlink":
            ev(dict(kind="unlink", path=self.rel(c["path"])))
        elif op == "mkdir":
            ev(dict(kind="mkdir", path=self.rel(c["path"])))
        elif op == "rmdir":
            ev(dict(kind="rmdir", path=self.rel(c["path"])))
        elif op == "link":
            ev(dict(kind="link", path=self.rel(c["path2"]), obj=self.inodes.get(c["ino"]) or self.new_object(c["ino"])))
        elif op == "rename":
            if not self.inside(c["path2"]):
                ev(dict(kind="unlink", path=self.rel(c["path"])))
                return
            obj = self.inodes.get(c["ino"])
            if obj is None and self.inside(c["path"]):
                obj = self.new_object(c["ino"])
            ev(dict(kind="rename", old=self.rel(c["path"]) if self.inside(c["path"]) else None,
                    new=self.rel(c["path2"]), obj=obj))

    def events_by(self, rule):
        if rule not in self.by_rule:
            self.by_rule[rule] = self.events(rule)
        return self.by_rule[rule]

    def events(self, rule):
        """The events under a rename rule, each with what makes it durable ("covers")."""
        out = []
        for e in self.base:
            e = dict(e)
            k = e["kind"]
            if k in ("write", "truncate", "image"):
                e["covers"] = [("obj", e["obj"])]
            elif k in ("create", "unlink", "link", "mkdir", "rmdir"):
                e["covers"] = [("dir", folder_of(e["path"]))]
            elif k == "rename":
                old_dir = folder_of(e["old"]) if e["old"] else None
                new_dir = folder_of(e["new"])
                if rule == "halves" and e["old"]:
                    out.append(dict(kind="add", path=e["new"], old=e["old"], obj=e["obj"], covers=[("dir", new_dir)]))
                    out.append(dict(kind="drop", path=e["old"], covers=[("dir", old_dir)]))
                    continue
                e["covers"] = [("dir", new_dir)] + ([("dir", old_dir)] if rule == "either" and old_dir else [])
            elif k == "sync":
                e["target"] = ("dir", e["dir"]) if "dir" in e else ("obj", e["obj"])
            out.append(e)
        # The first sync after each event that makes it durable.
        last_sync = {}
        durable_at = [None] * len(out)
        for i in range(len(out) - 1, -1, -1):
            e = out[i]
            if e["kind"] == "sync":
                last_sync[e["target"]] = i
            elif "covers" in e:
                hits = [last_sync[c] for c in e["covers"] if c in last_sync]
                durable_at[i] = min(hits) if hits else None
        for e, d in zip(out, durable_at):
            e["durable_at"] = d
        return out


def snapshot(folder):
    names, dirs, contents, inodes = {}, {"."}, {}, {}
    for root, ds, fs in os.walk(folder):
        rel = os.path.relpath(root, folder)
        for d in ds:
            dirs.add(os.path.normpath(os.path.join(rel, d)))
        for f in fs:
            path = os.path.join(root, f)
            st = os.lstat(path)
            obj = f"i{st.st_ino}"
            inodes[st.st_ino] = obj
            names[os.path.normpath(os.path.join(rel, f))] = obj
            with open(path, "rb") as h:
                contents[obj] = h.read()
    return names, dirs, contents, inodes


# ---- the crash states ---------------------------------------------------------------------------

def apply(rec, events, kept):
    """The folder after the kept events: (names -> bytes, folders)."""
    names = dict(rec.names)
    dirs = set(rec.dirs)
    contents = dict(rec.contents)  # copied only where a write changes it

    def body(obj):
        v = contents.get(obj)
        if not isinstance(v, bytearray):
            v = bytearray(v or b"")
            contents[obj] = v
        return v

    for i in kept:
        e = events[i]
        k = e["kind"]
        if k == "create":
            body(e["obj"])
            names[e["path"]] = e["obj"]
        elif k == "write":
            b = body(e["obj"])
            end = e["offset"] + len(e["data"])
            if len(b) < e["offset"]:
                b.extend(b"\0" * (e["offset"] - len(b)))
            b[e["offset"]:end] = e["data"]
        elif k == "truncate":
            b = body(e["obj"])
            del b[e["size"]:]
            b.extend(b"\0" * (e["size"] - len(b)))
        elif k == "image":
            contents[e["obj"]] = bytearray(e["data"])
        elif k in ("unlink", "drop"):
            names.pop(e["path"], None)
        elif k in ("link", "add"):
            if e["obj"] is not None:
                names[e["path"]] = e["obj"]
        elif k == "mkdir":
            dirs.add(e["path"])
        elif k == "rmdir":
            dirs.discard(e["path"])
        elif k == "rename":
            old, new = e["old"], e["new"]
            if old in dirs:
                for d in [d for d in dirs if d == old or d.startswith(old + os.sep)]:
                    dirs.discard(d)
                    dirs.add(new + d[len(old):])
                for n in [n for n in names if n.startswith(old + os.sep)]:
                    names[new + n[len(old):]] = names.pop(n)
            else:
                if old:
                    names.pop(old, None)
                if e["obj"] is not None:
                    names[new] = e["obj"]
    def reachable(path):
        """A name stays only while every folder above it stays."""
        while path != ".":
            if path not in dirs:
                return False
            path = folder_of(path)
        return True

    files = {name: contents.get(obj, b"") for name, obj in names.items() if reachable(folder_of(name))}
    live_dirs = {d for d in dirs if reachable(d)}
    return files, live_dirs


def name_folder(e):
    """The folder a name event changes: the new name's for a rename or a move's first half."""
    return folder_of(e["new"] if e["kind"] == "rename" else e["path"])


def crash_states(rec, full, rules=RULES):
    """Every state to judge: (key, description, rule, the events kept, strict), strict when the
    action had been told done before the cut. The folder itself is built again when judged."""
    states = {}
    for rule in rules:
        events = rec_events = rec.events_by(rule)
        ack = next((i for i, e in enumerate(events) if e["kind"] == "mark" and e.get("acked")), None)
        points = sorted({i for i, e in enumerate(events) if e["kind"] == "sync"} | {len(events)} |
                        ({ack + 1} if ack is not None else set()))
        for k in points:
            strict = ack is not None and k > ack
            steps = [i for i in range(k) if rec_events[i]["kind"] not in ("sync", "mark")]
            durable = [i for i in steps if rec_events[i]["durable_at"] is not None and rec_events[i]["durable_at"] < k]
            made_durable = set(durable)
            pending = [i for i in steps if i not in made_durable]
            choices = [("all kept", pending), ("unsynced lost", [])]
            named = [i for i in pending if rec_events[i]["kind"] in NAME_EVENTS]
            writes = [i for i in pending if rec_events[i]["kind"] not in NAME_EVENTS]
            for j, i in enumerate(pending):
                if i in named or full:
                    choices.append((f"unsynced kept up to step {i}", pending[:j + 1]))
            for i in named + (writes if full else writes[:1] + writes[len(writes) // 2:][:1] + writes[-1:]):
                choices.append((f"step {i} lost", [p for p in pending if p != i]))
                choices.append((f"step {i} alone kept", [i]))
            # What a disk keeps apart: a folder's names apart from the files' data, one folder's
            # names apart from another's, one file's writes apart from another's (any of them,
            # not only a prefix of all).
            if named and writes:
                choices.append(("the names kept, the data lost", named))
                choices.append(("the data kept, the names lost", writes))
            by_folder = {}
            for i in named:
                by_folder.setdefault(name_folder(rec_events[i]), []).append(i)
            if len(by_folder) > 1:
                for d, ns in sorted(by_folder.items()):
                    choices.append((f"the names in {d} alone kept", writes + ns))
                    choices.append((f"the names in {d} lost", [p for p in pending if p not in ns]))
            by_file = {}
            for i in writes:
                by_file.setdefault(rec_events[i]["obj"], []).append(i)
            if len(by_file) > 1:
                for obj, ws in sorted(by_file.items()):
                    choices.append((f"the writes of {obj} alone kept", named + ws))
                    choices.append((f"the writes of {obj} lost", [p for p in pending if p not in ws]))
                    if full:
                        choices.append((f"the writes of {obj} kept one in two", named + ws[::2]))
            for what, extra in choices:
                kept = sorted(set(durable) | set(extra))
                files, dirs = apply(rec, rec_events, kept)
                h = hashlib.sha256()
                for name in sorted(files):
                    h.update(name.encode() + b"\0" + rec.digest(files[name]))
                for d in sorted(dirs):
                    h.update(b"D" + d.encode() + b"\0")
                key = h.hexdigest()
                desc = f"{rule} renames, cut before event {k} of {len(events)}{' (told done)' if strict else ''}: {what}"
                if key not in states or (strict and not states[key][4]):
                    states[key] = (key, desc, rule, kept, strict)
    return list(states.values())


def sample(states, n):
    """At most n states: those cut after the action was told done first, then spread evenly."""
    strict = [s for s in states if s[4]]
    others = [s for s in states if not s[4]]

    def spread(items, m):
        if m >= len(items):
            return items
        return [items[int(i * len(items) / m)] for i in range(m)]

    take = spread(strict, max(n // 2, n - len(others)))
    return take + spread(others, n - len(take))


# ---- judging a state ---------------------------------------------------------------------------

def write_state(folder, files, dirs):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for d in sorted(dirs):
        if d != ".":
            os.makedirs(os.path.join(folder, d), exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


class Action:
    def __init__(self, t, name, setup):
        self.t = t
        self.name = name
        action = SAVING_ACTIONS[name]
        self.folder = os.path.join(t.work, "run-" + name)
        shutil.copytree(setup, self.folder)
        self.before = t.dump(self.folder, name)
        snap = snapshot(self.folder)
        log = os.path.join(t.work, name + ".calls")
        live = os.path.join(t.work, name + ".live")
        script = t.action_script(name)
        r = self.record(t.program(name), script, log, live)
        if r.returncode != 0:
            sys.exit(f"{name}: the recorded run failed:\n" + r.stdout[-3000:] + r.stderr[-3000:])
        self.rec = Recording(os.path.realpath(self.folder), snap, read_log(log))
        acks = [e for e in self.rec.base if e["kind"] == "mark" and
                (e["text"].strip() == action["ack"] or e["text"].strip().startswith(action["ack"] + " "))]
        if not acks:
            sys.exit(f"{name}: the run never showed {action['ack']}")
        acks[-1]["acked"] = True
        self.check_replay()
        r = t.reopen(self.folder, name)
        if r.returncode != 0:
            sys.exit(f"{name}: the start after the recorded run failed:\n" + r.stdout[-3000:])
        self.after = t.dump(self.folder, name)
        self.middles = t.middles(name, setup)
        if self.after == self.before:
            sys.exit(f"{name}: the action changed nothing")

    def check_replay(self):
        """Every recorded call replayed on the folder as it was must give the folder the run left:
        a call that changes a file and is not recorded would make every state judged a fiction."""
        events = self.rec.events_by("either")
        files, dirs = apply(self.rec, events, range(len(events)))
        names, left_dirs, contents, _ = snapshot(self.folder)
        left = {name: contents[obj] for name, obj in names.items()}
        wrong = sorted(n for n in set(files) | set(left) if files.get(n) != left.get(n))
        if wrong or dirs != left_dirs:
            sys.exit(f"{self.name}: the recorded calls replayed do not give the folder the run left: "
                     + ", ".join(wrong[:8]) + (f"; folders {sorted(dirs ^ left_dirs)[:8]}" if dirs != left_dirs else ""))

    def record(self, program, script, log, live):
        """The program run on the folder with its file calls recorded; the run."""
        env = dict(os.environ, LD_PRELOAD=self.t.recorder, KRV_RECORD_ROOT=os.path.realpath(self.folder),
                   KRV_RECORD_LOG=log, KRV_RECORD_MARKS=os.path.realpath(live))
        return run([program, script, "--folder", self.folder, "--live", live], env=env)

    def second_cuts(self, state, n):
        """At most n states a second cut leaves while the start after the state mends what the
        first cut left (a staged commit finished, a journal rolled back, a new tournament's files
        put in place), each judged as the first state is (the start's own calls recorded); none
        when that start changes no file."""
        key, desc, rule, kept, strict = state
        write_state(self.folder, *apply(self.rec, self.rec.events_by(rule), kept))
        snap = snapshot(self.folder)
        log = os.path.join(self.t.work, self.name + ".start.calls")
        if os.path.exists(log):
            os.remove(log)
        for program, script in self.t.starts(self.folder, self.name):
            self.t.clear_before_import(self.folder, self.name, program)
            if self.record(program, script, log, os.path.join(self.t.work, self.name + ".start.live")).returncode != 0:
                return None, []  # judge() tells why
        rec = Recording(os.path.realpath(self.folder), snap, read_log(log))
        if all(e["kind"] == "mark" for e in rec.base):
            return None, []
        return rec, [(k, f"{desc}; then cut again in the start, {d.split(': ', 1)[1]}", r, kept2, strict)
                     for k, d, r, kept2, _ in sample(crash_states(rec, False, [rule]), n)]

    def judge(self, state, rec=None):
        _, desc, rule, kept, strict = state
        rec = rec or self.rec
        write_state(self.folder, *apply(rec, rec.events_by(rule), kept))
        faults = []
        r = self.t.reopen(self.folder, self.name)
        if r.returncode != 0:
            faults.append("the start failed: " + (r.stdout + r.stderr)[-1500:])
            return desc, faults
        faults += integrity_faults(self.folder)
        now = self.t.dump(self.folder, self.name)
        faults += check_faults(self.t, self.folder, self.name, now, self.before)
        if now != self.after and (strict or (now != self.before and now not in self.middles)):
            against = differences(now, self.after)
            if strict:
                faults.append("told done, but not the whole after; differs in " + ", ".join(against[:6]))
            else:
                faults.append("neither the whole before nor the whole after; from after in " + ", ".join(against[:6]) +
                              "; from before in " + ", ".join(differences(now, self.before)[:6]))
        return desc, faults


def main():
    ap = arguments(__doc__, 40, "states judged per action", "every state, every pending step lost and kept alone")
    ap.add_argument("--rules", default=",".join(RULES), help="the rename rules: " + ", ".join(RULES))
    ap.add_argument("--second-cuts", type=int, default=0, metavar="N",
                    help="for each state judged whose start changes a file, N states of a second cut "
                         "during that start")
    args = ap.parse_args()
    for rule in args.rules.split(","):
        if rule not in RULES:
            sys.exit(f"no rename rule {rule}: " + ", ".join(RULES))
    t, names, setups = begin(args, ActionRuns)

    def sweep(name):
        a = Action(t, name, setups[name])
        states = crash_states(a.rec, args.full, args.rules.split(","))
        judged = states if args.full else sample(states, args.sample)
        failed = []
        seconds = 0
        for s in judged:
            desc, faults = a.judge(s)
            if faults:
                failed.append((desc, faults))
            elif args.second_cuts:
                rec, again = a.second_cuts(s, args.second_cuts)
                seconds += len(again)
                for s2 in again:
                    desc, faults = a.judge(s2, rec)
                    if faults:
                        failed.append((desc, faults))
        return name, len(a.rec.base), len(states), len(judged) + seconds, failed

    bad = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for name, calls, built, judged, failed in pool.map(sweep, names):
            print(f"{name}: {calls} recorded steps, {built} distinct states, {judged} judged, {len(failed)} failed")
            for desc, faults in failed[:8]:
                print(f"  {desc}")
                for f in faults:
                    print(f"    {f}")
            bad += len(failed)
    if bad:
        sys.exit(f"{bad} power-cut states failed")
    print("every power-cut state recovered")


if __name__ == "__main__":
    main()
