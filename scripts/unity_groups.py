#!/usr/bin/env python3
"""Groups a target's sources into batches for a unity build.

Files compiled as one translation unit must not declare the same name at namespace scope (two
files' file-local helpers, states or constants of one name would collide), nor leak a macro or a
using-directive into the files after them. This reads each file's namespace-scope names, roughly
but on the safe side (a name it wrongly takes as declared only keeps two files apart), and puts
files into batches of at most N that share none. A file with a file-scope using-directive stays
alone. Files that clash with many others are placed first, so the batches come out full.

    unity_groups.py N LIST OUT   LIST: one source path a line; OUT: "group path" lines
"""
import json
import os
import re
import sys

KEYWORDS = set("""
alignas alignof and asm auto bool break case catch char char8_t char16_t char32_t class concept
const consteval constexpr constinit const_cast continue co_await co_return co_yield decltype
default delete do double dynamic_cast else enum explicit export extern false float for friend goto
if inline int long mutable namespace new noexcept not nullptr operator or private protected public
register reinterpret_cast requires return short signed sizeof static static_assert static_cast
struct switch template this thread_local throw true try typedef typeid typename union unsigned
using virtual void volatile wchar_t while final override int8_t int16_t int32_t int64_t uint8_t
uint16_t uint32_t uint64_t size_t
""".split())

TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|\"\"|\S")
COMMENT_OR_TEXT = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
    re.S)


def strip(text):
    return COMMENT_OR_TEXT.sub(lambda m: '""' if m.group(0)[:1] in '"R' else " ", text)


def target_of(tokens, start):
    """The text from `start` to the next ";": what an alias stands for."""
    end = start
    while end < len(tokens) and tokens[end] != ";":
        end += 1
    return "".join(tokens[start:end]).lstrip(":")


def names_of(path):
    """The names a file declares at namespace scope, and whether it leaks a using-directive."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip(f.read())
    names = set()
    body = []
    for line in text.split("\n"):
        if line.lstrip().startswith("#"):
            m = re.match(r"\s*#\s*define\s+(\w+)", line)
            if m:
                names.add(m.group(1))
            body.append("")
        else:
            body.append(line)
    tokens = TOKEN.findall("\n".join(body))
    stack = []  # "ns" for a namespace's braces, "enum" for an unscoped enum's, else "block"
    parens = 0
    in_init = False
    leaks_using = False
    pending = None  # the kind of brace the next "{" opens
    in_bases = False  # base classes and initializers before a "{": named there, not declared
    prev = ""
    for i, tok in enumerate(tokens):
        nxt = tokens[i + 1] if i + 1 < len(tokens) else ""
        at_scope = all(k == "ns" for k in stack) and parens == 0
        if tok == "{":
            stack.append(pending or "block")
            pending = None
            in_bases = False
        elif tok == "}":
            if stack:
                stack.pop()
        elif tok == "(":
            parens += 1
        elif tok == ")":
            parens = max(0, parens - 1)
        elif tok == ";":
            if at_scope:
                in_init = False
                pending = None
                in_bases = False
        elif in_bases:
            pass
        elif tok == ":" and prev == ")" and at_scope:
            in_bases = True  # a constructor's initializers name members and bases
        elif tok == "using" and at_scope and nxt != "namespace" and tokens[i + 2:i + 3] != ["="]:
            # A using-declaration names what it brings in: the last name before its ";". Two
            # files may bring in the same thing ("name=what").
            j = i + 1
            while j < len(tokens) and tokens[j] != ";":
                j += 1
            if re.match(r"[A-Za-z_]", tokens[j - 1]):
                names.add(tokens[j - 1] + "=" + "".join(tokens[i + 1:j]).lstrip(":"))
        elif tok == "namespace" and at_scope:
            if prev == "using":
                leaks_using = True
            else:
                pending = "ns"
                if nxt and nxt not in "{" and tokens[i + 2:i + 3] == ["="]:
                    names.add(nxt + "=" + target_of(tokens, i + 3))  # an alias, alike if repeated
        elif tok == "extern" and nxt == '""' and tokens[i + 2:i + 3] == ["{"]:
            pending = "ns"
        elif tok == "enum" and at_scope:
            if nxt not in ("class", "struct"):
                pending = "enum"
            if re.match(r"[A-Za-z_]", nxt) and nxt not in ("class", "struct"):
                names.add(nxt)
            elif nxt in ("class", "struct") and i + 2 < len(tokens):
                names.add(tokens[i + 2])
        elif stack and stack[-1] == "enum" and parens == 0 and re.match(r"[A-Za-z_]", tok):
            if nxt in (",", "=", "}") and prev != "=":
                names.add(tok)
        elif at_scope and re.match(r"[A-Za-z_]", tok) and tok not in KEYWORDS:
            if prev in ("struct", "class", "union") and nxt != ";":
                names.add(tok)
                pending = "block"
                in_bases = nxt in (":", "final")
            elif prev == "using" and nxt == "=":
                names.add(tok + "=" + target_of(tokens, i + 2))  # a type alias, alike if repeated
            elif in_init or prev in ("::", "namespace", ".", "->") or nxt == "::":
                pass
            elif nxt in ("(", "=", "{", ";", "[", ","):
                if nxt == "(" and re.fullmatch(r"[A-Z][A-Z0-9_]*", tok):
                    pass  # a macro's use, such as a test's
                else:
                    names.add(tok)
            if nxt == "=":
                in_init = True  # what follows names things, it declares none
        prev = tok
    return names, leaks_using


def cached_names(cache, path):
    """names_of, remembered between runs by the file's size and time (and this script's)."""
    stat = os.stat(path)
    key = [stat.st_size, stat.st_mtime_ns, os.stat(__file__).st_mtime_ns]
    hit = cache.get(path)
    if hit and hit[0] == key:
        return set(hit[1]), hit[2]
    names, leaks = names_of(path)
    cache[path] = [key, sorted(names), leaks]
    return names, leaks


def clashes(taken, names):
    """Whether a file's names collide with those a batch holds: any name declared twice, except
    one thing brought in by using-declarations alike."""
    for name in names:
        held = taken.get(name.split("=", 1)[0])
        if held and ("=" not in name or any(other != name for other in held)):
            return True
    return False


def main():
    size = int(sys.argv[1])
    with open(sys.argv[2]) as f:
        files = [line.strip() for line in f if line.strip()]
    cache_path = sys.argv[3] + ".cache"
    try:
        with open(cache_path) as f:
            cache = json.load(f)
    except (OSError, ValueError):
        cache = {}
    named = {}
    for path in sorted(files):
        names, leaks = cached_names(cache, path)
        if not leaks:  # a file that leaks a using-directive is compiled alone
            named[path] = names
    # Files that clash with the most others are placed first, while every batch still has room
    # for them; the rest fill the gaps.
    holders = {}
    for path, names in named.items():
        for name in names:
            holders.setdefault(name.split("=", 1)[0], set()).add(path)
    def rivals(path):
        return len(set().union(set(), *(holders[n.split("=", 1)[0]] for n in named[path])))
    order = sorted(named, key=lambda path: (-rivals(path), path))
    groups = []  # ({name: its declarations}, member count)
    out = []
    for path in order:
        names = named[path]
        for index, (taken, count) in enumerate(groups):
            if count < size and not clashes(taken, names):
                break
        else:
            groups.append(({}, 0))
            index = len(groups) - 1
        taken, count = groups[index]
        for name in names:
            taken.setdefault(name.split("=", 1)[0], set()).add(name)
        groups[index] = (taken, count + 1)
        out.append((index, path))
    with open(sys.argv[3], "w") as f:
        for index, path in out:
            f.write(f"{index} {path}\n")
    with open(cache_path, "w") as f:
        json.dump(cache, f)


if __name__ == "__main__":
    main()
