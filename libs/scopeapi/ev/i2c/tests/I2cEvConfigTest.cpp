// The I2C test turned from settings into a runnable test: which parameters get which
// definitions, how a capture is set up for the lines' channels, and which changes of SCL and
// SDA reach the decoder.
#include "libs/scopeapi/ev/i2c/I2cEv.h"
#include "libs/scopeapi/ev/EdgeList.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "common/triggers/PackClauseRecord.h"
#include "sim/scope/SignalModel.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A tagged limit block with the given parameters enabled and every limit on.
struct Limits
{
    // Points into the caller's settings and owns nothing, so the EV_SETTINGS must outlive this
    // helper.
    uint8_t *b;
    explicit Limits(EV_SETTINGS &s) : b(s.limitBlock) { std::memcpy(b, "I2CV", 4); }
    // Sets the parameter's enable bit and writes its limits into its slot. Groups 1 and 2 are each
    // split over two areas with separate masks, so the index is rebased in the second one: group
    // 1, index 17 is bit 1 of byte 754 with its slot at 656 + 16 = 672. Calls add up, because each
    // mask is ORed. Group 0 has room for index 0 only, as its slot ends at byte 23, just before
    // the flag bytes.
    void enable(int group, int index, int64_t min = 0, int64_t max = 0)
    {
        int slot = 0;
        if (group == 0) {
            b[26] |= uint8_t(1 << index);
            slot = 8 + 16 * index;
        } else if (group == 1 && index < 16) {
            // This mask is 16 bits wide, so it is read, extended and written back as a
            // little-endian word; a single byte could not hold indices 8 to 15.
            qToLittleEndian<uint16_t>(uint16_t(qFromLittleEndian<uint16_t>(b + 388) | 1 << index), b + 388);
            slot = 32 + 16 * index;
        } else if (group == 1) {
            b[754] |= uint8_t(1 << (index - 16));
            slot = 656 + 16 * (index - 16);
        } else if (index < 8) {
            b[650] |= uint8_t(1 << index);
            slot = 392 + 16 * index;
        } else {
            b[904] |= uint8_t(1 << (index - 8));
            slot = 760 + 16 * (index - 8);
        }
        // A slot is 16 bytes: the minimum in the first eight, the maximum in the last eight, both
        // little-endian.
        qToLittleEndian<int64_t>(min, b + slot);
        qToLittleEndian<int64_t>(max, b + slot + 8);
    }
};

std::unique_ptr<EV_SETTINGS> I2cSettings(int scl = 0, int sda = 1, uint64_t workingUv = 3300000)
{
    auto s = std::make_unique<EV_SETTINGS>();
    // The defaults go in first, so that the values set below are the ones that last.
    InitEVSettingsDefaults(s.get());
    s->lines[0].sSource = int16_t(scl);
    s->lines[1].sSource = int16_t(sda);
    qToLittleEndian<uint64_t>(workingUv, s->busBlockA + 8);
    std::memcpy(s->limitBlock, "I2CV", 4);
    return s;
}

TEST(I2cEvConfig, DefinitionsFollowTheEnabledParameters)
{
    auto s = I2cSettings(2, 3);
    Limits l(*s);
    l.enable(0, 0, 90000, 110000);
    l.enable(1, 11, 4700000, 0);
    l.enable(1, 17, 250000, 0);
    l.enable(2, 9, 0, 3630000);
    // f_SCL's maximum off, V_CLK,nH's minimum off.
    s->limitBlock[25] = 1;
    // Bit 1 stands for index 9, since the second voltage area counts from index 8.
    s->limitBlock[888] = 1 << 1;
    I2C_EV ev;
    // The same settings are applied twice: a second SetSettings must replace the definitions of
    // the first, or the counts below would double.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(ev.SetSettings(s.get()));
        EXPECT_EQ(ev.workingVoltageMv(), 3300);

        // f_SCL: one key per state, one row.
        EXPECT_EQ(ev.paramDefs(0, 0).size(), 3);
        // The key is repeated once per definition here, while paramRows has it just once.
        EXPECT_EQ(ev.enabledKeys().count(I2C_EV::Key(0, 0)), 3);
        // Rows do not follow the numeric order of the keys: index 17 of group 1 comes before index
        // 11.
        EXPECT_EQ(ev.paramRows(), (QList<I2C_EV::Key>{{0, 0}, {1, 17}, {1, 11}, {2, 9}}));
        const EV_MEASURE_DEF &f = ev.paramDefs(0, 0)[2];
        EXPECT_EQ(f.states[0], EVP_I2C_DATA);
        EXPECT_EQ(f.firstTransition, 3);
        EXPECT_EQ(f.nominalTransitions, 16);
        EXPECT_EQ(f.minEnabled, 1);
        EXPECT_EQ(f.minLimit, 90000);
        EXPECT_EQ(f.maxEnabled, 0);
        // A limit that is switched off reads as -1, even though 110000 is still stored in its
        // slot.
        EXPECT_EQ(f.maxLimit, -1);
        EXPECT_EQ(f.edgeAChannel, 2);
        EXPECT_EQ(f.edgeAThreshold, 990); // int(3300 x 0.3) in doubles

        // t_BUF: one definition of three states.
        ASSERT_EQ(ev.paramDefs(1, 11).size(), 1);
        const EV_MEASURE_DEF &buf = ev.paramDefs(1, 11)[0];
        EXPECT_EQ(buf.stateCount, 3);
        EXPECT_EQ(buf.states[0], EVP_I2C_STOP);
        EXPECT_EQ(buf.states[1], EVP_I2C_IDLE);
        EXPECT_EQ(buf.states[2], EVP_I2C_START);
        EXPECT_EQ(buf.edgeAChannel, 3);
        // The upper threshold is 70 % of the working voltage: 3300 x 0.7 = 2310 mV. This one is
        // taken on SDA, channel 3, whereas f_SCL uses SCL on channel 2.
        EXPECT_EQ(buf.edgeAThreshold, 2310);
        EXPECT_EQ(buf.minLimit, 4700000);

        // The second time area and the second voltage area have their own masks.
        ASSERT_EQ(ev.paramDefs(1, 17).size(), 2);
        EXPECT_EQ(ev.paramDefs(1, 17)[0].minLimit, 250000);
        ASSERT_EQ(ev.paramDefs(2, 9).size(), 3);
        EXPECT_EQ(ev.paramDefs(2, 9)[0].minEnabled, 0);
        EXPECT_EQ(ev.paramDefs(2, 9)[0].minLimit, -1);
        EXPECT_EQ(ev.paramDefs(2, 9)[0].maxLimit, 3630000);

        // A parameter that was not enabled gives an empty list.
        EXPECT_TRUE(ev.paramDefs(1, 5).isEmpty());
        EXPECT_EQ(ev.measureDefs().size(), 3 + 1 + 2 + 3);
        // Nine definitions share two thresholds, so each level is listed once.
        EXPECT_EQ(ev.thresholdLevels(), (QList<int32_t>{990, 2310}));
    }
}

TEST(I2cEvConfig, EveryRowOfTheTableWhenAllAreEnabled)
{
    auto s = I2cSettings();
    Limits l(*s);
    for (int i = 0; i < 22; ++i)
        l.enable(1, i);
    // Group 0 is enabled after group 1 on purpose of no effect on the result: the mask bits keep
    // no order, so the rows cannot depend on the order of these calls.
    l.enable(0, 0);
    for (int i = 0; i < 16; ++i)
        l.enable(2, i);
    I2C_EV ev;
    ev.SetSettings(s.get());
    // Records per parameter, as the definition table lists them.
    const struct { int g, i, n; } counts[] = {
        {0, 0, 3},  {1, 0, 3},  {1, 1, 1},  {1, 2, 4},  {1, 3, 4},  {1, 4, 1},  {1, 5, 4},  {1, 6, 3},
        {1, 7, 5},  {1, 8, 6},  {1, 9, 4},  {1, 10, 5}, {1, 11, 1}, {1, 12, 6}, {1, 13, 4}, {1, 14, 4},
        {1, 15, 1}, {1, 16, 2}, {1, 17, 2}, {1, 18, 4}, {1, 19, 2}, {1, 20, 5}, {1, 21, 6}, {2, 0, 3},
        {2, 1, 3},  {2, 2, 3},  {2, 3, 3},  {2, 4, 1},  {2, 5, 1},  {2, 6, 1},  {2, 7, 1},  {2, 8, 2},
        {2, 9, 3},  {2, 10, 2}, {2, 11, 3}, {2, 12, 3}, {2, 13, 3}, {2, 14, 3}, {2, 15, 3},
    };
    int total = 0;
    // The sum of n, 118, is then compared with both flat lists, which shows that no definition is
    // left over outside the 39 parameters.
    for (const auto &c : counts) {
        EXPECT_EQ(ev.paramDefs(c.g, c.i).size(), c.n) << c.g << "/" << c.i;
        total += c.n;
    }
    EXPECT_EQ(ev.measureDefs().size(), total);
    EXPECT_EQ(ev.enabledKeys().size(), total);
    // One row for each parameter: 1 + 22 + 16 = 39.
    EXPECT_EQ(ev.paramRows().size(), 39);
    EXPECT_EQ(ev.paramRows()[1], I2C_EV::Key(1, 0));
    EXPECT_EQ(ev.paramRows()[5], I2C_EV::Key(1, 16)); // t_HD,DAT(Target) before t_SU,STO
}

// A panel description with four channels, divided into the given number of groups. The divisions
// run from coarse to fine, so the last one that fits a signal is also the finest.
CtrlPanelParam FourChannels(int groups)
{
    CtrlPanelParam p;
    ResolutionInfo r;
    r.i64MaxRate = 1000000000;
    r.i64MaxRateEx = 2000000000;
    r.iAdcBits = 8;
    r.sMaxChannels = 4;
    p.listResolution = {r};
    p.listRecordLength = {1000, 10000, 500000, 1000000, 10485760};
    p.i64MemorySize = int64_t(1) << 32;
    p.listVoltDiv = {10000000, 5000000, 2000000, 1000000, 500000, 200000, 100000, 50000};
    p.SetChannelLayout(groups, 4);
    return p;
}

TEST(I2cEvConfig, TheLinesChannelsChooseTriggerAndRate)
{
    // The rate depends on how many lines share a group: 1 GS/s when each is alone, 500 MS/s when
    // both are in one. The protocol trigger needs both lines in the first group; otherwise the
    // edge trigger is expected.
    const struct {
        int groups, scl, sda;
        bool protocol;
        int64_t rate;
    } cases[] = {
        {1, 0, 1, true, 500000000},  // one group of four: both in the first
        {2, 0, 2, false, 1000000000}, // two per group, each alone in its group
        {2, 0, 1, true, 500000000},
        {2, 2, 3, false, 500000000}, // together, but not in the first group
    };
    for (const auto &c : cases) {
        auto s = I2cSettings(c.scl, c.sda);
        // 100 clocks of 10 µs (10000000 ps) make a capture of 1 ms.
        s->general.iClockCount = 100;
        s->general.i64ClockPeriod = 10000000; // 100 kHz
        s->general.iTriggerPosition = 10;
        std::memcpy(s->busBlockB, "\x01\xA0", 2);
        I2C_EV ev;
        ev.SetSettings(s.get());
        CtrlPanelParam p = FourChannels(c.groups);
        ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
        // Packs the case into one number for failure messages: 223 means two groups, SCL on 2 and
        // SDA on 3.
        SCOPED_TRACE(c.scl * 10 + c.sda + 100 * c.groups);
        EXPECT_EQ(p.i64SampleRate, c.rate);
        // Sample period in picoseconds. At 500 MS/s it is 2000, giving 1000000000 / 2000 = 500000
        // points; at 1 GS/s it is 1000, giving 1000000. Both lengths are in the panel's list.
        const int64_t P = 1000000000000 / c.rate;
        EXPECT_EQ(p.i64RecordLength, 100 * 10000000 / P);
        // A tenth of the 1 ms capture, in picoseconds.
        EXPECT_EQ(p.i64TimeDiv, 100000000);
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_EQ(p.IsChannelOn(ch), ch == c.scl || ch == c.sda) << ch;
        // 330 mV lies between 3 and 7 divisions of 100 mV and of 50 mV; the last match, 50 mV, wins.
        EXPECT_EQ(p.i64VoltDiv[c.scl], 500000);
        ASSERT_EQ(p.listTrigParam.size(), 1);
        if (c.protocol) {
            EXPECT_EQ(p.iTrigType, I2C_EV::kProtocolTrigId);
            EXPECT_EQ(p.listTrigType, QList<int32_t>{I2C_EV::kProtocolTrigId});
            // Compares pointers, not contents: the panel must hold the very trigger object that
            // the test object hands out.
            EXPECT_EQ(p.listTrigParam[0], std::static_pointer_cast<TrigParam>(ev.protocolTrigger()));
            EXPECT_EQ(ev.protocolTrigger()->aProgram.size(), 307);
            EXPECT_EQ(ev.protocolTrigger()->GetSource(0), c.scl);
            EXPECT_EQ(ev.protocolTrigger()->GetSource(1), c.sda);
            // Half the working voltage, in microvolts.
            EXPECT_EQ(ev.protocolTrigger()->GetLevel(3), 1650000);
        } else {
            EXPECT_EQ(p.iTrigType, 0);
            EXPECT_EQ(p.listTrigParam[0], std::static_pointer_cast<TrigParam>(ev.edgeTrigger()));
            // The edge trigger watches SCL alone, at the same half-way level.
            EXPECT_EQ(ev.edgeTrigger()->iSource, c.scl);
            EXPECT_EQ(ev.edgeTrigger()->i64Level, 1650000);
        }
        // The decoder entry is written either way.
        ASSERT_EQ(p.listBus.size(), 1);
        const uint8_t *raw = reinterpret_cast<const uint8_t *>(&p.listBus[0]);
        EXPECT_STREQ(reinterpret_cast<const char *>(raw), "I2C");
        EXPECT_EQ(qFromLittleEndian<uint32_t>(raw + 64), 0x00020001u);
        EXPECT_EQ(qFromLittleEndian<uint32_t>(raw + 84), 0xAB8CF645u);
        EXPECT_EQ(qFromLittleEndian<int32_t>(raw + 208), c.scl);
        EXPECT_EQ(qFromLittleEndian<int32_t>(raw + 212), c.sda);
        EXPECT_EQ(qFromLittleEndian<uint32_t>(raw + 1264), 255u);
        // The decoder's threshold is the same level as the trigger's, but in millivolts.
        EXPECT_EQ(qFromLittleEndian<int32_t>(raw + 1268 + 60), 1650);
    }
}

// Fills a condition area by hand and checks the 307-byte block piece by piece: 48 zero bytes, the
// packed clause program, and a 144-byte tail that starts at 48 + 89 + 26 = 163.
TEST(I2cEvConfig, TriggerBlockCarriesTheConditionArea)
{
    uint8_t t[64] = {};
    t[0] = 0x06;                                 // low bits 2
    t[1] = 0x50; t[6] = 0x66;
    t[15] = 1; t[16] = 0; t[22] = 0x05;          // bit 2 of +22 set: bit 2 of byte 0 clear
    t[17] = 0x10;
    t[18] = 0x0B; t[19] = 0x03;
    t[7] = 0xA1; t[8] = 0xA2; t[9] = 0xA3; t[10] = 0xA4;
    t[11] = 0xFF; t[12] = 0x0F;                   // two data bytes enabled
    t[20] = 0x0C; t[21] = 0x08;                   // lowest nibble bit 3: 4 - 3 = 1
    const QByteArray block = I2C_EV::BuildTriggerBlock(t);
    ASSERT_EQ(block.size(), 307);
    const uint8_t *b = reinterpret_cast<const uint8_t *>(block.constData());
    for (int i = 0; i < 48; ++i)
        ASSERT_EQ(b[i], 0) << i;
    // The expected clause is laid out as raw bytes and run through PackClauseRecord, so this
    // compares the program's contents without repeating the packed format here.
    uint8_t program[88] = {};
    program[3] = 1;
    program[4] = 1;
    program[6] = 0x02;
    program[10] = 1;
    jx::triggers::ClauseProgram clause;
    std::memcpy(&clause, program, 88);
    uint8_t packed[jx::triggers::kPackedClauseProgramSize];
    jx::triggers::PackClauseRecord(&clause, packed);
    EXPECT_EQ(std::memcmp(b + 48, packed, sizeof packed), 0);
    const uint8_t *c = b + 48 + 89 + 26;
    ASSERT_EQ(c - b + 144, 307);
    // Adds up to 0xAA. Bit 2 is clear although t[0] has it set, because byte 22 decides that bit.
    EXPECT_EQ(c[0], 0x02 | 0x08 | 0x20 | 0x80);
    EXPECT_EQ(c[1], 0x50);
    EXPECT_EQ(c[6], 0x66);
    EXPECT_EQ(c[7], 0x33);
    // The enable bytes ask for two data bytes and the nibble rule for one; the expected count is
    // the larger.
    EXPECT_EQ(c[8], 0x12);                        // k = 2
    // Two bytes moved to the end of their areas.
    const uint8_t values[4] = {0, 0, 0xA1, 0xA2}, enables[4] = {0, 0, 0xFF, 0x0F};
    EXPECT_EQ(std::memcmp(c + 9, values, 4), 0);
    EXPECT_EQ(std::memcmp(c + 13, enables, 4), 0);
    // The nibbles move by 4 - k = 2 places, like the bytes above: 0x0C becomes 3 and 0x08 becomes
    // 2, together 0x23.
    EXPECT_EQ(c[17], (0x0C >> 2) | (0x08 >> 2) << 4);
    for (int i = 18; i < 144; ++i)
        ASSERT_EQ(c[i], 0) << i;
}

TEST(I2cEvConfig, TriggerBlocksAgreeWithAPackerWrittenFromTheLayout)
{
    // Every data-byte count from both rules, and settings bytes of every value.
    QByteArray cases;
    // The fixed seed gives the same 200 cases on every run, so a mismatch can be reproduced.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, since the lowest bits of such a generator repeat after short
        // periods.
        return uint8_t(seed >> 16);
    };
    for (int n = 0; n < 200; ++n) {
        // Holds just 25 bytes, so BuildTriggerBlock must not read beyond t[24].
        uint8_t t[25];
        for (uint8_t &b : t)
            b = next();
        if (n % 5 == 1)
            std::memset(t + 11, 0, 4); // no enable byte: the nibble rule alone
        if (n % 7 == 2)
            t[21] &= 0xF0;             // no nibble bit: the enable rule alone
        // Case 0 is all zero, where neither rule finds a data byte.
        if (n == 0)
            std::memset(t, 0, sizeof t);
        // Each record is 25 input bytes followed by the 307 bytes built from them, 332 in all,
        // with no separator. The script has to split the file by the same sizes.
        cases.append(reinterpret_cast<const char *>(t), sizeof t);
        cases.append(I2C_EV::BuildTriggerBlock(t));
    }
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("libs/scopeapi/ev/i2c/tests/i2c_trigger_block.py", {{"cases.bin", cases}});
    ASSERT_TRUE(run.ok()) << run;
    const auto fields = jxtest::NameValueLines<long long>(run.out);
    // Checked as well as the mismatches, because a script that read no records would also report
    // none.
    EXPECT_EQ(fields.at("cases"), 200);
    EXPECT_EQ(fields.at("mismatches"), 0) << run.err.constData();
}

// SCL and SDA at 3.3 V through 500 mV/div, 2 µs at 1 GS/s; the points are (s, V).
WAVE_DATA Lines(const std::vector<sim::TablePoint> &scl, const std::vector<sim::TablePoint> &sda)
{
    sim::SignalModel model;
    model[0] = sim::TableWave(scl);
    model[1] = sim::TableWave(sda);
    sim::WaveFill fill;
    fill.mask = 0x3;
    // 2000 samples at 1 GS/s cover 2 µs, so table points at 1.0 s merely hold the last level to
    // the end.
    fill.samples = 2000;
    fill.rate = 1000000000;
    // At 500 mV per division 3.3 V spans 6.6 divisions; the offset of -3 brings the swing closer
    // to the middle of the range.
    for (int c = 0; c < 4; ++c) {
        fill.voltDiv[c] = 500000;
        fill.offsetDiv[c] = -3.0;
    }
    WAVE_DATA w;
    sim::FillWaveData(w, model, fill);
    return w;
}

// Flattens the list into (time in ps, state) pairs. An entry has one timestamp and two sample
// bytes, low byte first; in the state, bit 0 is SCL and bit 1 is SDA.
std::vector<std::pair<uint64_t, uint16_t>> Entries(const EdgeList &list)
{
    std::vector<std::pair<uint64_t, uint16_t>> out;
    for (uint64_t i = 0; i < WfmListCount(list); ++i)
        out.emplace_back(*list.pTimeStamps->GetAt(i),
                         uint16_t(*list.pSamples->GetAt(2 * i) | *list.pSamples->GetAt(2 * i + 1) << 8));
    return out;
}

// SDA rising while SCL is high would read as a stop. When SCL falls only 30 ns later, the short
// state with both lines high must be left out; when it falls 200 ns later, that state must stay.
TEST(I2cEvConfig, AnSdaRiseJustBeforeSclFallsIsNoStop)
{
    auto s = I2cSettings();
    I2C_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = FourChannels(1);
    p.i64SampleRate = 1000000000;
    // SDA rises at 1.0 µs (2 ns ramp); SCL falls `after` later.
    for (double after : {30e-9, 200e-9}) {
        const WAVE_DATA w = Lines({{0, 3.3}, {1.0e-6 + after, 3.3}, {1.002e-6 + after, 0}, {1.0, 0}},
                                  {{0, 0}, {1.0e-6, 0}, {1.002e-6, 3.3}, {1.0, 3.3}});
        // The returned input belongs to the caller, hence the unique_ptr. The cast is needed
        // because PrepareAnalysis takes a non-const pointer.
        std::unique_ptr<EvAnalysisInput> in(ev.PrepareAnalysis(const_cast<WAVE_DATA *>(&w), &p));
        auto *list = dynamic_cast<EdgeList *>(in.get());
        ASSERT_NE(list, nullptr);
        const auto e = Entries(*list);
        ASSERT_GE(e.size(), 3u);
        EXPECT_EQ(e.front(), std::make_pair(uint64_t(0), uint16_t(1)));
        // The last entry marks the end of the capture, 2000 samples of 1000 ps, rather than a
        // change of level.
        EXPECT_EQ(e.back().first, 2000u * 1000u);
        bool bothHigh = false;
        for (const auto &x : e)
            bothHigh |= x.second == 3;
        // The two delays lie on either side of 64 ns: state 3 is expected for 200 ns and not for
        // 30 ns.
        EXPECT_EQ(bothHigh, after > 64e-9) << after;
        EXPECT_EQ(e.back().second, 2);
    }
}

// SCL stays at 2.0 V and SDA moves from 1.5 V to 1.2 V, all between the thresholds of 0.99 V and
// 2.31 V. The starting state, SCL high and SDA low, therefore holds and is repeated in the closing
// entry.
TEST(I2cEvConfig, LevelsThatNeverCrossGiveTheFirstAndLastEntryOnly)
{
    auto s = I2cSettings();
    I2C_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = FourChannels(1);
    p.i64SampleRate = 1000000000;
    // Between the thresholds after starting high: no change.
    const WAVE_DATA w = Lines({{0, 2.0}, {1.0, 2.0}}, {{0, 1.5}, {0.5e-6, 1.2}, {1.0, 1.2}});
    std::unique_ptr<EvAnalysisInput> in(ev.PrepareAnalysis(const_cast<WAVE_DATA *>(&w), &p));
    auto *list = dynamic_cast<EdgeList *>(in.get());
    ASSERT_NE(list, nullptr);
    const auto e = Entries(*list);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0], std::make_pair(uint64_t(0), uint16_t(1)));
    EXPECT_EQ(e[1], std::make_pair(uint64_t(2000000), uint16_t(1)));
}

TEST(I2cEvConfig, ALineSourceAbove15GivesNoList)
{
    // SDA's source is 16 while the waveform itself is ordinary, so the null result comes from the
    // source number. Callers must be ready for null.
    auto s = I2cSettings(0, 16);
    I2C_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = FourChannels(1);
    const WAVE_DATA w = Lines({{0, 0}, {1.0, 0}}, {{0, 0}, {1.0, 0}});
    EXPECT_EQ(ev.PrepareAnalysis(const_cast<WAVE_DATA *>(&w), &p), nullptr);
}

TEST(I2cEvConfig, TheFactoryMakesTheI2cTest)
{
    // Registration comes first, so that Create can find the test by its name.
    ASSERT_TRUE(RegisterI2CEV());
    std::unique_ptr<VirtualEV> ev(VirtualEV::Create(QStringLiteral("i2c"), QDir::tempPath()));
    ASSERT_NE(ev, nullptr);
    EXPECT_NE(dynamic_cast<I2C_EV *>(ev.get()), nullptr);
    // The factory is asked for the lower-case name, but the test reports its standard in capitals.
    EXPECT_EQ(ev->GetStandardName(), QStringLiteral("I2C"));
}

} // namespace
