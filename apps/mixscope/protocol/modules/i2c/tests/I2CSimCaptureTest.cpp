// A block of I2C capture words served by the simulated analyser in protocol mode, read through
// the run time and decoded through the session by the registered I2C module.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <cstring>
#include <vector>

using i2ctest::BusWords;

namespace i2csimtest {

TEST(I2CSimCapture, SimulatedAnalyserBlockDecodedIntoFrames)
{
    BusWords bus;
    bus.periods = 3;
    bus.Frame({0xA0, 0x01, 0x02}).Start().Bytes({0xD0, 0x75}).Restart().Bytes({0xD1, 0x68}).Stop();
    const std::vector<uint32_t> &words = bus.words;

    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    bench.plugWordMemory(words);
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paDevQueryCnt(), 1);
    ASSERT_EQ(lib.paConnectDev(0, 0, 3), 1);
    ASSERT_EQ(lib.paSelectProtocol(0, 300), 1);
    ASSERT_EQ(lib.paSetSampleRate(0, 50000000), 1);
    ASSERT_EQ(lib.laSetTrigPos(0, 1, 0, 0), 1);
    ASSERT_EQ(lib.paSendCmd(0, 1, nullptr, 0), 1);
    ASSERT_EQ(lib.paRun(0), 1);
    std::vector<uint8_t> block(1048576 * 4);
    int64_t got = 0;
    for (int tries = 0; tries < 64 && got < int64_t(block.size()); ++tries) {
        const int32_t n = lib.paRead(0, block.data() + got, int32_t(int64_t(block.size()) - got));
        if (n <= 0)
            break;
        got += n;
    }
    ASSERT_GE(got, int64_t(words.size() * 4));
    EXPECT_EQ(lib.paStop(0), 1);

    ASSERT_TRUE(RegisterI2CModule());
    PAProtocolSession session;
    ASSERT_EQ(session.Create(2240), 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    EXPECT_EQ(session.RunProtocolDecode(block.data(), got, 3), 4);
    session.RunProtocolDecode(nullptr, 0, 0);
    ASSERT_EQ(list.GetCount(), 4u);
    const struct
    {
        const char *address;
        int rw;
        uint64_t startWord;   // index of the frame's START word
    } expected[] = {{"50", 3, 0}, {"68", 3, 5}, {"68", 2, 8}};
    const uint64_t period = 20000;   // ps at the default 50 MHz
    for (int i = 0; i < 3; ++i) {
        const PAReportRecord &r = *list.GetAt(uint64_t(i) + 1);
        EXPECT_EQ(r.m_cells[1].toString(), QString::fromLatin1(expected[i].address)) << i;
        EXPECT_EQ(r.m_cells[2].toInt(), expected[i].rw) << i;
        EXPECT_EQ(r.m_u64Time, (expected[i].startWord + 1) * 3 * period) << i;
    }
    EXPECT_EQ(list.GetAt(3)->m_cells[0].toInt(), 1);   // "Repeat Start"
    PAUnregisterProtocolModule(2240);
}

} // namespace i2csimtest
