// The same sample streams as capture words for the module and as CLK/WS/Data samples for
// sigrok-cli's i2s decoder: every sample word's channel and value agree.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2s/I2SModule.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SParam.h"
#include "apps/mixscope/protocol/modules/i2s/tests/I2SBusWords.h"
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
#include <utility>
#include <vector>

using i2stest::I2SStream;

namespace i2ssigroktest {

using Sample = std::pair<std::string, uint64_t>;   // "Right" / "Left", value

// Runs the stream through a complete session and turns its records into name and value pairs that
// can be compared with sigrok's.
std::vector<Sample> moduleSamples(const I2SStream &s)
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(2310), 1);
    // The width must be in the block before decoding starts, stored as bits minus one: 16 bits is
    // written as 15.
    PAParamBlock::Put<int32_t>(session.GetParamData(), I2SParamBlock::kDataBits, s.bits - 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    // One list serves as both record lists, so all records end up in the list read below. The
    // mutex is shared too, and as a QMutex is not recursive, one thread must not hold both locks
    // at once.
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const i2stest::BusWords w = s.Words();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<Sample> out;
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord &r = *list.GetAt(i);
        // Cell 0 holds the record type, which the session translates to its name, and cell 1 the
        // value as hex text. Text that does not parse becomes 0 and would show up as a mismatch.
        out.emplace_back(session.GetRecordTypeName(r.m_cells[0].toInt()).toStdString(),
                         r.m_cells[1].toString().toULongLong(nullptr, 16));
    }
    return out;
}

std::vector<Sample> sigrokSamples(const SigrokResult &result, int64_t first)
{
    // The anchors admit only annotations that consist entirely of a channel and a hex value, so
    // other decoder output is dropped.
    static const QRegularExpression sample(QStringLiteral("^(Left|Right) channel: ([0-9a-f]+)$"));
    std::vector<Sample> out;
    for (const SigrokAnnotation &a : result.annotations) {
        const QRegularExpressionMatch m = sample.match(a.text);
        // A word the trace carries before the stream's own is sigrok's start and not compared.
        if (m.hasMatch() && a.start >= first)
            out.emplace_back(m.captured(1).toStdString(), m.captured(2).toULongLong(nullptr, 16));
    }
    return out;
}

struct SigrokCase
{
    const char *name;
    int bits;
    int count;
    uint32_t seed;
    std::vector<I2SStream::Sample> fixed;   // words before the generated ones
};

// The fixed words probe the ends of a word: 0x800000 sets only the top bit of 24, 0x80000001 the
// first and last of 32. All ones and all zeros are there as well.
const SigrokCase kCases[] = {
    {"SixteenBitsStartingLeft", 16, 40, 3, {}},
    {"SixteenBitsStartingRight", 16, 20, 5, {{0, 0x1234}, {1, 0xFFFF}, {0, 0x0000}}},
    {"TwelveBits", 12, 30, 9, {{1, 0xABC}}},
    {"TwentyFourBits", 24, 30, 11, {{1, 0x000012}, {0, 0x800000}}},
    {"ThirtyTwoBits", 32, 20, 13, {{1, 0x80000001u}, {0, 0xFFFFFFFFu}}},
    {"EightBits", 8, 50, 17, {}},
};

class I2SAgainstSigrok : public ::testing::TestWithParam<SigrokCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(RegisterI2SModule()); }
    void TearDown() override { PAUnregisterProtocolModule(2310); }
};

TEST_P(I2SAgainstSigrok, SamplesAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const SigrokCase &c = GetParam();
    I2SStream s;
    s.bits = c.bits;
    s.samples = c.fixed;
    // The generated words go on alternating from the last fixed one.
    I2SStream more;
    more.bits = c.bits;
    more.Fill(c.count, c.seed);
    // The channel is flipped from the last fixed word: after channel 0 comes 1, after channel 1
    // comes 0. With no fixed words the stream starts on 1.
    const int next = s.samples.empty() ? 1 : 1 - s.samples.back().channel;
    // With next at 1 the generated channels are kept; with next at 0 they are swapped, so 1, 0, 1
    // becomes 0, 1, 0. The values stay unchanged.
    for (const I2SStream::Sample &m : more.samples)
        s.Add((m.channel == 1) == (next == 1) ? 1 : 0, m.value);
    int64_t first = 0;
    const std::vector<uint8_t> trace = s.LogicTrace(&first);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("i2s.raw"));
    {
        // The inner scope closes the file, which flushes it to disk before sigrok-cli opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(trace.data()), qint64(trace.size())), qint64(trace.size()));
    }
    const SigrokResult result = RunSigrokDecoder(SigrokRawInput(path, 1000000), QStringLiteral("i2s:sck=0:ws=1:sd=2"),
                                                 QStringLiteral("i2s=left:right"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const std::vector<Sample> theirs = sigrokSamples(result, first);
    // The count is checked against the input stream, so two decoders that both find nothing cannot
    // pass as agreeing.
    ASSERT_EQ(theirs.size(), s.samples.size());
    EXPECT_EQ(moduleSamples(s), theirs);
}

// The case names become part of the test names, so they must be unique and limited to letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, I2SAgainstSigrok, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });

} // namespace i2ssigroktest
