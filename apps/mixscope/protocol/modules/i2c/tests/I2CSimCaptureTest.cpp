// A block of I2C capture words served by the simulated analyser in protocol mode, read through
// the run time and decoded through the session by the registered I2C module.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "apps/mixscope/protocol/testing/ServedProtocolBlock.h"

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
    std::vector<uint8_t> block;
    int64_t got = 0;
    ASSERT_NO_FATAL_FAILURE(patest::ReadServedBlock(bench, lib, words, 50000000, block, got));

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
