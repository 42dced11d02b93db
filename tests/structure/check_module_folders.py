#!/usr/bin/env python3
"""Where the layer's code is: a module written in several files is one folder named after it,
every source file of src/game belongs to one module (or is a shared file listed below, with why),
and the rooms below the layer include nothing of it. Prints each fault; exits 1 on any."""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(__file__, "../../.."))
GAME = os.path.join(ROOT, "src", "game")
REGISTRAR = re.compile(r'ModuleRegistrar\s+\w+\s*\(\s*\{\s*"([^"]+)"')

# Files used by several modules of one subsystem, so that no one module's folder holds them.
SHARED = {
    "ChatMarkup.cpp": "the chat markup reader of the chat pages, the menu bar's strip and the codec",
    "Cinematic/CinematicScriptData.cpp": "the step-script reader of the three script players",
    "ui/mail/MailListPage.cpp": "the list mechanics every mail list page shares",
    "ui/mail/ReportRows.cpp": "the rows the report pages and lists share",
    "ui/tasks/Task_Store.cpp": "the quest groups both quest pages share",
}


# Modules whose files are named for what they hold rather than after the module, with why.
NAMED_OTHERWISE = {
    "Cinematic/Guide_SpecialProcessFunc": (
        "Cinematic/Guide_StepFunctions",
        "the guides' numbered step functions; the files say what they are"),
}


def rel(path):
    return os.path.relpath(path, GAME).replace(os.sep, "/")


def module_homes(name):
    """The single file stem and the folder a module's name may live in (several for ui/)."""
    if name in NAMED_OTHERWISE:
        return [NAMED_OTHERWISE[name][0]]
    if name.startswith("ui/"):
        leaf = name[3:]
        subs = [d for d in os.listdir(os.path.join(GAME, "ui"))
                if os.path.isdir(os.path.join(GAME, "ui", d))]
        return [f"ui/{s}/{leaf}" for s in subs]
    return [name]


def main():
    faults = []
    sources = []
    for root, _, files in os.walk(GAME):
        for f in files:
            if f.endswith(".cpp"):
                sources.append(os.path.join(root, f))
    registered = {}
    for path in sources:
        with open(path, errors="replace") as fh:
            for name in REGISTRAR.findall(fh.read()):
                registered.setdefault(name, []).append(rel(path))

    registering = {f for files in registered.values() for f in files}
    folders = set()
    single = set()
    for name, files in registered.items():
        homes = module_homes(name)
        for f in files:
            stem = f[:-4]
            home = next((h for h in homes if stem == h or f.startswith(h + "/")), None)
            if home is None:
                faults.append(f"module {name} is registered in {f}, outside its own place")
            elif stem == home:
                single.add(stem)
                if os.path.isdir(os.path.join(GAME, home)):
                    faults.append(f"{f} stands beside a folder of its own name")
            else:
                folders.add(home)

    for path in sorted(sources):
        r = rel(path)
        if r[:-4] in single or r in SHARED or r in registering:
            continue
        if any(r.startswith(d + "/") for d in folders):
            continue
        faults.append(f"{r} is part of no module's folder (a module of several files is one "
                      "folder named after it)")

    include_game = re.compile(r'^\s*#\s*include\s*[<"]game/', re.M)
    for room in ("qorex", "engine", "script"):
        for root, _, files in os.walk(os.path.join(ROOT, "src", room)):
            for f in files:
                path = os.path.join(root, f)
                with open(path, errors="replace") as fh:
                    if include_game.search(fh.read()):
                        faults.append(f"src/{room}/{os.path.relpath(path, os.path.join(ROOT, 'src', room))}"
                                      " includes the layer (src/game)")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
