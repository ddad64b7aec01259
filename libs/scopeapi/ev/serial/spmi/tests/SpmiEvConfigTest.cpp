// The MIPI SPMI test's configuration: the limit records and levels its settings give, the
// capture set-up it writes into the control panel (channels, scale, rate, record, trigger,
// decoder entry), the raw trigger program against a packer written from its byte table, and
// the address filter over decoded records.
#include "libs/scopeapi/ev/serial/spmi/SpmiEv.h"
#include "libs/scopeapi/ev/serial/spmi/SpmiEvBlocks.h"
#include "libs/scopeapi/ev/serial/spmi/tests/SpmiEvKit.h"

#include "common/scope/TrigParamProtocolRaw.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cstring>
#include <random>

namespace {

using namespace spmitest;

QList<bool> Bools(int n, bool v)
{
    QList<bool> out;
    for (int i = 0; i < n; ++i)
        out.append(v);
    return out;
}

// Reduces limit records to (group, param) pairs, keeping order and duplicates. A parameter with
// two records appears twice, which the limit list checks rely on.
std::vector<std::pair<int, int>> Keys(const QList<EV_LIMIT_RECORD> &limits)
{
    std::vector<std::pair<int, int>> out;
    for (const EV_LIMIT_RECORD &l : limits)
        out.emplace_back(l.group, l.param);
    return out;
}

std::vector<std::pair<int, int>> Keys(const QList<EV_PARAM_KEY> &keys)
{
    std::vector<std::pair<int, int>> out;
    for (const EV_PARAM_KEY &k : keys)
        out.emplace_back(k.group, k.param);
    return out;
}

// Registration comes first and is asserted. The 1000 ps sample period is what a new object reports
// before it has seen an acquisition; after a run at 500 MS/s the decode tests read 2000.
TEST(SpmiEvConfig, StandardNameTypeAndFactory)
{
    ASSERT_TRUE(RegisterSPMIEV());
    SPMI_EV ev;
    EXPECT_EQ(ev.GetStandardName(), QStringLiteral("MIPI SPMI"));
    EXPECT_EQ(ev.GetStandardType(), 7);
    EXPECT_EQ(ev.groups(), 3);
    EXPECT_EQ(ev.samplePeriodPs(), 1000);
}

TEST(SpmiEvConfig, SettingsTablesGiveTheirLimitRecords)
{
    using Pairs = std::vector<std::pair<int, int>>;
    // These are 17 records for 10 distinct parameters. Times 1/2 to 1/6 have two records each, one
    // per edge case. The levels 2/0 and 2/1 come once for SCLK and then again for SDATA, so they
    // are not adjacent duplicates.
    const Pairs all = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 2}, {1, 3}, {1, 3}, {1, 4}, {1, 4},
                       {1, 5}, {1, 5}, {1, 6}, {1, 6}, {2, 0}, {2, 1}, {2, 0}, {2, 1}};
    // The two masks split the full list without overlap, 7 records here and 10 below. Times 1/4 to
    // 1/6 run between the two lines and belong to the SDATA part, so masking to SCLK drops them.
    const Pairs sclkOnly = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 2}, {2, 0}, {2, 1}};
    const Pairs sdataOnly = {{1, 3}, {1, 3}, {1, 4}, {1, 4}, {1, 5}, {1, 5}, {1, 6}, {1, 6}, {2, 0}, {2, 1}};
    struct Case
    {
        const char *name;
        bool tagged;
        uint8_t signalMask;
        bool allDisabled, onlyFreq;
        Pairs limits;
        // Levels are in millivolts, 30 % and 70 % of the default 1,800 mV bus. The frequency is
        // timed at the 30 % level alone, so enabling nothing else leaves just 540.
        QList<int32_t> levels;
    };
    const Case cases[] = {
        {"all enabled", true, 3, false, false, all, {540, 1260}},
        {"all disabled", true, 3, true, false, {}, {}},
        {"only f_SCLK", true, 3, false, true, {{0, 0}}, {540}},
        {"mask SCLK", true, 1, false, false, sclkOnly, {540, 1260}},
        {"mask SDATA", true, 2, false, false, sdataOnly, {540, 1260}},
        {"stored mask 0 counts as both", true, 0, false, false, all, {540, 1260}},
        {"untagged block counts as both", false, 1, false, false, all, {540, 1260}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Settings();
        // SetFilter also writes the tag that makes the mask count. The other branch stores the
        // mask byte alone, so its value 1 has to be ignored and the full list of both lines
        // expected.
        if (c.tagged)
            SetFilter(*s, 0, 0, 0, c.signalMask);
        else
            s->busBlockA[17] = c.signalMask;
        // Settings() enables every check, so the frequency, time and voltage enables are
        // overwritten here. The signal mask stays at 3 in both of these cases, which leaves the
        // enables as the sole reason for a short list.
        if (c.allDisabled || c.onlyFreq) {
            s->limitBlock[kFreqEnabled] = c.onlyFreq ? 1 : 0;
            qToLittleEndian<uint32_t>(0, s->limitBlock + kTimeEnabled);
            s->limitBlock[kVoltEnabled] = 0;
        }
        // Each case needs its own object, because a second SetSettings adds to the per-parameter
        // lists. SetSettings is expected to succeed even when no check is enabled.
        SPMI_EV ev;
        EXPECT_TRUE(ev.SetSettings(s.get()));
        EXPECT_EQ(Keys(ev.limitList()), c.limits);
        EXPECT_EQ(ev.levels(), c.levels);
        // Each parameter once in the rows and keys, in order of first enabling.
        Pairs rows;
        // A linear search keeps the order of first appearance, which a sorted set would lose. For
        // the full list, 17 records shrink to 10 rows, with 2/0 and 2/1 last.
        for (const auto &k : c.limits)
            if (std::find(rows.begin(), rows.end(), k) == rows.end())
                rows.push_back(k);
        EXPECT_EQ(Keys(ev.paramRows()), rows);
        EXPECT_EQ(Keys(ev.enabledKeys()), rows);
        EXPECT_EQ(ev.busMode(), 0);
        for (const auto &k : rows)
            EXPECT_TRUE(ev.enabled(k.first, k.second));
    }
}

TEST(SpmiEvConfig, LimitRecordsCarryEdgesLevelsAndLimits)
{
    auto s = Settings();
    // Sources 2 and 5 differ from the line indexes 0 and 1, so the edge table below can tell a
    // record that stores the channel from one that stores the line number.
    s->lines[0].sSource = 2;
    s->lines[1].sSource = 5;
    // t_SCLKOTR (time 2): minimum 2,100 ps, maximum 5,300 ps; time 3 only its maximum.
    qToLittleEndian<uint32_t>(0x7F & ~0x04u, s->limitBlock + kTimeMinOff);
    // A set bit switches a limit off. Clearing 0x0C leaves 0x73, which turns on the maxima of
    // times 2 and 3, while the minimum mask 0x7B turns on time 2 alone.
    qToLittleEndian<uint32_t>(0x7F & ~0x0Cu, s->limitBlock + kTimeMaxOff);
    // Time limits are stored as pairs of 64-bit picosecond values, 16 bytes per time, with the
    // minimum first. Time 2 therefore has its minimum at byte 56 and its maximum at byte 64.
    qToLittleEndian<int64_t>(2100, s->limitBlock + 24 + 16 * 2);
    qToLittleEndian<int64_t>(5300, s->limitBlock + 32 + 16 * 2);
    // This minimum is stored although its off bit is still set. The record must report -1 and not
    // 7777, so a stored value does not count without its bit.
    qToLittleEndian<int64_t>(7777, s->limitBlock + 24 + 16 * 3);
    qToLittleEndian<int64_t>(8888, s->limitBlock + 32 + 16 * 3);
    SPMI_EV ev;
    ev.SetSettings(s.get());
    // The bus voltage is given as 1,800,000 uV and reported as 1800 mV; the three levels are 30,
    // 50 and 70 % of it.
    EXPECT_EQ(ev.refLevelMv(), 1800);
    EXPECT_EQ(ev.v30(), 540);
    EXPECT_EQ(ev.v50(), 900);
    EXPECT_EQ(ev.v70(), 1260);
    ASSERT_EQ(ev.limits(1, 2).size(), 2);
    const EV_LIMIT_RECORD &rise = ev.limits(1, 2)[0];
    EXPECT_EQ(rise.minEnabled, 1);
    EXPECT_EQ(rise.maxEnabled, 1);
    EXPECT_EQ(rise.minLimit, 2100);
    EXPECT_EQ(rise.maxLimit, 5300);
    const EV_LIMIT_RECORD &sdataRise = ev.limits(1, 3)[0];
    EXPECT_EQ(sdataRise.minEnabled, 0);
    EXPECT_EQ(sdataRise.minLimit, -1);
    EXPECT_EQ(sdataRise.maxEnabled, 1);
    EXPECT_EQ(sdataRise.maxLimit, 8888);
    const EV_LIMIT_RECORD &freq = ev.limits(0, 0)[0];
    EXPECT_EQ(freq.minEnabled, 0);
    EXPECT_EQ(freq.minLimit, -1);
    EXPECT_EQ(freq.maxLimit, -1);

    // The bus bytes: count 1, applicability 6, start and end edges; the rest zero.
    struct Edges
    {
        // Group, parameter and index within that parameter's own list. For the voltage levels,
        // index 0 is the SCLK record and index 1 the SDATA record.
        int g, p, i;
        // Channel, edge and level in millivolts, first for the start and then for the end of the
        // measurement. Edge 1 is rising and 0 is falling.
        int sc, se, sl, ec, ee, el;
    };
    // Read a row as a measured interval. {1, 0, 0, 2, 1, 1260, 2, 0, 1260} runs from channel 2
    // rising through 1260 mV to the same channel falling through 1260 mV, the SCLK high time. {1,
    // 4, 1, 2, 1, 1260, 5, 0, 540} runs from SCLK rising to SDATA falling below 540 mV.
    const Edges edges[] = {
        {0, 0, 0, 2, 0, 540, 2, 0, 540},   {1, 0, 0, 2, 1, 1260, 2, 0, 1260}, {1, 1, 0, 2, 0, 540, 2, 1, 540},
        {1, 2, 0, 2, 1, 540, 2, 1, 1260},  {1, 2, 1, 2, 0, 1260, 2, 0, 540},  {1, 3, 0, 5, 1, 540, 5, 1, 1260},
        {1, 3, 1, 5, 0, 1260, 5, 0, 540},  {1, 4, 0, 2, 1, 1260, 5, 1, 1260}, {1, 4, 1, 2, 1, 1260, 5, 0, 540},
        {1, 5, 0, 5, 1, 1260, 2, 0, 1260}, {1, 5, 1, 5, 0, 540, 2, 0, 1260},  {1, 6, 0, 2, 0, 540, 5, 0, 1260},
        {1, 6, 1, 2, 0, 540, 5, 1, 540},   {2, 0, 0, 2, 0, 540, 2, 1, 540},   {2, 1, 0, 2, 1, 1260, 2, 0, 1260},
        {2, 0, 1, 5, 0, 540, 5, 1, 540},   {2, 1, 1, 5, 1, 1260, 5, 0, 1260},
    };
    for (const Edges &e : edges) {
        SCOPED_TRACE(testing::Message() << e.g << "/" << e.p << "#" << e.i);
        // The size is asserted before indexing, so a missing record ends the test instead of
        // reading past the list.
        ASSERT_GT(ev.limits(e.g, e.p).size(), e.i);
        const uint8_t *b = ev.limits(e.g, e.p)[e.i].busBytes;
        EXPECT_EQ(qFromLittleEndian<int64_t>(b), 1);
        EXPECT_EQ(qFromLittleEndian<uint64_t>(b + 32), 6u);
        // The six values are consecutive 32-bit integers in bytes 56 to 79, and this order has to
        // match the order in which they are stored.
        const int32_t want[6] = {e.sc, e.se, e.sl, e.ec, e.ee, e.el};
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(qFromLittleEndian<int32_t>(b + 56 + 4 * f), want[f]) << "field " << f;
        // Together with the loop below, this covers the gaps between the checked fields, so a
        // value written at a wrong offset shows up here.
        for (int z = 8; z < 32; ++z)
            EXPECT_EQ(b[z], 0) << z;
        for (int z = 40; z < 56; ++z)
            EXPECT_EQ(b[z], 0) << z;
    }
}

// A second SetSettings rebuilds the overall list and the rows, which stay at 17 and 10, but the
// per-parameter list of 1/2 grows from 2 to 4. Code that indexes limits(g, p) after repeated
// settings has to allow for this.
TEST(SpmiEvConfig, SettingsAppendToTheSlotListsWithoutEmptyingThem)
{
    auto s = Settings();
    SPMI_EV ev;
    ev.SetSettings(s.get());
    ev.SetSettings(s.get());
    EXPECT_EQ(ev.limitList().size(), 17);
    EXPECT_EQ(ev.limits(1, 2).size(), 4);
    EXPECT_EQ(ev.paramRows().size(), 10);
}

// A control panel of four channels in two groups with the rate, length and scale lists the
// edge cases need.
CtrlPanelParam Instrument(int channels = 4, int groups = 2)
{
    CtrlPanelParam p;
    ResolutionInfo r;
    r.i64MaxRate = 1000000000;
    r.i64MaxRateEx = 2000000000;
    r.iAdcBits = 8;
    r.sMaxChannels = 4;
    p.listResolution = {r};
    // 31,250,000 is the length that the record length test expects to be chosen, so it must stay
    // in this list.
    p.listRecordLength = {1000, 10000, 100000, 1000000, 10000000, 31250000, 100000000};
    p.i64MemorySize = int64_t(1) << 33;
    // The scales run from largest to smallest, so the last entry that fits the swing is also the
    // finest one.
    p.listVoltDiv = {10000000, 5000000, 2000000, 1000000, 500000, 200000, 100000, 50000, 20000};
    // The layout call takes the groups first, while Instrument takes the channels first. With the
    // defaults, channels 0 and 1 form one group and 2 and 3 the other.
    p.SetChannelLayout(groups, channels);
    return p;
}

TEST(SpmiEvConfig, CaptureSetUp)
{
    auto s = Settings();
    s->general.iClockCount = 500;
    s->general.i64ClockPeriod = 38461;
    s->busBlockA[8] = 1; // version 2.0
    SPMI_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = Instrument();
    ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
    // Both lines in the first of two groups of two channels.
    EXPECT_EQ(p.i64SampleRate, 500000000);
    EXPECT_EQ(p.iTrigType, 4122);
    EXPECT_EQ(p.listTrigType, QList<int32_t>{4122});
    ASSERT_EQ(p.listTrigParam.size(), 1);
    // Compares addresses: the panel must hold the very trigger object that the test owns, not an
    // equal copy.
    EXPECT_EQ(p.listTrigParam[0].get(), static_cast<TrigParam *>(ev.rawTrig().get()));
    ASSERT_EQ(p.listBus.size(), 1);
    const _BUS_DECODE_CFG &cfg = p.listBus[0];
    EXPECT_STREQ(cfg.szDecodeName, "MIPI SPMI");
    EXPECT_STREQ(cfg.szBusName, "MIPI SPMI");
    EXPECT_EQ(cfg.wDecoderWord, 1);
    EXPECT_EQ(cfg.wChCount, 2);
    EXPECT_EQ(cfg.uParams[0], 0x100u);
    EXPECT_EQ(cfg.uParams[1], 0x365491A0u);
    // 0x78B2 is the 30898 that Panel() in the kit writes. The kit builds the same decoder entry by
    // hand for the decode tests, so a change to these words has to be made there too.
    EXPECT_EQ(cfg.uParams[2], 0x78B2u);
    EXPECT_EQ(cfg.uChannelMap[0], 0u);
    EXPECT_EQ(cfg.uChannelMap[1], 1u);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(reinterpret_cast<const uint8_t *>(&cfg) + 1264), 255u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(cfg.iThreshold[i], 900);
    const auto *raw = dynamic_cast<const TrigParam_Protocol_RAW *>(ev.rawTrig().get());
    ASSERT_NE(raw, nullptr);
    // Trigger levels are in microvolts while the decoder thresholds above are in millivolts; both
    // are half of the 1.8 V bus.
    EXPECT_EQ(raw->GetLevel(0), 900000);
    EXPECT_EQ(raw->GetLevel(1), 900000);

    // Version 1.0 gives decoder word 0 = 0.
    s->busBlockA[8] = 0;
    // The same panel is written a second time, so reading 0 at index 0 also shows that the earlier
    // version 2.0 entry no longer stands first.
    ev.SetSettings(s.get());
    ev.ApplyToCtrlPanel(&p);
    EXPECT_EQ(p.listBus[0].uParams[0], 0u);
}

TEST(SpmiEvConfig, SampleRateFollowsTheLinesPerGroup)
{
    struct Case
    {
        int sclk, sdata;
        int64_t rate;
    };
    // Two lines in one group, 0 and 1 or 2 and 3, give 500 MS/s. Lines in different groups, such
    // as 1 and 3, have a group each and reach 1 GS/s.
    const Case cases[] = {{0, 1, 500000000}, {0, 2, 1000000000}, {1, 3, 1000000000}, {2, 3, 500000000}};
    for (const Case &c : cases) {
        auto s = Settings();
        s->lines[0].sSource = int16_t(c.sclk);
        s->lines[1].sSource = int16_t(c.sdata);
        SPMI_EV ev;
        ev.SetSettings(s.get());
        CtrlPanelParam p = Instrument();
        ev.ApplyToCtrlPanel(&p);
        EXPECT_EQ(p.i64SampleRate, c.rate) << c.sclk << "," << c.sdata;
    }
}

TEST(SpmiEvConfig, RecordLengthFromAtLeast1000ClocksOf32kHz)
{
    auto s = Settings();
    // 500 clocks of 38,461 ps last about 19 us, far less than 1000 clocks of 32 kHz, so the lower
    // bound decides the length: 1000 x 31.25 us = 31.25 ms, or 31,250,000 samples at 1 GS/s.
    s->general.iClockCount = 500;
    s->general.i64ClockPeriod = 38461;
    s->lines[1].sSource = 2; // different groups: 1 GS/s
    SPMI_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = Instrument();
    ev.ApplyToCtrlPanel(&p);
    EXPECT_EQ(p.i64SampleRate, 1000000000);
    EXPECT_EQ(p.i64RecordLength, 31250000);
    // Times are in picoseconds. A tenth of the 31.25 ms record is 3.125 ms per division, and the
    // horizontal position of 12.5 ms is four such divisions.
    EXPECT_EQ(p.i64TimeDiv, 3125000000LL);
    EXPECT_EQ(p.i64HorzPos, 12500000000LL);
}

TEST(SpmiEvConfig, VerticalScaleFromTheSwingAtTheProbe)
{
    auto s = Settings();
    // Both scales end at 500,000 by different routes. SCLK picks 50,000 for its divided swing and
    // is multiplied by 10 again; 20,000 is too fine, as 7 x 20,000 = 140,000 is below 180,000.
    // SDATA, with attenuation 0, is treated like x1.
    s->lines[0].ucProbeAtten = 10;
    s->lines[1].ucProbeAtten = 0;
    SPMI_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = Instrument();
    p.dbProbeFactor[0] = 10.0;
    p.dbProbeFactor[1] = 1.0;
    ev.ApplyToCtrlPanel(&p);
    // Swing 180,000 at x10: the last entry v with 3v < 180,000 < 7v is 50,000.
    EXPECT_EQ(p.i64VoltDiv[0], 500000);
    // Swing 1,800,000 at x1: 500,000 is the last entry with 3v < swing < 7v.
    EXPECT_EQ(p.i64VoltDiv[1], 500000);
    EXPECT_EQ(p.i64ChannelWord[0] & 0x1000, 0);
}

TEST(SpmiEvConfig, TriggerProgramsAgreeWithAPackerWrittenFromTheTable)
{
    // The fixed seed gives the same byte tables on each run, since the standard defines the output
    // of this generator, so a mismatch can be reproduced.
    std::mt19937 random(2027);
    QByteArray cases;
    for (int n = 0; n < 300; ++n) {
        uint8_t t[40];
        for (uint8_t &b : t) {
            const uint32_t draw = random();
            b = uint8_t(draw);
        }
        // The first two cases replace the random bytes with the extremes, all bits clear and all
        // bits set.
        if (n == 0)
            std::memset(t, 0, sizeof t);
        if (n == 1)
            std::memset(t, 0xFF, sizeof t);
        uint8_t block[2048] = {};
        std::memcpy(block, t, sizeof t);
        const QByteArray program = spmi_ev::BuildTriggerProgram(block);
        // The size is asserted before appending because the case file has no separators: each case
        // is 40 table bytes followed by 464 program bytes, 504 in all. One program of another
        // length would shift every later case.
        ASSERT_EQ(program.size(), 464);
        cases.append(reinterpret_cast<const char *>(t), sizeof t);
        cases.append(program);
    }
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        "libs/scopeapi/ev/serial/spmi/tests/spmi_trigger_program.py", {{"cases.bin", cases}});
    ASSERT_TRUE(run.ok()) << run;
    const auto fields = jxtest::NameValueLines<long long>(run.out);
    // The count is checked as well as the mismatches, since a script that read no cases would also
    // report zero mismatches.
    EXPECT_EQ(fields.at("cases"), 300);
    EXPECT_EQ(fields.at("mismatches"), 0) << run.err.constData();
}

TEST(SpmiEvConfig, TheTestGivesTheTriggerItsProgram)
{
    auto s = Settings();
    // Unlike the comparison above, this goes through the settings and ApplyToCtrlPanel. Bytes 0
    // and 1 reappear unchanged at program bytes 146 and 147, and byte 145 ends in the 7 that
    // remains of 0x17.
    s->busBlockB[0] = 0x40;
    s->busBlockB[1] = 0xE0;
    s->busBlockB[2] = 0x17; // only the low four bits count
    s->busBlockB[3] = 0xFF;
    SPMI_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = Instrument();
    ev.ApplyToCtrlPanel(&p);
    const auto *raw = dynamic_cast<const TrigParam_Protocol_RAW *>(ev.rawTrig().get());
    ASSERT_NE(raw, nullptr);
    const QByteArray program = raw->aProgram;
    ASSERT_EQ(program.size(), 464);
    EXPECT_EQ(uint8_t(program[145]), 0xF7);
    EXPECT_EQ(uint8_t(program[146]), 0x40);
    EXPECT_EQ(uint8_t(program[147]), 0xE0);
    EXPECT_EQ(raw->iTrigId, 4122);
}

// Decoded records: (type, value) at increasing positions.
void Records(SPMI_EV &ev, const std::vector<std::pair<uint32_t, uint32_t>> &records)
{
    QList<int64_t> pos;
    QList<uint32_t> codes;
    int64_t at = 100;
    for (const auto &r : records) {
        pos.append(at);
        // The type goes in the upper 16 bits and the value in the lower 16, so (6, 0x31) becomes
        // 0x00060031. Values are not masked and must stay below 0x10000, or they would alter the
        // type.
        codes.append(r.first << 16 | r.second);
        at += 50;
    }
    ev.SetRecords(pos, codes);
}

TEST(SpmiEvConfig, RecordClassesByType)
{
    SPMI_EV ev;
    auto s = Settings();
    ev.SetSettings(s.get());
    Records(ev, {{0, 0}, {5, 0}, {6, 0x31}, {11, 0}, {12, 0}, {13, 0}, {20, 7}, {21, 0xA1}, {23, 0}, {24, 0}, {25, 0}, {8, 0x12}});
    // Classes are listed in record order: type 23 gives 1, type 12 gives 2, types 13 and 24 give
    // 32, and the other types used here give 4. With the filter off, all twelve records count as
    // inside.
    EXPECT_EQ(ev.recordClass(), (QList<int32_t>{4, 4, 4, 4, 2, 32, 4, 4, 1, 32, 4, 4}));
    EXPECT_EQ(ev.recordInFilter(), Bools(12, true));
}

TEST(SpmiEvConfig, AddressFilterCases)
{
    // Transaction A: arbitration, SSC, command to slave 7 with register bytes 0x00 0x05.
    // Transaction B: SSC, register-0 write (command 0x80) to slave 3, no register byte.
    const std::vector<std::pair<uint32_t, uint32_t>> records = {
        {23, 0},                                                    // before the first Start
        {0, 0}, {20, 3}, {5, 0}, {20, 7}, {6, 0x31}, {21, 0x00}, {21, 0x05}, {8, 0x12},
        {0, 0}, {5, 0}, {20, 3}, {6, 0x80}, {8, 0x55},
    };
    struct Case
    {
        const char *name;
        uint8_t on;
        uint16_t value;
        uint8_t type;
        QList<bool> want;
    };
    // The filter decides for a whole transaction: records 1 to 8 are A and 9 to 13 are B,
    // including those that precede the address. Record 0 belongs to neither, so it is outside
    // whenever the filter is on.
    const QList<bool> aOnly = {false, true, true, true, true, true, true, true, true, false, false, false, false, false};
    const QList<bool> bOnly = {false, false, false, false, false, false, false, false, false, true, true, true, true, true};
    const QList<bool> none = Bools(14, false);
    const QList<bool> all = Bools(14, true);
    // Type 0 compares the slave and type 1 the register. A's bytes 0x00 0x05 form register 5, so
    // its leading zero byte must not match filter 0, whereas B's command 0x80 implies register 0.
    // The last case uses 7, which would match A if an unknown type were treated as a slave filter.
    const Case cases[] = {
        {"off", 0, 7, 0, all},
        {"slave 0x17 counts its low four bits", 1, 0x17, 0, aOnly},
        {"slave 3 is the target of B, not the arbitration address of A", 1, 3, 0, bOnly},
        {"register 5", 1, 5, 1, aOnly},
        {"register 0 write with filter 0", 1, 0, 1, bOnly},
        {"nobody matches", 1, 9, 0, none},
        {"unknown filter type", 1, 7, 2, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Settings();
        SetFilter(*s, c.on, c.value, c.type);
        SPMI_EV ev;
        ev.SetSettings(s.get());
        Records(ev, records);
        EXPECT_EQ(ev.recordInFilter(), c.want);
    }
}

TEST(SpmiEvConfig, FilterIgnoredWithoutTheTag)
{
    auto s = Settings();
    // The filter is switched on for slave 9, but the tag bytes stay zero. Slave 7 would fail such
    // a filter, so finding all four records inside shows that it was not applied.
    s->busBlockA[9] = 1;
    qToLittleEndian<uint16_t>(9, s->busBlockA + 10);
    SPMI_EV ev;
    ev.SetSettings(s.get());
    Records(ev, {{0, 0}, {5, 0}, {20, 7}, {6, 0x31}});
    EXPECT_EQ(ev.recordInFilter(), Bools(4, true));
}

} // namespace
