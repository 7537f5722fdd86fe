#!/usr/bin/env python3
"""fixed-summary.py <package.msi> <package code> <template> <seconds since 1970>

Sets, in place, four values of a Windows Installer package's summary
information that wixl fills from the clock and the random generator: the
package code (revision number), the platform and language (template), and
the times created and last saved. The package is a compound file; the
values keep their size, so only their own bytes change and the same inputs
give the same package in any folder at any time. Ends with 1, the package
untouched, when a value is missing or would change its size.
"""
import struct
import sys

SUMMARY = "\x05SummaryInformation"
FREE, END_OF_CHAIN = 0xFFFFFFFF, 0xFFFFFFFE
VT_LPSTR, VT_FILETIME = 30, 64
TEMPLATE, REVISION, CREATED, LAST_SAVED = 7, 9, 12, 13
# 1 January 1970 in Windows' FILETIME: 100 ns ticks since 1601.
UNIX_EPOCH_TICKS = 116444736000000000


class compound_file:
    """The sectors of a compound file, enough to find one stream's bytes."""

    def __init__(self, data):
        if data[:8] != bytes.fromhex("D0CF11E0A1B11AE1"):
            raise ValueError("not a compound file")
        self.data = data
        self.sector_size = 1 << struct.unpack_from("<H", data, 0x1E)[0]
        self.mini_size = 1 << struct.unpack_from("<H", data, 0x20)[0]
        (fat_count, directory_start, _, self.mini_cutoff, minifat_start, minifat_count, difat_start,
         difat_count) = struct.unpack_from("<IIIIIIII", data, 0x2C)
        fat_sectors = list(struct.unpack_from("<109I", data, 0x4C))
        sector = difat_start
        for _ in range(difat_count):
            entries = struct.unpack_from("<%dI" % (self.sector_size // 4), data, self.offset(sector))
            fat_sectors.extend(entries[:-1])
            sector = entries[-1]
        self.fat = []
        for sector in fat_sectors[:fat_count]:
            self.fat.extend(struct.unpack_from("<%dI" % (self.sector_size // 4), data, self.offset(sector)))
        self.minifat = []
        for sector in self.chain(minifat_start)[:minifat_count]:
            self.minifat.extend(struct.unpack_from("<%dI" % (self.sector_size // 4), data, self.offset(sector)))
        self.entries = []
        for sector in self.chain(directory_start):
            for at in range(self.offset(sector), self.offset(sector) + self.sector_size, 128):
                self.entries.append(at)

    def offset(self, sector):
        return (sector + 1) * self.sector_size

    def chain(self, start, table=None):
        table = self.fat if table is None else table
        sectors = []
        while start not in (FREE, END_OF_CHAIN):
            if start >= len(table) or len(sectors) > len(table):
                raise ValueError("broken sector chain")
            sectors.append(start)
            start = table[start]
        return sectors

    def entry(self, at):
        name_size = struct.unpack_from("<H", self.data, at + 64)[0]
        name = self.data[at:at + max(name_size - 2, 0)].decode("utf-16-le")
        start, size = struct.unpack_from("<II", self.data, at + 116)
        return name, start, size

    def stream_offsets(self, wanted):
        """The file offset of each byte of the stream named wanted."""
        root_start = self.entry(self.entries[0])[1]
        for at in self.entries:
            name, start, size = self.entry(at)
            if name != wanted:
                continue
            if size < self.mini_cutoff:
                mini_stream = [self.offset(s) + i for s in self.chain(root_start) for i in range(self.sector_size)]
                offsets = [mini_stream[s * self.mini_size + i]
                           for s in self.chain(start, self.minifat) for i in range(self.mini_size)]
            else:
                offsets = [self.offset(s) + i for s in self.chain(start) for i in range(self.sector_size)]
            return offsets[:size]
        raise ValueError("no stream " + wanted.encode("unicode_escape").decode())


def property_places(stream):
    """Each property of the set's first section: its number -> (type, place of its value)."""
    section = struct.unpack_from("<I", stream, 28 + 16)[0]
    count = struct.unpack_from("<I", stream, section + 4)[0]
    places = {}
    for i in range(count):
        number, at = struct.unpack_from("<II", stream, section + 8 + 8 * i)
        places[number] = (struct.unpack_from("<I", stream, section + at)[0], section + at + 4)
    return places


def main(package, package_code, template, seconds):
    data = bytearray(open(package, "rb").read())
    offsets = compound_file(bytes(data)).stream_offsets(SUMMARY)
    stream = bytes(data[o] for o in offsets)
    places = property_places(stream)

    def put(number, kind, value):
        if places.get(number, (None,))[0] != kind:
            raise ValueError("the summary information has no property %d of type %d" % (number, kind))
        at = places[number][1]
        if kind == VT_LPSTR:
            value = value.encode("cp1252") + b"\0"
            if struct.unpack_from("<I", stream, at)[0] != len(value):
                raise ValueError("property %d would change its size" % number)
            at += 4
        for i, byte in enumerate(value):
            data[offsets[at + i]] = byte

    ticks = struct.pack("<Q", UNIX_EPOCH_TICKS + int(seconds) * 10000000)
    put(TEMPLATE, VT_LPSTR, template)
    put(REVISION, VT_LPSTR, package_code)
    put(CREATED, VT_FILETIME, ticks)
    put(LAST_SAVED, VT_FILETIME, ticks)
    with open(package, "r+b") as out:
        out.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__.split("\n\n")[0])
    try:
        main(*sys.argv[1:])
    except (OSError, ValueError, struct.error) as failure:
        sys.exit("fixed-summary.py: %s: %s" % (sys.argv[1], failure))
