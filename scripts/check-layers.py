#!/usr/bin/env python3
"""Holds every #include of src/ to the order of the folders.

Each folder may include itself and the folders listed for it, nothing else, so no two folders
include each other, directly or round a circle. Usage: check-layers.py [SRC_DIR]
"""
import pathlib
import re
import sys

# The layers, lowest first: each may use every layer before it.
ORDER = ["common", "platform", "storage", "widgets", "alarms", "face", "options", "app"]
ALLOWED = {folder: set(ORDER[: i + 1]) for i, folder in enumerate(ORDER)}
# The command-line companion has no windows: it stays off widgets, options and app.
ALLOWED["tools"] = {"common", "platform", "storage", "alarms", "face", "tools"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path, src):
    return path.relative_to(src).parts[0]


def check(src):
    faults = []
    files = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file())
    for path in files:
        if len(path.relative_to(src).parts) < 2:
            continue
        room = folder_of(path, src)
        if room not in ALLOWED:
            faults.append(f"{path}: folder '{room}' is not in the table of layers")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            beside = path.parent / name
            target = beside if beside.exists() else src / name
            if not target.exists():
                faults.append(f"{path}:{number}: \"{name}\" is not a file of {src}")
                continue
            used = folder_of(target.resolve(), src.resolve())
            if used not in ALLOWED[room]:
                faults.append(f"{path}:{number}: {room}/ may not include {used}/ (\"{name}\")")
    return faults, len(files)


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    faults, count = check(src)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} include(s) against the order {' <- '.join(ORDER)}")
        return 1
    print(f"layer check: {count} files keep the order {' <- '.join(ORDER)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
