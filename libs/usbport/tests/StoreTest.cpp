// The store and the identity record against the simulated controller: modes from the stored
// signatures, the "EEP NG" board's flash store, the flash bounds, the pass-through pauses, and
// the start-up download's results.
#include "libs/usbport/device/DeviceChannel.h"
#include "libs/usbport/eeprom/DeviceStore.h"
#include "libs/usbport/tests/ScopeBench.h"

#include "common/controller/StoreSignatures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace usbport;
using sim::SimTransfer;

namespace {

// Takes device index 0 from the backend the live ScopeBench installed, so a bench must exist and
// have a scope plugged before this runs. The result can be null; callers assert on it before using
// it.
std::unique_ptr<UsbportDevice> openFirst()
{
    return UsbportDevice::OpenAt(0, true);
}

} // namespace

TEST(UsbportStore, ModesZeroToThreeAreFoundFromTheStoredSignatures)
{
    for (int mode = 0; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        // A fresh bench for each mode gives an empty simulated registry, so index 0 is this pass's
        // scope. It is declared before the channel and therefore destroyed after it, keeping the
        // backend and clock in place while the device closes.
        ScopeBench bench;
        sim::SimScope::Options o = ScopeBench::scope(501, "ZS-MODE");
        o.controller.storeMode = mode;
        auto sim = bench.plug(o);
        auto dev = openFirst();
        ASSERT_TRUE(dev);
        // The channel takes over the device here and dev is empty afterwards; everything below
        // reaches it through channel.device().
        DeviceChannel channel(std::move(dev));
        ProbeEepNg(channel.device(), &channel, true);
        EXPECT_EQ(channel.device().flashFlag, mode == 3 ? 1 : 0);
        DeviceIdentity id;
        id.device = &channel.device();
        ASSERT_TRUE(id.ReadIdentity());
        EXPECT_EQ(id.mode, mode);
        EXPECT_EQ(id.address(), mode == 0 ? 1024u : 0x4000000u);
        EXPECT_EQ(id.record.modelId, 501u);
        EXPECT_STREQ(id.record.identity, "ZS-MODE");
        if (mode == 2) {   // every I2C request of the identity read carries the offset 2
            const auto reads = sim->transfersOf(SimTransfer::ControlIn, 0xB3);
            // The index expected below, 0x400, equals 0x4000000 >> 16, the upper half of the
            // address checked above. reads.back() looks at the last request alone.
            ASSERT_FALSE(reads.empty());
            EXPECT_EQ(reads.back().value, 2);
            EXPECT_EQ(reads.back().index, 0x400);
        }
    }
}

TEST(UsbportStore, EepNgBoardReadsItsIdentityFromFlashAt0x20400)
{
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(552, "ZS-NG");
    o.controller.storeMode = 3;
    auto sim = bench.plug(o);
    DeviceChannel channel(openFirst());
    ASSERT_TRUE(ProbeEepNg(channel.device(), &channel, true));
    DeviceIdentity id;
    id.device = &channel.device();
    ASSERT_TRUE(id.ReadIdentity());
    EXPECT_EQ(id.record.modelId, 552u);
    // The last flash read went to 0x20400.
    bool at20400 = false;
    // Five bytes precede the flash opcode, so data[5] is the command (0x03 is read) and data[6..8]
    // the 24-bit address, high byte first: 02 04 00 is 0x20400. Each read overwrites the flag, so
    // after the loop it describes the last one. The size test keeps data[8] in range.
    for (const auto &t : sim->transfersOf(SimTransfer::ControlOut, 0xCF))
        if (t.data.size() >= 9 && t.data[5] == 0x03)
            at20400 = t.data[6] == 0x02 && t.data[7] == 0x04 && t.data[8] == 0x00;
    EXPECT_TRUE(at20400);

    // A rewritten identity reads back through the flash.
    id.SetModelId(553);
    ASSERT_TRUE(id.WriteIdentity());
    // A second identity object starts with its own record, so 553 can only come from the device
    // and not from the copy that was just edited.
    DeviceIdentity again;
    again.device = &channel.device();
    ASSERT_TRUE(again.ReadIdentity());
    EXPECT_EQ(again.record.modelId, 553u);
}

TEST(UsbportStore, FlashBoundsAreCheckedBeforeAnyRequest)
{
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(552, "ZS-NG");
    o.controller.storeMode = 3;
    auto sim = bench.plug(o);
    auto dev = openFirst();
    std::vector<uint8_t> bytes(257, 0x5A);
    // Counted after opening, because opening the device may itself cause transfers.
    const size_t before = sim->transfers().size();
    // 0x3FF00 + 257 is 0x40001, one byte past the limit of 0x40000; the 256-byte write below ends
    // exactly on it and is accepted.
    EXPECT_FALSE(FlashWrite(*dev, 0x3FF00, bytes.data(), 257));
    EXPECT_EQ(sim->transfers().size(), before);
    EXPECT_FALSE(FlashWrite(*dev, 0x3FF10, bytes.data(), 16));   // low byte not zero
    EXPECT_FALSE(FlashWrite(*dev, 0x1000, nullptr, 16));
    EXPECT_TRUE(FlashWrite(*dev, 0x3FF00, bytes.data(), 256));
    EXPECT_EQ(sim->flash(0x3FF00, 256), std::vector<uint8_t>(256, 0x5A));
}

TEST(UsbportStore, FortyThousandBytesAtA64KiBAddressAreOneBlockErase)
{
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(552, "ZS-NG");
    o.controller.storeMode = 3;
    auto sim = bench.plug(o);
    auto dev = openFirst();
    std::vector<uint8_t> bytes(40000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 31);
    // 40,000 bytes is 0x9C40, so the range 0x10000 to 0x19C3F lies inside one 64 KiB block.
    // Erasing by 4 KiB sectors would take ten commands.
    ASSERT_TRUE(FlashWrite(*dev, 0x10000, bytes.data(), bytes.size()));
    int erases = 0;
    // 0x20, 0x52 and 0xD8 are the usual SPI flash erases of 4, 32 and 64 KiB. Counting all three
    // shows that no smaller erase accompanies the block erase.
    for (const auto &t : sim->transfersOf(SimTransfer::ControlOut, 0xCF))
        if (t.data.size() >= 6 && (t.data[5] == 0x20 || t.data[5] == 0x52 || t.data[5] == 0xD8)) {
            ++erases;
            EXPECT_EQ(t.data[5], 0xD8);
        }
    EXPECT_EQ(erases, 1);
    EXPECT_EQ(sim->flash(0x10000, bytes.size()), bytes);
}

TEST(UsbportStore, PassThroughPausesFollowThePacketLength)
{
    struct Case
    {
        size_t write, read;
        bool page;
        uint32_t ms;
    };
    // The sums start from write + 5, and the division drops the remainder. For 1000 written: 1005
    // doubles to 2010, plus 114 is 2124, which divides to 2 and gives 102 ms.
    const Case cases[] = {
        {1, 3, false, 100},       // (6 + 114 + 3) / 1000 + 100
        {4, 4096, false, 104},    // 9 is not above 10: (9 + 114 + 4096) / 1000 + 100
        {6, 0, false, 100},       // 11 doubled: (22 + 114) / 1000
        {4100, 0, true, 108},     // (8210 + 114) / 1000 + 100
        {5, 0, true, 100},        // one data byte: not doubled
        {1000, 0, false, 102},    // (2010 + 114) / 1000 + 100
    };
    for (const Case &c : cases)
        EXPECT_EQ(passThroughPause(c.write, c.read, c.page), c.ms) << c.write << " " << c.read << " " << c.page;
}

TEST(UsbportStore, StartupDownloadResults)
{
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(502, "ZS-BOOT");
    o.controller.bootLoader = true;
    auto sim = bench.plug(o);
    auto dev = openFirst();
    ASSERT_TRUE(dev);
    // Builds a little-endian boot image: four header bytes, a section of word count, load address
    // 0x100 and data, then optionally a zero-length section carrying the entry address 0x40. A
    // consistent section needs dataBytes to be 4 * words; the two are separate so that a case can
    // break this.
    auto image = [](uint32_t words, size_t dataBytes, bool entry) {
        std::vector<uint8_t> v = {'C', 'Y', 0, 0};
        auto put = [&v](uint32_t x) {
            for (int i = 0; i < 4; ++i)
                v.push_back(static_cast<uint8_t>(x >> (8 * i)));
        };
        put(words);
        put(0x100);
        for (size_t i = 0; i < dataBytes; ++i)
            v.push_back(static_cast<uint8_t>(i));
        if (entry) {
            put(0);
            put(0x40);
        }
        return v;
    };
    struct Case
    {
        const char *name;
        std::vector<uint8_t> bytes;
        int32_t result;
    };
    std::vector<uint8_t> notCy = image(1, 4, true);
    notCy[0] = 'X';
    std::vector<uint8_t> big(1000, 0);
    big[0] = 'C';
    big[1] = 'Y';
    big[4] = 0x00;
    big[5] = 0x02;   // 512 words = 2048 bytes in a 1000-byte image
    // A whole first section, then one whose data stops short.
    std::vector<uint8_t> pastEnd = image(100, 400, false);
    // A second section header: 64 words (256 bytes) for address 0x800, followed by only 10 bytes
    // of data. 256 is below the image's total of 430, so this is not the oversized case above.
    for (uint8_t b : {64, 0, 0, 0, 0, 8, 0, 0})
        pastEnd.push_back(b);
    pastEnd.resize(pastEnd.size() + 10, 0);
    const Case cases[] = {
        {"not an image", notCy, 3},
        {"piece larger than the image", big, 8},
        {"section past the end", pastEnd, 5},
    };
    for (const Case &c : cases) {
        const size_t before = sim->transfers().size();
        EXPECT_EQ(dev->DownloadFirmware(c.bytes, 0xA0), c.result) << c.name;
        // Result 5 is exempt because the whole section ahead of the short one may already have
        // been sent.
        if (c.result != 5) {   // refused before anything went out
            EXPECT_EQ(sim->transfers().size(), before) << c.name;
        }
    }
    sim->setFault(sim::SimController::Fault::Stall);
    EXPECT_EQ(dev->DownloadFirmware(image(4, 16, true), 0xA0), 1);
    sim->setFault(sim::SimController::Fault::None);
    // The same device accepts a good image after the refused and stalled ones, so the earlier
    // failures do not block a retry.
    EXPECT_EQ(dev->DownloadFirmware(image(4, 16, true), 0xA0), 0);
    const std::vector<uint8_t> good = image(4, 16, true);
    // The section data starts at byte 12, after the four header bytes, the word count and the
    // address, and runs for 4 * 4 = 16 bytes.
    EXPECT_EQ(sim->ram(0x100, 16), std::vector<uint8_t>(good.begin() + 12, good.begin() + 28));
}

TEST(UsbportStore, EraseThatNeverClearsBusyFailsAfterItsPollLimitOnVirtualTime)
{
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(552, "ZS-NG");
    o.controller.storeMode = 3;
    auto sim = bench.plug(o);
    auto dev = openFirst();
    sim->setFault(sim::SimController::Fault::EndlessBusy);
    const uint64_t start = bench.clock.nowMs();
    const uint8_t bytes[16] = {1, 2, 3};
    EXPECT_FALSE(FlashWrite(*dev, 0x1000, bytes, sizeof bytes));
    // 10,000 polls at 100 ms each come to 1,000,000 ms, over 16 minutes, counted on the bench's
    // manual clock. The bound is a minimum, since other pauses may add to it.
    EXPECT_GE(bench.clock.nowMs() - start, 10000u * 100u);   // 10,000 status polls of a 4 KiB sector
}
