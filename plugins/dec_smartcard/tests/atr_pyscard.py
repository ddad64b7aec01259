# Reads an answer-to-reset with Debian's pyscard and prints what it found, one fact a line:
# the convention, each interface byte as TA1=11, the protocols and the historical bytes.
import sys

from smartcard.ATR import ATR

atr = ATR([int(b, 16) for b in sys.argv[1:]])
print("convention", "direct" if atr.TS == 0x3B else "inverse")
for name, values in (("A", atr.TA), ("B", atr.TB), ("C", atr.TC), ("D", atr.TD)):
    for i, v in enumerate(values):
        if v is not None:
            print("T%s%d=%02X" % (name, i + 1, v))
print("protocols", " ".join(sorted(atr.getSupportedProtocols())))
print("historical", " ".join("%02X" % b for b in atr.getHistoricalBytes()))
