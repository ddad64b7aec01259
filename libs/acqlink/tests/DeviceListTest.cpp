// The device list: instruments in their boot loader get their start-up image and come back as
// analysers; both are listed, connected and identified from their EEPROM records.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/acqlink/StandInPack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using sim::SimAnalyser;

namespace {

SimAnalyser::Config analyser(uint32_t model, const char *serial)
{
    SimAnalyser::Config c;
    c.modelId = model;
    c.serial = serial;
    return c;
}

SimAnalyser::Config bootLoader(uint32_t model, const char *serial)
{
    SimAnalyser::Config c = analyser(model, serial);
    c.bootLoader = true;
    c.bootVendorIds = true;
    return c;
}

// The pieces a boot loader receives for a controller image: at most 2048 bytes per request.
std::map<uint32_t, std::vector<uint8_t>> expectedPieces(const std::vector<uint8_t> &image)
{
    std::map<uint32_t, std::vector<uint8_t>> pieces;
    size_t pos = 4;
    for (;;) {
        uint32_t words, address;
        std::memcpy(&words, &image[pos], 4);
        std::memcpy(&address, &image[pos + 4], 4);
        pos += 8;
        if (words == 0)
            return pieces;
        for (size_t off = 0; off < words * 4u; off += 2048) {
            const size_t n = std::min<size_t>(2048, words * 4u - off);
            pieces[address + static_cast<uint32_t>(off)].assign(image.begin() + static_cast<long>(pos + off),
                                                                 image.begin() + static_cast<long>(pos + off + n));
        }
        pos += words * 4u;
    }
}

} // namespace

TEST(DeviceList, BootLoaderInstrumentIsStartedAndBothAreListedAndConnected)
{
    SimBench bench;
    auto ready = bench.plug(analyser(100, "PA100-0001"));
    auto boot = bench.plug(bootLoader(101, "PA101-0002"));
    AcqlinkLibrary lib(AcqlinkLibrary::Store::StandIn);
    ASSERT_TRUE(lib.loaded());
    ASSERT_EQ(lib.paInit(), 1);

    EXPECT_EQ(lib.paDevQueryCnt(), 2);
    EXPECT_FALSE(boot->inBootLoader());
    EXPECT_EQ(boot->vid(), ACQLINK_VENDOR_ID);
    EXPECT_EQ(boot->bootEntry(), standin::kStartupEntry);
    EXPECT_EQ(boot->bootSections(), expectedPieces(standin::startupImage(12)));
    EXPECT_TRUE(ready->bootSections().empty());

    // Identity from each instrument's record, before connection.
    std::map<uint32_t, std::string> seen;
    for (int i = 0; i < 2; ++i) {
        uint32_t model = 0;
        char ident[32] = {};
        ASSERT_EQ(lib.paDevGetModelInfo(i, 18, &model, 0), 1);
        ASSERT_EQ(lib.paDevGetModelInfo(i, 4, ident, 0), 1);
        seen[model] = ident;
    }
    EXPECT_EQ(seen, (std::map<uint32_t, std::string>{{100, "PA100-0001"}, {101, "PA101-0002"}}));
    uint32_t model = 0;
    EXPECT_EQ(lib.paDevGetModelInfo(5, 18, &model, 0), 0);   // no such entry

    ASSERT_EQ(lib.paConnectDev(0, 0, 0), 1);
    ASSERT_EQ(lib.paConnectDev(1, 1, 0), 1);
    EXPECT_EQ(lib.paConnectDev(1, 1, 0), 0);   // occupied
    EXPECT_EQ(lib.paIsConnectDev(0), 0);
    EXPECT_EQ(lib.paIsConnectDev(1), 0);
    EXPECT_EQ(lib.paIsConnectDev(2), -1);
    EXPECT_EQ(lib.paIsDevUsed(1), 1);
    EXPECT_EQ(lib.paIsDevUsed(2), 0);
    // Each instrument received its first firmware.
    const auto first = standin::image(*standin::find(0x110041A));
    EXPECT_TRUE(ready->configured());
    EXPECT_TRUE(boot->configured());
    ASSERT_GE(ready->configImage().size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), ready->configImage().begin()));

    EXPECT_EQ(lib.paDisConnectDev(1, 1), 1);
    EXPECT_EQ(lib.paIsConnectDev(1), -1);
    EXPECT_GE(boot->deviceResets(), 1);
}

TEST(DeviceList, NinthAnalyserIsNotListed)
{
    SimBench bench;
    for (int i = 0; i < 9; ++i)
        bench.plug(analyser(100, "PA"));
    AcqlinkLibrary lib(AcqlinkLibrary::Store::StandIn);
    ASSERT_EQ(lib.paInit(), 1);
    EXPECT_EQ(lib.paDevQueryCnt(), 8);
}

TEST(DeviceList, NoStartupImageMeansNoDevices)
{
    SimBench bench;
    bench.plug(analyser(100, "PA"));
    auto boot = bench.plug(bootLoader(100, "PB"));
    AcqlinkLibrary lib(AcqlinkLibrary::Store::None);   // no firmware store at all
    ASSERT_EQ(lib.paInit(), 1);
    EXPECT_EQ(lib.paDevQueryCnt(), 0);
    EXPECT_TRUE(boot->inBootLoader());
    EXPECT_EQ(lib.GetDevID(0), -1);
}

TEST(DeviceList, BadIdentityRecordGetsPortReset)
{
    SimBench bench;
    auto dev = bench.plug(analyser(100, "PA"));
    dev->writeEeprom(1024 + 124, std::vector<uint8_t>(32, 0));   // copy 0 of the rescan copy destroyed
    AcqlinkLibrary lib(AcqlinkLibrary::Store::StandIn);
    ASSERT_EQ(lib.paInit(), 1);
    EXPECT_EQ(lib.paDevQueryCnt(), 1);
    EXPECT_EQ(dev->portResets(), 1);
}

TEST(DeviceList, UnpluggedInstrumentReportsGone)
{
    SimBench bench;
    bench.plug(analyser(200, "GONE"));
    AcqlinkLibrary lib(AcqlinkLibrary::Store::StandIn);
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paConnectDev(0, 0, 1), 1);
    EXPECT_EQ(lib.paIsConnectDev(0), 0);
    bench.registry.unplug("sim:01");
    EXPECT_EQ(lib.paIsConnectDev(0), -4);
    EXPECT_EQ(lib.paDisConnectDev(0, 1), 1);
}

TEST(DeviceList, EntryFacts)
{
    SimBench bench;
    SimAnalyser::Config c = analyser(200, "FACTS");
    c.speed = jxusb::Speed::High;
    c.pid = 0x0200;
    bench.plug(c);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::None);
    ASSERT_EQ(lib.DevFind(), 1);
    EXPECT_EQ(lib.GetDevVID(0), ACQLINK_VENDOR_ID);
    EXPECT_EQ(lib.GetDevPID(0), 0x0200);
    EXPECT_EQ(lib.GetDevUSBType(0), 2);
    EXPECT_EQ(lib.GetDevUSBType(-1), 2);
    EXPECT_NE(lib.GetDevHandle(0), -1);
    EXPECT_EQ(lib.GetDevHandle(1), -1);
    EXPECT_EQ(lib.GetDevVID(3), 0);
    EXPECT_EQ(lib.DevSelect(1), 0);
    EXPECT_EQ(lib.GetDevSelect(), 0);
}
