"""Reads the serial-flash part table as the plug-in carries it, independently of the plug-in.

    sflash_part_table.py <table.bin> [<parts.txt>]

The table: a directory of 20-byte entries (the little-endian offset of a manufacturer group, then
the group's name in 16 bytes; 0xFFFFFFFF ends it), each group an array of 156-byte part records
(+0 the offset of the packed command list, 0xFFFFFFFF ending the group; +4 the JEDEC id; +8 the
name in 16 bytes; +24 the part flags; +28 the 128-byte header) and the command lists (opcode,
address, mode, signed dummy and data bytes, the flag word one nibble a byte from the top, the
short and the long name each after its length byte; four bytes whose nibble-weighted signed value
is -1 end a list).

Prints one "part ..." line per part and one "cmd ..." line per command, tab-separated. With the
part list, also checks that each part's own commands stand first in the list as the list gives
them, and prints "own=<count>" per part.
"""
import struct
import sys


def cstr(raw):
    return raw.split(b"\0", 1)[0].decode("latin-1")


def end_of_list(buf, at):
    if at + 4 > len(buf):
        return True
    b = struct.unpack_from("4b", buf, at)
    v = b[0]
    for x in b[1:]:
        v = (v * 16) | x
    return v == -1


def read_commands(buf, at):
    cmds = []
    while not end_of_list(buf, at):
        opc, adr, mode, dummy, data = struct.unpack_from("<BBBbB", buf, at)
        flags = 0
        for n in buf[at + 5:at + 21]:
            assert n <= 0xF, "a flag byte holds more than a nibble"
            flags = flags << 4 | n
        at += 21
        short = buf[at + 1:at + 1 + buf[at]].decode("latin-1")
        at += 1 + buf[at]
        long_ = buf[at + 1:at + 1 + buf[at]].decode("latin-1")
        at += 1 + buf[at]
        cmds.append((opc, adr, mode, dummy, data, flags, short, long_))
    return cmds


def read_table(buf):
    parts = []
    e = 0
    while True:
        (group,) = struct.unpack_from("<I", buf, e)
        if group == 0xFFFFFFFF:
            break
        maker = cstr(buf[e + 4:e + 20])
        r = group
        while True:
            (offset,) = struct.unpack_from("<I", buf, r)
            if offset == 0xFFFFFFFF:
                break
            pid, = struct.unpack_from("<I", buf, r + 4)
            flags, tclqv, tshsl = struct.unpack_from("<III", buf, r + 24)
            parts.append(dict(maker=maker, id=pid, name=cstr(buf[r + 8:r + 24]), flags=flags,
                              tclqv=tclqv, tshsl=tshsl, header=buf[r + 28:r + 156],
                              commands=read_commands(buf, offset)))
            r += 156
        e += 20
    return parts


def own_commands(path):
    """Each part's own "cmd" rows of the part list, by id."""
    own, current = {}, None
    for line in open(path, encoding="latin-1"):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "part":
            current = int(words[1], 16)
            own[current] = []
        elif words[0] == "cmd":
            names = line.split(None, 7)[7].strip()
            short, long_ = names.split("|", 1)
            own[current].append((int(words[1], 16), int(words[2]), int(words[3]), int(words[4]),
                                 int(words[5]), int(words[6], 16), short, long_))
    return own


def main():
    buf = open(sys.argv[1], "rb").read()
    parts = read_table(buf)
    own = own_commands(sys.argv[2]) if len(sys.argv) > 2 else {}
    for p in parts:
        print("part\t%08X\t%s\t%s\t%X\t%d\t%d\t%d\t%s" % (p["id"], p["maker"], p["name"], p["flags"], p["tclqv"],
                                                          p["tshsl"], len(p["commands"]), p["header"].hex()))
        for c in p["commands"]:
            print("cmd\t%08X\t%02X\t%d\t%d\t%d\t%d\t%X\t%s\t%s" % ((p["id"],) + c))
        if p["id"] in own:
            mine = own[p["id"]]
            if p["commands"][:len(mine)] != mine:
                sys.exit("part %08X: its own commands are not first as the list gives them" % p["id"])
            print("own_%08X=%d" % (p["id"], len(mine)))
    print("parts=%d" % len(parts))


if __name__ == "__main__":
    main()
