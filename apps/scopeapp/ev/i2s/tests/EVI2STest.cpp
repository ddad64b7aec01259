// The I2S bus's EV settings data and JSON section: defaults, the bytes it may change in
// EV_SETTINGS (read back by a Python struct reader from the block layout), the readers' cases,
// and exports read by Python's json and imported back.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"
#include "apps/scopeapp/ev/tests/EvBusTestKit.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both fixture names below are aliases of one class bound to this record. TEST_F takes its suite
// name from the alias, so the settings tests and the JSON tests are reported as two suites that
// share the same bus data.
constexpr evtest::EvBusTestInfo kBus{"i2s", "I2S", 4, 3, RegisterEVI2S, 500, 250000000, 3, 7, -40};

using EvI2SJson = evtest::EvBusTest<EVI2S_Struct, kBus>;
using EvI2SSettings = evtest::EvBusTest<EVI2S_Struct, kBus>;
using evtest::Leaf;

} // namespace

TEST_F(EvI2SSettings, ConstructedAndDefaults)
{
    EVI2S_Struct d;
    expectPages(d, {true, true, true, true});
    EXPECT_EQ(d.pDecode->dataRate, 2500000);
    EXPECT_EQ(d.pDecode->dataBitsMinus1, 15);
    EXPECT_EQ(d.pTrigger->ucMethod, 16);
    EXPECT_EQ(d.stLines[0].sSource, -1);
    // Two fields are moved off their defaults first, so the checks below show that SetDefaults
    // writes them itself and does not just leave what the constructor put there.
    d.fGeneralChanged = 1;
    d.pDecode->workingVoltage = 1;
    d.SetDefaults();
    const EV_I2S_LIMITS &l = *d.pLimits;
    // The frequency limits lie 10% either side of the default data rate: 2500000 less 250000 is
    // 2250000, and plus 250000 is 2750000.
    EXPECT_EQ(l.freqLimit[0], 2250000);
    EXPECT_EQ(l.freqLimit[1], 2750000);
    EXPECT_EQ(l.freqEnabled, 1);
    EXPECT_EQ(l.freqMinUnlimited | l.freqMaxUnlimited, 0);
    // One bit per timing row. 3519 is 0xDBF, so of the rows 0 to 11 only 6 and 9 are off; those
    // are the two rows that the next two masks leave without a limit at either end.
    EXPECT_EQ(l.timeEnabled, 3519u);
    // 1788 is 0x6FC: bits 2 to 7, 9 and 10, the rows without a minimum. Rows 0, 1, 8 and 11 keep
    // one, and for 8 and 11 that minimum is a real 0.
    EXPECT_EQ(l.timeMinUnlimited, 1788u);
    // 2883 is 0xB43: bits 0, 1, 6, 8, 9 and 11, the rows without a maximum. A 0 in the table below
    // is therefore a limit or a filler depending on these masks.
    EXPECT_EQ(l.timeMaxUnlimited, 2883u);
    EXPECT_EQ(l.voltEnabled, 3);
    // Voltage row 0 has just a maximum and row 1 just a minimum, so a single end of each row is
    // checked further down.
    EXPECT_EQ(l.voltMinUnlimited, 1);
    EXPECT_EQ(l.voltMaxUnlimited, 2);
    const int64_t times[12][2] = {{140000, 0}, {140000, 0}, {0, 60000}, {0, 60000}, {0, 320000}, {0, 320000},
                                  {0, 0},      {0, 80000},  {0, 0},     {0, 0},     {0, 80000},  {0, 0}};
    // Times are held at 1000 times the number the JSON section shows: the 140000 of row 0 is
    // exported as 140.0.
    expectRows(l.timeLimit, times);
    EXPECT_EQ(l.voltLimit[0][1], 400000);
    EXPECT_EQ(l.voltLimit[1][0], 2400000);
    EXPECT_EQ(d.pDecode->workingVoltage, 3300000);
    EXPECT_EQ(d.stLines[2].sSource, 2);
    EXPECT_EQ(d.stLines[2].ucReserved, 1);
    EXPECT_EQ(d.fGeneralChanged, 0);
    EXPECT_EQ(d.fSettingsDefault, 1);
}

// Filled with 0xAA, then stored: only the fields of the layout change; the record's default
// flag is not written.
TEST_F(EvI2SSettings, StoreChangesOnlyTheBusFields)
{
    auto d = defaults();
    d->pDecode->ucFlags = i2sev::kLsbFirst;
    d->pTrigger->value = 0x1234;
    d->pTrigger->durationMinus1 = 9;
    // The fill makes a stray write visible, since a byte that is not a field must still read 0xAA
    // afterwards. The list holds what the Python reader finds in each field; 4660 is the 0x1234
    // set above.
    const EV_SETTINGS s = expectStoredFields(*d, {
        {"outside", "0"},
        {"line2", "2,0,10,1,1600000,50"},
        {"freq", "2250000,2750000"},
        {"timeEnable", "3519"},
        {"timeNoMin", "1788"},
        {"timeNoMax", "2883"},
        {"voltNoMin", "1"},
        {"voltNoMax", "2"},
        {"customLimits", "170"},  // bit 0 clear, the fill's other bits
        {"workingVoltage", "3300000"},
        {"dataRate", "2500000"},
        {"mode", "0"},
        {"decodeFlags", "170"},   // 0xAA: LSB first set, frame mode clear
        {"dataBitsMinus1", "15"},
        {"method", "16"},
        {"value", "4660"},
        {"durationMinus1", "9"},
    });
    EXPECT_EQ(s.fDefault, 0xAA);
    EXPECT_EQ(s.lines[0].ucReserved, 1);
    // Byte 5 of a line entry belongs to no stored field, so it keeps the fill although its
    // neighbours are written.
    EXPECT_EQ(reinterpret_cast<const uint8_t *>(&s.lines[0])[5], 0xAA);

    // Into a fresh object: every field back; the record's default flag taken.
    const auto back = loadedBack(s);
    // The limits are compared over their first 267 bytes, and the flags get a check of their own
    // on the next line.
    EXPECT_EQ(std::memcmp(back->pLimits.get(), d->pLimits.get(), 267), 0);
    // The stored flag bytes still carry bits of the fill, 170 in both cases. Loading has to drop
    // the bits it does not know, which leaves 0 here and the LSB-first bit alone in the decode
    // flags.
    EXPECT_EQ(back->pLimits->ucFlags, 0);
    EXPECT_EQ(back->pDecode->ucFlags, i2sev::kLsbFirst);
    EXPECT_EQ(std::memcmp(back->pDecode.get(), d->pDecode.get(), 19), 0);
    EXPECT_EQ(std::memcmp(back->pTrigger.get(), d->pTrigger.get(), 22), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back->stLines[i].sSource, d->stLines[i].sSource);
        EXPECT_EQ(back->stLines[i].i64Threshold, d->stLines[i].i64Threshold);
    }
}

// Each case is a section body, the result code expected from the import and a tag that picks the
// checks below. Cases that must be refused have an empty tag, so no branch matches them.
TEST_F(EvI2SJson, ReaderCases)
{
    // The codes tell the refusals apart: 9 for a name listed under the wrong kind of limit, 10 for
    // a number or boolean where a word is expected, 8 for source 0, as sources count from 1, and 7
    // for a probe word that is not known, here with a capital X.
    const std::initializer_list<ReaderCase> cases = {
        {"", 0, "empty"},
        {"\"validation\": {\"general\": {\"workingVoltage\": 1800, \"dataRate\": 3072000, \"mode\": \"TDM\"}}, "
         "\"channel\": [{\"label\": \"WS\", \"source\": 1, \"probe\": \"direct-in\"}]",
         0, "general"},
        {"\"validation\": {\"specification\": {\"time\": [{\"name\": \"t_d_SCKSD\", \"enable\": true, "
         "\"maximum\": 250}], \"frequency\": [{\"name\": \"f_SCK\", \"minimum\": 2250000}]}}",
         0, "items"},
        {"\"validation\": {\"specification\": {\"time\": [{\"name\": \"f_SCK\"}]}}", 9, ""},
        {"\"validation\": {\"specification\": {\"frequency\": [{\"name\": \"t_HC\"}]}}", 9, ""},
        {"\"validation\": {\"general\": {\"mode\": 2}}", 10, ""},
        {"\"decode\": {\"bitOrder\": 1}", 10, ""},
        {"\"trigger\": {\"method\": true}", 10, ""},
        {"\"trigger\": {\"channel\": 3}", 10, ""},
        {"\"trigger\": {\"pattern\": {\"compareMethod\": 4}}", 10, ""},
        {"\"channel\": [{\"label\": \"SD\", \"source\": 0, \"probe\": \"x10\"}]", 8, ""},
        {"\"channel\": [{\"label\": \"SD\", \"source\": 1, \"probe\": \"X10\"}]", 7, ""},
        {"\"decode\": {\"dataBits\": 8}, \"trigger\": {\"method\": \"Rising\", \"channel\": \"Right\", \"pattern\": "
         "{\"compareMethod\": \"In range\", \"lowerValue\": \"1Xh\", \"upperValue\": \"F0h\"}, \"duration\": 3}",
         0, "range"},
        {"\"decode\": {\"dataBits\": 40}, \"trigger\": {\"pattern\": {\"compareMethod\": \"Not equal\", "
         "\"value\": \"XXXXXXX5h\"}}",
         0, "wide"},
        {"\"decode\": {\"dataBits\": \"16\"}, \"trigger\": {\"pattern\": {\"value\": \"1b\"}}", 0, "bitsText"},
        {"\"validation\": {\"advanced\": {\"clockCount\": 64}, \"general\": {\"dataRate\": 0}}", 0, "count"},
    };
    eachImported(cases, [&](const std::unique_ptr<Imported> &r, const std::string &what) {
        const EVI2S_Struct &d = *r->data;
        const EV_I2S_LIMITS &l = *d.pLimits;
        const EV_I2S_DECODE &dec = *d.pDecode;
        const EV_I2S_TRIGGER &t = *d.pTrigger;
        EXPECT_EQ(r->settings.fDefault, 0);
        if (what == "empty") {
            EXPECT_EQ(dec.workingVoltage, 3300000);
            EXPECT_EQ(dec.dataRate, 2500000);
            EXPECT_EQ(dec.mode, 0);
            EXPECT_EQ(dec.ucFlags, 0);
            // A missing section does not give the record of SetDefaults: the data bits come out as
            // 14 here instead of 15, and the duration field as 65535 instead of 0.
            EXPECT_EQ(dec.dataBitsMinus1, 14);
            EXPECT_EQ(t.ucMethod, 16);
            EXPECT_EQ(t.value, 0u);
            EXPECT_EQ(t.valueMask, 0xFFFFFFFFu);
            EXPECT_EQ(t.upperMask, 0xFFFFFFFFu);
            EXPECT_EQ(t.durationMinus1, 65535);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(d.stLines[i].sSource, i);
                EXPECT_EQ(d.stLines[i].i64Threshold, 1600000);
            }
            EXPECT_EQ(l.timeEnabled | l.freqEnabled | l.voltEnabled, 0u);
            // Twelve timing rows use bits 0 to 11. The mask keeps the higher bits out of the
            // check, because the reader may set them too.
            EXPECT_EQ(l.timeMinUnlimited & 0xFFF, 0xFFFu);
            EXPECT_EQ(l.ucFlags, 0);
            EXPECT_EQ(r->settings.general.fDefaultClockCount, 1);
            EXPECT_EQ(r->settings.general.iClockCount, 500u);
            // The clock period follows from the data rate: 1000000000000 / 2500000 = 400000, which
            // is 400 ns in picoseconds.
            EXPECT_EQ(r->settings.general.i64ClockPeriod, 400000u);
        } else if (what == "general") {
            EXPECT_EQ(dec.workingVoltage, 1800000);
            EXPECT_EQ(dec.dataRate, 3072000);
            EXPECT_EQ(dec.mode, 3);
            // TDM sets the frame mode flag as well as the mode code, so the two must stay in step.
            EXPECT_EQ(dec.ucFlags & i2sev::kFrameMode, i2sev::kFrameMode);
            // Sources count from 1 in the JSON and from 0 in the record, so source 1 loads as 0.
            EXPECT_EQ(d.stLines[1].sSource, 0);
            EXPECT_EQ(d.stLines[1].i64Threshold, 900000);
            EXPECT_EQ(d.stLines[1].ucProbeAtten, 0);
            EXPECT_EQ(d.stLines[0].i64Threshold, 1600000);
        } else if (what == "items") {
            // Naming a limit is enough to mark the limits as custom; the empty section above
            // leaves this flag clear.
            EXPECT_EQ(l.ucFlags & i2sev::kCustomLimits, 1);
            // The row is found by its name, not by its place in the array: t_d_SCKSD is the first
            // entry here but goes to row 5. Its missing minimum becomes an unlimited one, and 250
            // is stored as 250000.
            EXPECT_EQ(l.timeEnabled, 1u << 5);
            EXPECT_EQ(l.timeLimit[5][1], 250000);
            EXPECT_EQ((l.timeMinUnlimited >> 5) & 1, 1u);
            EXPECT_EQ((l.timeMaxUnlimited >> 5) & 1, 0u);
            EXPECT_EQ(l.freqLimit[0], 2250000);
            // An item without "enable" is taken as switched off, although its minimum is still
            // loaded.
            EXPECT_EQ(l.freqEnabled, 0);
        } else if (what == "range") {
            EXPECT_EQ(dec.dataBitsMinus1, 7);
            EXPECT_EQ(i2sev::method(t.ucMethod), 1);
            EXPECT_EQ(i2sev::channel(t.ucMethod), 3);
            EXPECT_EQ(i2sev::compare(t.ucMethod), 4);
            // The X digit of 1Xh counts as 0 in the lower bound, giving 0x10, and valueMask is
            // 0xFF, the same as the mask of the upper bound.
            EXPECT_EQ(t.value, 0x10u);
            EXPECT_EQ(t.upperValue, 0xF0u);
            EXPECT_EQ(t.valueMask, 0xFFu);
            EXPECT_EQ(t.upperMask, 0xFFu);
            EXPECT_EQ(t.durationMinus1, 2);
        } else if (what == "wide") {
            EXPECT_EQ(dec.dataBitsMinus1, 39);
            EXPECT_EQ(t.value, 0x5u);
            // A set mask bit marks a bit that is compared. Of XXXXXXX5h just the last digit is
            // known, which gives value 0x5 and mask 0xF even with 40 data bits.
            EXPECT_EQ(t.valueMask, 0xFu);
            EXPECT_EQ(i2sev::compare(t.ucMethod), 1);
        } else if (what == "bitsText") {
            // A quoted number is not refused like the wrong types above, but it is not converted
            // either: the length falls to one bit, which the pattern 1b then fills.
            EXPECT_EQ(dec.dataBitsMinus1, 0);
            EXPECT_EQ(t.value, 1u);
            EXPECT_EQ(t.valueMask, 1u);
        } else if (what == "count") {
            EXPECT_EQ(r->settings.general.fDefaultClockCount, 0);
            EXPECT_EQ(r->settings.general.iClockCount, 64u);
            // A data rate of 0 gives a period of 0, so the reader must not divide by it.
            EXPECT_EQ(r->settings.general.i64ClockPeriod, 0u);
        }
    });
}

// Exports the defaults, then a changed record, and imports the second one again. The changes are
// picked to cover text that depends on other fields, such as a pattern with X digits.
TEST_F(EvI2SJson, ExportOfTheDefaultsAndBack)
{
    auto d = defaults();
    // The macro ends the test if the helper fails fatally, so the second half does not run on a
    // broken export.
    ASSERT_NO_FATAL_FAILURE(expectExport(*d, {
        {"/protocol", "str:I2S"},
        {"/channel[2]/label", "str:SD"},
        {"/channel[2]/source", "int:3"},
        {"/decode/bitOrder", "str:MSB first"},
        {"/decode/dataBits", "int:16"},
        {"/trigger/method", "str:Data Match"},
        {"/trigger/channel", "str:Both"},
        {"/trigger/duration", "int:1"},
        {"/trigger/pattern/compareMethod", "str:Equal"},
        {"/trigger/pattern/value", "str:XXXXh"},
        {"/validation/general/workingVoltage", "float:3300.0"},
        {"/validation/general/dataRate", "int:2500000"},
        {"/validation/general/mode", "str:I2S"},
        {"/validation/advanced", "absent"},
        {"/validation/specification/frequency[0]/minimum", "int:2250000"},
        {"/validation/specification/time", "array:12"},
        {"/validation/specification/time[0]/minimum", "float:140.0"},
        {"/validation/specification/time[6]/enable", "bool:false"},
        {"/validation/specification/voltage[1]/maximum", "absent"},
    }));

    // Customised and back: the record comes back in every field the section carries.
    d->pDecode->dataBitsMinus1 = 7;
    d->pDecode->ucFlags = i2sev::kLsbFirst;
    d->pDecode->mode = 1;
    // With this method the export has no duration, and with this comparison it writes a lower and
    // an upper value in place of a single one.
    d->pTrigger->ucMethod = i2sev::methodByte(2, 0, 5);
    d->pTrigger->value = 0x10;
    d->pTrigger->valueMask = 0xF0;
    d->pTrigger->upperValue = 0x9A;
    d->pTrigger->upperMask = 0xF0;
    // 606550 stands for 606.55 ns, so the fraction has to survive the way through the JSON text.
    d->pLimits->timeLimit[4][1] = 606550;
    // With the default flag cleared the export gains its "advanced" part, which was absent above.
    d->general.fDefaultClockCount = 0;
    d->general.iClockCount = 42;
    expectExportAndBack(*d, {
        {"/trigger/duration", "absent"},
        {"/trigger/pattern/lowerValue", "str:1Xh"},
        {"/trigger/pattern/upperValue", "str:9Xh"},
        {"/validation/advanced/clockCount", "int:42"},
    }, [&](const Imported &r) {
        const EVI2S_Struct &b = *r.data;
        EXPECT_EQ(std::memcmp(b.pLimits->timeLimit, d->pLimits->timeLimit, sizeof d->pLimits->timeLimit), 0);
        EXPECT_EQ(b.pLimits->timeEnabled, d->pLimits->timeEnabled);
        EXPECT_EQ(b.pLimits->timeMinUnlimited & 0xFFF, d->pLimits->timeMinUnlimited);
        // The flag comes back set because the imported section lists limits.
        EXPECT_EQ(b.pLimits->ucFlags, i2sev::kCustomLimits);
        EXPECT_EQ(b.pDecode->dataBitsMinus1, 7);
        EXPECT_EQ(b.pDecode->mode, 1);
        EXPECT_EQ(b.pDecode->ucFlags, i2sev::kLsbFirst);
        EXPECT_EQ(b.pTrigger->ucMethod, d->pTrigger->ucMethod);
        EXPECT_EQ(b.pTrigger->value, 0x10u);
        // Masked bits are lost on the way: 0x9A with mask 0xF0 is written as 9Xh and read back as
        // 0x90.
        EXPECT_EQ(b.pTrigger->upperValue, 0x90u);
        EXPECT_EQ(b.pTrigger->upperMask, 0xF0u);
        EXPECT_EQ(r.settings.general.iClockCount, 42u);
    });
}

// Each field number spoils one code that has no word in the JSON: the mode, or one of the three
// parts packed into the method byte. The count passed in has to match the cases, since a number
// without a case would leave the record valid.
TEST_F(EvI2SJson, WriterRefusesCodesWithoutAWord)
{
    expectWriterRefuses(4, [](auto &d, int field) {
        switch (field) {
        case 0: d->pDecode->mode = 4; break;
        case 1: d->pTrigger->ucMethod = i2sev::methodByte(6, 2, 0); break;
        case 2: d->pTrigger->ucMethod = i2sev::methodByte(0, 1, 0); break;
        case 3: d->pTrigger->ucMethod = i2sev::methodByte(0, 2, 7); break;
        }
    });
}
