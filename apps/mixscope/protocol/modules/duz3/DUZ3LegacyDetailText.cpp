/*
 * Turns a stored code word and its raw packet bytes into labelled lines of HTML text with
 * highlighted values. DUZ3LegacyDescription splits the code word into a key and small fields; the
 * key picks the packet layout, and helpers append to one string in display order. Register packets
 * take their name and field texts from FormatRegisterText and split them into lines. Telemetry
 * readings are scaled by DUZ3LegacyTelemetryValue, from the scale byte kept in the shared state or
 * else from the parameter block. Error lines come last, and where their bytes sit depends on the
 * packet kind.
 */
#include "apps/mixscope/protocol/modules/duz3/DUZ3LegacyDetailText.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace P = DUZ3ParamBlock;

namespace {

const QColor kLegacyError(255, 153, 104);
const QColor kLegacyPacketType(204, 255, 255);
const QColor kLegacyData(204, 255, 204);
const QColor kLegacyRegisterName(255, 255, 89);
const QColor kLegacyField(255, 255, 153);
const QColor kLegacyAddress(138, 243, 255);
const QColor kLegacyVid(172, 255, 172);
const QColor kLegacyGlobal(138, 200, 225);
const QColor kLegacyComplete(150, 255, 56);
const QColor kLegacyNegative(255, 0, 0);
const QColor kLegacyStreamEnd(100, 180, 124);

QString hl(const QString &text, const QColor &colour) { return PAWrapBackgroundHtml(text, colour); }
QString hl(const char *text, const QColor &colour) { return PAWrapBackgroundHtml(QString::fromLatin1(text), colour); }

__attribute__((format(printf, 1, 2))) QString pf(const char *format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return QString::fromLatin1(buffer);
}

QString typeName(int index) { return jx::pa::TableText(jx::pa::Duz3RecordTypeNames, index); }

// The payload with bounds: a byte the record does not have reads as missing (-1).
struct Payload
{
    const QByteArray &bytes;
    int L() const { return bytes.size(); }
    // The cast to uint8_t keeps a byte of FFh at 255; as a signed char it would become -1 and look
    // like a missing byte.
    int at(int i) const { return i >= 0 && i < bytes.size() ? int(uint8_t(bytes[i])) : -1; }
    int last(int k) const { return at(L() - k); }   // last(1) is P[L-1]
};

void appendLegacyError(const Payload &p, QString &text)
{
    // Codes 1 to 17 use entries 25 to 41 of the record type names. Zero, a missing byte (-1) and
    // codes above 17 add nothing.
    const int e = p.last(1);
    if (e >= 1 && e <= 17)
        text += QStringLiteral("\n  Error : %1").arg(hl(typeName(24 + e), kLegacyError));
}

void appendSvcInitClockError(int count, QString &text)
{
    text += QStringLiteral("\n N SVC_INIT CLK cycles Error:\n");
    text += QStringLiteral("  ") + hl(pf("N SVC_INIT CLK cycles(%d)\n", count), kLegacyError);
    text += QStringLiteral("   ") + hl("after Timeout less than 8", kLegacyError);
}

void endingD(int d, const Payload &p, QString &text)
{
    if (d != 0)
        appendSvcInitClockError(d, text);
    else
        appendLegacyError(p, text);
}

// Ending for register writes and reads, where d is taken by the data or mode byte, so the clock
// count comes from the payload instead. Code 14 in the last byte makes the byte before it the
// count: bytes ending 05h 0Eh report 5 cycles. With a count of 0 or no such byte, code 14 adds no
// line.
void endingP(const Payload &p, QString &text)
{
    if (p.last(1) == 14) {
        const int count = p.last(2);
        if (count > 0)
            appendSvcInitClockError(count, text);
    } else {
        appendLegacyError(p, text);
    }
}

// The rule of endingP with both bytes one place earlier: 14 is looked for in the second byte from
// the end and the count in the third. Otherwise the last byte is still read as the error code.
void endingV(const Payload &p, QString &text)
{
    if (p.last(2) == 14) {
        const int count = p.last(3);
        if (count > 0)
            appendSvcInitClockError(count, text);
    } else {
        appendLegacyError(p, text);
    }
}

void appendRegisterNameLines(const QString &name, QString &text)
{
    int start = 0;
    bool first = true;
    // Each semicolon stays with the part before it, so "TYPE_ID;MFG_ID(02h)" gives "TYPE_ID;" and
    // "MFG_ID(02h)". A name that ends in a semicolon adds no empty line, because start has then
    // reached the end.
    while (start < name.size()) {
        const int semicolon = name.indexOf(QLatin1Char(';'), start);
        const int end = semicolon < 0 ? name.size() : semicolon + 1;
        const QString part = hl(name.mid(start, end - start), kLegacyRegisterName);
        text += first ? QStringLiteral(" Register Offset =\n   %1\n").arg(part) : QStringLiteral("   %1\n").arg(part);
        first = false;
        start = end;
    }
}

void valueLine(const QString &part, const QColor &colour, QString &text)
{
    text += QStringLiteral("  ") + QStringLiteral("  %1").arg(hl(part, colour)) + QLatin1Char('\n');
}

void appendValueLines(const QString &name, const QString &value, bool write, int reg, int data, QString &text)
{
    // An empty name means the register is not listed or does not exist on this regulator type, so
    // there is no value to print.
    if (name.isEmpty() || name.size() >= 128 || value.size() >= 1024)
        return;
    const auto isSeparator = [](QChar c) { return c == QLatin1Char(';') || c == QLatin1Char(' '); };
    int separator = -1;
    for (int i = 0; i < name.size() && separator < 0; ++i)
        if (isSeparator(name[i]))
            separator = i;
    if (separator >= 0) {
        // Several fields: one part per field, up to each comma, the last up to its ")".
        int pos = 0;
        // With the name "TYPE_ID;MFG_ID(02h)" and the value "[7:5] TYPE_ID(0h),[4:0] MFG_ID =
        // --(1Fh),", the first comma ends the first line. The name has no further separator, but a
        // comma is left, so the loop goes round once more and then stops.
        while (pos < value.size()) {
            int end = value.indexOf(QLatin1Char(','), pos);
            int next;
            if (end >= 0) {
                next = end + 1;
            } else {
                end = value.indexOf(QLatin1Char(')'), pos);
                end = end < 0 ? value.size() : end + 1;
                next = end;
            }
            valueLine(value.mid(pos, end - pos), kLegacyData, text);
            pos = next;
            int further = -1;
            for (int i = separator + 1; i < name.size() && further < 0; ++i)
                if (isSeparator(name[i]))
                    further = i;
            // A value may have more fields than its name has parts: register 20h names three and
            // prints five. The comma test keeps the later fields from being lost.
            if (further >= 0)
                separator = further;
            else if (value.indexOf(QLatin1Char(','), pos) < 0)
                break;
        }
        return;
    }
    if (!value.contains(QLatin1Char(','))) {
        valueLine(value, kLegacyData, text);
        return;
    }
    const QStringList parts = value.split(QLatin1Char(','));
    // The two status registers print one field per bit, bit 7 first, so part i is bit 7 - i.
    // Reading 20h from register 10h raises bit 5, the third part, which gets kLegacyNegative. Bits
    // 7 and 6 are reserved there and stay plain, and so do values being written.
    const bool status = !write && (reg == 0x10 || reg == 0x11);
    for (int i = 0; i < parts.size(); ++i) {
        if (i == parts.size() - 1 && parts[i].isEmpty())
            break;
        const int bit = 7 - i;
        const bool raised = status && bit >= 0 && bit <= 5 && ((data >> bit) & 1);
        valueLine(parts[i], raised ? kLegacyNegative : kLegacyData, text);
    }
}

// The name (and, with a data byte, the value text) of a register of the earlier table; a type 2
// regulator has no registers 21h, 28h and 2Dh.
void registerTexts(DUZ3LegacyState &state, int t, int reg, int data, int extra, int outputScale, QString &name,
                   QString &value)
{
    if (t == 1 && (reg == 33 || reg == 40 || reg == 45))
        return;
    // Zeroed because FormatRegisterText writes nothing for an offset its table does not list, and
    // no value text when data is -1; the results must then read as empty.
    char nameBuffer[128] = {};
    char valueBuffer[1024] = {};
    int stateWord = 0;
    FormatRegisterText(&state.registers, reg, nameBuffer, sizeof nameBuffer, data, valueBuffer, sizeof valueBuffer,
                       &stateWord, t, extra, outputScale);
    name = QString::fromLatin1(nameBuffer);
    value = QString::fromLatin1(valueBuffer);
}

void appendRegisterName(const QString &name, const QColor &colour, QString &text)
{
    if (name.contains(QLatin1Char(';')))
        appendRegisterNameLines(name, text);
    else
        text += QStringLiteral(" Register Offset =\n   %1").arg(hl(name + QStringLiteral("\n\n"), colour));
}

QString commandHeader(const char *type, bool address)
{
    return QStringLiteral("Command\n Packet Type = %1\n  VIDSEL = 0, ADSEL = %2\n\n")
        .arg(hl(type, kLegacyPacketType))
        .arg(address ? 1 : 0);
}

QString trimmed(const char *format, double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    DUZ3TrimNumberText(buffer);
    return QString::fromLatin1(buffer);
}

double custom(const uint8_t *block, int table, int address)
{
    // Custom scales are doubles stored 8 bytes apart, one per regulator address. A missing block
    // gives 0, the same as a stored zero, and callers replace 0 with a default.
    return block ? PAParamBlock::Get<double>(block, table + 8 * address) : 0.0;
}

int scaleCode(const uint8_t *block, int table, int address, int fallback)
{
    // The fallback covers a missing block only. A stored code is returned unchecked, so callers
    // must test it before they index a table with it.
    return block ? block[table + address] : fallback;
}

QString telemetry(const Payload &p, int t, int b, int d, const uint8_t *block, DUZ3LegacyState &state)
{
    static const char *const kNames[8] = {"Output Current", "Output Voltage", "Temp 1/Warn Status", "Temp 2",
                                          "Input Current",  "Input Voltage",  "",                   ""};
    // The top two bits of b choose the form: 0 is 10-bit telemetry, 1 is 16-bit, 2 is a register
    // readback whose register lines the caller adds, and 3 has no description.
    const int e = b >> 6;
    if (e == 3)
        return QString();
    QString text = QStringLiteral("Telemetry\n Packet Type = Telemetry(2)\n");
    if (e == 0) {
        text += QStringLiteral(" Exp = %1\n").arg(hl("standard 10-bit telemetry(0)", kLegacyPacketType));
        // In telemetry records d is not data but the payload index of the last data byte. Bytes
        // 05h 40h at d - 1 and d give index 1 from bits 4..2, and value 140h from the two low bits
        // and the second byte.
        const int high = p.at(d - 1), low = p.at(d);
        if (high >= 0) {
            const int index = (high >> 2) & 7;
            text += QStringLiteral("  Reg. Index = \n   %1").arg(hl(pf("%s(%X)\n\n", kNames[index], unsigned(index)),
                                                                   kLegacyField));
        }
        // A 9 in the third byte from the end marks the next byte as a scale byte, laid out like
        // register 09h. It is stored before the value is formatted, so this record already uses
        // it. Relaxed order is enough because no other data is published with it.
        if (p.last(3) == 9 && p.last(2) >= 0)
            state.scaleByte.store(p.last(2), std::memory_order_relaxed);
        if (high >= 0 && low >= 0) {
            const unsigned value = unsigned((high << 8) & 0x3FF) | unsigned(low);
            const QString valueText = DUZ3LegacyTelemetryValue(t, b & 0x3F, (high >> 2) & 7, value, block,
                                                               state.scaleByte.load(std::memory_order_relaxed));
            // Texts with several fields end each one in a comma and go on their own lines after
            // the raw code. Anything behind the last comma would be dropped, so a new field text
            // must end in one.
            if (valueText.contains(QLatin1Char(','))) {
                text += QStringLiteral(" Data = %1").arg(hl(pf("%03Xh\n", value), kLegacyData));
                int pos = 0;
                for (int comma = valueText.indexOf(QLatin1Char(',')); comma >= 0;
                     comma = valueText.indexOf(QLatin1Char(','), pos)) {
                    text += QStringLiteral("     %1").arg(hl(valueText.mid(pos, comma - pos) + QLatin1Char('\n'),
                                                             kLegacyData));
                    pos = comma + 1;
                }
            } else {
                text += QStringLiteral(" Data = %1")
                            .arg(hl(valueText + pf("(%03Xh)\n", value), kLegacyData));
            }
        }
        appendLegacyError(p, text);
        return text;
    }
    text += QStringLiteral(" Exp = for expanded set of telemetry(1)\n");
    if (e == 1) {
        text += QStringLiteral(" Exp. Tel Type = %1\n").arg(hl("16-bit telemetry(0)", kLegacyPacketType));
        if (p.at(d - 2) >= 0) {
            const int index = p.at(d - 2) & 7;
            text += QStringLiteral("  Reg. Index = \n   %1").arg(hl(pf("%s(%02X)\n\n", kNames[index], unsigned(index)),
                                                                   kLegacyField));
        }
        if (p.at(d - 1) >= 0 && p.at(d) >= 0)
            text += QStringLiteral(" Data = %1")
                        .arg(hl(pf("(%04Xh)\n", unsigned((p.at(d - 1) << 8 | p.at(d)) & 0xFFFF)), kLegacyData));
        if (p.last(1) > 0)
            text += QStringLiteral("  ") + hl(typeName(24 + p.last(1)), kLegacyError);
        return text;
    }
    // Register readback.
    text += QStringLiteral(" Exp. Tel Type = %1\n").arg(hl("Register Readback(3)", kLegacyPacketType));
    const int mode = p.at(d - 2);
    if (mode >= 0)
        text += pf(" Mfg. = %X\n", unsigned(mode >> 2) & 1) + pf(" Reserved = %X\n\n", unsigned(mode) & 3);
    return text;
}

} // namespace

QString DUZ3LegacyTelemetryValue(int t, int a, int index, unsigned v, const uint8_t *block, int scaleByte)
{
    // Amperes per step, indexed by scale code: kM1 for output current, kM2 for input current at an
    // eighth of it.
    static const double kM1[8] = {0, 1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 2, 1, 2};
    static const double kM2[8] = {0, 1.0 / 256, 1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4};
    const bool scaled = scaleByte >= 0;
    a &= 0x3F;
    switch (index) {
    case 0: {
        // Bits 5..3 of the scale byte. 98h holds code 3, an eighth of an ampere per step, so a
        // reading of 20 shows as "2.5 A". With t 1, codes above 2 have no scale. Without a scale
        // byte s is -1 and the address and block decide further down.
        const int s = scaled ? (scaleByte >> 3) & 7 : -1;
        if (t == 1 && s > 2)
            return QStringLiteral("Out of Scale");
        if (s >= 1)
            return trimmed("%.4f A", v * kM1[s]);
        if (v == 0)
            return QStringLiteral("0 A");
        if (a == 0)
            return trimmed("CUSTOM %.4f A", v / 32.0);
        if (!scaled) {
            const int n = scaleCode(block, P::kIOutScale, a, 1);
            // The ladder has eight steps; a stored code beyond them has no scale.
            return n <= 7 ? trimmed("%0.4f A", v * kM1[n]) : QStringLiteral("Out of Scale");
        }
        double m = custom(block, P::kIOutCustom, a);
        if (m == 0)
            m = 1.0 / 32;
        // The custom value is the current at full scale, spread over the 1024 steps of a 10-bit
        // reading: 100 with reading 512 gives "CUSTOM 50 A".
        return trimmed("CUSTOM %.4f A", v * m / 1024);
    }
    case 1: {
        // A step is 5 mV or 10 mV by type: with t 0, reading 199 is "995 mV" and reading 200 is "1
        // V".
        const int mv = int(v) * (t == 0 ? 5 : 10);
        if (mv < 1000)
            return pf("%d mV", mv);
        return trimmed("%.2f V", mv / 1000.0);
    }
    case 2:
        // Temperatures are stored with 40 added, so 41h (65) is 25 C. The comma after each field
        // makes telemetry print them on separate lines.
        return t == 0 ? pf("[9] VRHOT(%dh),[8] OCP_WARN(%dh),[7:0] Temp 1(%02Xh) = %d C,", (v >> 9) & 1, (v >> 8) & 1,
                           v & 0xFF, int(v & 0xFF) - 40)
                      : pf("[9] VRHOT(%dh),[8] Warn[8](%dh),[7:0] Temp 1(%02Xh) = %d C,", (v >> 9) & 1, (v >> 8) & 1,
                           v & 0xFF, int(v & 0xFF) - 40);
    case 3:
        return pf("[9:8] Temp 2/Warn(%Xh),[7:0] Temp 2(%02Xh) = %d C,", (v >> 8) & 3, v & 0xFF, int(v & 0xFF) - 40);
    case 4: {
        if (scaled) {
            if (v == 0)
                return QStringLiteral("0 A");
            double m = a == 0 ? 0.0 : custom(block, P::kIInCustom, a);
            if (m == 0)
                m = 1.0 / 256;
            return trimmed("CUSTOM %.4f A", v * m / 1024);
        }
        const int n = a == 0 ? 1 : scaleCode(block, P::kIInScale, a, 1);
        return n <= 7 ? trimmed("%.4f A", v * kM2[n]) : QStringLiteral("Out of Scale");
    }
    case 5: {
        // Codes 0 and 1 are custom scales, 2 covers 0 to just under 32 V and 3 continues from 32
        // V, both at 1/32 V per step. Reading 384 is 12 V on scale 2 and 44 V on scale 3. Address
        // 0 without a scale byte uses scale 2.
        const int s = scaled ? (scaleByte >> 6) & 3 : a == 0 ? 2 : scaleCode(block, P::kVInScale, a, 2);
        if (s <= 1) {
            double m = a == 0 ? 0.0 : custom(block, P::kVInMaxCustom, a);
            if (m == 0)
                m = 1.0 / 32;
            return trimmed("CUSTOM %0.4f V", v * m / 1024);
        }
        if (s == 2)
            return v == 0 ? QStringLiteral("0 V") : trimmed("%.3f V", v / 32.0);
        return v == 0 ? QStringLiteral("32 V") : trimmed("%.3f V", v / 32.0 + 32);
    }
    default:
        return QString();
    }
}

QString DUZ3LegacyDescription(uint32_t code, const QByteArray &bytes, const uint8_t *block, DUZ3LegacyState &state,
                              int address)
{
    const Payload p{bytes};
    // The key sits above the type flag in bit 24. Code 05000A32h gives key 2 and t 1, a write of
    // 32h to register 0Ah, which reads as a maximum output of 2 V.
    const int key = int(code >> 25);
    const int t = int((code >> 24) & 1);
    const int b = int((code >> 16) & 0xFF), c = int((code >> 8) & 0xFF), d = int(code & 0xFF);
    // -1 tells the register formatter that the output-current scale is unknown, so current
    // thresholds are shown as raw codes. The range check also keeps the read inside the
    // per-address table.
    const int outputScale = block && address >= 0 && address < P::kVrCount ? block[P::kIOutScale + address] : -1;
    QString text;
    switch (key) {
    case 0:
    case 5:
    case 6:
        text = QStringLiteral("Command\n Packet Type = %1\n").arg(hl(pf("Unknown Command(%X)", unsigned(key)), kLegacyError));
        endingD(d, p, text);
        return text;
    case 1: {
        static const char *const kT1[8] = {"Full Phase count", "Phase count 1st level", "Phase count 2nd level", nullptr,
                                           nullptr,            "Reserved",              "Power down to 0V",      nullptr};
        static const char *const kT2[8] = {"Force CCM", "NACK",     "NACK",             nullptr,
                                           "NACK",      "Reserved", "Power down to 0V", "NACK"};
        const int psi = c & 7;
        text = commandHeader("Change Power State(1)", false);
        // A null entry marks a state whose text is built below from two pieces: t 0 with psi 7
        // gives automated phase shedding plus diode emulation. With t 1, psi 3 is the one such
        // state.
        const char *single = (t == 0 ? &kT1[0] : &kT2[0])[psi];
        if (single) {
            text += QStringLiteral(" PSI = %1").arg(hl(pf("%s(%X)", single, unsigned(psi)), kLegacyField));
        } else {
            const char *first = psi == 7 ? "Automated phase shedding and\n" : "Single phase operation +\n";
            const char *second = psi == 3 ? "active diode emulation"
                                 : psi == 4 ? "passive diode emulation" : "diode emulation";
            text += QStringLiteral(" PSI = %1   %2%3")
                        .arg(hl(first, kLegacyField), hl(second, kLegacyField), hl(pf("(%d)", psi), kLegacyField));
        }
        endingD(d, p, text);
        return text;
    }
    case 2:
    case 3: {
        const bool write = key == 2;
        text = commandHeader(write ? "Register Write(2)" : "Register Read(3)", false);
        // A write has its data in d, so the Mfg. and reserved bits come from b; a read has no data
        // and keeps them in d. Passing -1 as the data then yields the name without a value text.
        const int mode = write ? b : d;
        text += pf(" Mfg. = %X\n", unsigned(mode >> 2) & 1) + pf(" Reserved = %X\n\n", unsigned(mode) & 3);
        QString name, value;
        registerTexts(state, t, c, write ? d : -1, 0, outputScale, name, value);
        appendRegisterName(name, kLegacyRegisterName, text);
        if (write) {
            text += QStringLiteral(" Data = %1").arg(hl(pf("%02Xh\n", unsigned(d)), kLegacyData));
            appendValueLines(name, value, true, c, d, text);
        }
        endingP(p, text);
        return text;
    }
    case 4:
        text = commandHeader("Register Reset(4)", false);
        text += QStringLiteral(" Register Type = %1\n").arg(hl(pf("%X", unsigned(b)), kLegacyField));
        if (b & 1)
            text += QStringLiteral("  ") + hl("VID & PSI(1)\n", kLegacyField);
        if (b & 2)
            text += QStringLiteral("  ") + hl("DUZ3-DEF REG EXCL VID & PSI(1)\n", kLegacyField);
        if (b & 4)
            text += QStringLiteral("  ") + hl("Mfg. REG(1)", kLegacyField);
        endingD(d, p, text);
        return text;
    case 7:
        text = commandHeader("Global Commands(7)", false);
        text += QStringLiteral(" Global Command Type = ")
                + hl(b == 45 ? QStringLiteral("RTN All DUZ3 REG\n   to DEF(7)") : typeName(b), kLegacyGlobal);
        endingD(d, p, text);
        return text;
    case 8: {
        text = commandHeader("VID Packets", false);
        text += QStringLiteral("  Address = %1\n").arg(hl(pf("%02Xh", unsigned(b)), kLegacyAddress));
        // The whole 16-bit code is shown and decides OFF, while the voltage uses its low nine
        // bits. Code 097h (151) with t 0 is 0.25 V plus 150 steps of 5 mV, shown as "1
        // V(097h;Typ1)".
        const int vidCode = c * 256 + d;
        const int vid = vidCode & 0x1FF;
        const double volts = vidCode == 0 ? 0.0 : t == 1 ? vid * 0.01 + 0.5 - 0.01 : vid * 0.005 + 0.25 - 0.005;
        const char *typeText = t == 0 ? "Typ1" : "Typ2";
        const QString shown = volts != 0.0 ? trimmed("%1.03f V", volts) + pf("(%03Xh;%s)", unsigned(vidCode), typeText)
                                           : pf("OFF(%03Xh;%s)", unsigned(vidCode), typeText);
        text += QStringLiteral(" VID = %1").arg(hl(shown, kLegacyVid));
        endingV(p, text);
        return text;
    }
    case 9:
        text = commandHeader("Address Packets", true);
        text += QStringLiteral("  Address = ") + hl(pf("%02X", unsigned(b)), kLegacyAddress);
        endingD(d, p, text);
        return text;
    case 10:
        text = QStringLiteral("Address Offset = ") + hl(pf("%02X (%d Slave(s))", unsigned(b), b), kLegacyAddress);
        appendLegacyError(p, text);
        return text;
    case 11:
        text = QStringLiteral("Acknowledge (0)\n") + QStringLiteral(" ACK Response = ")
               + hl(typeName(b), b == 21 ? kLegacyComplete : b == 20 ? kLegacyError : kLegacyNegative);
        if (d != 0) {
            // The low six bits hold the wait in units of two clocks, so 05h shows as standard(10);
            // without a block it shows 0. A count of 255 stands for anything longer and is worded
            // that way.
            const int standard = block ? (block[P::kAckWaitClocks] & 0x3F) * 2 : 0;
            text += QStringLiteral("\n\n ACK wait CLK cycles Error:\n");
            text += QStringLiteral("  ")
                    + hl(d == 255 ? QStringLiteral("ACK wait CLK cycles(greater than 255)\n")
                                  : pf("ACK wait CLK cycles(%d)\n", d),
                         kLegacyError);
            text += QStringLiteral("   ") + hl(pf("after SVD, standard(%d)", standard), kLegacyError);
        } else {
            appendLegacyError(p, text);
        }
        return text;
    case 13: {
        text = telemetry(p, t, b, d, block, state);
        if (b >> 6 != 2)
            return text;
        // The readback's register lines.
        const int data = p.at(d);
        QString name, value;
        // Register 07h holds the low eight bits of a VID code, and the byte before the error code
        // supplies the part above them: 01h with data 2Ch makes code 12Ch. A missing byte counts
        // as 0, since -1 would spoil the sum.
        registerTexts(state, t, c, data, c == 7 ? std::max(p.last(2), 0) : 0, outputScale, name, value);
        if (name.contains(QLatin1Char(';'))) {
            appendRegisterNameLines(name, text);
            text += QLatin1Char('\n');
        } else {
            text += QStringLiteral(" Register Offset =\n   %1").arg(hl(name + QStringLiteral("\n\n"), kLegacyField));
        }
        if (data >= 0) {
            text += QStringLiteral(" Data = %1").arg(hl(pf("%02Xh\n", unsigned(data)), kLegacyData));
            appendValueLines(name, value, false, c, data, text);
        }
        appendLegacyError(p, text);
        return text;
    }
    case 14:
        text = QStringLiteral("Telemetry\n Packet Type = %1\n").arg(hl("Header Packet(3)", kLegacyPacketType));
        text += QStringLiteral(" Address = %1\n\n").arg(hl(pf("%02Xh", unsigned(b)), kLegacyAddress));
        if (b == 0)
            text += hl("The TLM Stream is complete", kLegacyStreamEnd);
        // A nonzero d is a clock count here too and takes the place of the error name.
        if (d != 0) {
            text += QStringLiteral("\n TLM wait CLK cycles Error:\n");
            text += QStringLiteral("  ") + hl("TLM wait CLK cycles\n", kLegacyError);
            text += QStringLiteral("   ") + hl(pf("after ACK(%d)less than 8", d), kLegacyError);
        } else if (p.last(1) > 0) {
            text += QStringLiteral(" Error:  %1").arg(hl(typeName(24 + p.last(1)), kLegacyError));
        }
        return text;
    default:
        return QString();
    }
}
