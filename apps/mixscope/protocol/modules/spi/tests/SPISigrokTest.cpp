// The same SPI traffic as capture words for the module and as CLK/CS/SDI/SDO samples for
// sigrok-cli's spi decoder: the SDI and SDO records carry the words sigrok reads on MOSI and
// MISO, in order.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/spi/SPIModule.h"
#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"
#include "apps/mixscope/protocol/modules/spi/tests/SPIBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace B = PAParamBlock;
namespace P = SPIParamBlock;
using spitest::SPIStream;
using spitest::Word;

namespace spisigroktest {

// The words of each lane across all records, the values as the records show them.
void moduleLanes(const SPIStream &s, std::vector<uint64_t> lanes[2])
{
    // Applies the stream's settings to a new session, decodes the whole capture in one block and
    // sorts the record bytes by lane.
    PAProtocolSession session;
    // A failure here only leaves this helper; the caller carries on with empty lanes, which then
    // fail the comparison.
    ASSERT_EQ(session.Create(P::kProtocolId), 1);
    uint8_t *b = session.GetParamData();
    // The settings must be in the block before the first decode call.
    B::Put<int32_t>(b, P::kDataBits, s.bits);
    B::Put<int32_t>(b, P::kBitOrder, s.lsbFirst ? 1 : 0);
    B::Put<int32_t>(b, P::kChipSelect, s.csActiveHigh ? 1 : 0);
    B::Put<int32_t>(b, P::kClockLatch, s.fallingEdge ? 1 : 0);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const patest::CaptureStreamWriter w = s.Words();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord &r = *list.GetAt(i);
        const QByteArray cell = r.m_cells[1].toByteArray();
        // Cell 0 selects the lane, and the mask keeps the index within the two vectors. Byte 0 of
        // the data cell is skipped, and the cast keeps values from 0x80 up from turning negative
        // before they are widened.
        for (int k = 1; k < cell.size(); ++k)
            lanes[r.m_cells[0].toInt() & 1].push_back(uint8_t(cell[k]));
    }
}

struct SigrokCase
{
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    int bits;
    bool lsb, csHigh, falling;
    int frames;
    uint32_t seed;
    bool lastOpen;   // the capture ends inside the last frame
    bool wordsBefore;
};

const SigrokCase kCases[] = {
    {"EightBitsMode0", 8, false, false, false, 30, 3, false, false},
    {"EightBitsLsbFirst", 8, true, false, false, 30, 5, false, false},
    {"CsActiveHighFallingEdge", 8, false, true, true, 30, 7, false, false},
    {"LsbFirstFallingEdgeCsHigh", 8, true, true, true, 20, 9, false, false},
    {"FourBits", 4, false, false, false, 30, 11, false, false},
    {"EndsInsideAFrame", 8, false, false, false, 10, 13, true, false},
    {"WordsBeforeTheFirstFrame", 8, false, false, false, 10, 17, false, true},
};

class SPIAgainstSigrok : public ::testing::TestWithParam<SigrokCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(RegisterSPIModule()); }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }
};

TEST_P(SPIAgainstSigrok, LanesAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const SigrokCase &c = GetParam();
    SPIStream s;
    s.bits = c.bits;
    s.lsbFirst = c.lsb;
    s.csActiveHigh = c.csHigh;
    s.fallingEdge = c.falling;
    // These two words lie outside s.frames, which is what the word count below adds up, so neither
    // decoder may report them.
    if (c.wordsBefore)
        s.before = {{0x11, 0x22}, {0x33, 0x44}};
    // Nine words in one frame with different values on the two lanes, so swapped lanes or a lost
    // word show up.
    s.Add({{0x12, 0x34}, {0x56, 0x78}, {0x9A, 0xBC}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}});
    // back() is the frame just added, so this must run before Fill appends more. With 4 bits the
    // mask is 0xF and 0x9A becomes 0xA; with 8 bits nothing changes.
    for (Word &w : s.frames.back().words) {
        w.sdi &= uint8_t((1u << c.bits) - 1);
        w.sdo &= uint8_t((1u << c.bits) - 1);
    }
    s.Fill(c.frames, c.seed);
    // Set after Fill, so that it is the final frame of the capture that stays open.
    if (c.lastOpen)
        s.frames.back().closed = false;
    const std::vector<uint8_t> trace = s.LogicTrace();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("spi.raw"));
    {
        // The inner scope closes the file, which flushes it to disk before sigrok-cli opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(trace.data()), qint64(trace.size())), qint64(trace.size()));
    }
    // The channel numbers are the positions of CLK, CS, SDI and SDO in the trace. With cpha 0 data
    // is sampled on the first edge away from the idle level, so cpol 1 gives the falling edge and
    // cpol 0 the rising one.
    const QString decoder = QStringLiteral("spi:clk=0:cs=1:mosi=2:miso=3:wordsize=%1:bitorder=%2:cs_polarity=%3:cpol=%4:cpha=0")
                                .arg(c.bits)
                                .arg(c.lsb ? QStringLiteral("lsb-first") : QStringLiteral("msb-first"))
                                .arg(c.csHigh ? QStringLiteral("active-high") : QStringLiteral("active-low"))
                                .arg(c.falling ? 1 : 0);
    std::vector<uint64_t> ours[2];
    moduleLanes(s, ours);
    // Indexed by lane as in moduleLanes: SDI is compared with MOSI and SDO with MISO.
    const char *const annotations[2] = {"spi=mosi-data", "spi=miso-data"};
    for (int lane = 0; lane < 2; ++lane) {
        // sigrok runs once for each lane, because each run is asked for a single annotation.
        const SigrokResult result =
            RunSigrokDecoder(SigrokRawInput(path, 1000000), decoder, QString::fromLatin1(annotations[lane]));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        std::vector<uint64_t> theirs;
        for (const auto &v : SigrokHexValues(result))
            theirs.push_back(v.first);
        // The stream's own word count checks sigrok's side first, so two equally incomplete lists
        // cannot pass as agreement.
        size_t words = 0;
        for (const spitest::Frame &f : s.frames)
            words += f.words.size();
        EXPECT_EQ(theirs.size(), words) << lane;
        // Below 8 bits LSB first the module shows the reversed byte; none of the cases has both.
        EXPECT_EQ(ours[lane], theirs) << "lane " << lane;
    }
}

// The case name replaces gtest's running index in the test name.
INSTANTIATE_TEST_SUITE_P(Cases, SPIAgainstSigrok, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });

} // namespace spisigroktest
