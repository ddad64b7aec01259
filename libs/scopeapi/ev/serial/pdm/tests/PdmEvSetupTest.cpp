// The PDM test's set-up: its class table, the levels, limit records, rows and keys its settings
// give, the capture set-up (rate by the lines per channel group, record length, trigger), the
// decoder entry against a packer written from its byte table, and the kinds of the first
// decoded records.
#include "libs/scopeapi/ev/serial/pdm/tests/PdmEvKit.h"

#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/serial/pdm/PdmEvConfig.h"
#include "libs/scopeapi/ev/serial/tests/SerialTestBus.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace pdmtest;
using serialtest::Keys;

// Checks what PDM_EV derives from its settings before any waveform is measured. Each case starts
// from the kit's full settings, changes a few bytes and passes them to SetSettings; limits, levels
// and rows can then be read back at once. ApplyToCtrlPanel comes after SetSettings, because the
// rate, scale, trigger and bus entry it writes to the panel follow from those settings. The last
// test skips both and hands made-up decoder records straight to SetRecords.
TEST(PdmEvSetup, ClassTableLevelsRecordsAndRows)
{
    ASSERT_TRUE(RegisterPDMEV());
    // Declared before the test object, so the folder is removed only after the object that was
    // given its path is gone.
    QTemporaryDir dir;
    std::unique_ptr<VirtualEV> made(VirtualEV::Create(QStringLiteral("PDM"), dir.path() + "/"));
    auto *ev = dynamic_cast<PDM_EV *>(made.get());
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->GetStandardName(), QStringLiteral("PDM"));
    EXPECT_EQ(ev->GetStandardType(), 6);

    auto s = Settings();
    ev->SetSettings(s.get());
    EXPECT_EQ(ev->refLevelMv(), 1800);
    // 30, 50 and 70 % of 1,800 mV.
    EXPECT_EQ(std::vector<int32_t>({ev->l30(), ev->l50(), ev->l70()}), std::vector<int32_t>({540, 900, 1260}));
    EXPECT_EQ(ev->busMode(), 2);
    ASSERT_EQ(ev->limitList().size(), 17);
    EXPECT_EQ(ev->enabledKeys().size(), 17);
    // Each level is listed once, in the order the checks first use it, not sorted: f_CLK brings
    // 540 and 1260, a later check 900.
    EXPECT_EQ(ev->levels(), (QList<int32_t>{540, 1260, 900}));
    // 17 records give 13 rows, as a parameter with two records gets one row. The rows follow the
    // order of the checks, so the delays 5 and 7 stand before 4 and 6.
    EXPECT_EQ(Keys(ev->paramRows()), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 5},
                                                                       {1, 7}, {1, 4}, {1, 6}, {2, 0}, {2, 2}, {2, 1},
                                                                       {2, 3}}));
    // The check's levels are in millivolts, not the indices of the check table: both references
    // are falling edges of CLK, at 540 and 1260. One edge must come first in the segment.
    const pdm_ev::CheckBytes f = pdm_ev::CheckOf(ev->limits(0, 0)[0].busBytes);
    EXPECT_EQ(std::vector<int32_t>({f.one, f.three, f.minEdges, f.twelve, f.channelA, f.edgeA, f.levelA, f.channelB,
                                    f.edgeB, f.levelB}),
              std::vector<int32_t>({1, 3, 1, 12, 0, 0, 540, 0, 0, 1260}));
    EXPECT_EQ(pdm_ev::CheckOf(ev->limits(1, 0)[0].busBytes).minEdges, 0);

    const struct
    {
        const char *name;
        uint8_t freq, time, volt;
        int records;
        QList<int32_t> levels;
    } cases[] = {
        {"nothing", 0, 0, 0, 0, {}},
        {"only f_CLK", 1, 0, 0, 1, {540, 1260}},
        {"only the levels", 0, 0, 0x0F, 4, {540, 1260}},
        {"only t_rDD", 0, 1 << 4, 0, 2, {900, 540, 1260}},
    };
    // Only the third mask of each group is changed, as it alone decides which parameters are
    // built. t_rDD is bit 4 of the time word and makes two records but one row; its clock
    // reference at 50 % puts 900 first in the levels.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto some = Settings();
        some->limitBlock[kFreqMasks + 2] = c.freq;
        qToLittleEndian<uint16_t>(c.time, some->limitBlock + kTimeMasks + 4);
        some->limitBlock[kVoltMasks + 2] = c.volt;
        PDM_EV t;
        t.SetSettings(some.get());
        EXPECT_EQ(t.limitList().size(), c.records);
        EXPECT_EQ(t.levels(), c.levels);
        EXPECT_EQ(t.paramRows().size(), c.records == 2 ? 1 : c.records);
    }
    // A limit with its minimum off: -1 and off; the maximum as stored.
    SetLimits(*s, 1, 2, 0, 13000);
    // Bit 2 of the first time mask turns the minimum of parameter 2 off. The -1 expected below
    // therefore comes from that bit, not from the 0 stored as the minimum.
    s->limitBlock[kTimeMasks] = 1 << 2;
    PDM_EV limited;
    limited.SetSettings(s.get());
    ASSERT_EQ(limited.limits(1, 2).size(), 1);
    EXPECT_EQ(limited.limits(1, 2)[0].minEnabled, 0);
    EXPECT_EQ(limited.limits(1, 2)[0].minLimit, -1);
    EXPECT_EQ(limited.limits(1, 2)[0].maxLimit, 13000);
}

TEST(PdmEvSetup, CaptureSetUpAndDecoderEntry)
{
    const struct
    {
        int channels, groups;
        int16_t clk, data;
        // Two lines in one channel group halve the rate. The length is 500 clocks of 325,520 ps,
        // or 162.76 us: 162,760 samples at 1 GS/s and 81,380 at 500 MS/s.
        int64_t rate, length;
    } cases[] = {
        {4, 2, 0, 2, 1000000000, 162760}, // different groups
        {4, 2, 0, 1, 500000000, 81380},   // the first group
        {8, 4, 6, 7, 500000000, 81380},   // every group counts
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        auto s = Settings();
        s->lines[0].sSource = c.clk;
        s->lines[1].sSource = c.data;
        PDM_EV ev;
        ev.SetSettings(s.get());
        CtrlPanelParam p = Instrument(c.channels, c.groups);
        // Three steps of which just one fits: 180 mV is below 3 x 100 mV and above 7 x 20 mV, but
        // between 150 and 350 mV for the 50 mV step.
        p.listVoltDiv = {100000, 50000, 20000};
        ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
        EXPECT_EQ(p.i64SampleRate, c.rate);
        EXPECT_EQ(p.i64RecordLength, std::min<int64_t>(c.length, p.i64RecordLength));
        EXPECT_TRUE(p.IsChannelOn(c.clk));
        EXPECT_TRUE(p.IsChannelOn(c.data));
        // A tenth of 1.8 V lies between 3 and 7 times 50 mV, not 20 mV: ten times that, 500 mV.
        EXPECT_EQ(p.i64VoltDiv[c.clk], 500000);
        // An empty trigger list yields a null pointer here, which the assertion stops before it is
        // used.
        const auto *edge = dynamic_cast<const TrigParam_Edge *>(p.listTrigParam.value(0).get());
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->iSource, c.clk);
        // Half the supply in microvolts; the bus threshold below is the same level in millivolts.
        EXPECT_EQ(edge->i64Level, 900000);
        ASSERT_EQ(p.listBus.size(), 1);
        EXPECT_EQ(p.listBus[0].uParams[1], 0x043012C0u);
        EXPECT_EQ(p.listBus[0].iThreshold[0], 900);
    }
    // Neither line on a channel: nothing to acquire, the settings are refused.
    auto none = Settings();
    none->lines[0].sSource = none->lines[1].sSource = -1;
    PDM_EV ev;
    ev.SetSettings(none.get());
    CtrlPanelParam p = Instrument(4, 2);
    EXPECT_FALSE(ev.ApplyToCtrlPanel(&p));

    // The entry against the packer, over latch modes, rates and channels.
    std::mt19937 random(3);
    // Each case is appended as 28 bus block bytes, two 32-bit channels and the raw decoder entry.
    // The script has to split the buffer by the same sizes, so a change to the entry's layout must
    // be made there too.
    QByteArray cases2;
    for (int n = 0; n < 120; ++n) {
        auto s = Settings(int(random() % 3), 1000000 + int64_t(random() % 3000000));
        s->busBlockA[24] = uint8_t(random() % 13);
        s->busBlockA[25] = uint8_t(random());
        s->busBlockA[26] = uint8_t(random() % 2);
        s->lines[0].sSource = int16_t(random() % 4);
        // DATA may be -1, without a channel, while CLK always has one; so the set-up must succeed
        // in every case.
        s->lines[1].sSource = int16_t(random() % 5) - 1;
        PDM_EV t;
        t.SetSettings(s.get());
        CtrlPanelParam q = Instrument(4, 2);
        ASSERT_TRUE(t.ApplyToCtrlPanel(&q));
        // 28 bytes reach just past the latch mode in byte 27.
        cases2.append(reinterpret_cast<const char *>(s->busBlockA), 28);
        const int32_t channels[2] = {s->lines[0].sSource, s->lines[1].sSource};
        cases2.append(reinterpret_cast<const char *>(channels), sizeof channels);
        cases2.append(reinterpret_cast<const char *>(&q.listBus[0]), int(sizeof(_BUS_DECODE_CFG)));
        const uint32_t word0 = q.listBus[0].uParams[0];
        // Latch mode 1, fall only, sets bit 8 and clears bits 20 to 23; modes 0 and 2 leave bit 8
        // clear and hold 1 there.
        EXPECT_EQ((word0 >> 8) & 1, s->busBlockA[27] == 1 ? 1u : 0u);
        EXPECT_EQ((word0 >> 20) & 0xF, s->busBlockA[27] == 1 ? 0u : 1u);
    }
    const jxtest::PythonRun run =
        serialtest::RunScriptOn("libs/scopeapi/ev/serial/pdm/tests/pdm_ev_packer.py", {"entry"}, cases2);
    ASSERT_TRUE(run.ok()) << run;
    const auto fields = jxtest::NameValueLines<long long>(run.out);
    // The count shows that the script read all the cases; zero mismatches alone would also hold
    // for an empty input.
    EXPECT_EQ(fields.at("cases"), 120);
    EXPECT_EQ(fields.at("mismatches"), 0) << run.err.constData();
}

TEST(PdmEvSetup, TheFirstHundredRecordsAndTheirKinds)
{
    PDM_EV ev;
    QList<int64_t> positions;
    QList<uint32_t> codes;
    for (int i = 0; i < 150; ++i) {
        positions << 10 * i;
        // The kind is the top four bits of a code: 1 and 2 are kept, the 4 reads as 0, and the
        // lower bits do not matter.
        codes << (i % 3 == 0 ? 0x10000101u : i % 3 == 1 ? 0x2ABCD001u : 0x40000000u);
    }
    ev.SetRecords(positions, codes);
    ASSERT_EQ(ev.recordPos().size(), 100);
    // Records 0 to 99 are kept, so the last position is 10 x 99.
    EXPECT_EQ(ev.recordPos().last(), 990);
    EXPECT_EQ(ev.recordKinds().mid(0, 4), (QList<int>{1, 2, 0, 1}));
}

} // namespace
