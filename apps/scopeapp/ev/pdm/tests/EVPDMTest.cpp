// The PDM bus's EV settings data and JSON section: defaults, the bytes it may change in
// EV_SETTINGS (read back by a Python struct reader from the block layout), the readers' cases,
// and exports read by Python's json and imported back.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"
#include "apps/scopeapp/ev/tests/EvBusTestKit.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Bus type 6 and two lines must agree with the entry made in RegisterEVPDM. The last five numbers
// are the ones pdmDefaults uses in the page tests.
constexpr evtest::EvBusTestInfo kBus{"pdm", "PDM", 6, 2, RegisterEVPDM, 500, 500000000, 3, 7, -40};

using EvPDMJson = evtest::EvBusTest<EVPDM_Struct, kBus>;
using EvPDMSettings = evtest::EvBusTest<EVPDM_Struct, kBus>;
using evtest::Leaf;

} // namespace

// The constructor and SetDefaults give different clock, voltage and decimation values, so both
// states are checked on one object.
TEST_F(EvPDMSettings, ConstructedAndDefaults)
{
    EVPDM_Struct d;
    expectPages(d, {true, true, false, true});
    EXPECT_EQ(d.pDecode->clockFrequency, 300000);
    EXPECT_EQ(d.pDecode->decimationIndex, 5);
    EXPECT_EQ(d.pDecode->workingVoltage, 3300000);
    // Set to 1 beforehand, so the 0 expected below proves that SetDefaults resets it.
    d.fGeneralChanged = 1;
    d.SetDefaults();
    const EV_PDM_LIMITS &l = *d.pLimits;
    EXPECT_EQ(l.freqLimit[0], 0);
    EXPECT_EQ(l.freqLimit[1], 3072000);
    // Picoseconds, minimum and maximum, for the latch on rise set. Rows 5 and 7 concern falling
    // data and have no limits in it, although the default mode is stereo.
    const int64_t times[8][2] = {{130000, 196000}, {130000, 196000}, {0, 13000}, {0, 13000},
                                 {40000, 80000},   {0, 0},           {0, 100000}, {0, 0}};
    expectRows(l.timeLimit, times);
    EXPECT_EQ(l.timeMinUnlimited, 0xECu); // rows 2, 3, 5, 6, 7
    EXPECT_EQ(l.timeMaxUnlimited, 0xA0u); // rows 5, 7
    // Every row is enabled, even 5 and 7, which are unlimited at both ends.
    EXPECT_EQ(l.timeEnabled, 0xFFu);
    // These are the table's limits, -0.3 V and 2.31 V; the Validation page replaces them with
    // values worked out from the working voltage.
    EXPECT_EQ(l.voltLimit[0][0], -300000);
    EXPECT_EQ(l.voltLimit[3][1], 2310000);
    EXPECT_EQ(l.voltEnabled, 0xF);
    EXPECT_EQ(l.freqEnabled, 1);
    const EV_PDM_DECODE &dec = *d.pDecode;
    EXPECT_EQ(dec.sampleRate, 50000000);
    EXPECT_EQ(dec.workingVoltage, 1800000);
    EXPECT_EQ(dec.clockFrequency, 3072000);
    EXPECT_EQ(dec.decimationIndex, 4);
    EXPECT_EQ(dec.audioFrequency, 48);
    EXPECT_EQ(dec.byAudioFrequency, 0);
    EXPECT_EQ(dec.mode, 2);
    EXPECT_EQ(d.stLines[1].sSource, 1);
    EXPECT_EQ(d.stLines[1].ucReserved, 1);
    EXPECT_EQ(d.fGeneralChanged, 0);
    EXPECT_EQ(d.fSettingsDefault, 1);
}

// Filled with 0xAA, then stored: only the fields of the layout change, the record's default flag
// becomes 1, the trigger block is not written.
TEST_F(EvPDMSettings, StoreChangesOnlyTheBusFields)
{
    auto d = defaults();
    // Put into pTrigger so that a store which copied it would show up: the same byte of busBlockB
    // must still be 0xAA afterwards.
    d->pTrigger[5] = 0x11;
    // The masks are decimal here: 255 is 0xFF, all eight time rows; 236 is 0xEC, the rows without
    // a minimum; 15 is the four voltage rows.
    const EV_SETTINGS s = expectStoredFields(*d, {
        {"outside", "0"},       {"default", "1"},          {"line1", "1,0,10,1,1600000,50"},
        {"customLimits", "0"},  {"freq", "0,3072000"},     {"timeEnable", "255"},
        {"timeNoMin", "236"},   {"voltEnable", "15"},      {"sampleRate", "50000000"},
        {"workingVoltage", "1800000"}, {"clockFrequency", "3072000"}, {"decimationIndex", "4"},
        {"mode", "2"},
    });
    EXPECT_EQ(s.busBlockB[5], 0xAA);

    const auto back = loadedBack(s);
    // 235 and 28 are one past the last used offsets, voltEnabled at 234 and mode at 27. The
    // compared bytes include the gaps, which are 0 in the object but 0xAA in the record, so a load
    // that copied a gap would fail here.
    EXPECT_EQ(std::memcmp(back->pLimits.get(), d->pLimits.get(), 235), 0);
    EXPECT_EQ(std::memcmp(back->pDecode.get(), d->pDecode.get(), 28), 0);
    EXPECT_EQ(back->stLines[1].sSource, 1);
}

TEST_F(EvPDMJson, ReaderCases)
{
    // Each case is a JSON fragment, the expected result code and a name for the checks below. Code
    // 0 is success; failing cases have no name, as there is nothing to inspect. A clock of "3000"
    // is accepted and ignored, while the bare number 3072 fails with 10: an unknown word is
    // tolerated, a wrong type is not. Source 0 fails with 8, since channels count from 1 in the
    // JSON.
    const std::initializer_list<ReaderCase> cases = {
        {"", 0, "empty"},
        {"\"validation\": {\"general\": {\"clockSpeed\": \"876\"}}", 0, "clock876"},
        {"\"validation\": {\"general\": {\"clockSpeed\": \"3000\"}}", 0, "clock3000"},
        {"\"validation\": {\"general\": {\"clockSpeed\": 3072}}", 10, ""},
        {"\"channel\": [{\"label\": \"CLK\", \"source\": 0, \"probe\": \"x10\"}]", 8, ""},
        {"\"channel\": [{\"label\": \"DATA\", \"source\": 3, \"probe\": \"direct-in\"}], "
         "\"validation\": {\"general\": {\"workingVoltage\": 1200}}",
         0, "channel"},
        {"\"validation\": {\"specification\": {\"time\": [{\"name\": \"t_rCL\", \"enable\": true, \"maximum\": 13}]}}",
         0, "item"},
        {"\"validation\": {\"specification\": {\"voltage\": [{\"name\": \"V_Low\"}]}}", 9, ""},
        {"\"decode\": {\"audioSettings\": {\"frequency\": \"96\", \"decimationRate\": \"x256\"}, \"mode\": "
         "\"Latch On Fall Only\"}",
         0, "both"},
        {"\"decode\": {\"audioSettings\": {\"frequency\": \"96\"}}", 0, "audio"},
        {"\"decode\": {\"audioSettings\": {\"frequency\": \"44.1\"}}", 0, "audioUnknown"},
        {"\"decode\": {\"audioSettings\": {\"decimationRate\": 64}}", 10, ""},
        {"\"decode\": {\"mode\": 1}", 10, ""},
        {"\"validation\": {\"advanced\": {\"clockCount\": 1000}}", 0, "count"},
    };
    eachImported(cases, [&](const std::unique_ptr<Imported> &r, const std::string &what) {
        const EVPDM_Struct &d = *r->data;
        const EV_PDM_LIMITS &l = *d.pLimits;
        const EV_PDM_DECODE &dec = *d.pDecode;
        // An imported record is not marked as default, although StoreToSettings by itself writes
        // 1.
        EXPECT_EQ(r->settings.fDefault, 0);
        if (what == "empty") {
            // The reader's own fallbacks apply to an empty root: 3.3 V and x16, where SetDefaults
            // has 1.8 V and x64.
            EXPECT_EQ(dec.workingVoltage, 3300000);
            EXPECT_EQ(dec.clockFrequency, 3072000);
            EXPECT_EQ(dec.decimationIndex, 0);
            EXPECT_EQ(dec.byAudioFrequency, 0);
            EXPECT_EQ(dec.mode, 2);
            EXPECT_EQ(d.stLines[0].sSource, 0);
            EXPECT_EQ(d.stLines[1].sSource, 1);
            // One OR over the three masks: a limit the JSON does not name ends up disabled,
            // although SetDefaults enables them all.
            EXPECT_EQ(l.timeEnabled | l.freqEnabled | l.voltEnabled, 0);
            EXPECT_EQ(l.customLimits, 0);
            EXPECT_EQ(r->settings.general.fDefaultClockCount, 1);
            EXPECT_EQ(r->settings.general.iClockCount, 500u);
            EXPECT_EQ(r->settings.general.i64ClockPeriod, 325520u);
            EXPECT_EQ(r->settings.general.i64SampleRate, 500000000u);
        } else if (what == "clock876") {
            EXPECT_EQ(dec.clockFrequency, 876000);
        } else if (what == "clock3000") {
            EXPECT_EQ(dec.clockFrequency, 3072000);
        } else if (what == "channel") {
            // Channel 3 in the JSON is source 2 in the object.
            EXPECT_EQ(d.stLines[1].sSource, 2);
            EXPECT_EQ(d.stLines[1].ucProbeAtten, 0);
            // Half of 1200 mV. The CLK line is not in the fragment, so it keeps the 1.6 V default.
            EXPECT_EQ(d.stLines[1].i64Threshold, 600000);
            EXPECT_EQ(d.stLines[0].i64Threshold, 1600000);
        } else if (what == "item") {
            EXPECT_EQ(l.customLimits, 1);
            // t_rCL is row 2, so only bit 2 is set; 13 ns becomes 13000 ps. The fragment gives no
            // minimum, which must appear as an unlimited bit and not as a limit of 0.
            EXPECT_EQ(l.timeEnabled, 1u << 2);
            EXPECT_EQ(l.timeLimit[2][1], 13000);
            EXPECT_EQ((l.timeMinUnlimited >> 2) & 1, 1);
            EXPECT_EQ((l.timeMaxUnlimited >> 2) & 1, 0);
        } else if (what == "both") {
            // The rate wins: "x256" is index 8, and the "96" beside it is not read, so
            // audioFrequency keeps 48.
            EXPECT_EQ(dec.decimationIndex, 8);
            EXPECT_EQ(dec.byAudioFrequency, 0);
            EXPECT_EQ(dec.audioFrequency, 48);
            EXPECT_EQ(dec.mode, 1);
        } else if (what == "audio") {
            EXPECT_EQ(dec.audioFrequency, 96);
            EXPECT_EQ(dec.byAudioFrequency, 1);
        } else if (what == "audioUnknown") {
            // "44.1" has no entry and falls back to 48, but the key's presence still selects
            // output by frequency.
            EXPECT_EQ(dec.audioFrequency, 48);
            EXPECT_EQ(dec.byAudioFrequency, 1);
        } else if (what == "count") {
            EXPECT_EQ(r->settings.general.fDefaultClockCount, 0);
            EXPECT_EQ(r->settings.general.iClockCount, 1000u);
        }
    });
}

// Checks the written text first, then changes the object and sends it through export and import.
// Row 2 has no minimum, so that key must be missing; its 13000 ps maximum appears as 13.0 ns.
TEST_F(EvPDMJson, ExportOfTheDefaultsAndBack)
{
    auto d = defaults();
    ASSERT_NO_FATAL_FAILURE(expectExport(*d, {
        {"/protocol", "str:PDM"},
        {"/channel[0]/source", "int:1"},
        {"/channel[1]/source", "int:2"},
        {"/decode/mode", "str:Stereo"},
        {"/decode/audioSettings/decimationRate", "str:x64"},
        {"/decode/audioSettings/frequency", "absent"},
        {"/trigger", "absent"},
        {"/validation/general/workingVoltage", "float:1800.0"},
        {"/validation/general/clockSpeed", "str:3072"},
        {"/validation/advanced", "absent"},
        {"/validation/specification/frequency[0]/maximum", "int:3072000"},
        {"/validation/specification/time", "array:8"},
        {"/validation/specification/time[2]/minimum", "absent"},
        {"/validation/specification/time[2]/maximum", "float:13.0"},
        {"/validation/specification/voltage", "array:4"},
    }));

    // Each new value differs from what the reader falls back to, 192 against 48 and mode 0 against
    // 2, so a field that got lost cannot pass for one that was read.
    d->pDecode->byAudioFrequency = 1;
    d->pDecode->audioFrequency = 192;
    d->pDecode->mode = 0;
    d->pDecode->clockFrequency = 876000;
    // Not a whole number of nanoseconds: it is written as 195.312 and must come back as exactly
    // 195312 ps.
    d->pLimits->timeLimit[1][1] = 195312;
    // The clock count is written only when it is not the default one, which is why "advanced" was
    // absent above.
    d->general.fDefaultClockCount = 0;
    d->general.iClockCount = 77;
    expectExportAndBack(*d, {
        {"/decode/audioSettings/frequency", "str:192"},
        {"/validation/general/clockSpeed", "str:876"},
        {"/validation/advanced/clockCount", "int:77"},
    }, [&](const Imported &r) {
        const EVPDM_Struct &b = *r.data;
        EXPECT_EQ(std::memcmp(b.pLimits->timeLimit, d->pLimits->timeLimit, sizeof d->pLimits->timeLimit), 0);
        EXPECT_EQ(b.pLimits->timeEnabled, d->pLimits->timeEnabled);
        // The exported object had 0 here; importing a specification with limits sets it to 1.
        EXPECT_EQ(b.pLimits->customLimits, 1);
        EXPECT_EQ(b.pDecode->clockFrequency, 876000);
        EXPECT_EQ(b.pDecode->audioFrequency, 192);
        EXPECT_EQ(b.pDecode->byAudioFrequency, 1);
        EXPECT_EQ(b.pDecode->mode, 0);
    });
}

// Each field number spoils one value in an otherwise exportable object, and the 5 must match the
// number of cases. Mode 3 and index 13 are one past the end of their tables.
TEST_F(EvPDMJson, WriterRefusesCodesWithoutAWord)
{
    expectWriterRefuses(5, [](auto &d, int field) {
        switch (field) {
        case 0: d->pDecode->mode = 3; break;
        case 1: d->pDecode->decimationIndex = 13; break;
        // byAudioFrequency must be 1 as well, because the writer checks the audio word only then.
        case 2: d->pDecode->byAudioFrequency = 1, d->pDecode->audioFrequency = 44; break;
        // 3 MHz is a possible clock but not one the JSON has a word for.
        case 3: d->pDecode->clockFrequency = 3000000; break;
        case 4: d->stLines[0].ucProbeKind = 2; break;
        }
    });
}
