// Records of generated bus traffic, decoded through the plug-in as the host loads it.
#include "plugins/dec_i2c/tests/I2cHostFixture.h"

namespace {

constexpr uint32_t START = 0xE0000000, RESTART = 0xE0000001, ADDR7 = 0xD0000000, ADDR8 = 0x70000000,
                   TEN1 = 0x60000000, TEN2 = 0x50000000, RW = 0xC0000000, ACK = 0xB0000000, WR = 0x90000000,
                   RD = 0xA0000000, STOP = 0x80000000, IDLE = 0xF0000000;

std::vector<uint32_t> codesOf(const std::vector<Record> &records)
{
    std::vector<uint32_t> codes;
    for (const Record &r : records)
        codes.push_back(r.first);
    return codes;
}

} // namespace

TEST_F(I2cHostTest, OneByteWriteGivesItsRecordsAtTheirEdges)
{
    I2cBusGenerator g; // 10 MS/s, 50 samples per half bit
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0xA5);
    g.Stop();
    const std::vector<Record> records = Decode(g.Build());
    const std::vector<Record> expected = {
        {START, 100},        // SDA fall
        {ADDR7 | 0x50, 200}, // first SCL rise of the address byte
        {RW | 0, 900},       // R/W clock
        {ACK | 0, 1000},     // acknowledge clock
        {WR | 0xA5, 1100},   // first rise of the data byte
        {STOP, 1900},        // the last acknowledge slot becomes the STOP
        {IDLE, 2050},        // at the STOP edge
        {IDLE, g.Now() + 200}};
    EXPECT_EQ(records, expected);
}

TEST_F(I2cHostTest, EightBitAddressingKeepsTheRwBitInTheAddress)
{
    host.Cfg().dwSettings[0] = 0x40000000;
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0xA5);
    g.Stop();
    EXPECT_EQ(codesOf(Decode(g.Build())), (std::vector<uint32_t>{START, ADDR8 | 0xA0, ACK, WR | 0xA5, STOP, IDLE, IDLE}));
}

TEST_F(I2cHostTest, TenBitAddressGivesBothAddressBytes)
{
    I2cBusGenerator g;
    g.Start();
    g.Address10(0x2C5, false);
    g.Byte(0x11);
    g.Byte(0x22);
    g.Stop();
    EXPECT_EQ(codesOf(Decode(g.Build())), (std::vector<uint32_t>{START, TEN1 | 0x7A, RW, ACK, TEN2 | 0xC5, ACK,
                                                                 WR | 0x11, ACK, WR | 0x122, STOP, IDLE, IDLE}));
}

TEST_F(I2cHostTest, RepeatedStartReadAndNack)
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0x10);
    g.RepeatedStart();
    g.Address7(0x50, true);
    g.Byte(0x81, true);
    g.Byte(0x82, false); // the master NACKs its last byte
    g.Stop();
    const std::vector<Record> records = Decode(g.Build());
    EXPECT_EQ(codesOf(records), (std::vector<uint32_t>{START, ADDR7 | 0x50, RW, ACK, WR | 0x10, ACK, IDLE,
                                                        RESTART, ADDR7 | 0x50, RW | 1, ACK, RD | 0x81, ACK | 0,
                                                        RD | 0x182, STOP, IDLE, IDLE}));
    // The acknowledge before the repeated START keeps its record at its clock; the clock up to the
    // START is IDLE, and the START sits at its SDA fall.
    const std::vector<int64_t> rises = g.SclRises();
    EXPECT_EQ(records[5].second, rises[17]);
    EXPECT_EQ(records[6].second, rises[18]);
    EXPECT_EQ(records[7].second, rises[18] + 50);
}

TEST_F(I2cHostTest, NackOnAMiddleByteIsRecorded)
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x22, false, false);
    g.Byte(0x01, false);
    g.Byte(0x02);
    g.Stop();
    EXPECT_EQ(codesOf(Decode(g.Build())),
              (std::vector<uint32_t>{START, ADDR7 | 0x22, RW, ACK | 1, WR | 0x01, ACK | 1, WR | 0x102, STOP, IDLE, IDLE}));
}

TEST_F(I2cHostTest, ClockStretchingDoesNotChangeTheBytes)
{
    I2cBusGenerator plain, stretched;
    for (I2cBusGenerator *g : {&plain, &stretched}) {
        g->Start();
        g->Address7(0x3C, false);
        if (g == &stretched)
            g->StretchNext(5000);
        g->Byte(0x5A);
        g->Stop();
    }
    EXPECT_EQ(codesOf(Decode(plain.Build())), codesOf(Decode(stretched.Build())));
}

TEST_F(I2cHostTest, GlitchShorterThanTheFilterIsIgnored)
{
    auto build = [](int64_t glitchWidth) {
        I2cBusGenerator g;
        g.Start();
        g.Address7(0x50, false);
        // SDA pulses while SCL is high in the middle of the data byte's first bit.
        if (glitchWidth)
            g.Glitch(1, 80, glitchWidth);
        g.Byte(0xA5);
        g.Stop();
        return g.Build();
    };
    const std::vector<uint32_t> clean = codesOf(Decode(build(0)));
    EXPECT_EQ(codesOf(Decode(build(1))), clean); // default filter: 2 samples
    host.Cfg().dwSettings[2] = 0x20000001;        // g = 2: 4 samples
    EXPECT_EQ(codesOf(Decode(build(3))), clean);
    EXPECT_NE(codesOf(Decode(build(5))), clean);
    host.Cfg().dwSettings[2] = 0; // filter off: the 1-sample pulse is a STOP and a START
    EXPECT_NE(codesOf(Decode(build(1))), clean);
}

TEST_F(I2cHostTest, LongHighClockAbandonsTheByte)
{
    // 1 MS/s: a clock high for more than 5 ms (5000 samples) inside an address byte resets the
    // frame; nothing is recorded until the next START.
    I2cBusGenerator g(0, 1, 5);
    g.Start();
    for (int i = 0; i < 4; ++i)
        g.ClockBit(true, 0);
    g.ClockBit(false, 6000);
    for (int i = 0; i < 4; ++i)
        g.ClockBit(true, 0);
    g.Stop();
    g.Idle(50);
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0x99);
    g.Stop();
    const std::vector<uint32_t> codes = codesOf(Decode(g.Build(), 1000000));
    EXPECT_EQ(codes, (std::vector<uint32_t>{IDLE, START, ADDR7 | 0x50, RW, ACK, WR | 0x99, STOP, IDLE, IDLE}));

    // 5 ms at 2 GS/s is 10,000,000 samples: the same capture (much shorter highs) decodes whole.
    I2cBusGenerator h(0, 1, 5);
    h.Start();
    h.Address7(0x50, false);
    h.Byte(0x99);
    h.Stop();
    EXPECT_EQ(codesOf(Decode(h.Build(), 2000000000ull)),
              (std::vector<uint32_t>{START, ADDR7 | 0x50, RW, ACK, WR | 0x99, STOP, IDLE, IDLE}));
}

TEST_F(I2cHostTest, EmptyRangeGivesOnlyTheFinalIdle)
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x50, false);
    g.Stop();
    host.Cfg().i64Marks[2] = 500; // cursor A
    host.Cfg().dwSettings[0] = 0x80000000 | 2 | (2 << 4);
    const std::vector<Record> records = Decode(g.Build());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], Record(IDLE, 500));
}

TEST_F(I2cHostTest, ReversedCursorRangeIsSwapped)
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0x01);
    g.Stop();
    g.Idle(500);
    const int64_t second = g.Now();
    g.Start();
    g.Address7(0x51, false);
    g.Byte(0x02);
    g.Stop();
    host.Cfg().i64Marks[2] = second - 10; // A
    host.Cfg().i64Marks[3] = g.Now() + 100; // B
    host.Cfg().dwSettings[0] = 0x80000000 | 3 | (2 << 4); // from B to A
    const std::vector<uint32_t> codes = codesOf(Decode(g.Build()));
    EXPECT_EQ(codes, (std::vector<uint32_t>{START, ADDR7 | 0x51, RW, ACK, WR | 0x02, STOP, IDLE, IDLE}));
}

TEST_F(I2cHostTest, DataIndexCountsBytesOfTheTransaction)
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x50, false);
    for (int i = 0; i < 3; ++i)
        g.Byte(uint8_t(i));
    g.Stop();
    const std::vector<uint32_t> codes = codesOf(Decode(g.Build()));
    EXPECT_EQ(codes[4], WR | 0x000);
    EXPECT_EQ(codes[6], WR | 0x101);
    EXPECT_EQ(codes[8], WR | 0x202);
}

TEST_F(I2cHostTest, StoppedDecodePublishesWhatItHasAndTheHostDiscardsIt)
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x50, false);
    for (int i = 0; i < 20; ++i)
        g.Byte(uint8_t(i));
    g.Stop();
    host.StopAfterSamples(60);
    EXPECT_EQ(Decode(g.Build()).size(), 0u);
    ASSERT_GT(host.RawCount(), 0);
    EXPECT_LT(host.RawCount(), 40);
    // The plug-in's own arrays end with the final IDLE at the range end.
    EXPECT_EQ(host.Cfg().pCodes[host.RawCount() - 1], IDLE);
    EXPECT_EQ(host.Cfg().pPositions[host.RawCount() - 1], g.Now() + 200);
    host.StopAfterSamples(0);
}

TEST_F(I2cHostTest, NoCaptureDecodesNothing)
{
    host.SetCapture(nullptr, 10000000);
    EXPECT_EQ(host.Analysis(), 0);
    EXPECT_TRUE(host.Report().isEmpty());
}

TEST_F(I2cHostTest, ClockStretchModeRecordsLongLowPhases)
{
    // 100 MS/s, 1 us half bits; one low phase stretched to 2 us; timeout 1.5 us.
    I2cBusGenerator g(0, 1, 100);
    g.Start();
    g.Address7(0x50, false);
    g.StretchNext(100);
    g.Byte(0xA5);
    g.Stop();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = 0x01 | 0x08;
    cfg.dwSettings[3] = 1;
    cfg.dwSettings[4] = 50;
    cfg.dwSettings[5] = 2;
    const std::vector<Record> records = Decode(g.Build(), 100000000);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].first, 200u);
    EXPECT_EQ(records[1].first, IDLE);
    EXPECT_EQ(host.Label(records[0].first).text, "2.00 us");
    EXPECT_EQ(host.Label(records[0].first).fillColor, 0x3333E1u);

    // 0.1 us timeout: every 500 ns low phase of a faster bus is recorded.
    I2cBusGenerator fast(0, 1, 50);
    fast.Start();
    fast.Address7(0x50, false);
    fast.Stop();
    cfg.dwSettings[3] = 0;
    cfg.dwSettings[4] = 10;
    cfg.dwSettings[5] = 2;
    const std::vector<Record> fastRecords = Decode(fast.Build(), 100000000);
    ASSERT_GT(fastRecords.size(), 1u);
    EXPECT_EQ(host.Label(fastRecords[0].first).text, "500.00 ns");
}
