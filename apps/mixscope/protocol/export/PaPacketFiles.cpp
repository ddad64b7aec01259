/*
 * Turns report records into Ethernet frames and writes frames to a pcap or pcapng file.
 * BuildEthernetFrame joins address and type texts with the payload that RecordDataBytes cuts from
 * a data cell, and PcapMicroseconds converts picosecond times to the unit both formats use here.
 * WritePacketFile pulls frames from a caller's source, collects the file header and records in a
 * buffer, and writes that out in large pieces. The target is replaced only by the final commit.
 */
#include "apps/mixscope/protocol/export/PaPacketFiles.h"

#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "common/text/HexDigit.h"

#include <QSaveFile>

namespace pa_packet_files {

constexpr int kFlushBytes = 1 << 20;
constexpr uint32_t kEthernet = 1;

// Writes the low byte first whatever the host's byte order; the magic numbers in the file headers
// tell readers that order.
void put16(QByteArray &out, uint32_t v)
{
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.append(b, 2);
}

void put32(QByteArray &out, uint32_t v)
{
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.append(b, 4);
}

bool isSeparator(ushort u) { return u == '-' || u == ':' || u == ' '; }

// The first n bytes of the digit pairs into out, in one pass; false on a character that is not a
// digit or when fewer than n pairs are there. The caller has checked the digit count.
bool hexInto(const QString &text, int n, char *out)
{
    // hi holds the first digit of a pair, or -1 between pairs: "1A" stores 1, then writes 1 * 16 +
    // 10 = 0x1A.
    int hi = -1, at = 0;
    for (const QChar ch : text) {
        if (at == n)
            break;
        const ushort u = ch.unicode();
        if (isSeparator(u))
            continue;
        const int d = HexDigitValue(u);
        if (d < 0)
            return false;
        if (hi < 0) {
            hi = d;
        } else {
            out[at++] = char(hi * 16 + d);
            hi = -1;
        }
    }
    return at == n;
}

// Exactly 2n digits after dropping the separators.
bool hexFieldInto(const QString &text, int n, char *out)
{
    int digits = 0;
    for (const QChar ch : text)
        digits += isSeparator(ch.unicode()) ? 0 : 1;
    // The count comes first because hexInto stops after n pairs and would not notice surplus
    // digits. "00:1A:2B:3C:4D:5E" has 12 digits and fits n = 6.
    return digits == 2 * n && hexInto(text, n, out);
}

// Column indexes of a record's cells. BuildEthernetFrame checks only data against the column
// limit, so data must stay the highest index of its layout.
struct Layout
{
    int destination, source, type, data;
};
constexpr Layout kLayouts[] = {{1, 2, 3, 4}, {0, 1, 2, 7}};

// Appends one frame's record in the file's layout.
void appendFrame(QByteArray &out, PacketFileFormat format, const PcapFrame &frame)
{
    // The same limit is written as the snapshot length in the file header, so no record exceeds
    // what the header announces.
    const uint32_t length = uint32_t(qMin(frame.bytes.size(), kPcapMaxFrame));
    if (format == PacketFileFormat::Pcap) {
        put32(out, uint32_t(frame.timeUs / 1000000u));
        put32(out, uint32_t(frame.timeUs % 1000000u));
        put32(out, length);
        // The original length is the frame's own, so readers show a longer frame as cut.
        put32(out, uint32_t(frame.bytes.size()));
        out.append(frame.bytes.constData(), int(length));
        return;
    }
    // Blocks are padded to a multiple of 4: a length of 61 needs 3 bytes, one of 64 none. The 32
    // fixed bytes are the eight 32-bit fields, so 61 gives a total of 96.
    const uint32_t padding = (4u - (length & 3u)) & 3u;
    const uint32_t total = 32u + length + padding;
    put32(out, 6);
    put32(out, total);
    put32(out, 0);
    put32(out, uint32_t(frame.timeUs >> 32));
    put32(out, uint32_t(frame.timeUs & 0xffffffffu));
    put32(out, length);
    put32(out, uint32_t(frame.bytes.size()));
    out.append(frame.bytes.constData(), int(length));
    out.append(int(padding), '\0');
    // pcapng repeats the total at the end of a block so that readers can walk backwards.
    put32(out, total);
}

// The magic 0xa1b2c3d4 stands for microsecond times. In pcapng the interface block carries no
// options, which leaves its time unit at the default, also microseconds. The lengths 28 and 20
// cover whole blocks, so adding a field means changing both copies of its block's length.
void appendHeader(QByteArray &out, PacketFileFormat format)
{
    if (format == PacketFileFormat::Pcap) {
        put32(out, 0xa1b2c3d4u);
        put16(out, 2);
        put16(out, 4);
        put32(out, 0);
        put32(out, 0);
        put32(out, kPcapMaxFrame);
        put32(out, kEthernet);
        return;
    }
    put32(out, 0x0A0D0D0Au);
    put32(out, 28);
    put32(out, 0x1A2B3C4Du);
    put16(out, 1);
    put16(out, 0);
    // Together the two halves are -1, a section length left unspecified, since the size is not
    // known yet.
    put32(out, 0xffffffffu);
    put32(out, 0xffffffffu);
    put32(out, 28);
    put32(out, 1);
    put32(out, 20);
    put16(out, kEthernet);
    put16(out, 0);
    put32(out, kPcapMaxFrame);
    put32(out, 20);
}

} // namespace pa_packet_files

using namespace pa_packet_files;

// A positive n demands exactly n bytes; otherwise the digits decide, and an odd last one is
// dropped. Fewer than two digits give an empty result.
QByteArray HexTextToBytes(const QString &text, int n)
{
    int digits = 0;
    for (const QChar ch : text)
        digits += isSeparator(ch.unicode()) ? 0 : 1;
    if ((n > 0 && digits != 2 * n) || digits < 2)
        return {};
    QByteArray out(digits / 2, Qt::Uninitialized);
    return hexInto(text, out.size(), out.data()) ? out : QByteArray();
}

// The first byte selects where the data lies. For 2, only the first half of the rest is taken: a
// 9-byte cell gives 4 bytes from offset 1. For 3, data starts at offset 6 and is halved when byte
// 5 is 2.
QByteArray RecordDataBytes(const QByteArray &cell)
{
    if (cell.isEmpty())
        return {};
    const int n = cell.size();
    switch (uint8_t(cell[0])) {
    case 1:
    case 4:
    case 5:
        return cell.mid(1);
    case 2:
        return cell.mid(1, (n - 1) / 2);
    case 3: {
        if (n < 7)
            return {};
        const QByteArray rest = cell.mid(6);
        return uint8_t(cell[5]) == 2 ? rest.left(rest.size() / 2) : rest;
    }
    default:
        return {};
    }
}

// Tries the layouts in order and uses the first whose header texts and payload are all usable.
// lastColumn is exclusive: the first layout needs at least 5, the second at least 8.
QByteArray BuildEthernetFrame(const PAReportRecord &record, int lastColumn, bool *valid)
{
    if (valid)
        *valid = false;
    for (const Layout &l : kLayouts) {
        if (!(l.data < lastColumn) || l.data >= PAReportRecord::kCells)
            continue;
        char header[14];
        if (!hexFieldInto(record.m_cells[l.destination].toString(), 6, header)
            || !hexFieldInto(record.m_cells[l.source].toString(), 6, header + 6)
            || !hexFieldInto(record.m_cells[l.type].toString(), 2, header + 12))
            continue;
        const QByteArray payload = RecordDataBytes(record.m_cells[l.data].toByteArray());
        if (payload.isEmpty())
            continue;
        if (valid)
            *valid = true;
        QByteArray frame;
        frame.reserve(14 + payload.size());
        frame.append(header, 14).append(payload);
        return frame;
    }
    return {};
}

uint64_t PcapMicroseconds(uint64_t timePs, int timeMode, uint64_t referencePs, int64_t startMs)
{
    if (timePs == PAReportRecord::kNoTime)
        return 0;
    uint64_t t = timePs;
    // The reference is subtracted before the division, so rounding down happens once; a time
    // before the reference becomes 0. 2500000000 ps with a reference of 1000000000 ps gives 1500
    // us.
    if (timeMode == 3 && referencePs != PAReportRecord::kNoTime)
        t = t > referencePs ? t - referencePs : 0;
    t /= 1000000u;
    if (timeMode == 1 && startMs > 0)
        t += uint64_t(startMs) * 1000u;
    return t;
}

// An ending already in the name wins over the filter. Otherwise one is appended, so "trace.txt"
// becomes "trace.txt.pcap" unless the filter contains "PCAPNG".
PacketFileFormat PacketFileFormatFor(QString *name, const QString &selectedFilter)
{
    if (name->endsWith(QLatin1String(".pcapng"), Qt::CaseInsensitive))
        return PacketFileFormat::Pcapng;
    if (name->endsWith(QLatin1String(".pcap"), Qt::CaseInsensitive))
        return PacketFileFormat::Pcap;
    if (selectedFilter.contains(QLatin1String("PCAPNG"))) {
        name->append(QLatin1String(".pcapng"));
        return PacketFileFormat::Pcapng;
    }
    name->append(QLatin1String(".pcap"));
    return PacketFileFormat::Pcap;
}

bool WritePacketFile(const QString &fileName, PacketFileFormat format, const PcapFrameSource &next)
{
    PcapFrame frame;
    // The first frame is fetched before the file is opened, so an empty source leaves an existing
    // file alone.
    if (!next || !next(frame))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer;
    // Room for a nearly full buffer plus one more record, whose fields and padding take at most 35
    // bytes.
    buffer.reserve(kFlushBytes + kPcapMaxFrame + 64);
    appendHeader(buffer, format);
    bool ok = true;
    do {
        // In a do-while loop, continue goes to the condition, so the next frame is still fetched.
        if (frame.bytes.isEmpty())
            continue;
        appendFrame(buffer, format, frame);
        if (buffer.size() >= kFlushBytes) {
            ok = file.write(buffer) == buffer.size();
            buffer.clear();
        }
    } while (ok && next(frame));
    if (ok && !buffer.isEmpty())
        ok = file.write(buffer) == buffer.size();
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
