// The exports against simulated oscilloscopes: the export table, the no-manager values, listing
// (boot-loader twins, unreadable identities, returning instruments, product groups) and the
// wire bytes of commands, bulk data and FPGA loads.
#include "libs/usbport/usbport.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

using sim::SimController;
using sim::SimScope;
using sim::SimTransfer;

namespace {

// Gives each test a manager that is closed on every way out, including a failed ASSERT. Tests
// create the bench first, so the simulated bus outlives the manager.
struct Manager
{
    Manager() { InitUSBMng(); }
    ~Manager() { CloseUSBMng(); }
};

// The index counts 32-bit words, not bytes: word 127 starts at byte 508.
uint32_t wordAt(const std::vector<uint8_t> &v, size_t i)
{
    uint32_t w;
    std::memcpy(&w, &v[i * 4], 4);
    return w;
}

// Joins the bulk transfers in the order they were sent, so stream checks do not depend on where
// the pieces were cut.
std::vector<uint8_t> bulkOutBytes(const SimScope &dev)
{
    std::vector<uint8_t> all;
    for (const auto &t : dev.transfersOf(SimTransfer::BulkOut))
        all.insert(all.end(), t.data.begin(), t.data.end());
    return all;
}

} // namespace

TEST(UsbportExports, DynamicSymbolTableHoldsExactlyTheTwentyFiveNames)
{
    // Only symbols the library defines and exports are listed. JX_BUILD_DIR must be a string
    // literal, since it is joined to its neighbours at compile time.
    const std::string cmd = "nm -D --defined-only " JX_BUILD_DIR "/lib/libusbport.so";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        char addr[64], type[8], name[256];
        // The widths are one less than the buffers to leave room for the terminator; lines without
        // three fields are skipped.
        if (std::sscanf(line, "%63s %7s %255s", addr, type, name) == 3)
            names.insert(name);
    }
    // A missing library or tool shows up here as a failed command instead of as a puzzling empty
    // set of names.
    ASSERT_EQ(pclose(p), 0);
    const std::set<std::string> expected = {
        "InitUSBMng", "CloseUSBMng", "RegProductID", "GetRegProductID", "GetDeviceCnt", "GetDeviceInfo",
        "GetProcessIDCnt", "ConnectDev", "IsConnect", "GetUSBType", "GetTestCode", "SetTestCode", "WriteCmd",
        "WriteData", "ReadData", "ClearLeakData", "SetWaitTimeOut", "ReadFromCtrlEndPoint", "WriteToCtrlEndPoint",
        "RW_TCA", "ReadEeprom", "WriteEeprom", "ReadEepromEx", "SetFPGAMasterEnd", "LoadFpgaFw"};
    // Comparing whole sets also catches a symbol that is exported by accident, not just one that
    // is missing.
    EXPECT_EQ(names, expected);
}

TEST(UsbportExports, EveryExportWithoutManagerGivesItsNoManagerValue)
{
    ScopeBench bench;
    // A scope is plugged in, so the values below come from the missing manager and not from an
    // empty bus.
    bench.plug(ScopeBench::scope(502, "ZS-1"));
    uint8_t buf[256] = {};
    uint32_t len = 16;
    uint32_t v = 1;
    struct Case
    {
        const char *name;
        uint64_t got;
        uint64_t expected;
    };
    // Braced initialisers are evaluated from top to bottom. The length row therefore sees what
    // ReadData just wrote, 0 in place of 16, and the calls after it get that 0.
    const Case cases[] = {
        {"CloseUSBMng", CloseUSBMng(), 1},
        {"RegProductID", RegProductID(9), 0},
        {"GetRegProductID", GetRegProductID(), 0xFFFFFFFFu},
        {"GetDeviceCnt", static_cast<uint64_t>(GetDeviceCnt()), 0},
        {"GetDeviceInfo", GetDeviceInfo(nullptr), 0xFFFFFFFFu},
        {"GetProcessIDCnt", static_cast<uint64_t>(GetProcessIDCnt()), 0},
        {"ConnectDev", ConnectDev(0, 1), 0},
        {"IsConnect", IsConnect(0), 0},
        {"GetUSBType", GetUSBType(0), 0},
        {"GetTestCode", GetTestCode(0, 24, buf), 0},
        {"SetTestCode", SetTestCode(0, 27, &v), 0},
        {"WriteCmd", WriteCmd(0, 1, 2), 0},
        {"WriteData", WriteData(0, buf, 16), 0},
        {"ReadData", ReadData(0, buf, &len), 0},
        {"ReadData length", len, 0},
        {"ReadFromCtrlEndPoint", ReadFromCtrlEndPoint(0, 0xBB, 1, 0, buf, &len), 0},
        {"WriteToCtrlEndPoint", WriteToCtrlEndPoint(0, 0xBB, 1, 0, buf, 16), 0},
        {"RW_TCA", RW_TCA(0, buf, 4, 0, 0x20, 0), 0},
        {"ReadEeprom", ReadEeprom(0, 0, buf, 16), 0},
        {"WriteEeprom", WriteEeprom(0, 0, buf, 16), 0},
        {"ReadEepromEx", ReadEepromEx(0, buf), 0},
        {"SetFPGAMasterEnd", SetFPGAMasterEnd(0), 1},
        {"LoadFpgaFw", LoadFpgaFw(0, buf, 16), 0},
    };
    // These two give no value to compare, so the test only requires that they return.
    ClearLeakData(0);
    SetWaitTimeOut(0, 10);
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(UsbportExports, BootLoaderTwinGetsTheStartupImageAndIsListedOnceOnItsNewPath)
{
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(502, "ZS-BOOT");
    o.controller.bootLoader = true;
    auto twin = bench.plug(o);
    Manager m;
    ASSERT_TRUE(RegProductID(9));
    // This single call covers the whole path: the boot loader is found, loaded, waited for and
    // listed as a scope.
    EXPECT_EQ(GetDeviceCnt(), 1);
    EXPECT_EQ(twin->downloads(), 1);
    EXPECT_TRUE(twin->booted());
    EXPECT_EQ(twin->path(), "sim:01/fw1");
    // Every piece went out with request A0 and was read back.
    const auto writes = twin->transfersOf(SimTransfer::ControlOut, 0xA0);
    const auto reads = twin->transfersOf(SimTransfer::ControlIn, 0xA0);
    // At least one piece besides the entry record is required, otherwise the comparison below
    // could hold with no read-back at all.
    ASSERT_GT(writes.size(), 1u);
    // The final write only starts the loaded image and is not read back, so five writes would go
    // with four reads.
    EXPECT_EQ(reads.size(), (writes.size() - 1));
    EXPECT_TRUE(writes.back().data.empty());   // the entry record
    ASSERT_TRUE(ConnectDev(0, 1));
    EXPECT_EQ(GetTestCode(0, 24, nullptr), 502u);
    EXPECT_EQ(GetUSBType(0), 3u);
    EXPECT_EQ(GetDeviceCnt(), 1);   // a second scan keeps the one entry
    EXPECT_TRUE(ConnectDev(0, 0));
}

TEST(UsbportExports, InstrumentWithUnreadableIdentityIsNeverListed)
{
    ScopeBench bench;
    auto dev = bench.plug(ScopeBench::scope(502, "ZS-NONE"));
    dev->setFault(SimController::Fault::Stall);   // its store requests all fail
    Manager m;
    // No group is registered here, so the filter cannot be the reason for the 0.
    EXPECT_EQ(GetDeviceCnt(), 0);                  // with every model accepted
    dev->setFault(SimController::Fault::None);
    // The failure is not remembered: the next scan lists the same scope once its store answers.
    EXPECT_EQ(GetDeviceCnt(), 1);
}

TEST(UsbportExports, ProductGroupsFilterAndRefuseWhatHasNoRow)
{
    ScopeBench bench;
    bench.plug(ScopeBench::scope(502, "ZS-A"));
    bench.plug(ScopeBench::scope(400, "LA-B"));
    Manager m;
    // 13 is the value held before any registration, and it cannot be registered itself. Refused
    // calls leave it in place, as GetRegProductID shows.
    EXPECT_FALSE(RegProductID(13));
    EXPECT_FALSE(RegProductID(5));
    EXPECT_EQ(GetRegProductID(), 13u);
    ASSERT_TRUE(RegProductID(9));
    // Both instruments are plugged in, but only model 502 passes group 9, so index 0 is certain to
    // be the scope.
    EXPECT_EQ(GetDeviceCnt(), 1);
    ASSERT_TRUE(ConnectDev(0, 1));
    EXPECT_EQ(GetTestCode(0, 24, nullptr), 502u);
    char serial[32];
    // With no zero byte in the buffer beforehand, the string comparison passes only if the export
    // writes the terminator.
    std::memset(serial, 'x', sizeof serial);
    EXPECT_EQ(GetTestCode(0, 25, serial), 1u);
    EXPECT_STREQ(serial, "ZS-A");
    ConnectDev(0, 0);
}

TEST(UsbportExports, ReturningInstrumentOnAnotherPathTakesItsOldEntry)
{
    ScopeBench bench;
    auto dev = bench.plug(ScopeBench::scope(503, "ZS-MOVE"));
    Manager m;
    RegProductID(9);
    ASSERT_EQ(GetDeviceCnt(), 1);
    // Model id and serial text stay the same and only the path changes, so the count must stay at
    // 1.
    dev->replugAt("sim:77");
    EXPECT_EQ(GetDeviceCnt(), 1);
    // Connecting opens the path stored in the entry, so success here shows that the entry took
    // over the new one.
    ASSERT_TRUE(ConnectDev(0, 1));
    EXPECT_EQ(GetTestCode(0, 24, nullptr), 503u);
    ConnectDev(0, 0);
}

TEST(UsbportExports, CommandBlockBytesOnTheWire)
{
    ScopeBench bench;
    auto dev = bench.plug(ScopeBench::scope(502, "ZS-CMD"));
    Manager m;
    RegProductID(9);
    ASSERT_EQ(GetDeviceCnt(), 1);
    ASSERT_TRUE(ConnectDev(0, 1));
    ASSERT_TRUE(WriteCmd(0, 0x10, 5));
    const auto out = dev->transfersOf(SimTransfer::BulkOut);
    ASSERT_FALSE(out.empty());
    // After four fixed bytes come the two arguments as 32-bit little-endian words, 0x10 at offset
    // 4 and 5 at offset 8; zeros fill the block to 32 bytes.
    std::vector<uint8_t> expected = {0x75, 0x32, 0x99, 0x29, 0x10, 0, 0, 0, 5, 0, 0, 0};
    expected.resize(32, 0);
    // The last transfer is compared because connecting may have sent bulk data of its own.
    EXPECT_EQ(out.back().data, expected);
    ASSERT_EQ(dev->commands().size(), 1u);
    ConnectDev(0, 0);
}

TEST(UsbportExports, FirstProtocolStreamOnBothLinks)
{
    for (jxusb::Speed speed : {jxusb::Speed::Super, jxusb::Speed::High}) {
        const bool usb3 = speed == jxusb::Speed::Super;
        SCOPED_TRACE(usb3 ? "USB 3" : "USB 2");
        ScopeBench bench;
        auto dev = bench.plug(ScopeBench::scope(502, "ZS-FPGA", speed));
        Manager m;
        RegProductID(9);
        ASSERT_EQ(GetDeviceCnt(), 1);
        ASSERT_TRUE(ConnectDev(0, 1));
        EXPECT_EQ(GetUSBType(0), usb3 ? 3u : 2u);
        std::vector<uint8_t> image = {0xA1, 0xB2, 0xC3, 0xD4};
        // USB 2 gets 400 bytes, which is 200 pairs, so that the 128th word of the stream still
        // falls within image data.
        if (!usb3)
            for (int i = 4; i < 2 * 200; ++i)
                image.push_back(static_cast<uint8_t>(i));
        // Remembers how much was sent before the load, so the stream can be cut out of the joined
        // bytes.
        const size_t before = bulkOutBytes(*dev).size();
        ASSERT_TRUE(LoadFpgaFw(0, image.data(), static_cast<uint32_t>(image.size())));
        const std::vector<uint8_t> all = bulkOutBytes(*dev);
        const std::vector<uint8_t> stream(all.begin() + static_cast<long>(before), all.end());
        // Each image byte has its bits reversed and two bytes share a word: A1 B2 becomes 85 4D,
        // and C3 D4 becomes C3 2B.
        EXPECT_EQ(wordAt(stream, 0), 0x854Du);
        EXPECT_EQ(wordAt(stream, 1), 0xC32Bu);
        if (usb3) {
            // The two words take 8 bytes, and the rest up to 1024 is filled with 0x01.
            ASSERT_EQ(stream.size(), 1024u);
            EXPECT_TRUE(std::all_of(stream.begin() + 8, stream.end(), [](uint8_t b) { return b == 0x01; }));
        } else {
            // On USB 2 this position carries no new image data: it repeats the word before it with
            // bit 16 set.
            EXPECT_EQ(wordAt(stream, 127), wordAt(stream, 126) | 0x10000u);   // the 128th word
        }
        EXPECT_TRUE(dev->streamWellFormed());
        // The simulated scope decodes the stream back, so the repeated words and the filling must
        // not end up in the image.
        EXPECT_EQ(dev->configuredImage(), image);
        ConnectDev(0, 0);
    }
}

TEST(UsbportExports, LoadFpgaFwIsFalseWhenAPieceOfTheStreamFails)
{
    ScopeBench bench;
    auto dev = bench.plug(ScopeBench::scope(502, "ZS-STALL"));
    Manager m;
    RegProductID(9);
    ASSERT_EQ(GetDeviceCnt(), 1);
    EXPECT_FALSE(LoadFpgaFw(0, reinterpret_cast<const uint8_t *>("ab"), 2));   // valid index, not connected
    ASSERT_TRUE(ConnectDev(0, 1));
    // The fault is set after connecting, so the load gets past the connection check and fails on
    // the wire.
    dev->setFault(SimController::Fault::Stall);
    const uint8_t image[4] = {1, 2, 3, 4};
    EXPECT_FALSE(LoadFpgaFw(0, image, 4));
    dev->setFault(SimController::Fault::None);
    ConnectDev(0, 0);
}

TEST(UsbportExports, ReadDataOnUsb2IsPiecesOf64KiBAndAFailedSecondPieceKeepsTheFirst)
{
    ScopeBench bench;
    auto dev = bench.plug(ScopeBench::scope(502, "ZS-READ", jxusb::Speed::High));
    Manager m;
    RegProductID(9);
    ASSERT_EQ(GetDeviceCnt(), 1);
    ASSERT_TRUE(ConnectDev(0, 1));
    std::vector<uint8_t> queued(65536);
    for (size_t i = 0; i < queued.size(); ++i)
        queued[i] = static_cast<uint8_t>(i * 13);
    dev->queueBulkIn(queued);   // piece 2 finds nothing and fails
    std::vector<uint8_t> buf(10u << 20);
    // The length works both ways: it goes in as the room in the buffer, 10 MiB, and comes back as
    // the bytes received.
    uint32_t length = static_cast<uint32_t>(buf.size());
    const size_t before = dev->transfersOf(SimTransfer::BulkIn).size();
    // One full piece arrived, so the call succeeds although the second failed; the caller learns
    // of the short read from the length.
    EXPECT_TRUE(ReadData(0, buf.data(), &length));
    EXPECT_EQ(length, 65536u);
    EXPECT_TRUE(std::equal(queued.begin(), queued.end(), buf.begin()));
    const auto reads = dev->transfersOf(SimTransfer::BulkIn);
    // The failure ends the transfer: 10 MiB would take 160 pieces, and just two were asked for.
    ASSERT_EQ(reads.size() - before, 2u);
    // A length of 65536 does not fit in the 16-bit field of the record, hence 65535.
    EXPECT_EQ(reads[before].value, 0xFFFFu);   // 64 KiB asked (capped in the record)
    ConnectDev(0, 0);
}

TEST(UsbportExports, WriteCmdOnUnidentifiedDeviceFailsAndReadEepromReportsItsResult)
{
    ScopeBench bench;
    auto dev = bench.plug(ScopeBench::scope(502, "ZS-EEP"));
    Manager m;
    ASSERT_EQ(GetDeviceCnt(), 1);
    ASSERT_TRUE(ConnectDev(0, 1));
    uint8_t rec[188] = {};
    ASSERT_TRUE(ReadEepromEx(0, rec));
    uint32_t model;
    // In the 188-byte record the model id is at offset 24 and the serial text follows at 28.
    std::memcpy(&model, rec + 24, 4);
    EXPECT_EQ(model, 502u);
    EXPECT_STREQ(reinterpret_cast<const char *>(rec + 28), "ZS-EEP");
    uint8_t head[16];
    EXPECT_TRUE(ReadEeprom(0, 0, head, 16));
    dev->setFault(SimController::Fault::Stall);
    // The same read succeeded just before, so the result reflects the failed transfer and not the
    // arguments.
    EXPECT_FALSE(ReadEeprom(0, 0, head, 16));
    EXPECT_FALSE(WriteEeprom(0, 0x4000000, head, 16));
    dev->setFault(SimController::Fault::None);
    const size_t sent = dev->transfersOf(SimTransfer::BulkOut).size();
    uint32_t zero = 0;
    ASSERT_TRUE(SetTestCode(0, 24, &zero));   // model id 0 written
    EXPECT_EQ(GetDeviceCnt(), 1);
    // The store now holds model id 0, but the list entry still has 502 from when it was made, and
    // the command goes out.
    EXPECT_TRUE(WriteCmd(0, 1, 1));           // the entry's record was copied when it was made
    EXPECT_EQ(dev->transfersOf(SimTransfer::BulkOut).size(), sent + 1);
    ConnectDev(0, 0);
}

TEST(UsbportExports, WithNoInstrumentTheLibusbBackEndListsNothing)
{
    ScopeBench bench;        // its registry key, its clock
    // Must come after the bench and before the manager, so that the scan uses this back end. The
    // expected 0 assumes that no matching instrument is attached to the test machine.
    jxusb::setBackend(nullptr);   // the libusb back end
    Manager m;
    EXPECT_EQ(GetDeviceCnt(), 0);
    EXPECT_FALSE(ConnectDev(0, 1));
}

TEST(UsbportExports, UnpluggedInstrumentKeepsItsIndexAndIsNotConnected)
{
    ScopeBench bench;
    auto dev = bench.plug(ScopeBench::scope(502, "ZS-GONE"));
    Manager m;
    ASSERT_EQ(GetDeviceCnt(), 1);
    ASSERT_TRUE(ConnectDev(0, 1));
    EXPECT_TRUE(IsConnect(0));
    dev->setFault(SimController::Fault::Unplug);
    // The channel still exists, so IsConnect has to ask the device and not just look for an open
    // channel.
    EXPECT_FALSE(IsConnect(0));
    EXPECT_FALSE(WriteData(0, "abcd", 4));
    EXPECT_EQ(GetDeviceCnt(), 1);
    // Disconnecting needs only the channel, not a device that still answers, so an unplugged
    // instrument can be let go.
    EXPECT_TRUE(ConnectDev(0, 0));
}

TEST(UsbportExports, ClosingTheManagerWhileAnotherThreadSendsCommandsEndsEveryCallSoundly)
{
    // A thread still sending when the manager closes (the way a program's acquisition thread
    // is when the program ends) finishes its call on the manager it started with, and the next
    // call fails as without a manager; run under ThreadSanitizer, a call on a freed manager shows.
    ScopeBench bench;
    auto dev = bench.plug(ScopeBench::scope(502, "ZS-LATE"));
    // The manager is made by hand because it has to be closed in the middle of the test, while the
    // sender runs.
    ASSERT_TRUE(InitUSBMng());
    ASSERT_EQ(GetDeviceCnt(), 1);
    ASSERT_TRUE(ConnectDev(0, 1));
    std::atomic<int> sent{0};
    std::atomic<bool> failed{false};
    std::thread sender([&] {
        // The loop ends only when a command fails. If commands kept succeeding after the close,
        // the join below would never return.
        while (!failed.load()) {
            if (WriteCmd(0, 2, 0))
                ++sent;
            else
                failed = true;
        }
    });
    // Waiting for 20 commands makes sure that the close meets a busy sender; the second condition
    // prevents an endless wait if sending fails early.
    while (sent.load() < 20 && !failed.load())
        std::this_thread::yield();
    EXPECT_FALSE(failed.load());
    EXPECT_TRUE(CloseUSBMng());
    sender.join();
    EXPECT_TRUE(failed.load());
    EXPECT_FALSE(WriteCmd(0, 2, 0));
    // Each command counted as sent must have reached the scope. More transfers are allowed, since
    // the test does not rule out others.
    EXPECT_GE(dev->transfersOf(SimTransfer::BulkOut).size(), static_cast<size_t>(sent.load()));
    // The manager can be made again afterwards.
    ASSERT_TRUE(InitUSBMng());
    EXPECT_EQ(GetDeviceCnt(), 1);
    EXPECT_TRUE(CloseUSBMng());
}
