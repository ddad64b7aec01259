/*
 * Turns a 16-byte LTPI frame or a recorded tunnel event into an HTML page. Frame decoding is
 * driven by a static table: LTPIDecodeFrameFields walks the bytes in order with a state number,
 * emits the rows that match byte and state, and lets some rows change the state, so early bytes
 * choose the layout of later ones. LTPIFrameDetailHtml prints those rows as a page.
 * LTPIGetCellText is the entry: it picks the frame or event page from the record's cells and takes
 * CRC form, speed and vendor settings from the session.
 */
#include "apps/mixscope/protocol/modules/ltpi/LTPIDetailText.h"

#include "apps/mixscope/protocol/modules/ltpi/LTPIFrameText.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIVendorFields.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIParam.h"
#include "apps/mixscope/protocol/modules/ltpi/cPALTPI_FWData.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <QModelIndex>
#include <QStringList>

#include <cstring>
#include <memory>

namespace P = LTPIParamBlock;

namespace {

// One text for a field value. It applies when the value ANDed with mask equals value, so a mask of
// 0 with value 0 matches anything and serves as a catch-all.
struct LtpiValueEntry
{
    uint32_t value, mask;
    const char *text;
};
using LtpiValueTable = std::vector<LtpiValueEntry>;

// What a row does to the decoder's state besides being shown: K picks the subtype state from the
// comma symbol, 5, 6 and 7 pick the layout from the subtype byte, C branches on the capabilities
// type and M on the command.
enum LtpiAction : char { kNoAction = 0, kActK = 'K', kActS5 = '5', kActS6 = '6', kActS7 = '7', kActC = 'C', kActM = 'M' };

// One row of the field table, used when the decoder is at this byte in this state. A low of -1
// marks a heading for the whole byte, and a low of 0 marks the last row of a byte. Rows of one
// byte must therefore run from high bits to low.
struct LtpiFieldDef
{
    int state, byte, low, high;
    QString name;
    const LtpiValueTable *table;
    char action;
};

// Returns value table n, which must be 0 to 13 as there is no range check. The tables are static,
// so field rows can keep pointers to them. Entry order matters because the first match wins: in
// table 4, 0x05 fails the two exact entries and hits "Reserved" through mask 0xF0, while 0x12
// falls through to "OEM Defined".
const LtpiValueTable &ltpiTable(int n)
{
    static const LtpiValueTable kE[14] = {
        {},
        {{0xBC, 0xFF, "K28.5"}, {0xDC, 0xFF, "K28.6"}, {0xFC, 0xFF, "K28.7"}},
        {{0, 0xFF, "Link Detect"}, {1, 0xFF, "Link Speed"}},
        {{0, 0xFF, "Advertise"}, {1, 0xFF, "Configure"}, {2, 0xFF, "Accept"}},
        {{0, 0xFF, "Default I/O"}, {1, 0xFF, "Default Data"}, {0, 0xF0, "Reserved"}, {0, 0, "OEM Defined"}},
        {{0, 1, "SDR"}, {1, 1, "DDR"}},
        {{0, 0xFF, "Default"}, {0x80, 0xFF, "Reserved"}, {0, 0x80, "Reserved"}, {0x80, 0x80, "OEM"}},
        {{0, 1, "Not supported"}, {1, 1, "Supported"}},
        {{0, 1, "Disabled"}, {1, 1, "Enabled"}},
        {{0, 1, "100kHz"}, {1, 1, "400kHz"}},
        {{0, 15, "300"}, {1, 15, "600"}, {2, 15, "1200"}, {3, 15, "1800"}, {4, 15, "2400"}, {5, 15, "4800"},
         {6, 15, "9600"}, {7, 15, "19200"}, {8, 15, "38400"}, {9, 15, "57600"}, {10, 15, "115200"},
         {11, 15, "230400"}, {12, 15, "460800"}, {13, 15, "576000"}, {14, 15, "921600"}, {15, 15, "Reserved"}},
        {{0, 15, "Idle"}, {1, 15, "Start"}, {2, 15, "X"}, {3, 15, "Stop"}, {4, 15, "X"}, {5, 15, "Data Received"},
         {6, 15, "Data 0"}, {7, 15, "Data 1"}, {8, 15, "X"}, {9, 15, "Stop Echo"}, {10, 15, "Data 0 Echo"},
         {11, 15, "Data 1 Echo"}, {12, 15, "Data Received Echo"}, {13, 15, "Reserved"}, {14, 15, "Reserved"},
         {15, 15, "Reserved"}},
        {{0, 0xFF, "Memory Read"}, {1, 0xFF, "Memory Write"}, {2, 0xFF, "Memory Read Completion"},
         {3, 0xFF, "Memory Write Completion"}, {4, 0xFF, "CRC Error"}},
        {{0, 15, "Success"}, {1, 15, "Invalid Access"}, {0, 0, "Reserved"}},
    };
    return kE[n];
}

// A one-bit field that shows its text when set.
const LtpiValueTable *ltpiBitText(const char *text)
{
    // Rows keep raw pointers to these tables. Each sits in its own allocation, so growth of the
    // outer vector doesn't move it. A clear bit matches no entry and shows no text.
    static std::vector<std::unique_ptr<LtpiValueTable>> owned;
    owned.push_back(std::make_unique<LtpiValueTable>(LtpiValueTable{{1, 1, text}}));
    return owned.back().get();
}

// Collects the table rows in the order they will be scanned. The helpers append groups shared by
// several states, so a call's position in ltpiFieldTable is also its position in the scan.
struct LtpiTableBuilder
{
    std::vector<LtpiFieldDef> rows;
    // Takes the bits as high then low, the way they are written in a specification, while the row
    // stores low first.
    void field(int state, int byte, int high, int low, const char *name, const LtpiValueTable *t = nullptr,
               char action = kNoAction)
    {
        rows.push_back({state, byte, low, high, QLatin1String(name), t, action});
    }
    void whole(int state, int byte, const char *name, const LtpiValueTable *t = nullptr, char action = kNoAction)
    {
        field(state, byte, 7, 0, name, t, action);
    }
    // A heading shows the full byte above its fields. With low at -1 it does not end the byte, so
    // at least one field row reaching bit 0 must follow it.
    void heading(int state, int byte, const char *name) { rows.push_back({state, byte, -1, 7, QLatin1String(name), nullptr, 0}); }
    // Adds one whole-byte row for each byte, both ends included. These fillers matter to the
    // decoder, which stops at the first byte that has no closing row.
    void reserved(int state, int from, int to, const char *name = "Reserved")
    {
        for (int b = from; b <= to; ++b)
            whole(state, b, name);
    }
    // Rows for bytes 2 to 14 of the two speed layouts, states 7 and 8, which differ only in the
    // names of bytes 3 and 4.
    void speeds(int state, const char *name0, const char *name1)
    {
        heading(state, 2, "LTPI Version");
        field(state, 2, 7, 4, "LTPI Version Major");
        field(state, 2, 3, 0, "LTPI Version Minor");
        heading(state, 3, name0);
        static const char *const kLow[8] = {"Base Freq. x12 300MHz", "Base Freq. x10 250MHz", "Base Freq. x8 200MHz",
                                            "Base Freq. x6 150MHz",  "Base Freq. x4 100MHz",  "Base Freq. x3 75MHz",
                                            "Base Freq. x2 50MHz",   "Base Freq. x1 25MHz"};
        // The texts run from bit 7 down, so bit 7 takes entry 0 (x12, 300MHz) and bit 0 takes
        // entry 7 (x1, 25MHz). Each bit has its own row, so several speeds can be shown at once.
        for (int b = 7; b >= 0; --b)
            field(state, 3, b, b, name0, ltpiBitText(kLow[7 - b]));
        heading(state, 4, name1);
        field(state, 4, 7, 7, name1, &ltpiTable(5));
        static const char *const kHigh[4] = {"Base Freq. x40 1GHz", "Base Freq. x32 800MHz", "Base Freq. x24 600MHz",
                                             "Base Freq. x16 400MHz"};
        for (int b = 3; b >= 0; --b)
            field(state, 4, b, b, name1, ltpiBitText(kHigh[3 - b]));
        reserved(state, 5, 14);
    }
    // The default-capability rows from byte `at` on (the Supported Channels group first).
    void capabilities(int state, int at, const char *i2c0, const char *i2c1, const char *oem)
    {
        // The group covers eight bytes from `at`, which differs because the advertise layout has
        // its platform type first: it starts at byte 5 there and at byte 3 in the configure and
        // accept layouts.
        heading(state, at, "Supported Channels");
        field(state, at, 7, 5, "Reserved");
        field(state, at, 4, 4, "OEM Channel", &ltpiTable(7));
        field(state, at, 3, 3, "Data Channels", &ltpiTable(7));
        field(state, at, 2, 2, "UART Channels", &ltpiTable(7));
        field(state, at, 1, 1, "I2C/SMBus Channels", &ltpiTable(7));
        field(state, at, 0, 0, "GPIO Channels", &ltpiTable(7));
        heading(state, at + 1, "GPIO Channel Capabilities_0");
        whole(state, at + 1, "Number of NL GPIOs[7:0]");
        heading(state, at + 2, "GPIO Channel Capabilities_1");
        field(state, at + 2, 7, 2, "Reserved");
        field(state, at + 2, 1, 0, "Number of NL GPIOs[9:8]");
        heading(state, at + 3, i2c0);
        field(state, at + 3, 7, 7, "Reserved");
        field(state, at + 3, 6, 6, "Echo Support", &ltpiTable(7));
        static const char *const kEnable[6] = {"I2C/SMBus5 Enable", "I2C/SMBus4 Enable", "I2C/SMBus3 Enable",
                                               "I2C/SMBus2 Enable", "I2C/SMBus1 Enable", "I2C/SMBus0 Enable"};
        for (int b = 5; b >= 0; --b)
            field(state, at + 3, b, b, kEnable[5 - b], &ltpiTable(8));
        heading(state, at + 4, i2c1);
        field(state, at + 4, 7, 6, "Reserved");
        static const char *const kSpeed[6] = {"I2C/SMBus5 Speed", "I2C/SMBus4 Speed", "I2C/SMBus3 Speed",
                                              "I2C/SMBus2 Speed", "I2C/SMBus1 Speed", "I2C/SMBus0 Speed"};
        for (int b = 5; b >= 0; --b)
            field(state, at + 4, b, b, kSpeed[5 - b], &ltpiTable(9));
        heading(state, at + 5, "UART Channel Capabilities");
        field(state, at + 5, 7, 7, "Reserved");
        field(state, at + 5, 6, 6, "UART1 Enable", &ltpiTable(8));
        field(state, at + 5, 5, 5, "UART0 Enable", &ltpiTable(8));
        field(state, at + 5, 4, 4, "Flow Control");
        field(state, at + 5, 3, 0, "Baud Rate", &ltpiTable(10));
        reserved(state, at + 6, at + 7, oem);
        // Fills up to byte 14 whatever the start: bytes 13 and 14 when `at` is 5, bytes 11 to 14
        // when it is 3.
        reserved(state, at + 8, 14);
    }
    // Rows for bytes 6 to 10 of a memory message: four address bytes, highest first, then a byte
    // whose meaning statusKind selects. 0 gives byte enables, 1 a read status with byte enables,
    // and other values a write status.
    void memory(int state, int statusKind)
    {
        static const char *const kAddress[4] = {"Address 3", "Address 2", "Address 1", "Address 0"};
        for (int b = 6; b <= 9; ++b)
            whole(state, b, kAddress[b - 6]);
        static const char *const kByte[4] = {"Byte 3", "Byte 2", "Byte 1", "Byte 0"};
        if (statusKind == 0) {
            heading(state, 10, "Payload Byte Enabled");
            field(state, 10, 7, 4, "Reserved");
            for (int b = 3; b >= 0; --b)
                field(state, 10, b, b, kByte[3 - b], &ltpiTable(8));
        } else if (statusKind == 1) {
            heading(state, 10, "Read Operation Status");
            field(state, 10, 7, 4, "Read Operation Status", &ltpiTable(13));
            for (int b = 3; b >= 0; --b)
                field(state, 10, b, b, kByte[3 - b], &ltpiTable(8));
        } else {
            heading(state, 10, "Write Operation Status");
            field(state, 10, 7, 4, "Write Operation Status", &ltpiTable(13));
            field(state, 10, 3, 0, "Reserved");
        }
    }
};

// Builds the table on first use and keeps it for the life of the program. State 1 is the start, 2
// a failed CRC, 3 to 5 follow the three comma symbols, 6 takes unknown layouts, and 7 and up are
// the individual layouts.
const std::vector<LtpiFieldDef> &ltpiFieldTable()
{
    static const std::vector<LtpiFieldDef> table = [] {
        LtpiTableBuilder t;
        t.whole(1, 0, "Comma Symbol", &ltpiTable(1), kActK);
        t.whole(1, 15, "CRC8");
        t.whole(2, 15, "CRC8 (Error)");
        t.whole(3, 1, "Frame Subtype", &ltpiTable(2), kActS5);
        t.whole(4, 1, "Frame Subtype", &ltpiTable(3), kActS6);
        t.whole(5, 1, "Frame Subtype", &ltpiTable(4), kActS7);
        // State 6 must come after the subtype rows of states 3 and 4. When those reject a value,
        // the scan carries on from where it is in the same byte and has to find this row further
        // down.
        t.whole(6, 1, "Frame Subtype");
        t.reserved(6, 2, 14);
        t.speeds(7, "Speed Capabilities_0", "Speed Capabilities_1");
        t.speeds(8, "Speed Select_0", "Speed Select_1");
        t.whole(9, 2, "Platform Type");
        t.whole(9, 3, "Platform Type");
        // The type sits in byte 4 here and in byte 2 for states 12 and 15. In each case the two
        // states that follow are the default layout and then the OEM layout, an order the
        // decoder's state arithmetic relies on.
        t.whole(9, 4, "Capabilities Type", &ltpiTable(6), kActC);
        t.capabilities(10, 5, "I2C Channel Capabilities_0", "I2C Channel Capabilities_1", "OEM Channel Capabilities");
        t.reserved(11, 5, 12, "LTPI Capabilities(OEM)");
        t.reserved(11, 13, 14);
        t.whole(12, 2, "Capabilities Type", &ltpiTable(6), kActC);
        t.capabilities(13, 3, "I2C Channel Capabilities_0", "I2C Channel Capabilities_1", "OEM Channel Capabilities");
        t.reserved(14, 3, 10, "Request LTPI Capabilities(OEM)");
        t.reserved(14, 11, 14);
        t.whole(15, 2, "Capabilities Type", &ltpiTable(6), kActC);
        t.capabilities(16, 3, "I2C Channel Capabilities", "I2C Channel Capabilities", "OEM Channel Capabilities");
        t.reserved(17, 3, 10, "Accept LTPI Capabilities(OEM)");
        t.reserved(17, 11, 14);
        t.whole(18, 2, "Frame Counter");
        t.whole(18, 3, "LL GPIO[7:0]");
        t.whole(18, 4, "LL GPIO[15:8]");
        t.whole(18, 5, "NL GPIO[7:0]");
        t.whole(18, 6, "NL GPIO[15:8]");
        t.heading(18, 7, "UART 0/1");
        t.field(18, 7, 7, 4, "UART 1");
        t.field(18, 7, 3, 0, "UART 0");
        static const char *const kI2C[3][3] = {{"I2C 0/1", "I2C 1", "I2C 0"}, {"I2C 2/3", "I2C 3", "I2C 2"},
                                               {"I2C 4/5", "I2C 5", "I2C 4"}};
        // Each byte holds two channels: the first name is the heading, the second the upper four
        // bits and the third the lower four. Byte 8 therefore carries I2C 1 above I2C 0.
        for (int k = 0; k < 3; ++k) {
            t.heading(18, 8 + k, kI2C[k][0]);
            t.field(18, 8 + k, 7, 4, kI2C[k][1], &ltpiTable(11));
            t.field(18, 8 + k, 3, 0, kI2C[k][2], &ltpiTable(11));
        }
        t.reserved(18, 11, 14, "OEM Reserved");
        t.whole(19, 2, "LL GPIO[7:0]");
        t.whole(19, 3, "LL GPIO[15:8]");
        t.whole(19, 4, "Tag");
        // States 20 to 23 must stay in command order, since the decoder reaches them by adding the
        // command plus one to state 19.
        t.whole(19, 5, "Command", &ltpiTable(12), kActM);
        t.memory(20, 0);
        t.reserved(20, 11, 14);
        t.memory(21, 0);
        t.whole(21, 11, "Data Byte 3");
        t.whole(21, 12, "Data Byte 2");
        t.whole(21, 13, "Data Byte 1");
        t.whole(21, 14, "Data Byte 0");
        t.memory(22, 1);
        t.whole(22, 11, "Data Byte 3");
        t.whole(22, 12, "Data Byte 2");
        t.whole(22, 13, "Data Byte 1");
        t.whole(22, 14, "Data Byte 0");
        t.memory(23, 2);
        t.reserved(23, 11, 14);
        return t.rows;
    }();
    return table;
}

// Returns the text of the first matching entry, or an empty string when the field has no table or
// nothing matches.
QString ltpiValueText(const LtpiValueTable *t, uint32_t v)
{
    if (!t)
        return QString();
    for (const LtpiValueEntry &e : *t)
        if ((e.mask & v) == e.value)
            return QLatin1String(e.text);
    return QString();
}

// Pads to at least the given number of digits and never cuts: 5 with two digits gives "05", and a
// larger value simply comes out longer.
QString ltpiDetailHex(uint32_t v, int digits) { return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).toUpper(); }

const char kLtpiHtmlHead[] = "<html><body style='font-family:Consolas,monospace;'>";
const char kLtpiTableStart[] = "<table cellspacing='0' cellpadding='2' border='1' style='border-collapse:collapse;'>";

} // namespace

// Decodes the frame into display rows. The CRC verdict comes from the caller and only decides
// which row byte 15 gets. An unknown comma symbol leaves the state at 1, where byte 1 has no row,
// so the result is then the single row for byte 0.
std::vector<LTPIFieldRow> LTPIDecodeFrameFields(const uint8_t f[16], bool good)
{
    std::vector<LTPIFieldRow> out;
    const std::vector<LtpiFieldDef> &table = ltpiFieldTable();
    int state = 1;
    for (int byte = 0; byte < 16; ++byte) {
        bool ended = false;
        // The state is compared afresh for each row, so a change made by one row already applies
        // to the rows after it within the same byte.
        for (size_t r = 0; r < table.size() && !ended; ++r) {
            const LtpiFieldDef &d = table[r];
            if (d.byte != byte || d.state != state)
                continue;
            const uint8_t b = f[byte];
            bool skip = false;
            switch (d.action) {
            case kActK:
                state = b == 0xBC ? 3 : b == 0xDC ? 4 : b == 0xFC ? 5 : state;
                break;
            case kActS5:
                if (b <= 1) {
                    state = b == 0 ? 7 : 8;
                } else {
                    // The subtype is unknown: drop this row and move to state 6, whose plain
                    // subtype row is found later in this same pass. Byte 1 is still shown once,
                    // without a text.
                    state = 6;
                    skip = true;
                }
                break;
            case kActS6:
                if (b <= 2) {
                    state = b == 0 ? 9 : b == 1 ? 12 : 15;
                } else {
                    state = 6;
                    skip = true;
                }
                break;
            // Unlike the other two subtypes this row is kept for every value, because its table
            // has texts for the reserved and OEM ranges. Only the bytes after it fall back to
            // state 6.
            case kActS7: state = b == 0 ? 18 : b == 1 ? 19 : 6; break;
            default: break;
            }
            if (skip)
                continue;
            LTPIFieldRow row;
            row.byte = byte;
            row.low = d.low;
            row.high = d.high;
            row.raw = b;
            if (d.low < 0) {
                row.value = b;
            } else {
                // Shifts the field down and masks it to its width: bits 7 to 4 of 0x52 have width
                // 4 and give 5. A whole byte has width 8 and mask 0xFF.
                const int width = d.high - d.low + 1;
                row.value = (uint32_t(b) >> d.low) & ((1u << width) - 1);
            }
            row.name = d.name;
            row.decoded = ltpiValueText(d.table, row.value);
            out.push_back(row);
            // Types up to 0x80 go to the default layout and those from 0x81 to the OEM one: from
            // state 9, 0x00 leads to 10 and 0x81 to 11. The command works alike, so 2 in state 19
            // leads to 22, and a command above 3 ends in state 6.
            if (d.action == kActC)
                state += b < 0x81 ? 1 : 2;
            else if (d.action == kActM)
                state = b <= 3 ? state + b + 1 : 6;
            // Byte 15 belongs to no layout. Returning to state 1 or 2 here selects its plain or
            // its error row.
            if (byte == 14)
                state = good ? 1 : 2;
            if (d.low == 0)
                ended = true;
        }
        // No row closed this byte, so the state has no layout for it and the later bytes can't be
        // interpreted either.
        if (!ended)
            break;
    }
    return out;
}

// Builds the page for one frame. vendorRows is inserted as it stands between the field rows and
// the CRC row, so it must already be finished table rows with their texts escaped.
QString LTPIFrameDetailHtml(const uint8_t f[16], int direction, bool crcReflected, const QString &speed,
                            const QString &vendorRows)
{
    // One verdict feeds the header, the field decoding and the CRC row, which keeps the three in
    // agreement.
    const bool good = LTPICheckCrc(crcReflected, f);
    const LTPIFrameClass c = LTPIClassifyFrame(f);
    QString html = QLatin1String(kLtpiHtmlHead);
    html += QStringLiteral("<b>%1</b> &nbsp; (%2)&nbsp; Dir: <b>%3</b>&nbsp; CRC: <b style='color:%4'>%5</b><br>")
                .arg(c.frame.toHtmlEscaped(), c.subtype.toHtmlEscaped(),
                     direction != 0 ? QStringLiteral("Rx") : QStringLiteral("Tx"),
                     good ? QStringLiteral("#2c7") : QStringLiteral("#e33"),
                     good ? QStringLiteral("OK") : QStringLiteral("ERROR"));
    if (!speed.isEmpty())
        html += QStringLiteral("Speed: <b>%1</b><br>").arg(speed.toHtmlEscaped());
    html += QLatin1String(kLtpiTableStart);
    html += QStringLiteral("<tr style='background:#eee;'><th>Byte</th><th>Bits</th><th>Field</th><th>Value</th><th>Decoded</th></tr>");
    for (const LTPIFieldRow &r : LTPIDecodeFrameFields(f, good)) {
        QString bits;
        if (r.low < 0)
            bits = QStringLiteral("[7:0]");
        else if (r.low == r.high)
            bits = QStringLiteral("[%1]").arg(r.low);
        else
            bits = QStringLiteral("[%1:%2]").arg(r.high).arg(r.low);
        // The texts are filled in by a single call with several arguments, so a percent sign
        // inside a name is not taken for another placeholder.
        html += QStringLiteral("<tr%1><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                    .arg(r.low < 0 ? QStringLiteral(" style='background:#f4f4ff;'") : QString())
                    .arg(r.byte)
                    .arg(bits, r.name.toHtmlEscaped(), QStringLiteral("0x") + ltpiDetailHex(r.value, 2),
                         r.decoded.toHtmlEscaped());
    }
    html += vendorRows;
    html += QStringLiteral("<tr style='background:#f4f4ff;'><td>15</td><td>[7:0]</td><td>CRC8</td><td>0x%1</td><td>%2</td></tr>")
                .arg(ltpiDetailHex(f[15], 2), good ? QStringLiteral("OK") : QStringLiteral("ERROR"));
    html += QStringLiteral("</table><br>Raw: <code>%1</code></body></html>").arg(LTPIHexBytes(f));
    return html;
}

// Builds the table for one tunnel event. Byte 0 is the kind (1, 2 or 3) and each kind has its own
// minimum length. A null pointer, a short event or an unknown kind gives an empty string.
QString LTPITunnelDetailHtml(const uint8_t *raw, int n, const QString &channel, const QString &dir)
{
    if (!raw || n < 1)
        return QString();
    QString rows;
    // Values go in unescaped because some carry markup such as fixed spaces, so each caller
    // escapes free text itself.
    const auto row = [&rows](const QString &field, const QString &value) {
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(field, value);
    };
    const auto binary = [](uint32_t v, int digits) { return QStringLiteral("%1").arg(v, digits, 2, QLatin1Char('0')); };
    switch (raw[0]) {
    case 1: {
        if (n < 5)
            return QString();
        row(QStringLiteral("Address"), QStringLiteral("0x%1 (7-bit)").arg(ltpiDetailHex(raw[1], 2)));
        row(QStringLiteral("R/W"), raw[2] == 1   ? QStringLiteral("Read")
                                   : raw[2] == 0 ? QStringLiteral("Write")
                                                 : QStringLiteral("?"));
        row(QStringLiteral("ACK/NACK"), raw[3] != 0 ? QStringLiteral("NACK") : QStringLiteral("ACK"));
        QStringList bytes;
        // Bounded by both the recorded count and the bytes present. With a count of 4 and n of 7,
        // two bytes are listed while the label still says 4.
        for (int i = 0; i < raw[4] && 5 + i < n; ++i)
            bytes << ltpiDetailHex(raw[5 + i], 2);
        row(QStringLiteral("Data (%1)").arg(raw[4]), bytes.join(QLatin1Char(' ')).toHtmlEscaped());
        break;
    }
    case 2: {
        if (n < 3)
            return QString();
        // Only printable ASCII is shown as a character; control codes and bytes above 0x7E appear
        // as a dot.
        const QString ch = raw[1] >= 0x20 && raw[1] <= 0x7E ? QString(QChar(raw[1])) : QStringLiteral(".");
        row(QStringLiteral("Byte"), QStringLiteral("0x%1 &nbsp; '%2' &nbsp; b%3")
                                        .arg(ltpiDetailHex(raw[1], 2), ch.toHtmlEscaped(), binary(raw[1], 8)));
        row(QStringLiteral("Parity"), raw[2] & 1 ? QStringLiteral("ERROR") : QStringLiteral("OK"));
        row(QStringLiteral("Framing"), raw[2] & 2 ? QStringLiteral("ERROR") : QStringLiteral("OK"));
        break;
    }
    case 3: {
        if (n < 7)
            return QString();
        // Both 16-bit values are stored low byte first: 0x34 then 0x12 reads as 0x1234.
        const uint32_t v = raw[2] | uint32_t(raw[3]) << 8, m = raw[4] | uint32_t(raw[5]) << 8;
        row(QStringLiteral("Bank"), QStringLiteral("%1 GPIO[15:0]").arg(raw[1] != 0 ? QStringLiteral("NL") : QStringLiteral("LL")));
        row(QStringLiteral("Value"), QStringLiteral("0x%1 &nbsp; b%2").arg(ltpiDetailHex(v, 4), binary(v, 16)));
        // The second argument is v with the bits of m flipped: v 0x0005 and m 0x0004 give 0x0001.
        const QString change = LTPIBitChangeText(v, v ^ m);
        row(QStringLiteral("Changed bits"), change.isEmpty() ? QStringLiteral("(none)") : change.toHtmlEscaped());
        row(QStringLiteral("Frame count"), QString::number(raw[6]));
        break;
    }
    default: return QString();
    }
    return QLatin1String(kLtpiHtmlHead)
           + QStringLiteral("<b>%1</b>&nbsp; Dir: <b>%2</b><br>").arg(channel.toHtmlEscaped(), dir.toHtmlEscaped())
           + QLatin1String(kLtpiTableStart) + QStringLiteral("<tr style='background:#eee;'><th>Field</th><th>Value</th></tr>")
           + rows + QStringLiteral("</table></body></html>");
}

// Fills out with the detail page of the record in the index's row. When the row is out of range or
// the record holds neither a frame nor an event, out is left untouched.
void LTPIGetCellText(PAProtocolSession *s, jXListBase<PAReportRecord> *store, uint32_t, const QByteArray &data,
                     const QModelIndex &index, QString &out)
{
    const int64_t row = index.row();
    if (!store || row < 0 || uint64_t(row) >= store->GetCount())
        return;
    const PAReportRecord *r = store->GetAt(uint64_t(row));
    if (!r)
        return;
    QByteArray d = r->m_cells[3].toByteArray();
    // The passed data replaces the stored cell only if it is longer and starts with the same
    // marker byte 3.
    if (data.size() > d.size() && !data.isEmpty() && uint8_t(data[0]) == 3)
        d = data;
    // A frame needs 17 bytes, the marker and 16 frame bytes. Anything shorter falls through to the
    // tunnel event in cell 5.
    if (d.size() > 16 && uint8_t(d[0]) == 3) {
        uint8_t frame[16];
        std::memcpy(frame, d.constData() + 1, 16);
        // The session may be null or hold objects of another type. Each cast then gives null and a
        // default applies: unreflected CRC, no speed text, and vendor rows shown in their advanced
        // form.
        const auto *reader = s ? dynamic_cast<const cPALTPI_FWData *>(s->m_pFwData.get()) : nullptr;
        const auto *param = s ? dynamic_cast<const cLTPIParam *>(s->m_pParam.get()) : nullptr;
        QString vendor;
        if (!param || param->Field(P::kVendorParsing) != 0)
            vendor = LTPIVendorRows(frame, !param || param->Field(P::kVendorAdvanced) != 0);
        out = LTPIFrameDetailHtml(frame, r->m_cells[0].toInt(), reader && reader->CrcReflected(),
                                  reader ? reader->FrameSpeed(r->m_u64Time) : QString(), vendor);
        return;
    }
    const QByteArray raw = r->m_cells[5].toByteArray();
    // Cell 5 starts with the same marker, which is stripped here. In these records cells 0 and 1
    // are read as channel and direction texts, while for a frame cell 0 is the direction number.
    if (raw.size() > 1 && uint8_t(raw[0]) == 3)
        out = LTPITunnelDetailHtml(reinterpret_cast<const uint8_t *>(raw.constData()) + 1, raw.size() - 1,
                                   r->m_cells[0].toString(), r->m_cells[1].toString());
}
