// The generator exports against the simulated analyser: finding it by its identity text, the
// firmware file, the blocks on the wire and the row-1 register writes; USB suspend and the
// throughput probe.
#include "libs/acqlink/datagen/DataGenBlocks.h"
#include "sim/analyser/SimIdentity.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

using sim::SimAnalyser;
using sim::SimTransfer;

namespace {

// Runs the test in a working folder of its own (the generator firmware is read from it).
struct InFolder
{
    InFolder()
    {
        char buf[4096];
        old = getcwd(buf, sizeof buf) ? buf : "/";
        chdir(dir.path().toLocal8Bit().constData());
    }
    ~InFolder() { chdir(old.c_str()); }
    void file(const char *name, const std::vector<uint8_t> &bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    QTemporaryDir dir;
    std::string old;
};

std::vector<uint8_t> image(size_t n)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(i * 3 + 1);
    return v;
}

struct Generator : ::testing::Test
{
    std::shared_ptr<SimAnalyser> plug(const std::string &identity)
    {
        SimAnalyser::Config c;
        c.serial = identity;
        return bench.plug(c);
    }
    SimBench bench;
    InFolder folder;
    AcqlinkLibrary lib;
};

} // namespace

TEST_F(Generator, WithoutInitEverythingFails)
{
    int32_t count = 0;
    EXPECT_EQ(lib.dgFindDev(&count), -1);
    ASSERT_EQ(bench.messages.size(), 1u);
    EXPECT_EQ(bench.messages[0], "Error: dgFindDev fail");
    EXPECT_EQ(lib.dgSendParam(1000, 0, 0), 0);
    EXPECT_EQ(lib.dgRun(), 0);
    EXPECT_EQ(lib.dgStop(), 0);
    EXPECT_EQ(lib.dgClose(), 0);
}

TEST_F(Generator, FoundLoadedAndDriven)
{
    auto other = plug("SIM-0001");
    auto dev = plug("DGSource#2");
    folder.file("RQT-2-DataGen.bin", image(3000));
    ASSERT_EQ(lib.dgInit(), 1);
    int32_t count = 0;
    const int32_t index = lib.dgFindDev(&count);
    EXPECT_EQ(count, 2);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(dev->configured());
    EXPECT_FALSE(other->configured());
    std::vector<uint8_t> padded = image(3000);
    padded.resize(3072, 0);
    EXPECT_EQ(dev->configImage(), padded);

    dev->clearTransfers();
    ASSERT_EQ(lib.dgSendParam(100000000, 3300, 1), 1);
    auto blocks = dev->commandBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    const uint32_t cal[4] = {0x11111111, 0x22220000, 0, 0};   // the simulated record's words
    const auto expected = acqlink::dgParamBlock(cal, 0, true, 136);
    EXPECT_TRUE(std::equal(expected.begin() + 40, expected.end(), blocks[0].begin() + 40));
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 24, blocks[0].begin()));
    // Row 1: the two bytes 0 and the code into registers 88 and 90 of each port group.
    for (uint8_t port = 0; port < 4; ++port)
        for (uint8_t reg : {88, 90})
            EXPECT_EQ(dev->registerValue(port, reg), (std::vector<uint8_t>{0, 136})) << int(port) << " " << int(reg);

    std::vector<uint8_t> pattern = image(10000);
    ASSERT_EQ(lib.dgSendPattern(pattern.data(), 10000), 1);
    const auto bulk = transfersOf(*dev, SimTransfer::BulkOut);
    ASSERT_FALSE(bulk.empty());
    std::vector<uint8_t> sent;
    for (const auto &t : bulk)
        if (t.data.size() > 1024 || (!sent.empty() && sent.size() < 10240))
            sent.insert(sent.end(), t.data.begin(), t.data.end());
    EXPECT_EQ(sent, acqlink::dgPatternBlock(pattern.data(), 10000));

    ASSERT_EQ(lib.dgRun(), 1);
    ASSERT_EQ(lib.dgStop(), 1);
    blocks = dev->commandBlocks();
    ASSERT_GE(blocks.size(), 2u);
    EXPECT_EQ(blocks[blocks.size() - 2], acqlink::dgCommandBlock(3));
    EXPECT_EQ(blocks.back(), acqlink::dgCommandBlock(5));
    EXPECT_EQ(lib.dgClose(), 1);
}

TEST_F(Generator, UnknownSourceTextIsRefused)
{
    plug("DGSource#9");
    ASSERT_EQ(lib.dgInit(), 1);
    int32_t count = 0;
    EXPECT_EQ(lib.dgFindDev(&count), -1);
    ASSERT_EQ(bench.messages.size(), 1u);
    EXPECT_EQ(bench.messages[0], "Error: 錯誤的 DG 序號, 請重燒序號");
}

TEST_F(Generator, MissingFirmwareFileIsReported)
{
    plug("DGSource#1");
    ASSERT_EQ(lib.dgInit(), 1);
    int32_t count = 0;
    EXPECT_EQ(lib.dgFindDev(&count), -1);
    ASSERT_EQ(bench.messages.size(), 1u);
    EXPECT_EQ(bench.messages[0], "Error: Not Found DG F/W file");
}

TEST_F(Generator, NoGeneratorGivesMinusOne)
{
    plug("SIM-0001");
    ASSERT_EQ(lib.dgInit(), 1);
    int32_t count = 0;
    EXPECT_EQ(lib.dgFindDev(&count), -1);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(bench.messages.empty());
}

TEST_F(Generator, SelectWritesNoCalibrationAfterAFailedRead)
{
    auto dev = plug("DGSource#2");
    folder.file("RQT-2-DataGen.bin", image(3000));
    ASSERT_EQ(lib.dgInit(), 1);
    int32_t count = 0;
    const int32_t index = lib.dgFindDev(&count);
    ASSERT_GE(index, 0);
    const auto before = dev->eeprom(0, 2048);
    bench.messages.clear();
    // The generator's family has no auxiliary read in the store: the words cannot be read.
    lib.dgSelectDev(index);
    EXPECT_EQ(dev->eeprom(0, 2048), before);
    ASSERT_EQ(bench.messages.size(), 1u);
    EXPECT_EQ(bench.messages[0], "Error: Not Found WZK-DataGen.bin #2");
}

TEST_F(Generator, EnableWritesModelAndIdentityOfAnotherInstrument)
{
    auto dev = plug("DGSource#2");
    auto other = plug("SIM-0001");
    folder.file("RQT-2-DataGen.bin", image(3000));
    ASSERT_EQ(lib.dgInit(), 1);
    int32_t count = 0;
    const int32_t index = lib.dgFindDev(&count);
    ASSERT_GE(index, 0);
    EXPECT_EQ(lib.dgEnableDev(index, 250, "X"), 0);   // never the generator itself
    const int32_t target = index == 0 ? 1 : 0;
    ASSERT_EQ(lib.dgEnableDev(target, 205, "NEW-SERIAL-0042"), 1);
    // Read back from the instrument's EEPROM: record and both sealed copies.
    SimAnalyser &written = target == 0 ? *dev : *other;
    SimAnalyser &untouched = target == 0 ? *other : *dev;
    const auto bytes = written.eeprom(written.identityAddress(), sizeof(PA_EEP_IDENTITY));
    PA_EEP_IDENTITY rec;
    std::memcpy(&rec, bytes.data(), sizeof rec);
    ASSERT_EQ(rec.storage, 0u);
    EXPECT_EQ(rec.modelId, 205u);
    EXPECT_STREQ(rec.identity, "NEW-SERIAL-0042");
    for (const PA_EEP_COPY &copy : rec.copy) {
        EXPECT_EQ(copy.modelId, 205u);
        EXPECT_EQ(std::string(copy.identity, 15), "NEW-SERIAL-0042");
        EXPECT_TRUE(sim::copyValid(copy));
    }
    const auto other_bytes = untouched.eeprom(untouched.identityAddress(), sizeof(PA_EEP_IDENTITY));
    PA_EEP_IDENTITY unchanged;
    std::memcpy(&unchanged, other_bytes.data(), sizeof unchanged);
    EXPECT_EQ(unchanged.modelId, 300u);
}

TEST(MasterEnd, ConfigurationNotLoadedByTheInstrumentGivesFalse)
{
    SimBench bench;
    SimAnalyser::Config c;
    auto dev = bench.plug(c);
    AcqlinkLibrary lib;
    EXPECT_EQ(lib.SetFPGAMasterEnd(), 0);   // no list yet
    ASSERT_EQ(lib.DevFind(), 1);
    dev->clearTransfers();
    // The instrument has loaded nothing by itself: the reply keeps "NO".
    EXPECT_EQ(lib.SetFPGAMasterEnd(), 0);
    EXPECT_EQ(transfersOf(*dev, SimTransfer::ControlIn, 0xB6).size(), 1u);
    EXPECT_EQ(transfersOf(*dev, SimTransfer::ControlIn, 0xB9).size(), 0u);
}

TEST(Suspend, BeforeInitSendsNothing)
{
    SimBench bench;
    SimAnalyser::Config c;
    auto dev = bench.plug(c);
    AcqlinkLibrary lib;
    EXPECT_EQ(lib.paSetUSBSuspend(), 1);
    EXPECT_TRUE(transfersOf(*dev, SimTransfer::ControlOut, 0xC3).empty());
}

TEST(Suspend, EveryEntryGetsC3ForAConnectedDevice)
{
    SimBench bench;
    SimAnalyser::Config c;
    c.modelId = 200;
    auto one = bench.plug(c);
    c.serial = "SIM-0002";
    auto two = bench.plug(c);
    AcqlinkLibrary lib;
    ASSERT_EQ(lib.paInit(), 1);
    EXPECT_EQ(lib.paSetUSBSuspend(), 1);   // no slot holds a real device yet
    EXPECT_TRUE(transfersOf(*one, SimTransfer::ControlOut, 0xC3).empty());
    ASSERT_EQ(lib.paConnectDev(0, 0, 1), 1);
    EXPECT_EQ(lib.paSetUSBSuspend(), 1);
    const auto a = transfersOf(*one, SimTransfer::ControlOut, 0xC3);
    const auto b = transfersOf(*two, SimTransfer::ControlOut, 0xC3);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].data, std::vector<uint8_t>(8, 0));
}

TEST(Probe, LargestWorkingTransfer)
{
    SimBench bench;
    SimAnalyser::Config c;
    c.modelId = 200;
    c.speed = jxusb::Speed::High;
    auto dev = bench.plug(c);
    AcqlinkLibrary lib;
    ASSERT_EQ(lib.paInit(), 1);
    int32_t record[3] = {0, 0, 0};
    EXPECT_EQ(lib.paSystemInfo(0, record), 0);   // empty slot
    ASSERT_EQ(lib.paConnectDev(0, 0, 1), 1);
    EXPECT_EQ(lib.paSystemInfo(0, record), -1);   // nothing arrives: the first size fails
    EXPECT_EQ(record[1], 2);
}

TEST(Probe, StopsAtTheFirstFailingSize)
{
    SimBench bench;
    SimAnalyser::Config c;
    c.modelId = 200;
    c.speed = jxusb::Speed::High;
    auto dev = bench.plug(c);
    AcqlinkLibrary lib;
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paConnectDev(0, 0, 1), 1);
    // Enough for 8 + 16 + 32 + 64 + 128 + 164 + 180 KB; the 256 KB transfer then fails.
    dev->queueBulkIn(std::vector<uint8_t>((8 + 16 + 32 + 64 + 128 + 164 + 180) * 1024, 0x5A));
    int32_t record[3] = {0, 0, 0};
    EXPECT_EQ(lib.paSystemInfo(0, record), 180);
    EXPECT_EQ(record[2], 180);
    EXPECT_GE(dev->deviceResets(), 1);   // the failed size drains and resets the instrument
}
