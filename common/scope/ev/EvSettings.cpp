/*
 * Converts an EV_SETTINGS record to a blob of tagged records and back. Two tables of tag, offset
 * and length drive both directions, copying scalars and blocks as raw memory, while line entries
 * are streamed field by field without padding. Reading looks each tag up, so only the first
 * record's place matters. The line tag carries no index, so line payloads are gathered in order
 * and applied once the whole blob has parsed.
 */
#include "common/scope/ev/EvSettings.h"
#include "common/stream/jXDataStream.h"

#include <QBuffer>

#include <cstring>
#include <vector>

namespace {

using Scalar = EVSettingsRecordField;

// Shifts an offset within the general part to one within the whole record: iClockCount lies at 8
// there and general starts at 16, giving 24.
constexpr size_t gen(size_t inGeneral) { return offsetof(EV_SETTINGS, general) + inGeneral; }

// Row order is the write order. Each length must equal its member's size, since the same row
// copies out of and into the record. fDefault has no row, so the blob doesn't carry it.
const Scalar kScalars[kEVSettingsScalarRecords] = {
    {100, offsetof(EV_SETTINGS, iBusType), 4},
    {101, offsetof(EV_SETTINGS, iLineCount), 4},
    {102, gen(offsetof(EV_SETTINGS_GENERAL, iClockCount)), 4},
    {104, gen(offsetof(EV_SETTINGS_GENERAL, i64SampleRate)), 8},
    {103, gen(offsetof(EV_SETTINGS_GENERAL, fDefaultClockCount)), 1},
    {105, gen(offsetof(EV_SETTINGS_GENERAL, i64ClockPeriod)), 8},
    {106, gen(offsetof(EV_SETTINGS_GENERAL, iDefaultClockCount)), 4},
    {107, gen(offsetof(EV_SETTINGS_GENERAL, i64ReservedA)), 8},
    {108, gen(offsetof(EV_SETTINGS_GENERAL, iMaxDivisions)), 4},
    {109, gen(offsetof(EV_SETTINGS_GENERAL, iMinDivisions)), 4},
    {110, gen(offsetof(EV_SETTINGS_GENERAL, i64ReservedB)), 8},
    {111, gen(offsetof(EV_SETTINGS_GENERAL, dbVerticalPosition)), 8},
    {112, gen(offsetof(EV_SETTINGS_GENERAL, iTriggerPosition)), 4},
};

constexpr qint32 kLineTag = kEVSettingsLineTag;
constexpr int kLineBytes = kEVSettingsLineBytes;

using Block = EVSettingsRecordField;
const Block kBlocks[kEVSettingsBlockRecords] = {
    {3000, offsetof(EV_SETTINGS, busBlockA), 1024},
    {4000, offsetof(EV_SETTINGS, limitBlock), 4096},
    {5000, offsetof(EV_SETTINGS, busBlockB), 2048},
};

// The head is 8 bytes, so a 4-byte scalar takes 12 in the blob.
void writeRecord(jXDataStream &s, qint32 tag, const char *bytes, qint32 length)
{
    s << tag << length;
    s.writeRawData(bytes, length);
}

} // namespace

const EVSettingsRecordField *EVSettingsScalarFields() { return kScalars; }
const EVSettingsRecordField *EVSettingsBlockFields() { return kBlocks; }

// The fields take 2+1+8+1+1+1 = 14 bytes, in an order that differs from the struct's. Unsigned
// bytes pass through qint8 unchanged in bits: 200 travels as -56 and reads back as 200.
QByteArray SerializeEVSettingsLine(const EV_SETTINGS_LINE &line)
{
    QByteArray out;
    jXDataStream s(&out, QIODevice::WriteOnly);
    s << qint16(line.sSource) << qint8(line.ucReserved) << qint64(line.i64Threshold) << qint8(line.ucHysteresis)
      << qint8(line.ucProbeKind) << qint8(line.ucProbeAtten);
    return out;
}

bool DeserializeEVSettingsLine(EV_SETTINGS_LINE &line, const QByteArray &bytes)
{
    // Cutting or zero-padding to exactly 14 bytes lets all the reads below find data. A 3-byte
    // entry sets source and reserved, and its threshold becomes 0, not the default.
    QByteArray full = bytes.left(kLineBytes);
    full.append(QByteArray(kLineBytes - full.size(), '\0'));
    jXDataStream s(&full, QIODevice::ReadOnly);
    qint16 source = 0;
    qint8 reserved = 0, hysteresis = 0, kind = 0, atten = 0;
    qint64 threshold = 0;
    s >> source >> reserved >> threshold >> hysteresis >> kind >> atten;
    line.sSource = source;
    line.ucReserved = uint8_t(reserved);
    line.i64Threshold = threshold;
    line.ucHysteresis = uint8_t(hysteresis);
    line.ucProbeKind = uint8_t(kind);
    line.ucProbeAtten = uint8_t(atten);
    return true;
}

QByteArray SerializeEVSettings(const EV_SETTINGS &settings)
{
    QByteArray out;
    jXDataStream s(&out, QIODevice::WriteOnly);
    const char *base = reinterpret_cast<const char *>(&settings);
    for (const Scalar &f : kScalars)
        writeRecord(s, f.tag, base + f.offset, f.length);
    // All 128 lines are written whatever iLineCount says, because a line's position in the blob is
    // its index.
    for (const EV_SETTINGS_LINE &line : settings.lines) {
        const QByteArray entry = SerializeEVSettingsLine(line);
        writeRecord(s, kLineTag, entry.constData(), qint32(entry.size()));
    }
    for (const Block &b : kBlocks)
        writeRecord(s, b.tag, base + b.offset, b.length);
    return out;
}

bool DeserializeEVSettings(EV_SETTINGS &settings, const QByteArray &blob)
{
    if (blob.isEmpty())
        return false;
    QByteArray data = blob;
    jXDataStream s(&data, QIODevice::ReadOnly);
    char *base = reinterpret_cast<char *>(&settings);
    std::vector<QByteArray> lines;
    int64_t left = data.size();
    bool firstRecord = true;
    while (left > 0) {
        qint32 tag = 0, length = 0;
        s >> tag >> length;
        // Signed on purpose of the check below: with 5 bytes left this gives -3, and even a length
        // of 0 is then too long.
        left -= 8;
        // A cut head, a negative length or one past the blob's end is a broken blob.
        if (s.status() != jXDataStream::Ok || length < 0 || length > left)
            return false;
        QByteArray payload(length, '\0');
        if (s.readRawData(payload.data(), length) != length)
            return false;
        left -= length;
        bool known = false;
        for (const Scalar &f : kScalars) {
            if (f.tag != tag)
                continue;
            // A scalar must have its exact size; a block may be shorter.
            if (length != f.length)
                return false;
            std::memcpy(base + f.offset, payload.constData(), size_t(length));
            known = true;
        }
        for (const Block &b : kBlocks) {
            if (b.tag != tag)
                continue;
            if (length > b.length)
                return false;
            // Clears the whole block first, so a short payload leaves no old bytes behind it.
            std::memset(base + b.offset, 0, size_t(b.length));
            std::memcpy(base + b.offset, payload.constData(), size_t(length));
            known = true;
        }
        if (tag == kLineTag) {
            if (firstRecord)
                return false;
            lines.push_back(payload);
            known = true;
        }
        // The first record must be a known scalar or block. Later unknown tags are skipped, their
        // payload having been consumed already.
        if (!known && firstRecord)
            return false;
        firstRecord = false;
    }
    // Entries past 128 are dropped; with fewer, the remaining lines keep their values.
    for (size_t i = 0; i < lines.size() && i < size_t(EV_SETTINGS::kLines); ++i)
        DeserializeEVSettingsLine(settings.lines[i], lines[i]);
    settings.fDefault = 0;
    return true;
}
