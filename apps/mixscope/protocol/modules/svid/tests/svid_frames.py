#!/usr/bin/env python3
"""Writes SVID transactions as the data words of the analyser's SVID engine, one case a line,
with the records the module is to list for them:

    name<TAB>settings<TAB>words<TAB>expected

settings: "-" or comma-separated key=value pairs of the parameter block (spec, fast, slow,
multi); words: comma-separated hexadecimal data words, each with "@periods" (the sample periods
since the previous word, 4 when not given) and a "t" for the trigger mark; expected: the
records, " / "-separated (or "none"), each address|type|master|slave|ack|error|information|flags,
with "-" for an empty cell; type is the record-type number (command + 8).

The transaction bytes follow the SVID frame: the processor sends the start pattern 010, the
4-bit address, the 5-bit command, the 8-bit payload, even parity and the end pattern 011; after
the turnaround the regulator answers with a 2-bit acknowledge (0 error, 1 NAK, 2 ACK, 3 reject),
its 8-bit payload and parity. The engine collects the bits most significant first into six
bytes with six padding bits between the regulator's two lowest payload bits, and sends one word
per byte: bit 10 the transaction start, 11 a byte in bits 7..0, 9 the end, 8 the alert line,
14..12 an error code (1 end pattern, 2 parity)."""

START, BYTE, END, ALERT = 1 << 10, 1 << 11, 1 << 9, 1 << 8
PERIOD_PS = 5000   # 200 MHz

# kind of each PWM spec (the VID table it uses)
KIND = [0, 1, 1, 1, 2, 0, 0, 3, 0, 1, 0, 0, 0, 4, 3, 3, 4, 4, 5, 3]


def parity_bit(v):
    return 0 if bin(v).count("1") % 2 else 1


def frame_bytes(address, command, master, ack=2, slave=0, no_answer=False):
    w = address << 30 | command << 25 | master << 17
    w |= parity_bit(w) << 16 | 3 << 13
    if no_answer:
        w |= ack << 9 | 0x1FF
    else:
        answer = ack << 9 | slave << 1
        w |= answer | parity_bit(answer)
    r = 2 << 40 | (w >> 2) << 8 | 0x2A << 2 | (w & 3)
    return [(r >> (8 * (5 - i))) & 0xFF for i in range(6)]


def decode(data):
    """The fields of collected bytes (the last eight; six padding bits dropped)."""
    r = 0
    for b in data[-8:]:
        r = r << 8 | b
    w = ((r >> 6) & ~3) | (r & 3)
    return w >> 30 & 0xF, w >> 25 & 0x1F, w >> 17 & 0xFF, w >> 9 & 3, w >> 1 & 0xFF


def words_of(data, err=None, end=True, trig=False, delta=4):
    """err: (word index, code)."""
    out = []
    for i, b in enumerate(data):
        w = BYTE | b
        if i == 0:
            w |= START
        if end and i == len(data) - 1:
            w |= END
        if err and err[0] == i:
            w |= err[1] << 12
        out.append("%X@%d%s" % (w, delta, "t" if trig and i == 0 else ""))
    return out


def volts(code, spec):
    k = KIND[spec if 0 <= spec < 20 else 0]
    if code == 0:
        return 0.0
    if k == 1:
        return ((code - 1) * 0.005 + 0.25) * 2
    if k == 3:
        return code * 0.01 + 0.19
    if k == 4:
        return code * 0.005 + 0.245
    if k == 5:
        return code * 0.01 + 0.49
    return (code - 1) * 0.005 + 0.25


def vid(code, spec):
    return ("%.03fV (%02Xh)" if KIND[spec] == 0 else "%.02fV (%02Xh)") % (volts(code, spec), code)


def dh(v):
    return "%d(%02Xh)" % (v, v)


def rec(address, command, master, slave, ack=2, error="", info="", flags=None):
    if flags is None:
        flags = 2 if 1 <= command <= 3 else 3 if 5 <= command <= 7 else 15
        if ack == 0:
            flags = 7
        if error:
            flags = 0
    return "|".join([("%X" % address), str(command + 8), master or "-", slave or "-", str(ack), error or "-",
                     info or "-", str(flags)])


cases = []


def case(name, words, records, settings="-"):
    cases.append((name, settings, ",".join(words), " / ".join(records) if records else "none"))


def tx(*fields, **kw):
    return words_of(frame_bytes(*fields, **{k: v for k, v in kw.items() if k == "no_answer"}),
                    **{k: v for k, v in kw.items() if k != "no_answer"})


# -- transactions and their ends
case("all-zero", tx(0, 0, 0, 2, 0x55), [])
case("extended", tx(3, 0x00, 0x12, 2, 0x34), [rec(3, 0, "12h", dh(0x34))])
# Four bytes of a transaction, then the next one starts: the four are listed by what they hold.
cut = frame_bytes(5, 0x0B, 0x21, 2, 7)[:4]
a, c, m, k, sl = decode(cut)
assert c in (0, 8) and (a or m)
case("unfinished-then-next", words_of(cut, end=False) + tx(5, 0x0C, 0x22, 2, 8),
     [rec(a, c, "%02Xh" % m, dh(sl), ack=k), rec(5, 0x0C, "22h", dh(8))])
case("open-at-end", tx(1, 0x08, 0x44, 2, 1) + words_of(frame_bytes(2, 0x08, 0x45, 2, 9), end=False),
     [rec(1, 0x08, "44h", dh(1)), rec(2, 0x08, "45h", dh(9))])
case("parity-error-code", tx(0, 0x05, 0x10, 2, 0, err=(3, 2)), [rec(0, 5, "STATUS1(10h)", dh(0), error="Parity error")])
case("end-pattern-code", tx(0, 0x05, 0x11, 2, 0, err=(5, 1)),
     [rec(0, 5, "STATUS2(11h)", dh(0), error="End pattern error")])
case("code-3-empty", tx(0, 0x05, 0x12, 2, 0, err=(1, 3)), [rec(0, 5, "TEMPERATURE(12h)", dh(0))])
case("getreg-all-ones-ack", tx(0, 0x07, 0x12, 2, no_answer=True),
     [rec(0, 7, "TEMPERATURE(12h)", dh(0xFF), error="Parity error")])
case("setps-all-ones", tx(0, 0x04, 0x01, 2, no_answer=True), [rec(0, 4, "Light load(1)", "")])
case("getreg-all-ones-nak", tx(0, 0x07, 0x12, 1, no_answer=True), [rec(0, 7, "TEMPERATURE(12h)", "", ack=1)])
case("ack-error", tx(4, 0x07, 0x00, 0, 0x14), [rec(4, 7, "VENDOR_ID(00h)", "Intel (14h)", ack=0)])
case("trigger-mark", tx(2, 0x09, 0x2B, 2, 0, trig=True),
     [rec(2, 9, "WP3; Slew Rate: Slow; Alert# (2Bh)", dh(0), flags=15 | 0x80)])

# -- VID texts of every table kind
for spec in (0, 1, 4, 7, 13, 18):
    case("vid-0-1-spec%d" % spec, tx(0, 0x01, 0x00, 2, 0) + tx(0, 0x02, 0x01, 2, 0),
         [rec(0, 1, vid(0, spec), dh(0)), rec(0, 2, vid(1, spec), dh(0))], "spec=%d" % spec)
case("protocol-id-14-keeps", tx(6, 0x07, 0x05, 2, 14) + tx(6, 0x03, 0x01, 2, 0),
     [rec(6, 7, "PROTOCOL_ID(05h)", "IMVP9.1 VR or Psys device (0Eh)"), rec(6, 3, vid(1, 0), dh(0))])
case("protocol-id-10-switches", tx(6, 0x07, 0x05, 2, 10) + tx(6, 0x03, 0x01, 2, 0),
     [rec(6, 7, "PROTOCOL_ID(05h)", "VR14 VR 10mV VID table (0Ah)"), rec(6, 3, vid(1, 9), dh(0))])
case("protocol-id-30", tx(6, 0x07, 0x05, 2, 30), [rec(6, 7, "PROTOCOL_ID(05h)", dh(30))])

# -- command payloads
case("setps-kind1", tx(1, 0x04, 4, 2, 0) + tx(1, 0x04, 5, 2, 0),
     [rec(1, 4, "Near Off mode(4)", dh(0)), rec(1, 4, "05h", dh(0))], "spec=1")
case("setps-kind0", tx(1, 0x04, 4, 2, 0), [rec(1, 4, "Off (4)", dh(0))])
case("setregadr-reserved", tx(0, 0x05, 0x38, 2, 0), [rec(0, 5, "Reserved(38h)", dh(0))])
case("setregdat-divider-and-vidmax", tx(0, 0x05, 0x2A, 2, 0) + tx(0, 0x06, 0x05, 2, 0) + tx(0, 0x06, 0x10, 2, 0)
     + tx(0, 0x05, 0x30, 2, 0) + tx(0, 0x06, 0x97, 2, 0) + tx(0, 0x05, 0x22, 2, 0) + tx(0, 0x06, 0x97, 2, 0),
     [rec(0, 5, "SLOW_SR_SEL_HC(2Ah)", dh(0)), rec(0, 6, "Fast/8 (05h)", dh(0)), rec(0, 6, "10h", dh(0)),
      rec(0, 5, "VID_MAX(30h)", dh(0)), rec(0, 6, vid(0x97, 0), dh(0)), rec(0, 5, "TEMP_MAX(22h)", dh(0)),
      rec(0, 6, "97h", dh(0))])

# -- register reads
case("exit-latency", tx(0, 0x07, 0x2B, 2, 0x23) + tx(0, 0x07, 0x2D, 2, 0x1F),
     [rec(0, 7, "PS4_EXIT_LAT(2Bh)", "0.7500 us (23h)"), rec(0, 7, "EN_SVID_RDY_T(2Dh)", "1.8750 us (1Fh)")])
case("sr-slow-5-then-10", tx(0, 0x07, 0x25, 2, 5) + tx(0, 0x07, 0x25, 2, 10),
     [rec(0, 7, "SR_SLOW(25h)", "5 mV/us (05h)"), rec(0, 7, "SR_SLOW(25h)", dh(10))])
case("sr-fast", tx(0, 0x07, 0x24, 2, 0x30), [rec(0, 7, "SR_FAST(24h)", "48 mV/us (30h)")])
case("vendor", tx(0, 0x07, 0x00, 2, 21) + tx(0, 0x07, 0x00, 2, 43),
     [rec(0, 7, "VENDOR_ID(00h)", dh(21)), rec(0, 7, "VENDOR_ID(00h)", "Dialog (2Bh)")])
case("capability", tx(0, 0x07, 0x06, 2, 0x03) + tx(0, 0x07, 0x06, 2, 0xFF),
     [rec(0, 7, "CAPABILITY(06h)", dh(3), info="Iout/Jout ADC format (15h);Vout ADC (16h);"),
      rec(0, 7, "CAPABILITY(06h)", dh(0xFF), info="Icc_max for VR12.5 and beyond")])
case("main-addr-ptr", tx(0, 0x07, 0x35, 2, 0x10) + tx(0, 0x07, 0x35, 2, 0x39) + tx(0, 0x07, 0x31, 2, 0x97),
     [rec(0, 7, "MAIN_ADDR_PTR(35h)", "STATUS1(10h)"), rec(0, 7, "MAIN_ADDR_PTR(35h)", dh(0x39)),
      rec(0, 7, "VID_SETTING(31h)", vid(0x97, 0))])
case("vid-max-and-ps3-latency", tx(0, 0x07, 0x30, 2, 0x65) + tx(0, 0x07, 0x2C, 2, 0x48),
     [rec(0, 7, "VID_MAX(30h)", vid(0x65, 0)), rec(0, 7, "PS3_EXIT_LAT(2Ch)", "8.0000 us (48h)")])
case("slow-sel-read", tx(0, 0x07, 0x2A, 2, 0x02) + tx(0, 0x07, 0x2A, 2, 0x40),
     [rec(0, 7, "SLOW_SR_SEL_HC(2Ah)", "Fast/4 (02h)"), rec(0, 7, "SLOW_SR_SEL_HC(2Ah)", dh(0x40))])


# -- the alert after a voltage change (T_Alert)
def alert_case(name, first, second, command, after_third_us, status, settings="-", expect=None):
    """Two SetVIDs, an alert after_third_us after the second one's third byte, a STATUS1 read."""
    periods = int(after_third_us * 1000000 / PERIOD_PS)
    w = tx(0, command, first, 2, 0) + tx(0, command, second, 2, 0)
    w.append("%X@%d" % (ALERT, periods - 3 * 4))
    w += tx(0, 0x07, 0x10, 2, status)
    spec = 0
    recs = [rec(0, command, vid(first, spec), dh(0)), rec(0, command, vid(second, spec), dh(0)),
            rec(0, 7, "STATUS1(10h)", dh(status), info=expect)]
    case(name, w, recs, settings)


# 1.000 V to 0.500 V at 10 mV/us takes 50 us: an alert after 50 us is in time.
alert_case("alert-fast-fits", 0x97, 0x33, 1, 50, 0x01, expect="VR settled(1);T_Alert= 50.00us; Fast SR 10 mV/us")
# 1.000 V to 0.950 V takes 5 us.
alert_case("alert-fast-late", 0x97, 0x8D, 1, 50, 0x81,
           expect="VR settled(1);Read status2(1);Alert timeout,T_Alert= 50.00us; Fast SR 10 mV/us")
# Slow: 10 mV/us / 4.
alert_case("alert-slow", 0x97, 0x33, 2, 250, 0x00, expect="Alert timeout,T_Alert= 250.00us; Slow SR 2.5 mV/us")
alert_case("alert-fast-index-9", 0x97, 0x33, 1, 10.25, 0x01, settings="fast=9",
           expect="VR settled(1);T_Alert= 10.25us; Fast SR 48 mV/us")
# A read of SR_SLOW that leaves the divider 0: the slow rate counts as 0, no time-out judged.
zero = tx(0, 0x07, 0x25, 2, 10) + tx(0, 0x02, 0x97, 2, 0) + tx(0, 0x02, 0x33, 2, 0)
zero.append("%X@%d" % (ALERT, 400 - 12))
zero += tx(0, 0x07, 0x10, 2, 0)
case("alert-slow-divider-0", zero,
     [rec(0, 7, "SR_SLOW(25h)", dh(10)), rec(0, 2, vid(0x97, 0), dh(0)), rec(0, 2, vid(0x33, 0), dh(0)),
      rec(0, 7, "STATUS1(10h)", dh(0), info="T_Alert= 2.00us; Slow SR 0 mV/us")])
# An alert inside the first transaction, before its end, is not measured.
early = tx(0, 0x01, 0x97, 2, 0)
early.insert(3, "%X@4" % ALERT)
case("alert-early", early + tx(0, 0x07, 0x10, 2, 1),
     [rec(0, 1, vid(0x97, 0), dh(0)), rec(0, 7, "STATUS1(10h)", dh(1))])
# An alert after a SetPS: no voltage change to time, the status texts only.
case("alert-after-setps", tx(0, 0x01, 0x97, 2, 0) + tx(0, 0x04, 0x00, 2, 0) + ["%X@100" % ALERT]
     + tx(0, 0x07, 0x11, 2, 0x05),
     [rec(0, 1, vid(0x97, 0), dh(0)), rec(0, 4, "Normal mode(0)", dh(0)),
      rec(0, 7, "STATUS2(11h)", dh(5), info="SVID Parity error;Cycle-to-Cycle Current Limit Triggered;")])

for c in cases:
    print("\t".join(c))
