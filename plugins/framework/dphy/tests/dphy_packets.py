"""A model of CSI-2 and DSI packets over the bytes of one transmission (an LPDT or an HS burst
after its sync byte): splits them into packets and gives each header's received and expected
ECC (the standard's parity equations) and each long packet's received and expected checksum
(crcmod). Usage: dphy_packets.py [--verdicts] csi|dsi-host|dsi-peripheral HEXBYTES...; one line
per packet:
  DI=xx WC=n DATA=hex ECC=rr/ee [CRC=rrrr/eeee]
(with --verdicts "ok" or "bad" in place of the expected values)
and, for a data type the link does not define, RAW=hex with the rest of the bytes."""
import sys

import crcmod

CRC = crcmod.mkCrcFun(0x11021, initCrc=0xFFFF, rev=True, xorOut=0)

# Parity equations P0..P5 over the header bits D0..D23.
PARITY = [
    [0, 1, 2, 4, 5, 7, 10, 11, 13, 16, 20, 21, 22, 23],
    [0, 1, 3, 4, 6, 8, 10, 12, 14, 17, 20, 21, 22, 23],
    [0, 2, 3, 5, 6, 9, 11, 12, 15, 18, 20, 21, 22],
    [1, 2, 3, 7, 8, 9, 13, 14, 15, 19, 20, 21, 23],
    [4, 5, 6, 7, 8, 9, 16, 17, 18, 19, 20, 22, 23],
    [10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23],
]

DSI_HOST_SHORT = {0x01, 0x11, 0x21, 0x31, 0x07, 0x08, 0x02, 0x12, 0x22, 0x32, 0x03, 0x13, 0x23,
                  0x04, 0x14, 0x24, 0x05, 0x15, 0x06, 0x16, 0x37}
DSI_HOST_LONG = {0x09, 0x19, 0x29, 0x39, 0x0A, 0x0B, 0x0C, 0x1C, 0x2C, 0x0D, 0x1D, 0x3D, 0x0E,
                 0x1E, 0x2E, 0x3E}
DSI_PERIPHERAL_SHORT = {0x02, 0x08, 0x11, 0x12, 0x21, 0x22}
DSI_PERIPHERAL_LONG = {0x1A, 0x1C}
CSI_SHORT = {0x00, 0x01, 0x02, 0x03} | set(range(0x08, 0x10))
CSI_LONG = {0x10, 0x11, 0x12, 0x18, 0x19, 0x1A, 0x1C, 0x1D, 0x1E, 0x1F} | set(range(0x20, 0x25)) \
    | set(range(0x28, 0x30)) | set(range(0x30, 0x38))


def ecc(header):
    out = 0
    for p, bits in enumerate(PARITY):
        v = 0
        for b in bits:
            v ^= (header >> b) & 1
        out |= v << p
    return out


def check(rx, expected, width, verdicts):
    if verdicts:
        return ("%0*X/%s" % (width, rx, "ok" if rx == expected else "bad"))
    return "%0*X/%0*X" % (width, rx, width, expected)


def main():
    args = sys.argv[1:]
    verdicts = args[0] == "--verdicts"
    if verdicts:
        args = args[1:]
    link = args[0]
    data = bytes.fromhex("".join(args[1:]))
    short, long_ = {
        "csi": (CSI_SHORT, CSI_LONG),
        "dsi-host": (DSI_HOST_SHORT, DSI_HOST_LONG),
        "dsi-peripheral": (DSI_PERIPHERAL_SHORT, DSI_PERIPHERAL_LONG),
    }[link]
    i = 0
    while i < len(data):
        di = data[i]
        dt = di & 0x3F
        if dt not in short and dt not in long_:
            print("DI=%02X RAW=%s" % (di, data[i + 1:].hex()))
            return
        if i + 4 > len(data):
            return
        b1, b2, rx = data[i + 1], data[i + 2], data[i + 3]
        expected = ecc(di | b1 << 8 | b2 << 16)
        if dt in short:
            print("DI=%02X WC=2 DATA=%02x%02x ECC=%s" % (di, b1, b2, check(rx, expected, 2, verdicts)))
            i += 4
            if dt == 0x08:
                return  # what follows an EoTp is no packet
            continue
        wc = b1 | b2 << 8
        payload = data[i + 4:i + 4 + wc]
        crc = data[i + 4 + wc:i + 6 + wc]
        if len(crc) < 2:
            return
        print("DI=%02X WC=%d DATA=%s ECC=%s CRC=%s"
              % (di, wc, payload.hex(), check(rx, expected, 2, verdicts),
                 check(crc[0] | crc[1] << 8, CRC(payload), 4, verdicts)))
        i += 6 + wc


if __name__ == "__main__":
    main()
