#!/usr/bin/env python3
"""The rooms of the program and the arrows between them, read from the code's own includes.

Prints every room (a top folder of the program) with its size and the rooms it includes from,
top floor first, and fails (exit 1) when an include runs against the house's arrows:

    scripts/rooms.py            # the picture
    scripts/rooms.py --dot      # the same as a Graphviz graph (dot -Tpng)

The allowed arrows are the table below; a new room or a new arrow is a change of the plan and
is made here, in the same commit, with the reason in its message.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Which rooms each room may include from. The windows use the rooms below them; the main window
# alone shows the other windows; widgets/ and platform/ know neither the timetable nor a window;
# timetable/ and calendar/ know no window (the timetable reads and writes through the file
# layer of platform/ and asks the calendar which week a date falls in).
ALLOWED = {
    "app": {"about", "editor", "export", "timetable", "calendar", "widgets", "platform"},
    "editor": {"timetable", "calendar", "widgets", "platform"},
    "export": {"timetable", "calendar", "widgets", "platform"},
    "about": {"timetable", "calendar", "widgets", "platform"},
    "widgets": {"platform"},
    "timetable": {"calendar", "platform"},
    "calendar": set(),
    "platform": set(),
}
# Where each room stands, top first: a room includes only from rooms on lower floors.
FLOORS = [["app"], ["editor", "export", "about"], ["widgets", "timetable"], ["calendar", "platform"]]


def file_layer():
    """The headers of the file layer, the part of platform/ (QtCore alone) open to the timetable:
    those of the kmd_files library, as platform/CMakeLists.txt names them."""
    text = (ROOT / "platform" / "CMakeLists.txt").read_text(encoding="utf-8")
    sources = re.search(r"add_library\(kmd_files STATIC([^)]*)\)", text).group(1).split()
    return {"platform/" + name for name in sources if name.endswith(".h")}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([^"]+)"', re.M)


def read_rooms():
    rooms = {}
    for room in ALLOWED:
        lines, arrows = 0, {}
        for path in sorted((ROOT / room).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            text = path.read_text(encoding="utf-8")
            lines += text.count("\n")
            for target, header in INCLUDE.findall(text):
                if target != room:
                    arrows.setdefault(target, []).append(
                        (str(path.relative_to(ROOT)), f"{target}/{header}"))
        rooms[room] = (lines, arrows)
    return rooms


def faults(rooms):
    layer = file_layer()
    found = []
    for room, (_, arrows) in rooms.items():
        for target, uses in arrows.items():
            for source, header in uses:
                if target not in ALLOWED[room]:
                    found.append(f"{source} includes {header}: {room}/ may not use {target}/")
                elif room == "timetable" and target == "platform" and header not in layer:
                    found.append(f"{source} includes {header}: the timetable uses only the file "
                                 "layer of platform/")
    return found


def picture(rooms):
    out = []
    for floor, names in enumerate(FLOORS):
        out.append(f"floor {len(FLOORS) - floor}")
        for room in names:
            lines, arrows = rooms[room]
            targets = " ".join(sorted(arrows)) or "(no other room)"
            out.append(f"  {room + '/':<11}{lines:>6} lines  -> {targets}")
    return "\n".join(out)


def dot(rooms):
    out = ["digraph rooms {", "  rankdir=TB; node [shape=box];"]
    for names in FLOORS:
        out.append("  { rank=same; " + " ".join(f'"{n}/"' for n in names) + " }")
    for room, (_, arrows) in rooms.items():
        for target in sorted(arrows):
            out.append(f'  "{room}/" -> "{target}/";')
    out.append("}")
    return "\n".join(out)


def main():
    rooms = read_rooms()
    print(dot(rooms) if "--dot" in sys.argv[1:] else picture(rooms))
    wrong = faults(rooms)
    for fault in wrong:
        print(fault, file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
