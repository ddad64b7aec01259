// The CAN reader against sigrok's CAN decoder: the same frames rendered once as the capture
// words of the instrument's CAN engine and once as a CAN line (bit-stuffed, with the CRC
// computed here); sigrok-cli reads the line, and its identifier, IDE, RTR, FDF, DLC, data, CRC
// and ACK slot of every frame must be those of our records. Classic frames at one rate; ISO
// CAN FD frames with the data phase at the fast rate, the stuff count and the fixed stuff bits.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/can/CANModule.h"
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/can/tests/CANBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace cansigroktest {

using cantest::Frame;

using cantest::PushBits;

struct Decoded
{
    int64_t id = -1;
    int ide = -1, rtr = -1, fdf = 0, dlc = -1;
    std::string data;
    int64_t crc = -1;   // the CRC field as sigrok shows it (FD: with the stuff count and fixed stuff bits)
    int crcBits = 0;
    int ack = -1;
};

int64_t numberIn(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("0x([0-9a-fA-F]+)"));
    const QRegularExpressionMatch m = hex.match(text);
    if (m.hasMatch())
        return m.captured(1).toLongLong(nullptr, 16);
    static const QRegularExpression dec(QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch d = dec.match(text);
    return d.hasMatch() ? d.captured(1).toLongLong() : -1;
}

// The frames of sigrok's annotations, one per start of frame.
std::vector<Decoded> readFrames(const SigrokResult &run)
{
    std::vector<Decoded> got;
    for (const SigrokAnnotation &a : run.annotations) {
        const QString t = a.text;
        if (t.startsWith(QStringLiteral("Start of frame"))) {
            got.emplace_back();
            continue;
        }
        if (got.empty())
            continue;
        Decoded &d = got.back();
        if (t.startsWith(QStringLiteral("Full Identifier")))
            d.id = numberIn(t);
        else if (t.startsWith(QStringLiteral("Identifier")) && d.id < 0)
            d.id = numberIn(t);
        else if (t.startsWith(QStringLiteral("Identifier extension bit")))
            d.ide = t.contains(QStringLiteral("extended")) ? 1 : 0;
        else if (t.startsWith(QStringLiteral("Remote transmission request")))
            d.rtr = t.contains(QStringLiteral("remote")) ? 1 : 0;
        else if (t.startsWith(QStringLiteral("Flexible data format")))
            d.fdf = int(numberIn(t.mid(t.indexOf(QLatin1Char(':')) + 1)));
        else if (t.startsWith(QStringLiteral("Data length code")))
            d.dlc = int(numberIn(t));
        else if (t.startsWith(QStringLiteral("Data byte"))) {
            const int colon = t.indexOf(QLatin1Char(':'));
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", unsigned(numberIn(t.mid(colon + 1))));
            d.data += hex;
        } else if (t.startsWith(QStringLiteral("CRC-15 sequence")) || t.startsWith(QStringLiteral("CRC-17 sequence"))
                   || t.startsWith(QStringLiteral("CRC-21 sequence"))) {
            d.crc = numberIn(t.mid(t.indexOf(QLatin1Char(':')) + 1));
            d.crcBits = t.startsWith(QStringLiteral("CRC-15")) ? 15 : t.startsWith(QStringLiteral("CRC-17")) ? 17 : 21;
        } else if (t.startsWith(QStringLiteral("ACK slot")))
            d.ack = t.endsWith(QStringLiteral(": ACK")) ? 1 : 0;
    }
    return got;
}

TEST(CANSigrok, RecordsAgreeWithSigrokOnTheSameFrames)
{
    ASSERT_TRUE(SigrokCliAvailable()) << "sigrok-cli is missing";
    std::vector<Frame> frames;
    const uint32_t ids[] = {0x123, 0x7FF, 0x000, 0x555, 0x1ABCDE12, 0x00000001, 0x1FFFFFFF, 0x0ACE};
    for (int i = 0; i < 12; ++i) {
        Frame f;
        f.extended = i % 3 == 1;
        f.id = ids[i % 8] & (f.extended ? 0x1FFFFFFF : 0x7FF);
        f.remote = i % 4 == 3;
        f.dlc = std::vector<int>{0, 8, 2, 1, 5, 8, 3, 7, 4, 6, 8, 1}[size_t(i)];
        // sigrok's decoder reads a data field after a remote frame's length code as well: the
        // remote frames of the cross-check ask for no data.
        if (f.remote)
            f.dlc = 0;
        for (int k = 0; k < f.dlc; ++k)
            f.data.push_back(uint8_t(i * 31 + k * 17));
        f.crc = cantest::ClassicCrc15(cantest::ClassicFrameBits(f));
        frames.push_back(f);
    }

    // Our records of the capture words.
    ASSERT_TRUE(PARegisterProtocolModule(CANParamBlock::kProtocolId, CANModuleOps()));
    PAProtocolSession session;
    ASSERT_EQ(session.Create(CANParamBlock::kProtocolId), 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    cantest::BusWords words;
    for (const Frame &f : frames)
        words.Add(f);
    session.ResetDecode();
    session.RunProtocolDecode(words.Data(), words.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    ASSERT_EQ(list.GetCount(), frames.size());

    // sigrok's reading of the line at 500 kbit/s, ten samples per bit.
    std::vector<uint8_t> samples(200, 1);
    for (const Frame &f : frames) {
        cantest::RenderClassicLine(samples, f, 10);
        samples.insert(samples.end(), 100, 1);
    }
    samples.insert(samples.end(), 200, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("can.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(samples.data()), qint64(samples.size()));
    file.close();
    const SigrokResult run = RunSigrokDecoder(SigrokRawInput(path, 5000000, 8),
                                              QStringLiteral("can:can_rx=0:nominal_bitrate=500000:sample_point=50"),
                                              QString());
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    const std::vector<Decoded> got = readFrames(run);
    if (std::getenv("JX_CAN_SIGROK_DUMP"))
        for (const QString &l : run.lines)
            std::printf("%s\n", l.toLocal8Bit().constData());
    ASSERT_EQ(got.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const PAReportRecord &r = *list.GetAt(i);
        const int kind = r.m_cells[0].toInt();
        EXPECT_EQ(got[i].id, r.m_cells[1].toLongLong());
        EXPECT_EQ(got[i].ide, kind == 1 || kind == 3 ? 1 : 0);
        EXPECT_EQ(got[i].rtr, kind >= 2 ? 1 : 0);
        EXPECT_EQ(got[i].dlc, frames[i].dlc);
        if (kind < 2) {
            EXPECT_EQ(uint(got[i].dlc), r.m_cells[2].toUInt());
            EXPECT_EQ(got[i].data, r.m_cells[3].toByteArray().mid(1).toHex().toUpper().toStdString());
        }
        EXPECT_EQ(got[i].crc, r.m_cells[4].toLongLong());
        EXPECT_EQ(got[i].ack, r.m_cells[5].toBool() ? 1 : 0);
        EXPECT_EQ(r.m_cells[5].toBool(), frames[i].ack);
        EXPECT_EQ(r.m_u8Flags, 15);
    }
    PAUnregisterProtocolModule(CANParamBlock::kProtocolId);
}

// ISO CAN FD on the line. The arbitration bits and the data field are stuffed dynamically; the
// CRC (CRC-17 up to 16 data bytes, CRC-21 above, both starting with their top bit set) runs
// over those stuffed bits and the stuff count; the CRC field is a fixed stuff bit, the stuff
// count (Gray code and parity), a fixed stuff bit, then the CRC with a fixed stuff bit after
// every four bits. The data phase, from the sample point of BRS to the sample point of the CRC
// delimiter, runs at the fast rate.
struct FdLine
{
    std::vector<int> raw;       // every bit on the line, stuff bits included
    std::vector<int> fast;      // 1 where the bit (or its second half, for BRS and the delimiter) is fast
    int lastDataRaw = 0;        // raw index of the last data-field bit (or of the stuff bit after it)
    uint32_t crc = 0;
    int stuffCount = 0;
};

constexpr int kGray[8] = {0, 1, 3, 2, 6, 7, 5, 4};

uint32_t fdCrc(const std::vector<int> &bits, int width)
{
    const uint32_t poly = width == 17 ? 0x1685Bu : 0x102899u;
    const uint32_t top = 1u << (width - 1), mask = (1u << width) - 1;
    uint32_t crc = top;
    for (int b : bits) {
        const bool next = (b != 0) != ((crc & top) != 0);
        crc = (crc << 1) & mask;
        if (next)
            crc ^= poly;
    }
    return crc;
}

FdLine fdLine(const Frame &f)
{
    // Logical bits from SOF to the end of the data field, with the index where the fast phase starts.
    std::vector<int> b{0};
    int brsAt = 0;
    if (!f.extended) {
        PushBits(b, f.id & 0x7FF, 11);
        b.push_back(0);   // RRS
        b.push_back(0);   // IDE
    } else {
        PushBits(b, (f.id >> 18) & 0x7FF, 11);
        b.push_back(1);   // SRR
        b.push_back(1);   // IDE
        PushBits(b, f.id & 0x3FFFF, 18);
        b.push_back(0);   // RRS
    }
    b.push_back(1);       // FDF
    b.push_back(0);       // res
    brsAt = int(b.size());
    b.push_back(1);       // BRS
    b.push_back(0);       // ESI
    PushBits(b, uint32_t(f.dlc), 4);
    for (int i = 0; i < cantest::LengthOf(f.dlc, true); ++i)
        PushBits(b, i < int(f.data.size()) ? f.data[size_t(i)] : uint8_t(0xA0 + i), 8);

    FdLine l;
    int run = 0, last = -1, brsRaw = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        if (int(i) == brsAt)
            brsRaw = int(l.raw.size());
        l.raw.push_back(b[i]);
        run = b[i] == last ? run + 1 : 1;
        last = b[i];
        // A stuff bit due after the last data bit is sent too, before the CRC field's first
        // fixed stuff bit, and counted.
        if (run == 5) {
            l.raw.push_back(1 - b[i]);
            last = 1 - b[i];
            run = 1;
            ++l.stuffCount;
        }
    }
    l.lastDataRaw = int(l.raw.size()) - 1;
    const int width = cantest::LengthOf(f.dlc, true) <= 16 ? 17 : 21;
    const int gray = kGray[l.stuffCount & 7];
    const int parity = ((gray >> 2) ^ (gray >> 1) ^ gray) & 1;
    std::vector<int> sc;
    PushBits(sc, uint32_t(gray << 1 | parity), 4);
    std::vector<int> covered = l.raw;
    covered.insert(covered.end(), sc.begin(), sc.end());
    l.crc = fdCrc(covered, width);

    l.raw.push_back(1 - l.raw.back());   // fixed stuff bit
    l.raw.insert(l.raw.end(), sc.begin(), sc.end());
    l.raw.push_back(1 - l.raw.back());
    std::vector<int> crcBits;
    PushBits(crcBits, l.crc, width);
    for (int i = 0; i < width; ++i) {
        l.raw.push_back(crcBits[size_t(i)]);
        if (i % 4 == 3 && i + 1 < width)
            l.raw.push_back(1 - l.raw.back());
    }
    const int delimiter = int(l.raw.size());
    l.raw.push_back(1);                  // CRC delimiter
    l.raw.push_back(f.ack ? 0 : 1);      // ACK slot
    for (int i = 0; i < 1 + 7 + 3; ++i)  // ACK delimiter, EOF, interframe space
        l.raw.push_back(1);
    l.fast.assign(l.raw.size(), 0);
    for (int i = brsRaw; i <= delimiter; ++i)
        l.fast[size_t(i)] = 1;
    return l;
}

// sigrok's decoder keeps removing stuff bits for 17 bits past the data field; a frame whose
// line holds five equal bits there would be read with a bit missing, so the frames are chosen
// without.
bool sigrokReadsTheCrcFieldWhole(const FdLine &l)
{
    for (int p = l.lastDataRaw + 1; p <= l.lastDataRaw + 18 && p < int(l.raw.size()); ++p) {
        bool same = true;
        for (int k = 1; k <= 5; ++k)
            same = same && l.raw[size_t(p - k)] == l.raw[size_t(p - 1)];
        if (same && l.raw[size_t(p)] != l.raw[size_t(p - 1)])
            return false;
    }
    return true;
}

// The samples of the line: a slow bit is `slow` samples, a fast one `quick`; BRS and the CRC
// delimiter switch at their sample point (half way).
void renderFdLine(std::vector<uint8_t> &samples, const FdLine &l, int slow, int quick, int brsRaw, int delimiterRaw)
{
    for (size_t i = 0; i < l.raw.size(); ++i) {
        const uint8_t v = uint8_t(l.raw[i]);
        size_t n;
        if (int(i) == brsRaw)
            n = size_t(slow / 2 + quick / 2);
        else if (int(i) == delimiterRaw)
            n = size_t(quick / 2 + slow / 2);
        else
            n = size_t(l.fast[i] ? quick : slow);
        samples.insert(samples.end(), n, v);
    }
}

// The CRC inside sigrok's reading of an FD CRC field: fixed stuff bit, four stuff-count bits,
// fixed stuff bit, then the CRC bits with a fixed stuff bit after every four.
int64_t crcInFdField(int64_t field, int width)
{
    const int fieldBits = 1 + 4 + 1 + width + (width - 1) / 4;
    std::vector<int> bits;
    for (int i = fieldBits - 1; i >= 0; --i)
        bits.push_back(int((field >> i) & 1));
    int64_t crc = 0;
    int taken = 0;
    for (size_t i = 6; i < bits.size() && taken < width; ++i) {
        crc = crc << 1 | bits[i];
        if (++taken % 4 == 0 && taken < width)
            ++i;   // the fixed stuff bit
    }
    return crc;
}

TEST(CANSigrok, FdRecordsAgreeWithSigrokOnTheSameFrames)
{
    ASSERT_TRUE(SigrokCliAvailable()) << "sigrok-cli is missing";
    std::vector<Frame> frames;
    std::vector<FdLine> lines;
    const uint32_t ids[] = {0x123, 0x1ABCDE12, 0x055, 0x00000001, 0x7F0, 0x0ACE1234};
    // No length code 10 (16 bytes): sigrok's decoder reads a CRC-21 there, where the standard
    // (and our reader) keeps CRC-17 up to 16 bytes; the module tests cover that length.
    const int dlcs[] = {0, 8, 9, 12, 13, 15, 3, 14};
    for (int i = 0; i < 8; ++i) {
        Frame f;
        f.fd = true;
        f.extended = i % 2 == 1;
        f.dlc = dlcs[i];
        // Data patterns (the identifier, for a frame without data) are shifted until the CRC
        // field reads whole in sigrok's decoder.
        FdLine l;
        for (int shift = 0;; ++shift) {
            ASSERT_LT(shift, 64) << "no data pattern leaves frame " << i << "'s CRC field readable";
            f.id = (ids[i % 6] ^ uint32_t(f.dlc == 0 ? shift : 0)) & (f.extended ? 0x1FFFFFFF : 0x7FF);
            f.data.clear();
            for (int k = 0; k < cantest::LengthOf(f.dlc, true); ++k)
                f.data.push_back(uint8_t(i * 37 + k * 11 + shift * 5));
            l = fdLine(f);
            if (sigrokReadsTheCrcFieldWhole(l))
                break;
        }
        f.crc = l.crc;
        f.stuffCount = l.stuffCount & 7;
        frames.push_back(f);
        lines.push_back(l);
    }

    ASSERT_TRUE(PARegisterProtocolModule(CANParamBlock::kProtocolId, CANModuleOps()));
    PAProtocolSession session;
    ASSERT_EQ(session.Create(CANParamBlock::kProtocolId), 1);
    session.GetParamData()[CANParamBlock::kIsoCrc] = 1;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    cantest::BusWords words;
    for (const Frame &f : frames)
        words.Add(f);
    session.ResetDecode();
    session.RunProtocolDecode(words.Data(), words.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    ASSERT_EQ(list.GetCount(), frames.size());

    // 500 kbit/s nominal, 2 Mbit/s in the data phase, at 20 MHz: 40 and 10 samples per bit.
    std::vector<uint8_t> samples(400, 1);
    for (size_t i = 0; i < frames.size(); ++i) {
        const FdLine &l = lines[i];
        int brsRaw = -1, delimiterRaw = -1;
        for (size_t k = 0; k < l.fast.size(); ++k)
            if (l.fast[k]) {
                if (brsRaw < 0)
                    brsRaw = int(k);
                delimiterRaw = int(k);
            }
        renderFdLine(samples, l, 40, 10, brsRaw, delimiterRaw);
        samples.insert(samples.end(), 400, 1);
    }
    samples.insert(samples.end(), 400, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("canfd.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(samples.data()), qint64(samples.size()));
    file.close();
    const SigrokResult run = RunSigrokDecoder(
        SigrokRawInput(path, 20000000, 8),
        QStringLiteral("can:can_rx=0:nominal_bitrate=500000:fast_bitrate=2000000:sample_point=50"), QString());
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    if (std::getenv("JX_CAN_SIGROK_DUMP"))
        for (const QString &l : run.lines)
            std::printf("%s\n", l.toLocal8Bit().constData());
    const std::vector<Decoded> got = readFrames(run);
    ASSERT_EQ(got.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const PAReportRecord &r = *list.GetAt(i);
        const int kind = r.m_cells[0].toInt();
        const int length = cantest::LengthOf(frames[i].dlc, true);
        EXPECT_EQ(got[i].id, r.m_cells[1].toLongLong());
        EXPECT_EQ(got[i].ide, kind == 1 || kind == 3 ? 1 : 0);
        EXPECT_EQ(std::max(got[i].rtr, 0), kind >= 2 ? 1 : 0);
        EXPECT_EQ(got[i].fdf, 1);
        EXPECT_EQ(r.m_cells[7].toString(), QStringLiteral("SC:%1").arg(frames[i].stuffCount));   // ISO FD's stuff count
        EXPECT_EQ(got[i].dlc, frames[i].dlc);
        EXPECT_EQ(r.m_cells[2].toInt(), length);
        EXPECT_EQ(int(got[i].data.size()) / 2, length);
        EXPECT_EQ(got[i].data, r.m_cells[3].toByteArray().mid(1).toHex().toUpper().toStdString());
        EXPECT_EQ(got[i].crcBits, length <= 16 ? 17 : 21);
        EXPECT_EQ(crcInFdField(got[i].crc, got[i].crcBits), r.m_cells[4].toLongLong());
        EXPECT_EQ(got[i].ack, r.m_cells[5].toBool() ? 1 : 0);
        EXPECT_EQ(r.m_u8Flags, 15);
    }
    PAUnregisterProtocolModule(CANParamBlock::kProtocolId);
}

} // namespace cansigroktest
