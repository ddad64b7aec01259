// The I3C tests turned from settings into a runnable test: the records' layouts, the definition
// table against an independent expansion of its block notation, the selection and limits of the
// parameters, and the capture set-up (channels, time base, trigger program, decoder entries).
#include "libs/scopeapi/ev/i3c/I3cEv.h"
#include "libs/scopeapi/ev/i3c/I3cEvTable.h"
#include "libs/scopeapi/ev/i3c/tests/I3cEvFixture.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/EvWordTables.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace i3ctest;

// Copies the record's bytes just as they lie in memory, padding included, so the receiver sees the
// real offsets. It suits only plain records such as those used here, as a pointer inside T would
// be copied as a bare address.
template <typename T>
QByteArray Image(const T &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

// JX_SOURCE_DIR has to be a string literal, since it is joined to the path at compile time. A file
// that can't be opened gives an empty array, so a comparison with real rows fails and is not
// skipped.
QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(JX_SOURCE_DIR "/libs/scopeapi/ev/i3c/tests/fixtures/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each record gets mostly distinct values, goes out as raw bytes and is read back by a Python
// script that prints name=value lines. A field that moves or changes width in the C++ struct then
// shows up under its name as a wrong number.
TEST(I3cEvRecords, TheRecordsHaveTheirDocumentedLayoutsAndTheStatesTheirNames)
{
    EV_MEAS_DEF d;
    d.iClass = 1;
    d.iParam = 41;
    d.iStateCount = 3;
    // All seven slots are filled although iStateCount is 3, so the last one can be checked too:
    // def.s6 must read 10 + 6 = 16.
    for (int i = 0; i < 7; ++i)
        d.aiStates[i] = 10 + i;
    d.uWordMask = 0x60800000u;
    d.iAux1 = 1;
    d.iAux2 = 3;
    d.iAux3 = 16;
    d.bStrictOrder = 1;
    d.iStartLine = 2;
    d.iStartDir = 1;
    d.iStartLevel = 1260;
    d.iEndLine = 3;
    d.iEndDir = 0;
    d.iEndLevel = 540;
    // bMaxOn is left alone on purpose of the check below: def.maxOn must come out as 0 from the
    // record's own initialisation.
    d.bMinOn = 1;
    d.i64Min = 11000;
    d.i64Max = -1;
    EV_MEAS_RESULT r;
    r.start = 1.5;
    r.value = 12500000.0;
    r.acquisition = 7;
    // A negative value shows whether the field is read as signed. The script reports it as
    // result.transfer.
    r.packet = -1;
    r.firstChannel = 2;
    r.secondChannel = 3;
    r.firstPoint = 10.25;
    r.secondPoint = 90.5;
    r.firstLevel = 540000.0;
    r.secondLevel = 1260000.0;
    r.packetMin = -1.0;
    r.packetMean = 2.0;
    r.packetMax = 3.0;
    r.pass = 1;
    const EV_PACKET_STATS stats{-5, 6, 70};
    const EV_PARAM_KEY key{2, 1};
    const EvWordTable names = EvI3CStateNames();
    QByteArray text;
    // One name per line, so the script's count of names must equal the table's count, 22.
    for (int i = 0; i < names.count; ++i)
        text += QByteArray(names.at(i)) + '\n';
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        "libs/scopeapi/ev/i3c/tests/i3c_layouts.py",
        {{"def", Image(d)}, {"result", Image(r)}, {"stats", Image(stats)}, {"key", Image(key)}, {"names", text}});
    ASSERT_TRUE(run.ok()) << run;
    const auto f = jxtest::NameValueLines<long long>(run.out);
    EXPECT_EQ(f.at("def.param"), 41);
    EXPECT_EQ(f.at("def.s6"), 16);
    EXPECT_EQ(f.at("def.mask"), 0x60800000LL);
    EXPECT_EQ(f.at("def.aux3"), 16);
    EXPECT_EQ(f.at("def.strict"), 1);
    EXPECT_EQ(f.at("def.startLevel"), 1260);
    EXPECT_EQ(f.at("def.endLine"), 3);
    EXPECT_EQ(f.at("def.minOn"), 1);
    EXPECT_EQ(f.at("def.maxOn"), 0);
    EXPECT_EQ(f.at("def.min"), 11000);
    EXPECT_EQ(f.at("def.max"), -1);
    EXPECT_EQ(f.at("result.acq"), 7);
    EXPECT_EQ(f.at("result.transfer"), -1);
    EXPECT_EQ(f.at("result.endCh"), 3);
    EXPECT_EQ(f.at("result.pass"), 1);
    EXPECT_EQ(f.at("stats.max"), 70);
    EXPECT_EQ(f.at("key.class"), 2);
    EXPECT_EQ(f.at("names"), 22);
    // The map above holds integers, so the two doubles are looked for in the raw output, spelled
    // as Python prints them.
    EXPECT_NE(run.out.indexOf("result.value=12500000.0"), -1) << run.out.constData();
    EXPECT_NE(run.out.indexOf("result.endPos=90.5"), -1);
}

// Both registrations must come before Create, which finds a test by its registered name. The
// lower-case "mipi i3c" checks that letter case doesn't matter, and the last lookup that a mere
// part of a name gives null.
TEST(I3cEvObject, TheFactoryMakesBothTestsByTheirNames)
{
    RegisterI3CEV();
    RegisterDDR5I3CEV();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::unique_ptr<VirtualEV> mipi(VirtualEV::Create(QStringLiteral("mipi i3c"), dir.path() + "/"));
    ASSERT_NE(dynamic_cast<I3C_EV *>(mipi.get()), nullptr);
    EXPECT_EQ(mipi->GetStandardName(), "MIPI I3C");
    EXPECT_EQ(mipi->GetStandardType(), 1);
    std::unique_ptr<VirtualEV> ddr5(VirtualEV::Create(QStringLiteral("JEDEC I3C (DDR5)"), dir.path() + "/"));
    ASSERT_NE(dynamic_cast<DDR5I3C_EV *>(ddr5.get()), nullptr);
    EXPECT_EQ(ddr5->GetStandardName(), "JEDEC I3C (DDR5)");
    EXPECT_EQ(ddr5->GetStandardType(), 9);
    EXPECT_EQ(VirtualEV::Create(QStringLiteral("I3C"), dir.path() + "/"), nullptr);
    for (VirtualEV *ev : {mipi.get(), ddr5.get()}) {
        // The cast holds for both objects because DDR5I3C_EV derives from I3C_EV, so one loop
        // checks the state of a new object for the two tests.
        auto *t = static_cast<I3C_EV *>(ev);
        EXPECT_EQ(t->GetTestCount(), 0);
        EXPECT_EQ(t->GetTestFailCount(), 0);
        EXPECT_TRUE(t->lastFreeRun());
        // Before anything is measured, every slot of the 3 groups by 128 parameters must hold the
        // pair -1, -1; index 0 could be taken for a real result.
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 128; ++k)
                for (const auto &row : t->extremeIdx(c, k))
                    ASSERT_EQ(row, (std::array<int32_t, 2>{-1, -1}));
        EXPECT_FALSE(t->SaveHtmlReport(dir.path() + "/r.html"));
        // The acquisition index alone drives the test count here: no acquisition has been run, yet
        // the count becomes 5.
        t->SetAcquisitionIdx(5);
        EXPECT_EQ(t->GetTestCount(), 5);
    }
}

// The levels are in millivolts, as shares of a 1800 mV supply: 5 % is 90, 30 % is 540, 70 % is
// 1260 and 95 % is 1710. The fixture file and the script's arguments below rest on the same six
// numbers, so change them together.
i3c_ev::RowInputs Inputs1800()
{
    i3c_ev::RowInputs in;
    in.scl = 0;
    in.sda = 1;
    in.level5 = 90;
    in.level30 = 540;
    in.level70 = 1260;
    in.level95 = 1710;
    return in;
}

// The built table is held against two references, a stored binary and a fresh expansion by a
// script. A wrong change to the block notation has to get past both.
TEST(I3cEvTable, TheTableIsTheBlockNotationAsAnIndependentExpansionReadsIt)
{
    std::vector<EV_MEAS_DEF> table(i3c_ev::kWorkingTableSize);
    i3c_ev::BuildWorkingTable(Inputs1800(), table.data());
    // Only the definition rows are taken, 535 records of 112 bytes or 59920 in all. The terminator
    // and the zero records after them are checked separately below.
    const QByteArray rows(reinterpret_cast<const char *>(table.data()), i3c_ev::kDefinitionRows * 112);
    ASSERT_EQ(rows.size(), 59920);
    EXPECT_EQ(rows, Fixture("definitions-scl0-sda1-vdd1800.bin"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.path() + "/rows.bin";
    // The arguments are the output path and then the inputs of Inputs1800 in field order: both
    // lines, then the levels from 5 % to 95 %.
    const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopeapi/ev/i3c/tests/i3c_definitions.py",
                                                          {out, "0", "1", "90", "540", "1260", "1710"});
    ASSERT_TRUE(run.ok()) << run;
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(rows, f.readAll());
    // Every block's rows where the expansion puts them.
    int blocks = 0;
    i3c_ev::DefinitionBlocks(&blocks);
    ASSERT_EQ(blocks, 85);
    // A block's last row is the one before the next block's first, so BlockFirstRow must also
    // accept 85, one past the last block. The newline in the pattern keeps a range ending in 1
    // from matching one that ends in 12.
    for (int b = 0; b < blocks; ++b)
        EXPECT_NE(run.out.indexOf(QStringLiteral("block=%1 rows=%2-%3\n")
                                      .arg(b)
                                      .arg(i3c_ev::BlockFirstRow(b))
                                      .arg(i3c_ev::BlockFirstRow(b + 1) - 1)
                                      .toLatin1()),
                  -1)
            << b;

    // The terminator, then zero records.
    EXPECT_EQ(table[535].iClass, -1);
    EXPECT_EQ(table[535].iParam, -1);
    EXPECT_EQ(table[535].iStateCount, 0);
    const EV_MEAS_DEF zero;
    // memcmp covers the whole record, so a stray value in any field counts. The assertion stops at
    // the first bad row and prints its number.
    for (int r = 536; r < i3c_ev::kWorkingTableSize; ++r)
        ASSERT_EQ(std::memcmp(&table[size_t(r)], &zero, sizeof zero), 0) << r;
    // Spot rows: t_HD_DAT in DATA starts at the SCL fall through 70 %; f_SCL's carried values.
    EXPECT_EQ(table[32].iParam, 7);
    EXPECT_EQ(table[32].aiStates[0], 10);
    EXPECT_EQ(table[32].iStartLine, 0);
    EXPECT_EQ(table[32].iStartDir, 0);
    EXPECT_EQ(table[32].iStartLevel, 1260);
    EXPECT_EQ(table[32].iEndLine, 1);
    EXPECT_EQ(table[32].iEndDir, 1);
    EXPECT_EQ(table[32].iEndLevel, 540);
    EXPECT_EQ(table[0].iAux3, 12);
    EXPECT_EQ(table[1].iAux3, 2);
    EXPECT_EQ(table[2].iAux3, 16);
    EXPECT_EQ(table[2].iAux2, 3);
    EXPECT_EQ(table[3].iAux3, 0);
    // t_BUF: one row of the sequence STOP, IDLE, START.
    EXPECT_EQ(table[60].iStateCount, 3);
    EXPECT_EQ((std::vector<int32_t>{table[60].aiStates[0], table[60].aiStates[1], table[60].aiStates[2]}),
              (std::vector<int32_t>{5, 1, 3}));
    // Other lines and levels go where lines 0 and 1 and the four levels stood.
    i3c_ev::RowInputs other = Inputs1800();
    // The new numbers differ from one another and from the old ones in the same role, so a swapped
    // input can't pass. The table is rebuilt in place over the first result.
    other.scl = 3;
    other.sda = 2;
    other.level5 = 1;
    other.level95 = 4;
    i3c_ev::BuildWorkingTable(other, table.data());
    EXPECT_EQ(table[223].iEndLine, 2);
    EXPECT_EQ(table[223].iEndLevel, 1);
    EXPECT_EQ(table[226].iEndLevel, 4);
    EXPECT_EQ(table[223].iStartLine, 3);
}

// Expands runs of group and first to last parameter, both ends included: {1, {0, 14}} gives 15
// keys. The runs keep the order in which they are written, which matters because the lists are
// compared in order.
QList<EV_PARAM_KEY> Keys(std::initializer_list<std::pair<int, std::pair<int, int>>> runs)
{
    QList<EV_PARAM_KEY> out;
    for (const auto &run : runs)
        for (int k = run.second.first; k <= run.second.second; ++k)
            out.append({run.first, k});
    return out;
}

// The customised bit stays set throughout, so the DDR5 defaults can't cause a difference and both
// classes must select the same rows.
TEST(I3cEvSettings, EveryParameterEnabledGivesTheTableOrderOnBothBuses)
{
    for (bool ddr5 : {false, true}) {
        Bus b;
        auto s = Settings(b);
        EnableAll(s->limitBlock);
        s->limitBlock[947] |= 0x04; // customised: the DDR5 defaults stay out
        std::unique_ptr<I3C_EV> ev(ddr5 ? new DDR5I3C_EV : new I3C_EV);
        ASSERT_TRUE(ev->SetSettings(s.get()));
        // The order is that of the definition table and not of the group numbers: parameter 1 of
        // group 0 stands between parameters 30 and 31 of group 1.
        EXPECT_EQ(ev->paramRows(), Keys({{0, {0, 0}}, {1, {0, 14}}, {1, {16, 30}}, {0, {1, 1}}, {1, {31, 44}},
                                         {0, {2, 2}}, {1, {47, 51}}, {2, {0, 0}}, {2, {1, 1}}}));
        EXPECT_EQ(ev->measDefs().size(), 535);
        // There is one key per definition row, not per parameter: 535 keys for the 54 parameters
        // listed above.
        EXPECT_EQ(ev->enabledKeys().size(), 535);
        // The levels come as 30 %, 70 %, 5 % and 95 %, not in ascending order. Code that picks a
        // level by its position depends on this.
        EXPECT_EQ(ev->levels(), (QList<int32_t>{540, 1260, 90, 1710}));
        EXPECT_TRUE(ev->mixedBus());
        for (int k : {15, 45, 46})
            EXPECT_FALSE(ev->enabled(1, k)) << k;
        // t_rDA_OD has rows in two places.
        EXPECT_EQ(ev->paramDefs(1, 11).size(), 5 + 8);

        // A pure bus examines neither f_SCL nor the legacy timings.
        s->limitBlock[947] &= uint8_t(~1);
        // Only bit 0 of byte 947 was cleared, which makes the bus pure; the customised bit in the
        // same byte is still set. The same object is used again, so its parameter lists carry
        // over.
        ASSERT_TRUE(ev->SetSettings(s.get()));
        EXPECT_FALSE(ev->mixedBus());
        ASSERT_FALSE(ev->paramRows().isEmpty());
        EXPECT_EQ(ev->paramRows().first(), (EV_PARAM_KEY{1, 16}));
        for (const EV_PARAM_KEY &k : ev->paramRows())
            EXPECT_FALSE(k.group == 0 && k.param == 0);
        EXPECT_EQ(ev->levels(), (QList<int32_t>{540, 1260, 90, 1710}));
        // The 61 dropped rows are rows 0 to 60, up to the t_BUF row, and the 8 are the second
        // place of t_rDA_OD.
        EXPECT_EQ(ev->measDefs().size(), 535 - 61 - 8);
        // Still 13, although the pure bus selects none of these rows: SetSettings appends to the
        // parameter lists without emptying them, and this time it had nothing to append.
        EXPECT_EQ(ev->paramDefs(1, 11).size(), 5 + 8);
    }
}

// The supply is first cut to whole millivolts and each level is then cut again. For 999999 µV that
// gives 999 mV, and 5 % of it is 49.95, so 49.
TEST(I3cEvSettings, TheLevelsAreTruncatedProductsOfVdd)
{
    const struct {
        int64_t uv;
        int32_t v, l5, l30, l70, l95;
    } cases[] = {
        {1800000, 1800, 90, 540, 1260, 1710}, {1801000, 1801, 90, 540, 1260, 1710},
        {999999, 999, 49, 299, 699, 949},     {700000, 700, 35, 210, 489, 665},
        // Products a binary double holds just below the whole number.
        {1300000, 1300, 65, 390, 909, 1235},  {1400000, 1400, 70, 420, 979, 1330},
        {2600000, 2600, 130, 780, 1819, 2470}, {2700000, 2700, 135, 810, 1889, 2565},
        {2800000, 2800, 140, 840, 1959, 2660}, {2900000, 2900, 145, 870, 2029, 2755},
    };
    for (const auto &c : cases) {
        Bus b;
        b.vddUv = c.uv;
        auto s = Settings(b);
        // Only levels used by an enabled parameter are listed, so three parameters are chosen that
        // need all four between them.
        Enable(s->limitBlock, 1, 37); // t_SCO: 30 % to 5 % and 95 %
        Enable(s->limitBlock, 1, 2);  // t_LOW: 30 %
        Enable(s->limitBlock, 1, 4);  // t_HIGH: 70 %
        I3C_EV ev;
        ev.SetSettings(s.get());
        EXPECT_EQ(ev.vddMv(), c.v);
        // The cut is of a double product: 70 % of 1300 mV falls just below 910 and gives 909.
        // Integer arithmetic or rounding would give 910 and fail here.
        EXPECT_EQ(ev.levels(), (QList<int32_t>{c.l30, c.l70, c.l5, c.l95})) << c.uv;
    }
}

// The rise maximum is a tenth of the clock period in picoseconds, cut to a whole number and capped
// at 60000; the hold minimum is 3000 more. At 27.5 MHz a tenth is 3636.36, so 3636 and 6636. At 1
// MHz it would be 100000, so the cap gives 60000 and 63000.
TEST(I3cEvSettings, PushPullRiseFallAndHoldLimitsFollowTheSclFrequency)
{
    const struct {
        int64_t hz;
        int64_t riseMax, holdMin;
    } cases[] = {
        {12500000, 8000, 11000}, {25000000, 4000, 7000}, {27500000, 3636, 6636},
        {39500000, 2531, 5531},  {1666666, 60000, 63000}, {1000000, 60000, 63000},
    };
    for (const auto &c : cases) {
        for (bool ddr5 : {false, true}) {
            Bus b;
            b.sclHz = c.hz;
            auto s = Settings(b);
            s->limitBlock[947] |= 0x04;
            // The configured maximum of 999999 must give way to the computed one, while the
            // minimum of 100 must stay.
            Enable(s->limitBlock, 1, 38, 100, 999999); // t_CR_PP: both limits on
            // A limit of -1 is off, and the frequency must not switch it on.
            Enable(s->limitBlock, 1, 39, -1, -1);      // t_CF_PP: the maximum stays off
            Enable(s->limitBlock, 1, 40, -1, 50000);   // t_HD_PP_Controller: no minimum
            std::unique_ptr<I3C_EV> ev(ddr5 ? new DDR5I3C_EV : new I3C_EV);
            ev->SetSettings(s.get());
            // The last digit of the trace number tells the bus: 125000001 is 12.5 MHz on DDR5.
            SCOPED_TRACE(c.hz * 10 + ddr5);
            const EV_MEAS_DEF cr = ev->paramDefs(1, 38).last();
            EXPECT_EQ(cr.i64Max, c.riseMax);
            EXPECT_EQ(cr.i64Min, 100);
            const EV_MEAS_DEF cf = ev->paramDefs(1, 39).last();
            EXPECT_EQ(cf.bMaxOn, 0);
            EXPECT_EQ(cf.i64Max, -1);
            const EV_MEAS_DEF hold = ev->paramDefs(1, 40).last();
            // MIPI I3C fills a missing minimum; DDR5 leaves it off.
            EXPECT_EQ(hold.bMinOn, ddr5 ? 0 : 1);
            EXPECT_EQ(hold.i64Min, ddr5 ? -1 : c.holdMin);

            // With a minimum of its own: MIPI I3C keeps it, DDR5 replaces it.
            Enable(s->limitBlock, 1, 40, 1234, 50000);
            // The second call appends to the same parameter list, so last() is needed to read the
            // new limits; first() would still give the old ones.
            ev->SetSettings(s.get());
            EXPECT_EQ(ev->paramDefs(1, 40).last().i64Min, ddr5 ? c.holdMin : 1234);
        }
    }
    // Without a frequency the configured limits stand.
    Bus b;
    // A frequency of zero has no period to take a tenth of, so the computed limit must be left
    // out.
    b.sclHz = 0;
    auto s = Settings(b);
    Enable(s->limitBlock, 1, 38, 100, 999999);
    I3C_EV ev;
    ev.SetSettings(s.get());
    EXPECT_EQ(ev.paramDefs(1, 38).last().i64Max, 999999);
}

// The pure bus, the two voltage limits and the untouched customised bit set the stage: DDR5 must
// overwrite what was configured and also enable five timings that the record didn't enable.
TEST(I3cEvSettings, Ddr5WritesItsDefaultLimitsUnlessTheyWereCustomised)
{
    Bus b;
    b.mixed = false;
    auto s = Settings(b);
    // Voltage limits are in microvolts, so 1000000 is 1 V; the DDR5 default brings it down to
    // 300000, which is 0.3 V.
    Enable(s->limitBlock, 2, 0, 1, 1000000); // V_Low up to 1 V
    Enable(s->limitBlock, 2, 1, 5, -1);      // V_High from 5 µV
    DDR5I3C_EV ddr5;
    ddr5.SetSettings(s.get());
    const uint8_t *L = ddr5.settings()->limitBlock;
    EXPECT_EQ(ddr5.paramDefs(2, 0).last().i64Max, 300000);
    EXPECT_EQ(ddr5.paramDefs(2, 0).last().bMaxOn, 1);
    EXPECT_EQ(ddr5.paramDefs(2, 1).last().i64Min, 700000);
    // The last argument of LimitOf picks the maximum when true and the minimum when false. Of
    // these five timings only parameter 37 has a maximum checked, 12000 beside its minimum of 500.
    EXPECT_EQ(LimitOf(L, 1, 14, false), 500000);
    EXPECT_EQ(LimitOf(L, 1, 31, false), 35000);
    EXPECT_EQ(LimitOf(L, 1, 35, false), 35000);
    EXPECT_EQ(LimitOf(L, 1, 37, false), 500);
    EXPECT_EQ(LimitOf(L, 1, 37, true), 12000);
    EXPECT_EQ(LimitOf(L, 1, 42, false), 8000);
    // Bit k stands for parameter k of group 1, so this mask covers the five timings whose minimum
    // was just checked.
    const uint64_t five = uint64_t(1) << 14 | uint64_t(1) << 31 | uint64_t(1) << 35 | uint64_t(1) << 37 |
                          uint64_t(1) << 42;
    EXPECT_EQ(qFromLittleEndian<uint64_t>(L + 904) & five, five);
    EXPECT_EQ(qFromLittleEndian<uint64_t>(L + 888) & five, 0u);
    // Only bit 37 is looked at in this word, for the one timing with a default maximum; the word
    // at 888 is checked for all five.
    EXPECT_EQ(qFromLittleEndian<uint64_t>(L + 896) & (uint64_t(1) << 37), 0u);
    // The pure bus drops t_BUF (a legacy timing); the others are tested.
    EXPECT_EQ(ddr5.paramRows(), (QList<EV_PARAM_KEY>{{1, 31}, {1, 35}, {1, 37}, {1, 42}, {2, 0}, {2, 1}}));
    // The caller's record is not written.
    EXPECT_EQ(LimitOf(s->limitBlock, 2, 0, true), 1000000);

    // Customised: the record's limits stand.
    s->limitBlock[947] |= 0x04;
    // A new object is used because the lists of the first one would still hold rows with the
    // default limits.
    DDR5I3C_EV custom;
    custom.SetSettings(s.get());
    EXPECT_EQ(custom.paramDefs(2, 0).last().i64Max, 1000000);
    EXPECT_EQ(custom.paramDefs(2, 1).last().i64Min, 5);
    EXPECT_TRUE(custom.paramDefs(1, 37).isEmpty());
    // MIPI I3C never writes them.
    s->limitBlock[947] &= uint8_t(~0x04);
    I3C_EV mipi;
    mipi.SetSettings(s.get());
    EXPECT_EQ(mipi.paramDefs(2, 0).last().i64Max, 1000000);
}

TEST(I3cEvSettings, ApplyingTwiceGrowsOnlyTheParameterLists)
{
    auto s = Settings();
    Enable(s->limitBlock, 1, 2, 100, -1);
    Enable(s->limitBlock, 1, 14, -1, -1); // enabled without limits
    Enable(s->limitBlock, 2, 0, 1, 2);
    Enable(s->limitBlock, 0, 1);
    // Limits without the enable bit must not select a parameter: f_SCL_PP is missing from the rows
    // below and its list is empty.
    s->limitBlock[50] &= uint8_t(~0x02); // f_SCL_PP's limits but not enabled
    I3C_EV ev;
    ev.SetSettings(s.get());
    const QList<EV_MEAS_DEF> once = ev.measDefs();
    const QList<EV_PARAM_KEY> rows = ev.paramRows();
    const QList<int32_t> levels = ev.levels();
    ev.SetSettings(s.get());
    EXPECT_EQ(ev.measDefs().size(), once.size());
    EXPECT_EQ(ev.paramRows(), rows);
    EXPECT_EQ(ev.levels(), levels);
    // t_LOW has 5 rows and V_Low has 56, and each list holds them twice after two calls. A reader
    // of these lists must allow for the repeats or call ClearResult first.
    EXPECT_EQ(ev.paramDefs(1, 2).size(), 10);
    EXPECT_EQ(ev.paramDefs(2, 0).size(), 2 * 56);
    EXPECT_TRUE(ev.paramDefs(0, 1).isEmpty());
    // An enabled parameter without limits is still measured; its limits read -1 with both flags
    // off.
    const EV_MEAS_DEF buf = ev.paramDefs(1, 14).last();
    EXPECT_EQ(buf.bMinOn, 0);
    EXPECT_EQ(buf.bMaxOn, 0);
    EXPECT_EQ(buf.i64Min, -1);
    EXPECT_EQ(buf.i64Max, -1);
    EXPECT_EQ(rows, (QList<EV_PARAM_KEY>{{1, 2}, {1, 14}, {2, 0}}));
    // The flags and options are read from the record.
    s->busBlockA[17] = 3;
    // Bits 2 and 5 of this little-endian word come back as decodeOpt2 and decodeOpt5, and byte 17
    // as the speed mode.
    qToLittleEndian<uint32_t>(4097 | 0x04 | 0x20, s->busBlockA + 20);
    ev.SetSettings(s.get());
    EXPECT_EQ(ev.speedMode(), 3);
    EXPECT_TRUE(ev.decodeOpt2());
    EXPECT_TRUE(ev.decodeOpt5());
    // Clearing empties the selection; the definitions and levels of the settings stay.
    ev.ClearResult();
    EXPECT_TRUE(ev.paramRows().isEmpty());
    EXPECT_TRUE(ev.paramDefs(1, 2).isEmpty());
    EXPECT_FALSE(ev.enabled(1, 2));
    EXPECT_EQ(ev.measDefs().size(), once.size());
    EXPECT_EQ(ev.levels(), levels);
}

TEST(I3cEvSetup, TheTimeBaseSpansTheClocksOfTheSettings)
{
    Bus b;
    b.sda = 2; // two groups of two: the lines alone in their groups
    auto s = Settings(b);
    I3C_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = Panel(2);
    ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
    EXPECT_EQ(p.i64SampleRate, 1000000000);
    // 40000 points at 1 GS/s last 40 µs, which is ten divisions of 4000000 ps; the horizontal
    // position of -12000000 is three divisions.
    EXPECT_EQ(p.i64RecordLength, 40000);
    EXPECT_EQ(p.i64TimeDiv, 4000000);
    EXPECT_EQ(p.i64HorzPos, -12000000);
    // 180 mV lies between 3 and 7 divisions of 50 mV (a step of 500 mV through the x10 probe).
    EXPECT_EQ(p.i64VoltDiv[0], 500000);
    EXPECT_DOUBLE_EQ(p.dbPosition[0], -3.5);
    EXPECT_EQ(p.i64ChannelWord[0] & 0x1000, 0);
    // Only the two channels that carry SCL and SDA are on; the others must be off.
    for (int ch = 0; ch < 4; ++ch)
        EXPECT_EQ(p.IsChannelOn(ch), ch == 0 || ch == 2) << ch;
    ASSERT_EQ(p.listTrigParam.size(), 1);
    // With SDA on channel 2 of a group size of two, the edge trigger (type 0) is used, on SCL and
    // at half the supply: 900000 µV.
    EXPECT_EQ(p.iTrigType, 0);
    EXPECT_EQ(ev.edgeTrig()->iSource, 0);
    EXPECT_EQ(ev.edgeTrig()->i64Level, 900000);
}

TEST(I3cEvSetup, TheLinesGroupsChooseTriggerAndRate)
{
    const struct {
        int groups, channels, scl, sda;
        bool protocol;
        int64_t rate;
    } cases[] = {
        {1, 4, 0, 1, true, 500000000},   // one group of four: both lines in it
        {2, 4, 0, 2, false, 1000000000}, // two per group, each line alone
        {2, 4, 0, 1, true, 500000000},
        {2, 4, 2, 3, false, 500000000},  // together in group 1
        {1, 4, 0, -1, true, 1000000000}, // no SDA: one line; below n, so the protocol trigger
        {1, 4, 0, 300, false, 1000000000}, // a source past the 256 channels counts nowhere
        {4, 2, 0, 1, true, 500000000},   // more groups than channels: one group of all
    };
    for (const auto &c : cases) {
        Bus b;
        b.scl = c.scl;
        b.sda = c.sda;
        auto s = Settings(b);
        s->busBlockB[0] = 0x10;
        I3C_EV ev;
        ev.SetSettings(s.get());
        CtrlPanelParam p = Panel(c.groups, c.channels);
        ASSERT_TRUE(ev.ApplyToCtrlPanel(&p));
        SCOPED_TRACE(testing::Message() << c.groups << "x" << c.channels << " " << c.scl << "," << c.sda);
        EXPECT_EQ(p.i64SampleRate, c.rate);
        EXPECT_EQ(p.iTrigType, c.protocol ? I3C_EV::kProtocolTrigId : 0);
        ASSERT_EQ(p.listTrigType.size(), 1);
        EXPECT_EQ(p.listTrigType[0], p.iTrigType);
        if (c.protocol) {
            // This compares pointers: the panel must hold the very trigger object that rawTrig()
            // returns, not a copy with the same contents.
            EXPECT_EQ(p.listTrigParam[0], std::static_pointer_cast<TrigParam>(ev.rawTrig()));
            EXPECT_EQ(ev.rawTrig()->GetSource(0), c.scl);
            EXPECT_EQ(ev.rawTrig()->GetSource(1), c.sda);
            EXPECT_EQ(ev.rawTrig()->GetLevel(1), 900000);
            EXPECT_EQ(ev.rawTrig()->GetTypeId(), 4106);
        }
        EXPECT_EQ(p.bProtocolTrig, 0);
        ASSERT_EQ(p.listBus.size(), 2);
    }
}

// The decoder entries as raw images, written here by their offsets.
QByteArray ExpectedEntry(bool state, const uint8_t *general, int32_t scl, int32_t sda)
{
    std::vector<uint8_t> e(1336, 0);
    uint8_t *raw = e.data();
    std::memcpy(raw, "I3C", 3);
    // Every multi-byte field is written as little-endian explicitly, so the expected image doesn't
    // depend on the struct it is meant to check.
    qToLittleEndian<uint16_t>(state ? 0x0101 : 0x1001, raw + 64);
    qToLittleEndian<uint16_t>(2, raw + 66);
    qToLittleEndian<uint32_t>(0x60000000, raw + 80);
    qToLittleEndian<uint32_t>(0x76543210, raw + 84);
    qToLittleEndian<uint32_t>(8, raw + 88);
    // Words 0 to 2 of the settings are the fixed values written above; words 3 to 31 come from the
    // record. They fill bytes 92 to 207, right up to the SCL source at 208.
    std::memcpy(raw + 80 + 12, general + 24 + 12, 29 * 4);
    qToLittleEndian<int32_t>(scl, raw + 208);
    qToLittleEndian<int32_t>(sda, raw + 212);
    const char *name = state ? "I3C_State" : "I3C";
    // The terminating zero is not copied, because the buffer already starts out as zeros.
    std::memcpy(raw + 1232, name, std::strlen(name));
    raw[1264] = 0xFF;
    raw[1266] = state ? 0x10 : 0;
    // Sixteen copies of 900, half the 1800 mV supply in millivolts.
    for (int i = 0; i < 16; ++i)
        qToLittleEndian<int32_t>(900, raw + 1268 + 4 * i);
    return QByteArray(reinterpret_cast<const char *>(raw), int(e.size()));
}

// Each settings word gets its own value, word 5 being 0x05080000, so a shifted copy shows. Words 0
// to 2 are filled as well, and an entry that took them from the record would differ from the fixed
// ones.
TEST(I3cEvSetup, BothDecoderEntriesAreTheirWholeImages)
{
    auto s = Settings();
    // A device list on the decode page: settings words 3 to 31.
    for (int w = 0; w < 32; ++w)
        qToLittleEndian<uint32_t>(0x01000000u * uint32_t(w) + 0x80000u, s->busBlockA + 24 + 4 * w);
    I3C_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = Panel(1);
    ev.ApplyToCtrlPanel(&p);
    ASSERT_EQ(p.listBus.size(), 2);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&p.listBus[0]), 1336), ExpectedEntry(false, s->busBlockA, 0, 1));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&p.listBus[1]), 1336), ExpectedEntry(true, s->busBlockA, 0, 1));
    // Applied again, the list holds the two entries once more.
    ev.ApplyToCtrlPanel(&p);
    EXPECT_EQ(p.listBus.size(), 2);
}

TEST(I3cEvSetup, TheTriggerProgramsAgreeWithAPackerWrittenFromTheLayout)
{
    QByteArray cases;
    // A fixed seed gives the same cases on each run, so a mismatch can be repeated. The byte is
    // taken from bits 16 to 23 because the low bits of such a generator repeat quickly.
    uint32_t seed = 4242;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return uint8_t(seed >> 16);
    };
    // The fourth byte cycles through 0 to 3, so each of its values gets 16 of the 64 cases.
    for (int n = 0; n < 64; ++n) {
        uint8_t t[4] = {next(), next(), next(), uint8_t(n & 3)};
        cases.append(reinterpret_cast<const char *>(t), 4);
        // The program follows directly after the 4 input bytes it was built from, with no length
        // field, so the script has to know the program's size to find the next case.
        cases.append(I3C_EV::BuildTriggerProgram(t));
    }
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("libs/scopeapi/ev/i3c/tests/i3c_trigger_block.py", {{"cases.bin", cases}});
    ASSERT_TRUE(run.ok()) << run;
    const auto fields = jxtest::NameValueLines<long long>(run.out);
    // The count guards the mismatch check: a script that read no cases would also report zero
    // mismatches.
    EXPECT_EQ(fields.at("cases"), 64);
    EXPECT_EQ(fields.at("mismatches"), 0) << run.err.constData();

    // A common-command-code trigger on any code: 02, address, code, 0, mask, 00.
    auto s = Settings();
    // The four bytes are the address, its mask, the command code and the trigger kind. Kind 3
    // yields a program that starts with 02 at byte 163.
    s->busBlockB[0] = 0xFC;
    s->busBlockB[1] = 0xFF;
    s->busBlockB[2] = 0x07;
    s->busBlockB[3] = 0x03;
    I3C_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = Panel(1);
    ev.ApplyToCtrlPanel(&p);
    const QByteArray &program = ev.rawTrig()->aProgram;
    ASSERT_EQ(program.size(), 307);
    const auto at = [&](int i) { return uint8_t(program.at(i)); };
    for (int i : {51, 68, 74, 79})
        EXPECT_EQ(at(i), 1) << i;
    // The length 6 must be given: without it the QByteArray would end at the first zero byte
    // inside the literal.
    EXPECT_EQ(QByteArray(program.constData() + 163, 6), QByteArray("\x02\xFC\x07\x00\xFF\x00", 6));
    // The hardware takes the program with the trigger channels in bytes 8 and 9.
    const QByteArray image = ev.rawTrig()->GetProgram(true, 4);
    EXPECT_EQ(uint8_t(image.at(8)), 4);
    EXPECT_EQ(uint8_t(image.at(9)), 5);
    EXPECT_EQ(image.mid(10), program.mid(10));
    // An address trigger: 01, address, 0, 0, mask, 0.
    s->busBlockB[3] = 0x01;
    ev.SetSettings(s.get());
    ev.ApplyToCtrlPanel(&p);
    // The code 0x07 is still in the settings but must come out as 0, because kind 1 uses only the
    // address and its mask.
    EXPECT_EQ(QByteArray(ev.rawTrig()->aProgram.constData() + 163, 6), QByteArray("\x01\xFC\x00\x00\xFF\x00", 6));
}

} // namespace
