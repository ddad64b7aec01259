// The manager binding against the real libusbport.so and simulated oscilloscopes on virtual time:
// a missing library, the FPGA checksum cache, register blocks, EEPROM chunks and their retries.
#include "libs/scopehw/core/cUSB3.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using scopehw::cUSB3;
using sim::SimScope;
using sim::SimTransfer;

namespace {

const QString kLibFolder = QStringLiteral(JX_BUILD_DIR "/lib");

// The scopes' stores carry the boot header: EEPROM addresses go in the request's index.
sim::SimScope::Options headedScope(uint32_t model, const char *serial)
{
    sim::SimScope::Options o = ScopeBench::scope(model, serial);
    o.controller.storeMode = 1;
    return o;
}

struct BoundScope
{
    BoundScope() : scope(bench.plug(headedScope(502, "ZS-0042"))), usb(9, kLibFolder)
    {
        count = usb.GetDeviceCount();
        opened = usb.OpenDevice(0);
    }
    ScopeBench bench;
    std::shared_ptr<SimScope> scope;
    cUSB3 usb;
    int count = 0;
    bool opened = false;
};

std::vector<uint8_t> image(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(seed + i * 13);
    return v;
}

} // namespace

TEST(Usb3Binding, WithoutTheLibraryEveryOperationFails)
{
    ScopeBench bench;
    bench.plug(ScopeBench::scope(502, "ZS-1"));
    QTemporaryDir empty;
    const QString before = QDir::currentPath();
    QDir::setCurrent(empty.path());
    {
        cUSB3 usb(9, empty.path());
        EXPECT_FALSE(usb.isLoaded());
        EXPECT_EQ(usb.GetDeviceCount(), 0);
        EXPECT_FALSE(usb.OpenDevice(0));
        EXPECT_EQ(usb.GetModelId(0), 0u);
        QString serial = "x";
        EXPECT_FALSE(usb.GetSerialNumber(0, serial));
        EXPECT_TRUE(serial.isEmpty());
        const uint32_t regs[8] = {};
        EXPECT_FALSE(usb.WriteRegisters(0, regs, 0, 1));
        uint8_t buf[16];
        EXPECT_FALSE(usb.ReadRegisters(0, 4, buf, 0));
        bool reloaded = false;
        EXPECT_FALSE(usb.LoadFpgaFile(0, "NR7Z8_Std.bin", false, reloaded));
    }
    QDir::setCurrent(before);
}

TEST(Usb3Binding, ResolvesTheManagerAndIdentifiesTheScope)
{
    BoundScope b;
    EXPECT_TRUE(b.usb.isLoaded());
    EXPECT_EQ(b.usb.resolvedCount(), 17);   // GetModelID and GetSN are not exported
    EXPECT_EQ(b.count, 1);
    EXPECT_TRUE(b.opened);
    EXPECT_EQ(b.usb.GetModelId(0), 502u);
    QString serial;
    EXPECT_TRUE(b.usb.GetSerialNumber(0, serial));
    EXPECT_EQ(serial, "ZS-0042");
    EXPECT_EQ(b.usb.cabStore().entryCount() > 100, true);
}

TEST(Usb3Binding, ChecksumCountsWholeWordsOnly)
{
    const uint8_t seven[7] = {1, 2, 3, 4, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(cUSB3::FpgaImageChecksum(seven, 7), 0xAA55AA55u + 0x04030201u);
    EXPECT_EQ(cUSB3::FpgaImageChecksum(seven, 3), 0xAA55AA55u);
}

TEST(Usb3Binding, AnUnchangedImageIsSentOnceUntilTheDeviceIsOpenedAgainOrForced)
{
    BoundScope b;
    const std::vector<uint8_t> img = image(4096, 7);
    bool reloaded = false;
    ASSERT_TRUE(b.usb.LoadFpgaImage(0, img.data(), static_cast<uint32_t>(img.size()), false, reloaded));
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(b.scope->configurations(), 1);
    EXPECT_EQ(b.scope->configuredImage(), img);
    ASSERT_TRUE(b.usb.LoadFpgaImage(0, img.data(), static_cast<uint32_t>(img.size()), false, reloaded));
    EXPECT_FALSE(reloaded);
    EXPECT_EQ(b.scope->configurations(), 1);
    ASSERT_TRUE(b.usb.LoadFpgaImage(0, img.data(), static_cast<uint32_t>(img.size()), true, reloaded));
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(b.scope->configurations(), 2);
    ASSERT_TRUE(b.usb.OpenDevice(0));
    ASSERT_TRUE(b.usb.LoadFpgaImage(0, img.data(), static_cast<uint32_t>(img.size()), false, reloaded));
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(b.scope->configurations(), 3);
    b.usb.ClearFpgaCache(0);
    ASSERT_TRUE(b.usb.LoadFpgaImage(0, img.data(), static_cast<uint32_t>(img.size()), false, reloaded));
    EXPECT_EQ(b.scope->configurations(), 4);
}

TEST(Usb3Binding, ImageByNameComesFromTheCurrentFolderElseFromThePack)
{
    BoundScope b;
    bool reloaded = false;
    ASSERT_TRUE(b.usb.LoadFpgaFile(0, "NR7Z8_Std.bin", false, reloaded));
    EXPECT_EQ(b.scope->loadedImageName(), "NR7Z8_Std");
    EXPECT_FALSE(b.usb.LoadFpgaFile(0, "NoSuchImage.bin", false, reloaded));

    QTemporaryDir here;
    const QString before = QDir::currentPath();
    QDir::setCurrent(here.path());
    const std::vector<uint8_t> own = image(2048, 3);
    QFile f("NR7Z8_Std.bin");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(own.data()), static_cast<qint64>(own.size()));
    f.close();
    QFile empty("Empty.bin");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_TRUE(b.usb.LoadFpgaFile(0, "NR7Z8_Std.bin", false, reloaded));
    EXPECT_EQ(b.scope->configuredImage(), own);
    EXPECT_FALSE(b.usb.LoadFpgaFile(0, "Empty.bin", false, reloaded));
    QDir::setCurrent(before);
}

TEST(Usb3Binding, RegisterWriteOfOneValueIsOne32ByteBlock)
{
    BoundScope b;
    uint32_t values[8] = {};
    values[5] = 0xCAFEF00Du;
    const size_t before = b.scope->transfersOf(SimTransfer::BulkOut).size();
    ASSERT_TRUE(b.usb.WriteRegisters(0, values, 5, 1));
    const auto outs = b.scope->transfersOf(SimTransfer::BulkOut);
    ASSERT_EQ(outs.size(), before + 1);
    const std::vector<uint8_t> &d = outs.back().data;
    ASSERT_EQ(d.size(), 32u);
    uint32_t w[8];
    std::memcpy(w, d.data(), 32);
    EXPECT_EQ(w[0], 0x57421206u);
    EXPECT_EQ(w[1], (1u << 16) | 5u);
    EXPECT_EQ(w[2], 0xCAFEF00Du);
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(w[i], 0u);
    EXPECT_EQ(b.scope->registerValue(5), 0xCAFEF00Du);
    EXPECT_EQ(b.usb.cachedRegister(5), 0xCAFEF00Du);
    EXPECT_FALSE(b.usb.WriteRegisters(0, values, -1, 1));
    // The transfer's result: a closed device takes no write.
    ASSERT_TRUE(b.usb.CloseDevice(0));
    EXPECT_FALSE(b.usb.WriteRegisters(0, values, 5, 1));
}

TEST(Usb3Binding, RegisterReadGetsTheStatusBlock)
{
    BoundScope b;
    uint32_t status[32] = {};
    ASSERT_TRUE(b.usb.ReadRegisters(0, 32, status, 0));
    EXPECT_EQ(status[0] & 0xFFFu, 2423u);
    EXPECT_EQ(status[0] & (1u << 14), 0u);   // no image loaded yet
    EXPECT_EQ(status[3] >> 3, 480u);
}

TEST(Usb3Binding, SilentRegisterReadFailsAfterFiveSecondsOfVirtualTime)
{
    BoundScope b;
    b.scope->setRegisterReadsAnswer(false);
    uint32_t status[32] = {};
    const uint64_t start = b.bench.clock.nowMs();
    EXPECT_FALSE(b.usb.ReadRegisters(0, 32, status, 0));
    const uint64_t took = b.bench.clock.nowMs() - start;
    EXPECT_GE(took, 5000u);
    EXPECT_LT(took, 5200u);
}

TEST(Usb3Binding, EepromReadOf600BytesIsThreeChunksAfterOneWait)
{
    BoundScope b;
    std::vector<uint8_t> content(600);
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<uint8_t>(i * 7 + 1);
    b.scope->writeStore(0x3000, content);
    const size_t before = b.scope->transfersOf(SimTransfer::ControlIn, 0xB3).size();
    const uint64_t slept = b.bench.clock.sleptMs();
    std::vector<uint8_t> out(600);
    ASSERT_TRUE(b.usb.ReadEepromBlock(0, 0x3000, out.data(), 600, true));
    EXPECT_EQ(out, content);
    const auto reads = b.scope->transfersOf(SimTransfer::ControlIn, 0xB3);
    ASSERT_EQ(reads.size(), before + 3);
    const size_t sizes[3] = {256, 256, 88};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reads[before + i].data.size(), sizes[i]);
        EXPECT_EQ(reads[before + i].index, 0x3000 + 256 * i);
    }
    EXPECT_EQ(b.bench.clock.sleptMs() - slept, 2500u);
    // With reading disabled nothing moves and the block fails.
    EXPECT_FALSE(b.usb.ReadEepromBlock(0, 0x3000, out.data(), 16, false));
    EXPECT_EQ(b.scope->transfersOf(SimTransfer::ControlIn, 0xB3).size(), before + 3);
    EXPECT_TRUE(b.usb.ReadEepromBlock(0, 0x3000, out.data(), 0, true));
}

TEST(Usb3Binding, AChunkThatOnlyAnswersEepNgFails)
{
    BoundScope b;
    std::vector<uint8_t> ng(256, 0);
    std::memcpy(ng.data(), "EEP NG", 6);
    b.scope->writeStore(0x3000, ng);
    const size_t before = b.scope->transfersOf(SimTransfer::ControlIn, 0xB3).size();
    std::vector<uint8_t> out(256);
    EXPECT_FALSE(b.usb.ReadEepromBlock(0, 0x3000, out.data(), 256, true));
    EXPECT_EQ(b.scope->transfersOf(SimTransfer::ControlIn, 0xB3).size(), before + 4);   // one read, three retries
}

TEST(Usb3Binding, TransferClockRestartsOnEverySuccessfulTransfer)
{
    BoundScope b;
    b.bench.clock.sleepMs(1500);
    EXPECT_GE(b.usb.msSinceTransfer(), 1500u);
    ASSERT_TRUE(b.usb.WriteCommand(0, 1, 0));
    EXPECT_EQ(b.usb.msSinceTransfer(), 0u);
    ASSERT_TRUE(b.usb.CloseDevice(0));
    b.bench.clock.sleepMs(1200);
    EXPECT_FALSE(b.usb.WriteCommand(0, 1, 0));
    EXPECT_GE(b.usb.msSinceTransfer(), 1200u);
}

TEST(Usb3Binding, TheScopeIsReadyOnlyWithAKnownImageAndCommandOne)
{
    BoundScope b;
    auto ready = [&b] {
        uint32_t status[32] = {};
        EXPECT_TRUE(b.usb.ReadRegisters(0, 32, status, 0));
        return (status[0] >> 14) & 1u;
    };
    const std::vector<uint8_t> unknown = image(4096, 9);
    bool reloaded = false;
    ASSERT_TRUE(b.usb.LoadFpgaImage(0, unknown.data(), static_cast<uint32_t>(unknown.size()), false, reloaded));
    ASSERT_TRUE(b.usb.WriteCommand(0, 1, 0));
    EXPECT_EQ(ready(), 0u);
    EXPECT_EQ(b.scope->loadedImageName(), "");
    ASSERT_TRUE(b.usb.LoadFpgaFile(0, "LP4W12_SPI.bin", false, reloaded));
    EXPECT_EQ(b.scope->loadedImageName(), "LP4W12_SPI");
    EXPECT_EQ(ready(), 0u);   // a new configuration waits for command 1
    ASSERT_TRUE(b.usb.WriteCommand(0, 1, 0));
    EXPECT_EQ(ready(), 1u);
}
