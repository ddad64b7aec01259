#!/usr/bin/env python3
"""The DALI decoder's name tables, transcribed from the DALI command lists: prints one line per
name, "table<TAB>index<TAB>name" (names as UTF-8; the one byte that is no UTF-8 is shown as
U+FFFD), and a "count<TAB>table<TAB>n" line per table."""

R = "RESERVED"


def commands():
    t = ["OFF", "UP", "DOWN", "STEP UP", "STEP DOWN", "RECALL MAX LEVEL", "RECALL MIN LEVEL",
         "STEP DOWN AND OFF", "ON AND STEP UP", R, "GO TO LAST ACTIVE LEVEL"] + [R] * 5
    t += ["GO TO SCENE %d" % k for k in range(16)]
    t += ["RESET", "STORE ACTUAL LEVEL IN THE DTR", "SAVE PERSISTENT VARIABLES", "SET OPERATION MODE(DTR0)",
          "RESET MEMORY BANK(DTR0)", "IDENTIFY DEVICE"] + [R] * 4
    t += ["STORE THE DTR AS MAX LEVEL", "STORE THE DTR AS MIN LEVEL", "STORE THE DTR AS SYSTEM FAILURE LEVEL",
          "STORE THE DTR AS POWER ON LEVEL", "STORE THE DTR AS FADE TIME", "STORE THE DTR AS FADE RATE",
          "SET EXTENDED FADE TIME(DTR0)"] + [R] * 15
    t += ["STORE THE DTR AS SCENE %d" % k for k in range(16)]
    t += ["REMOVE FROM SCENE %d" % k for k in range(16)]
    t += ["ADD TO GROUP %d" % k for k in range(16)]
    t += ["REMOVE FROM GROUP %d" % k for k in range(16)]
    t += ["STORE DTR AS SHORT ADDRESS"] + [R] * 15
    t += ["QUERY STATUS", "QUERY BALLAST", "QUERY LAMP FAILURE", "QUERY LAMP POWER ON", "QUERY LIMIT ERROR",
          "QUERY RESET STATE", "QUERY MISSING SHORT ADDRESS", "QUERY VERSION NUMBER", "QUERY CONTENT DTR",
          "QUERY DEVICE TYPE", "QUERY PHYSICAL MINIMUM LEVEL", "QUERY POWER FAILURE", R,
          "QUERY OPERATION MODE", "QUERY LIGHT SOURCE TYPE", R]
    t += ["QUERY ACTUAL LEVEL", "QUERY MAX LEVEL", "QUERY MIN LEVEL", "QUERY POWER ON LEVEL",
          "QUERY SYSTEM FAILURE LEVEL", "QUERY FADE TIME / FADE RATE", "QUERY MANUFACTURER SPECIFIC MODE",
          "QUERY NEXT DEVICE TYPE", "QUERY EXTENDED FADE TIME", R, "QUERY CONTROL GEAR FAILURE", R, R, "PING", R, R]
    t += ["QUERY SCENE %d LEVEL" % k for k in range(16)]
    t += ["QUERY GROUPS 0-7", "QUERY GROUPS 8-15", "QUERY RANDOM ADDRESS (H)", "QUERY RANDOM ADDRESS (M)",
          "QUERY RANDOM ADDRESS (L)"] + [R] * 4
    t += ["WRITE MEMORY LOCATION - NO REPLY"] + [R] * 22 + ["APPLICATION EXTENDED COMMANDS"] * 32
    return t


def specials():
    t = ["TERMINATE", "DATA TRANSFER REGISTER (DTR)", "INITIALISE", "RANDOMISE", "COMPARE", "WITHDRAW", R, R,
         "SEARCHADDRH", "SEARCHADDRM", "SEARCHADDRL", "PROGRAM SHORT ADDRESS", "VERIFY SHORT ADDRESS",
         "QUERY SHORT ADDRESS", "PHYSICAL SELECTION", R, "ENABLE DEVICE TYPE"] + [R] * 15
    return t


def devices():
    named = {0x00: "IDENTIFY DEVICE", 0x01: "RESET POWER CYCLE SEEN", 0x10: "RESET", 0x11: "RESET MEMORY BANK (DTR0)",
             0x14: "SET SHORT ADDRESS (DTR0)", 0x15: "ENABLE WRITE MEMORY", 0x16: "ENABLE APPLICATION CONTROLLER",
             0x17: "DISABLE APPLICATION CONTROLLER", 0x18: "SET OPERATING MODE (DTR0)",
             0x19: "ADD TO DEVICE GROUPS 0-15 (DTR2:DTR1)", 0x1A: "ADD TO DEVICE GROUPS 16-31 ( DTR2:DTR1 )",
             0x1B: "REMOVE FROM DEVICE GROUPS 0-15 (DTR2:DTR1)", 0x1C: "REMOVE FROM DEVICE GROUPS 16-31 (DTR2:DTR1)",
             0x1D: "START QUIESCENT MODE", 0x1E: "STOP QUIESCENT MODE", 0x1F: "ENABLE POWER CYCLE NOTIFICATION",
             0x20: "DISABLE POWER CYCLE NOTIFICATION", 0x21: "SAVE PERSISTENT VARIABLES", 0x30: "QUERY DEVICE STATUS",
             0x31: "QUERY APPLICATION CONTROLLER ERROR", 0x32: "QUERY INPUT DEVICE ERROR",
             0x33: "QUERY MISSING SHORT ADDRESS", 0x34: "QUERY VERSION NUMBER", 0x35: "QUERY NUMBER OF INSTANCES",
             0x36: "QUERY CONTENT DTR0", 0x37: "QUERY CONTENT DTR1", 0x38: "QUERY CONTENT DTR2",
             0x39: "QUERY RANDOM ADDRESS (H)", 0x3A: "QUERY RANDOM ADDRESS (M)", 0x3B: "QUERY RANDOM ADDRESS (L)",
             0x3C: "READ MEMORY LOCATION (DTR1, DTR0)", 0x3D: "QUERY APPLICATION CONTROL ENABLED",
             0x3E: "QUERY OPERATING MODE", 0x3F: "QUERY MANUFACTURER SPECIFIC MODE", 0x40: "QUERY QUIESCENT MODE",
             0x41: "QUERY DEVICE GROUPS 0-7", 0x42: "QUERY DEVICE GROUPS 8-15", 0x43: "QUERY DEVICE GROUPS 16-23",
             0x44: "QUERY DEVICE GROUPS 24-31", 0x45: "QUERY POWER CYCLE NOTIFICATION",
             0x46: "QUERY DEVICE CAPABILITIES", 0x47: "QUERY EXTENDED VERSION NUMBER(DTR0)", 0x48: "QUERY RESET STATE"}
    return [named.get(k, "") for k in range(73)]


def special24():
    named = {0x00: "TERMINATE", 0x01: "INITIALISE (device)", 0x02: "RANDOMISE", 0x03: "COMPARE", 0x04: "WITHDRAW",
             0x05: "SEARCHADDRH (data)", 0x06: "SEARCHADDRM (data)", 0x07: "SEARCHADDRL (data)",
             0x08: "PROGRAM SHORT ADDRESS (data)", 0x09: "VERIFY SHORT ADDRESS (data)", 0x0A: "QUERY SHORT ADDRESS",
             0x20: "WRITE MEMORY LOCATION (DTR1, DTR0, data)",
             0x21: b"WRITE MEMORY LOCATION \xa1V NO REPLY (DTR1, DTR0, data)".decode("utf-8", "replace"),
             0x30: "DTR0 (data)", 0x31: "DTR1 (data)", 0x32: "DTR2 (data)", 0x33: "SEND TESTFRAME (data)"}
    return [named.get(k, "") for k in range(256)] + ["DIRECT WRITE MEMORY (offset", ",data", "DTR1", "DTR0", "DTR2",
                                                    "DTR1"]


TABLES = {"command": commands(), "special": specials(), "device": devices(), "instance": [""] * 73,
          "special24": special24(), "error": ["", "Frame Size", "Forward Frame", "Backward Frame"]}

if __name__ == "__main__":
    import sys
    out = sys.stdout.buffer
    for name, names in TABLES.items():
        out.write(("count\t%s\t%d\n" % (name, len(names))).encode())
        for i, n in enumerate(names):
            out.write(("%s\t%d\t%s\n" % (name, i, n)).encode("utf-8"))
