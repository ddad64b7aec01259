"""Raw inputs of the mixed-signal and stacked-trace conversions, written from the stream layouts
alone, with what a conversion must make of them. Each mode writes its files into OUT_DIR and
prints one JSON object with the expected results.

usage: raw_inputs.py MODE OUT_DIR [ARGS...]
  series_memory   one LP4W ring: LA 250 MHz, DSO 125 MHz, lanes 0 and 2, wrapped
  series_files    two LP4W instruments (LA 500 MHz, DSO 125 MHz, lane 0 each) with trailers;
                  ARGS: "trailer" or "missing" (instrument 1 without its trailer)
  nibbles SLOTS LOGIC_NIBBLES FRAMES LA_RATE DSO_RATE
                  a mixed-signal nibble stream of the given slot list (comma separated)
  cabinfo         an AnalogCabInfo record and a correction record with what they give
  device_chunks   two instruments' device-memory chunks with trailers
  trace           trace words of one instrument; "check FILE" reads a record file back
"""
import json
import os
import struct
import sys

PS = 10 ** 12


def words_le(words):
    return b"".join(struct.pack("<I", w & 0xFFFFFFFF) for w in words)


# ---- LP4W series -------------------------------------------------------------------------------

def series_memory(out):
    # Pattern of LA 250 MHz with DSO 125 MHz: LA, DSO, LA. Lanes 0 and 2: two samples of each per
    # DSO word, bytes lane 0, lane 2, lane 0, lane 2.
    pattern = [0, 1, 0]
    periods = 3000
    la_period = PS // 250000000
    stream = []      # words in time order
    logic = []       # 16-bit samples in time order
    lane = {0: [], 2: []}
    for p in range(periods):
        for kind in pattern:
            if kind == 0:
                v = ((len(logic) // 7) & 1) | (((len(logic) // 19) & 1) << 3) | (0x40 if len(logic) > 5000 else 0)
                logic.append(v)
                stream.append(v | 0xABCD0000)  # the upper half is not a sample at one per word
            else:
                a = [(p * 2 + s) * 37 % 253 + 1 for s in range(2)]
                b = [(p * 2 + s) * 11 % 250 + 2 for s in range(2)]
                if p == 1234:
                    a[1] = 0      # lane 0 reaches the converter's end
                stream.append(a[0] | b[0] << 8 | a[1] << 16 | b[1] << 24)
                lane[0] += a
                lane[2] += b
    raw = words_le(stream)
    ring = len(raw)
    start = 4 * 4001            # the oldest word sits here; the ring is full, so the end is there too
    buf = bytearray(ring)
    for i in range(len(raw)):
        buf[(start + i) % ring] = raw[i]
    trigger_word = 5000         # the trigger lies in the wrapped part
    trigger = (start + 4 * trigger_word) % ring
    with open(os.path.join(out, "series_ring.bin"), "wb") as f:
        f.write(bytes(buf))
    # Transitions: each LA sample at its time, changes only; the trigger is the LA time once the
    # word that reaches the trigger position has been read.
    trans = []
    for i, v in enumerate(logic):
        if not trans or trans[-1][1] != v:
            trans.append([i * la_period, v])
    la_before = sum(1 for w in range(trigger_word) if pattern[w % 3] == 0)
    h = 2 * periods
    trans.append([h * PS // 125000000, logic[-1]])
    print(json.dumps({"ringSize": ring, "ringStart": start, "ringEnd": start, "trigger": trigger,
                      "triggerTime": la_before * la_period, "transitions": trans,
                      "lane0": lane[0], "lane2": lane[2], "clipped0": 0 in lane[0] or 255 in lane[0],
                      "clipped2": 0 in lane[2] or 255 in lane[2]}))


def series_files(out, variant, count=2):
    # LA 500 MHz (two 16-bit samples per LA word, the first in the low half), DSO 125 MHz
    # (pattern LA, DSO, LA), lane 0 of each instrument.
    pattern = [0, 1, 0]
    periods = 4000
    t = len(pattern)
    P = 4 * t
    la_rate, dso_rate = 500000000, 125000000
    T, Td = PS // la_rate, PS // dso_rate
    count = int(count)
    result = {"devices": count}
    la_files, lane_files, offsets = [], [], []
    for d in range(count):
        words, la, lane0 = [], [], []
        for p in range(periods):
            for kind in pattern:
                if kind == 0:
                    pair = []
                    for s in range(2):
                        n = len(la)
                        v = (((n + 3 * d) // 9) & 1) | ((((n + d) // 40) & 1) << (2 + d))
                        pair.append(v)
                        la.append(v)
                    words.append(pair[0] | pair[1] << 16)
                else:
                    code = (p * (13 + d)) % 254 + 1
                    if d == 1 and p == 77:
                        code = 255
                    words.append(code | 0x11223300)
                    lane0.append(code)
        data = words_le(words)
        E = len(data)
        trigger_word = 1500                  # equal trigger offsets
        w1 = (E - 4 * trigger_word) // 4 - 1  # trigger at E - (W1 + 1) * 4
        w0 = 2                               # valid data up to E - 12: one whole period less
        trailer = struct.pack("<IIII", w0, w1, 0, 0x55AA00FF)
        if variant == "missing" and d == 1:
            trailer = b""
        with open(os.path.join(out, "series_dev%d.bin" % d), "wb") as f:
            f.write(data + trailer)
        # The phase: a pattern period ends at the end of valid data (E - 12, a whole number of
        # periods), so the file's first word starts a period.
        assert (E - 12) % P == 0
        la_files.append(la)
        lane_files.append([255 - c for c in lane0])
        offsets.append(E - (w1 + 1) * 4)
    valid = variant != "missing"
    smallest = min(offsets) if valid else 0
    if not valid:
        offsets[-1] = 0
        smallest = 0
    j, i = 2, 1

    def la_start(d):
        s = j * 2 * (offsets[d] - smallest) // P - (206000 * d // T if d else 0) + 500000 // T
        return max(0, s)

    def analog_skip(d):
        s = i * 1 * (offsets[d] - smallest) // P - (206000 * d // Td if d else 0) + 500000 // Td
        return max(0, s)

    starts = [la_start(d) for d in range(count)]
    merged, prev, time = [], None, 0
    k = 0
    while True:
        v, going = 0, True
        for d in range(count):
            idx = starts[d] + k
            if idx < len(la_files[d]):
                v |= la_files[d][idx] << (16 * d)
            else:
                going = False
        if prev is None or v != prev:
            merged.append([time, v])
            prev = v
        k += 1
        time += T
        if not going:
            break
    la_end = time
    lanes = [lane_files[d][analog_skip(d):] for d in range(count)]
    common = min(len(l) for l in lanes if l)
    lanes = [l[:common] for l in lanes]
    result["laStart"] = starts
    result["analogSkip"] = [analog_skip(d) for d in range(count)]
    result["lane0"] = lanes[0]
    result["lane4"] = lanes[1] if count > 1 else []
    result["clipped"] = [any(x in (0, 255) for x in lane_files[d]) for d in range(count)]
    result["valid"] = valid
    if valid:
        C = i * 1 * offsets[0] // P - analog_skip(0)
        result["triggerTime"] = (C + 12) * PS // dso_rate - 105000
    # Both the LA and DSO entries are there: the end sample is the last merged value at the
    # common analog end.
    if common * PS // dso_rate > merged[-1][0]:
        merged.append([common * PS // dso_rate, prev])
    result["transitions"] = merged
    result["laEnd"] = la_end
    print(json.dumps(result))


# ---- Mixed-signal frames -----------------------------------------------------------------------

def put_nibbles(nibbles):
    out = bytearray((len(nibbles) + 1) // 2)
    for n, v in enumerate(nibbles):
        if n & 1:
            out[n // 2] |= (v & 0xF) << 4
        else:
            out[n // 2] |= v & 0xF
    return bytes(out)


def nibbles(out, slots, logic_nibbles, frames, la_rate, dso_rate, logic_channels):
    slots = [int(s) for s in slots.split(",")]
    logic_nibbles, frames = int(logic_nibbles), int(frames)
    la_rate, dso_rate = int(la_rate), int(dso_rate)
    channels = [int(c) for c in logic_channels.split(",")] if logic_channels else []
    analog_entries = [e for e in slots if e not in (0, 1001)]
    highest = max(analog_entries) if analog_entries else 0
    stream = []
    samples = {}
    clipped = set()
    logic = []
    t = 0
    for f in range(frames):
        for e in slots:
            if e == 0:
                packed = (len(logic) * 5 // 3) & ((1 << (4 * logic_nibbles)) - 1)
                for k in range(logic_nibbles):
                    stream.append(packed >> (4 * k) & 0xF)
                sample = 0
                for k, ch in enumerate(channels):
                    if packed >> k & 1:
                        sample |= 1 << ch
                logic.append(sample)
            else:
                value = (f * 131 + e * 17) % 4094 + 1
                if e == 1001:
                    value = 0xABC
                elif e == analog_entries[0] and f == 3:
                    value = 0
                elif e == analog_entries[-1] and f == 5:
                    value = 4095
                for k in range(3):
                    stream.append(value >> (4 * k) & 0xF)
                if e != 1001:
                    samples.setdefault(e - 1, []).append(value)
                    if value in (0, 4095):
                        clipped.add(e - 1)
                if e == highest:
                    t += 1
    data = put_nibbles(stream)
    with open(os.path.join(out, "frames.bin"), "wb") as f:
        f.write(data)
    la_period = PS / la_rate
    trans = []
    for i, v in enumerate(logic):
        if not trans or trans[-1][1] != v:
            trans.append([int(i * la_period), v])
    if logic and samples:
        trans.append([t * PS // dso_rate, logic[-1]])
    elif samples:
        trans = [[0, 0], [t * PS // dso_rate, 0]]
    elif logic:
        trans.append([int(len(logic) * la_period), logic[-1]])
    print(json.dumps({"bytes": len(data), "samples": {str(k): v for k, v in samples.items()},
                      "clipped": sorted(clipped), "count": t, "transitions": trans}))


def cabinfo(out):
    cal = bytearray(512)
    corr = bytearray(512)
    cal[256] = 0xAB

    def put(buf, at, v):
        buf[at:at + 4] = struct.pack("<f", v)

    def get(buf, at):
        return struct.unpack_from("<f", buf, at)[0]

    for c in range(16):
        put(cal, 4 * c, -0.0124 - c * 0.0001)            # scale, several channels
        put(cal, 4 * (c + 16), -2040.0 - c)              # zero (negated)
        put(cal, 4 * (c + 32), -0.0062 - c * 0.00005)    # scale, sensitive
        put(cal, 4 * (c + 48), -2030.0 - c)              # zero, sensitive
        put(cal, 257 + 4 * c, -0.0131 - c * 0.0001)      # scale, one channel
        put(cal, 321 + 4 * c, -0.0066 - c * 0.0001)      # scale, one channel, sensitive
        put(corr, 4 * c, 0.001 * (c + 1))
        put(corr, 4 * (c + 16), 0.0005 * (c + 1))
    corr[128] = 0xAA
    with open(os.path.join(out, "cab.bin"), "wb") as f:
        f.write(bytes(cal))
    with open(os.path.join(out, "corr.bin"), "wb") as f:
        f.write(bytes(corr))
    cases = {}
    for sense in (0, 1):
        for single in (0, 1):
            rows = []
            for c in range(16):
                zero = -get(cal, 4 * (c + (48 if sense else 16)))
                if single:
                    scale = get(cal, (321 if sense else 257) + 4 * c)
                else:
                    scale = get(cal, 4 * (c + (32 if sense else 0)))
                offset = get(corr, 4 * (c + (16 if sense else 0)))
                rows.append([zero, offset, scale])
            cases["%d%d" % (sense, single)] = rows
    print(json.dumps(cases))


def device_chunks(out, chunk_data=1024, chunks=6, count=2):
    # Instruments with logic channels 0-3 and analog channel 0 at equal rates (100 MHz): slot
    # list 1, 0 (the analog sample first), 4 nibbles a frame. Chunks of chunk_data data bytes
    # and a trailer each.
    fn = 4
    chunk_data, chunks, count = int(chunk_data), int(chunks), int(count)
    rate = 100000000
    trig_word = 8187 - 40 | (3 << 16)  # (8187 - 8147) * 8 + 3 = 323 nibbles into its chunk
    devices = []
    for d in range(count):
        frames = []
        for f in range(2 * chunk_data * chunks // fn):
            frames.append(((f * 7 + d * 100) % 4000 + 10, ((f + 2 * d) // 5) & 0xF))
        stream = []
        for a, lg in frames:
            stream += [a & 0xF, a >> 4 & 0xF, a >> 8 & 0xF, lg]
        data = bytearray(put_nibbles(stream))
        if d == 0:
            data[5 * chunk_data - 256:5 * chunk_data] = bytes(256)  # zero frames end its data
        # Instrument 0 triggers in chunk 2; instrument 1 in its last chunk, whose data is kept in
        # 16-byte blocks up to the first block of zeros.
        trigger_chunk = 2 if d == 0 else chunks - 1
        data[(chunks - 1) * chunk_data + 512:] = bytes(chunk_data - 512)
        blob, kept = b"", bytearray()
        for c in range(chunks):
            part = bytes(data[c * chunk_data:(c + 1) * chunk_data])
            flags = (0x02 if c == trigger_chunk else 0) | (0x08 if c == chunks - 1 else 0)
            address = 0x1000 * (d + 1) if c == 0 else 0x77777777
            blob += part + struct.pack("<IIBBBBI", address & 0xFFFFFFFF, 0, flags, 0, 0, 0, trig_word)
            if c < chunks - 1:
                kept += part
            elif flags & 0x02:
                for o in range(0, len(part), 16):
                    if part[o:o + 16] == bytes(16):
                        break
                    kept += part[o:o + 16]
        if count > 1:
            blob += bytes(16)  # a chunk of a trailer alone ends the reads
        with open(os.path.join(out, "chunks%d.bin" % d), "wb") as f:
            f.write(blob)
        pos = 2 * trigger_chunk * chunk_data + (8187 - (trig_word & 0x1FFF)) * 8 + (trig_word >> 16 & 7)
        devices.append({"triggerPosition": pos, "startAddress": 0x1000 * (d + 1), "spooled": len(kept),
                        "kept": bytes(kept)})
    # The merge, by the alignment in whole frames.
    tf = [dv["triggerPosition"] // fn for dv in devices]
    Z = min(tf)
    L = 0
    for j in range(count):
        u = tf[j] + L - Z - (2 * j + 1 if j else 0)
        if u < 0:
            L -= u
    seqs = []
    for j, dv in enumerate(devices):
        begin = fn * (tf[j] + L - Z - (2 * j + 1 if j else 0)) + fn - (dv["startAddress"] * 65504) % fn
        nib = []
        for byte in dv["kept"]:
            nib += [byte & 0xF, byte >> 4]
        frames = (len(nib) - begin) // fn
        while frames > 0 and not any(nib[begin + (frames - 1) * fn:begin + frames * fn]):
            frames -= 1
        seqs.append((begin, [nib[begin + k * fn:begin + (k + 1) * fn] for k in range(frames)]))
    period = PS // rate
    merged, prev = [], None
    analog = [[] for _ in range(count)]
    trigger = None
    trig_at = devices[0]["triggerPosition"] + L * fn
    k = 0
    while any(k < len(s[1]) for s in seqs):
        v = 0
        for j, (begin, frames) in enumerate(seqs):
            if k < len(frames):
                fr = frames[k]
                analog[j].append(fr[0] | fr[1] << 4 | fr[2] << 8)
                v |= fr[3] << (16 * j)
                if j == 0 and trigger is None and begin + k * fn + 3 >= trig_at:
                    trigger = k * period
        if prev is None or v != prev:
            merged.append([k * period, v])
            prev = v
        k += 1
        if j == 0 and trigger is None and seqs[0][0] + k * fn >= trig_at:
            trigger = k * period
    if k * period > merged[-1][0]:
        merged.append([k * period, prev])
    print(json.dumps({"devices": [{x: dv[x] for x in ("triggerPosition", "startAddress", "spooled")} for dv in devices],
                      "lead": L, "transitions": merged, "analog0": analog[0],
                      "analog16": analog[1] if count > 1 else [],
                      "triggerTime": trigger, "count": k}))


# ---- Trace words -------------------------------------------------------------------------------

def trace(out):
    words = []
    expected = []
    t = 0
    prev = None
    trigger = None

    def data(step, value, mark=False):
        nonlocal t, prev, trigger
        w = (step & 0x1F) << 24 | (value & 0xFFFFFF) | (0x40000000 if mark else 0)
        words.append(w)
        t += step
        if prev is None or value != prev:
            expected.append([t, value])
        prev = value
        if mark and trigger is None:
            trigger = t

    def step(n, mark=False):
        nonlocal t, trigger
        words.append(0x80000000 | (n & 0xFFFFFF) | (0x40000000 if mark else 0))
        t += n
        if mark and trigger is None:
            trigger = t

    step(5, mark=True)  # before any data word: a trigger mark, not the end
    first_mark = t
    data(1, 0x000001)
    data(3, 0x000001)   # the same value: only its time step
    data(2, 0x800002)
    step(1000)
    data(31, 0x123456)
    for k in range(20000):  # more than one read buffer of records
        data(1 + k % 7, k & 0xFFFFFF)
    data(4, 0x00ABCD)
    step(7, mark=True)  # after the first data word: the end of data
    words.append(1 << 24 | 0x999999)  # never read
    with open(os.path.join(out, "trace.bin"), "wb") as f:
        f.write(words_le(words))
    print(json.dumps({"records": len(expected), "triggerTime": first_mark, "first": expected[:5],
                      "last": expected[-1], "sum": sum(r[0] * 31 + r[1] for r in expected) % (1 << 61)}))


def trace_check(path):
    with open(path, "rb") as f:
        blob = f.read()
    if len(blob) % 12:
        print(json.dumps({"error": "size %d is not a whole number of records" % len(blob)}))
        return
    recs = [list(struct.unpack_from("<qI", blob, o)) for o in range(0, len(blob), 12)]
    print(json.dumps({"records": len(recs), "first": recs[:5], "last": recs[-1] if recs else None,
                      "sum": sum(r[0] * 31 + r[1] for r in recs) % (1 << 61)}))


def main():
    mode, out = sys.argv[1], sys.argv[2]
    if mode == "series_memory":
        series_memory(out)
    elif mode == "series_files":
        series_files(out, *sys.argv[3:5])
    elif mode == "nibbles":
        nibbles(out, *sys.argv[3:9])
    elif mode == "cabinfo":
        cabinfo(out)
    elif mode == "device_chunks":
        device_chunks(out, *sys.argv[3:6])
    elif mode == "trace":
        trace(out)
    elif mode == "trace_check":
        trace_check(out)
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main()
