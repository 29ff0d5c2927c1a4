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

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inc")


def check(src):
    faults = []
    root = src.resolve()
    files = sorted(p for p in root.rglob("*") if p.suffix in SOURCES and p.is_file())
    for path in files:
        parts = path.relative_to(root).parts
        room = parts[0] if len(parts) > 1 else None
        if room not in ALLOWED:
            faults.append(f"{path}: outside the folders of the table of layers")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            beside = (path.parent / name).resolve()
            # <...> names a header of ours only when src/ has it; else it is a system header.
            target = beside if bracket == '"' and beside.exists() else (root / name).resolve()
            if not target.exists():
                if bracket == '"':
                    faults.append(f'{path}:{number}: "{name}" is not a file of {src}')
                continue
            if root not in target.parents:
                faults.append(f'{path}:{number}: "{name}" lies outside {src}')
                continue
            used = target.relative_to(root).parts[0]
            if used not in ALLOWED[room]:
                faults.append(f"{path}:{number}: {room}/ may not include {used}/ ({name})")
    return faults, files


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    faults, files = check(src)
    if not files:
        faults.append(f"{src}: no source files to check")
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} fault(s) against the order {' <- '.join(ORDER)}")
        return 1
    print(f"layer check: {len(files)} files keep the order {' <- '.join(ORDER)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
