// The I2S test's set-up: its class table, the levels, limit records, rows and keys its settings
// give, the capture set-up (rate by the lines per channel group, record length, the raw trigger or
// the SCK edge trigger), the trigger program and decoder entry against a packer written from
// their byte tables, and the word list of a decode's codes.
#include "libs/scopeapi/ev/serial/i2s/tests/I2sEvKit.h"

#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/serial/i2s/I2sEvConfig.h"
#include "libs/scopeapi/ev/serial/tests/SerialTestBus.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace i2stest;
using serialtest::Keys;

// Follows one set of settings from the registered class through SetSettings into the levels, limit
// records and rows, then narrows the enable masks case by case, and finally calls SetSettings
// twice on one object to show what accumulates and what is replaced.
TEST(I2sEvSetup, ClassTableLevelsRecordsAndRows)
{
    ASSERT_TRUE(RegisterI2SEV());
    QTemporaryDir dir;
    std::unique_ptr<VirtualEV> made(VirtualEV::Create(QStringLiteral("I2S"), dir.path() + "/"));
    auto *ev = dynamic_cast<I2S_EV *>(made.get());
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->GetStandardName(), QStringLiteral("I2S"));
    EXPECT_EQ(ev->GetStandardType(), 5);

    auto s = Settings();
    ev->SetSettings(s.get());
    EXPECT_EQ(ev->refLevelMv(), 3300);
    // The three levels are 30, 50 and 70 % of the 3,300 mV supply, in whole millivolts.
    EXPECT_EQ(std::vector<int32_t>({ev->l30(), ev->l50(), ev->l70()}), std::vector<int32_t>({990, 1650, 2310}));
    EXPECT_EQ(ev->wordSizeM1(), 15);
    EXPECT_EQ(ev->busMode(), 0);
    // The duty cycles' enable bits are set too: they have no record and no row.
    ASSERT_EQ(ev->limitList().size(), 23);
    // Only levels that a record's edges use are listed, in order of first use: f_SCK brings 990,
    // then t_HC brings 2310. The 50 % level belongs to no check and stays out.
    EXPECT_EQ(ev->levels(), (QList<int32_t>{990, 2310}));
    // A parameter gets one row however many records it has, so 23 records give 13 rows: (1, 7) has
    // two records and (2, 0) has three. The high voltage (2, 1) comes before the low one (2, 0).
    EXPECT_EQ(Keys(ev->paramRows()), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4},
                                                                       {1, 5}, {1, 7}, {1, 8}, {1, 10}, {1, 11}, {2, 1},
                                                                       {2, 0}}));
    EXPECT_EQ(ev->enabledKeys().size(), 23);
    // Flattens a record's description to the words that vary or must be 1; the two zero runs of
    // CheckBytes are left out of the comparison.
    auto bytes = [](const EV_LIMIT_RECORD &r) {
        const i2s_ev::CheckBytes c = i2s_ev::CheckOf(r.busBytes);
        return std::vector<int32_t>({c.one8, c.one12, c.one44, c.startChannel, c.startEdge, c.startLevel,
                                     c.endChannel, c.endEdge, c.endLevel});
    };
    // The clock period runs from one SCK fall to the next, both at the 30 % level, so start and
    // end are the same edge.
    EXPECT_EQ(bytes(ev->limits(0, 0)[0]), std::vector<int32_t>({1, 1, 1, 0, 0, 990, 0, 0, 990}));
    EXPECT_EQ(bytes(ev->limits(1, 0)[0]), std::vector<int32_t>({1, 1, 0, 0, 1, 2310, 0, 0, 2310})) << "t_HC";
    EXPECT_EQ(bytes(ev->limits(1, 1)[0]), std::vector<int32_t>({1, 1, 0, 0, 0, 990, 0, 1, 990})) << "t_LC";
    ASSERT_EQ(ev->limits(1, 7).size(), 2);
    // The second record of t_s,WS starts where WS falls through 30 % and ends where SCK rises
    // through 30 %. The two WS directions need separate records because a record holds a single
    // start edge.
    EXPECT_EQ(bytes(ev->limits(1, 7)[1]), std::vector<int32_t>({1, 1, 1, 1, 0, 990, 0, 1, 990})) << "WS falling";
    ASSERT_EQ(ev->limits(2, 0).size(), 3);
    EXPECT_EQ(bytes(ev->limits(2, 0)[2]), std::vector<int32_t>({1, 1, 1, 2, 0, 990, 2, 1, 990})) << "SD low";
    // Reads the record as plain bytes, so that a moved field is noticed even if CheckBytes moves
    // with it. The bus bytes start at byte 8: startChannel, at 56 within them, lands at 64,
    // endChannel at 76 and endLevel at 84. This record runs from SCK (0) to SD (2).
    const uint8_t *raw = reinterpret_cast<const uint8_t *>(&ev->limits(1, 5)[0]);
    EXPECT_EQ(qFromLittleEndian<int32_t>(raw + 64), 0) << "offsets within the 112-byte record";
    EXPECT_EQ(qFromLittleEndian<int32_t>(raw + 76), 2);
    EXPECT_EQ(qFromLittleEndian<int32_t>(raw + 84), 990);

    const struct
    {
        const char *name;
        uint8_t freq;
        uint32_t time;
        uint8_t volt;
        int records, rows;
        QList<int32_t> levels;
    } cases[] = {
        {"nothing", 0, 0, 0, 0, 0, {}},
        {"only the duty cycles", 0, (1u << 6) | (1u << 9), 0, 0, 0, {}},
        {"only f_SCK", 1, 0, 0, 1, 1, {990}},
        {"only t_s,WS", 0, 1u << 7, 0, 2, 1, {2310, 990}},
        {"only V_High", 0, 0, 2, 3, 1, {2310}},
    };
    // Each case rewrites just the third mask of every group, the one that enables parameters. The
    // order of the expected levels matters: t_s,WS alone gives 2310 before 990, because its first
    // record starts on a rising WS.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto some = Settings();
        some->limitBlock[kFreqMasks + 2] = c.freq;
        qToLittleEndian<uint32_t>(c.time, some->limitBlock + kTimeMasks + 8);
        some->limitBlock[kVoltMasks + 2] = c.volt;
        // A new object for each case, since limits left by an earlier SetSettings would stay in
        // the slots.
        I2S_EV t;
        t.SetSettings(some.get());
        EXPECT_EQ(t.limitList().size(), c.records);
        EXPECT_EQ(t.levels(), c.levels);
        EXPECT_EQ(t.paramRows().size(), c.rows);
    }
    // Only the maximum off: stored with the maximum off at -1, the minimum from the block.
    SetLimits(*s, 1, 2, 1000, 13000);
    // The second time mask switches maximums off, one bit per parameter; bit 2 is parameter 2, the
    // SCK rise time. The 13000 given above must therefore not appear in the record.
    qToLittleEndian<uint32_t>(1u << 2, s->limitBlock + kTimeMasks + 4);
    I2S_EV limited;
    limited.SetSettings(s.get());
    ASSERT_EQ(limited.limits(1, 2).size(), 1);
    EXPECT_EQ(limited.limits(1, 2)[0].minEnabled, 1);
    EXPECT_EQ(limited.limits(1, 2)[0].minLimit, 1000);
    EXPECT_EQ(limited.limits(1, 2)[0].maxEnabled, 0);
    EXPECT_EQ(limited.limits(1, 2)[0].maxLimit, -1);
    // A second call appends behind the first's records; the last one counts.
    SetLimits(*s, 1, 2, 2000, 13000);
    limited.SetSettings(s.get());
    ASSERT_EQ(limited.limits(1, 2).size(), 2);
    EXPECT_EQ(limited.limits(1, 2).last().minLimit, 2000);
    // The flat list is rebuilt by each call, unlike the slots' own lists: it still has 23 records
    // after the second one.
    EXPECT_EQ(limited.limitList().size(), 23);
}

TEST(I2sEvSetup, CaptureSetUpAndTrigger)
{
    // The fullest channel group sets the rate: one line in a group allows 1 GS/s, two 500 MS/s,
    // three 250 MS/s. In the last case channels 4 and 5 share the third group, so looking at the
    // first group alone would give too high a rate. The raw trigger is expected where all assigned
    // lines lie in the first group, the SCK edge trigger where they are spread.
    const struct
    {
        const char *name;
        int channels, groups;
        int16_t sck, ws, sd;
        int64_t rate;
        bool raw;
    } cases[] = {
        {"two groups of two", 4, 2, 0, 1, 2, 500000000, false},
        {"one group of four", 4, 1, 0, 1, 2, 250000000, true},
        {"a group each", 4, 4, 0, 1, 2, 1000000000, false},
        {"all in the first group", 4, 2, 0, 1, -1, 500000000, true},
        {"every group counts", 8, 4, 4, 5, 6, 500000000, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Settings();
        s->lines[0].sSource = c.sck;
        s->lines[1].sSource = c.ws;
        s->lines[2].sSource = c.sd;
        I2S_EV ev;
        ev.SetSettings(s.get());
        CtrlPanelParam p = Instrument(c.channels, c.groups);
        p.listVoltDiv = {100000, 200000};
        ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
        EXPECT_EQ(p.i64SampleRate, c.rate);
        const int64_t P = 1000000000000LL / c.rate;
        // 500 clocks of 400,000 ps are 200 µs. At 500 MS/s a sample takes 2,000 ps, which makes
        // 100,000 samples; the time per division is a tenth of the 200 µs at any rate.
        EXPECT_EQ(ev.recordLength(), 500 * 400000 / P);
        EXPECT_EQ(p.i64TimeDiv, 500 * 400000 / 10);
        for (int16_t ch : {c.sck, c.ws, c.sd}) {
            // A source of -1 means the line has no channel, so there is none to find switched on.
            if (ch >= 0) {
                EXPECT_TRUE(p.IsChannelOn(ch));
            }
        }
        // A tenth of 3.3 V lies between 3 and 7 times 100 mV, not 200 mV: ten times that, 1 V.
        EXPECT_EQ(p.i64VoltDiv[c.sck], 1000000);
        ASSERT_EQ(p.listTrigParam.size(), 1);
        if (c.raw) {
            const auto *raw = dynamic_cast<const TrigParam_Protocol_RAW *>(p.listTrigParam[0].get());
            ASSERT_NE(raw, nullptr);
            EXPECT_EQ(p.iTrigType, 4105);
            EXPECT_EQ(raw->iTrigId, 4105);
            EXPECT_EQ(raw->aProgram.size(), 78);
            EXPECT_EQ(raw->listChannel, (QList<int32_t>{c.sck, c.ws, c.sd}));
            // Half the supply in microvolts. The third level is set even in the case where SD has
            // no channel.
            EXPECT_EQ(raw->i64Level[2], 1650000);
        } else {
            const auto *edge = dynamic_cast<const TrigParam_Edge *>(p.listTrigParam[0].get());
            ASSERT_NE(edge, nullptr);
            EXPECT_EQ(p.iTrigType, 0);
            EXPECT_EQ(edge->iSource, c.sck);
            EXPECT_EQ(edge->i64Level, 1650000);
        }
        ASSERT_EQ(p.listBus.size(), 1);
        // The low byte, 0x10, is the word size in bits. The bus thresholds are in millivolts,
        // unlike the trigger levels above, hence 1650 and not 1650000.
        EXPECT_EQ(p.listBus[0].uParams[0], 0x00310010u);
        EXPECT_EQ(p.listBus[0].iThreshold[15], 1650);
        EXPECT_FALSE(ev.wideWords());
    }
    // No line on a channel: nothing to acquire, the settings are refused.
    auto none = Settings();
    none->lines[0].sSource = none->lines[1].sSource = none->lines[2].sSource = -1;
    I2S_EV ev;
    ev.SetSettings(none.get());
    CtrlPanelParam p = Instrument(4, 2);
    EXPECT_FALSE(ev.ApplyToCtrlPanel(&p));
}

TEST(I2sEvSetup, ProgramAndDecoderEntryAsTheirByteTablesSay)
{
    // Fixed cases: the word size's byte and shift, the kinds' low bits, the wide-word flag.
    const struct
    {
        int wordBits;
        uint8_t method;
        uint8_t byte51, byte58;
        uint32_t value;
        bool wide;
    } fixed[] = {
        {16, 0x00, 15, 0x00, 0x1A0000u, false},
        {17, 0x04 | 3 << 3, 16, 0x30, 0x1Au << 15, true},
        {32, 0x05 | 2 << 3 | 4 << 5, 31, 0x21, 0x1Au, true},
    };
    // Byte 51 is the word size less one. The compare value is shifted up to the top of 32 bits, by
    // 32 less the word size: 0x1A moves 16 places for 16-bit words, 15 for 17 and none for 32.
    // Bits 3 and 4 of the method byte go to the high nibble of byte 58, so 3 gives 0x30. Words
    // count as wide from 17 bits.
    for (const auto &f : fixed) {
        SCOPED_TRACE(f.wordBits);
        auto s = Settings(f.wordBits);
        s->busBlockB[0] = f.method;
        qToLittleEndian<uint32_t>(0x1A, s->busBlockB + 4);
        I2S_EV ev;
        ev.SetSettings(s.get());
        // One group for all four channels keeps the three lines together, which selects the raw
        // trigger; with an edge trigger there would be no program to read.
        CtrlPanelParam p = Instrument(4, 1);
        ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
        const QByteArray program = ev.rawTrig()->aProgram;
        ASSERT_EQ(program.size(), 78);
        EXPECT_EQ(uint8_t(program[48]), 0x80);
        EXPECT_EQ(uint8_t(program[51]), f.byte51);
        EXPECT_EQ(uint8_t(program[58]), f.byte58);
        EXPECT_EQ(qFromLittleEndian<uint32_t>(program.constData() + 62), f.value);
        EXPECT_EQ(ev.wideWords(), f.wide);
        EXPECT_EQ(p.listBus[0].uParams[0] & 0xFF, uint32_t(f.wordBits));
    }

    // Random settings against the packer.
    std::mt19937 random(5);
    QByteArray programs, entries;
    const int count = 150;
    for (int n = 0; n < count; ++n) {
        // Goes past the regular ranges on purpose: word sizes from 1 to 40 bits and modes from 0
        // to 15, with supplies from 1 V to just under 5 V.
        auto s = Settings(1 + int(random() % 40), int(random() % 16), 1000000 + int64_t(random() % 4000000));
        for (int i = 0; i < 24; ++i)
            s->busBlockB[i] = uint8_t(random());
        for (int l = 0; l < 3; ++l)
            s->lines[l].sSource = int16_t(int(random() % 5) - 1);
        // SCK is drawn again without the -1 that the loop allows, because settings with no line on
        // a channel are refused and the case would fail before giving a program.
        s->lines[0].sSource = int16_t(random() % 4);
        I2S_EV t;
        t.SetSettings(s.get());
        CtrlPanelParam q = Instrument(4, 1);
        ASSERT_TRUE(t.ApplyToCtrlPanel(&q));
        // The cases follow one another without separators, so the widths and their order are the
        // format: 20 bytes of bus block, 24 of trigger block and the 78-byte program, 122 in all.
        // An entry case has the same 20 bytes, three 32-bit channels and the decoder structure.
        programs.append(reinterpret_cast<const char *>(s->busBlockA), 20);
        programs.append(reinterpret_cast<const char *>(s->busBlockB), 24);
        programs.append(t.rawTrig()->aProgram);
        entries.append(reinterpret_cast<const char *>(s->busBlockA), 20);
        const int32_t channels[3] = {s->lines[0].sSource, s->lines[1].sSource, s->lines[2].sSource};
        entries.append(reinterpret_cast<const char *>(channels), sizeof channels);
        entries.append(reinterpret_cast<const char *>(&q.listBus[0]), int(sizeof(_BUS_DECODE_CFG)));
    }
    for (const char *mode : {"program", "entry"}) {
        SCOPED_TRACE(mode);
        const jxtest::PythonRun run = serialtest::RunScriptOn("libs/scopeapi/ev/serial/i2s/tests/i2s_ev_packer.py",
                                                              {QString::fromLatin1(mode)}, mode[0] == 'p' ? programs : entries);
        ASSERT_TRUE(run.ok()) << run;
        const auto fields = jxtest::NameValueLines<long long>(run.out);
        // The case count shows that the packer read the whole input; no mismatches would mean
        // little if it had stopped early.
        EXPECT_EQ(fields.at("cases"), count);
        EXPECT_EQ(fields.at("mismatches"), 0) << run.err.constData();
    }
}

TEST(I2sEvSetup, TheWordListOfADecode)
{
    // 16-bit words: a marker, a left and a right word, then the closing entry at the record
    // length.
    auto s = Settings();
    I2S_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = Instrument(4, 1);
    ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
    // Bit 30 marks an entry that is no word. In a word's code the low 16 bits are the value and
    // bit 16 the channel, which the list stores inverted: 0x0200ABCD has the bit clear and becomes
    // channel 1, left, while 0x02011234 becomes channel 0, right.
    ev.SetRecords({0, 100, 500}, {0x40000000u, 0x0200ABCDu, 0x02011234u});
    EXPECT_EQ(ev.wordPos(), (QList<int64_t>{0, 100, 500, ev.recordLength()}));
    EXPECT_EQ(ev.wordKind(), (QList<int32_t>{0, 1, 1, 0}));
    EXPECT_EQ(ev.wordChannel(), (QList<int32_t>{0, 1, 0, 0}));
    EXPECT_EQ(ev.wordData(), (QList<uint32_t>{0, 0xABCD, 0x1234, 0}));
    // A decode without codes leaves the closing entry alone.
    ev.SetRecords({}, {});
    EXPECT_EQ(ev.wordKind(), (QList<int32_t>{0}));

    // 24-bit words as the decoder writes them: a header with the channel, then the value, both at
    // the word's position; one entry each. A value with bit 30 set is no marker.
    auto wide = Settings(24);
    I2S_EV w;
    w.SetSettings(wide.get());
    CtrlPanelParam q = Instrument(4, 1);
    ASSERT_TRUE(w.ApplyToCtrlPanel(&q));
    // A code is taken as a value because a header precedes it, not by its own bits, so 0x40000001
    // after the header at 600 is data. Six codes give one marker and three words, and the closing
    // entry follows.
    w.SetRecords({0, 100, 100, 600, 600, 900}, {0x40000000u, 0x06000000u, 0xABCDEFu, 0x06010000u, 0x40000001u, 0x06000000u});
    EXPECT_EQ(w.wordPos(), (QList<int64_t>{0, 100, 600, 900, w.recordLength()}));
    EXPECT_EQ(w.wordKind(), (QList<int32_t>{0, 1, 1, 1, 0}));
    EXPECT_EQ(w.wordChannel(), (QList<int32_t>{0, 1, 0, 1, 0}));
    // The value 0x40000001 is kept whole, not cut to 24 bits. The header at 900 has no value
    // behind it and still counts as a word, with data 0.
    EXPECT_EQ(w.wordData(), (QList<uint32_t>{0, 0xABCDEF, 0x40000001u, 0, 0})) << "the last header lost its value";
}

} // namespace
