// The UART test's set-up: its class table, the conversion of the untagged limit block and the
// decoder entry against a packer written from their byte tables, the levels, limit records, rows
// and frame format its settings give, the capture set-up and the value texts.
#include "libs/scopeapi/ev/serial/uart/tests/UartEvKit.h"

#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/serial/uart/UartEvConfig.h"
#include "libs/scopeapi/ev/serial/tests/SerialTestBus.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

namespace {

using namespace uarttest;

// The packer of the set-up's byte tables over a file of cases.
jxtest::PythonRun Packer(const char *mode, const QByteArray &cases)
{
    return serialtest::RunScriptOn("libs/scopeapi/ev/serial/uart/tests/uart_ev_packer.py", {QString::fromLatin1(mode)},
                                   cases);
}

using serialtest::Keys;

TEST(UartEvSetup, ClassTableAndFactory)
{
    ASSERT_TRUE(RegisterUARTEV());
    QTemporaryDir dir;
    std::unique_ptr<VirtualEV> made(VirtualEV::Create(QStringLiteral("UART(RS232)"), dir.path() + "/"));
    ASSERT_NE(made, nullptr);
    auto *ev = dynamic_cast<UART_EV *>(made.get());
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->GetStandardName(), QStringLiteral("UART(RS232)"));
    EXPECT_EQ(ev->GetStandardType(), 4);
    EXPECT_EQ(ev->groups(), 5);
    EXPECT_EQ(ev->slotCount(), 640);
}

TEST(UartEvSetup, TheUntaggedLimitBlockMovesToTheTaggedLayout)
{
    std::mt19937 random(17);
    QByteArray cases;
    for (int n = 0; n < 50; ++n) {
        uint8_t old[4096];
        for (uint8_t &b : old)
            b = uint8_t(random());
        if (n == 0)
            std::memcpy(old, "UARX", 4); // nearly the tag
        uint8_t block[4096];
        std::memcpy(block, old, sizeof block);
        ASSERT_TRUE(UART_EV::UpgradeLimitBlock(block));
        cases.append(reinterpret_cast<const char *>(old), sizeof old);
        cases.append(reinterpret_cast<const char *>(block), sizeof block);
        // A tagged block stays as it is.
        uint8_t again[4096];
        std::memcpy(again, block, sizeof again);
        EXPECT_FALSE(UART_EV::UpgradeLimitBlock(again));
        EXPECT_EQ(std::memcmp(again, block, sizeof block), 0);
    }
    EXPECT_FALSE(UART_EV::UpgradeLimitBlock(nullptr));
    const jxtest::PythonRun run = Packer("upgrade", cases);
    ASSERT_TRUE(run.ok()) << run;
    const auto fields = jxtest::NameValueLines<long long>(run.out);
    EXPECT_EQ(fields.at("cases"), 50);
    EXPECT_EQ(fields.at("mismatches"), 0) << run.err.constData();

    // Through the settings: an untagged block's times, f_UART and levels arrive at their places;
    // the parameters the old layout lacked (T_Bit, V_Max, V_Min, f_Baud) are off.
    auto s = Settings();
    uint8_t *L = s->limitBlock;
    std::memset(L, 0, 4096);
    qToLittleEndian<int64_t>(1000, L + 8);     // t_r minimum
    L[72 + 2] = 0x0F;                          // the four times enabled
    qToLittleEndian<int64_t>(-5, L + 80);      // f_UART -0.5 %
    qToLittleEndian<int64_t>(5, L + 88);
    L[96 + 2] = 1;
    qToLittleEndian<int64_t>(-5500000, L + 104); // V_Low minimum
    L[136 + 2] = 0x03;
    UART_EV ev;
    ev.SetSettings(s.get());
    const uint8_t *converted = ev.settings()->limitBlock;
    EXPECT_EQ(std::memcmp(converted, "UART", 4), 0);
    EXPECT_EQ(qFromLittleEndian<int64_t>(converted + 8), 1000);
    EXPECT_EQ(qFromLittleEndian<int64_t>(converted + 96), -5);
    EXPECT_EQ(qFromLittleEndian<int64_t>(converted + 120), -5500000);
    EXPECT_EQ(Keys(ev.paramRows()), (std::vector<std::pair<int, int>>{
                                        {4, 0}, {1, 0}, {1, 1}, {1, 3}, {1, 2}, {2, 0}, {2, 1}}));
    // Given again, the converted block stays as it is.
    EV_SETTINGS copy = *ev.settings();
    ev.SetSettings(&copy);
    EXPECT_EQ(std::memcmp(ev.settings()->limitBlock, copy.limitBlock, 4096), 0);
}

TEST(UartEvSetup, TheDecoderEntryIsLaidOutFromTheBusBlock)
{
    std::mt19937 random(5);
    QByteArray cases;
    for (int n = 0; n < 200; ++n) {
        auto s = Settings(1 + random() % 4000000, -int64_t(random() % 13000000), int64_t(random() % 13000000));
        uint8_t *b = s->busBlockA;
        b[kBusDataBits] = uint8_t(random() % 13);
        b[kBusPolarity] = uint8_t(random() % 2);
        b[kBusParity] = uint8_t(random() % 5);
        b[kBusStopBits] = uint8_t(random() % 8);
        b[kBusOptions] = uint8_t(random() % 8);
        if (n == 0)
            qToLittleEndian<int64_t>(int64_t(0x7FFFFFFFFFLL), b + kBusBaud); // only the low 30 bits count
        s->lines[0].sSource = int16_t(random() % 4);
        UART_EV ev;
        ev.SetSettings(s.get());
        CtrlPanelParam p = Instrument();
        ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
        ASSERT_EQ(p.listBus.size(), 1);
        EXPECT_EQ(int32_t(p.listBus[0].uChannelMap[0]), s->lines[0].sSource);
        cases.append(reinterpret_cast<const char *>(b), 46);
        cases.append(reinterpret_cast<const char *>(&p.listBus[0]), int(sizeof(_BUS_DECODE_CFG)));
    }
    const jxtest::PythonRun run = Packer("entry", cases);
    ASSERT_TRUE(run.ok()) << run;
    const auto fields = jxtest::NameValueLines<long long>(run.out);
    EXPECT_EQ(fields.at("cases"), 200);
    EXPECT_EQ(fields.at("mismatches"), 0) << run.err.constData();
}

// Levels +5 V and -5 V: the five levels, the change list's thresholds, the offset of half a
// division (the integer division makes 3 of 3.5) and the trigger at 0 V.
TEST(UartEvSetup, LevelsScaleAndTriggerOfARs232Line)
{
    auto s = Settings(9600, -5000000, 5000000);
    UART_EV ev;
    ev.SetSettings(s.get());
    EXPECT_EQ(ev.highMv(), 5000);
    EXPECT_EQ(ev.lowMv(), -5000);
    EXPECT_EQ(std::vector<int32_t>({ev.level10(), ev.level30(), ev.level50(), ev.level70(), ev.level90()}),
              std::vector<int32_t>({-4000, -2000, 0, 2000, 4000}));
    EXPECT_EQ(ev.refLevelMv(), 5000);
    // The levels of the records in their order: t_r's L10 and L90 come after f_UART's L50.
    EXPECT_EQ(ev.levels(), (QList<int32_t>{0, -4000, 4000, 2000, -2000}));

    CtrlPanelParam p = Instrument();
    ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
    EXPECT_TRUE(p.IsChannelOn(0));
    EXPECT_FALSE(p.IsChannelOn(1));
    // A tenth of the 10 V swing, 1 V, lies between 3 and 7 times 200 mV: 2 V/div.
    EXPECT_EQ(p.i64VoltDiv[0], 2000000);
    EXPECT_DOUBLE_EQ(p.dbPosition[0], 0.5);
    EXPECT_EQ(p.iTrigType, 0);
    ASSERT_EQ(p.listTrigParam.size(), 1);
    const auto *edge = dynamic_cast<const TrigParam_Edge *>(p.listTrigParam[0].get());
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->i64Level, 0);
    EXPECT_EQ(edge->iSource, 0);
    // 40 bits of 104,166,666 ps at 20,000 ps a sample: 208,333 samples; the position -40 %.
    EXPECT_EQ(p.i64SampleRate, 50000000);
    EXPECT_EQ(p.i64TimeDiv, int64_t(208333) * 20000 / 10);
    EXPECT_EQ(ev.settings()->general.i64SampleRate, 50000000u);

    double low = 0, middle = 0, high = 0, hs = 0, ls = 0;
    struct Probe : UART_EV
    {
        using UART_EV::AnalysisThresholds;
    };
    static_cast<Probe &>(ev).AnalysisThresholds(&low, &middle, &high, &hs, &ls);
    EXPECT_EQ(std::vector<double>({low, middle, high, hs, ls}), std::vector<double>({-4.0, 0.0, 4.0, 4.0, -4.0}));
}

TEST(UartEvSetup, FrameFormatLimitRecordsAndRows)
{
    // Parity codes 1 and 2 add a bit between the data and the stop bit.
    for (int parity = 0; parity < 5; ++parity) {
        auto s = Settings();
        s->busBlockA[kBusDataBits] = 3; // 7 data bits
        s->busBlockA[kBusParity] = uint8_t(parity);
        s->busBlockA[kBusOptions] = 3;
        UART_EV ev;
        ev.SetSettings(s.get());
        EXPECT_EQ(ev.frameBits(), parity == 1 || parity == 2 ? 8 : 7) << parity;
        EXPECT_TRUE(ev.bitOrder());
        EXPECT_TRUE(ev.invertBits());
    }
    // All enabled: the 33 records, the rows in the records' order, every record with both checks
    // off at -1 and the line's channel on both edges.
    auto s = Settings();
    s->lines[0].sSource = 2;
    UART_EV ev;
    ev.SetSettings(s.get());
    ASSERT_EQ(ev.limitList().size(), 33);
    EXPECT_EQ(ev.enabledKeys().size(), 33);
    EXPECT_EQ(Keys(ev.paramRows()), (std::vector<std::pair<int, int>>{{4, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 3}, {1, 2},
                                                                      {1, 4}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}));
    for (const EV_LIMIT_RECORD &l : ev.limitList()) {
        EXPECT_EQ(l.minEnabled, 0);
        EXPECT_EQ(l.maxEnabled, 0);
        EXPECT_EQ(l.minLimit, -1);
        EXPECT_EQ(l.maxLimit, -1);
        const uart_ev::CheckBytes c = uart_ev::CheckOf(l.busBytes);
        EXPECT_EQ(c.channelA, 2);
        EXPECT_EQ(c.channelB, 2);
        EXPECT_EQ(c.stateCount, 1);
    }
    // V_Low's START record applies one flip after the START (grace 1), the DATA one not.
    EXPECT_EQ(uart_ev::CheckOf(ev.limits(2, 0)[0].busBytes).graceEdges, 1);
    EXPECT_EQ(uart_ev::CheckOf(ev.limits(2, 0)[1].busBytes).graceEdges, 0);
    EXPECT_EQ(ev.limits(1, 0).size(), 4);
    EXPECT_EQ(ev.limits(1, 3).size(), 3);

    // A parameter's limits where they are on; one not enabled makes no record and no row.
    SetLimits(*s, 4, 0, -5, 5);
    s->limitBlock[kTimeMasks + 2] = 0x0F; // T_Bit off
    UART_EV limited;
    limited.SetSettings(s.get());
    EXPECT_EQ(limited.limitList().size(), 32);
    EXPECT_TRUE(limited.limits(1, 4).isEmpty());
    EXPECT_FALSE(limited.enabled(1, 4));
    ASSERT_EQ(limited.limits(4, 0).size(), 1);
    EXPECT_EQ(limited.limits(4, 0)[0].minLimit, -5);
    EXPECT_EQ(limited.limits(4, 0)[0].maxEnabled, 1);
    uint8_t minOn = 9, maxOn = 9;
    int64_t minimum = 0, maximum = 0;
    EXPECT_FALSE(limited.LookupLimit(3, 0, s->limitBlock, &minOn, &maxOn, &minimum, &maximum)) << "no group 3";
    EXPECT_EQ(minOn, 1);
}

TEST(UartEvSetup, RecordStatesAndValueTexts)
{
    const struct
    {
        uint32_t code;
        UART_EV::UartBusState state;
    } cases[] = {{0x01000000, UART_EV::kStart}, {0x08000A50, UART_EV::kData}, {0x02000010, UART_EV::kParity},
                 {0x04000000, UART_EV::kStop},  {0x40000000, UART_EV::kIdle}, {0x80000000, UART_EV::kIdle},
                 {0x10000000, UART_EV::kOther}, {0x00000000, UART_EV::kOther}};
    for (const auto &c : cases)
        EXPECT_EQ(UART_EV::StateOfCode(c.code), c.state) << std::hex << c.code;
    EXPECT_EQ(UART_EV::FormatValue(0, 9600), QStringLiteral("9.600 Kbps"));
    EXPECT_EQ(UART_EV::FormatValue(0, 3686400), QStringLiteral("3.686 Mbps"));
    EXPECT_EQ(UART_EV::FormatValue(0, 300), QStringLiteral("300.000 bps"));
    EXPECT_EQ(UART_EV::FormatValue(1, 833333333), QStringLiteral("833.333 us"));
    EXPECT_EQ(UART_EV::FormatValue(4, -5), QStringLiteral("-0.5 %"));
}

} // namespace
