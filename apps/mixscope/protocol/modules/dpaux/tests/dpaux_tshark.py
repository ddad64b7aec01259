#!/usr/bin/env python3
"""Reads a PCAP file of link type 275 with tshark's dpaux dissector and prints one line per
transaction: "REQ native|i2c read|write|other MOT0|1 ADDRESS LENGTH" for a request and
"REP CODE" for a reply (CODE: ACK, AUX_NACK, AUX_DEFER, I2C_NACK, I2C_DEFER), LENGTH "-" when
the request carries none.

usage: dpaux_tshark.py <capture.pcap>"""
import subprocess
import sys

fields = ["dpauxmon.origin", "dpaux.transaction_type", "dpaux.native_req_cmd", "dpaux.native_i2c_req_cmd",
          "dpaux.reply_cmd", "dpaux.addr", "dpaux.len", "dpaux.mot"]
cmd = ["tshark", "-r", sys.argv[1], "-T", "fields"]
for f in fields:
    cmd += ["-e", f]
run = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
if run.returncode != 0:
    sys.stderr.write(run.stderr)
    sys.exit(1)
replies = {0: "ACK", 1: "AUX_NACK", 2: "AUX_DEFER", 4: "I2C_NACK", 8: "I2C_DEFER"}
for line in run.stdout.splitlines():
    origin, kind, native, i2c, reply, addr, length, mot = (line.split("\t") + [""] * 8)[:8]
    if origin == "1" and not addr:
        print("REQ short")
    elif origin == "1":
        if kind == "0":
            what = "native " + {"0": "write", "1": "read"}.get(native, "other")
        else:
            what = "i2c " + {"0": "write", "1": "read"}.get(i2c, "other")
        m = "1" if mot in ("1", "True") else "0"
        print("REQ %s MOT%s %05X %s" % (what, m, int(addr, 16) if addr else 0, length or "-"))
    else:
        code = int(reply) if reply else -1
        print("REP %s" % replies.get(code, str(code)))
