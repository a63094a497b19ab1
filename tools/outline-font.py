#!/usr/bin/env python3
"""Writes a copy of a TrueType font without its embedded bitmaps (EBDT, EBLC, EBSC, BDF) and
without the tables that keep Wine from smoothing it at small sizes (gasp, VDMX), so that it is
drawn from its outlines at every size.

Wine's Tahoma (fonts-wine) carries bitmap strikes for the small sizes whose accented capitals and
u with ring come out as blots; drawn from the outlines without smoothing, its lines come out
wider than Wine measures them. The Wine prefixes of the Windows tests and screenshots get the
outline copy, with smoothing on. Usage: outline-font.py source.ttf target.ttf"""
import struct
import sys

DROP = {b"EBDT", b"EBLC", b"EBSC", b"BDF ", b"gasp", b"VDMX"}


def main(source, target):
    data = open(source, "rb").read()
    version, count = struct.unpack(">IH", data[:6])
    tables = []
    for i in range(count):
        tag, checksum, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        if tag not in DROP:
            tables.append((tag, checksum, data[offset:offset + length]))
    n = len(tables)
    power = 1
    while power * 2 <= n:
        power *= 2
    header = struct.pack(">IHHHH", version, n, power * 16, power.bit_length() - 1, n * 16 - power * 16)
    offset = 12 + 16 * n
    directory = b""
    body = b""
    for tag, checksum, table in tables:
        directory += struct.pack(">4sIII", tag, checksum, offset + len(body), len(table))
        body += table + b"\0" * (-len(table) % 4)
    open(target, "wb").write(header + directory + body)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
