// ZD5T_HW on a simulated scope through the real libusbport.so: bring-up, the FPGA image names and
// their load with the ready handshake, and register writes with a trigger table.
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/core/cUSB3.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <gtest/gtest.h>

#include <cstring>

using scopehw::RegisterImage;
using scopehw::ZD5T_HW;
using scopehw::cUSB3;
using sim::SimScope;

namespace {

// The members are declared in the order they depend on each other and are destroyed in reverse:
// hw, which holds only a raw pointer to usb, goes first, then usb, and the bench last. Keep that
// order when adding a member.
struct Rig
{
    explicit Rig(uint32_t model = 502, bool ready = true)
    {
        SimScope::Options o = ScopeBench::scope(model, "ZS-77");
        o.controller.storeMode = 1;
        o.fpgaReady = ready;
        scope = bench.plug(o);
        usb.reset(new cUSB3(9, JX_BUILD_DIR "/lib"));
        usb->GetDeviceCount();
        usb->OpenDevice(0);
        hw.reset(new ZD5T_HW(usb.get(), 0, QString()));
    }
    // The list runs over the whole life of the scope, bring-up in the Rig constructor included. A
    // test that looks at one action has to note the count first and compare only what follows.
    std::vector<uint32_t> commandCodes() const
    {
        std::vector<uint32_t> c;
        for (const auto &k : scope->commands())
            c.push_back(k.command);
        return c;
    }
    ScopeBench bench;
    std::shared_ptr<SimScope> scope;
    std::unique_ptr<cUSB3> usb;
    std::unique_ptr<ZD5T_HW> hw;
};

} // namespace

TEST(BackEndFpga, BringUpLoadsTheInitialImageAndReadsTheInstrument)
{
    Rig r;
    EXPECT_EQ(r.scope->loadedImageName(), "NR7Z8_Init");
    // Command 1 belongs to the load, and 0x40 is the ready command that ends it; a scope that
    // never becomes ready gets no second kind of command.
    EXPECT_EQ(r.commandCodes(), (std::vector<uint32_t>{1, 0x40}));
    EXPECT_TRUE(r.hw->initialImage());
    EXPECT_EQ(r.hw->idWord(0), 0x2222000011111111ull);
    EXPECT_EQ(r.hw->idWord(1), 0x2222222222222222ull);
    EXPECT_EQ(r.hw->liveImage().u64(scopehw::reg::IdWord1), 0x2222000011111111ull);
    EXPECT_DOUBLE_EQ(r.hw->boardTemperature(), 30.0);
    EXPECT_EQ(r.hw->modelCode(), 16);
    EXPECT_EQ(r.hw->calibrationState(), 0);
    // After the initial load: one write with the attenuators swapped (default 1 -> 0), then the image.
    const auto writes = r.scope->registerWrites();
    // The two writes of interest are taken from the end, so the number of writes before them may
    // change. Each half of 0x40004000 holds the value 1 in bits 14 and 15; the swapped write has 0
    // there.
    ASSERT_GE(writes.size(), 3u);
    const auto &swapped = writes[writes.size() - 2].words;
    const auto &last = writes.back().words;
    EXPECT_EQ(swapped[2], 0x00000000u);
    EXPECT_EQ(last[2], 0x40004000u);
    EXPECT_EQ(last[0] & 1u, 0u);
    EXPECT_FALSE(r.hw->IsWatchDogExpired());
    r.bench.clock.sleepMs(5000);
    EXPECT_FALSE(r.hw->IsWatchDogExpired());   // not running: silence is no fault
}

TEST(BackEndFpga, ModelCodesFromTheProductId)
{
    // The product id is fixed when the scope is plugged, so each case needs a Rig of its own.
    // Products 501 and 503 share model code 17.
    const std::pair<uint32_t, int> cases[] = {{500, 18}, {501, 17}, {503, 17}, {504, 19}, {502, 16}};
    for (const auto &c : cases) {
        Rig r(c.first);
        EXPECT_EQ(r.hw->modelCode(), c.second) << c.first;
    }
}

TEST(BackEndFpga, ImageNamesReachTheScope)
{
    struct Case
    {
        const char *what;
        int a;
        bool logic;
        int protocol;
        bool roll;
        int stack;
        const char *image;
        uint32_t ready;
    };
    // Logic or roll selects the LP names and their absence the NR ones. A stack slave gets the Std
    // image although protocol 4121 is asked for. The ready command in these rows is 0x20 for the
    // LP4W12 images and 0x40 for the others, NR7Z12 included.
    const Case cases[] = {
        {"protocol 4113", 0, false, 4113, false, 0, "NR7Z8_I2C", 0x40},
        {"protocol 4120 with LA on", 1, true, 4120 | 0x2000, false, 0, "LP4W12_SoundWire", 0x20},
        {"a stack slave", 0, true, 4121, false, 1, "LP4W8_Std", 0x40},
        {"roll 12-bit", 1, true, 0, true, 0, "LP4W12R", 0x20},
        {"roll 8-bit", 0, false, 4097, true, 0, "LP4W8R", 0x40},
        {"no protocol", 1, false, 0, false, 0, "NR7Z12_Std", 0x40},
    };
    for (const Case &c : cases) {
        Rig r;
        r.hw->setStackPosition(c.stack);
        ASSERT_TRUE(r.hw->LoadFpgaImage(c.a, c.logic, c.protocol, c.roll, false)) << c.what;
        EXPECT_EQ(r.scope->loadedImageName(), c.image) << c.what;
        EXPECT_EQ(r.scope->commands().back().command, c.ready) << c.what;
        EXPECT_FALSE(r.hw->initialImage());
    }
    // History mode is no argument of the load: it comes from flag 0x400 of parameter 1007, set
    // beforehand, and turns the Std name into HUR4.
    Rig h;
    int32_t history = 0x400;
    h.hw->SetParam(1007, &history);
    ASSERT_TRUE(h.hw->LoadFpgaImage(0, false, 0, false, false));
    EXPECT_EQ(h.scope->loadedImageName(), "NR7Z8_HUR4");
}

TEST(BackEndFpga, AnImageReachesTheScopeOncePerChecksum)
{
    Rig r;
    const int before = r.scope->configurations();
    ASSERT_TRUE(r.hw->LoadFpgaImage(0, false, 0, false, false));
    EXPECT_EQ(r.scope->configurations(), before + 1);
    // The same request again still returns true, but nothing is sent to the scope, so the count
    // stays where the first load left it.
    ASSERT_TRUE(r.hw->LoadFpgaImage(0, false, 0, false, false));
    EXPECT_EQ(r.scope->configurations(), before + 1);
}

TEST(BackEndFpga, AScopeThatNeverBecomesReadyCostsThreeForcedAttempts)
{
    Rig r(502, false);
    // Counts and time are taken after the Rig is built, so what bring-up itself sent to a scope
    // that is not ready stays out of the comparison.
    const int before = r.scope->configurations();
    const size_t commandsBefore = r.scope->commands().size();
    const uint64_t start = r.bench.clock.nowMs();
    EXPECT_FALSE(r.hw->LoadFpgaImage(0, false, 0, false, false));
    const uint64_t took = r.bench.clock.nowMs() - start;
    EXPECT_GE(took, 3 * 7000u);
    EXPECT_LT(took, 3 * 8000u);   // 1 s settling, 6 s polling, and the loads and reads themselves
    EXPECT_EQ(r.scope->configurations(), before + 3);   // the retries are forced
    const std::vector<uint32_t> codes = r.commandCodes();
    // Each attempt: command 1, and once more after 3 s; never a ready command.
    EXPECT_EQ(std::vector<uint32_t>(codes.begin() + static_cast<std::ptrdiff_t>(commandsBefore), codes.end()),
              (std::vector<uint32_t>{1, 1, 1, 1, 1, 1}));
}

TEST(BackEndFpga, RegisterWriteWithATriggerTable)
{
    // Worked size: 10 table bytes + 364 = 374, and 374 / 4 + 1 = 94 words, or 376 bytes. The block
    // the scope sees is then 376 - 364 = 12 bytes: the 10 of the table and 2 filled with 0xFF.
    Rig r;
    RegisterImage img = r.hw->liveImage();
    img.extra = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(r.hw->WriteRegisterImage(img));
    const auto w = r.scope->registerWrites().back();
    EXPECT_EQ(w.first, 0u);
    ASSERT_EQ(w.words.size(), (10u + 364u) / 4u + 1u);
    // Byte layout checked here: the register image in 0 to 191, 0xFF in 192 to 207, two marker
    // words at 208 and 212, then 0xFF again from 216.
    const auto *bytes = reinterpret_cast<const uint8_t *>(w.words.data());
    EXPECT_EQ(std::memcmp(bytes, img.bytes, 192), 0);
    for (int i = 192; i < 208; ++i)
        EXPECT_EQ(bytes[i], 0xFF) << i;
    uint32_t marks[2];
    std::memcpy(marks, bytes + 208, 8);
    EXPECT_EQ(marks[0], 0x17629496u);
    EXPECT_EQ(marks[1], 1u);
    EXPECT_EQ(bytes[216], 0xFF);
    const std::vector<uint8_t> extra = r.scope->extraBlock();
    ASSERT_EQ(extra.size(), w.words.size() * 4 - 364);
    EXPECT_EQ(std::vector<uint8_t>(extra.begin(), extra.begin() + 10), img.extra);
    EXPECT_EQ(extra[10], 0xFF);
}

TEST(BackEndFpga, ResolutionRecordsByProduct)
{
    const std::pair<uint32_t, size_t> cases[] = {{503, 3}, {502, 3}, {500, 15}, {504, 15}};
    for (const auto &c : cases) {
        Rig r(c.first);
        std::vector<scopehw::ResolutionRecord> list;
        ASSERT_TRUE(r.hw->GetData(4096, &list));
        EXPECT_EQ(list.size(), c.second) << c.first;
        int64_t id = 0;
        ASSERT_TRUE(r.hw->GetParam(4100, &id));
        EXPECT_EQ(id, c.first);
    }
}

TEST(BackEndFpga, OnlyTheFirstOfAStackLooksForALogicProbe)
{
    // Rig has no option for a probe, and logicProbe has to be set before the scope is plugged, so
    // this test builds the chain by hand.
    SimScope::Options o = ScopeBench::scope(502, "ZS-P");
    o.controller.storeMode = 1;
    o.logicProbe = true;
    ScopeBench bench;
    auto scope = bench.plug(o);
    cUSB3 usb(9, JX_BUILD_DIR "/lib");
    usb.GetDeviceCount();
    usb.OpenDevice(0);
    ZD5T_HW hw(&usb, 0, QString());
    EXPECT_TRUE(hw.probeSeen());
    // Both position changes reload the initial image and so cost the same reads. The difference
    // between the two counts is therefore the probe check alone, which a slave (position 1) leaves
    // out.
    int reads = scope->registerReads();
    int32_t position = 1;
    ASSERT_TRUE(hw.SetParam(0x62170010, &position));
    const int slave = scope->registerReads() - reads;
    EXPECT_EQ(scope->loadedImageName(), "NR7Z8_Init");   // a new stack position reloads the initial image
    reads = scope->registerReads();
    position = 0;
    ASSERT_TRUE(hw.SetParam(0x62170010, &position));
    EXPECT_EQ(scope->loadedImageName(), "NR7Z8_Init");
    EXPECT_EQ(scope->registerReads() - reads, slave + 1);   // the probe check's status read
}

TEST(BackEndFpga, WatchdogRunsOnlyWhileTheInstrumentRuns)
{
    Rig r;
    // This changes the live image only. The bit has to reach the sent image through a commit
    // before the watchdog counts, hence the check on sentImage below.
    r.hw->liveImage().setBit(scopehw::reg::Control, 0, true);
    int32_t on = 1;
    r.hw->SetParam(1500, &on);   // a change that commits with a reload
    r.hw->SetParam(1499, &on);
    ASSERT_TRUE(r.hw->sentImage().bit(scopehw::reg::Control, 0));
    EXPECT_EQ(r.scope->loadedImageName(), "LP4W8_Std");
    EXPECT_FALSE(r.hw->IsWatchDogExpired());
    // The simulated clock moves just past one second without an answer from the scope;
    // ReconnectDevice then starts the count afresh.
    r.bench.clock.sleepMs(1001);
    EXPECT_TRUE(r.hw->IsWatchDogExpired());
    ASSERT_TRUE(r.hw->ReconnectDevice(0));
    EXPECT_FALSE(r.hw->IsWatchDogExpired());
}

TEST(BackEndFpga, ClockDebugImage)
{
    Rig r;
    int32_t on = 1;
    ASSERT_TRUE(r.hw->SetParam(0x62177020, &on));
    EXPECT_EQ(r.scope->loadedImageName(), "LP4W8_LaClkDbg");
    // Switching the debug image off loads the ordinary Std image, not the initial one the scope
    // started with.
    on = 0;
    ASSERT_TRUE(r.hw->SetParam(0x62177020, &on));
    EXPECT_EQ(r.scope->loadedImageName(), "NR7Z8_Std");
}

TEST(BackEndFpga, TheEnumerationTaskTakesOnlyTheSeries)
{
    ScopeBench bench;
    SimScope::Options a = ScopeBench::scope(551, "ZS-A"), b = ScopeBench::scope(502, "ZS-B");
    a.controller.storeMode = b.controller.storeMode = 1;
    auto first = bench.plug(a);
    auto second = bench.plug(b);
    cUSB3 usb(9, JX_BUILD_DIR "/lib");
    ASSERT_EQ(usb.GetDeviceCount(), 2);
    // The order in which the binding lists the two scopes is left open: the test reads the product
    // id back and picks the expected model code from it, 17 for 551 and 16 for 502.
    for (uint32_t n = 0; n < 2; ++n) {
        std::unique_ptr<ZD5T_HW> hw = ZD5T_HW::CreateForDevice(&usb, n, QString());
        ASSERT_TRUE(hw) << n;
        int64_t id = 0;
        hw->GetParam(4100, &id);
        EXPECT_TRUE(id == 551 || id == 502);
        EXPECT_EQ(hw->modelCode(), id == 551 ? 17 : 16);
    }
    EXPECT_EQ(first->loadedImageName(), "NR7Z8_Init");
    EXPECT_EQ(second->loadedImageName(), "NR7Z8_Init");
    // An index past the two devices and a null binding both give an empty pointer, so a caller has
    // to test the result before using it.
    EXPECT_FALSE(ZD5T_HW::CreateForDevice(&usb, 7, QString()));
    EXPECT_FALSE(ZD5T_HW::CreateForDevice(nullptr, 0, QString()));
}
