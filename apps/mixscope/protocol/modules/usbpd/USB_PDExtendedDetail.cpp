// The detail texts of extended messages: the payload's fields by message code. Every decoder
// reads only bytes the payload holds; a shorter payload gives no text (its dump still follows).
#include "apps/mixscope/protocol/modules/usbpd/USB_PDDetailText.h"
#include "apps/mixscope/protocol/modules/usbpd/cPAUSB_PD_FWData.h"

#include <QByteArray>

#include <string>

using namespace usbpd_bits;

namespace {

// The tables of four and eight entries cover all values of a two-bit or three-bit field. The
// decoders mask a field with Bits and index without a further check, so the reserved entries must
// stay even though they carry no information.
const char *const kLoadStep[4] = {"150mA/us Load Step", "500mA/us Load Step", "Resreved", "Reserved"};
// The index is a bit mask: bit 0 is LPS, bit 1 PS1 and bit 2 PS2, so 5 reads "LPS/PS2". The touch
// current table is built the same way from its own three bits.
const char *const kCompliance[8] = {"None", "LPS", "PS1", "LPS/PS1", "PS2", "LPS/PS2", "PS1/PS2", "LPS/PS1/PS2"};
const char *const kTouchCurrent[8] = {"None", "EPS", "Ground", "EPS/Ground", "Ground intended", "EPS/Ground intended",
                                      "Ground/Ground intended", "EPS/Ground/Ground intended"};
const char *const kTouchTemp[4] = {"Default", "TS1", "TS2", "Reserved"};
// Bit 1 counts only together with bit 0: index 2 is "Reserved", and index 6 names just the battery
// of bit 2, while 7 names all three.
const char *const kSourceInputs[8] = {"None", "External supply present", "Reserved",
                                      "External supply present/External supply is unconstrained",
                                      "Internal Battery present", "External supply present/Internal Battery present",
                                      "Internal Battery present",
                                      "External supply present/External supply is unconstrained/Internal Battery present"};
const char *const kTemperature[4] = {"Not Supported", "Normal", "Warning", "Over temperature"};
// Indexed by bit number rather than by field value. The status decoder starts at bit 1, so entry 0
// is a filler that keeps the numbers aligned.
const char *const kPowerStatus[6] = {"", "Cable supported current", "Insufficient power", "Insufficient external power",
                                     "Event flags", " Temperature"};
const char *const kPowerState[8] = {"Not Supported", "S0", "Modern Standby", "S3", "S4", "S5", "G3", "Resrv"};
const char *const kIndicator[8] = {"Off LED", "On LED", "Blinking LED", "Breathing LED", "Resrv", "Resrv", "Resrv", "Resrv"};
const char *const kPtf[4] = {"PTF-Not Supported", "PTF-Normal", "PTF-Warning", "PTF-Over temperature"};
const char *const kSinkLoadStep[4] = {"150mA/us(Def)", "500mA/us", "Reserved", "Reserved"};
const char *const kSinkCompliance[3] = {"LPS", "PS1", "PS2"};
const char *const kSinkModes[5] = {"PPS", "VBus", "Mains", "Battery", "Battery unlimited"};
const char *const kControl[5] = {"Resrv", "EPR_Get_Source_Cap", "EPR_Get_Sink_Cap", "EPR_KeepAlive", "EPR_KeepAlive"};
const char *const kFastSwap[4] = {"Fast Swap not supported", "Default USB Power", "1.5A @ 5V", "3.0A @ 5V"};

// A view onto the caller's bytes, without a copy and without bounds checks, so it must not outlive
// the array it points into. A decoder has to compare L with the highest offset it reads before it
// uses the accessors. Multi-byte values are little-endian: the bytes 34 12 give 0x1234 through
// u16, and u32 takes its low half first.
struct Payload
{
    const uint8_t *s;
    int L;
    unsigned u8(int i) const { return s[i]; }
    unsigned u16(int i) const { return unsigned(s[i]) | unsigned(s[i + 1]) << 8; }
    uint32_t u32(int i) const { return uint32_t(u16(i)) | uint32_t(u16(i + 2)) << 16; }
};

const char *batteryRef(unsigned b) { return b <= 3 ? "Fixed Batteries" : b <= 7 ? "Hot Swappable Batteries" : "Reserved"; }
// The whole byte is passed in, not a masked field, so values above 3 are clamped to the "Reserved"
// entry; 200 would otherwise index far past the table.
const char *touchTemp(unsigned t) { return kTouchTemp[t > 3 ? 3 : t]; }

QString peak(const Payload &p, int at)
{
    // One packed 16-bit word gives four figures. For 0xA0AF at offset 16 the low five bits are 15
    // (150%), bits 10..5 are 5 (100 ms), bits 14..11 are 4 (20%) and bit 15 is set (5% droop). The
    // number in the label comes from the offset: 14, 16 and 18 give 1, 2 and 3.
    const unsigned w = p.u16(at);
    // The overload steps by 10% and stops at 250%, so raw values 26 to 31 all show 250.
    const unsigned overload = Bits(w, 4, 0) > 25 ? 250 : Bits(w, 4, 0) * 10;
    return USB_PDText("Offset %d:Peak Current%d(OverLoad %d%%/Period %d ms/Duty %d%%/VBus Droop %d%%)\n", at, (at - 14) / 2 + 1,
                      int(overload), int(Bits(w, 10, 5) * 20), int(Bits(w, 14, 11) * 5), Bit(w, 15) ? 5 : 0);
}

QString sourceCapabilities(const Payload &p)
{
    // The highest offset read below is 24, so this check covers all the reads, including the three
    // peak words at 14, 16 and 18.
    if (p.L <= 25)
        return {};
    // Several bytes hold more than one field. Byte 10 equal to 5 gives "500mA/us Load Step" from
    // its low two bits and "90% IoC" from bit 2; byte 22 equal to 0x21 gives two hot swappable and
    // one fixed battery. Bit 7 of byte 23 is dropped, while byte 24 is printed whole.
    return USB_PDText("Offset 0:VID(%04X)\nOffset 2:PID(%04X)\nOffSet 4:XID(%08X)\nOffset 8:FW Version(%02X)\n"
                      "Offset 9:HW Version(%02X)\nOffset 10:Voltage Regulation(%s;%s)\nOffset 11:Holdup Time(%02X)\n"
                      "Offset 12:Compliance(%s)\nOffset 13:Touch Current(%s)\n",
                      p.u16(0), p.u16(2), p.u32(4), p.u8(8), p.u8(9), kLoadStep[Bits(p.u8(10), 1, 0)],
                      Bit(p.u8(10), 2) ? "90% IoC" : "25% IoC", p.u8(11), kCompliance[Bits(p.u8(12), 2, 0)],
                      kTouchCurrent[Bits(p.u8(13), 2, 0)])
           + peak(p, 14) + peak(p, 16) + peak(p, 18)
           + USB_PDText("Offset 20:Touch Temp(%s)\nOffset 21:Source Inputs(%s)\n"
                        "Offset 22:Batteries(%d Hot Swappable Batteries;%d Fixed Batteries)\nOffset 23:SPR PDP(%02X)\n"
                        "Offset 24:EPR PDP(%02X)\n",
                        touchTemp(p.u8(20)), kSourceInputs[Bits(p.u8(21), 2, 0)], int(Bits(p.u8(22), 7, 4)),
                        int(Bits(p.u8(22), 3, 0)), Bits(p.u8(23), 6, 0), p.u8(24));
}

QString status(const Payload &p)
{
    if (p.L <= 2)
        return {};
    // Raw values 0 and 1 are codes, not degrees; from 2 upwards the byte is the temperature
    // itself, so 45 shows "45 degree C".
    const unsigned t = p.u8(0);
    const QString temp = t == 0   ? QStringLiteral("feature not supported")
                         : t == 1 ? QStringLiteral("temperature is less than 2 degree C")
                                  : USB_PDText("%d degree C", int(t));
    // Kept in a named variable because both format calls below take a pointer into it.
    const QByteArray tempText = temp.toLatin1();
    // Payloads of 3 to 7 bytes get a two-line form that reads just bytes 0 and 1. In it, byte 1 is
    // a flags byte with the thermal shutdown bit, whereas the long form reads the same byte as the
    // present input.
    if (p.L < 8)
        return USB_PDText("Offset 0:Internal Temp(%s)\nOffset 1:Flags(%s)\n", tempText.constData(),
                          Bit(p.u8(1), 0) ? "Thermal Shutdown On" : "Thermal Shutdown OFF");
    // The AC/DC bit is looked at only when bit 1 reports external power. For example 0x0E yields
    // "External Power/AC Internal Power from Battery ", and zero leaves the parentheses empty.
    const unsigned in = p.u8(1);
    std::string input;
    if (Bit(in, 1))
        input += std::string("External Power") + (Bit(in, 2) ? "/AC " : "/DC ");
    if (Bit(in, 3))
        input += "Internal Power from Battery ";
    if (Bit(in, 4))
        input += "Internal Power from non-Battery";
    // Byte 2 has a meaning only while bit 3 of the input byte reports battery power; otherwise its
    // content is ignored and "Reserved" is shown.
    const QString battery = Bit(in, 3) ? USB_PDText("Hot Swappable Battery(%d)/Fixed Battery(%d)", int(Bits(p.u8(2), 7, 4)),
                                                    int(Bits(p.u8(2), 3, 0)))
                                       : QStringLiteral("Reserved");
    const unsigned ev = p.u8(3);
    std::string events;
    if (Bit(ev, 1))
        events += "OCP";
    if (Bit(ev, 2))
        events += "OTP ";
    if (Bit(ev, 3))
        events += "Sink(OVP)/Source(Reserved) ";
    // One of the two modes is always appended, so the event text is never empty even when no
    // protection event is set.
    events += Bit(ev, 4) ? "CF mode" : "CV mode";
    const unsigned ps = p.u8(5), st = p.u8(6);
    // Gives the name for a set bit and "N" for a clear one, which keeps five positions in the line
    // whatever the byte holds.
    const auto flag = [ps](int b) { return Bit(ps, b) ? kPowerStatus[b] : "N"; };
    // The state byte packs two three-bit fields: 0x11 gives state 1, "S0", and indicator 2,
    // "Blinking LED". The temperature status sits in bits 2..1, so a raw byte of 4 is index 2,
    // "Warning".
    return USB_PDText("Offset 0:Internal Temp(%s)\nOffset 1:Present Input(%s)\nOffset 2:Present Battery Input(%s)\n"
                      "Offset 3:Event Flags(%s)\nOffset 4:Temperature Status(%s)\nOffset 5:Power Status(%s;%s;%s;%s;%s)\n"
                      "Offset 6:Power Status Change(New Power State(%s, %d);New Power State Indicator(%s, %d))\n",
                      tempText.constData(), input.c_str(), battery.toLatin1().constData(), events.c_str(),
                      kTemperature[Bits(p.u8(4), 2, 1)], flag(1), flag(2), flag(3), flag(4), flag(5),
                      kPowerState[Bits(st, 2, 0)], int(Bits(st, 2, 0)), kIndicator[Bits(st, 5, 3)], int(Bits(st, 5, 3)));
}

QString capacity(unsigned c, const char *unknown)
{
    // Both ends of the range are codes and have to be tested before scaling. Other values count
    // tenths of a watt-hour: 500 becomes "50.000000 WH". The caller supplies the wording for
    // 0xFFFF because it differs between design and last full charge capacity.
    if (c == 0)
        return QStringLiteral("Battery not present");
    if (c == 0xFFFF)
        return QString::fromLatin1(unknown);
    return USB_PDText("%f WH", c * 0.1);
}

QString batteryCapabilities(const Payload &p)
{
    if (p.L <= 9)
        return {};
    // The capacity texts are temporaries whose bytes live until the whole format call has
    // returned, so passing their constData here is valid; storing such a pointer first would leave
    // it dangling.
    return USB_PDText("Offset 0:VID(%4X)\nOffset 2:PID(%4X)\nOffSet 4:Battery Design Capacity(%s)\n"
                      "Offset 6:Battery Last Full Charge Capacity(%s)\nOffset 8:Battery Type(%s)\n",
                      p.u16(0), p.u16(2), capacity(p.u16(4), "design capacity unknown").toLatin1().constData(),
                      capacity(p.u16(6), "last full charge capacity unknown").toLatin1().constData(),
                      Bit(p.u8(8), 0) ? "Invalid Battery reference" : "Reserved");
}

QString manufacturerInfo(const Payload &p)
{
    // Beyond the four bytes of the two IDs at most 22 string bytes are accepted; a longer payload
    // gives no text at all rather than a cut one.
    if (p.L <= 3 || p.L > 26)
        return {};
    if (p.L == 4)
        return USB_PDText("Offset 0:VID(%4X)\nOffset 2:PID(%4X)\n", p.u16(0), p.u16(2));
    // The string as the text set prints it: up to its first zero byte.
    std::string name;
    // The length test must come before the byte test, since the string may fill the payload
    // without a terminating zero.
    for (int i = 4; i < p.L && p.s[i]; ++i)
        name += char(p.s[i]);
    return USB_PDText("Offset 0:VID(%4X)\nOffset 2:PID(%4X)\nOffset 4:Manufacturer String(%s)\n", p.u16(0), p.u16(2),
                      QString::fromLatin1(name.c_str()).toUtf8().constData());
}

QString pps(const Payload &p)
{
    if (p.L <= 4)
        return {};
    // Both locals hold raw counts: voltage in 20 mV steps and current in 50 mA steps. Counts of
    // 250 and 60 give 5000 mV and 3000 mA. The all-ones value of each width means "Not Supported"
    // and is tested before scaling.
    const unsigned mv = p.u16(0), ma = p.u8(2);
    const QString voltage = mv == 0xFFFF ? QStringLiteral("Not Supported") : USB_PDText("%d mV", int(mv * 20));
    const QString current = ma == 255 ? QStringLiteral("Not Supported") : USB_PDText("%d mA", int(ma * 50));
    return USB_PDText("Offset 0:Output Voltage(%s)\nOffset 2:Output Current(%s)\nOffset 3:Real Time Flags(%s;%s)\n",
                      voltage.toLatin1().constData(), current.toLatin1().constData(), kPtf[Bits(p.u8(3), 2, 1)],
                      Bit(p.u8(3), 3) ? "Current Foldback mode" : "Constant Voltage mode");
}

// The bytes after a fixed head, each with its offset, run together as the text set writes them.
QString byteRun(const Payload &p, int from, const char *label)
{
    // No separator or line end is added between entries. With nothing after the head the result is
    // an empty text, so callers need not test for that.
    QString out;
    for (int i = from; i < p.L; ++i)
        out += USB_PDText("Offset %d:%s(%02X)", i, label, p.u8(i));
    return out;
}

QString countryInfo(const Payload &p)
{
    if (p.L <= 3 || p.L > 260)
        return {};
    return USB_PDText("Offset 0:Country Code(%4X)\nOffset 2:Reserved(%4X)\n", p.u16(0), p.u16(2))
           + byteRun(p, 4, "Country Specific Data");
}

QString countryCodes(const Payload &p)
{
    if (p.L <= 3 || p.L > 260)
        return {};
    // The first word is only printed; the number of codes comes from the payload length, so a
    // wrong count cannot lead the loop out of range.
    QString out = USB_PDText("Offset 0:Length(%d)\n", int(p.u16(0)));
    // Needs both bytes of a code. With L = 7 it reads offsets 2 and 4 and leaves the odd byte 6
    // out.
    for (int at = 2; at + 1 < p.L; at += 2)
        out += USB_PDText("Offset %d:Country Code(%4X)", at, p.u16(at));
    return out;
}

QString sinkCapabilities(const Payload &p)
{
    // Offset 20 is the last one read, so the check covers all the fields below.
    if (p.L <= 21)
        return {};
    const unsigned c = p.u8(14), m = p.u8(17);
    // A clear bit gives an empty string, but the separators in the format remain, so each name
    // keeps its position in the line. The power figures below drop bit 7 of their bytes.
    const auto comp = [c](int b) { return Bit(c, b) ? kSinkCompliance[b] : ""; };
    const auto mode = [m](int b) { return Bit(m, b) ? kSinkModes[b] : ""; };
    return USB_PDText("Offset 0:VID(%04X)\nOffset 2:PID(%04X)\nOffSet 4:XID(%08X)\nOffset 8:FW Version(%02X)\n"
                      "Offset 9:HW Version(%02X)\nOffset 10:SKEDB Version(%s)\nOffset 11:Load Step(%s)\n"
                      "Offset 12:Sink Load Characteristics(%04X)\nOffset 14:Compliance(%s %s %s)\nOffset 15:Touch Temp(%s)\n"
                      "Offset 16:Battery Info=Swappable(%X);Fixed(%X)\nOffset 17:Sink Modes(%s;%s;%s;%s;%s)\n"
                      "Offset 18:Sink Min.PDP(%d)\nOffset 19:Sink Operational PDP(%d)\nOffset 20:Sink Max.PDP(%d)\n",
                      p.u16(0), p.u16(2), p.u32(4), p.u8(8), p.u8(9), p.u8(10) == 1 ? "1.0" : "Reserved",
                      kSinkLoadStep[Bits(p.u8(11), 1, 0)], p.u16(12), comp(0), comp(1), comp(2), touchTemp(p.u8(15)),
                      Bits(p.u8(16), 7, 4), Bits(p.u8(16), 3, 0), mode(0), mode(1), mode(2), mode(3), mode(4),
                      int(Bits(p.u8(18), 6, 0)), int(Bits(p.u8(19), 6, 0)), int(Bits(p.u8(20), 6, 0)));
}

QString extendedControl(const Payload &p)
{
    if (p.L <= 2)
        return {};
    const unsigned t = p.u8(0);
    // The type is a whole byte, so it is range-checked before it indexes the five-entry table; its
    // raw number is printed beside the name either way.
    return USB_PDText("Offset 0:Type(%s, %d)\nOffset 1:Data(%02X)\n", t >= 1 && t <= 4 ? kControl[t] : "Resrv", int(t), p.u8(1));
}

// An EPR capabilities object, with the EPR message's own fixed-supply fields.
QString eprObject(uint32_t v, bool sink)
{
    // Worked out before the kind is known because two kinds use them. For 0x0001912C, bits 19..10
    // are 100 and bits 9..0 are 300, giving 5.00 V and 3.00 A. A battery object takes the same
    // voltage field as its minimum and scales its low ten bits by 0.25 W instead.
    const double volt = Bits(v, 19, 10) * 0.05, amp = Bits(v, 9, 0) * 0.01;
    switch (v >> 30) {
    case 0:
        if (sink)
            return USB_PDText("Fixed Supply PDO-Sink(%08X)\nDual-Role Power(%d)\nHigher Capability(%d)\nUnconstrained Power(%d)\n"
                              "USB Communications Capable(%d)\nDual-Role Data(%d)\nFast Role Swap(%s)\nVoltage(%.2f V)\n"
                              "Operational Current(%.2f A)\n\n",
                              v, Bit(v, 29), Bit(v, 28), Bit(v, 27), Bit(v, 26), Bit(v, 25), kFastSwap[Bits(v, 24, 23)], volt,
                              amp);
        return USB_PDText("Fixed Supply PDO-Source(%08X)\nDual-Role Power(%d)\nUSB Suspend Supported(%d)\nUnconstrained Power(%d)\n"
                          "USB Communications Capable(%d)\nDual-Role Data(%d)\nUnchunked Extended Messages Supported(%d)\n"
                          "EPR Mode Capable(%d)\nPeak Current(%d)\nVoltage(%.2f V)\nMaximum Current(%.2f A)\n\n",
                          v, Bit(v, 29), Bit(v, 28), Bit(v, 27), Bit(v, 26), Bit(v, 25), Bit(v, 24), Bit(v, 23),
                          int(Bits(v, 21, 20)), volt, amp);
    case 1:
        return USB_PDText(sink ? "Battery Supply PDO-Sink(%8X)\nMaximum Voltage(%.2f V)\nMinimum Voltage(%.2f V)\n"
                                 "Operational Power(%.2f W)\n\n"
                               : "Battery Supply PDO-Source(%8X)\nMaximum Voltage(%.2f V)\nMinimum Voltage(%.2f V)\n"
                                 "Maximum Allowable Power(%.2f W)\n\n",
                          v, Bits(v, 29, 20) * 0.05, volt, Bits(v, 9, 0) * 0.25);
    default: {
        // The shared object decoder is handed the four bytes with the most significant first, the
        // reverse of how u32 read them from the payload.
        const char d[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        const int kind = int(v >> 30);
        const QString text = USB_PDDescribeObject(kind, 0, uint8_t(sink ? 52 : 49), 4, uint8_t(kind), QByteArray(d, 4));
        return kind == 2 ? text + QLatin1Char('\n') : text;
    }
    }
}

QString eprCapabilities(int code, uint8_t flags, const Payload &p)
{
    // The flags byte splits into bit 1 chunked, bit 2 request, bits 4..3 the chunk number and bits
    // 7..5 an object count of 0 to 7. Chunk 1 is tested before the request bit, so it gets its
    // summary line even for a request.
    const int chunked = (flags >> 1) & 1, request = (flags >> 2) & 1, c = (flags >> 3) & 3, n = flags >> 5;
    if (c == 1)
        return USB_PDText("Chunked(%d)/Request(%d)/Size(%X)\r\n", chunked, request, unsigned(p.L));
    if (c > 2 || request)
        return {};
    // The default range is the whole payload. A chunked first part stops after n objects, so n = 6
    // ends at byte 24. Part 2 begins 28 - 4n bytes before the end: n = 3 with 40 bytes starts at
    // 24 and shows four objects.
    int a = 0, b = p.L;
    if (chunked && c == 0)
        b = 4 * n;
    if (c == 2)
        a = 4 * n + p.L - 28;
    // Both ends are clamped because n comes from the message and need not agree with the payload.
    // With n = 2 and 16 bytes the start would be -4, and n = 7 with 20 bytes would end at 28.
    if (a < 0)
        a = 0;
    if (b > p.L)
        b = p.L;
    QString out;
    // A tail of fewer than four bytes is left out, which keeps u32 inside the payload.
    for (int at = a; at + 4 <= b; at += 4)
        out += eprObject(p.u32(at), code == 98);
    return out;
}

QString vendorExtended(const Payload &p)
{
    if (p.L <= 3 || p.L > 260)
        return {};
    // The header is a little-endian 32-bit word, so the vendor ID in bits 31..16 comes from
    // payload bytes 2 and 3. The data run then starts at offset 4.
    const uint32_t h = p.u32(0);
    return USB_PDText("VDM Header/VID(%04X)/Unstructured VDM(%d)\n", Bits(h, 31, 16), Bit(h, 15)) + byteRun(p, 4, "VDE Data");
}

} // namespace

QString USB_PDDescribeExtended(int code, uint8_t flags, const QByteArray &payload)
{
    // The view borrows the payload's bytes for the length of this call; the decoders return
    // finished texts, so nothing keeps the pointer afterwards.
    const Payload p{reinterpret_cast<const uint8_t *>(payload.constData()), int(payload.size())};
    switch (code) {
    case 81:
        return sourceCapabilities(p);
    case 82:
        return status(p);
    case 83:
    case 84:
        return p.L > 1 ? USB_PDText("Offset 0:Battery Cap Ref(%s)\n", batteryRef(p.u8(0))) : QString();
    case 85:
        return batteryCapabilities(p);
    case 86:
        if (p.L <= 2)
            return {};
        return USB_PDText("Offset 0:Manufacturer Info Target(%s)\nOffset 1:Manufacturer Info Ref(%s)\n",
                          Bit(p.u8(0), 0) ? "Battery" : "Port/Cable Plug", p.u8(0) == 1 ? batteryRef(p.u8(1)) : "Reserved");
    case 87:
        return manufacturerInfo(p);
    case 92:
        return pps(p);
    case 93:
        return countryInfo(p);
    case 94:
        return countryCodes(p);
    case 95:
        return sinkCapabilities(p);
    case 96:
        return extendedControl(p);
    case 97:
    case 98:
        return eprCapabilities(code, flags, p);
    case 110:
        return vendorExtended(p);
    default:
        return {};
    }
}
