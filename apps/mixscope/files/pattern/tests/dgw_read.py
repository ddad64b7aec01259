"""Independent reader of the pattern generator's waveform file (struct only): prints what it
holds as JSON. Usage: dgw_read.py <file.DGW>"""
import json
import struct
import sys

data = open(sys.argv[1], 'rb').read()
sig = data[:32]
words = list(struct.unpack_from('<10i', data, 32))
size, end = struct.unpack_from('<qq', data, 72)
assert sig == b'Mirel Instruments Co. DG-Editor\0', sig
rb = data[88:88 + 816]
rate = dict(w0=struct.unpack_from('<i', rb, 0)[0], rate=struct.unpack_from('<d', rb, 8)[0],
            fives=list(struct.unpack_from('<8i', rb, 16)), model=struct.unpack_from('<i', rb, 580)[0],
            h=struct.unpack_from('<i', rb, 584)[0], two=struct.unpack_from('<i', rb, 588)[0],
            rest_zero=rb[4:8] == bytes(4) and rb[48:580] == bytes(532) and rb[592:] == bytes(224))
signals = []
for k in range(words[5] // 100):
    r = data[words[4] + 100 * k:words[4] + 100 * (k + 1)]
    signals.append([struct.unpack_from('<i', r, 0)[0], r[12:44].split(b'\0')[0].decode('latin-1'),
                    struct.unpack_from('<i', r, 84)[0]])
commands = [list(struct.unpack_from('<3i', data, words[6] + 12 * k)) for k in range(words[7] // 12)]
while commands and commands[-1] == [0, 0, 0]:
    commands.pop()
body = data[words[8]:]
lines = [body[16 * k:16 * (k + 1)].hex() for k in range(len(body) // 16)]
print(json.dumps(dict(words=words, size=size, end=end, file_size=len(data), rate=rate, signals=signals,
                      commands=commands, lines=lines, tail=len(body) % 16)))
