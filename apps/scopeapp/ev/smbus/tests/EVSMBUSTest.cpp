// The SMBus bus's EV settings data and JSON section: defaults, the bytes it may change in
// EV_SETTINGS (read back by a Python struct reader from the block layout), the load-time repairs
// written back into the record, the SMBus standard's limits, the reader's cases, and exports
// read by Python's json and imported back.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"
#include "apps/scopeapp/ev/tests/EvBusTestKit.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <QFile>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace smbusev;

namespace {

// Bus type 8 and the line count 2 come back as iBusType and iLineCount in the export test. The
// values from 500 onward match those the page tests give their defaults. The constant is a
// template argument of the fixture, and both aliases below name that one fixture, so the tests run
// under two suite names with the same helpers.
constexpr evtest::EvBusTestInfo kBus{"smbus", "SMBUS", 8, 2, RegisterEVSMBUS, 500, 500000000, 3, 7, -40};

using EvSMBUSJson = evtest::EvBusTest<EVSMBUS_Struct, kBus>;
using EvSMBUSSettings = evtest::EvBusTest<EVSMBUS_Struct, kBus>;
using evtest::Leaf;

} // namespace

// Compares the state right after construction with the one after SetDefaults. A new object has no
// channels, a sample rate of 0 and a clock of 300000 Hz, so it needs defaults or a load before it
// describes a usable setup.
TEST_F(EvSMBUSSettings, ConstructedAndDefaults)
{
    EVSMBUS_Struct d;
    expectPages(d, {true, true, false, true});
    EXPECT_EQ(d.stLines[0].sSource, -1);
    EXPECT_EQ(d.pDecode->speedMode, 1);
    EXPECT_EQ(d.pDecode->clockFrequency, 300000u);
    EXPECT_EQ(d.pDecode->sampleRate, 0u);
    EXPECT_EQ(d.pDecode->specMarker, 83);

    // The object is dirtied first, so that the checks below prove a reset and not merely values
    // that were there already.
    d.pDecode->protocolFlags = 0xFF;
    d.pLimits->customLimits = 1;
    d.SetDefaults();
    const EV_SMBUS_LIMITS &l = *d.pLimits;
    EXPECT_EQ(l.customLimits, 0);
    EXPECT_EQ(l.freqMin, 10000);
    EXPECT_EQ(l.freqMax, 100000);
    EXPECT_EQ(l.freqMinUnlimited | l.freqMaxUnlimited, 0);
    // Per time row: minimum, maximum; -1 no limit.
    const int64_t times[16][2] = {{4000000, -1}, {4700000, -1},   {0, -1},       {250000, -1},
                                  {4000000, -1}, {4700000, -1},   {4000000, 50000000}, {-1, 1000000},
                                  {-1, 300000},  {-1, 1000000},   {-1, 300000},  {4700000, -1},
                                  {-1, 3450000}, {-1, 3450000},   {-1, 25000000000}, {-1, 10000000000}};
    // Times are in picoseconds, so 4700000 is 4.7 us. Rows 12 to 15 get limits as well, although
    // the enable mask 0x0FFF covers only rows 0 to 11.
    expectRowsOrUnlimited(l.timeLimit, l.timeMinUnlimited, l.timeMaxUnlimited, times);
    const int64_t volts[4][2] = {{0, 800000}, {1350000, 3300000}, {2970000, 3640000}, {-330000, 330000}};
    expectRows(l.voltLimit, volts);
    // Bit 0 says that row 0 has no minimum, so the 0 stored there is not a limit of 0 V.
    EXPECT_EQ(l.voltMinUnlimited, 1);
    EXPECT_EQ(l.freqEnabled, 1);
    EXPECT_EQ(l.timeEnabled, 0x0FFF);
    EXPECT_EQ(l.voltEnabled, 0x03);
    const EV_SMBUS_DECODE &dec = *d.pDecode;
    EXPECT_EQ(dec.sampleRate, 50000000u);
    EXPECT_EQ(dec.clockFrequency, 100000u);
    EXPECT_EQ(dec.speedMode, 0);
    EXPECT_EQ(dec.specVersion, 3);
    EXPECT_EQ(dec.protocolFlags, 0x01); // bit 0 kept
    EXPECT_EQ(d.stLines[1].sSource, 1);
    EXPECT_EQ(d.stLines[1].ucReserved, 1);
    EXPECT_EQ(d.fSettingsDefault, 1);
}

// The settings are stored over a record filled with 0xAA, so a byte the store leaves alone still
// shows the fill. The record is then loaded into a new object and compared with the source,
// allowing for the values the store reduces.
TEST_F(EvSMBUSSettings, StoreChangesOnlyTheBusFieldsAndLoadGivesThemBack)
{
    auto d = defaults();
    d->pLimits->customLimits = 1;
    // Both masks are set too wide on purpose. The record receives 4095, which keeps rows 0 to 11,
    // and 243, which is 0xF3: the bits of voltage rows 2 and 3 are dropped and bits 4 to 7 are
    // kept.
    d->pLimits->timeEnabled = 0xFFFF;
    d->pLimits->voltEnabled = 0xFF;
    d->pLimits->timeLimit[9][1] = 777777;
    d->pDecode->speedMode = kCustomized;
    d->pDecode->sampleRate = 250000000;
    d->pDecode->clockFrequency = 333000;
    d->pDecode->workingVoltage = 5000000;
    d->pDecode->addressMode = 1;
    d->pDecode->busCapacitance = 1;
    d->pDecode->protocolFlags = uint8_t(kPEC | kSPD | 1u << kSpdShift | 1u);
    d->pDecode->specVersion = 1;
    d->stLines[1].ucProbeKind = 3;
    d->stLines[1].ucProbeAtten = 77;
    d->stLines[0].ucProbeKind = 1;
    EV_SETTINGS s = storedOver(*d, 0xAA);
    std::map<std::string, std::string> f = pythonFields(s);
    // The option byte reads 50, or 0x32: the object's flags without their bit 0. The thresholds
    // stay at 1600000 although the working voltage was raised to 5000000, so storing does not
    // derive them anew.
    expectFields(f, {
        {"outside", "0"},          {"default", "1"},           {"custom", "1"},
        {"line0", "0,1,0,1,1600000,50"}, {"line1", "1,0,10,1,1600000,50"},
        {"timeEnable", "4095"},    {"voltEnable", "243"},      {"sampleRate", "250000000"},
        {"workingVoltage", "5000000"}, {"clockFrequency", "333000"}, {"addressMode", "1"},
        {"speedMode", "4"},        {"busCapacitance", "1"},    {"options", "50"},
        {"specVersion", "1"},      {"specMarker", "83"},
    });
    // The cumulative clock-low extend limit of the target, row 14's maximum, in picoseconds.
    EXPECT_EQ(QByteArray::fromStdString(f["time"]).split(',').value(29), "25000000000");
    // Bit 0 of the option byte stays the record's (0xAA has it clear).
    EXPECT_EQ(s.busBlockA[27] & 1, 0);
    EXPECT_EQ(s.busBlockB[0], 0xAA);

    EVSMBUS_Struct back;
    // Bit 0 is clear in the record but set in the source object, and the comparison of the decode
    // bytes below includes it. It has to come from the receiving object, so it is set here before
    // the load.
    back.pDecode->protocolFlags = 1;
    back.LoadFromSettings(s);
    EXPECT_EQ(back.fSettingsDefault, 1);
    const uint8_t *a = reinterpret_cast<const uint8_t *>(back.pLimits.get());
    const uint8_t *b = reinterpret_cast<const uint8_t *>(d->pLimits.get());
    // The limits are compared piece by piece because the two enable masks come back narrower than
    // they were set. Those are checked by value further down.
    for (int i : {0, 8, 16, 24, 25, 26})
        EXPECT_EQ(a[i], b[i]) << i;
    EXPECT_EQ(std::memcmp(back.pLimits->timeLimit, d->pLimits->timeLimit, sizeof d->pLimits->timeLimit), 0);
    EXPECT_EQ(std::memcmp(back.pLimits->voltLimit, d->pLimits->voltLimit, sizeof d->pLimits->voltLimit), 0);
    EXPECT_EQ(back.pLimits->timeEnabled, 0x0FFF);
    EXPECT_EQ(back.pLimits->voltEnabled, 0xF3);
    // Only the first 30 bytes are compared. The repair test also treats what follows them in the
    // block as outside the bus's fields.
    EXPECT_EQ(std::memcmp(back.pDecode.get(), d->pDecode.get(), 30), 0);
    EXPECT_EQ(back.stLines[1].ucProbeKind, 0);
    EXPECT_EQ(back.stLines[1].ucProbeAtten, 10);
    EXPECT_EQ(back.stLines[0].ucProbeAtten, 0);
    // The trigger bytes hold the fill value, so they were taken over from the record.
    EXPECT_EQ(back.pTrigger[0], 0xAA);
}

// Each record is loaded twice, once by LoadFromSettings, which may repair only its own object, and
// once by LoadAndRepairSettings, which also writes the repairs into the record. Both objects must
// end up the same.
TEST_F(EvSMBUSSettings, LoadRepairsTheRecordItReads)
{
    struct Case
    {
        uint8_t speed, version, marker, address, capacitance, options, custom;
        // Repaired record and object
        uint8_t wantSpeed, wantVersion, wantAddress, wantCapacitance, wantOptions, wantCustom;
        uint64_t wantRate, wantClock;
    };
    // When the speed mode has to be replaced, its sample rate and clock are rewritten and the
    // custom limits are switched off: mode 3 becomes 2 with 250000000 and 1000000. When the mode
    // is kept, 123 and 400000 stay. Version 0 refuses mode 2 but accepts the customized mode 4. A
    // wrong marker or version 7 gives version 3. Options 0xE7 carry 7 in their top three bits and
    // become 0x07, while 0x9F carries 4 there and is kept.
    const Case cases[] = {
        {3, 1, 83, 0, 0, 0x00, 1, 2, 1, 0, 0, 0x00, 0, 250000000, 1000000},
        {9, 1, 83, 0, 0, 0x00, 1, 0, 1, 0, 0, 0x00, 0, 50000000, 100000},
        {1, 2, 0, 0, 0, 0x00, 1, 1, 3, 0, 0, 0x00, 1, 123, 400000},
        {1, 7, 83, 0, 0, 0x00, 1, 1, 3, 0, 0, 0x00, 1, 123, 400000},
        {2, 0, 83, 0, 0, 0x00, 1, 0, 0, 0, 0, 0x00, 0, 50000000, 100000},
        {4, 0, 83, 0, 0, 0x00, 1, 4, 0, 0, 0, 0x00, 1, 123, 400000},
        {4, 3, 83, 5, 9, 0xE7, 1, 4, 3, 0, 0, 0x07, 1, 123, 400000},
        {4, 3, 83, 1, 1, 0x9F, 1, 4, 3, 1, 1, 0x9F, 1, 123, 400000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.speed) << "/" << int(c.version) << "/" << int(c.marker));
        auto d = defaults();
        EV_SETTINGS s = record(*d);
        // A view into the record's own bytes, so the checks after the repair read the record and
        // not a copy.
        EV_SMBUS_DECODE &r = *reinterpret_cast<EV_SMBUS_DECODE *>(s.busBlockA);
        r.speedMode = c.speed;
        r.specVersion = c.version;
        r.specMarker = c.marker;
        r.addressMode = c.address;
        r.busCapacitance = c.capacitance;
        r.protocolFlags = c.options;
        // No speed mode has this sample rate, so finding 123 afterwards means that the rate was
        // not touched.
        r.sampleRate = 123;
        r.clockFrequency = 400000;
        s.limitBlock[0] = c.custom;
        // Taken after all edits: it is the reference for the load that must not write and for the
        // bytes that even the repair must leave alone.
        const EV_SETTINGS before = s;
        EVSMBUS_Struct reader;
        reader.LoadFromSettings(s);
        EXPECT_EQ(recordBytes(s), recordBytes(before)); // only read
        EVSMBUS_Struct repairer;
        repairer.LoadAndRepairSettings(s);
        // The repaired values must not depend on which of the two calls made them.
        for (const EVSMBUS_Struct *o : {&reader, &repairer}) {
            EXPECT_EQ(o->pDecode->speedMode, c.wantSpeed);
            EXPECT_EQ(o->pDecode->specVersion, c.wantVersion);
            EXPECT_EQ(o->pLimits->customLimits, c.wantCustom);
            EXPECT_EQ(o->pDecode->clockFrequency, c.wantClock);
        }
        EXPECT_EQ(r.speedMode, c.wantSpeed);
        EXPECT_EQ(r.specVersion, c.wantVersion);
        EXPECT_EQ(r.specMarker, 83);
        EXPECT_EQ(r.addressMode, c.wantAddress);
        EXPECT_EQ(r.busCapacitance, c.wantCapacitance);
        EXPECT_EQ(r.protocolFlags, c.wantOptions);
        EXPECT_EQ(r.sampleRate, c.wantRate);
        EXPECT_EQ(r.clockFrequency, c.wantClock);
        // The record's own limit byte is never rewritten.
        EXPECT_EQ(s.limitBlock[0], c.custom);
        // The repair must stay within the first 30 bytes of the block.
        EXPECT_EQ(std::memcmp(s.busBlockA + 30, before.busBlockA + 30, sizeof s.busBlockA - 30), 0);
    }
}

// A load replaces the stored limits by those of the speed mode, version and voltage, unless the
// user's own limits are on or the speed is customized. Each row starts from limits no standard
// would give, so it is plain which of the two happened.
TEST_F(EvSMBUSSettings, LoadDerivesTheSpecificationLimits)
{
    struct Case
    {
        uint8_t speed, version, custom;
        uint64_t voltage;
        int64_t tLowMin, tHdDatMin, vHighMin, vHighMax, fMax;
    };
    // In the second row the maximum frequency is 100000 although the stored clock is 400000, so it
    // follows the mode. In the third, 12345000 microvolts give a high level maximum of 12300000,
    // which is in steps of 0.1 V.
    const Case cases[] = {
        {1, 1, 0, 5000000, 1300000, 0, 1350000, 5000000, 400000},
        {0, 0, 0, 3300000, 4700000, 300000, 2100000, 3300000, 100000},
        {2, 3, 0, 12345000, 500000, 0, 1350000, 12300000, 1000000},
        {1, 1, 1, 5000000, 1, 2, 3, 4, 5}, // the user's limits stay
        {4, 1, 0, 5000000, 1, 2, 3, 4, 5}, // so do a customised speed's
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.speed) << "/" << int(c.version) << "/" << int(c.custom));
        auto d = defaults();
        EV_SMBUS_LIMITS &l = *d->pLimits;
        l.customLimits = c.custom;
        // The markers 1 to 5 land in the five fields checked below and come back unchanged when
        // the load leaves the limits alone.
        l.timeLimit[5][0] = 1, l.timeLimit[2][0] = 2, l.voltLimit[1][0] = 3, l.voltLimit[1][1] = 4, l.freqMax = 5;
        l.freqEnabled = 0, l.timeEnabled = 0, l.voltEnabled = 0;
        // Bit 1 is set so that the maximum of voltage row 1 counts as unlimited until the load
        // clears it. Bits 4 to 7 belong to no row.
        l.voltMaxUnlimited = 0xF2;
        d->pDecode->speedMode = c.speed;
        d->pDecode->specVersion = c.version;
        d->pDecode->workingVoltage = c.voltage;
        d->pDecode->clockFrequency = 400000;
        EV_SETTINGS s = record(*d);
        EVSMBUS_Struct back;
        back.LoadFromSettings(s);
        const EV_SMBUS_LIMITS &b = *back.pLimits;
        EXPECT_EQ(b.timeLimit[5][0], c.tLowMin);
        EXPECT_EQ(b.timeLimit[2][0], c.tHdDatMin);
        EXPECT_EQ(b.voltLimit[1][0], c.vHighMin);
        EXPECT_EQ(b.voltLimit[1][1], c.vHighMax);
        EXPECT_EQ(b.freqMax, c.fMax);
        if (c.custom == 0 && c.speed <= 2) {
            EXPECT_EQ(b.voltLimit[0][1], 800000);
            EXPECT_EQ(b.freqEnabled, 1);
            EXPECT_EQ(b.timeEnabled, 0x0FFF);
            EXPECT_EQ(b.voltEnabled, 0x03);
            EXPECT_EQ(b.voltMaxUnlimited, 0xF0); // rows 0-3 from the standard, bits 4-7 kept
        } else {
            // The masks were zeroed above, so a load that keeps the limits must keep the rows
            // unticked too.
            EXPECT_EQ(b.timeEnabled | b.voltEnabled | b.freqEnabled, 0);
        }
    }
}

// Each body is placed in a document and read into a new object. A failing row is judged by its
// error code alone, and a passing one by the speed, version and clock it ends with.
TEST_F(EvSMBUSJson, ReaderCases)
{
    struct Case
    {
        const char *body;
        bool ok;
        int32_t error;
        uint8_t speed = 0, version = 0;
        uint64_t clock = 0, rate = 0;
    };
    // Fast Mode under version 2.0 is accepted but becomes Standard Mode, and High Speed Mode
    // becomes mode 2. Unknown words fall back to mode 0 and version 3, whereas a number in place
    // of a word is an error. A customized speed must be a number from 100000 to 5000000, both ends
    // included: 99999 and 5000001 fail, and 100000.9 is cut to 100000. Channel sources count from
    // 1 in the document, so 0 is refused.
    const Case cases[] = {
        {"", true, 0, 0, 3, 100000, 50000000},
        {"\"validation\": {\"general\": {\"specVersion\": \"SMBus 2.0\", \"speedMode\": \"Fast Mode\"}}", true, 0, 0, 0,
         100000, 50000000},
        {"\"validation\": {\"general\": {\"specVersion\": \"SMBus 2.0\", \"speedMode\": \"Customized Speed\", "
         "\"customSpeedBps\": 250000}}",
         true, 0, 4, 0, 250000, 250000000},
        {"\"validation\": {\"general\": {\"speedMode\": \"High Speed Mode\"}}", true, 0, 2, 3, 1000000, 250000000},
        {"\"validation\": {\"general\": {\"speedMode\": \"Fast Mode\", \"specVersion\": \"SMBus 3.0\"}}", true, 0, 1, 1,
         400000, 100000000},
        {"\"validation\": {\"general\": {\"speedMode\": \"Customized Speed\", \"customSpeedBps\": 99999}}", false, 10},
        {"\"validation\": {\"general\": {\"speedMode\": \"Customized Speed\", \"customSpeedBps\": 5000001}}", false, 10},
        {"\"validation\": {\"general\": {\"speedMode\": \"Customized Speed\"}}", false, 10},
        {"\"validation\": {\"general\": {\"speedMode\": \"Customized Speed\", \"customSpeedBps\": \"100000\"}}", false,
         10},
        {"\"validation\": {\"general\": {\"speedMode\": \"Customized Speed\", \"customSpeedBps\": 100000}}", true, 0, 4, 3,
         100000, 250000000},
        {"\"validation\": {\"general\": {\"speedMode\": \"Customized Speed\", \"customSpeedBps\": 5000000}}", true, 0, 4,
         3, 5000000, 250000000},
        {"\"validation\": {\"general\": {\"speedMode\": \"Customized Speed\", \"customSpeedBps\": 100000.9}}", true, 0, 4,
         3, 100000, 250000000},
        {"\"validation\": {\"general\": {\"specVersion\": 2}}", false, 10},
        {"\"validation\": {\"general\": {\"speedMode\": 1}}", false, 10},
        {"\"validation\": {\"general\": {\"specVersion\": \"SMBus 4.0\", \"speedMode\": \"Turbo\"}}", true, 0, 0, 3,
         100000, 50000000},
        {"\"decode\": {\"addressMode\": 1}", false, 10},
        {"\"decode\": {\"selectSPDMode\": true}", false, 10},
        {"\"validation\": {\"general\": {\"workingVoltage\": -5}}", false, 9},
        {"\"channel\": [{\"label\": \"SDA\", \"source\": 0, \"probe\": \"x10\"}]", false, 8},
        {"\"channel\": [{\"label\": \"SDATA\", \"source\": 1, \"probe\": \"x10\"}]", false, 6},
        {"\"channel\": [{\"label\": \"SCL\", \"source\": 1, \"probe\": \"x100\"}]", false, 7},
        {"\"validation\": {\"specification\": {\"time\": [{\"name\": \"t_HOLD\"}]}}", false, 9},
        {"\"validation\": {\"specification\": {\"voltage\": [3]}}", false, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        // A new object for each row, so that nothing read by an earlier one can satisfy a later
        // check.
        EVSMBUS_Struct d;
        EXPECT_EQ(readDoc(d, doc(c.body)), c.ok);
        EXPECT_EQ(d.iLastError, c.error);
        if (!c.ok)
            continue;
        EXPECT_EQ(d.pDecode->speedMode, c.speed);
        EXPECT_EQ(d.pDecode->specVersion, c.version);
        EXPECT_EQ(d.pDecode->specMarker, 83);
        EXPECT_EQ(d.pDecode->clockFrequency, c.clock);
        EXPECT_EQ(d.pDecode->sampleRate, c.rate);
        // The period is computed here in the same way for each row, with the fraction cut off:
        // 250000 Hz gives 4000000 ps.
        EXPECT_EQ(d.general.i64ClockPeriod, uint64_t(1e12 / double(c.clock)));
    }
}

// Three documents: an empty one for the values filled in by the reader, one with a version and
// voltage but no limit items, and one with limit items of each kind.
TEST_F(EvSMBUSJson, EmptyRootAndTheLimitItems)
{
    EVSMBUS_Struct d;
    ASSERT_TRUE(readDoc(d, doc("")));
    const EV_SMBUS_LIMITS &l = *d.pLimits;
    const EV_SMBUS_DECODE &dec = *d.pDecode;
    EXPECT_EQ(dec.workingVoltage, 3300000u);
    EXPECT_EQ(dec.addressMode, 0);
    EXPECT_EQ(dec.protocolFlags, 0);
    EXPECT_EQ(d.stLines[0].sSource, 0);
    EXPECT_EQ(d.stLines[1].sSource, 1);
    EXPECT_EQ(d.stLines[1].ucReserved, 1);
    // Without items nothing is ticked, and the checks below find both sides of the limits
    // unlimited.
    EXPECT_EQ(l.freqEnabled | l.timeEnabled | l.voltEnabled, 0);
    EXPECT_EQ(l.timeMinUnlimited & l.timeMaxUnlimited, 0xFFFF);
    EXPECT_EQ(l.freqMinUnlimited & l.freqMaxUnlimited & l.voltMinUnlimited & l.voltMaxUnlimited & 1, 1);
    EXPECT_EQ(l.customLimits, 0);
    // The flag marks the clock count as the default one. The third document gives its own count of
    // 64 and clears it.
    EXPECT_EQ(d.general.fDefaultClockCount, 1);
    EXPECT_EQ(d.general.iClockCount, 500u);
    EXPECT_EQ(d.general.i64ClockPeriod, 10000000u);
    EXPECT_EQ(d.general.iTriggerPosition, -40);
    EXPECT_EQ(d.general.dbVerticalPosition, -3.5);

    // SMBus 2.0 without items: the version's limits, unticked and unlimited until a load of the
    // record applies the standard limits of that SMBus version.
    EVSMBUS_Struct v20;
    ASSERT_TRUE(readDoc(v20, doc("\"validation\": {\"general\": {\"specVersion\": \"SMBus 2.0\", \"workingVoltage\": "
                                 "5000}}, \"channel\": [{\"label\": \"SDA\", \"source\": 4, \"probe\": \"direct-in\"}]")));
    // Voltages are in millivolts in the document, so 5000 becomes 5000000 microvolts. SDA is
    // named, so its source 4 becomes 3, its threshold is half the voltage, 2500000, and ucReserved
    // is 0. SCL is not named and keeps the threshold 1600000.
    const EV_SMBUS_LIMITS &m = *v20.pLimits;
    EXPECT_EQ(m.timeLimit[2][0], 300000);
    EXPECT_EQ(m.voltLimit[0][1], 800000);
    EXPECT_EQ(m.voltLimit[1][0], 2100000);
    EXPECT_EQ(m.voltLimit[1][1], 5000000);
    EXPECT_EQ(m.timeEnabled | m.voltEnabled, 0);
    EXPECT_EQ(v20.stLines[1].sSource, 3);
    EXPECT_EQ(v20.stLines[1].ucProbeAtten, 0);
    EXPECT_EQ(v20.stLines[1].i64Threshold, 2500000);
    EXPECT_EQ(v20.stLines[1].ucReserved, 0);
    EXPECT_EQ(v20.stLines[0].i64Threshold, 1600000);
    // Passing the object through a record makes the load apply the standard limits, which ticks
    // the rows the reader had left unticked.
    EV_SETTINGS s = record(v20);
    EVSMBUS_Struct loaded;
    loaded.LoadFromSettings(s);
    EXPECT_EQ(loaded.pLimits->timeEnabled, 0x0FFF);
    EXPECT_EQ(loaded.pLimits->voltEnabled, 0x03);
    EXPECT_EQ(loaded.pLimits->freqEnabled, 1);
    EXPECT_EQ(loaded.pLimits->voltLimit[1][1], 5000000);

    EVSMBUS_Struct items;
    ASSERT_TRUE(readDoc(items, doc("\"validation\": {\"specification\": {\"time\": [{\"name\": \"t_VD_DAT\", "
                                   "\"enable\": true, \"maximum\": 1}, {\"name\": \"t_rCL\", \"enable\": true, "
                                   "\"maximum\": 300}, {\"name\": \"t_rCL\", \"enable\": true, \"maximum\": 301}], "
                                   "\"voltage\": [{\"name\": \"V_Min\", \"enable\": true, \"minimum\": -330}], "
                                   "\"frequency\": [{\"name\": \"f_SCL\", \"enable\": true, \"minimum\": 10000}]}, "
                                   "\"advanced\": {\"clockCount\": 64}}, \"decode\": {\"enablePEC\": true, "
                                   "\"enableSBS\": 1, \"selectSPDMode\": \"DDR3\", \"addressMode\": \"8-bit\"}")));
    // The item t_rCL appears twice and the later one wins: 301 ns is stored as 301000 ps, not
    // 300000. Its minimum was not given, so it is 0 with the unlimited bit set.
    const EV_SMBUS_LIMITS &i = *items.pLimits;
    EXPECT_EQ(i.customLimits, 1);
    EXPECT_EQ(i.timeEnabled, 1u << 7);
    EXPECT_EQ(i.timeLimit[7][1], 301000);
    EXPECT_EQ(i.timeLimit[7][0], 0);
    EXPECT_EQ((i.timeMinUnlimited >> 7) & 1, 1);
    EXPECT_EQ((i.timeMaxUnlimited >> 7) & 1, 0);
    EXPECT_EQ(i.timeLimit[12][1], 1000); // kept, never tested
    // The V_Min item asks to be enabled, but it belongs to row 3, which is kept and not tested.
    // Its -330 mV is stored as -330000.
    EXPECT_EQ(i.voltEnabled, 0);
    EXPECT_EQ(i.voltLimit[3][0], -330000);
    EXPECT_EQ(i.freqEnabled, 1);
    EXPECT_EQ(i.freqMin, 10000);
    EXPECT_EQ(i.freqMax, 0);
    // enableSBS was given as the number 1, not as a boolean, and sets no bit. The DDR3 choice is
    // kept as code 1 although the SPD option itself is not enabled.
    EXPECT_EQ(items.pDecode->protocolFlags, kPEC | 1u << kSpdShift);
    EXPECT_EQ(items.pDecode->addressMode, 1);
    EXPECT_EQ(items.general.fDefaultClockCount, 0);
    EXPECT_EQ(items.general.iClockCount, 64u);
}

// First the defaults are exported and compared leaf by leaf, then codes without a word of their
// own are written, then a customized setup is exported and imported again, and last two setups are
// refused.
TEST_F(EvSMBUSJson, ExportAsPythonReadsItAndBack)
{
    auto d = defaults();
    // Absent entries are part of the format: the customized speed appears only for that mode, the
    // clock count only when it is not the default, and a limit only when there is one. Sources
    // count from 1, times are in nanoseconds, so 1000000 ps is written as 1000.0, and rows that
    // are never tested are left out.
    ASSERT_NO_FATAL_FAILURE(expectExport(*d, {
        {"/protocol", "str:SMBUS"},
        {"/channel[0]/label", "str:SCL"},
        {"/channel[0]/source", "int:1"},
        {"/channel[1]/source", "int:2"},
        {"/channel[1]/probe", "str:x10"},
        {"/decode/addressMode", "str:7-bit"},
        {"/decode/selectSPDMode", "str:DDR4"},
        {"/decode/enableSPD", "bool:false"},
        {"/validation/general/workingVoltage", "float:3300.0"},
        {"/validation/general/specVersion", "str:SMBus 3.3 / 3.3.1"},
        {"/validation/general/speedMode", "str:Standard Mode"},
        {"/validation/general/customSpeedBps", "absent"},
        {"/validation/advanced", "absent"},
        {"/validation/specification/frequency[0]/minimum", "int:10000"},
        {"/validation/specification/time", "array:12"},
        {"/validation/specification/time[7]/name", "str:t_rCL"},
        {"/validation/specification/time[7]/minimum", "absent"},
        {"/validation/specification/time[7]/maximum", "float:1000.0"},
        {"/validation/specification/voltage", "array:2"},
        {"/validation/specification/voltage[1]/maximum", "float:3300.0"},
    }));

    // Codes without a word are written as what the loader reads them as.
    struct Odd
    {
        uint8_t speed, marker, address, spd, probe;
        const char *speedWord, *versionWord, *addressWord, *spdWord;
    };
    // Marker 83 lets version 1 stand and gives SMBus 3.0. With marker 0 the same version is
    // written as SMBus 3.3 / 3.3.1. Probe kind 3 is written as x10 and SPD code 7 as DDR4.
    const Odd odds[] = {
        {3, 83, 1, 1, 1, "Fast Mode Plus", "SMBus 3.0", "8-bit", "DDR3"},
        {9, 0, 7, 7, 3, "Standard Mode", "SMBus 3.3 / 3.3.1", "7-bit", "DDR4"},
    };
    for (const Odd &o : odds) {
        auto e = defaults();
        e->pDecode->specVersion = 1;
        EV_SETTINGS s = record(*e);
        // Written past the loader's repairs, as the writer may meet them in an object.
        e->pDecode->speedMode = o.speed;
        e->pDecode->specMarker = o.marker;
        e->pDecode->addressMode = o.address;
        e->pDecode->protocolFlags = uint8_t(o.spd << kSpdShift);
        e->stLines[0].ucProbeKind = o.probe;
        rapidjson::Document out;
        // A new rapidjson document is null and takes no members until it is made an object.
        out.SetObject();
        // Fatal because the lookups below need their members to exist: operator[] on a missing one
        // is an error in rapidjson.
        ASSERT_TRUE(e->writeJson(out));
        EXPECT_EQ(std::string(out["validation"]["general"]["speedMode"].GetString()), o.speedWord);
        EXPECT_EQ(std::string(out["validation"]["general"]["specVersion"].GetString()), o.versionWord);
        EXPECT_EQ(std::string(out["decode"]["addressMode"].GetString()), o.addressWord);
        EXPECT_EQ(std::string(out["decode"]["selectSPDMode"].GetString()), o.spdWord);
        EXPECT_EQ(std::string(out["channel"][0]["probe"].GetString()), o.probe == 1 ? "direct-in" : "x10");
        (void)s;
    }

    // A customised speed with the user's limits, the clock count given: read back whole.
    d->pDecode->speedMode = kCustomized;
    d->pDecode->clockFrequency = 333000;
    d->pDecode->sampleRate = 250000000;
    d->pLimits->customLimits = 1;
    // The maximum goes out as 300.0 ns. The unlimited bit set next leaves the minimum of the same
    // row without a limit.
    d->pLimits->timeLimit[7][1] = 300000;
    d->pLimits->timeMinUnlimited |= 1u << 7;
    d->general.fDefaultClockCount = 0;
    d->general.iClockCount = 77;
    bool ok = false;
    const QByteArray custom = exported(record(*d), &ok);
    ASSERT_TRUE(ok);
    const std::vector<Leaf> more = pythonLeaves(custom);
    EXPECT_EQ(leafValue(more, "/validation/general/speedMode"), "str:Customized Speed");
    EXPECT_EQ(leafValue(more, "/validation/general/customSpeedBps"), "int:333000");
    EXPECT_EQ(leafValue(more, "/validation/advanced/clockCount"), "int:77");
    EXPECT_EQ(leafValue(more, "/validation/specification/time[7]/maximum"), "float:300.0");
    EV_SETTINGS back;
    // Starts at -1, a value the import has to replace, so a failure message shows whether a code
    // was set.
    int32_t error = -1;
    ASSERT_TRUE(LoadEVSettingsJson(custom, back, &error)) << error;
    EXPECT_EQ(back.iBusType, 8u);
    EXPECT_EQ(back.iLineCount, 2u);
    EXPECT_EQ(back.fDefault, 0);
    // The period is not read from the document but follows from the clock: 10^12 / 333000 =
    // 3003003.
    EXPECT_EQ(back.general.i64ClockPeriod, 3003003u);
    // The strongest check of the round trip: exporting the imported record must give the same text
    // byte for byte.
    EXPECT_EQ(exported(back), custom);

    // A line without a channel, and a customised clock the reader refuses, are not written.
    EVSMBUS_Struct constructed;
    int32_t code = 0;
    exported(record(constructed), &ok, &code);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, kEVJsonBadSource);
    // 50000 lies below the 100000 the reader takes as its lowest customized speed, so an export
    // that went through could not be imported again.
    d->pDecode->clockFrequency = 50000;
    exported(record(*d), &ok, &code);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, kEVJsonNoWord);
}
