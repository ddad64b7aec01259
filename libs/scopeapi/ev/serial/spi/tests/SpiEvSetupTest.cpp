// The SPI test's set-up: its class table, the levels, channel map, limit records and rows its
// settings give, the capture set-up (rate by the lines per channel group, record length, position,
// the raw trigger or the chip-select edge trigger), the trigger program and decoder entry against
// a packer written from their byte tables, and the record groups of a decode.
#include "libs/scopeapi/ev/serial/spi/tests/SpiEvKit.h"

#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/serial/spi/SpiEvConfig.h"
#include "libs/scopeapi/ev/serial/tests/SerialTestBus.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace spitest;

jxtest::PythonRun Packer(const char *mode, const QByteArray &cases)
{
    return serialtest::RunScriptOn("libs/scopeapi/ev/serial/spi/tests/spi_ev_packer.py", {QString::fromLatin1(mode)},
                                   cases);
}

using serialtest::Keys;

TEST(SpiEvSetup, ClassTableAndFactory)
{
    ASSERT_TRUE(RegisterSPIEV());
    QTemporaryDir dir;
    std::unique_ptr<VirtualEV> made(VirtualEV::Create(QStringLiteral("SPI"), dir.path() + "/"));
    auto *ev = dynamic_cast<SPI_EV *>(made.get());
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->GetStandardName(), QStringLiteral("SPI"));
    EXPECT_EQ(ev->GetStandardType(), 3);
    EXPECT_EQ(ev->groups(), 3);
}

// The default bus: levels, program bytes, decoder entry and thresholds of 3.3 V logic.
TEST(SpiEvSetup, TheDefaultBus)
{
    auto s = Settings();
    SPI_EV ev;
    ev.SetSettings(s.get());
    EXPECT_EQ(ev.refLevelMv(), 3300);
    EXPECT_EQ(std::vector<int32_t>({ev.edgeLowMv(), ev.edgeHighMv(), ev.timingLowMv(), ev.timingHighMv()}),
              std::vector<int32_t>({660, 2640, 660, 2640}));
    EXPECT_EQ(std::vector<int32_t>({ev.clkCh(), ev.csCh(), ev.sdiCh(), ev.sdoCh()}), std::vector<int32_t>({0, 1, 2, 3}));
    EXPECT_EQ(ev.levels(), (QList<int32_t>{660, 2640, 1650}));
    ASSERT_EQ(ev.limitList().size(), 50);
    EXPECT_EQ(Keys(ev.paramRows()),
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7},
                                                {1, 8}, {1, 9}, {1, 10}, {1, 11}, {1, 12}, {1, 13}, {2, 0}, {2, 1}}));
    for (const EV_LIMIT_RECORD &l : ev.limitList()) {
        EXPECT_EQ(l.minEnabled, 0);
        EXPECT_EQ(l.minLimit, -1);
    }
    // Record 26, the chip-select setup: CS falling at Ht to SCLK rising at Lt.
    const spi_ev::CheckBytes setup = spi_ev::CheckOf(ev.limits(1, 9)[0].busBytes);
    EXPECT_EQ(std::vector<int32_t>({setup.startChannel, setup.startEdge, setup.startLevel, setup.endChannel,
                                    setup.endEdge, setup.endLevel, setup.phase, setup.flagC}),
              std::vector<int32_t>({1, 0, 2640, 0, 1, 660, 0, 1}));

    CtrlPanelParam p = Instrument(8, 2);
    ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
    EXPECT_EQ(p.iTrigType, 4121);
    const auto *raw = dynamic_cast<const TrigParam_Protocol_RAW *>(p.listTrigParam.value(0).get());
    ASSERT_NE(raw, nullptr);
    const QByteArray program = raw->aProgram;
    ASSERT_EQ(program.size(), 424);
    EXPECT_EQ(uint8_t(program[137]), 0x00);
    EXPECT_EQ(uint8_t(program[139]), 0x10);
    EXPECT_EQ(uint8_t(program[140]), 0x27);
    EXPECT_EQ(uint8_t(program[142]), 8);
    EXPECT_EQ(raw->listChannel, (QList<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(raw->i64Level[3], 1650000);
    ASSERT_EQ(p.listBus.size(), 1);
    const _BUS_DECODE_CFG &e = p.listBus[0];
    EXPECT_EQ(e.wDecoderWord, 0x0943);
    EXPECT_EQ(e.wChCount, 4);
    EXPECT_EQ(std::vector<uint32_t>(e.uParams, e.uParams + 3), std::vector<uint32_t>({0x5300, 0x23E44, 0x8008}));
    EXPECT_EQ(std::vector<uint32_t>(e.uChannelMap, e.uChannelMap + 4), std::vector<uint32_t>({1, 2, 3, 0}));
    EXPECT_EQ(e.iThreshold[15], 1650);
}

TEST(SpiEvSetup, TheRateFollowsTheLinesPerChannelGroup)
{
    const struct
    {
        int channels, groups;
        std::vector<int16_t> lines; // SCLK, CS, SDI, SDO
        int64_t rate;
        int32_t recordLength;
        bool raw;
    } cases[] = {
        {8, 4, {0, 2, 4, 6}, 1000000000, 50000, false},  // one line a group
        {8, 2, {0, 1, 4, 5}, 500000000, 25000, true},    // two lines in each of two groups
        {4, 1, {0, 1, 2, 3}, 250000000, 12500, true},    // all four in the first
        {8, 2, {0, 4, 1, 2}, 250000000, 12500, false},   // chip select in the second group
        {16, 4, {12, 13, 14, 15}, 250000000, 12500, false}, // every group counts
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        auto s = Settings();
        for (int l = 0; l < 4; ++l)
            s->lines[l].sSource = c.lines[size_t(l)];
        SPI_EV ev;
        ev.SetSettings(s.get());
        CtrlPanelParam p = Instrument(c.channels, c.groups);
        ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
        EXPECT_EQ(p.i64SampleRate, c.rate);
        EXPECT_EQ(ev.recordLength(), c.recordLength);
        EXPECT_EQ(p.iTrigType, c.raw ? 4121 : 0);
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_EQ(p.IsChannelOn(ch), std::find(c.lines.begin(), c.lines.end(), ch) != c.lines.end()) << ch;
        if (c.rate == 1000000000) {
            // 500 periods of 100,000 ps at 1,000 ps a sample; the position -40 %.
            EXPECT_EQ(p.i64HorzPos, -20000000);
            EXPECT_EQ(p.i64TimeDiv, 5000000);
        }
        if (!c.raw) {
            const auto *edge = dynamic_cast<const TrigParam_Edge *>(p.listTrigParam.value(0).get());
            ASSERT_NE(edge, nullptr);
            EXPECT_EQ(edge->iSource, c.lines[1]);
            EXPECT_EQ(edge->i64Level, 1650000);
            EXPECT_EQ(edge->iSlope, 1) << "an active-low chip select falls";
        }
    }
    // An active-high chip select rises into its transfer.
    auto s = Settings();
    s->lines[1].sSource = 4;
    s->busBlockA[kBusFlags] = 0;
    SPI_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = Instrument(8, 2);
    ev.ApplyToCtrlPanel(&p);
    const auto *edge = dynamic_cast<const TrigParam_Edge *>(p.listTrigParam.value(0).get());
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->iSlope, 0);
}

TEST(SpiEvSetup, ProgramsAndDecoderEntriesAreLaidOutFromTheSettings)
{
    std::mt19937 random(11);
    QByteArray programs, entries;
    for (int n = 0; n < 200; ++n) {
        auto s = Settings(int(random() % 4), 1000000 + int64_t(random() % 4000000));
        uint8_t *b = s->busBlockA;
        b[kBusFlags] = uint8_t(random() % 16);
        b[kBusWordSize] = uint8_t(n == 0 ? 0 : n == 1 ? 40 : 4 + random() % 29);
        b[kBusValid] = uint8_t(random() % 4);
        uint8_t *t = s->busBlockB;
        t[0] = uint8_t(random() % 8);
        qToLittleEndian<uint16_t>(uint16_t(random()), t + 2);
        t[5] = uint8_t(random());
        const int used = int(random() % 9); // care masks 0 .. used - 1
        for (int i = 0; i < 8; ++i) {
            qToLittleEndian<uint32_t>(uint32_t(random()), t + 8 + 4 * i);
            qToLittleEndian<uint32_t>(i < used ? uint32_t(random()) | 1 : 0, t + 40 + 4 * i);
        }
        SPI_EV ev;
        ev.SetSettings(s.get());
        CtrlPanelParam p = Instrument(8, 4);
        ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
        const auto *raw = dynamic_cast<const TrigParam_Protocol_RAW *>(ev.rawTrig().get());
        ASSERT_NE(raw, nullptr);
        ASSERT_EQ(raw->aProgram.size(), 424);
        programs.append(reinterpret_cast<const char *>(b), 20);
        programs.append(reinterpret_cast<const char *>(t), 72);
        programs.append(raw->aProgram);
        entries.append(reinterpret_cast<const char *>(b), 20);
        const int32_t channels[4] = {ev.csCh(), ev.sdiCh(), ev.sdoCh(), ev.clkCh()};
        entries.append(reinterpret_cast<const char *>(channels), sizeof channels);
        entries.append(reinterpret_cast<const char *>(&p.listBus[0]), int(sizeof(_BUS_DECODE_CFG)));
    }
    for (const auto &run : {Packer("program", programs), Packer("entry", entries)}) {
        ASSERT_TRUE(run.ok()) << run;
        const auto fields = jxtest::NameValueLines<long long>(run.out);
        EXPECT_EQ(fields.at("cases"), 200);
        EXPECT_EQ(fields.at("mismatches"), 0) << run.err.constData();
    }
}

TEST(SpiEvSetup, ModesLimitsAndRecordGroups)
{
    // 3-wire: SDO is channel 0, which is switched on whatever SCLK's channel.
    auto s = Settings(1);
    s->lines[0].sSource = 3;
    SPI_EV three;
    three.SetSettings(s.get());
    EXPECT_EQ(three.sdoCh(), 0);
    CtrlPanelParam p = Instrument(4, 1);
    three.ApplyToCtrlPanel(&p);
    EXPECT_TRUE(p.IsChannelOn(0));
    EXPECT_EQ(p.listBus[0].wChCount, 3);
    // The modes without chip select have none.
    SPI_EV noCs;
    auto m2 = Settings(2);
    noCs.SetSettings(m2.get());
    EXPECT_EQ(noCs.csCh(), -1);
    EXPECT_EQ(noCs.sdoCh(), 3);

    // A parameter not enabled gives no record and no row; one with its maximum off keeps its
    // minimum.
    auto limited = Settings();
    SetLimits(*limited, 1, 6, 50000, 60000);
    qToLittleEndian<uint16_t>(0x3FFF & ~(1 << 11), limited->limitBlock + kTimeMasks + 4);
    qToLittleEndian<uint16_t>(1 << 6, limited->limitBlock + kTimeMasks + 2);
    SPI_EV ev;
    ev.SetSettings(limited.get());
    EXPECT_FALSE(ev.enabled(1, 11));
    EXPECT_TRUE(ev.limits(1, 11).isEmpty());
    ASSERT_EQ(ev.limits(1, 6).size(), 2);
    EXPECT_EQ(ev.limits(1, 6)[0].minEnabled, 1);
    EXPECT_EQ(ev.limits(1, 6)[0].minLimit, 50000);
    EXPECT_EQ(ev.limits(1, 6)[0].maxEnabled, 0);
    EXPECT_EQ(ev.limits(1, 6)[0].maxLimit, -1);

    // Record groups: a code 1 takes the two words after it; the last position is the record
    // length (two lines in a group: 25,000 samples at 500 MS/s); missing words read as 0.
    CtrlPanelParam q = Instrument(8, 4);
    ev.ApplyToCtrlPanel(&q);
    ev.SetRecords({10, 10, 10, 20, 20, 20, 30, 40, 40, 40, 50, 60}, {1, 0xA5, 0x3C, 1, 0x00, 0xFF, 0, 1, 0x12, 0x34, 0, 1});
    EXPECT_EQ(ev.recordCodes(), (QList<int>{1, 1, 0, 1, 0, 1}));
    EXPECT_EQ(ev.recordWord1(), (QList<int>{0xA5, 0x00, 0, 0x12, 0, 0}));
    EXPECT_EQ(ev.recordWord2(), (QList<int>{0x3C, 0xFF, 0, 0x34, 0, 0}));
    EXPECT_EQ(ev.recordPos(), (QList<int64_t>{10, 20, 30, 40, 50, 25000}));
    ev.SetRecords({7}, {0});
    EXPECT_EQ(ev.recordPos(), QList<int64_t>{25000});
}

} // namespace
