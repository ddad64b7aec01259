// The same frame lists as capture words for the module and as UART samples for sigrok-cli's
// lin decoder (stacked on its uart decoder): every frame's identifier, protected identifier,
// data bytes and checksum agree.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/lin/LINModule.h"
#include "apps/mixscope/protocol/modules/lin/cLINParam.h"
#include "apps/mixscope/protocol/modules/lin/tests/LINBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>
#include <vector>

using lintest::BusWords;
using lintest::LinChecksum;
using lintest::LinPid;

namespace linsigroktest {

// The common form both decoders are reduced to, so one equality check covers a whole frame. The
// checksum field is wider than a byte, which leaves room for a value that no decoded checksum can
// have.
struct Frame
{
    uint32_t id = 0, pid = 0;
    std::vector<uint8_t> data;
    uint32_t checksum = 0;

    bool operator==(const Frame &o) const
    {
        return id == o.id && pid == o.pid && data == o.data && checksum == o.checksum;
    }
};

std::ostream &operator<<(std::ostream &o, const Frame &f)
{
    o << std::hex << f.id << " (" << f.pid << "):";
    // The cast makes each byte print as a number; a uint8_t would go to the stream as a character.
    for (uint8_t d : f.data)
        o << " " << int(d);
    return o << " cs " << f.checksum << std::dec;
}

// Runs the words through the LIN module and rebuilds the frames from its records: cell 0 holds
// both identifiers, cell 1 the data and cell 2 the checksum. The same list and lock are passed for
// both record lists.
std::vector<Frame> linModuleFrames(const BusWords &w)
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(LINParamBlock::kProtocolId), 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<Frame> frames;
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord &r = *list.GetAt(i);
        const QString id = r.m_cells[0].toString();
        Frame f;
        // The text carries two hex fields: the identifier at characters 0 and 1, the protected
        // identifier at 4 and 5. Text that is not hex converts to 0.
        f.id = id.left(2).toUInt(nullptr, 16);
        f.pid = id.mid(4, 2).toUInt(nullptr, 16);
        const QByteArray data = r.m_cells[1].toByteArray();
        // Index 0 of the cell is not a data byte, so a cell of three bytes yields two. The
        // checksum cell below is read with the same offset.
        for (int k = 1; k < data.size(); ++k)
            f.data.push_back(uint8_t(data.at(k)));
        const QByteArray checksum = r.m_cells[2].toByteArray();
        // 0x100 marks a missing checksum. Two hex digits on the sigrok side reach 0xFF at most, so
        // such a frame can't compare equal by chance.
        f.checksum = checksum.size() > 1 ? uint8_t(checksum.at(1)) : 0x100;
        frames.push_back(f);
    }
    return frames;
}

// Rebuilds frames from a flat run of annotations: an ID line opens a frame, and data and checksum
// lines go to the frame opened last. Those that come before the first ID are dropped.
std::vector<Frame> linSigrokFrames(const SigrokResult &result)
{
    static const QRegularExpression id(QStringLiteral("^ID: ([0-9A-F]{2}) Parity: (\\d)"));
    static const QRegularExpression data(QStringLiteral("^Data: 0x([0-9A-F]{2})$"));
    static const QRegularExpression checksum(QStringLiteral("^Checksum: 0x([0-9A-F]{2})$"));
    std::vector<Frame> frames;
    for (const SigrokAnnotation &a : result.annotations) {
        if (a.decoder != QLatin1String("lin-1"))
            continue;
        QRegularExpressionMatch m;
        if ((m = id.match(a.text)).hasMatch()) {
            frames.emplace_back();
            frames.back().id = m.captured(1).toUInt(nullptr, 16);
            // The shift binds tighter than the OR, so the parity digit lands in bits 6 and 7:
            // identifier 0x05 with parity 2 gives 0x85.
            frames.back().pid = frames.back().id | m.captured(2).toUInt() << 6;
        } else if ((m = data.match(a.text)).hasMatch() && !frames.empty()) {
            frames.back().data.push_back(uint8_t(m.captured(1).toUInt(nullptr, 16)));
        } else if ((m = checksum.match(a.text)).hasMatch() && !frames.empty()) {
            frames.back().checksum = m.captured(1).toUInt(nullptr, 16);
        }
    }
    return frames;
}

// Frames of two to eight data bytes (the module shows the data of frames with at least two).
BusWords linTraffic(int frames, uint32_t seed)
{
    BusWords w;
    for (int i = 0; i < frames; ++i) {
        // Unsigned wraparound keeps the sequence the same on every run. Seed 7 becomes 0xCC6C5534,
        // which gives identifier 0x15 and two data bytes, 0x34 and 0x70.
        seed = seed * 1103515245u + 12345u;
        const uint8_t id = uint8_t((seed >> 8) & 0x3F);
        const uint8_t pid = LinPid(id);
        std::vector<uint8_t> data(size_t(2 + (seed >> 16) % 7));
        for (size_t k = 0; k < data.size(); ++k)
            data[k] = uint8_t(seed >> (k % 3 * 8)) ^ uint8_t(k * 37);
        w.Frame(pid, data, LinChecksum(pid, data, true));
    }
    return w;
}

TEST(LINAgainstSigrok, FramesAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    ASSERT_TRUE(RegisterLINModule());
    BusWords w = linTraffic(40, 7);
    // The named frames of the module's cases too: a diagnostic frame and a full one.
    w.Frame(LinPid(0x3C), {0x41, 0x42}, LinChecksum(LinPid(0x3C), {0x41, 0x42}, true));
    w.Frame(LinPid(0x05), {1, 2, 3, 4, 5, 6, 7, 8}, LinChecksum(LinPid(0x05), {1, 2, 3, 4, 5, 6, 7, 8}, true));
    // Ten samples per bit: this must stay equal to the 192000 sample rate divided by the 19200
    // baud given to sigrok below.
    const std::vector<uint8_t> trace = w.LogicTrace(10);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lin.raw"));
    {
        // The inner scope closes the file, and so flushes it, before sigrok-cli reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(trace.data()), qint64(trace.size())), qint64(trace.size()));
    }
    const SigrokResult result = RunSigrokDecoder(SigrokRawInput(path, 192000),
                                                 QStringLiteral("uart:rx=0:baudrate=19200,lin"), QStringLiteral("lin"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const std::vector<Frame> theirs = linSigrokFrames(result);
    // Forty generated frames plus the two added by hand. Checking the count first keeps two empty
    // lists from passing as agreement.
    ASSERT_EQ(theirs.size(), 42u);
    // sigrok names no checksum error on any frame: the helper's checksums are the standard's.
    for (const SigrokAnnotation &a : result.annotations)
        EXPECT_NE(a.text, QStringLiteral("Checksum invalid")) << a.start;
    EXPECT_EQ(linModuleFrames(w), theirs);
    PAUnregisterProtocolModule(LINParamBlock::kProtocolId);
}

} // namespace linsigroktest
