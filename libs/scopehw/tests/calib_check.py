#!/usr/bin/python3
# An independent check of a self-calibrated cache file against the simulated front end's hidden
# errors: calib_check.py <cache file> <hidden.json>. Prints one line per failed check and a final
# "checked N" line; exits 1 when any check failed.
#   hidden: {"centre": [4][12], "step": [4][12] (mV per code), "gain": [4][12], "drift": per degree,
#            "start": degrees, "sub": [3][8] (8-bit codes, 1/2/4 channels)}
import json
import struct
import sys
import zlib

import numpy as np

RECORD, SLOT = 11828, 6144
VOLT_DIV_MV = [10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2]
ENTRY = np.dtype([("gain", "<f8"), ("step", "<f8"), ("centre", "<i4"), ("prev", "<i2"), ("latest", "<i2"),
                  ("residual", "<f8"), ("coef", "<f8")])


def records(path):
    data = open(path, "rb").read()
    out = []
    for k in range(3):
        s = data[k * SLOT:(k + 1) * SLOT]
        length = struct.unpack_from("<i", s)[0]
        rec = zlib.decompress(s[4:4 + length])
        assert len(rec) == RECORD
        revision, checksum = struct.unpack_from("<ii", rec, 32)
        assert checksum == sum(rec[40:]) & 0xFFFFFFFF or checksum == sum(rec[40:]) - (1 << 32)
        entries = np.frombuffer(rec, ENTRY, 192, 48).reshape(4, 4, 12)
        fine_temp = struct.unpack_from("<i", rec, 7728)[0]
        tables = np.frombuffer(rec, "<i2", 3 * 256, 7732).reshape(3, 32, 8)   # gain4, gain2, gain1
        out.append(dict(revision=revision, entries=entries, fine_temp=fine_temp, tables=tables))
    return out


def main():
    recs = records(sys.argv[1])
    h = json.load(open(sys.argv[2]))
    centre, step, gain = np.array(h["centre"]), np.array(h["step"]), np.array(h["gain"])
    failures, checked = [], 0

    def check(ok, text):
        nonlocal checked
        checked += 1
        if not ok:
            failures.append(text)

    volts = np.array(VOLT_DIV_MV, dtype=float)
    for k, rec in enumerate(recs):
        e = rec["entries"]
        # One ADC code in DAC codes: 8-bit codes for record 0, 16-bit codes otherwise.
        code_mv = volts / (25.6 if k == 0 else 25.6 * 256)
        for block in range(3):
            tol_centre = code_mv / step + 8          # the search ends at a step of four codes
            got = e[block]["centre"]
            bad = np.abs(got - centre) > tol_centre
            check(not bad.any(), "record %d block %d centre codes off: %s" % (k, block, np.argwhere(bad).tolist()))
            # DAC step: the two searches at +E and -E end within 8 codes each.
            E = np.where(volts >= 200, 2500.0, 1500.0)
            span = -2 * E / e[block]["step"]
            bad = np.abs(span - 2 * E / step) > 16 + 2 * code_mv / step
            check(not bad.any(), "record %d block %d DAC steps off: %s" % (k, block, np.argwhere(bad).tolist()))
    e = recs[0]["entries"]
    drift, start = h["drift"], h["start"]
    for block in range(3):
        for ch in range(4):
            for row in range(12):
                x = e[block, ch, row]
                m = 4 * volts[row]
                shift = abs(np.trunc(m / x["step"]))
                t = x["latest"] / 100.0
                g_eff = gain[ch, row] * (1 + drift * (t - start))
                want = m / (shift * step[ch, row] * 25.6 * g_eff)
                check(abs(x["gain"] / want - 1) < 0.005, "gain %d/%d/%d: %g, want %g" % (block, ch, row, x["gain"], want))
                tc, th = x["prev"] / 100.0, x["latest"] / 100.0
                check(th - tc > 3, "entry %d/%d/%d warmed only %g -> %g" % (block, ch, row, tc, th))
                want_c = ((1 + drift * (th - start)) / (1 + drift * (tc - start)) - 1) / (th - tc)
                check(abs(x["coef"] - want_c) < 0.1 * drift, "coefficient %d/%d/%d: %g, want %g"
                      % (block, ch, row, x["coef"], want_c))
    # Interleave levels: the differences between sub-converters are the simulator's offsets.
    sub = np.array(h["sub"])
    tables = recs[0]["tables"]
    # With 2 and 4 channels, sub-converter k samples channel k mod 2 (k mod 4), whose own level
    # drops out against the channel's first sub-converter.
    for mode, lanes, table in ((0, 1, tables[2]), (1, 2, tables[1]), (2, 4, tables[0])):
        filled = [b for b in range(32) if table[b].any()]
        check(len(filled) >= 1, "mode %d: no bucket measured" % mode)
        first = np.arange(8) % lanes
        for b in filled:
            d = (table[b] - table[b][first]) / 100.0
            want = sub[mode] - sub[mode][first]
            check(np.all(np.abs(d - want) < 0.03), "mode %d bucket %d: %s, want %s" % (mode, b, d.tolist(), want.tolist()))
    for f in failures[:20]:
        print(f)
    print("checked %d revisions %s" % (checked, [r["revision"] for r in recs]))
    sys.exit(1 if failures else 0)


main()
