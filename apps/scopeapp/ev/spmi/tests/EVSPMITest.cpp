// The MIPI SPMI bus's EV settings data and JSON section: defaults, the bytes it may change in
// EV_SETTINGS (read back by a Python struct reader from the block layout), the readers' cases,
// and exports read by Python's json and imported back.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"
#include "apps/scopeapp/ev/tests/EvBusTestKit.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Has to be a constant expression, because the two fixtures below take it as a template argument.
constexpr evtest::EvBusTestInfo kBus{"spmi", "MIPI SPMI", 7, 2, RegisterEVSPMI, 1000, 500000000, 3, 7, 40};

using EvSPMIJson = evtest::EvBusTest<EVSPMI_Struct, kBus>;
using EvSPMISettings = evtest::EvBusTest<EVSPMI_Struct, kBus>;
using evtest::Leaf;

} // namespace

TEST_F(EvSPMISettings, ConstructedAndDefaults)
{
    EVSPMI_Struct d;
    expectPages(d, {true, false, true, true});
    // The constructor alone marks the filter fields as valid and selects both signals; SetDefaults
    // hasn't run yet.
    EXPECT_EQ(d.pDecode->decodeTag, spmiev::kDecodeTag);
    EXPECT_EQ(d.pDecode->testSignalMask, 3);
    // Values off the defaults, to show what SetDefaults resets: the custom bit is cleared, while
    // the device type and the trigger block stay as they were.
    d.pLimits->ucFlags = spmiev::kLowSpeedDevice | spmiev::kCustomLimits;
    d.pTrigger->commandCode = 0x40;
    d.SetDefaults();
    const EV_SPMI_LIMITS &l = *d.pLimits;
    EXPECT_EQ(l.freqLimit[0], 32000);
    // The frequency row is the 26 MHz one even though the low speed flag is set: SetDefaults
    // doesn't choose its rows by device type.
    EXPECT_EQ(l.freqLimit[1], 26000000);
    // Picoseconds. A maximum of 0 stands beside a set bit in timeMaxUnlimited, so it means no
    // upper limit, while row 4's minimum of 0 is a real limit.
    const int64_t times[7][2] = {{12000, 0}, {12000, 0}, {2100, 5300}, {2100, 5300}, {0, 11000}, {1000, 0}, {5000, 0}};
    expectRows(l.timeLimit, times);
    EXPECT_EQ(l.timeEnabled, 0x7Fu);
    // 0x63 is binary 110 0011.
    EXPECT_EQ(l.timeMaxUnlimited, 0x63u); // rows 0, 1, 5, 6
    EXPECT_EQ(l.timeMinUnlimited, 0u);
    EXPECT_EQ(l.voltLimit[1][0], 1440000);
    EXPECT_EQ(l.voltEnabled, 3);
    EXPECT_EQ(l.ucFlags, spmiev::kLowSpeedDevice);
    EXPECT_EQ(d.pTrigger->commandCode, 0x40);
    // Half the default working voltage of 1.8 V.
    EXPECT_EQ(d.stLines[1].i64Threshold, 900000);
    EXPECT_EQ(d.pDecode->version, 1);
}

TEST_F(EvSPMISettings, StoreChangesOnlyTheBusFieldsAndLoadRepairs)
{
    auto d = defaults();
    d->pDecode->addressFilterEnabled = 1;
    // Two different bytes, so a swapped byte order would show; the reader prints it as 4660.
    d->pDecode->addressFilterValue = 0x1234;
    d->pDecode->addressFilterType = 1;
    d->pTrigger->dataMask[15] = 0xF0;
    // The settings are filled with 0xAA before the store. The flags byte has only bits 0 and 1 to
    // write, both 0 here, so 1010 1010 becomes 1010 1000, which is 168. The tag's number lies in
    // memory low byte first and so reads "1FAS".
    const EV_SETTINGS s = expectStoredFields(*d, {
        {"outside", "0"},        {"line1", "1,0,10,1,900000,50"}, {"timeEnable", "127"},
        {"limitFlags", "168"},   {"workingVoltage", "1800000"},   {"version", "1"},
        {"filterEnabled", "1"},  {"filterValue", "4660"},         {"tag", "b'1FAS'"},
        {"filterType", "1"},     {"signalMask", "3"},
    });
    // 24 is the offset of dataMask, so this is the mask of the sixteenth data byte.
    EXPECT_EQ(s.busBlockB[24 + 15], 0xF0);
    // Byte 18, the first one behind the decode fields, still holds the fill.
    EXPECT_EQ(s.busBlockA[11 + 7], 0xAA);

    struct Repair
    {
        bool tag;
        uint8_t type, mask;
        uint8_t wantType, wantMask, wantEnabled;
    };
    // Type 5 doesn't exist and becomes 0; mask 0 would select no signal and becomes 3. Mask 6 is
    // binary 110, where bit 2 names no signal, so 2 remains. Without the tag the type, mask and
    // enabled bytes are ignored and the defaults 0, 3 and 0 stand.
    const Repair repairs[] = {{true, 5, 0, 0, 3, 1}, {true, 1, 6, 1, 2, 1}, {false, 1, 1, 0, 3, 0}};
    for (const Repair &r : repairs) {
        EV_SETTINGS t = s;
        // Bytes 16 and 17 of the decode block are the filter type and the signal mask; the tag
        // lies at 12.
        t.busBlockA[16] = r.type;
        t.busBlockA[17] = r.mask;
        if (!r.tag)
            std::memset(t.busBlockA + 12, 0, 4);
        const auto back = loadedBack(t);
        EXPECT_EQ(back->pDecode->addressFilterType, r.wantType);
        EXPECT_EQ(back->pDecode->testSignalMask, r.wantMask);
        EXPECT_EQ(back->pDecode->addressFilterEnabled, r.wantEnabled);
        // The loaded object carries the tag even when the bytes had none, so its next store marks
        // the filter fields as valid.
        EXPECT_EQ(back->pDecode->decodeTag, spmiev::kDecodeTag);
        // The voltage isn't covered by the tag and is read in either case.
        EXPECT_EQ(back->pDecode->workingVoltage, 1800000);
    }
}

TEST_F(EvSPMIJson, ReaderCases)
{
    // The number is the expected result, 0 for an accepted text, and the name picks the checks
    // below. Refused values sit just past the range: signal masks 0 and 4 around 1 to 3, filter
    // type 2, filter value 65536 for a 16-bit field. An unknown device type word is accepted, but
    // a number in its place is not.
    const std::initializer_list<ReaderCase> cases = {
        {"", 0, "empty"},
        {"\"validation\": {\"specification\": {\"time\": [{\"name\": \"t_S\", \"enable\": true, \"minimum\": 1}]}}", 0,
         "item"},
        {"\"validation\": {\"general\": {\"deviceType\": \"Low Speed Device\"}}", 0, "low"},
        {"\"validation\": {\"general\": {\"deviceType\": \"Medium\"}}", 0, "unknownType"},
        {"\"validation\": {\"general\": {\"deviceType\": 1}}", 10, ""},
        {"\"validation\": {\"general\": {\"testSignalMask\": 0}}", 10, ""},
        {"\"validation\": {\"general\": {\"testSignalMask\": 4}}", 10, ""},
        {"\"validation\": {\"general\": {\"addressFilterType\": 2}}", 10, ""},
        {"\"validation\": {\"general\": {\"addressFilterValue\": 65536}}", 10, ""},
        {"\"validation\": {\"general\": {\"addressFilterValue\": 65535, \"addressFilterEnabled\": true, "
         "\"addressFilterType\": 1, \"testSignalMask\": 2, \"workingVoltage\": 1234}}",
         0, "filter"},
        {"\"decode\": {\"version\": \"1.0\"}", 0, "version"},
        {"\"decode\": {\"version\": 1}", 10, ""},
        {"\"trigger\": {\"commandSequence\": \"Register 0 Write\", \"data\": [\"7Fh\", \"1Xh\"], \"slaveAddress\": "
         "\"01X1b\", \"registerAddress\": \"12XXh\"}",
         0, "register0"},
        {"\"trigger\": {\"data\": [\"1\", \"2\", \"3\", \"4\", \"5\", \"6\", \"7\", \"8\", \"9\", \"10\", \"11\", "
         "\"12\", \"13\", \"14\", \"15\", \"16\", \"17\", \"18\", \"19\", \"20\"]}",
         0, "twenty"},
        {"\"channel\": [{\"label\": \"SDATA\", \"source\": 0, \"probe\": \"x10\"}]", 8, ""},
        {"\"validation\": {\"specification\": {\"voltage\": [{\"name\": \"V_Low\"}]}}", 9, ""},
    };
    eachImported(cases, [&](const std::unique_ptr<Imported> &r, const std::string &what) {
        const EVSPMI_Struct &d = *r->data;
        const EV_SPMI_LIMITS &l = *d.pLimits;
        const EV_SPMI_DECODE &dec = *d.pDecode;
        const EV_SPMI_TRIGGER &t = *d.pTrigger;
        EXPECT_EQ(r->settings.general.iTriggerPosition, 40);
        if (what == "empty") {
            // Rows the text doesn't name aren't enabled, so an empty section leaves no limit on.
            EXPECT_EQ(l.timeEnabled | l.freqEnabled | l.voltEnabled, 0u);
            EXPECT_EQ(l.ucFlags, 0);
            EXPECT_EQ(dec.workingVoltage, 1800000);
            EXPECT_EQ(dec.version, 1);
            EXPECT_EQ(dec.testSignalMask, 3);
            EXPECT_EQ(t.commandCode | t.commandMask, 0);
            // 10^12 / 26 MHz in whole picoseconds, the high speed period.
            EXPECT_EQ(r->settings.general.i64ClockPeriod, 38461u);
            EXPECT_EQ(r->settings.general.iClockCount, 1000u);
            EXPECT_EQ(r->settings.general.fDefaultClockCount, 1);
        } else if (what == "item") {
            // "t_S" is row 5, and the text's minimum of 1 is in nanoseconds, stored as 1000 ps.
            // The missing maximum becomes an unlimited bit, and naming a limit marks the limits as
            // custom.
            EXPECT_EQ(l.timeLimit[5][0], 1000);
            EXPECT_EQ(l.timeEnabled, 1u << 5);
            EXPECT_EQ((l.timeMaxUnlimited >> 5) & 1, 1u);
            EXPECT_EQ(l.ucFlags & spmiev::kCustomLimits, spmiev::kCustomLimits);
        } else if (what == "low") {
            EXPECT_EQ(l.ucFlags & spmiev::kLowSpeedDevice, spmiev::kLowSpeedDevice);
            // 10^12 / 15 MHz = 66666, so the device type read sets the clock period as well.
            EXPECT_EQ(r->settings.general.i64ClockPeriod, 66666u);
        } else if (what == "unknownType") {
            // The word "Medium" is passed over and the high speed period stays.
            EXPECT_EQ(r->settings.general.i64ClockPeriod, 38461u);
        } else if (what == "filter") {
            EXPECT_EQ(dec.addressFilterValue, 65535);
            EXPECT_EQ(dec.addressFilterEnabled, 1);
            EXPECT_EQ(dec.addressFilterType, 1);
            EXPECT_EQ(dec.testSignalMask, 2);
            // The text gives millivolts: 1234 becomes 1234000 µV.
            EXPECT_EQ(dec.workingVoltage, 1234000);
        } else if (what == "version") {
            EXPECT_EQ(dec.version, 0);
        } else if (what == "register0") {
            EXPECT_EQ(t.commandCode, 0x80);
            EXPECT_EQ(t.commandMask, 0x80);
            EXPECT_EQ(t.dataValue[0], 0x7F);
            EXPECT_EQ(t.dataMask[0], 0x7F);
            // Read at 7 bits, "1Xh" has a mask of 0x70; at 8 bits it would be 0xF0.
            EXPECT_EQ(t.dataMask[1], 0x70);
            EXPECT_EQ(t.slaveAddressValue, 0x5);
            // "01X1b" leaves bit 1 free: value 0101, mask 1101.
            EXPECT_EQ(t.slaveAddressMask, 0xD);
            EXPECT_EQ(t.registerAddressValue, 0x1200);
            EXPECT_EQ(t.registerAddressMask, 0xFF00);
        } else if (what == "twenty") {
            // Twenty entries meet sixteen slots, and those past the sixteenth are dropped. Without
            // an "h" the text is decimal, so "16" is 16 and not 0x16.
            EXPECT_EQ(t.dataValue[15], 16);
            EXPECT_EQ(t.dataMask[15], 0xFF);
        }
    });
}

TEST_F(EvSPMIJson, ExportOfTheDefaultsAndBack)
{
    auto d = defaults();
    // The voltage is exported in millivolts, and "advanced" is left out while the clock count is
    // the default one.
    ASSERT_NO_FATAL_FAILURE(expectExport(*d, {
        {"/protocol", "str:MIPI SPMI"},
        {"/decode/version", "str:2.0"},
        {"/trigger/commandSequence", "str:Any Command"},
        {"/trigger/slaveAddress", "str:Xh"},
        {"/trigger/registerAddress", "str:XXXXh"},
        {"/trigger/data", "array:16"},
        {"/trigger/data[15]", "str:XXh"},
        {"/validation/general/workingVoltage", "float:1800.0"},
        {"/validation/general/deviceType", "str:High Speed Device"},
        {"/validation/general/addressFilterEnabled", "bool:false"},
        {"/validation/general/testSignalMask", "int:3"},
        {"/validation/advanced", "absent"},
        {"/validation/specification/time", "array:7"},
        {"/validation/specification/time[5]/name", "str:t_S"},
        {"/validation/specification/voltage[1]/name", "str:V_H"},
    }));

    // Code 0 is Any Command's code too, so the export has to look at the mask to find the right
    // word.
    d->pTrigger->commandCode = 0x00;
    d->pTrigger->commandMask = 0xF0;
    d->pTrigger->slaveAddressValue = 0x5;
    d->pTrigger->slaveAddressMask = 0xD;
    d->pTrigger->registerAddressValue = 0x001F;
    d->pTrigger->registerAddressMask = 0xFFFF;
    d->pTrigger->dataValue[3] = 0xA5;
    d->pTrigger->dataMask[3] = 0xFF;
    d->pLimits->ucFlags = spmiev::kLowSpeedDevice;
    // One picosecond off the default 5300, so a text rounded to fewer digits would be noticed on
    // the way back.
    d->pLimits->timeLimit[2][1] = 5301;
    d->pDecode->addressFilterValue = 9;
    // With the default mark cleared the count has to be written, so "advanced" appears.
    d->general.fDefaultClockCount = 0;
    d->general.iClockCount = 33;
    ASSERT_NO_FATAL_FAILURE(expectExportAndBack(*d, {
        {"/trigger/commandSequence", "str:Extended Register Write"},
        {"/trigger/slaveAddress", "str:01X1b"},
        {"/trigger/registerAddress", "str:001Fh"},
        {"/validation/advanced/clockCount", "int:33"},
    }, [&](const Imported &r) {
        const EVSPMI_Struct &b = *r.data;
        // The first 40 bytes are the block's fields; the unused rest isn't compared.
        EXPECT_EQ(std::memcmp(b.pTrigger.get(), d->pTrigger.get(), 40), 0);
        EXPECT_EQ(std::memcmp(b.pLimits->timeLimit, d->pLimits->timeLimit, sizeof d->pLimits->timeLimit), 0);
        // Only the low speed bit was exported. The custom bit is added by the import, because the
        // text carries a specification.
        EXPECT_EQ(b.pLimits->ucFlags, spmiev::kLowSpeedDevice | spmiev::kCustomLimits);
        EXPECT_EQ(b.pDecode->addressFilterValue, 9);
        EXPECT_EQ(r.settings.general.iClockCount, 33u);
    }));

    // A code and mask of no row: no "commandSequence", read back as Any Command.
    d->pTrigger->commandCode = 0x41;
    // The mask is still 0xF0 from above, and no row pairs it with 0x41.
    const QByteArray odd = exported(record(*d));
    EXPECT_EQ(leafValue(pythonLeaves(odd), "/trigger/commandSequence"), "absent");
    std::unique_ptr<Imported> back = import(odd);
    // A missing command word is no error for the reader.
    ASSERT_TRUE(back->ok);
    EXPECT_EQ(back->data->pTrigger->commandCode | back->data->pTrigger->commandMask, 0);
}

TEST_F(EvSPMIJson, WriterRefusesCodesWithoutAWord)
{
    expectWriterRefuses(2, [](auto &d, int field) {
        // Versions 0 and 1 have words, "1.0" and "2.0"; 2 has none, so the export has to fail
        // rather than write a text that can't be read back.
        if (field == 0)
            d->pDecode->version = 2;
        else
            d->stLines[1].ucProbeKind = 3;
    });
}
