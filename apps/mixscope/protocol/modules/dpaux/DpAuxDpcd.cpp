/*
 * Turns one transferred DPCD byte into a title line and field lines for a sink. The address is
 * first mapped to a catalogue key plus numbering, then the register name and fields are chosen for
 * the context's versions and coding, and each field is rendered, with computed texts added here.
 * The context carries facts from earlier bytes, such as the port type, coding and margin register,
 * so bytes must be decoded in transfer order with the same context. The text form runs the same
 * decoder with a sink that joins the lines.
 */
#include "apps/mixscope/protocol/modules/dpaux/DpAuxDpcd.h"

#include "common/displayport/DpcdCatalogue.h"
#include "common/displayport/DpcdReader.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace jx::dpcd;

namespace {

// Where an address lands in the catalogue, and which numbers its lines show.
struct KeyOf
{
    // Set when the address yields no lines at all.
    bool skip = false;
    uint32_t key = 0;
    // The byte's number within a multi-byte register, counted from 1, or the port number for
    // 81h-8Fh. Values below 1 add no number to the title of an ordinary register.
    int a = 0;
    // The repeater group number, or the transferred address itself for 81h-8Fh, whose key may
    // differ from it.
    int b = 0;
};

bool in(uint32_t c, uint32_t lo, uint32_t hi) { return c >= lo && c <= hi; }

// Maps the address and, for 80h and 108h, updates the context too. The special ranges return
// early; what is left uses its own address as key.
KeyOf mapAddress(DpAuxDpcdContext &ctx, uint32_t c, uint8_t value)
{
    KeyOf k;
    k.key = c;
    // 2C5h gives index 5 under key 2C1h, and the title gets the address back as 2C1h + 5 - 1.
    if (in(c, 0x2C1, 0x2FF))
        return {false, 0x2C1, int(c - 0x2C0), 0};
    if (in(c, 0x741, 0x74F))
        return {false, 0x741, int(c) - 0x74F, 0};
    if (c == 0x80) {
        // Indexed by the low two bits: 0 means no detail type, while 1, 2 and 3 select types 0, 1
        // and 2.
        static const int types[4] = {-1, 0, 1, 2};
        ctx.portType = types[value & 3];
        return {false, 0x80, 0, 0};
    }
    if (in(c, 0x81, 0x8F)) {
        // Until 80h has set a type there is no way to tell which layout these bytes follow.
        if (ctx.portType < 0)
            return {true, 0, 0, 0};
        // The catalogue keeps three keys per type. With type 2, address 82h becomes key 81h + 6 +
        // 1 = 88h, port 0, and the title still shows 82h.
        return {false, uint32_t(0x81 + 3 * ctx.portType + (c - 0x81) % 3), int((c - 0x81) / 3), int(c)};
    }
    if (c == 0x9 || c == 0xB || c == 0x2009 || c == 0x200B || c == 0x63)
        return {false, c, -1, 0};
    // Other values leave the coding as it was. A new coding already applies to the fields of this
    // same byte.
    if (c == 0x108) {
        if (value == 1 || value == 2)
            ctx.coding = value;
        return {false, 0x108, 0, 0};
    }
    if (in(c, 0x3100, 0x317F))
        return {false, 0x3100, int(c - 0x30FF), 0};
    // Multi-byte registers: the byte's index counts from 1 at the register's first byte (the
    // bytes 68019h-6801Bh continue the five of 68014h under the key 68018h).
    struct Range
    {
        uint32_t lo, hi, key, before;
    };
    // The last member is the address before the first numbered byte: 6801Ah minus 68017h gives
    // byte 3 of key 68018h.
    static const Range ranges[] = {
        {0x68000, 0x68004, 0x68000, 0x67FFF}, {0x68005, 0x68006, 0x68005, 0x68004},
        {0x68007, 0x6800B, 0x68007, 0x68006}, {0x6800C, 0x68013, 0x6800C, 0x6800B},
        {0x68014, 0x68018, 0x68014, 0x68013}, {0x68019, 0x6801B, 0x68018, 0x68017},
        {0x6801C, 0x6801F, 0x6801C, 0x6801B}, {0x68020, 0x68023, 0x68020, 0x6801F},
        {0x68024, 0x68027, 0x68024, 0x68023}, {0x6802C, 0x6803A, 0x6802C, 0x6802B},
        {0x6803C, 0x680BF, 0x6803C, 0x6803B}, {0x680C0, 0x680FF, 0x680C0, 0x680BF}};
    for (const Range &r : ranges)
        if (in(c, r.lo, r.hi))
            return {false, r.key, int(c - r.before), 0};
    // The eight repeater blocks of 50h bytes from F0010h: each block's group number.
    for (int g = 1; g <= 8; ++g) {
        // Group 2 starts at F0060h, so F0067h keeps its own key and gets group 2. Offsets 2Dh to
        // 38h of a block match neither range and fall through without a group number.
        const uint32_t base = 0xF0010 + uint32_t(g - 1) * 0x50;
        if (in(c, base, base + 0x2C) || in(c, base + 0x39, base + 0x4F))
            return {false, c, 0, g};
    }
    if (c > 0xFFFFF)
        return {true, 0, 0, 0};
    return k;
}

QString fmt(const char *format, double v)
{
    char text[96];
    std::snprintf(text, sizeof text, format, v);
    return QString::fromUtf8(text);
}
QString num(long long v) { return QString::number(v); }

// Only the parity of the value picks the text; the formula is shown, not evaluated.
QString evenOdd(const char *which, int64_t v)
{
    if (v % 2 == 0)
        return QStringLiteral("Even n values \u2013 %1 BER level contour supported is 1E^(-9 + n / 2)").arg(QLatin1String(which));
    return QStringLiteral("Odd n values \u2013 %1 BER level contour supported is 3 \u00D7 1E(-9 + (n \u2013 1) / 2)")
        .arg(QLatin1String(which));
}

QString reservedAbove(int64_t v) { return QStringLiteral("> 0x%1 (RESERVED)").arg(QString::number(v, 16).toUpper()); }

// The reader's own text of a field flagged as computed.
QString computedText(DpAuxDpcdContext &ctx, uint32_t key, int high, int64_t v)
{
    // Selected by catalogue key, not by transferred address. A key without a case gives an empty
    // text, and the caller still prints the raw number in brackets.
    switch (key) {
    case 0x9:
    case 0xB:
    case 0x2009:
    case 0x200B:
        // A stored value is one less than the number of 32-unit steps: 3 gives 128.
        return num((v + 1) * 32);
    case 0x63:
    case 0x95:
    case 0x2260:
    case 0x3001:
        return num(v + 1);
    case 0x741:
        return fmt("%.2f", double(v) * 100.0 / 255.0) + QStringLiteral(" % brightness");
    case 0x6C:
        return QStringLiteral("MaxSliceWidth = %1").arg(v * 320);
    case 0x81:
        return QStringLiteral("%1 MP/s").arg(v * 8);
    case 0x84:
    case 0x87:
        return fmt("%.2f MHz", double(v) * 2.5);
    case 0x8A:
        return fmt("%.2f Mbps", double(v) * 2.5);
    case 0x9B:
    case 0xA2:
        return num(v * 320);
    case 0xA0:
    case 0xA1:
        // 0 and 1 lie outside the formula, which takes over at 2 with 2 * 50 + 600 = 700 MP/s.
        if (v == 0)
            return QStringLiteral("Parse the DSC peak throughput Mode %1").arg(key - 0xA0);
        if (v == 1)
            return QStringLiteral("680 MP/s");
        return QStringLiteral("%1 MP/s").arg(v * 50 + 600);
    case 0x10F:
    case 0x249:
        return QStringLiteral("%1 1s followed by %2 0s").arg(v + 1).arg(v + 1);
    case 0x732:
        return num(v * 5) + QStringLiteral(" %");
    case 0x2200:
        // The comparison is decimal and the display hexadecimal, so 20 prints as "DPCD r1.4(14)".
        return (v == 20 ? QStringLiteral("DPCD r1.4(%1)") : QStringLiteral("RESERVED(%1)")).arg(QString::number(v, 16).toUpper());
    case 0x2209:
    case 0x220B:
        return QStringLiteral("%1 bytes/lane").arg((v + 1) * 32);
    case 0x2216:
        // The step depends on bit 7, so that field must have been decoded earlier: a value of 9 is
        // 10 ms when the unit is 1 and 20 ms otherwise.
        if (high == 6)
            return QStringLiteral("%1 ms").arg((v + 1) * (ctx.lastPulseUnit == 1 ? 1 : 2));
        return QString();
    case 0x2302:
    case 0xF0017:
    case 0xF0019:
        return QStringLiteral("%1 mV").arg(2 * v + 74);
    case 0x2304:
        // The highest accepted value, 163, gives 2 * 163 + 74 = 400 mV.
        return v > 163 ? reservedAbove(v) : QStringLiteral("%1 mV").arg(2 * v + 74);
    case 0x2306:
    case 0xF001B:
        return fmt("%.2f UI", double(v) * 0.01 + 0.2);
    case 0x2307:
        return high == 0 ? evenOdd("Minimal", v) : high == 7 ? evenOdd("Maximum", v) : QString();
    case 0x2309:
        return v < 11 ? evenOdd("Minimal", v) : reservedAbove(v);
    case 0x230B:
        return v < 32 ? QStringLiteral("Sets the number of voltage/timing margin offset steps") : reservedAbove(v);
    case 0x230C: {
        static const char *const hw[4] = {"No test is in progress. A new HW margin test may be initiated",
                                          "Busy executing the requested HW margin test.",
                                          "Test completed without error(s).", "Test completed with error(s)."};
        static const char *const sw[4] = {"No command is in progress", "Busy executing the requested SW margin command.",
                                          "Command completed without error(s).", "Command completed with error(s)."};
        if (v < 0 || v > 3)
            return QString();
        // The same status codes mean different things for hardware and software tests, so the last
        // margin-control register decoded picks the wording. With none seen yet the text stays
        // empty.
        if (ctx.marginKey == 0x2308)
            return QLatin1String(hw[v]);
        if (ctx.marginKey == 0x230A)
            return QLatin1String(sw[v]);
        return QString();
    }
    case 0xE002A:
        return QStringLiteral("%1 us").arg(v * 10);
    default:
        return QString();
    }
}

// Pads to at least five digits, so 80h prints as 00080.
QString hex5(uint32_t v) { return QStringLiteral("%1").arg(v, 5, 16, QLatin1Char('0')).toUpper(); }

} // namespace

void DpAuxDecodeDpcdByte(DpAuxDpcdContext &ctx, uint32_t address, uint8_t value, DpAuxDpcdSink &sink)
{
    // Runs before the selection is built, because it may change the coding that the selection
    // reads.
    const KeyOf k = mapAddress(ctx, address, value);
    if (k.skip)
        return;
    const DpcdCatalogueData &catalogue = analyser::Catalogue;
    const DpcdAddressEntry *entry = FindAddress(catalogue, k.key);
    if (!entry || !entry->entries || !entry->fields)
        return;
    if (k.key == 0x2308 || k.key == 0x230A)
        ctx.marginKey = k.key;
    DpcdSelection sel;
    sel.dpBit = ctx.dp;
    sel.edpBit = ctx.edp;
    sel.codingBit = ctx.coding;
    sel.edpMode = ctx.edp != 0;
    sel.edpNamesOnly = true;
    const DpcdRegisterEntry &name = RegisterName(*entry, sel);
    // The name sits in a fixed-size array, so the length is bounded in case it fills the array
    // without a terminator.
    const QString registerName = QString::fromUtf8(name.name, int(strnlen(name.name, sizeof name.name)));
    const bool dfp = k.key >= 0x81 && k.key <= 0x8F;

    DpAuxDpcdLine title;
    title.title = true;
    // A group or port number takes precedence over a byte index. Ports show the transferred
    // address kept in b; byte 3 of key 68014h shows 68014h + 3 - 1 = 68016h.
    if (k.b >= 1)
        title.text = QStringLiteral("%1h %2%3").arg(hex5(dfp ? uint32_t(k.b) : k.key), registerName).arg(dfp ? k.a : k.b);
    else if (k.a >= 1)
        title.text = QStringLiteral("%1h %2%3").arg(hex5(k.key + uint32_t(k.a) - 1), registerName).arg(k.a);
    else
        title.text = QStringLiteral("%1h %2").arg(hex5(k.key), registerName);
    sink.Line(title);

    for (int i = 0; i < kDpcdFieldListBound; ++i) {
        const DpcdFieldDesc &f = entry->fields[i];
        if (DpcdIsEndRecord(f))
            break;
        // With bit 0 set, 00080h describes no more than its first two fields.
        if (k.key == 0x80 && (value & 1) && i == 2)
            break;
        // The top bit counted from the field's first byte: bit 7 of a field spanning two bytes
        // becomes 15. A negative bit number ends the list.
        const int high = f.highBit + 8 * (f.lastByte - f.firstByte);
        if (high < 0 || f.lowBit < 0)
            break;
        // Fields for other versions or codings are passed over before they can touch the context.
        if (!DpcdApplies(f.dpVersions, f.edpVersions, f.codings, sel))
            continue;
        const int64_t v = FieldValue(f, value);
        const DpcdFieldLine rendered = RenderField(catalogue, f, value);
        QString label;
        const bool laneKey = k.key == 0x300E || k.key == 0x300F;
        // 300Fh continues the lane numbering of 300Eh, so first byte 0 there is lane 8.
        const int laneNumber = f.firstByte + (k.key == 0x300F ? 8 : 0);
        if (laneKey)
            label = QStringLiteral("   [%1]%2 %3").arg(high).arg(QString::fromUtf8(f.name)).arg(laneNumber);
        else
            label = QString::fromUtf8(rendered.label.c_str());
        if (k.b < 1)
            label += QStringLiteral(": ");
        else
            label += QStringLiteral("%1: ").arg(dfp ? k.a : k.b);
        if (k.a >= 1)
            label += QString::number(k.a);
        const QString number = QString::fromUtf8(rendered.number.c_str());
        DpAuxDpcdLine line;
        // A computed field shows the derived text first and the plain number in brackets after it.
        if (f.displayFlags & FlagComputed)
            line.text = label + computedText(ctx, k.key, high, v) + QStringLiteral(" (") + number + QLatin1Char(')');
        else
            line.text = label + number;
        if (f.displayFlags & FlagText) {
            const DescTextRow *row = FieldText(catalogue, f, v);
            // Past its table's rows a value is shown alone, in the field's base.
            line.second = row ? QString::fromUtf8(row->text, int(strnlen(row->text, sizeof row->text))) : number;
            if (laneKey)
                line.second += QStringLiteral(" %1").arg(laneNumber);
        }
        // Kept for the later fields of this list, whose duration text needs the unit.
        if (k.key == 0x2216 && high == 7)
            ctx.lastPulseUnit = int(v);
        sink.Line(line);
    }
}

namespace {
class TextSink : public DpAuxDpcdSink
{
public:
    QString text;
    void Line(const DpAuxDpcdLine &l) override
    {
        text += l.text;
        if (!l.title && !l.second.isEmpty())
            text += QStringLiteral(" = ") + l.second;
        text += QLatin1Char('\n');
    }
};
} // namespace

// Decodes consecutive addresses starting at the given one. Null data or a count of zero or less
// gives an empty string.
QString DpAuxDpcdText(DpAuxDpcdContext &ctx, uint32_t address, const uint8_t *data, int count)
{
    TextSink sink;
    for (int i = 0; data && i < count; ++i)
        DpAuxDecodeDpcdByte(ctx, address + uint32_t(i), data[i], sink);
    return sink.text;
}
