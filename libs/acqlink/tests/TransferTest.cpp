// Bytes on the wire: bulk padding and splitting, command blocks, EEPROM addressing, the
// configuration-load sequences and the low-level refusals.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <gtest/gtest.h>

#include <cstring>

using sim::SimAnalyser;
using sim::SimTransfer;

namespace {

std::vector<uint8_t> pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(seed + i * 5 + (i >> 9));
    return v;
}

struct LowLevel : ::testing::Test
{
    // One instrument found by DevFind and configured through LoadCtrlA with a buffer.
    void start(const SimAnalyser::Config &c)
    {
        dev = bench.plug(c);
        ASSERT_TRUE(lib.loaded());
        ASSERT_EQ(lib.DevFind(), 1);
        ASSERT_EQ(lib.DevSelect(0), 1);
        const auto image = pattern(3000, 1);
        ASSERT_EQ(lib.LoadCtrlA(1, image.data(), static_cast<int32_t>(image.size())), 1);
        dev->clearTransfers();
    }

    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::None};
    std::shared_ptr<SimAnalyser> dev;
};

} // namespace

TEST_F(LowLevel, SendDataPadsToPacketSize)
{
    start(SimAnalyser::Config{});
    const auto data = pattern(1500, 7);
    ASSERT_EQ(lib.SendData(data.data(), 1500), 1);
    const auto bulk = transfersOf(*dev, SimTransfer::BulkOut);
    ASSERT_EQ(bulk.size(), 1u);
    ASSERT_EQ(bulk[0].data.size(), 2048u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), bulk[0].data.begin()));
    EXPECT_TRUE(std::all_of(bulk[0].data.begin() + 1500, bulk[0].data.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(LowLevel, SendDataSplitsAtTheLargestTransfer)
{
    start(SimAnalyser::Config{});   // USB 3: 4 MiB per transfer
    const auto data = pattern(5 * 1048576, 3);
    ASSERT_EQ(lib.SendData(data.data(), static_cast<int32_t>(data.size())), 1);
    const auto bulk = transfersOf(*dev, SimTransfer::BulkOut);
    ASSERT_EQ(bulk.size(), 2u);
    EXPECT_EQ(bulk[0].data.size(), 4u * 1048576);
    EXPECT_EQ(bulk[1].data.size(), 1u * 1048576);
    EXPECT_TRUE(std::equal(bulk[1].data.begin(), bulk[1].data.end(), data.begin() + 4 * 1048576));
}

TEST_F(LowLevel, SendCmdSendsATaggedCommandBlock)
{
    start(SimAnalyser::Config{});
    ASSERT_EQ(lib.SendCMD(7), 1);
    const auto blocks = dev->commandBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    std::vector<uint8_t> expected(1024, 0);
    const uint8_t head[5] = {0x96, 0x94, 0x62, 0x17, 0x07};
    std::memcpy(expected.data() + 16, head, 5);
    EXPECT_EQ(blocks[0], expected);
}

TEST_F(LowLevel, ShortTransferReturnsWhatArrived)
{
    start(SimAnalyser::Config{});
    dev->queueBulkIn(pattern(100, 9));
    std::vector<uint8_t> buf(4096, 0xEE);
    EXPECT_EQ(lib.ReceiveData(buf.data(), 4096), 100);
    EXPECT_EQ(buf[99], pattern(100, 9)[99]);
}

TEST_F(LowLevel, RefusalsSendNothing)
{
    start(SimAnalyser::Config{});
    std::vector<uint8_t> w(4101, 1), r(16);
    int32_t count = -1;
    EXPECT_EQ(lib.SPI_ReadWrite(1, 4101, 16, w.data(), r.data(), &count), 0);
    uint8_t reg[4] = {};
    EXPECT_EQ(lib.RWCtrlC(3, reg, 4, 0, 0, 1), 1);
    EXPECT_EQ(lib.GetDevID(5), -1);
    EXPECT_EQ(lib.GetDevID(0), 0);
    EXPECT_TRUE(dev->transfers().empty());
}

TEST_F(LowLevel, SpiBridgeFrame)
{
    start(SimAnalyser::Config{});
    const uint8_t w[3] = {0x9F, 0x01, 0x02};
    uint8_t r[4] = {};
    int32_t count = 0;
    ASSERT_EQ(lib.SPI_ReadWrite(1, 3, 4, w, r, &count), 1);
    EXPECT_EQ(count, 4);
    const auto out = transfersOf(*dev, SimTransfer::ControlOut, 0xCF);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].data, (std::vector<uint8_t>{1, 3, 0, 7, 0, 0x9F, 0x01, 0x02}));
    ASSERT_EQ(transfersOf(*dev, SimTransfer::ControlIn, 0xCE).at(0).data.size(), 7u);
}

TEST_F(LowLevel, DirectLoadSequenceOnUsb2)
{
    SimBench &b = bench;
    SimAnalyser::Config c;
    c.speed = jxusb::Speed::High;
    c.wantsLeadingBytes = true;
    dev = b.plug(c);
    ASSERT_EQ(lib.DevFind(), 1);
    const auto image = pattern(1000, 4);
    ASSERT_EQ(lib.LoadCtrlA(1, image.data(), 1000), 1);
    EXPECT_EQ(dev->configImage(), image);

    std::vector<std::pair<int, uint8_t>> seq;   // kind, request
    for (const auto &t : dev->transfers())
        if (t.kind == SimTransfer::ControlIn || t.kind == SimTransfer::ControlOut)
            seq.emplace_back(t.kind, t.request);
    const std::vector<std::pair<int, uint8_t>> expected = {
        {SimTransfer::ControlOut, 0xCD}, {SimTransfer::ControlIn, 0xCC}, {SimTransfer::ControlIn, 0xB5},
        {SimTransfer::ControlOut, 0xB2}, {SimTransfer::ControlIn, 0xB1}};
    ASSERT_GE(seq.size(), expected.size());
    const std::vector<std::pair<int, uint8_t>> last(seq.end() - 5, seq.end());
    EXPECT_EQ(last, expected);
    EXPECT_EQ(transfersOf(*dev, SimTransfer::ControlOut, 0xCD).back().data,
              (std::vector<uint8_t>{0x5A, 0x0F, 0x12, 0x06, 0x11}));
    const auto len = transfersOf(*dev, SimTransfer::ControlOut, 0xB2).back().data;
    uint32_t announced;
    std::memcpy(&announced, len.data(), 4);
    EXPECT_EQ(announced, 1512u);   // 512 leading zero bytes for the USB 2 device
    const auto bulk = transfersOf(*dev, SimTransfer::BulkOut);
    ASSERT_EQ(bulk.size(), 1u + 4u);
    EXPECT_EQ(bulk[0].data.size(), 1536u);
    for (size_t i = 1; i < bulk.size(); ++i) {
        ASSERT_EQ(bulk[i].data.size(), 512u);
        EXPECT_EQ(bulk[i].data[16], 0x96);
        EXPECT_EQ(bulk[i].data[19], 0x17);
        EXPECT_EQ(bulk[i].data[20], 5);
    }
}

TEST_F(LowLevel, StreamedLoadSequence)
{
    dev = bench.plug(SimAnalyser::Config{});
    ASSERT_EQ(lib.DevFind(), 1);
    const auto image = pattern(2000, 11);
    ASSERT_EQ(lib.LoadCtrlB(1, image.data(), 2000), 1);
    const auto got = dev->configImage();
    ASSERT_GE(got.size(), image.size());
    EXPECT_TRUE(std::equal(image.begin(), image.end(), got.begin()));
    std::vector<uint8_t> requests;
    for (const auto &t : dev->transfers())
        if (t.kind == SimTransfer::ControlIn && t.request >= 0xB1 && t.request <= 0xBB)
            requests.push_back(t.request);
    EXPECT_EQ(std::vector<uint8_t>(requests.end() - 5, requests.end()),
              (std::vector<uint8_t>{0xB6, 0xBB, 0xBB, 0xB9, 0xBB}));
    // 1000 words with one repeated word after the 255th, 510th and 765th, rounded up to 1024 bytes.
    const auto bulk = transfersOf(*dev, SimTransfer::BulkOut);
    ASSERT_EQ(bulk.size(), 1u);
    EXPECT_EQ(bulk[0].data.size(), 4096u);
}

TEST_F(LowLevel, LoadFromMissingFileFails)
{
    dev = bench.plug(SimAnalyser::Config{});
    ASSERT_EQ(lib.DevFind(), 1);
    EXPECT_EQ(lib.LoadCtrlA(0, "/nonexistent/file.bin", 0), 0);
    EXPECT_FALSE(dev->configured());
    uint8_t b[8] = {};
    EXPECT_EQ(lib.SendData(b, 8), 0);   // not configured: refused before the wire
    EXPECT_TRUE(transfersOf(*dev, SimTransfer::BulkOut).empty());
}

TEST(EepromAddressing, KindTwoAddsTwoToEveryAddress)
{
    SimBench bench;
    SimAnalyser::Config c;
    c.eepromKind = 2;
    c.modelId = 270;
    c.serial = "K2";
    auto dev = bench.plug(c);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::StandIn);
    ASSERT_EQ(lib.paInit(), 1);
    const auto setup = transfersOf(*dev, SimTransfer::ControlOut, 0xC2);
    ASSERT_FALSE(setup.empty());
    EXPECT_EQ(setup.back().data, (std::vector<uint8_t>{0x38, 1, 0, 0, 0, 0, 0, 0}));
    // The kind is read twice in the plain mode, then the first 2048 bytes at address 0 (+2).
    const auto reads = transfersOf(*dev, SimTransfer::ControlIn, 0xB3);
    ASSERT_GE(reads.size(), 3u);
    EXPECT_EQ(reads[reads.size() - 3].value, 0);
    EXPECT_EQ(reads[reads.size() - 3].data.size(), 32u);
    EXPECT_EQ(reads.back().value, 2);
    EXPECT_EQ(reads.back().data.size(), 2048u);

    dev->clearTransfers();
    uint32_t model = 0;
    ASSERT_EQ(lib.paDevGetModelInfo(0, 18, &model, 2), 1);
    EXPECT_EQ(model, 270u);
    const auto record = transfersOf(*dev, SimTransfer::ControlIn, 0xB3);
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].value, 2);          // identity record at 0x4000000, + 2
    EXPECT_EQ(record[0].index, 0x0400);
    EXPECT_EQ(record[0].data.size(), 256u);
}

TEST_F(LowLevel, SendParamCarriesTheCalibrationWords)
{
    SimAnalyser::Config c;
    c.calA = 0x01020304;
    c.calB = 0x05060708;
    start(c);
    std::vector<uint8_t> block(1024, 0);
    ASSERT_EQ(lib.SendParam(block.data(), 1024), 1);
    const auto bulk = transfersOf(*dev, SimTransfer::BulkOut);
    ASSERT_EQ(bulk.size(), 1u);
    uint32_t words[4];
    std::memcpy(words, bulk[0].data.data() + 24, 16);
    EXPECT_EQ(words[0], 0x01020304u);
    EXPECT_EQ(words[1], 0x05060708u);
    EXPECT_EQ(words[2], ACQLINK_EEP_CAL_MARK);
    EXPECT_EQ(words[3], ACQLINK_EEP_CAL_MARK);
    EXPECT_EQ(words[0], [&] { uint32_t w; std::memcpy(&w, block.data() + 24, 4); return w; }());
}

TEST_F(LowLevel, RegisterAccessThroughTheBridge)
{
    start(SimAnalyser::Config{});
    uint8_t data[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    ASSERT_EQ(lib.RWCtrlC(8, data, 4, 1, 24, 1), 1);
    const auto setup = transfersOf(*dev, SimTransfer::ControlOut, 0xC1);
    ASSERT_EQ(setup.size(), 1u);
    // Port 1 is row 3 in the port map a new list starts with.
    EXPECT_EQ(setup[0].data, (std::vector<uint8_t>{0xA5, 0x73, 3, 24, 0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(dev->registerValue(3, 24), (std::vector<uint8_t>{0xDE, 0xAD, 0xBE, 0xEF}));
    uint8_t back[4] = {};
    ASSERT_EQ(lib.RWCtrlC(8, back, 4, 1, 24, 0), 1);
    EXPECT_EQ(0, std::memcmp(back, data, 4));

    uint8_t ready = 0;
    EXPECT_EQ(lib.RWCtrlC(8, &ready, -1, 16, 0, 0), 1);   // bridge status (C5): bytes 3 and 4 zero
    EXPECT_EQ(ready, 1);
    std::vector<uint8_t> busy(256, 0);
    busy[0] = 1;   // row 0 of the first table is busy
    dev->setPortTable(0xC0, busy);
    dev->setPortTable(0xC6, busy);
    uint8_t mask = 0;
    EXPECT_EQ(lib.RWCtrlC(8, &mask, -1, 0, 0, 0), 0);     // port 0 is row 0
    EXPECT_EQ(mask, 0x0E);                                // rows 1-3 ready: bits 2, 3, 1
    EXPECT_EQ(lib.RWCtrlC(8, &mask, -1, 2, 0, 0), 1);     // port 2 is row 1
}
