#!/usr/bin/env python3
"""A model of PROFIBUS FDL telegrams as the analyser lists them: it writes the telegrams of the
module's test cases (start delimiters, LE/LEr, DA/SA with the address extension bit, the frame
control codes of requests and responses, DSAP/SSAP, data units, the FCS as the byte sum, ED) and
the rows and statistics it expects of them, as one JSON document on standard output.

Rows: [frame (hex) text, byte, error text, information text, status]; "" stands for an empty
cell. Statistics: one line per node, ">" per level, then "name|count A|count B|records"."""
import json

SD1, SD2, SD3, SD4, SC, ED = 0x10, 0x68, 0xA2, 0xDC, 0xE5, 0x16

REQUESTS = {4: "SDN low (Send Data with No acknowledge)", 6: "SDN high (Send Data with No acknowledge)",
            7: "Reserved/Request Diagnostic Data", 9: "Request FDL Status With Reply",
            12: "SRD low (Send and Request Data with acknowledge)",
            13: "SRD high (Send and Request Data with acknowledge)", 14: "Request ID With Reply",
            15: "Request LSAP Status With Reply"}
RESPONSES = {0: "ACK Positive", 1: "ACK Negative (FDL/FMA1/2 user error UE, interface error)",
             2: "ACK Negative (No resource/memory space for Send Data (RR)",
             3: "ACK Negative (No service activated (RS), SAP not activated)",
             8: "Response FDL/FMA1/2 Data low and Send Data OK)",
             9: "ACK Negative (No response FDL/FMA1/2 Data & Send Data OK)",
             10: "Response FDL Data High and Send Data OK", 12: "Response FDL Data Low, No resource for Send Data",
             13: "Response FDL Data High Resource For Send Data"}
ERRORS = {1: "Parity", 2: "FCS", 3: "SD", 4: "ED", 5: "LE", 6: "SA"}


def fcs(body):
    return sum(body) & 0xFF


def sd1(da, sa, fc):
    return [SD1, da, sa, fc, fcs([da, sa, fc]), ED]


def sd2(da, sa, fc, du, le=None, ler=None, sd=SD2):
    body = [da, sa, fc] + du
    n = len(body)
    return [SD2, n if le is None else le, n if ler is None else ler, sd] + body + [fcs(body), ED]


def sd3(da, sa, fc, du):
    body = [da, sa, fc] + (du + [0] * 8)[:8]
    return [SD3] + body + [fcs(body), ED]


def sd4(da, sa):
    return [SD4, da, sa, ED]


def fc_text(fc):
    table = REQUESTS if fc & 0x40 else RESPONSES
    return table.get(fc & 15, "")


def note(fc):
    if fc & 0x40:
        return "Request" if (fc & 15) in REQUESTS else ""
    return "Response" if (fc & 15) in RESPONSES else ""


def addr(sa, da, fc):
    base = "Addr %02X->%02X" % (sa, da)
    n = note(fc) if fc is not None else ""
    return base + (" (%s)" % n if n else "")


def rows_of(b, error):
    """The rows of one telegram b (its bytes) with the hardware error text of its first error."""
    n = len(b)
    out = []

    def row(i, label, info="", status=15):
        out.append([("%s (%02X)" % (label, b[i])) if label else "%02X" % b[i], b[i], "", info, status])

    first = b[0]
    if first == SD1:
        layout = [("SD1", "Start Delimiter"), ("DA", ""), ("SA", None), ("FC", "fc"), ("FCS", ""),
                  ("ED", "End Delimiter")]
        for i, (label, info) in enumerate(layout[:n]):
            if info is None:
                info = addr(b[2], b[1], b[3] if n > 3 else None)
            elif info == "fc":
                info = fc_text(b[3])
            row(i, label, info)
    elif first == SD2:
        if n < 6:
            for i, label in enumerate(["SD2", "LE", "LEr", "SD2", "DA"][:n]):
                row(i, label, {0: "Start Delimiter", 1: "DataLen"}.get(i, ""))
        else:
            row(0, "SD2", "Start Delimiter")
            row(1, "LE", "DataLen")
            row(2, "LEr", *(("",) if b[2] == b[1] else ("LEr Error(Not equal to LE)", 7)))
            row(3, "SD2", *(("",) if b[3] == b[0] else ("SD2 Error(Not equal to SD2)", 7)))
            if n >= 7:
                row(4, "DA")
            if n >= 9:
                row(5, "SA", addr(b[5], b[4], b[6]))
                row(6, "FC", fc_text(b[6]))
            if n >= 10:
                row(7, "DSAP" if b[4] & 0x80 else "", *(("",) if b[7] == 0x3C else ("Error(Not equal to 3C)", 7)))
            if n >= 11:
                row(8, "SSAP" if b[5] & 0x80 else "", *(("",) if b[8] == 0x3E else ("Error(Not equal to 3E)", 7)))
            for i in range(9, n - 2):
                row(i, "DU")
            row(n - 2, "FCS")
            row(n - 1, "ED", "End Delimiter")
    elif first == SD3:
        layout = [("SD3", "Start Delimiter"), ("DA", ""), ("SA", None), ("FC", "fc")] + [("DU", "")] * 8 + \
                 [("FCS", ""), ("ED", "End Delimiter")]
        for i, (label, info) in enumerate(layout[:n]):
            if info is None:
                info = addr(b[2], b[1], b[3] if n > 3 else None)
            elif info == "fc":
                info = fc_text(b[3])
            row(i, label, info)
    elif first == SD4:
        layout = [("SD4", "Start Delimiter"), ("DA", ""), ("SA", None), ("ED", "End Delimiter")]
        for i, (label, info) in enumerate(layout[:n]):
            row(i, label, "Addr %02X->%02X" % (b[2], b[1]) if info is None else info)
    elif first == SC:
        out.append(["SC (E5)", SC, "", "", 15])
    else:
        out.append(["", "", "", "Error SD!!", 15])
    if error:
        out[-1][2] = error
        out[-1][4] = 0
    return out


class Stats:
    FIELDS = ["Frame", "LE", "LEr", "DA", "SA", "FC", "DU", "FCS", "ED"]

    def __init__(self):
        self.kinds = []   # [key, name, a, b, records, fields{name: [a, b, records]}]
        self.records = 0

    def start(self, d):
        for k in self.kinds:
            if k[0] == d:
                kind = k
                break
        else:
            names = {SD1: "SD1", SD2: "SD2", SD3: "SD3", SD4: "SD4", SC: "SC"}
            name = "%s (%02X)" % (names[d], d) if d in names else "SD"
            kind = [d, name, 0, 0, [], {f: [0, 0, []] for f in self.FIELDS}]
            self.kinds.append(kind)
        kind[2] += 1
        kind[3] += 1
        if self.records == 0:
            self.records = 1
        kind[4].append(self.records)
        self.current = kind
        self.later = 0

    def byte(self, first, value):
        if not (first == SD2 and value == SD2 and self.later == 2):
            self.current[3] += 1
        self.later += 1

    def end(self, d):
        kind, L, f = self.current, self.later, self.current[5]

        def count(name, by=1):
            f[name][0] += by
            f[name][1] += by
            f[name][2].append(self.records)

        def frame():
            f["Frame"][0] += 1
            f["Frame"][1] = kind[3]
            f["Frame"][2].append(self.records)

        if d == SD1 and L == 5:
            frame()
            for x in ["DA", "SA", "FC", "FCS", "ED"]:
                count(x)
        elif d == SD2 and L >= 5:
            frame()
            for x in ["LE", "LEr", "FCS", "ED"]:
                count(x)
            if L >= 6:
                count("DA")
            if L >= 7:
                count("SA")
            if L >= 8:
                count("FC")
            if L >= 11:
                count("DU", L - 10)
        elif d == SD3 and L == 13:
            frame()
            for x in ["DA", "SA", "FC", "FCS", "ED"]:
                count(x)
            count("DU", 8)
        elif d == SD4 and L == 3:
            frame()
            for x in ["DA", "SA", "ED"]:
                count(x)
        elif d == SC:
            count("Frame")

    def lines(self):
        out = ["ProfiBus|-1|-1|"]
        for k in self.kinds:
            out.append("%s|%d|%d|%s" % (k[1], k[2], k[3], "".join("%d," % r for r in k[4])))
            for name in self.FIELDS:
                a, b, r = k[5][name]
                out.append(">%s|%d|%d|%s" % (name, a, b, "".join("%d," % x for x in r)))
        return out


def run(telegrams):
    """Rows and statistics of a capture made of the telegrams, as the module lists them."""
    rows, st = [], Stats()
    for t in telegrams:
        b, errors = t["bytes"], dict((i, c) for i, c in t.get("errors", []))
        err = ""
        for i in range(len(b)):
            c = errors.get(i, 0)
            if c and c < 7 and not err:
                err = ERRORS[c]
            if i == 0:
                st.start(b[0])
            else:
                st.byte(b[0], b[i])
        if t.get("end", True):
            st.end(b[0])
        got = rows_of(b, err)
        rows += got
        st.records = len(rows)
    return rows, st.lines()


CASES = [
    ("SD1 request FDL status", [{"bytes": [0x10, 0x02, 0x01, 0x49, 0x4C, 0x16]}]),
    ("response code 08h", [{"bytes": sd1(0x01, 0x02, 0x08)}]),
    ("request code 45h is not in the table", [{"bytes": sd1(0x03, 0x04, 0x45)}]),
    ("SD2 with LEr differing", [{"bytes": sd2(0x02, 0x01, 0x5D, [1, 2, 3], ler=7)}]),
    ("SD2 with its start delimiter repeated wrongly", [{"bytes": sd2(0x02, 0x01, 0x5D, [1], sd=0x69)}]),
    ("SD2 of 12 bytes has one DU", [{"bytes": [0x68, 6, 6, 0x68, 0x82, 0x81, 0x6D, 0x3C, 0x3E, 0x55, 0x00, 0x16]}]),
    ("SD2 of 11 bytes has none", [{"bytes": [0x68, 5, 5, 0x68, 0x82, 0x81, 0x6D, 0x3C, 0x3E, 0x00, 0x16]}]),
    ("SD2 with service access points and data",
     [{"bytes": sd2(0x82, 0x81, 0x6D, [0x3C, 0x3E, 0x11, 0x22, 0x33])}]),
    ("SD2 without the extension bits shows bare bytes, one of them ED",
     [{"bytes": sd2(0x02, 0x01, 0x6D, [0xED, 0x40, 0x11])}]),
    ("SD2 of 14 bytes", [{"bytes": sd2(0x82, 0x81, 0x6D, [0x3C, 0x3E, 0x01, 0x02, 0x03])}]),
    ("SD2 of 8 bytes", [{"bytes": [0x68, 2, 2, 0x68, 0x02, 0x01, 0x03, 0x16]}]),
    ("SD2 of 3 bytes", [{"bytes": [0x68, 9, 9]}]),
    ("SD3 with eight data units", [{"bytes": sd3(0x05, 0x06, 0x7C, [1, 2, 3, 4, 5, 6, 7, 8])}]),
    ("SD4 token", [{"bytes": sd4(0x05, 0x06)}]),
    ("short acknowledgement with an FCS error", [{"bytes": [0xE5], "errors": [[0, 2]]}]),
    ("two short acknowledgements", [{"bytes": [0xE5]}, {"bytes": [0xE5]}]),
    ("first byte 55h", [{"bytes": [0x55, 0x01, 0x02]}]),
    ("first byte 33h", [{"bytes": [0x33]}]),
    ("errors 2 then 1", [{"bytes": sd1(0x02, 0x01, 0x49), "errors": [[1, 2], [3, 1]]}]),
    ("two start marks without an end mark", [{"bytes": sd1(0x02, 0x01, 0x49), "end": False},
                                             {"bytes": sd4(0x01, 0x02)}]),
    ("SD1 of 5 bytes", [{"bytes": [0x10, 0x02, 0x01, 0x49, 0x4C]}]),
    ("SD3 cut after 7 bytes", [{"bytes": sd3(0x05, 0x06, 0x7C, [1, 2, 3])[:7]}]),
]

doc = []
for name, telegrams in CASES:
    rows, tree = run(telegrams)
    doc.append({"name": name, "telegrams": telegrams, "rows": rows, "tree": tree})
print(json.dumps(doc))
