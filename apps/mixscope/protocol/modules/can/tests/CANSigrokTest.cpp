// The CAN reader against sigrok's CAN decoder: the same classic frames rendered once as the
// capture words of the instrument's CAN engine and once as a CAN line (bit-stuffed, with the
// CRC-15 computed here); sigrok-cli reads the line, and its identifier, IDE, RTR, DLC, data,
// CRC and ACK slot of every frame must be those of our records.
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

#include <cstdlib>
#include <string>
#include <vector>

namespace cansigroktest {

using cantest::Frame;

void pushBits(std::vector<int> &bits, uint32_t value, int n)
{
    for (int i = n - 1; i >= 0; --i)
        bits.push_back(int((value >> i) & 1));
}

uint32_t crc15(const std::vector<int> &bits)
{
    uint32_t crc = 0;
    for (int b : bits) {
        const int next = b ^ int((crc >> 14) & 1);
        crc = (crc << 1) & 0x7FFF;
        if (next)
            crc ^= 0x4599;
    }
    return crc;
}

// The frame's bits from SOF to the end of the data field, as sent before stuffing.
std::vector<int> frameBits(const Frame &f)
{
    std::vector<int> b{0};
    if (!f.extended) {
        pushBits(b, f.id & 0x7FF, 11);
        b.push_back(f.remote ? 1 : 0);
        b.push_back(0);   // IDE
        b.push_back(0);   // r0
    } else {
        pushBits(b, (f.id >> 18) & 0x7FF, 11);
        b.push_back(1);   // SRR
        b.push_back(1);   // IDE
        pushBits(b, f.id & 0x3FFFF, 18);
        b.push_back(f.remote ? 1 : 0);
        b.push_back(0);   // r1
        b.push_back(0);   // r0
    }
    pushBits(b, uint32_t(f.dlc), 4);
    if (!f.remote)
        for (int i = 0; i < cantest::LengthOf(f.dlc, false); ++i)
            pushBits(b, i < int(f.data.size()) ? f.data[size_t(i)] : uint8_t(0xA0 + i), 8);
    return b;
}

// The line: idle, the stuffed frame with its CRC, the delimiters, ACK, EOF and interframe space.
void renderLine(std::vector<uint8_t> &samples, const Frame &f, int perBit)
{
    std::vector<int> bits = frameBits(f);
    pushBits(bits, f.crc, 15);
    std::vector<int> line;
    int run = 0, last = -1;
    for (int b : bits) {
        line.push_back(b);
        run = b == last ? run + 1 : 1;
        last = b;
        if (run == 5) {
            line.push_back(1 - b);
            last = 1 - b;
            run = 1;
        }
    }
    line.push_back(1);                  // CRC delimiter
    line.push_back(f.ack ? 0 : 1);      // ACK slot
    for (int i = 0; i < 1 + 7 + 3; ++i) // ACK delimiter, EOF, interframe space
        line.push_back(1);
    for (int b : line)
        samples.insert(samples.end(), size_t(perBit), uint8_t(b));
}

struct Decoded
{
    int64_t id = -1;
    int ide = -1, rtr = -1, dlc = -1;
    std::string data;
    int64_t crc = -1;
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
        f.crc = crc15(frameBits(f));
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
        renderLine(samples, f, 10);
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
        else if (t.startsWith(QStringLiteral("Data length code")))
            d.dlc = int(numberIn(t));
        else if (t.startsWith(QStringLiteral("Data byte"))) {
            const int colon = t.indexOf(QLatin1Char(':'));
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", unsigned(numberIn(t.mid(colon + 1))));
            d.data += hex;
        } else if (t.startsWith(QStringLiteral("CRC-15 sequence")))
            d.crc = numberIn(t.mid(t.indexOf(QLatin1Char(':')) + 1));
        else if (t.startsWith(QStringLiteral("ACK slot")))
            d.ack = t.endsWith(QStringLiteral(": ACK")) ? 1 : 0;
    }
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

} // namespace cansigroktest
