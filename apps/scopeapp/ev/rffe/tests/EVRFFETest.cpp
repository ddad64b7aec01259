// The MIPI RFFE bus's EV settings data and JSON section: defaults, the bytes it may change in
// EV_SETTINGS (read back by a Python struct reader from the block layout), the readers' cases,
// and exports read by Python's json and imported back.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"
#include "apps/scopeapp/ev/tests/EvBusTestKit.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A constexpr object because it is a template argument of the fixtures below. The last five
// numbers are the ones ReaderCases finds in the general settings: default clock count, sample
// rate, minimum and maximum divisions and trigger position.
constexpr evtest::EvBusTestInfo kBus{"rffe", "MIPI RFFE", 5, 2, RegisterEVRFFE, 500, 500000000, 3, 7, -40};

using EvRFFEJson = evtest::EvBusTest<EVRFFE_Struct, kBus>;
using EvRFFESettings = evtest::EvBusTest<EVRFFE_Struct, kBus>;
using evtest::Leaf;

// The names of the time items in the document, in order.
std::string timeNames(const std::vector<Leaf> &leaves)
{
    std::string out;
    // The size check keeps compare() from starting before the beginning of a short path. A space
    // follows each name, the last one too, so the expected strings end in a space as well.
    for (const Leaf &l : leaves)
        if (l.path.rfind("/validation/specification/time[", 0) == 0 && l.path.size() > 5 &&
            l.path.compare(l.path.size() - 5, 5, "/name") == 0)
            out += l.value + " ";
    return out;
}

} // namespace

// Looks at the struct as constructed, then changes three fields and calls SetDefaults to see which
// of them survive.
TEST_F(EvRFFESettings, ConstructedAndDefaults)
{
    EVRFFE_Struct d;
    expectPages(d, {true, false, true, true});
    EXPECT_EQ(d.pLimits->ucFlags, rffeev::kTestPointBom);
    EXPECT_EQ(d.pDecode->workingVoltage, 1800000);
    // A constructed struct has no channel on this line yet.
    EXPECT_EQ(d.stLines[1].sSource, -1);
    // The frequency range and the command code must survive SetDefaults, while the change flag
    // must be cleared, as the checks further down show.
    d.pLimits->frequencyRange = 2;
    d.pTrigger->commandCode = 0x40;
    d.fGeneralChanged = 1;
    d.SetDefaults();
    const EV_RFFE_LIMITS &l = *d.pLimits;
    EXPECT_EQ(l.i64FreqLimit[0], 32000);
    EXPECT_EQ(l.i64FreqLimit[1], 26000000);
    // The voltage limits are 20 % and 80 % of the working voltage: 1800000 uV gives 360000 and
    // 1440000.
    EXPECT_EQ(l.i64VoltLimit[0][1], 360000);
    EXPECT_EQ(l.i64VoltLimit[1][0], 1440000);
    EXPECT_EQ(l.freqEnabled, 1);
    EXPECT_EQ(l.voltEnabled, 3);
    // Bits 8 and 9 are the ones left out; the other 30 rows are enabled.
    EXPECT_EQ(l.timeEnabled, 0xFFFFFCFFu);
    // The Part's table of default time limits, in ps; -1 stands for no limit.
    const int64_t times[32][2] = {
        {10800, -1}, {10800, -1}, {3500, 6500}, {12900, -1}, {12900, -1}, {2300, 4300}, {0, 10000}, {3500, 6500},
        {-1, 25000}, {2100, 15000}, {-1, 25000}, {2100, 15000}, {2750, -1}, {6750, -1}, {6750, -1}, {0, -1},
        {2250, -1}, {6250, -1}, {28100, -1}, {28100, -1}, {3500, 6500}, {30200, -1}, {30200, -1}, {2300, 4300},
        {-1, 25000}, {2100, 15000}, {-1, 60000}, {2100, 15000}, {3750, -1}, {6750, -1}, {6750, -1}, {0, -1}};
    // A -1 in the table is a mark and not a stored limit, so such an entry is checked against the
    // unlimited masks. Row 0 has the minimum 10800 and no maximum.
    expectRowsOrUnlimited(l.i64TimeLimit, l.timeMinUnlimited, l.timeMaxUnlimited, times);
    EXPECT_EQ(l.timeMinUnlimited >> 32, 0u);
    EXPECT_EQ(l.frequencyRange, 2);
    EXPECT_EQ(d.pTrigger->commandCode, 0x40);
    EXPECT_EQ(d.stLines[1].i64Threshold, 900000);
    // The struct's own defaults put 1 here, while the General page stores 0.
    EXPECT_EQ(d.stLines[1].ucReserved, 1);
    EXPECT_EQ(d.fGeneralChanged, 0);
    EXPECT_EQ(d.fSettingsDefault, 1);
}

// Filled with 0xAA, then stored: only the listed fields change (+3756 bits 0-1, +7264 bit 0,
// +8305 bits 0-3 of the partly owned bytes).
TEST_F(EvRFFESettings, StoreChangesOnlyTheBusFields)
{
    auto d = defaults();
    // The flags are chosen so that their bits differ from the fill in the owned positions and a
    // missing write would show.
    d->pDecode->ucFlags = 0x01;
    d->pTrigger->flags = 0x05;
    d->pTrigger->dataValue[7] = 0x3C;
    // The shared bytes mix owned bits with the fill 0xAA. Limit flags replace the low two bits
    // with 01 and give 0xA9, decode flags set bit 0 and give 0xAB, and trigger flags replace the
    // low four bits with 0101 and give 0xA5.
    const EV_SETTINGS s = expectStoredFields(*d, {
        {"outside", "0"},
        {"line0", "0,0,10,1,900000,50"},
        {"line1", "1,0,10,1,900000,50"},
        {"freq", "32000,26000000"},
        {"timeEnable", "4294966527"},
        {"voltEnable", "3"},
        {"frequencyRange", "0"},
        {"limitFlags", "169"},   // 0xA9: BOM, not custom, the fill's other bits
        {"workingVoltage", "1800000"},
        {"decodeFlags", "171"},  // 0xAB: sRead over the fill
        {"triggerFlags", "165"}, // 0xA5
    });
    // The eight data values start at byte 8 of this block, so dataValue[7] is byte 15.
    EXPECT_EQ(s.busBlockB[8 + 7], 0x3C);
    // From here on come bytes that the bus does not own; the fill has to be intact in each.
    EXPECT_EQ(s.limitBlock[19], 0xAA);
    EXPECT_EQ(s.limitBlock[597], 0xAA);
    EXPECT_EQ(s.busBlockA[9], 0xAA);
    EXPECT_EQ(s.busBlockB[26], 0xAA);
    EXPECT_EQ(s.lines[2].ucHysteresis, 0xAA);

    // Loading masks off the bits of others: 0xA9 and 0xAB come back as 0x01 and 0xA5 as 0x05. The
    // fill in the unused byte 19 is not taken over either.
    const auto back = loadedBack(s);
    EXPECT_EQ(back->pLimits->ucFlags, 0x01);
    EXPECT_EQ(back->pDecode->ucFlags, 0x01);
    EXPECT_EQ(back->pTrigger->flags, 0x05);
    EXPECT_EQ(back->pLimits->ucUnused19[0], 0);
    EXPECT_EQ(back->pTrigger->dataValue[7], 0x3C);
}

// Imports fragments of a document and checks the error code or the resulting struct. The values of
// the general settings at the top of the callback must hold for every document that imports.
TEST_F(EvRFFEJson, ReaderCases)
{
    // A case is a fragment, the expected error and a name for the branch below; cases that must
    // fail have an empty name. Error 10 is a value of the wrong JSON type, 7 a probe word that
    // differs just in its capital, 8 a channel number below 1, and 9 a time item with an unknown
    // name.
    const std::initializer_list<ReaderCase> cases = {
        {"", 0, "alone"},
        {"\"validation\": {\"specification\": {\"time\": [{\"name\": \"t_SU_S\", \"enable\": true, \"minimum\": 2.5}]}}",
         0, "oneItem"},
        {"\"validation\": {\"general\": {\"workingVoltage\": 3300, \"testPoint\": \"non-BOM\", \"readOperation\": "
         "\"sRead\", \"frequencyRange\": \"Extended Frequency Range - 1/2 Sub-Rate\"}}",
         0, "general"},
        {"\"validation\": {\"general\": {\"workingVoltage\": \"3300\", \"testPoint\": \"master\"}}", 0, "voltText"},
        {"\"validation\": {\"general\": {\"testPoint\": 1}}", 10, ""},
        {"\"trigger\": {\"commandSequence\": 12}", 10, ""},
        {"\"trigger\": {\"slaveAddress\": 5}", 10, ""},
        {"\"trigger\": {\"commandSequence\": \"Register 0 Write\", \"slaveAddress\": \"1X01b\", "
         "\"data\": [\"12h\", 7, \"0Xh\"], \"fixedOffset\": {\"enable\": true, \"value\": 259}}",
         0, "register0"},
        {"\"trigger\": {\"commandSequence\": \"Extended Register Write\", \"fixedOffset\": {\"enable\": false, "
         "\"value\": 3}, \"registerUpperAddress\": \"A5h\"}",
         0, "extended"},
        {"\"channel\": [{\"label\": \"SDATA\", \"source\": 4, \"probe\": \"Direct-in\"}]", 7, ""},
        {"\"channel\": [{\"label\": \"SDATA\", \"source\": 0, \"probe\": \"x10\"}]", 8, ""},
        {"\"validation\": {\"specification\": {\"time\": [{\"name\": \"t_SCLKOH_X\"}]}}", 9, ""},
        {"\"channel\": [{\"label\": \"SDATA\", \"source\": 4, \"probe\": \"direct-in\"}], \"validation\": "
         "{\"general\": {\"workingVoltage\": 1200}, \"advanced\": {\"clockCount\": 77}}",
         0, "channel"},
    };
    eachImported(cases, [&](const std::unique_ptr<Imported> &r, const std::string &what) {
        const EVRFFE_Struct &d = *r->data;
        const EV_RFFE_LIMITS &l = *d.pLimits;
        const EV_RFFE_TRIGGER &t = *d.pTrigger;
        // Whatever the document holds.
        const EV_SETTINGS_GENERAL &g = r->settings.general;
        // One period of the highest default clock in ps, cut to a whole number: 10^12 / 26000000 =
        // 38461.5.
        EXPECT_EQ(g.i64ClockPeriod, 38461u);
        EXPECT_EQ(g.iDefaultClockCount, 500u);
        EXPECT_EQ(g.i64SampleRate, 500000000u);
        EXPECT_EQ(g.iMinDivisions, 3);
        EXPECT_EQ(g.iMaxDivisions, 7);
        EXPECT_EQ(g.i64ReservedB, 1000000u);
        EXPECT_EQ(g.dbVerticalPosition, -3.5);
        EXPECT_EQ(g.iTriggerPosition, -40);
        if (what == "alone") {
            // Without a specification section no row is enabled.
            EXPECT_EQ(l.timeEnabled | l.freqEnabled | l.voltEnabled, 0u);
            // Every bit is set, those above the 32 rows included.
            EXPECT_EQ(l.timeMinUnlimited, ~uint64_t(0));
            EXPECT_EQ(l.ucFlags, rffeev::kTestPointBom);
            EXPECT_EQ(l.frequencyRange, 0);
            EXPECT_EQ(d.pDecode->ucFlags, 0);
            EXPECT_EQ(d.pDecode->workingVoltage, 1800000);
            EXPECT_EQ(t.commandCode | t.commandMask | t.slaveAddressMask | t.fixedOffset, 0);
            EXPECT_EQ(t.flags, 7 << 1); // lastDataIndex 7, no fixed offset
            // No clock count in the document means the default one is used and flagged as such.
            EXPECT_EQ(g.fDefaultClockCount, 1);
            EXPECT_EQ(g.iClockCount, 500u);
        } else if (what == "oneItem") {
            // A single item in the specification is enough to mark the limits as custom.
            EXPECT_EQ(l.ucFlags & rffeev::kCustomLimits, rffeev::kCustomLimits);
            // t_SU_S is row 16, and 2.5 ns is stored as 2500 ps.
            EXPECT_EQ(l.i64TimeLimit[16][0], 2500);
            EXPECT_EQ(l.timeEnabled, uint64_t(1) << 16);
            EXPECT_EQ((l.timeMinUnlimited >> 16) & 1, 0u);
            // The item names no maximum, so that side stays unlimited.
            EXPECT_EQ((l.timeMaxUnlimited >> 16) & 1, 1u);
        } else if (what == "general") {
            // The document gives millivolts and the struct keeps microvolts.
            EXPECT_EQ(d.pDecode->workingVoltage, 3300000);
            EXPECT_EQ(d.stLines[0].i64Threshold, 900000); // the lines no item names keep their defaults
            EXPECT_EQ(l.ucFlags & rffeev::kTestPointBom, 0);
            EXPECT_EQ(d.pDecode->ucFlags, rffeev::kSyncRead);
            EXPECT_EQ(l.frequencyRange, 3);
        } else if (what == "voltText") {
            // A voltage given as text is no error but reads as 0.
            EXPECT_EQ(d.pDecode->workingVoltage, 0);
            // The unknown word leaves the test point at BOM, again without an error.
            EXPECT_EQ(l.ucFlags & rffeev::kTestPointBom, rffeev::kTestPointBom);
        } else if (what == "register0") {
            EXPECT_EQ(t.commandCode, 0x80);
            EXPECT_EQ(t.commandMask, 0xFF);
            // 1X01b has the value bits 1001, which is 0x9, and the mask bits 1011, which is 0xB;
            // the X is 0 in both.
            EXPECT_EQ(t.slaveAddressValue, 0x9);
            EXPECT_EQ(t.slaveAddressMask, 0xB);
            EXPECT_EQ(t.dataValue[0], 0x12);
            EXPECT_EQ(t.dataMask[0], 0x7F);
            // The second item is a number and not a pattern. It keeps its place as a don't-care
            // byte, so the third item still lands in data byte 3.
            EXPECT_EQ(t.dataMask[1], 0);
            EXPECT_EQ(t.dataMask[2], 0x70); // "0X": 0 then a don't-care nibble, 7 bits wide
            // 259 does not fit into the byte: 259 - 256 leaves 3.
            EXPECT_EQ(t.fixedOffset, 3);
            // Three data items make 2 the last index, held in bits 1 to 3 above the fixed offset
            // flag.
            EXPECT_EQ(t.flags, rffeev::kFixedOffset | 2 << 1);
        } else if (what == "extended") {
            EXPECT_EQ(t.commandCode, 0x00);
            EXPECT_EQ(t.commandMask, 0xF0);
            // The document says 3, but a disabled offset is stored as 0.
            EXPECT_EQ(t.fixedOffset, 0);
            EXPECT_EQ(t.registerUpperValue, 0xA5);
            EXPECT_EQ(t.registerUpperMask, 0xFF);
        } else if (what == "channel") {
            // Channels count from 1 in the document and from 0 in the struct.
            EXPECT_EQ(d.stLines[1].sSource, 3);
            EXPECT_EQ(d.stLines[1].ucProbeKind, 1);
            EXPECT_EQ(d.stLines[1].ucProbeAtten, 0);
            // Half of the 1200 mV in the same document. This line is named in the channel list, so
            // its threshold follows the voltage, unlike in the case with general settings alone.
            EXPECT_EQ(d.stLines[1].i64Threshold, 600000);
            EXPECT_EQ(d.stLines[1].ucReserved, 0);
            EXPECT_EQ(d.stLines[0].sSource, 0);
            // A clock count in the document clears the default flag, and the count itself is taken
            // as given.
            EXPECT_EQ(g.fDefaultClockCount, 0);
            EXPECT_EQ(g.iClockCount, 77u);
        }
    });
}

// The time items of an export: the rows that apply to the test point, read operation and range.
TEST_F(EvRFFEJson, ExportedTimeRowsPerTestPoint)
{
    struct Case
    {
        bool bom, sync;
        uint8_t range;
        const char *names;
    };
    // The names stand in the order of the export, which is not that of the row numbers: the HSDR
    // clock rows come before the rows of the read operation. With non-BOM, sRead and range 2 the
    // plain t_PD_S and t_SDATAOTR_S rows drop out and their HSDR forms remain.
    const Case cases[] = {
        {true, false, 0,
         "t_SCLKOH t_SCLKOL t_SCLKOTR t_SKEW_M t_SDATAOTR_M t_SCLKOH_HSDR t_SCLKOL_HSDR t_SCLKOTR_HSDR t_SU_M_Rd "
         "t_H_M_Rd t_SU_M_Rd_HSDR t_H_M_Rd_HSDR "},
        {false, true, 2,
         "t_SCLKIH t_SCLKIL t_SCLKITR t_SU_S t_H_S t_SCLKIH_HSDR t_SCLKIL_HSDR t_SCLKITR_HSDR t_PD_S_sR_HSDR "
         "t_SDATAOTR_S_sR_HSDR "},
        {false, false, 1,
         "t_SCLKIH t_SCLKIL t_SCLKITR t_SU_S t_H_S t_SCLKIH_HSDR t_SCLKIL_HSDR t_SCLKITR_HSDR t_PD_S_Rd "
         "t_SDATAOTR_S_Rd t_PD_S_Rd_HSDR t_SDATAOTR_S_Rd_HSDR "},
        {true, true, 3,
         "t_SCLKOH t_SCLKOL t_SCLKOTR t_SKEW_M t_SDATAOTR_M t_SCLKOH_HSDR t_SCLKOL_HSDR t_SCLKOTR_HSDR "
         "t_SU_M_sR_HSDR t_H_M_sR_HSDR "},
        {true, true, 0,
         "t_SCLKOH t_SCLKOL t_SCLKOTR t_SKEW_M t_SDATAOTR_M t_SCLKOH_HSDR t_SCLKOL_HSDR t_SCLKOTR_HSDR t_SU_M_sR "
         "t_H_M_sR t_SU_M_sR_HSDR t_H_M_sR_HSDR "},
    };
    for (const Case &c : cases) {
        auto d = defaults();
        d->pLimits->ucFlags = c.bom ? rffeev::kTestPointBom : 0;
        d->pDecode->ucFlags = c.sync ? rffeev::kSyncRead : 0;
        d->pLimits->frequencyRange = c.range;
        d->pLimits->i64TimeLimit[30][0] = 6800;
        std::vector<Leaf> leaves;
        // The helper can end in a fatal failure, which by itself returns from the helper alone;
        // this wrapper stops the test as well, so the names are not compared on an incomplete
        // list.
        ASSERT_NO_FATAL_FAILURE(exportLeaves(*d, leaves));
        EXPECT_EQ(timeNames(leaves), c.names) << c.bom << c.sync << int(c.range);
    }
}

TEST_F(EvRFFEJson, ExportOfTheDefaults)
{
    std::vector<Leaf> leaves;
    ASSERT_NO_FATAL_FAILURE(exportLeaves(*defaults(), leaves));
    EXPECT_EQ(topLevelKeys(leaves), "importSchema reportModified protocol channel trigger validation ");
    // The trigger object has two members, the command and the offset, because Any Command carries
    // no address or data. Source 2 is channel 1 counted from 1. Voltages are written in mV, times
    // in ns and frequencies in Hz, and an unlimited maximum is left out instead of being written
    // as a number.
    expectLeaves(leaves, {
        {"/protocol", "str:MIPI RFFE"},
        {"/channel[1]/label", "str:SDATA"},
        {"/channel[1]/source", "int:2"},
        {"/trigger", "object:2"},
        {"/trigger/commandSequence", "str:Any Command"},
        {"/trigger/fixedOffset/enable", "bool:false"},
        {"/trigger/fixedOffset/value", "int:0"},
        {"/trigger/slaveAddress", "absent"},
        {"/trigger/data", "absent"},
        {"/validation/general/workingVoltage", "float:1800.0"},
        {"/validation/general/frequencyRange", "str:Standard Frequency Range"},
        {"/validation/general/testPoint", "str:BOM"},
        {"/validation/general/readOperation", "str:Read"},
        {"/validation/advanced", "absent"},
        {"/validation/specification/frequency[0]/minimum", "int:32000"},
        {"/validation/specification/time[0]/minimum", "float:10.8"},
        {"/validation/specification/time[0]/maximum", "absent"},
        {"/validation/specification/voltage[1]/maximum", "float:1800.0"},
    });
}

// Exports one trigger per command type with all pattern fields filled in the struct, so a field
// the type does not carry has to be dropped by the writer, and then imports the text again.
TEST_F(EvRFFEJson, TriggerPatternsBothWays)
{
    struct Case
    {
        // A null text means that the key must be absent from the document; dataItems is the number
        // of data bytes the type carries.
        uint8_t code, mask;
        const char *sequence, *slave, *lower, *upper, *data0;
        int dataItems;
    };
    const Case cases[] = {
        {0x40, 0xE0, "Register Write", "5h", "1Fh", nullptr, "0Xh", 1},
        {0x80, 0xFF, "Register 0 Write", "5h", nullptr, nullptr, "12h", 1},
        {0x30, 0xF8, "Extended Register Write Long", "5h", "1Fh", "10X1X0XXb", "0Xh", 8},
        {0x1E, 0xFF, "Master Ownership Handover", nullptr, "1Fh", nullptr, nullptr, 0},
        {0x1C, 0xFF, "Master Read", "5h", "1Fh", nullptr, "0Xh", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sequence);
        auto d = defaults();
        EV_RFFE_TRIGGER &t = *d->pTrigger;
        t.commandCode = c.code;
        t.commandMask = c.mask;
        t.slaveAddressValue = 0x5, t.slaveAddressMask = 0xF;
        t.registerLowerValue = 0x1F, t.registerLowerMask = 0xFF;
        // Mask 0xD4 is 11010100 and value 0x90 is 10010000, which together read 10X1X0XXb. The
        // nibbles are partly masked, so hex digits cannot express the pattern and the text is
        // binary.
        t.registerUpperValue = 0x90, t.registerUpperMask = 0xD4;
        // Code 0x80 has 7 data bits, so its pattern is 12h under mask 0x7F; the other types use
        // 0Xh, value 0x00 under mask 0xF0.
        t.dataValue[0] = c.code == 0x80 ? 0x12 : 0x00;
        t.dataMask[0] = c.code == 0x80 ? 0x7F : 0xF0;
        t.fixedOffset = 3;
        t.flags = rffeev::kFixedOffset;
        bool ok = false;
        const QByteArray text = exported(record(*d), &ok);
        ASSERT_TRUE(ok);
        // The text is read by Python's parser first, so the exporter is also checked without the
        // importer of this program.
        const std::vector<Leaf> leaves = pythonLeaves(text);
        EXPECT_EQ(leafValue(leaves, "/trigger/commandSequence"), std::string("str:") + c.sequence);
        EXPECT_EQ(leafValue(leaves, "/trigger/slaveAddress"), c.slave ? std::string("str:") + c.slave : "absent");
        EXPECT_EQ(leafValue(leaves, "/trigger/registerLowerAddress"), c.lower ? std::string("str:") + c.lower : "absent");
        EXPECT_EQ(leafValue(leaves, "/trigger/registerUpperAddress"), c.upper ? std::string("str:") + c.upper : "absent");
        EXPECT_EQ(leafValue(leaves, "/trigger/data[0]"), c.data0 ? std::string("str:") + c.data0 : "absent");
        EXPECT_EQ(leafValue(leaves, "/trigger/data"), c.dataItems ? "array:" + std::to_string(c.dataItems) : "absent");
        EXPECT_EQ(leafValue(leaves, "/trigger/fixedOffset/value"), "int:3");
        std::unique_ptr<Imported> r = import(text);
        // Stops the test here, because the fields below mean nothing after a failed import.
        ASSERT_TRUE(r->ok) << r->error;
        const EV_RFFE_TRIGGER &b = *r->data->pTrigger;
        EXPECT_EQ(b.commandCode, c.code);
        EXPECT_EQ(b.commandMask, c.mask);
        EXPECT_EQ(b.fixedOffset, 3);
        EXPECT_EQ(b.flags & 1, 1);
        // A type without data bytes comes back with value and mask 0, although the exported struct
        // had a pattern there.
        EXPECT_EQ(b.dataValue[0], c.dataItems ? t.dataValue[0] : 0);
        EXPECT_EQ(b.dataMask[0], c.dataItems ? t.dataMask[0] : 0);
        EXPECT_EQ(b.slaveAddressMask, c.slave ? 0xF : 0);
        EXPECT_EQ(b.registerUpperMask, c.upper ? 0xD4 : 0);
        EXPECT_EQ(b.registerUpperValue, c.upper ? 0x90 : 0);
    }
    // Code and mask of no row: an empty trigger, read back as Any Command.
    auto d = defaults();
    // Under mask 0xE0 this code equals 0x40, but a row is found by its exact code and mask, so
    // none fits.
    d->pTrigger->commandCode = 0x41;
    d->pTrigger->commandMask = 0xE0;
    const QByteArray text = exported(record(*d));
    EXPECT_EQ(leafValue(pythonLeaves(text), "/trigger"), "object:0");
    std::unique_ptr<Imported> r = import(text);
    ASSERT_TRUE(r->ok);
    EXPECT_EQ(r->data->pTrigger->commandCode | r->data->pTrigger->commandMask, 0);
}

// Sends an edited struct through export and import for both test points. Rows that do not apply
// are not written, so they must come back in the reader's initial state and not with the values
// they had.
TEST_F(EvRFFEJson, ExportImportsBackTheCarriedFields)
{
    for (const bool bom : {true, false}) {
        auto d = defaults();
        EV_RFFE_LIMITS &l = *d->pLimits;
        l.ucFlags = uint8_t((bom ? rffeev::kTestPointBom : 0) | rffeev::kCustomLimits);
        l.frequencyRange = 1;
        l.i64TimeLimit[0][1] = 12345;
        // The maximum of row 0 is unlimited by default; without clearing its bit the 12345 above
        // would not be written.
        l.timeMaxUnlimited &= ~uint64_t(1);
        // Row 3 applies to non-BOM and row 0 to BOM, so each pass carries one of the two edited
        // limits. 606550 ps is 606.55 ns, which has no exact binary form, so the way back depends
        // on correct rounding.
        l.i64TimeLimit[3][0] = 606550;
        l.timeEnabled &= ~(uint64_t(1) << 4);
        // Row 4 is switched off but still applies to non-BOM, so that pass checks that a disabled
        // row is carried too.
        l.i64VoltLimit[0][0] = 1234;
        d->pDecode->workingVoltage = 1250000;
        d->pDecode->ucFlags = rffeev::kSyncRead;
        d->stLines[1].sSource = 6;
        d->general.fDefaultClockCount = 0;
        d->general.iClockCount = 900;
        ASSERT_NO_FATAL_FAILURE(expectExportAndBack(*d, {}, [&](const Imported &r) {
            const EVRFFE_Struct &b = *r.data;
            const EV_RFFE_LIMITS &k = *b.pLimits;
            // The rows written come back in every byte; the others untested.
            for (int row = 0; row < 32; ++row) {
                // The arguments repeat the settings made above: the test point of this pass,
                // synchronous read and range 1.
                const bool applies = rffeev::TimeRowApplies(row, bom, true, 1);
                SCOPED_TRACE(row);
                const uint64_t bit = uint64_t(1) << row;
                if (applies) {
                    EXPECT_EQ(k.timeEnabled & bit, l.timeEnabled & bit);
                    EXPECT_EQ(k.timeMinUnlimited & bit, l.timeMinUnlimited & bit);
                    EXPECT_EQ(k.timeMaxUnlimited & bit, l.timeMaxUnlimited & bit);
                    EXPECT_EQ(k.i64TimeLimit[row][0], l.i64TimeLimit[row][0]);
                    EXPECT_EQ(k.i64TimeLimit[row][1], l.i64TimeLimit[row][1]);
                } else {
                    // A row left out of the document is off and unlimited after the import.
                    EXPECT_EQ(k.timeEnabled & bit, 0u);
                    EXPECT_EQ(k.timeMinUnlimited & bit, bit);
                }
            }
            // The rows' bits of the masks: the reader sets the bits above the last row, which no
            // row owns.
            EXPECT_EQ(std::memcmp(k.i64FreqLimit, l.i64FreqLimit, 16), 0);
            EXPECT_EQ(k.freqMinUnlimited & 1, l.freqMinUnlimited & 1);
            EXPECT_EQ(k.freqMaxUnlimited & 1, l.freqMaxUnlimited & 1);
            EXPECT_EQ(k.freqEnabled, l.freqEnabled);
            EXPECT_EQ(std::memcmp(k.i64VoltLimit, l.i64VoltLimit, 32), 0);
            EXPECT_EQ(k.voltMinUnlimited & 3, l.voltMinUnlimited & 3);
            EXPECT_EQ(k.voltMaxUnlimited & 3, l.voltMaxUnlimited & 3);
            EXPECT_EQ(k.voltEnabled, l.voltEnabled);
            // The low two bits are the test point and the custom limits flag.
            EXPECT_EQ(k.ucFlags & 3, l.ucFlags & 3);
            EXPECT_EQ(b.pDecode->workingVoltage, 1250000);
            EXPECT_EQ(b.pDecode->ucFlags, rffeev::kSyncRead);
            EXPECT_EQ(b.stLines[1].sSource, 6);
            // Worked out again on import as half of 1250000 uV.
            EXPECT_EQ(b.stLines[1].i64Threshold, 625000);
            EXPECT_EQ(r.settings.general.iClockCount, 900u);
        }));
    }
}

// Puts a value without a word in the document format into one field per round, so a refusal can be
// traced to that field.
TEST_F(EvRFFEJson, WriterRefusesCodesWithoutAWord)
{
    // Round 0 sets a frequency range above the known 0 to 3, round 1 a probe kind.
    for (const int field : {0, 1}) {
        auto d = defaults();
        if (field == 0)
            d->pLimits->frequencyRange = 4;
        else
            d->stLines[0].ucProbeKind = 2;
        // Both results start with the opposite of what is expected, so a writer that left them
        // untouched would fail the checks.
        bool ok = true;
        int32_t error = 0;
        exported(record(*d), &ok, &error);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, kEVJsonNoWord);
    }
}
