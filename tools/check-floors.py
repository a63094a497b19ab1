#!/usr/bin/python3
"""Checks that the shared headers of the window layer (platform/*.h) are layered one way: each
stands on a floor, and includes headers of its own floor and the floors below it only. A
declaration the lower floors call may have its body on a higher one (Dispatch.h's, say); a
header never reaches up. Prints each include that runs up and exits non-zero when one does.

    tools/check-floors.py [source tree]"""
import glob
import os
import re
import sys

# From the bottom: plain types; the rules the backends decide alike by; what a backend provides
# (its views and its toolkit's services); the model; the controls; the application on top.
FLOORS = [
    ["Types.h"],
    ["Layout.h", "BoxLayout.h", "Narrow.h", "TypedList.h", "PageStrip.h", "Icons.h", "Jpeg.h",
     "Resample.h", "Regional.h", "Unicode.h", "Dispatch.h", "TextFit.h",
     "Colours.h", "Spoken.h"],
    ["ViewProtocol.h", "Toolkit.h"],
    ["Model.h"],
    ["Controls.h", "Seam.h"],
    ["Application.h", "Dialogs.h", "Shell.h"],
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"platform/([A-Za-z0-9_]+\.h)"', re.M)


def main(root):
    floor = {name: level for level, names in enumerate(FLOORS) for name in names}
    faults = []
    for path in sorted(glob.glob(os.path.join(root, "platform", "*.h"))):
        name = os.path.basename(path)
        if name not in floor:
            faults.append("%s stands on no floor: give it one in tools/check-floors.py" % name)
            continue
        with open(path, encoding="utf-8") as f:
            for included in INCLUDE.findall(f.read()):
                if included not in floor:
                    faults.append("%s includes %s, which stands on no floor" % (name, included))
                elif floor[included] > floor[name]:
                    faults.append("%s (floor %d) includes %s (floor %d)" % (
                        name, floor[name], included, floor[included]))
    for fault in faults:
        print("check-floors: " + fault)
    if not faults:
        print("check-floors: every shared header includes its own floor and those below")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else
                  os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
