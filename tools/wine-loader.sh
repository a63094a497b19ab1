#!/bin/sh
# Wine's loader, started with the same address space at every start. Debian's loader is a
# program at a fixed address with no preloader, and the kernel puts its heap anywhere in the
# gigabyte after it: about one start in a few thousand, the heap lies over the page that Wine maps
# at 0x7ffe0000 for every Windows program, and Wine ends before the program runs ("failed to map
# the shared user data"). Without address randomization the heap always starts right after it.
# Where that cannot be turned off (a container's default seccomp rules refuse it), Wine starts
# as it is.
#   tools/wine-loader.sh [wine arguments...]
# A 32-bit prefix (WINEARCH=win32, which tools/wine32-run.sh sets) takes the 32-bit loader.
wine=/usr/lib/wine/wine64
if [ "${WINEARCH:-}" = win32 ]; then
  wine=/usr/lib/wine/wine
fi
arch=$(uname -m)
[ "$wine" = /usr/lib/wine/wine64 ] || arch=i686
if setarch "$arch" --addr-no-randomize true 2>/dev/null; then
  exec setarch "$arch" --addr-no-randomize "$wine" "$@"
fi
exec "$wine" "$@"
