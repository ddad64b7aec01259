// The identity record: protected copies on reading, sealed writes, record-level access and the
// calibration reads.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include "sim/analyser/SimIdentity.h"

#include <gtest/gtest.h>

#include <cstring>

using sim::SimAnalyser;
using sim::SimTransfer;

namespace {

PA_EEP_IDENTITY recordOf(const SimAnalyser &dev)
{
    PA_EEP_IDENTITY r;
    const auto bytes = dev.eeprom(dev.identityAddress(), sizeof r);
    std::memcpy(&r, bytes.data(), sizeof r);
    return r;
}

void putRecord(SimAnalyser &dev, const PA_EEP_IDENTITY &r)
{
    dev.writeEeprom(dev.identityAddress(), sim::identityBytes(r));
}

struct Records : ::testing::Test
{
    void SetUp() override
    {
        SimAnalyser::Config c;
        c.modelId = 100;
        c.serial = "REC-1";
        dev = bench.plug(c);
        ASSERT_TRUE(lib.loaded());
    }
    uint32_t modelSeen()
    {
        EXPECT_EQ(lib.paInit(), 1);
        uint32_t model = 0;
        EXPECT_EQ(lib.paDevGetModelInfo(0, 18, &model, 0), 1);
        return model;
    }

    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    std::shared_ptr<SimAnalyser> dev;
};

} // namespace

TEST_F(Records, DamagedCopyZeroTakesCopyOne)
{
    PA_EEP_IDENTITY r = recordOf(*dev);
    r.modelId = 999;          // the record's own field is stale
    r.copy[0].tag = 0;        // copy 0 damaged
    putRecord(*dev, r);
    EXPECT_EQ(modelSeen(), 100u);
    EXPECT_EQ(recordOf(*dev).copy[0].tag, 0);   // repaired in memory only
}

TEST_F(Records, CopyWithZeroWordIsPassedOver)
{
    PA_EEP_IDENTITY r = recordOf(*dev);
    r.copy[0].calA = 0;
    r.copy[0].modelId = 101;
    sim::sealCopy(r.copy[0]);
    r.modelId = 999;
    putRecord(*dev, r);
    EXPECT_EQ(modelSeen(), 100u);
}

TEST_F(Records, WritingCalibrationWordsSealsBothCopies)
{
    ASSERT_EQ(lib.DevFind(), 1);
    ASSERT_EQ(lib.DevSelect(0), 1);
    uint32_t words[4] = {0xA1A2A3A4, 0xB1B2B3B4, ACQLINK_EEP_CAL_MARK, ACQLINK_EEP_CAL_MARK};
    ASSERT_EQ(lib.RWCtrlB(3, words, 16, 1), 1);
    const PA_EEP_IDENTITY r = recordOf(*dev);
    EXPECT_EQ(r.magic, ACQLINK_EEP_MAGIC);
    EXPECT_EQ(r.calA, words[0]);
    EXPECT_EQ(r.calD, words[3]);
    for (const auto &c : r.copy) {
        EXPECT_EQ(c.calA, words[0]);
        EXPECT_EQ(c.calB, words[1]);
        EXPECT_TRUE(sim::copyValid(c));
    }
    uint32_t back[4] = {};
    ASSERT_EQ(lib.RWCtrlB(3, back, 16, 0), 1);
    EXPECT_EQ(0, std::memcmp(back, words, 16));
    uint32_t model = 0;
    ASSERT_EQ(lib.RWCtrlB(1, &model, 4, 0), 1);
    EXPECT_EQ(model, 100u);
}

TEST_F(Records, KindBlockRoundTrip)
{
    ASSERT_EQ(lib.DevFind(), 1);
    uint8_t block[31], back[31] = {};
    for (int i = 0; i < 31; ++i)
        block[i] = static_cast<uint8_t>(i * 9 + 1);
    ASSERT_EQ(lib.RWCtrlB(5, block, 31, 1), 1);
    ASSERT_EQ(lib.RWCtrlB(5, back, 31, 0), 1);
    EXPECT_EQ(0, std::memcmp(block, back, 31));
    uint8_t other[31] = {};
    ASSERT_EQ(lib.RWCtrlB(6, other, 31, 0), 1);   // kind 35 is not stored: unchanged
    EXPECT_EQ(other[0], 0);
    EXPECT_EQ(recordOf(*dev).portData[0], 19);
}

TEST_F(Records, AnalogCalibrationIsReadOnce)
{
    std::vector<uint8_t> cal(512);
    for (size_t i = 0; i < cal.size(); ++i)
        cal[i] = static_cast<uint8_t>(i ^ 0x5A);
    dev->writeEeprom(0x8000000, cal);
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paConnectDev(0, 0, 0), 1);
    std::vector<uint8_t> small(400, 0xEE);
    EXPECT_EQ(lib.laReadEEPAnalogCabInfo(0, small.data(), 400), 0);
    EXPECT_EQ(small[0], 0xEE);
    std::vector<uint8_t> a(512), b(512);
    ASSERT_EQ(lib.laReadEEPAnalogCabInfo(0, a.data(), 512), 1);
    ASSERT_EQ(lib.laReadEEPAnalogCabInfo(0, b.data(), 512), 1);
    EXPECT_EQ(a, cal);
    EXPECT_EQ(b, cal);
    int reads = 0;
    for (const auto &t : transfersOf(*dev, SimTransfer::ControlIn, 0xB3))
        reads += t.index == 0x0800;
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(lib.laReadEEPAnalogCabInfo(33, a.data(), 512), 0);
}

TEST_F(Records, StackedCalibrationAreaIsReadWhole)
{
    std::vector<uint8_t> area(6144);
    for (size_t i = 0; i < area.size(); ++i)
        area[i] = static_cast<uint8_t>(i * 3);
    dev->writeEeprom(4096, area);
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paConnectDev(0, 0, 0), 1);
    std::vector<uint8_t> got(6144);
    EXPECT_EQ(lib.laReadEEPZD5TCabInfo(0, got.data(), 6000), 0);
    ASSERT_EQ(lib.laReadEEPZD5TCabInfo(0, got.data(), 6144), 1);
    EXPECT_EQ(got, area);
}

TEST_F(Records, AuxiliaryReadWritesTheCalibrationWords)
{
    ASSERT_EQ(lib.DevFind(), 1);
    std::vector<uint8_t> reply(72, 0);
    reply[3] = 0x80;   // the words start at the first group whose fourth byte has its top bit
    const uint8_t a[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    const uint8_t b[8] = {0x22, 0x22, 0x22, 0x22, 1, 2, 3, 4};
    for (int i = 0; i < 8; ++i) {
        reply[static_cast<size_t>(4 * i)] = a[i];
        reply[static_cast<size_t>(32 + 4 * i)] = b[i];
    }
    reply[3] = 0x80;
    dev->queueBulkIn(reply);
    uint8_t unused[16] = {};
    ASSERT_EQ(lib.RWCtrlB(4, unused, 16, 1), 1);
    const PA_EEP_IDENTITY r = recordOf(*dev);
    EXPECT_EQ(r.calA, 0x44332211u);
    EXPECT_EQ(r.calB, 0x88776655u);
    EXPECT_EQ(r.calC, ACQLINK_EEP_CAL_MARK);
    EXPECT_EQ(r.calD, 0x04030201u);
    EXPECT_EQ(r.copy[1].calA, 0x44332211u);
    EXPECT_TRUE(sim::copyValid(r.copy[1]));
    EXPECT_GE(bench.clock.sleptMs(), 1000u);
}

TEST_F(Records, AuxiliaryReadWithoutMarkerGivesUpAndKeepsTheRecord)
{
    ASSERT_EQ(lib.DevFind(), 1);
    const PA_EEP_IDENTITY before = recordOf(*dev);
    uint8_t unused[16] = {};
    EXPECT_EQ(lib.RWCtrlB(4, unused, 16, 1), 0);   // the instrument never answers: bounded retries
    const PA_EEP_IDENTITY after = recordOf(*dev);
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before));
}
