// The RFFE test's set-up: its class table, the levels, limit records, rows and keys its settings
// give, the capture set-up (rate by the lines per channel group, record length, the raw trigger or
// the SCLK edge trigger), the trigger program and decoder entry against a packer written from
// their byte tables, and the contexts the decoded records set.
#include "libs/scopeapi/ev/serial/rffe/tests/RffeEvKit.h"

#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/serial/tests/SerialTestBus.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace {

using namespace rffetest;
using serialtest::Keys;

// The test is created through the class table by its name, then settings at 1.8 V drive the
// levels, records and rows. A loop narrows the enabled masks to show which records a single check
// brings, and a last part looks at how a limit of zero is stored.
TEST(RffeEvSetup, ClassTableLevelsRecordsAndRows)
{
    // Registration comes first because Create finds the class by its name. The temporary folder is
    // declared before the created object, so it is removed only after that object is gone.
    ASSERT_TRUE(RegisterRFFEEV());
    QTemporaryDir dir;
    std::unique_ptr<VirtualEV> made(VirtualEV::Create(QStringLiteral("MIPI RFFE"), dir.path() + "/"));
    auto *ev = dynamic_cast<RFFE_EV *>(made.get());
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->GetStandardName(), QStringLiteral("MIPI RFFE"));
    EXPECT_EQ(ev->GetStandardType(), 2);

    auto s = Settings(true, true, 2);
    ev->SetSettings(s.get());
    // The reference is 1,800,000 uV in the settings and 1,800 mV here; the thresholds follow as 30
    // %, 50 % and 70 % of it: 540, 900 and 1,260 mV.
    EXPECT_EQ(ev->refLevelMv(), 1800);
    EXPECT_EQ(std::vector<int32_t>({ev->v30(), ev->v50(), ev->v70()}), std::vector<int32_t>({540, 900, 1260}));
    EXPECT_EQ(ev->busMode(), 2);
    EXPECT_TRUE(ev->busOwner());
    EXPECT_TRUE(ev->syncRead());
    // The masks enable 1 frequency, 32 time and 2 voltage checks, which gives the 35 rows. Records
    // are more numerous because a time check can have several: 63 less the 3 of frequency and
    // voltage leaves 60 for the 32 time rows.
    ASSERT_EQ(ev->limitList().size(), 63);
    EXPECT_EQ(ev->enabledKeys().size(), 63);
    EXPECT_EQ(ev->paramRows().size(), 35);
    EXPECT_EQ(ev->levels(), (QList<int32_t>{540, 1260, 900}));
    EXPECT_EQ(Keys(ev->paramRows()).back(), std::make_pair(2, 1));
    // The setup and hold times of a slave at the normal rate: their two records twice.
    EXPECT_EQ(ev->limits(1, 16).size(), 4);
    EXPECT_EQ(ev->limits(1, 17).size(), 4);
    // The mask and the interval in the 112-byte record.
    const uint8_t *raw = reinterpret_cast<const uint8_t *>(&ev->limits(1, 12)[1]);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(raw + 8), 1u);
    // Read digit by digit like the contexts in the decoded-records test below: 8 is the master, C
    // both rates, 4 the read phase and C ranges 0 and 1.
    EXPECT_EQ(qFromLittleEndian<uint32_t>(raw + 40), 0x8C4C0000u);
    // Two triples of line, direction and level in mV, the start edge first: 1, 0, 540 is SDATA
    // falling through 540 mV, and 0, 0, 900 is SCLK falling through 900 mV.
    EXPECT_EQ(std::vector<int32_t>({qFromLittleEndian<int32_t>(raw + 64), qFromLittleEndian<int32_t>(raw + 68),
                                    qFromLittleEndian<int32_t>(raw + 72), qFromLittleEndian<int32_t>(raw + 76),
                                    qFromLittleEndian<int32_t>(raw + 80), qFromLittleEndian<int32_t>(raw + 84)}),
              std::vector<int32_t>({1, 0, 540, 0, 0, 900}))
        << "t_SU_M_Rd: SDATA falling 30 % to SCLK falling 50 %";
    // A level check is open to both sides, both rates, the write phase and both read kinds, and
    // all four ranges, hence CCEF.
    EXPECT_EQ(rffe_ev::CheckOf(ev->limits(2, 1)[0].busBytes).mask, 0xCCEF0000u);

    // The level lists are compared in order, and the order follows what is enabled: the hold check
    // alone gives 900 first, while the full set above starts with 540.
    const struct
    {
        const char *name;
        uint8_t freq;
        uint64_t time;
        uint8_t volt;
        int records, rows;
        QList<int32_t> levels;
    } cases[] = {
        {"nothing", 0, 0, 0, 0, 0, {}},
        {"only f_SCLK", 1, 0, 0, 1, 1, {540}},
        {"only the HSDR hold of an sRead", 0, 1ull << 31, 0, 2, 1, {900, 540, 1260}},
        {"only the levels", 0, 0, 3, 2, 2, {540, 1260}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto some = Settings();
        // At range 0 the third set of masks decides. Settings leaves the other two fully enabled,
        // so the case that expects no records holds only if they are ignored.
        some->limitBlock[kFreqMasks + 2] = c.freq;
        qToLittleEndian<uint64_t>(c.time, some->limitBlock + kTimeMasks + 16);
        some->limitBlock[kVoltMasks + 2] = c.volt;
        RFFE_EV t;
        t.SetSettings(some.get());
        EXPECT_EQ(t.limitList().size(), c.records);
        EXPECT_EQ(t.levels(), c.levels);
        EXPECT_EQ(t.paramRows().size(), c.rows);
    }
    // A minimum switched off: -1 and off; the maximum as stored.
    SetLimits(*s, 1, 30, 0, 13000);
    // A bit's number in the time mask is the parameter's number, so bit 30 enables the check whose
    // limits were just set.
    qToLittleEndian<uint64_t>(1ull << 30, s->limitBlock + kTimeMasks);
    RFFE_EV limited;
    limited.SetSettings(s.get());
    ASSERT_EQ(limited.limits(1, 30).size(), 2);
    EXPECT_EQ(limited.limits(1, 30)[0].minEnabled, 0);
    EXPECT_EQ(limited.limits(1, 30)[0].minLimit, -1);
    EXPECT_EQ(limited.limits(1, 30)[0].maxEnabled, 1);
    EXPECT_EQ(limited.limits(1, 30)[0].maxLimit, 13000);
}

// The rate depends on whether the two lines share a channel group. With 4 channels in 2 groups,
// channels 0 and 1 share one and get 500 MS/s, while 0 and 2 do not and get 1 GS/s. In these cases
// the raw trigger is used when the connected lines lie in the first group, otherwise an edge
// trigger on SCLK.
TEST(RffeEvSetup, CaptureSetUpAndTrigger)
{
    const struct
    {
        const char *name;
        int channels, groups;
        int16_t sclk, sdata;
        int64_t rate;
        bool raw;
    } cases[] = {
        {"different groups of the first two", 4, 2, 0, 2, 1000000000, false},
        {"both in the first group", 4, 2, 0, 1, 500000000, true},
        {"a group each", 4, 4, 0, 1, 1000000000, false},
        {"every group counts", 8, 4, 6, 7, 500000000, false},
        {"no SDATA", 4, 2, 1, -1, 1000000000, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Settings();
        s->lines[0].sSource = c.sclk;
        s->lines[1].sSource = c.sdata;
        RFFE_EV ev;
        ev.SetSettings(s.get());
        CtrlPanelParam p = Instrument(c.channels, c.groups);
        // Set before the call, which chooses from this list. The 100 mV step is passed over
        // because 180 mV is only 1.8 times it, below the minimum of 3 divisions.
        p.listVoltDiv = {100000, 50000, 20000};
        ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
        EXPECT_EQ(p.i64SampleRate, c.rate);
        // 500 clocks of 100,000 ps are 50 us, spread over ten divisions: 5,000,000 ps each.
        EXPECT_EQ(p.i64TimeDiv, 500 * 100000 / 10);
        EXPECT_TRUE(p.IsChannelOn(c.sclk));
        // A tenth of 1.8 V lies between 3 and 7 times 50 mV, not 20 mV: ten times that, 500 mV.
        EXPECT_EQ(p.i64VoltDiv[c.sclk], 500000);
        ASSERT_EQ(p.listTrigParam.size(), 1);
        if (c.raw) {
            const auto *raw = dynamic_cast<const TrigParam_Protocol_RAW *>(p.listTrigParam[0].get());
            ASSERT_NE(raw, nullptr);
            EXPECT_EQ(p.listTrigType, QList<int32_t>{4115});
            EXPECT_EQ(raw->iTrigId, 4115);
            EXPECT_EQ(raw->aProgram.size(), 348);
            // A line without a channel keeps its place in the list as -1, so SDATA stays the
            // second entry.
            EXPECT_EQ(raw->listChannel, (QList<int32_t>{c.sclk, c.sdata}));
            EXPECT_EQ(raw->i64Level[1], 900000);
        } else {
            const auto *edge = dynamic_cast<const TrigParam_Edge *>(p.listTrigParam[0].get());
            ASSERT_NE(edge, nullptr);
            EXPECT_EQ(p.listTrigType, QList<int32_t>{0});
            EXPECT_EQ(edge->iSource, c.sclk);
            EXPECT_EQ(edge->i64Level, 900000);
        }
        ASSERT_EQ(p.listBus.size(), 1);
        // The decoder's threshold is in mV, the trigger levels above in uV; both are half of 1.8
        // V.
        EXPECT_EQ(p.listBus[0].iThreshold[0], 900);
    }
    // Neither line on a channel: nothing to acquire, the settings are refused.
    auto none = Settings();
    none->lines[0].sSource = none->lines[1].sSource = -1;
    RFFE_EV ev;
    ev.SetSettings(none.get());
    CtrlPanelParam p = Instrument(4, 2);
    EXPECT_FALSE(ev.ApplyToCtrlPanel(&p));
}

// First a few fixed fields are checked for both read kinds, then 120 random settings go through
// the set-up and are handed with their results to a Python packer, which builds the same bytes
// independently and counts the differences.
TEST(RffeEvSetup, ProgramAndDecoderEntryAsTheirByteTablesSay)
{
    for (bool syncRead : {false, true}) {
        auto s = Settings(true, syncRead);
        RFFE_EV ev;
        ev.SetSettings(s.get());
        CtrlPanelParam p = Instrument(4, 1);
        ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
        // The read kind shows as bit 3 of the word: 0x0001 becomes 0x0009.
        EXPECT_EQ(p.listBus[0].wDecoderWord, syncRead ? 0x0009 : 0x0001);
        EXPECT_EQ(p.listBus[0].uParams[0], 0x76543200u);
        EXPECT_EQ(p.listBus[0].uParams[1], 0x76543210u);
        EXPECT_STREQ(p.listBus[0].szDecodeName, "MIPI RFFE");
        const QByteArray program = ev.rawTrig()->aProgram;
        for (int at : {51, 68, 74, 79})
            EXPECT_EQ(program[at], 1) << at;
    }

    // The seed is fixed, so a failing case comes back when the same build runs again.
    std::mt19937 random(8);
    QByteArray programs, entries;
    const int count = 120;
    for (int n = 0; n < count; ++n) {
        auto s = Settings(random() % 2 == 0, random() % 2 == 0, int(random() % 4), 1000000 + int64_t(random() % 3000000));
        // Replaces the 0 or 1 that Settings stored with any byte value, so the packer and the test
        // must also agree on values above 1.
        s->busBlockA[8] = uint8_t(random());
        for (int i = 0; i < 26; ++i)
            s->busBlockB[i] = uint8_t(random());
        s->lines[0].sSource = int16_t(random() % 4);
        // The cast comes before the subtraction so that a draw of 0 becomes -1, an absent SDATA,
        // rather than wrapping in unsigned arithmetic. SCLK always has a channel, so the set-up is
        // never refused.
        s->lines[1].sSource = int16_t(int(random() % 5) - 1);
        RFFE_EV t;
        t.SetSettings(s.get());
        // With all four channels in one group, the raw trigger applies whichever channels were
        // drawn, so there is a program to collect each time.
        CtrlPanelParam q = Instrument(4, 1);
        ASSERT_TRUE(t.ApplyToCtrlPanel(&q));
        // Each case is its inputs followed directly by the result, with no separator: 26 settings
        // bytes and then the program. The script relies on these fixed sizes to find the next
        // case.
        programs.append(reinterpret_cast<const char *>(s->busBlockB), 26);
        programs.append(t.rawTrig()->aProgram);
        entries.append(reinterpret_cast<const char *>(s->busBlockA), 9);
        // Widened from 16 to 32 bits, so each channel takes four bytes in the entry stream.
        const int32_t channels[2] = {s->lines[0].sSource, s->lines[1].sSource};
        entries.append(reinterpret_cast<const char *>(channels), sizeof channels);
        entries.append(reinterpret_cast<const char *>(&q.listBus[0]), int(sizeof(_BUS_DECODE_CFG)));
    }
    for (const char *mode : {"program", "entry"}) {
        SCOPED_TRACE(mode);
        const jxtest::PythonRun run = serialtest::RunScriptOn("libs/scopeapi/ev/serial/rffe/tests/rffe_ev_packer.py",
                                                              {QString::fromLatin1(mode)}, mode[0] == 'p' ? programs : entries);
        ASSERT_TRUE(run.ok()) << run;
        const auto fields = jxtest::NameValueLines<long long>(run.out);
        // Without the count, a script that read too few cases could report no mismatches and pass.
        EXPECT_EQ(fields.at("cases"), count);
        EXPECT_EQ(fields.at("mismatches"), 0) << run.err.constData();
    }
}

// Each record gets the context in force once it has been taken into account. The leading hex
// digits are the side (8 master, 4 slave), the rate (8 normal, 4 high-speed), the phase (8 write,
// 4 or 2 read) and the range (8, 4, 2, 1 for 0 to 3). In the second case 0x4884 turns into 0x4844
// at the first data record after the read command, not at the command itself, and the next frame
// start restores it.
TEST(RffeEvSetup, TheContextsOfTheDecodedRecords)
{
    using namespace rffe_ev::context;
    // The low 12 bits of a command record hold its kind, 0x020 for a register read and 0x010 for a
    // write. The last code is neither frame, command nor data, and must leave the context as it
    // was.
    const uint32_t frame = 0x40000000u, regRead = 0x02000020u, regWrite = 0x02000010u, data = 0x00100000u,
                   hsdr = 0x00100200u, other = 0x04000007u;
    const struct
    {
        const char *name;
        bool bom, syncRead;
        int range;
        QList<uint32_t> codes;
        QList<uint32_t> contexts;
    } cases[] = {
        {"a write: the write phase at the normal rate",
         true, false, 0, {frame, other, regWrite, data, data},
         {0x88880000u, 0x88880000u, 0x88880000u, 0x88880000u, 0x88880000u}},
        {"a read: only the first data record switches to the read phase",
         false, false, 1, {frame, regRead, other, data, data, frame},
         {0x48840000u, 0x48840000u, 0x48840000u, 0x48440000u, 0x48440000u, 0x48840000u}},
        {"an sRead at the high-speed rate until the next frame",
         true, true, 3, {frame, regRead, hsdr, data, frame},
         {0x88810000u, 0x88810000u, 0x84210000u, 0x84210000u, 0x88810000u}},
        {"before any frame the start context",
         true, false, 2, {other, data}, {0x88820000u, 0x88820000u}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Settings(c.bom, c.syncRead, c.range);
        RFFE_EV ev;
        ev.SetSettings(s.get());
        QList<int64_t> positions;
        // One position per code, since the two lists are matched by index; the values play no part
        // in the contexts.
        for (int i = 0; i < c.codes.size(); ++i)
            positions << 100 * i;
        ev.SetRecords(positions, c.codes);
        EXPECT_EQ(ev.recordContext(), c.contexts);
        EXPECT_EQ(ev.recordCodes(), c.codes);
    }
    // The first 100 records only.
    RFFE_EV many;
    auto s = Settings();
    many.SetSettings(s.get());
    QList<int64_t> positions;
    QList<uint32_t> codes;
    for (int i = 0; i < 150; ++i) {
        positions << i;
        codes << (i % 10 == 0 ? frame : data);
    }
    many.SetRecords(positions, codes);
    // Positions and contexts are cut at the same length, so an index stays valid in both.
    EXPECT_EQ(many.recordPos().size(), 100);
    EXPECT_EQ(many.recordContext().size(), 100);
}

TEST(RffeEvSetup, TheCommandTable)
{
    // Every kind of the detail table with its short name; a kind outside it has none.
    const std::pair<uint32_t, const char *> names[] = {
        {0x105, "Master Cont. XEFR Wr"}, {0x106, "Master Cont. XEFR Rd"}, {0x104, "Master Rd"},
        {0x103, "Master Wr"},            {0x102, "Master Own. Handover"}, {0x101, "Reg. Mask Wr"},
        {0x001, "Ext. Reg. Wr"},         {0x002, "Ext. Reg. Rd"},         {0x004, "Ext. Reg. Wr Long"},
        {0x008, "Ext. Reg. Rd Long"},    {0x010, "Reg. Wr"},              {0x020, "Reg. Rd"},
        {0x040, "Reg. 0 Wr"},            {0x100, "Int. Summary & Ident."}, {0x080, "Unknown"}};
    for (const auto &n : names) {
        ASSERT_NE(rffe_ev::CommandShortName(n.first), nullptr) << n.first;
        EXPECT_STREQ(rffe_ev::CommandShortName(n.first), n.second) << n.first;
    }
    // 0x003 combines the bits of two named kinds and still has no name: a kind is matched as a
    // whole value, not bit by bit. This differs from 0x080, which is in the table under the name
    // Unknown.
    for (uint32_t kind : {0x000u, 0x003u, 0x107u, 0x200u, 0xFFFu})
        EXPECT_EQ(rffe_ev::CommandShortName(kind), nullptr) << kind;
    // The seven kinds whose data the slave sends, and no other of the 4096.
    const std::set<uint32_t> reads = {0x106, 0x104, 0x102, 0x100, 0x020, 0x008, 0x002};
    // Walking every 12-bit value also catches a bit test in place of a comparison: 0x022 contains
    // two read kinds but is not one itself.
    for (uint32_t kind = 0; kind < 0x1000; ++kind)
        EXPECT_EQ(rffe_ev::IsReadCommand(kind), reads.count(kind) == 1) << kind;
}

} // namespace
