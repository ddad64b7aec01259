/*
 * Turns a DUZ3 record into the text of its detail view. DUZ3GetCellText() takes the packet from
 * the record's cell 11, and the layout version of the parameter block picks the path: a current
 * blob goes to DUZ3PacketDescription(), an earlier record to DUZ3LegacyDescription(). Blob kinds 1
 * to 12 are described as SVD frames and 13 to 18 as SVT frames, mostly from a 24-bit word with the
 * packet's bits at its top end. The register and telemetry steps write the packet's value into the
 * session's DUZ3RegisterMap and ask it for the text, holding the model's lock from the lookup to
 * the finished text.
 */
#include "apps/mixscope/protocol/modules/duz3/DUZ3DetailText.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3RegisterMap.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/cPASVI3_FWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"

#include <QColor>
#include <QModelIndex>

#include <cstdio>
#include <string>

namespace P = DUZ3ParamBlock;

namespace {

// Background of the error name, and of the CRC value when the error is 7 or 13.
const QColor kErrorColour(255, 153, 104);

// One structure line: the bit range left-justified in eight characters, the text, and the
// value in the given format when there is one.
void line(std::string &out, const char *range, const char *text, const char *valueFormat = nullptr, unsigned value = 0)
{
    char buffer[160];
    // The value is formatted on its own first, so that one outer format serves the different hex
    // widths. snprintf cuts at the buffer sizes: 15 characters for the value, 159 for the line.
    if (valueFormat) {
        char v[16];
        std::snprintf(v, sizeof v, valueFormat, value);
        std::snprintf(buffer, sizeof buffer, "%-8s%s (%s)\n", range, text, v);
    } else {
        std::snprintf(buffer, sizeof buffer, "%-8s%s\n", range, text);
    }
    out += buffer;
}

// Errors 1 to 17 are rows 25 to 41 of the record type name table, so error 7 reads row 31. Another
// number is shown as it is in the unknown-error text.
QString errorName(int32_t error)
{
    if (error >= 1 && error <= 17)
        return jx::pa::TableText(jx::pa::Duz3RecordTypeNames, 24 + error);
    return QStringLiteral("Unknown Error (%1)").arg(error);
}

// Ends in one newline; callers put another in front to get a blank line between sections.
QString section(const char *title) { return PAWrapBoldHtml(QString::fromLatin1(title)) + QLatin1Char('\n'); }

// Packet type text and bit length, indexed by blob kind 1 to 12. Row 0 only keeps the index equal
// to the kind, as DUZ3PacketDescription() refuses kind 0.
struct SvdKind
{
    const char *type;
    int bits;
};
const SvdKind kSvdKinds[13] = {{"", 0},
                               {"VID Packet", 16},
                               {"Address Packet", 8},
                               {"Change Power State", 8},
                               {"Register Write", 24},
                               {"Register Read", 16},
                               {"Register Reset", 8},
                               {"Global Command - Initialization", 8},
                               {"Global Command - Telemetry Request", 8},
                               {"Global Command - Enable CRC Verification", 8},
                               {"Global Command - Disable CRC Verification", 8},
                               {"Global Command - Return VID/PSI to Default", 8},
                               {"Global Command - Return All DUZ3 Registers to Default", 8}};

// Lists the bit fields of an SVD packet. The packet is left-aligned in the 24-bit word, so an
// 8-bit packet fills word bits 16 to 23 and a 16-bit one bits 8 to 23. The printed ranges count
// from the packet's own bit 0 and therefore differ from the shifts by 16 or 8 for the shorter
// packets. The selector and command type bits are constants chosen by the kind, not read from w.
std::string svdStructure(int kind, uint32_t w)
{
    std::string s;
    // Word bit 18 is packet bit 18 of a register write and packet bit 10 of a register read, so
    // one test serves both kinds.
    const char *specific = (w >> 18) & 1 ? "Manufacturer Specific Registers (1)" : "DUZ3 Specific Registers (0)";
    switch (kind) {
    case 1:
        line(s, "[15]", "VIDSEL (1)");
        // Example: w = 0x8A4000 gives (w >> 17) & 0x3F = 05 for the address and (w >> 8) & 0x1FF =
        // 040 for the VID.
        line(s, "[14:9]", "Address", "%02X", (w >> 17) & 0x3F);
        line(s, "[8:0]", "VID", "%03X", (w >> 8) & 0x1FF);
        break;
    case 2:
        line(s, "[7]", "VIDSEL (0)");
        line(s, "[6]", "ADRSEL (1)");
        line(s, "[5:0]", "Address", "%02X", (w >> 16) & 0x3F);
        break;
    case 3:
        line(s, "[7]", "VIDSEL (0)");
        line(s, "[6]", "ADRSEL (0)");
        line(s, "[5:3]", "Command Type (1)");
        line(s, "[2:0]", "PSI", "%X", (w >> 16) & 7);
        break;
    case 4:
        line(s, "[23]", "VIDSEL (0)");
        line(s, "[22]", "ADRSEL (0)");
        line(s, "[21:19]", "Command Type (2)");
        line(s, "[18]", specific);
        line(s, "[17:16]", "Reserved", "%X", (w >> 16) & 3);
        line(s, "[15:8]", "Register Offset", "%02X", (w >> 8) & 0xFF);
        line(s, "[7:0]", "Register Data", "%02X", w & 0xFF);
        break;
    case 5:
        line(s, "[15]", "VIDSEL (0)");
        line(s, "[14]", "ADRSEL (0)");
        line(s, "[13:11]", "Command Type (3)");
        line(s, "[10]", specific);
        line(s, "[9:8]", "Reserved", "%X", (w >> 16) & 3);
        line(s, "[7:0]", "Register Offset", "%02X", (w >> 8) & 0xFF);
        break;
    case 6:
        line(s, "[7]", "VIDSEL (0)");
        line(s, "[6]", "ADRSEL (0)");
        line(s, "[5:3]", "Command Type (4)");
        line(s, "[2:0]", "Register Type", "%X", (w >> 16) & 7);
        // The three bits are separate flags, so several of these lines can appear: a register type
        // of 5 lists the manufacturer registers and also VID and PSI.
        if ((w >> 18) & 1)
            s += "- Manufacturer Specific Registers\n";
        if ((w >> 17) & 1)
            s += "- DUZ3 Specifc Registers excluding VID and PSI\n";
        if ((w >> 16) & 1)
            s += "- VID and PSI\n";
        break;
    default: {
        // The command code by kind: kinds 7 to 10 give 0 to 3, then 11 and 12 jump to 6 and 7. The
        // lookup needs a kind of at most 12.
        static const int kCodes[13] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 6, 7};
        char text[40];
        std::snprintf(text, sizeof text, "Global Command Type (%d)", kCodes[kind]);
        line(s, "[7]", "VIDSEL (0)");
        line(s, "[6]", "ADRSEL (0)");
        line(s, "[5:3]", "Command Type (7)");
        line(s, "[2:0]", text);
        break;
    }
    }
    return s;
}

// Indexed by the two ACK response bits, word bits 20 and 21.
const char *const kAckNames[4] = {"Incomplete ACK", "Complete ACK", "NACK: Invalid Command",
                                  "NACK: Communication Error"};

// The telemetry register names by index for revision 1, and index 6 of revision 2 by type.
QString telemetryName(int revision, int type, int index)
{
    static const char *const kNames[8] = {"Output Current", "Output Voltage", "Temperature 1 / Warn Status",
                                          "Temperature 2",  "Input Current",  "Input Voltage",
                                          "Undefined",      "Undefined"};
    // The revision value counts from 0, so 1 stands for revision 2. Values outside the ranges give
    // an empty name, which also keeps the index inside kNames.
    if (revision < 0 || revision > 1 || type < 0 || type > 1 || index < 0 || index > 7)
        return QString();
    if (index == 6 && revision == 1)
        return QString::fromLatin1(type == 0 ? "System Power" : "Underfined");
    return QString::fromLatin1(kNames[index]);
}

// Lists the bit fields for kinds 13 to 17, left-aligned as in svdStructure(); the 4-bit
// acknowledgement sits in word bits 20 to 23. Kind 17 takes the default branch. Kind 18 would land
// there too, so svtDescription() returns before calling this for it.
std::string svtStructure(int kind, uint32_t w)
{
    std::string s;
    switch (kind) {
    case 13:
        line(s, "[3:2]", "Packet Type (0)");
        line(s, "[1:0]", "ACK Response", "%X", (w >> 20) & 3);
        break;
    case 14:
        line(s, "[7:6]", "Packet Type (3)");
        line(s, "[5:0]", "Address", "%02X", (w >> 16) & 0x3F);
        break;
    case 15:
        line(s, "[15:14]", "Packet Type (2)");
        line(s, "[13]", "10-bit Telemetry (0)");
        // Example: w = 0x8D2300 gives register index 3 and telemetry data 123.
        line(s, "[12:10]", "Telemetry Register Index", "%X", (w >> 18) & 7);
        line(s, "[9:0]", "Telemetry Data", "%03X", (w >> 8) & 0x3FF);
        break;
    case 16:
        line(s, "[23:22]", "Packet Type (2)");
        line(s, "[21]", "Expanded Set of Telemetry (1)");
        line(s, "[20:19]", "Expanded Set of Telemetry Type(0)");
        line(s, "[18:16]", "Telemetry Register Index", "%X", (w >> 16) & 7);
        line(s, "[15:0]", "Telemetry Data", "%04X", w & 0xFFFF);
        break;
    default:
        line(s, "[23:22]", "Packet Type (2)");
        line(s, "[21]", "Expanded Set of Telemetry (1)");
        line(s, "[20:19]", "Expanded Set of Telemetry Type (3)");
        line(s, "[18]", (w >> 18) & 1 ? "Manufacturer Specific Registers (1)" : "DUZ3 Specific Registers (0)");
        line(s, "[17:16]", "Reserved", "%X", (w >> 16) & 3);
        line(s, "[15:8]", "Register Offset", "%02X", (w >> 8) & 0xFF);
        line(s, "[7:0]", "Register Data", "%02X", w & 0xFF);
        break;
    }
    return s;
}

// The closing part of an SVT description: the CRC, then the error. A crc of -1 means the packet
// has none to show. An expectedClocks of 0 or more adds the clock count, but only inside the error
// branch, so it has no effect while the error is 0.
QString tail(const DUZ3Blob &blob, bool withCrc, int expectedClocks)
{
    QString text;
    if (withCrc && blob.crc != -1) {
        const QString crc = QStringLiteral("CRC Value: %1").arg(blob.crc);
        text += QLatin1Char('\n') + section("[CRC]")
                + (blob.error == 7 || blob.error == 13 ? PAWrapBackgroundHtml(crc, kErrorColour) : crc)
                + QLatin1Char('\n');
    }
    if (blob.error != 0) {
        text += QLatin1Char('\n') + section("[Error]") + PAWrapBackgroundHtml(errorName(blob.error), kErrorColour)
                + QLatin1Char('\n');
        if (expectedClocks >= 0)
            text += QStringLiteral("\nClock Count: %1 clock(s)\nExpected at least %2 clocks\n")
                        .arg(blob.clocks)
                        .arg(expectedClocks);
    }
    return text;
}

// The range of a scaled register and the number of decimals that goes with it. Decimals of -1 with
// a zero range mark a scale code outside the tables.
struct ScaleRow
{
    double min, max;
    int decimals;
};
// The output-current (and system-power) scale rows by scale code.
const ScaleRow kOutputRows[8] = {{0, 0, 8},   {0, 32, 5},  {0, 64, 4},   {0, 128, 3},
                                 {0, 256, 2}, {0, 512, 1}, {0, 1024, 0}, {0, 2048, 0}};

// The register objects follow the revision chosen in the settings, also when it was changed
// after the capture.
void followRevision(DUZ3RegisterMap *model, const uint8_t *block)
{
    // SetRevision() is called only on a difference, so describing packets under an unchanged
    // setting does not set it again. A null model or block changes nothing.
    if (model && block) {
        const int32_t revision = PAParamBlock::Get<int32_t>(block, P::kRevision);
        if (model->Revision() != revision)
            model->SetRevision(revision);
    }
}

// The register-model step of a register write or readback: the regulator's register object
// takes the data byte (with the full scale of its output current for the two thresholds) and
// explains it; empty without a set, an object or a text.
QString registerFieldText(DUZ3RegisterMap *model, const uint8_t *block, int32_t address, unsigned offset, int data)
{
    if (!model)
        return QString();
    followRevision(model, block);
    // The register objects keep the type, value and scale they are given, so the lock covers
    // setting them and reading the text as one step. It is released on the early returns too.
    QMutexLocker guard(&model->Lock());
    DUZ3VRRegisters *set = model->GetVR(unsigned(address));
    if (!set)
        return QString();
    set->SetType(block ? block[P::kVrType + address] : 0);
    DUZ3Register *reg = set->GetRegister(offset);
    if (!reg)
        return QString();
    reg->SetValue(data);
    // The two thresholds use the regulator's output-current scale code: code 3 gives 0 to 128 with
    // 3 decimals. Without a block code 1 is assumed, 0 to 32 with 5 decimals.
    if (offset == 39 || offset == 40) {
        const int code = block ? block[P::kIOutScale + address] : 1;
        // A scale code beyond the table gives no threshold: the text says so.
        const ScaleRow row = code <= 7 ? kOutputRows[code] : ScaleRow{0, 0, -1};
        reg->SetScale(row.min, row.max, row.decimals);
    }
    char buffer[1024] = {};
    if (!reg->GetFieldText(buffer, sizeof buffer, nullptr))
        return QString();
    return QString::fromLatin1(buffer);
}

// The same for a 10-bit telemetry word, on the regulator's scale for the scaled indexes.
QString telemetryFieldText(DUZ3RegisterMap *model, const uint8_t *block, int32_t address, unsigned index, int data)
{
    if (!model)
        return QString();
    followRevision(model, block);
    QMutexLocker guard(&model->Lock());
    DUZ3VRRegisters *set = model->GetVR(unsigned(address));
    if (!set)
        return QString();
    set->SetType(block ? block[P::kVrType + address] : 0);
    DUZ3Register *reg = set->GetTelemetryRegister(index);
    if (!reg)
        return QString();
    reg->SetValue(data);
    double minimum = 0, maximum = 0;
    int decimals = 0;
    // This fails for a null block, an address out of range or a scale code above 7, and also for
    // the indexes that have no scale. Just the four scaled indexes then get the out-of-scale
    // marker; for the others SetScale() is not called.
    if (DUZ3GetTelemetryScale(block, unsigned(address), int(index), &minimum, &maximum, &decimals))
        reg->SetScale(minimum, maximum, decimals);
    else if (index == 0 || index == 4 || index == 5 || index == 6)
        reg->SetScale(0.0, 0.0, -1);   // a scale code beyond the tables: "Out of Scale"
    char buffer[1024] = {};
    if (!reg->GetFieldText(buffer, sizeof buffer, nullptr))
        return QString();
    return QString::fromLatin1(buffer);
}

// Describes blob kinds 13 to 18: packet type and bit structure, then what the register model says
// about 10-bit telemetry (15) and a register readback (17), and last the CRC and error. Without a
// model the field texts are left out; without a block the revision and type count as 0.
QString svtDescription(const DUZ3Blob &blob, const uint8_t *block, DUZ3RegisterMap *model)
{
    // Keeps the 24 packet bits. Kind 18 prints the whole blob.value instead, as a device count.
    const uint32_t w = uint32_t(blob.value) & 0xFFFFFF;
    const int kind = blob.kind;
    // This table and the next are indexed by kind - 13. The null in entry 0 is never converted,
    // because kind 13 takes its type text from the ACK names.
    static const char *const kTypes[6] = {nullptr, "Header Packet", "Standard 10-bit Telemetry", "16-bit Telemetry",
                                          "Register Readback", "Address Offset"};
    static const int kBits[6] = {4, 8, 16, 24, 24, 0};
    const QString type = kind == 13 ? QString::fromLatin1(kAckNames[(w >> 20) & 3]) : QString::fromLatin1(kTypes[kind - 13]);
    QString text = PAWrapBoldHtml(QStringLiteral("SVT Frame")) + QLatin1Char('\n');
    text += QLatin1Char('\n') + section("[Packet Type]") + type + QLatin1Char('\n');
    // An address offset has no bit structure and shows no CRC, so it ends here with at most an
    // error section.
    if (kind == 18) {
        text += QLatin1Char('\n') + QStringLiteral("%1 Slave Device(s)\n").arg(blob.value);
        return text + tail(blob, false, -1);
    }
    text += QLatin1Char('\n') + section("[Packet Structure]")
            + QStringLiteral("Bit Length: %1\n\n%2").arg(kBits[kind - 13]).arg(QString::fromStdString(svtStructure(kind, w)));
    if ((kind == 15 || kind == 16) && blob.address != -1) {
        // Reading the block needs an address inside the per-regulator arrays. Otherwise revision
        // and type fall back to 0 and the register index is still listed.
        const bool known = blob.address >= 0 && blob.address < P::kVrCount;
        const int revision = block && known ? PAParamBlock::Get<int32_t>(block, P::kRevision) : 0;
        const int vrType = block && known ? block[P::kVrType + blob.address] : 0;
        // The index sits in bits 10 to 12 of the 16-bit packet but in bits 16 to 18 of the 24-bit
        // one, hence the two shifts.
        const int index = int(kind == 15 ? (w >> 18) & 7 : (w >> 16) & 7);
        char digit[4];
        std::snprintf(digit, sizeof digit, "%X", unsigned(index));
        const QString name = kind == 16 ? QStringLiteral("Reserved") : telemetryName(revision, vrType, index);
        text += QLatin1Char('\n') + section("[Telemetry Register Information]")
                + QStringLiteral("Telemetry Register Index: %1h\n(%2)\n").arg(QString::fromLatin1(digit)).arg(name);
        if (kind == 15) {
            const QString field = telemetryFieldText(model, block, blob.address, unsigned(index), int((w >> 8) & 0x3FF));
            if (!field.isEmpty())
                text += QLatin1Char('\n') + field;
        }
    }
    // Example: w = 0xB82714 is a readback of offset 27h with data 14h. Offset 27h is 39, so
    // registerFieldText() also applies the output-current scale.
    if (kind == 17 && blob.address != -1) {
        char offset[8];
        std::snprintf(offset, sizeof offset, "%02X", (w >> 8) & 0xFF);
        text += QLatin1Char('\n') + section("[Register Information]")
                + QStringLiteral("Register Offset: %1h\n").arg(QString::fromLatin1(offset));
        const QString field = registerFieldText(model, block, blob.address, (w >> 8) & 0xFF, int(w & 0xFF));
        if (!field.isEmpty())
            text += QLatin1Char('\n') + field;
    }
    // -1 leaves the clock count out; only the two kind and error pairs below replace it.
    int expected = -1;
    // The low six bits of the setting are doubled: a byte of 0x45 gives 5 * 2 = 10 clocks.
    if (kind == 13 && blob.error == 15)
        expected = block ? (block[P::kAckWaitClocks] & 0x3F) * 2 : 0;
    if (kind == 14 && blob.error == 16)
        expected = 8;
    return text + tail(blob, true, expected);
}

} // namespace

// Each output pointer may be null, and none is written when the result is false. With the address
// unsigned, a caller's -1 becomes a huge number, so one comparison rejects both ends of the range.
bool DUZ3GetTelemetryScale(const uint8_t *block, unsigned address, int index, double *minimum, double *maximum,
                           int *decimals)
{
    using Row = ScaleRow;
    // Two tables in one: rows 0 to 7 serve index 4 and rows 8 to 15 serve index 5, which adds 8 to
    // its scale code.
    static const Row kInput[16] = {{0, 0, 8},   {0, 4, 8},    {0, 8, 7},     {0, 16, 6},    {0, 32, 5},  {0, 64, 4},
                                   {0, 128, 3}, {0, 256, 2},  {0, 0, 8},     {0, 0, 8},     {0, 32, 5},  {32, 64, 5},
                                   {64, 128, 5}, {128, 256, 5}, {256, 512, 5}, {512, 1024, 5}};
    if (!block || address >= unsigned(P::kVrCount))
        return false;
    int table;
    switch (index) {
    case 0: table = P::kIOutScale; break;
    case 4: table = P::kIInScale; break;
    case 5: table = P::kVInScale; break;
    case 6: table = P::kPwrScale; break;
    default: return false;
    }
    // Each scale table in the block holds one byte per regulator address.
    const int n = block[table + int(address)];
    Row row{0, 0, 8};
    if (n != 0) {
        // Scale codes beyond the tables give no scaled value.
        if (n > 7)
            return false;
        // For code 3, index 0 or 6 gives 0 to 128, index 4 gives 0 to 16, and index 5 reads row
        // 11, 32 to 64. The check above keeps 8 + n at 15 or less.
        row = index == 0 || index == 6 ? kOutputRows[n] : index == 4 ? kInput[n] : kInput[8 + n];
    } else {
        // The custom limits are arrays of 8-byte doubles by address, so address 2 is read 16 bytes
        // after the start.
        const auto custom = [&](int at) { return PAParamBlock::Get<double>(block, at + 8 * int(address)); };
        switch (index) {
        case 0: row.max = custom(P::kIOutCustom); break;
        case 4: row.max = custom(P::kIInCustom); break;
        case 5:
            // Only index 5 has a custom lower limit; the others keep the 0 of the initial row.
            row.min = custom(P::kVInMinCustom);
            row.max = custom(P::kVInMaxCustom);
            break;
        default: row.max = custom(P::kPwrMaxCustom); break;
        }
    }
    if (minimum)
        *minimum = row.min;
    if (maximum)
        *maximum = row.max;
    if (decimals)
        *decimals = row.decimals;
    return true;
}

// Besides building the text, this stores the value of a VID or power state packet in the
// regulator's register set, so a call changes the shared model.
QString DUZ3PacketDescription(const QByteArray &bytes, const uint8_t *block, DUZ3RegisterMap *model)
{
    DUZ3Blob blob;
    // The kind check also protects the table lookups: kSvdKinds ends at 12 and the SVT tables at
    // 18.
    if (!DUZ3Blob::Read(bytes, blob) || blob.kind < 1 || blob.kind > 18)
        return QString();
    if (blob.kind >= 13)
        return svtDescription(blob, block, model);
    const uint32_t w = uint32_t(blob.value) & 0xFFFFFF;
    const SvdKind &kind = kSvdKinds[blob.kind];
    QString text = PAWrapBoldHtml(QStringLiteral("SVD Frame")) + QLatin1Char('\n');
    text += QLatin1Char('\n') + section("[Packet Type]") + QString::fromLatin1(kind.type) + QLatin1Char('\n');
    text += QLatin1Char('\n') + section("[Packet Structure]")
            + QStringLiteral("Bit Length: %1\n\n%2").arg(kind.bits).arg(QString::fromStdString(svdStructure(blob.kind, w)));

    // The register-model step: the regulator's set takes the packet's value and explains it.
    if (model && blob.address != -1 && (blob.kind == 1 || blob.kind == 3)) {
        // Held while the value is set and its text read, so that the text belongs to this packet
        // and not to one described at the same time on another thread.
        QMutexLocker guard(&model->Lock());
        if (DUZ3VRRegisters *set = model->GetVR(unsigned(blob.address))) {
            set->SetType(block ? block[P::kVrType + blob.address] : 0);
            char buffer[1024] = {};
            bool ok;
            if (blob.kind == 1) {
                set->SetVID(int((w >> 8) & 0x1FF));
                ok = set->GetVIDText(buffer, sizeof buffer, nullptr);
            } else {
                set->SetPowerState(int((w >> 16) & 7));
                ok = set->GetPowerStateText(buffer, sizeof buffer, nullptr);
            }
            // The title is added only together with a text, so a failed call leaves no empty
            // heading.
            if (ok)
                text += QLatin1Char('\n') + section(blob.kind == 1 ? "[VID]" : "[PSI]") + QString::fromLatin1(buffer)
                        + QLatin1Char('\n');
        }
    }
    if ((blob.kind == 4 || blob.kind == 5) && blob.address != -1) {
        char offset[8];
        std::snprintf(offset, sizeof offset, "%02X", (w >> 8) & 0xFF);
        text += QLatin1Char('\n') + section("[Register Information]")
                + QStringLiteral("Register Offset: %1h\n").arg(QString::fromLatin1(offset));
        // A register read carries an offset but no data byte, so there is nothing to hand to the
        // register object.
        if (blob.kind == 4) {
            const QString field = registerFieldText(model, block, blob.address, (w >> 8) & 0xFF, int(w & 0xFF));
            if (!field.isEmpty())
                text += QLatin1Char('\n') + field;
        }
    }
    if (blob.crc != -1) {
        const QString crc = QStringLiteral("CRC Value: %1").arg(blob.crc);
        text += QLatin1Char('\n') + section("[CRC]")
                + (blob.error == 7 || blob.error == 13 ? PAWrapBackgroundHtml(crc, kErrorColour) : crc)
                + QLatin1Char('\n');
    }
    if (blob.error != 0) {
        text += QLatin1Char('\n') + section("[Error]") + PAWrapBackgroundHtml(errorName(blob.error), kErrorColour)
                + QLatin1Char('\n');
        // The clock count is tied to this one kind and error, with a fixed minimum of 8.
        if (blob.kind == 7 && blob.error == 14)
            text += QStringLiteral("\nClock Count: %1 clock(s)\nExpected at least %2 clocks\n").arg(blob.clocks).arg(8);
    }
    return text;
}

// Fills out for the record at the index's row. On the early returns out keeps what the caller
// passed in.
void DUZ3GetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t code, const QByteArray &,
                     const QModelIndex &index, QString &out)
{
    const int64_t row = index.row();
    // An invalid QModelIndex has row -1 and is refused here, before the row is used as an unsigned
    // position.
    if (!session || !store || row < 0 || uint64_t(row) >= store->GetCount())
        return;
    const PAReportRecord *r = store->GetAt(uint64_t(row));
    if (!r)
        return;
    const uint8_t *block = session->GetParamData();
    // Null when the session's data object is absent or of another class. A current blob is then
    // described without the register model, while an earlier record gives no text.
    auto *reader = dynamic_cast<cPASVI3_FWData *>(session->m_pFwData.get());
    if (block && P::LayoutVersionOf(block) >= P::kCurrentRecords) {
        const QString text = DUZ3PacketDescription(r->m_cells[11].toByteArray(), block, reader ? &reader->Model() : nullptr);
        out = PAWrapCourierHtml(text);
        return;
    }
    // Earlier records: the raw-data cell holds the packet bytes, and the code word says how to
    // read them.
    const QByteArray raw = r->m_cells[11].toByteArray();
    if (raw.isEmpty() || !reader)
        return;
    // The key is the top seven bits of the code word: 0x1A000000 gives 13, which is accepted.
    const int key = int(code >> 25);
    if (key > 14 || key == 12)
        return;
    // An invalid or non-numeric cell leads to -1, the value passed on for an unknown address.
    const QVariant &addressCell = r->m_cells[2];
    bool known = false;
    const int address = addressCell.isValid() ? addressCell.toInt(&known) : -1;
    // The first six bytes are skipped; if raw has no more than six, mid(6) gives an empty array.
    out = PAWrapCourierHtml(DUZ3LegacyDescription(code, raw.mid(6), block, reader->Legacy(), known ? address : -1));
}
