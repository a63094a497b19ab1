#!/bin/sh
# Wine's loader, started with the same address space at every start. Debian's loader is a
# program at a fixed address with no preloader, and the kernel puts its heap anywhere in the
# gigabyte after it: about one start in a few thousand, the heap lies over the page that Wine maps
# at 0x7ffe0000 for every Windows program, and Wine ends before the program runs ("failed to map
# the shared user data"). Without address randomization the heap always starts right after it.
#   tools/wine-loader.sh [wine arguments...]
exec setarch "$(uname -m)" --addr-no-randomize /usr/lib/wine/wine64 "$@"
