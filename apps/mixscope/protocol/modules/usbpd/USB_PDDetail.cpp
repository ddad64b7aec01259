// The detail text of a USB PD row's "Data Object(s)" cell: the descriptor the reader stored
// names the object's kind, so a stored capture shows the same text as a live one.
#include "apps/mixscope/protocol/modules/usbpd/cPAUSB_PD_FWData.h"

#include "apps/mixscope/protocol/modules/usbpd/PDVdmDefinitions.h"
#include "apps/mixscope/protocol/modules/usbpd/USB_PDDetailText.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "core/data/jXListBase.h"

#include <QModelIndex>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// Formats into a stack buffer first and goes to the heap only when the returned length shows that
// the text did not fit.
QString vformat(const char *format, va_list args)
{
    char buffer[1024];
    // The first vsnprintf uses up args, so a second pass needs its own copy, taken beforehand.
    // Each way out has to end that copy.
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) {
        va_end(again);
        return {};
    }
    // n leaves out the terminating zero, so 1023 characters are the most that fit; at 1024 the
    // last one would already be cut.
    if (size_t(n) < sizeof buffer) {
        va_end(again);
        return QString::fromUtf8(buffer, n);
    }
    // The user's field names can make a text longer than any built-in one.
    QByteArray big(n + 1, Qt::Uninitialized);
    // The size includes room for the terminator, which the conversion below leaves out by passing
    // n.
    std::vsnprintf(big.data(), size_t(n) + 1, format, again);
    va_end(again);
    return QString::fromUtf8(big.constData(), n);
}

// The attribute lets the compiler check the arguments against the format string at each call.
QString detailf(const char *format, ...) __attribute__((format(printf, 1, 2)));
QString detailf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const QString out = vformat(format, args);
    va_end(args);
    return out;
}

// Both ends are inclusive. The field must be narrower than 32 bits, since 1u shifted by 32 is
// undefined; bits(v, 27, 0) is the widest used here.
unsigned bits(uint32_t v, int hi, int lo) { return (v >> lo) & ((1u << (hi - lo + 1)) - 1u); }
int bit(uint32_t v, int n) { return int((v >> n) & 1u); }

const char *const kApdoTypes[4] = {"SPR Programmable Power Supply", "EPR Adjust Voltage Supply",
                                   "SPR Adjustable Voltage Supply", "Reserved"};
// This table is indexed directly by a two-bit field, so it needs all four entries. The same holds
// for kBist, kBattery, kUsbMode and the three cable tables: a field of n bits needs 2^n entries,
// with the unused codes filled in. The event and EPR tables are shorter than their fields and are
// checked before use.
const char *const kPeak[4] = {
    "  Peak current equals IOC (default) or look at extended Source capabilities",
    "   1. Peak current equals 150% IOC for 1ms @ 5% duty cycle (low current equals 97% IOC for 19ms)\n"
    "   2. Peak current equals 125% IOC for 2ms @ 10% duty cycle (low current equals 97% IOC for 18ms)\n"
    "   3. Peak current equals 110% IOC for 10ms @ 50% duty cycle (low current equals 90% IOC for 10ms)",
    "   1. Peak current equals 200% IOC for 1ms @ 5% duty cycle (low current equals 95% IOC for 19ms)\n"
    "   2. Peak current equals 150% IOC for 2ms @ 10% duty cycle (low current equals 94% IOC for 18ms)\n"
    "   3. Peak current equals 125% IOC for 10ms @ 50% duty cycle (low current equals 75% IOC for 10ms)",
    "   1. Peak current equals 200% IOC for 1ms @ 5% duty cycle (low current equals 95% IOC for 19ms)\n"
    "   2. Peak current equals 175% IOC for 2ms @ 10% duty cycle (low current equals 92% IOC for 18ms)\n"
    "   3. Peak current equals 150% IOC for 10ms @ 50% duty cycle (low current equals 50% IOC for 10ms)"};
const char *const kBist[16] = {"BIST Receiver Mode", "BIST Transmit Mode", "Returned BIST Counters",
                               "BIST Carrier Mode 0", "BIST Carrier Mode 1", "BIST Carrier Mode 2",
                               "BIST Carrier Mode 3", "BIST Eye Pattern", "BIST Test Data",
                               "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved"};
const char *const kBattery[4] = {"Battery is Charging", "Battery is Discharging", "Battery is Idle", "Reserved"};
// Entry 0 belongs to bit 25 of the alert object and entry 5 to bit 30.
const char *const kAlerts[6] = {"Battery Status Change;", "OCP event;", "OTP event;", "Operating Condition Change;",
                                "Source Input Change Event;", "OVP event"};
const char *const kAlertEvents[5] = {"Resrv", "Power state change", "Power button press", "Power button release",
                                     "Controller initiated wake"};
const char *const kUsbMode[8] = {"USB2.0", "USB3.2", "USB4", "Reserved", "Reserved", "Reserved", "Reserved", "Resreved"};
const char *const kCableSpeed[8] = {"USB2.0 only", "USB3.2 Gen1", "USB3.2 Gen2 and USB4 Gen2", "USB4 Gen3",
                                    "USB4 Gen4", "Reserved", "Reserved", "Reserved"};
const char *const kCableType[4] = {"Passive", "Active Re-timer", "Active Re-driver", "Optically Isolated"};
const char *const kCableCurrent[4] = {"VBus Supported", "Reserved", "3A", "5A"};
const char *const kEprActions[8] = {"Resrv", "Enter", "Enter Ack", "Enter Succeeded", "Enter Failed", "Exit", "Resrv", "Resrv"};
const char *const kEprFail[6] = {"Unknown cause", "Cable not EPR capable", "Source not Vconn", "Source not Vconn",
                                 "Unable to enter EPR Mode", "EPR Capable bit not set"};

// Source and sink objects share the voltage and most flags. They differ in bit 28, in the peak
// current of bits 21 to 20, which only a source has, and in what the current means.
QString fixedSupply(uint32_t v, bool sink)
{
    // Steps of 50 mV and 10 mA: 0x0001912C holds 100 and 300, which gives 5.00 V and 3.00 A.
    const double volt = bits(v, 19, 10) * 0.05, amp = bits(v, 9, 0) * 0.01;
    if (sink)
        return detailf("Fixed Supply PDO-Sink(%08X)\nDual-Role Power(%d)\nHigher Capability(%d)\nUnconstrained Power(%d)\n"
                   "USB Communications Capable(%d)\nDual-Role Data(%d)\nVoltage(%.2f V)\nOperational Current(%.2f A)\n",
                   v, bit(v, 29), bit(v, 28), bit(v, 27), bit(v, 26), bit(v, 25), volt, amp);
    return detailf("Fixed Supply PDO-Source(%08X)\nDual-Role Power(%d)\nUSB Suspend Supported(%d)\nUnconstrained Power(%d)\n"
               "USB Communications Capable(%d)\nDual-Role Data(%d)\nPeak Current(%d)\nVoltage(%.2f V)\n"
               "Maximum Current(%.2f A)\n",
               v, bit(v, 29), bit(v, 28), bit(v, 27), bit(v, 26), bit(v, 25), int(bits(v, 21, 20)), volt, amp);
}

QString augmented(uint32_t v)
{
    // These two bits select the layout of all the others, so no field may be read before the type
    // is known.
    const unsigned type = bits(v, 29, 28);
    switch (type) {
    case 0:
        // 0xC0DC213C holds 110, 33 and 60 in the three fields: 11.00 V at most, 3.30 V at least
        // and 3.00 A.
        return detailf("Augmented Power Data Object(APDO)-Source(%08X)\nType(%s)\nPPS Power Limited(%d)\nMaximum Voltage(%.2f V)\n"
                   "Minimum Voltage(%.2f V)\nMaximum Current(%.2f A)\n",
                   v, kApdoTypes[0], bit(v, 27), bits(v, 24, 17) * 0.1, bits(v, 15, 8) * 0.1, bits(v, 6, 0) * 0.05);
    case 1:
        // The maximum voltage is one bit wider than in the programmable type: eight bits of 0.1 V
        // end at 25.5 V, nine reach 51.1 V, so a 48 V supply (480) fits.
        return detailf("Augmented Power Data Object(APDO)-Source(%08X)\nType(%s)\nPeak Current(%d)\n%s\nMaximum Voltage(%.2f V)\n"
                   "Minimum Voltage(%.2f V)\nPDP(%d W)\n",
                   v, kApdoTypes[1], int(bits(v, 27, 26)), kPeak[bits(v, 27, 26)], bits(v, 25, 17) * 0.1,
                   bits(v, 15, 8) * 0.1, int(bits(v, 7, 0)));
    case 2:
        // This type has no voltage fields; it gives one current limit for each of two fixed
        // ranges, in steps of 10 mA.
        return detailf("Augmented Power Data Object(APDO)-Source(%08X)\nType(%s)\nPeak Current(%d)\n%s\n"
                   "For 9V~15V Range Maximum Current(%.2f A)\nFor 15V~20V Range Maximum Current(%.2f A)\n\n",
                   v, kApdoTypes[2], int(bits(v, 27, 26)), kPeak[bits(v, 27, 26)], bits(v, 19, 10) * 0.01,
                   bits(v, 9, 0) * 0.01);
    default:
        return detailf("%08X ; %s Type(APDO);Reserved(%07X)", v, "Reserved", bits(v, 27, 0));
    }
}

QString batteryStatus(uint32_t v)
{
    const unsigned soc = bits(v, 31, 16);
    // 0xFFFF marks an unknown charge and must not be scaled. Other values are tenths, so 505 shows
    // as 50.5; five significant digits are enough for the largest, 6553.4.
    const QString capacity = soc == 0xFFFF ? QStringLiteral("unknown") : detailf("%.5g", soc * 0.1);
    QString info;
    // An invalid reference outranks the rest, and the charging state is read only when bit 9 says
    // a battery is present. With neither bit set the info stays empty.
    if (bit(v, 8))
        info = QStringLiteral("Invalid Battery reference");
    else if (bit(v, 9))
        info = QString::fromLatin1(kBattery[bits(v, 11, 10)]);
    // The temporary byte arrays live until the end of the full expression, so their pointers hold
    // for the whole call.
    return detailf("Battery Status Data Object(BSDO %08X)\nBattery Present Capacity(Soc=%s WH)\nBattery Info(%s)\n", v,
               capacity.toLatin1().constData(), info.toLatin1().constData());
}

QString alert(uint32_t v)
{
    const unsigned e = bits(v, 3, 0);
    // The event field has 16 codes but only five names; the others show "Resrv" beside their
    // number.
    QString out = detailf("Fixed Batteries(%X)\nHot Swappable Batteries(%X)\nExtended Alert Event Type(%s, %X)\n", bits(v, 23, 20),
                      bits(v, 19, 16), e < 5 ? kAlertEvents[e] : "Resrv", e);
    QString types, first;
    // Several alerts can be set at once: all are joined on the type line and the lowest bit is
    // repeated on a line of its own. 0x06000000 sets bits 25 and 26, giving "Battery Status
    // Change;OCP event;" and then "Battery Status Change;".
    for (int b = 25; b <= 30; ++b)
        if (bit(v, b)) {
            types += QString::fromLatin1(kAlerts[b - 25]);
            if (first.isEmpty())
                first = QString::fromLatin1(kAlerts[b - 25]);
        }
    return out + detailf("Type = ADO(%08X)\nType of Alert(%s)\n%s\n", v, types.toLatin1().constData(), first.toLatin1().constData());
}

// The action in the top byte decides how the data byte is read: a power for Enter, a reason for
// Enter Failed, a bare number otherwise. 0x04010000 gives "Enter Failed, 04" and "Cable not EPR
// capable, 01". A failure code past the table is shown as a number as well.
QString eprMode(uint32_t v)
{
    const unsigned action = bits(v, 31, 24), data = bits(v, 23, 16);
    const char *a = action < 8 ? kEprActions[action] : "Resrv";
    const char *d = nullptr;
    if (action == 1)
        d = "EPR Sink PDP";
    else if (action == 4 && data < 6)
        d = kEprFail[data];
    if (d)
        return detailf("EPRMDO(%08X)\nAction(%s, %02X)\nData(%s, %02X)\n", v, a, action, d, data);
    return detailf("EPRMDO(%08X)\nAction(%s, %02X)\nData(%02X)\n", v, a, action, data);
}


} // namespace

// Decodes one object from its own descriptor, without looking at other rows. The flags and the b
// bytes are the parts USB_PDGetCellText unpacks from the stored number, and their meaning depends
// on the kind. Fewer than four bytes or a kind without a case give an empty text, which that
// caller shows as no detail.
QString USB_PDDescribeObject(int kind, uint8_t flags, uint8_t b2, uint8_t b3, uint8_t b4, const QByteArray &data)
{
    if (data.size() < 4)
        return {};
    const auto *d = reinterpret_cast<const uint8_t *>(data.constData());
    // The first byte is the most significant. The casts come before the shifts because a byte
    // would otherwise be promoted to a signed int, where a set top bit shifted by 24 does not fit.
    const uint32_t v = uint32_t(d[0]) << 24 | uint32_t(d[1]) << 16 | uint32_t(d[2]) << 8 | d[3];
    // A b2 of 52 marks a sink for each of the supply kinds; the flag bit is consulted for kind 0
    // alone.
    const bool sink = b2 == 52 || (kind == 0 && (flags & 2));
    switch (kind) {
    case 0:
        return fixedSupply(v, sink);
    case 1:
        // Both formats share one argument list, so a change to the fields of one has to be made in
        // the other.
        return detailf(sink ? "Battery Supply PDO-Sink(%8X)\nMaximum Voltage(%.2f V)\nMinimum Voltage(%.2f V)\nOperational Power(%.2f W)\n"
                        : "Battery Supply PDO-Source(%8X)\nMaximum Voltage(%.2f V)\nMinimum Voltage(%.2f V)\nMaximum Allowable Power(%.2f W)\n",
                   v, bits(v, 29, 20) * 0.05, bits(v, 19, 10) * 0.05, bits(v, 9, 0) * 0.25);
    case 2:
        return detailf(sink ? "Variable Supply(non-Battery) PDO-Sink(%08X)\nMaximum Voltage(%.2f V)\nMinimum Voltage(%.2f V)\nOperational Current(%.2f A)\n"
                        : "Variable Supply(non-Battery) PDO-Source(%08X)\nMaximum Voltage(%.2f V)\nMinimum Voltage(%.2f V)\nMaximum Current(%.2f A)\n",
                   v, bits(v, 29, 20) * 0.05, bits(v, 19, 10) * 0.05, bits(v, 9, 0) * 0.01);
    case 3:
        return augmented(v);
    case 4:
        // Kinds 4 and 5 have the same bit layout and differ in the unit: 10 mA steps here, 250 mW
        // steps for the battery request. A field of 300 is therefore 3.00 A or 75.00 W.
        return detailf("Type = Fixed and Variable(%X)\nObject position(%d)\nGiveBack Flag(%d)\nCapability Mismatch(%d)\n"
                   "USB Communications Capable(%d)\nNo USB Suspend(%d)\nOperating current(%.2f A)\n"
                   "Maximum Operating Current(%.2f A)\n",
                   v, int(bits(v, 30, 28)), bit(v, 27), bit(v, 26), bit(v, 25), bit(v, 24), bits(v, 19, 10) * 0.01,
                   bits(v, 9, 0) * 0.01);
    case 5:
        return detailf("Type = Battery(%X)\nObject position(%d)\nGiveBack Flag(%d)\nCapability Mismatch(%d)\n"
                   "USB Communications Capable(%d)\nNo USB Suspend(%d)\nOperating Power(%.2f W)\nMaximum Operating Power(%.2f W)\n",
                   v, int(bits(v, 30, 28)), bit(v, 27), bit(v, 26), bit(v, 25), bit(v, 24), bits(v, 19, 10) * 0.25,
                   bits(v, 9, 0) * 0.25);
    case 6:
        // The programmable request has no GiveBack flag and asks for a voltage, 12 bits in 20 mV
        // steps: 450 gives 9.00 V.
        return detailf("Type = Programmable(%X)\nObject position(%d)\nCapability Mismatch(%d)\nUSB Communications Capable(%d)\n"
                   "No USB Suspend(%d)\nOutput Voltage(%.2f V)\nOperating Current(%.2f A)\n",
                   v, int(bits(v, 30, 28)), bit(v, 26), bit(v, 25), bit(v, 24), bits(v, 20, 9) * 0.02, bits(v, 6, 0) * 0.05);
    case 7:
        // Only mode 2 returns counters, so the low 16 bits are shown for it alone.
        if (bits(v, 31, 28) == 2)
            return detailf("Type = BIST(%08X)\nBIST Data Object\n%s\nBISTErrorCounter(%d)\n", v, kBist[2], int(bits(v, 15, 0)));
        return detailf("Type = BIST(%08X)\nBIST Data Object\n%s\n", v, kBist[bits(v, 31, 28)]);
    case 8:
        return batteryStatus(v);
    case 9:
        return alert(v);
    case 10:
        return detailf("Country Code(%08X)\n", v);
    case 11:
        // There is no session here to take the user's names from, so an empty name set is passed.
        return USB_PDVdmHeaderText(v, USB_PDVdmNames{});
    case 12:
        // Without the message around it the row's own descriptor names the product type.
        return USB_PDIdentityText(v, b2, (flags >> 4) & 7, 0, (flags & 4) != 0, false);
    case 13:
        return USB_PDSvidText(v);
    case 14:
        // For this kind and the next, flags is no set of flags but the high byte of the SVID, with
        // b3 as the low one: 0xFF and 0x01 make 0xFF01.
        return USB_PDModeText(v, b2, unsigned(flags) << 8 | b3);
    case 15:
        // The high nibble of b4 counts the VDOs from 0, while the callee is given numbers from 1,
        // as vdmDetail does with its object index.
        return USB_PDOtherVdoText(v, int(b4 >> 4) + 1, b2, unsigned(flags) << 8 | b3, USB_PDVdmNames{});
    case 16:
        return detailf("EUDO(%08X)\nUSB Mode(%s)\nUSB4 DRD(%d)\nUSB3 DRD(%d)\nCable Speed(%s)\nCable Type(%s)\nCable Current(%s)\n"
                   "PCIe Support(%d)\nDP Support(%d)\nTBT Support(%d)\nHost Support(%d)\n",
                   v, kUsbMode[bits(v, 30, 28)], bit(v, 26), bit(v, 25), kCableSpeed[bits(v, 23, 21)],
                   kCableType[bits(v, 20, 19)], kCableCurrent[bits(v, 18, 17)], bit(v, 16), bit(v, 15), bit(v, 14), bit(v, 13));
    case 18:
        return eprMode(v);
    case 19:
        return detailf("Source_Info(%08X)\nPort Type(%s, %d)\nPort Max. PDP(%02X)\nPort Present PDP(%02X)\nPort Report PDP(%02X)\n", v,
                   bit(v, 31) ? "Assured Capacity" : "Shared Capacity", bit(v, 31), bits(v, 23, 16), bits(v, 15, 8), bits(v, 7, 0));
    case 20:
        // Each number is one nibble: 0x31180000 reads as Revision 3.1, Version 1.8.
        return detailf("Revision(%08X)\nRevision %d.%d, Version %d.%d\n", v, int(bits(v, 31, 28)), int(bits(v, 27, 24)),
                   int(bits(v, 23, 20)), int(bits(v, 19, 16)));
    default:
        return {};
    }
}

// Does the same as detailf, but sits outside the unnamed namespace so that other source files can
// call it.
QString USB_PDText(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const QString out = vformat(format, args);
    va_end(args);
    return out;
}

namespace {

// The message a row belongs to, found from the Sequence texts of the row and the rows above it.
struct RowMessage
{
    // The 16 bits after " H:" in the first row's text; 0 until that row is reached.
    uint16_t header = 0;
    std::vector<uint32_t> objects; // in message order, the row's own object last
    int k = -1;                    // the row's object index
};

// The object index and value of a Sequence text's "D[k]:value" token.
bool objectToken(const QString &text, int &k, uint32_t &value)
{
    const int at = text.indexOf(QLatin1String("D["));
    // The length test has to come first, because the fixed offsets after it index the string
    // directly. Just one digit fits between the brackets.
    if (at < 0 || at + 4 >= text.size() || text.at(at + 3) != QLatin1Char(']') || text.at(at + 4) != QLatin1Char(':'))
        return false;
    k = text.at(at + 2).digitValue();
    // digitValue gives -1 for a character that is no digit, which is rejected along with 8 and 9.
    if (k < 0 || k > 7)
        return false;
    int end = text.indexOf(QLatin1Char(' '), at + 5);
    bool ok = false;
    // A length of -1 takes the rest of the text when no blank follows. "D[2]:0000012C" gives index
    // 2 and value 0x12C; text that is not hexadecimal makes the function return false.
    value = text.mid(at + 5, end < 0 ? -1 : end - at - 5).toUInt(&ok, 16);
    return ok;
}

// Walks upwards from the row to the one that carries the packet type, collecting objects on the
// way. It returns true only for an unbroken message; on false, m may be partly filled and must not
// be used.
bool findMessage(jXListBase<PAReportRecord> *store, int row, RowMessage &m)
{
    if (!store || row < 0 || uint64_t(row) >= store->GetCount())
        return false;
    uint32_t value = 0;
    const PAReportRecord *own = store->GetAt(uint64_t(row));
    if (!own || !objectToken(own->m_cells[0].toString(), m.k, value))
        return false;
    // A message holds at most eight objects: its first row is no further up.
    for (int r = row; r >= 0 && r >= row - 7; --r) {
        const PAReportRecord *rec = r == row ? own : store->GetAt(uint64_t(r));
        if (!rec)
            return false;
        const QString text = rec->m_cells[0].toString();
        int k = 0;
        uint32_t v = 0;
        const bool hasObject = objectToken(text, k, v);
        // The walk runs from last to first, so inserting at the front restores message order.
        if (hasObject)
            m.objects.insert(m.objects.begin(), v);
        // A text with "SOP" marks the message's first row and ends the walk either way. For a row
        // with D[2] the list must then hold three objects, D[0] to D[2]; if a row between is
        // missing it holds two and the lookup fails.
        if (text.contains(QLatin1String("SOP"))) {
            const int h = text.indexOf(QLatin1String(" H:"));
            bool ok = false;
            m.header = h < 0 ? 0 : uint16_t(text.mid(h + 3, 4).toUInt(&ok, 16));
            // The rows above must have held every object before the row's own.
            return ok && hasObject && k == 0 && int(m.objects.size()) == m.k + 1;
        }
    }
    return false;
}

// The SVID list is filled into the caller's vector, because the result only points into it. That
// vector has to outlive the names and must not change while they are in use.
USB_PDVdmNames namesOf(PAProtocolSession *session, std::vector<uint32_t> &svids)
{
    namespace B = PAParamBlock;
    namespace P = USB_PDParamBlock;
    USB_PDVdmNames names;
    const uint8_t *b = session ? session->GetParamData() : nullptr;
    // Without parameters, or with the option switched off, default names are returned and svids is
    // left as it was.
    if (!b || !b[P::kVdm])
        return names;
    names.option = true;
    names.path = PDVdmDefinitions::Path();
    // The list the settings kept of the last capture, else the one of the capture being read.
    const uint32_t stored = B::Get<uint32_t>(b, P::kSvidCount);
    if (stored > 0) {
        // The stored count is limited to the capacity, so a bad count in the settings cannot lead
        // the reads past the list. Entries lie four bytes apart.
        for (uint32_t i = 0; i < stored && i < uint32_t(P::kMaxSvids); ++i)
            svids.push_back(B::Get<uint32_t>(b, P::kSvids + 4 * int(i)));
    } else if (auto *fw = dynamic_cast<cPAUSB_PD_FWData *>(session->m_pFwData.get())) {
        // The session is not null here, as b was obtained from it; the cast gives null for data of
        // another protocol, which leaves the list empty.
        for (int i = 0; i < fw->SvidCount(); ++i)
            svids.push_back(fw->Svid(i));
    }
    // Taken only after the last push_back, since growing the vector could move its storage.
    names.svids = svids.data();
    names.svidCount = int(svids.size());
    return names;
}

// A Vendor_Defined row's detail: its header, or its VDO read by the command of the header.
QString vdmDetail(PAProtocolSession *session, jXListBase<PAReportRecord> *store, int row, uint8_t flags, uint32_t v)
{
    RowMessage m;
    // Unlike USB_PDDescribeObject, this needs the whole message up to the row; with an incomplete
    // one no text is given.
    if (!findMessage(store, row, m))
        return {};
    std::vector<uint32_t> svids;
    const USB_PDVdmNames names = namesOf(session, svids);
    if (m.k == 0)
        return USB_PDVdmHeaderText(v, names);
    // Object 0 is the VDM header, which findMessage has made sure of. Past the k == 0 case the
    // list holds at least two objects.
    const uint32_t vdm = m.objects[0];
    const unsigned svid = vdm >> 16;
    const int command = int(vdm & 0x1F);
    // With bit 15 clear the message is unstructured, so its low five bits are no standard command
    // and must not select a decoder below.
    if (!(vdm & 0x8000))
        return USB_PDOtherVdoText(v, m.k, command, svid, names);
    switch (command) {
    case 1: {
        // Object 1, the ID header, carries the product types that determine how the objects after
        // it are read, so it is passed along with each row of the reply. Object indices here count
        // from 1 and the identity text's from 0: D[3] is passed as 2.
        const uint32_t id = m.objects.size() > 1 ? m.objects[1] : 0;
        // The cable-plug bit is the one the reader took from SOP' and SOP'' packets: in SOP
        // packets the same header bit is the power role.
        return USB_PDIdentityText(v, m.k - 1, int((id >> 27) & 7), int((id >> 23) & 7), (flags & 4) != 0,
                                  ((m.header >> 6) & 3) == 2);
    }
    case 2:
        return USB_PDSvidText(v);
    case 3:
        // As in the identity case the index is passed from 0, whereas USB_PDOtherVdoText takes m.k
        // unchanged.
        return USB_PDModeText(v, m.k - 1, svid);
    default:
        return USB_PDOtherVdoText(v, m.k, command, svid, names);
    }
}

} // namespace

void USB_PDGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t number, const QByteArray &data,
                       const QModelIndex &index, QString &out)
{
    // Cleared first, so every early return below means that the cell has no detail.
    out.clear();
    // The stored number packs four bytes, highest first: 0x00340001 gives b2 = 52 and b4 = 1, a
    // battery supply object read as a sink's.
    const uint8_t flags = uint8_t(number >> 24), b2 = uint8_t(number >> 16), b3 = uint8_t(number >> 8), b4 = uint8_t(number);
    QString text, dump;
    // This has to be tested first: the low nibble of such a b4 is part of the extended type and
    // would be mistaken for an object kind below.
    if (flags & 1 && b4 >= 128) {
        // An extended payload: its fields, then its bytes as a dump (already HTML).
        text = USB_PDDescribeExtended(b4 - 128, flags, data);
        dump = PAHexDumpText(data, 8, 0, QStringLiteral("[Raw Data]"), true, 0);
    } else if ((b4 & 15) >= 11 && data.size() >= 4 && store) {
        // Kinds 11 to 15 depend on the other objects of their message, found through the rows
        // above. Without a store they go to the last branch, which has just the row's own
        // descriptor; a failed search here does not fall back to it.
        const auto *d = reinterpret_cast<const uint8_t *>(data.constData());
        const uint32_t v = uint32_t(d[0]) << 24 | uint32_t(d[1]) << 16 | uint32_t(d[2]) << 8 | d[3];
        // An invalid index becomes row -1, which findMessage refuses.
        text = vdmDetail(session, store, index.isValid() ? index.row() : -1, flags, v);
    } else {
        int kind = b4 & 15;
        // Kinds past 15 do not fit the nibble: their message code tells them apart.
        if (kind <= 4 && (b2 == 56 || b2 == 58 || b2 == 59 || b2 == 60))
            kind = b2 == 56 ? 16 : b2 - 40;
        // The Request's detail needs the power object it selects: a request for an object the
        // capture never advertised has none.
        if (kind >= 4 && kind <= 6 && b2 == 50 && store && index.isValid() && index.row() >= 0
            && uint64_t(index.row()) < store->GetCount()) {
            const PAReportRecord *r = store->GetAt(uint64_t(index.row()));
            // A comma in either of the two cells is taken as the sign that the selected power
            // object was found.
            if (!r || !(r->m_cells[10].toString() + r->m_cells[11].toString()).contains(QLatin1Char(','))) {
                return;
            }
        }
        text = USB_PDDescribeObject(kind, flags, b2, b3, b4, data);
    }
    // An object without a decoder has no detail at all, not an empty frame. The texts hold
    // "<" and ">" ("<10ns (~1m)", ">10mW"): the frame is HTML, so they are escaped.
    if (!text.isEmpty() || !dump.isEmpty())
        out = PAWrapCourierHtml(text.toHtmlEscaped() + dump);
}
