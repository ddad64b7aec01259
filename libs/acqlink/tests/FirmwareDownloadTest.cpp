// Firmware modes: which image reaches the instrument for a selection (rate remaps, family-0
// normalisation, unique-id remaps of some models), deferred downloads, and the unique-id check.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/acqlink/StandInPack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using sim::SimAnalyser;

namespace {

std::vector<uint8_t> padded(uint32_t uid)
{
    const standin::Mode *m = standin::find(uid);
    if (!m)
        return {};
    auto img = standin::image(*m);
    img.resize((img.size() / 512 + 1) * 512, 0);
    return img;
}

bool startsWith(const std::vector<uint8_t> &got, const std::vector<uint8_t> &want)
{
    return !want.empty() && got.size() >= want.size() && std::equal(want.begin(), want.end(), got.begin());
}

// Whether a file is mapped into this process (a loaded library).
bool mapped(const std::string &path)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0)
            return true;
    return false;
}

struct Firmware : ::testing::Test
{
    std::shared_ptr<SimAnalyser> connect(uint32_t model, int32_t family, bool la = false)
    {
        SimAnalyser::Config c;
        c.modelId = model;
        c.serial = "FW-" + std::to_string(model);
        auto dev = bench.plug(c);
        EXPECT_TRUE(lib.loaded());
        EXPECT_EQ(lib.paInit(), 1);
        EXPECT_EQ(lib.paDevQueryCnt(), 1);
        EXPECT_EQ(la ? lib.paConnectDevLA(0, 0, family) : lib.paConnectDev(0, 0, family), 1);
        return dev;
    }

    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
};

constexpr uint64_t MHz = 1000000;

} // namespace

TEST_F(Firmware, ModelWithExtendedIdsLoadsRemappedImages)
{
    auto dev = connect(270, 2);
    EXPECT_EQ(dev->configImage(), padded(0x220012C));   // first mode 300 under the model's id group
    ASSERT_EQ(lib.paSelectProtocolEx(0, 610, 500 * MHz, 0), 1);
    EXPECT_EQ(dev->configImage(), padded(0x2200265));   // 610 at 500 MHz is 613
    const int loads = dev->configLoads();
    ASSERT_EQ(lib.paSelectProtocolEx(0, 610, 500 * MHz, 0), 1);
    EXPECT_EQ(dev->configLoads(), loads);               // the same mode again: no download
}

TEST_F(Firmware, RateRemapsOfSmallIds)
{
    auto dev = connect(200, 1);
    EXPECT_EQ(dev->configImage(), padded(300));
    struct Case
    {
        uint64_t rate;
        uint8_t option;
        bool channelOption;
        uint32_t loaded;
    };
    const Case cases[] = {{2000 * MHz, 1, false, 615}, {123 * MHz, 0, false, 610}, {1000 * MHz, 0, true, 7612},
                          {1000 * MHz, 0, false, 612}};
    for (const Case &c : cases) {
        const uint8_t ok = c.channelOption ? lib.paSelectProtocolOC(0, 610, c.rate, c.option, 1)
                                           : lib.paSelectProtocolEx(0, 610, c.rate, c.option);
        ASSERT_EQ(ok, 1) << c.loaded;
        EXPECT_EQ(dev->configImage(), padded(c.loaded)) << c.loaded;
    }
}

TEST_F(Firmware, FamilyZeroModelsFrom130UseTheirBase)
{
    auto dev = connect(133, 0);   // models 130-139
    EXPECT_TRUE(startsWith(dev->configImage(), padded(0x120041A)));   // first mode, streamed path
    ASSERT_EQ(lib.paSelectProtocol(0, 3), 1);
    EXPECT_TRUE(startsWith(dev->configImage(), padded(0x1200096)));
}

TEST_F(Firmware, DeferredDownloads)
{
    auto dev = connect(200, 1);
    EXPECT_EQ(lib.paEnableDL_FW(1), 0);   // enabled already
    EXPECT_EQ(lib.paEnableDL_FW(0), 1);
    const int loads = dev->configLoads();
    ASSERT_EQ(lib.paSelectProtocol(0, 613), 1);
    EXPECT_EQ(dev->configLoads(), loads);
    ASSERT_EQ(lib.paEnableDL_FW(1), 1);
    EXPECT_EQ(dev->configImage(), padded(613));
}

TEST(FirmwareSwitch, EnableBeforeAnySelectionFails)
{
    SimBench bench;
    AcqlinkLibrary lib(AcqlinkLibrary::Store::StandIn);
    ASSERT_EQ(lib.paInit(), 1);
    EXPECT_EQ(lib.paEnableDL_FW(0), 1);
    EXPECT_EQ(lib.paEnableDL_FW(1), 0);   // nothing selected yet: stays disabled
    EXPECT_EQ(lib.paEnableDL_FW(1), 0);
}

// The box tells of a missing mode once: a host that asks for it again and again (a repeating
// measurement, every start) meets a quiet failure, never a stream of boxes.
TEST_F(Firmware, UnknownModeIsReportedToTheHostOnce)
{
    connect(200, 1);
    EXPECT_EQ(lib.paSelectProtocol(0, 999), 0);
    ASSERT_EQ(bench.messages.size(), 1u);
    EXPECT_EQ(bench.messages[0], "dwNewUniqueID Err: UID=999");
    for (int again = 0; again < 5; ++again)
        EXPECT_EQ(lib.paSelectProtocol(0, 999), 0);
    EXPECT_EQ(bench.messages.size(), 1u);
    EXPECT_EQ(lib.paSelectProtocol(0, 998), 0);
    ASSERT_EQ(bench.messages.size(), 2u);
    EXPECT_EQ(bench.messages[1], "dwNewUniqueID Err: UID=998");
    // A mode the pack holds still loads.
    EXPECT_EQ(lib.paSelectProtocol(0, 613), 1);
    EXPECT_EQ(bench.messages.size(), 2u);
}

TEST_F(Firmware, CheckIdAnswersFromTheOpenPack)
{
    EXPECT_EQ(lib.CheckID(613), 1);   // no device: the default pack is opened for the answer
    EXPECT_EQ(lib.CheckID(4242), 0);
    connect(200, 1);                   // the family's client now holds the store with a pack open
    EXPECT_EQ(lib.CheckID(613), 1);
    EXPECT_EQ(lib.CheckID(4242), 0);
}

TEST(FirmwareStore, WithoutTheStoreNothingDownloads)
{
    SimBench bench;
    SimAnalyser::Config c;
    c.modelId = 200;
    auto dev = bench.plug(c);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::None);
    ASSERT_EQ(lib.paInit(), 1);
    EXPECT_EQ(lib.paDevQueryCnt(), 1);
    EXPECT_EQ(lib.CheckID(300), 0);
    EXPECT_EQ(lib.paConnectDev(0, 0, 1), 0);   // no mode to load: refused
    EXPECT_FALSE(dev->configured());
}

TEST_F(Firmware, DemoModelLoadsDemoData)
{
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paConnectDev(3, -1, 0), 1);
    EXPECT_EQ(lib.paIsConnectDev(3), 0);
    EXPECT_EQ(lib.paSetDemoModel(3, 100, 0), 1);   // family default 200 with its demo data
    EXPECT_EQ(lib.paSetDemoModel(3, 4242, 0), 0);
}

TEST(FirmwareRetry, FailedLoadIsRetriedAfterARescan)
{
    SimBench bench;
    SimAnalyser::Config c;
    c.modelId = 200;
    auto dev = bench.plug(c);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::StandIn);
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paDevQueryCnt(), 1);
    dev->refuseConfigurations(2);   // both direct tries of the first load fail
    ASSERT_EQ(lib.paConnectDev(0, 0, 1), 1);
    EXPECT_TRUE(dev->configured());
    EXPECT_GE(dev->deviceResets(), 1);   // released before the rescan
    EXPECT_EQ(dev->configImage(), padded(300));
    EXPECT_EQ(lib.paIsConnectDev(0), 0);
}

TEST(FirmwareRetry, LoadFailingAfterTheRescanRefusesTheDevice)
{
    SimBench bench;
    SimAnalyser::Config c;
    c.modelId = 200;
    auto dev = bench.plug(c);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::StandIn);
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paDevQueryCnt(), 1);
    dev->refuseConfigurations(4);
    EXPECT_EQ(lib.paConnectDev(0, 0, 1), 0);
    EXPECT_EQ(lib.paIsConnectDev(0), -1);

    // The store client the refused device opened goes with paClose, as it does after the last
    // connected device: nothing of the store stays loaded.
    const std::string store = lib.folder() + "/libfwstore.so";
    ASSERT_TRUE(mapped(store)) << "the refused load went through the store";
    lib.paClose();
    EXPECT_FALSE(mapped(store));
}

TEST_F(Firmware, ChannelOptionVariantPassesThePostDownloadCheck)
{
    auto dev = connect(313, 3, true);
    ASSERT_EQ(lib.paSelectProtocol(0, 8300), 1);
    EXPECT_EQ(dev->configImage(), padded(8300));
    auto lock = dev->captureLock();
    const auto &runs = dev->capture().runBlocks;
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back()[21], 0x02);   // status-block requests
    ASSERT_GE(dev->capture().parameterBlock.size(), 48u);
    EXPECT_EQ(dev->capture().parameterBlock[46], 0x81);
}

TEST_F(Firmware, FailedPostDownloadCheckRepeatsTheLoad)
{
    auto dev = connect(313, 3, true);
    {
        auto lock = dev->captureLock();
        dev->capture().setCheckWord(0x600);   // bit 10 set: the configuration did not check out
    }
    const int loads = dev->configLoads();
    lib.paSelectProtocol(0, 8300);
    EXPECT_EQ(dev->configLoads() - loads, 5);
}
