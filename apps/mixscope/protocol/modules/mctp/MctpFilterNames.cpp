/*
 * Turns list positions into the texts of three fixed tables, and turns such texts back into
 * numbers. The name lookups check the index first and fall back to "---", the text that also
 * stands at position 0. The two parsers answer -1 when they find no number, which keeps 0 free as
 * a real code.
 */
#include "apps/mixscope/protocol/modules/mctp/MctpFilterNames.h"

namespace {

const char *const kFrameTypes[kMctpFrameTypeCount] = {
    "---",         "MCTP (I3C)",  "MCTP (I2C)", "I3C (Broadcast)", "I3C (Direct)", "I3C (Private)", "I2C (Static)",
    "IBI",         "Hot-Join",    "MCTP IBI",   "WAIT_CCC",        "IDLE",         "HDR",           "HDR-DDR",
    "HDR-TSP",     "HDR-TSL",     "HDR-BT",     "HDR-ML",          "HDR Restart",  "HDR Exit",      "MCTP Control",
    "PLDM",        "NC-SI",       "Ethernet",   "NVMe-MI",         "SPDM",         "Secured-SPDM",  "CXL FM API",
    "CXL Type3 CCI", "PCIe-MI",   "Vendor-PCI", "Vendor-IANA"};

const char *const kMsgTypes[kMctpMsgTypeCount] = {
    "---",          "MCTP Control (00h)", "PLDM (01h)",         "NC-SI (02h)",  "Ethernet (03h)",
    "NVMe-MI (04h)", "SPDM (05h)",        "Secured-SPDM (06h)", "CXL FM API (07h)", "CXL Type3 CCI (08h)",
    "PCIe-MI (09h)", "Vendor-PCI (7Eh)",  "Vendor-IANA (7Fh)"};

// Position and code differ: up to SETBUSCON (0Ch) at 13 the code is the position less one, but
// ENDXFER (12h) sits at 14. I3CCccCode therefore reads the code out of the text, and each entry
// after the first needs its "(XXh)" part.
const char *const kCcc[kMctpCccNameCount] = {
    "---",           "ENEC (00h)",     "DISEC (01h)",    "ENTAS0 (02h)",   "ENTAS1 (03h)",    "ENTAS2 (04h)",
    "ENTAS3 (05h)",  "RSTDAA (06h)",   "ENTDAA (07h)",   "DEFTGTS (08h)",  "SETMWL (09h)",    "SETMRL (0Ah)",
    "ENTTM (0Bh)",   "SETBUSCON (0Ch)", "ENDXFER (12h)", "ENTHDR0 (20h)",  "ENTHDR1 (21h)",   "ENTHDR2 (22h)",
    "ENTHDR3 (23h)", "ENTHDR4 (24h)",  "ENTHDR5 (25h)",  "ENTHDR6 (26h)",  "ENTHDR7 (27h)",   "SETXTIME (28h)",
    "SETAASA (29h)", "RSTACT (2Ah)",   "DEFGRPA (2Bh)",  "RSTGRPA (2Ch)",  "MLANE (2Dh)",     "DBGACTION (58h)",
    "SETHID (61h)",  "DEVCTRL (62h)",  "ENEC-D (80h)",   "DISEC-D (81h)",  "ENTAS0-D (82h)",  "ENTAS1-D (83h)",
    "ENTAS2-D (84h)", "ENTAS3-D (85h)", "RSTDAA-D (86h)", "SETDASA (87h)", "SETNEWDA (88h)",  "SETMWL-D (89h)",
    "SETMRL-D (8Ah)", "GETMWL (8Bh)",  "GETMRL (8Ch)",   "GETPID (8Dh)",   "GETBCR (8Eh)",    "GETDCR (8Fh)",
    "GETSTATUS (90h)", "GETACCCR (91h)", "ENDXFER-D (92h)", "SETBRGTGT (93h)", "GETMXDS (94h)", "GETCAPS (95h)",
    "SETROUTE (96h)", "D2DXFER (97h)", "SETXTIME-D (98h)", "GETXTIME (99h)", "RSTACT-D (9Ah)", "SETGRPA (9Bh)",
    "RSTGRPA-D (9Ch)", "MLANE-D (9Dh)", "DBGOPCODE (D7h)", "DBGACTION-D (D8h)", "DEVCAP (E0h)"};

} // namespace

QString MCTPFrameTypeName(int index)
{
    return QString::fromLatin1(index >= 0 && index < kMctpFrameTypeCount ? kFrameTypes[index] : "---");
}

QString MCTPMsgTypeName(int index)
{
    return QString::fromLatin1(index >= 0 && index < kMctpMsgTypeCount ? kMsgTypes[index] : "---");
}

QString I3CCccName(int index)
{
    return QString::fromLatin1(index >= 0 && index < kMctpCccNameCount ? kCcc[index] : "---");
}

int I3CCccCode(int index)
{
    if (index < 1 || index >= kMctpCccNameCount)
        return -1;
    const QString text = QString::fromLatin1(kCcc[index]);
    const int open = text.indexOf('(');
    const int h = open < 0 ? -1 : text.indexOf('h', open);
    if (h < 0 || h <= open + 1)
        return -1;
    bool ok = false;
    // For "ENDXFER (12h)" open is 8 and h is 11, so the two characters from 9 on are read as
    // hexadecimal 12, which is 18.
    const int v = text.mid(open + 1, h - open - 1).toInt(&ok, 16);
    return ok && v >= 0 && v <= 255 ? v : -1;
}

int ParseParenHex(const QString &text)
{
    const int open = text.indexOf('(');
    if (open < 0)
        return -1;
    const int close = text.indexOf(')', open);
    // Rejects "()" as well as a missing closing bracket, for which indexOf gives -1.
    if (close < open + 2)
        return -1;
    QString inner = text.mid(open + 1, close - open - 1).trimmed();
    // The suffix has to go first, because toUInt refuses text with any character that is not a
    // digit of the base.
    if (inner.endsWith('h') || inner.endsWith('H'))
        inner.chop(1);
    bool ok = false;
    const uint v = inner.toUInt(&ok, 16);
    // Only the low byte is kept, so "(1FFh)" gives 255. Words in brackets fail the conversion:
    // "I3C (Direct)" gives -1.
    return ok ? int(v & 0xFF) : -1;
}
