#!/usr/bin/env python3
"""The pages' decisions that show, hide, move, size or fill a node, and which sides the page
check's roads ran: reads gcovr's JSON of a coverage run (scripts/page-coverage.sh) and writes the
figure and the list of the sides not run, each with why, as Markdown.

A decision is a line of src/game/ with a condition (if, ?:, &&, ||, for, while, case) whose line
or the block it decides calls a node's setter. A side not run is one of three kinds:
- a node guard's side for a layout without the node (`if (auto* n = ...)` or `if (n) n->...`,
  read as a guard by its form), where each road that ran it found the node in the shipped layout;
- a decision on a line no road runs: its page or its state is not walked;
- one side of a decision run by the roads: the other state is not walked.

A side no player meets against the development server is listed with its own why in
scripts/page_branches_why.tsv (the file, the decision's line as written, why; tab-separated), which
takes the place of the kind's.

usage: page_node_branches.py GCOVR_JSON OUT_MD
"""
import os
import json
import re
import sys
from collections import defaultdict

NODE_CALL = re.compile(
    r"\b(setVisible|setString|setText|setTitleText|loadTexture\w*|setPosition\w?|setContentSize|"
    r"setColor|setTextColor|setPercent|setScale|addChild|removeFromParent\w*|setOpacity|setGray|"
    r"setBright|setEnabled|setAnchorPoint|setFontSize|setLocalZOrder)\s*\(")
# A line that decides: the compiler's own branches inside inlined calls are not the page's.
DECISION = re.compile(r"\b(if|for|while|switch|case)\b|\?|&&|\|\|")
DECL_GUARD = re.compile(r"\bif \((const )?(auto|[\w:<>]+)\s*\*\s*(\w+)\s*=")
NAME_GUARD = re.compile(r"\bif \(([\w.]+)(\)| &&)")

WHY = {
    "guard": "a node guard's side for a layout without the node: on every road that ran it, "
             "the shipped layout held the node",
    "listed": "no player meets it against the development server, each for the why it is listed "
              "with (scripts/page_branches_why.tsv)",
    "unrun": "on a line no road runs: the page, or its state, is not walked yet",
    "side": "one side of a decision the roads run: its other state is not walked yet",
}


def module(path):
    parts = path.split("/")
    if parts[2] == "ui" and len(parts) > 4:
        return "/".join(parts[:4])
    return "/".join(parts[:3]) if len(parts) > 3 else "src/game"


def governed(src, i):
    """The line of a decision and the block or the one statement it decides."""
    out = [src[i]]
    depth = src[i].count("{") - src[i].count("}")
    j = i + 1
    if depth > 0:
        while j < len(src) and depth > 0:
            out.append(src[j])
            depth += src[j].count("{") - src[j].count("}")
            j += 1
    elif not src[i].rstrip().endswith(";") and j < len(src):
        out.append(src[j])
    return out


def is_guard(line, body):
    if DECL_GUARD.search(line):
        return True
    m = NAME_GUARD.search(line)
    return bool(m) and any(re.search(r"\b%s->" % re.escape(m.group(1)), l) for l in body)


def own_whys():
    """(file, the decision's line) -> why, from the table beside this script."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page_branches_why.tsv")
    whys = {}
    if os.path.exists(path):
        for row in open(path):
            if row.strip() and not row.startswith("#"):
                name, line, why = row.rstrip("\n").split("\t")
                whys[(name, line.strip())] = why
    return whys


def main(json_path, out_path):
    whys = own_whys()
    used = set()
    sums = defaultdict(lambda: [0, 0])
    sides = defaultdict(lambda: defaultdict(list))
    for f in json.load(open(json_path))["files"]:
        name = f["file"]
        src = open(name).read().split("\n")
        for ln in f["lines"]:
            br = ln["branches"]
            i = ln["line_number"] - 1
            if not br or ln.get("gcovr/noncode") or i >= len(src) or not DECISION.search(src[i]):
                continue
            body = governed(src, i)
            if not any(NODE_CALL.search(l) for l in body):
                continue
            s = sums[module(name)]
            s[0] += sum(1 for b in br if b["count"] > 0)
            s[1] += len(br)
            if all(b["count"] > 0 for b in br):
                continue
            row = f"`{name}:{i + 1}` {src[i].strip()}"
            key = (name, src[i].strip())
            if key in whys:
                used.add(key)
                sides[module(name)]["listed"].append(f"{row} — {whys[key]}")
                continue
            kind = "unrun" if ln["count"] == 0 else "guard" if is_guard(src[i], body) else "side"
            sides[module(name)][kind].append(row)

    run = sum(v[0] for v in sums.values())
    total = sum(v[1] for v in sums.values())
    counts = defaultdict(int)
    for kinds in sides.values():
        for kind, rows in kinds.items():
            counts[kind] += len(rows)
    lines = [
        "# The pages' node decisions the roads do not run",
        "",
        "Written by `scripts/page-coverage.sh` (`scripts/page_node_branches.py`) from a coverage "
        "run of the page check's areas; see `docs/page_coverage.md`. A decision is a line of "
        "`src/game/` with a condition whose line or block shows, hides, moves, sizes or fills a "
        "node.",
        "",
        f"{run} of {total} sides of those decisions run ({100 * run / total:.1f}%). The "
        f"{sum(counts.values())} decisions with a side not run, by why:",
        "",
    ]
    for kind in ("guard", "listed", "unrun", "side"):
        lines.append(f"- {counts[kind]}: {WHY[kind]}")
    lines += ["", "| page module | sides run |", "|---|---|"]
    for name in sorted(sums):
        r, t = sums[name]
        lines.append(f"| {name} | {r}/{t} ({100 * r / t:.0f}%) |")
    for name in sorted(sides):
        lines += ["", f"## {name}"]
        for kind in ("listed", "unrun", "side", "guard"):
            if sides[name][kind]:
                lines += ["", f"{WHY[kind].capitalize()}:", ""]
                lines += [f"- {row}" for row in sides[name][kind]]
    open(out_path, "w").write("\n".join(lines) + "\n")
    for name, line in sorted(set(whys) - used):
        print(f"page_branches_why.tsv: {name}: `{line}` is no longer a decision with a side not "
              "run: take it off")
    print(f"node decisions: {run} of {total} sides run ({100 * run / total:.1f}%); with a side "
          "not run: " + ", ".join(f"{counts[k]} {k}" for k in ("guard", "listed", "unrun", "side")))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
