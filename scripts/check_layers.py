#!/usr/bin/env python3
"""Holds the rooms of src/ in their floors: an include may only go to the same room or to a
room on a lower floor, so no two rooms can ever include each other, directly or round a circle.

A room is a top-level folder of src/; its Qt part X/ui/ is a room of its own, and so is the
Qt part of the screens (screens/ui/). The simulator (tools/sim) is a device apart from the
client: it may use the platform layer and the file readers of model/ only. tests/, bench/ and
fuzz/ stand above everything and are not checked.

Usage: scripts/check_layers.py [REPOSITORY]   (default: the repository holding this script)
Prints one line per include that breaks the order, naming file and line; exit code 1 then.
"""

import pathlib
import re
import sys

# Lowest floor first. Rooms on one floor never include each other.
FLOORS = [
    ["platform"],
    ["model"],
    ["comm", "model/ui"],
    ["reports"],
    ["shell"],
    ["output", "shell/ui"],
    ["screens", "batch", "output/ui"],
    ["demo", "screens/ui", "batch/ui"],
    ["cli", "app/ui"],
    ["app"],
]

# Folders outside src/ with the rooms they may include (besides their own files).
APART = {
    "tools/sim": {"platform", "model"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".cpp", ".in"}


def room_of(path):
    """The room of a path relative to src/ ("output/ui/x.h" -> "output/ui")."""
    parts = path.split("/")
    if len(parts) > 2 and parts[1] == "ui":
        return parts[0] + "/ui"
    return parts[0]


def floor_table():
    return {room: level for level, rooms in enumerate(FLOORS) for room in rooms}


def check_src(root, floors, problems):
    src = root / "src"
    for file in sorted(src.rglob("*")):
        if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
            continue
        relative = file.relative_to(src).as_posix()
        if "/" not in relative:
            continue
        room = room_of(relative)
        if room not in floors:
            problems.append(f"src/{relative}: room {room} has no floor in scripts/check_layers.py")
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            target = room_of(match.group(1))
            if target == room:
                continue
            where = f"src/{relative}:{number}"
            if target not in floors:
                problems.append(f"{where}: includes {match.group(1)}, which is not in a room")
            elif floors[target] >= floors[room]:
                problems.append(f"{where}: {room} (floor {floors[room]}) includes "
                                f"{match.group(1)} of {target} (floor {floors[target]})")


def check_apart(root, problems):
    for folder, allowed in APART.items():
        for file in sorted((root / folder).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            relative = file.relative_to(root).as_posix()
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or "/" not in match.group(1):
                    continue
                target = room_of(match.group(1))
                if target not in allowed:
                    problems.append(f"{relative}:{number}: {folder} includes {match.group(1)} "
                                    f"of {target}; it may use only {', '.join(sorted(allowed))}")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    problems = []
    check_src(root, floor_table(), problems)
    check_apart(root, problems)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_layers: {len(problems)} include(s) against the order of the rooms")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
