#!/usr/bin/env python3
"""The module-folder check over small trees: a sound one passes, and each kind of fault is named."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_module_folders.py")


def registers(name):
    return f'script::ModuleRegistrar m({{"{name}", {{}}, nullptr, nullptr}});\n'


SOUND = {
    "src/game/union/union/union.cpp": registers("union/union"),
    "src/game/union/union/union_join.cpp": "",
    "src/game/union/union_shop.cpp": registers("union/union_shop"),
    "src/game/ui/chat/Chat_Window/Chat_Window.cpp": registers("ui/Chat_Window"),
    "src/game/ui/chat/Chat_Window/Bubbles.cpp": "",
    "src/qorex/Core.h": '#include "qorex/Other.h"\n',
}
CASES = [
    ("sound", {}, []),
    ("a module's file beside its folder", {"src/game/union/union_join.cpp": ""},
     ["union/union_join.cpp is part of no module's folder"]),
    ("a module registered in a file of another name",
     {"src/game/Cinematic/Guide_Steps.cpp": registers("Cinematic/Guide_Filter")},
     ["module Cinematic/Guide_Filter is registered in Cinematic/Guide_Steps.cpp"]),
    ("a module whose files are named otherwise, as listed",
     {"src/game/Cinematic/Guide_StepFunctions.cpp": registers("Cinematic/Guide_SpecialProcessFunc")},
     []),
    ("the core includes the layer", {"src/qorex/Logic.h": '#include "game/gamestate/downloadstate.h"\n'},
     ["src/qorex/Logic.h includes the layer"]),
]


def main():
    failed = 0
    for what, extra, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            for path, text in {**SOUND, **extra}.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            lines = run.stdout.splitlines()
            ok = (run.returncode == (1 if expected else 0) and len(lines) == len(expected)
                  and all(any(e in line for line in lines) for e in expected))
            if not ok:
                failed += 1
                print(f"{what}: exit {run.returncode}, said {lines!r}, expected {expected!r}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
