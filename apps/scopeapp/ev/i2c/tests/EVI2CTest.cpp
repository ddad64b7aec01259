// The I2C bus's EV settings data and JSON sections: defaults, the byte layout in EV_SETTINGS,
// the limit-block upgrade, the frame's error codes, and exports read by Python's json and
// imported back byte for byte.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "apps/scopeapp/ev/tests/EvBusTestKit.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <string>
#include <vector>

using namespace i2cev;

namespace {

using evtest::Leaf;
using evtest::members;
using evtest::leaf;
using evtest::pythonLeaves;

// Registers the I2C bus before each load, so a test does not depend on another having run first.
// The record is returned even when the load fails, so callers that expect success check ok before
// reading it.
EV_SETTINGS imported(const char *json, bool *ok = nullptr, int32_t *error = nullptr)
{
    RegisterEVI2C();
    EV_SETTINGS s;
    const bool r = LoadEVSettingsJson(QByteArray(json), s, error);
    if (ok)
        *ok = r;
    return s;
}

// Failure shows as an empty text, since a successful export holds at least the JSON braces. The
// limit of 1 << 20 bytes leaves ample room, so size is not what these calls test.
QByteArray exported(const EV_SETTINGS &s, bool *ok = nullptr, int32_t *error = nullptr)
{
    RegisterEVI2C();
    size_t written = 0;
    const QByteArray text = SaveEVSettingsJson(s, 1 << 20, &written, error);
    if (ok)
        *ok = !text.isEmpty();
    return text;
}

// The bytes of the record the I2C bus owns: lines 0 and 1, the named limit fields, bus bytes
// 0..32, trigger bytes 0..24 (bits 0..2 of the flags), and the clock-count fields.
QByteArray ownedBytes(const EV_SETTINGS &s)
{
    QByteArray out = evtest::lineFields(s.lines, 2);
    // Start and end offsets, with the end not included. Bytes in the gaps, such as 5 to 7 or 27 to
    // 31, are left out, so a difference there does not fail a round trip.
    const int ranges[][2] = {{0, 5}, {8, 27}, {32, 390}, {392, 651}, {656, 755}, {760, 912}};
    for (const auto &r : ranges)
        out += QByteArray(reinterpret_cast<const char *>(s.limitBlock) + r[0], r[1] - r[0]).toHex();
    out += QByteArray(reinterpret_cast<const char *>(s.busBlockA), 33).toHex();
    QByteArray trig(reinterpret_cast<const char *>(s.busBlockB), 25);
    // Byte 22 holds the flags. The upper five bits are cleared on both sides of a comparison
    // because they do not belong to this bus.
    trig[22] = char(trig[22] & 7);
    out += trig.toHex();
    // The clock count lies outside the three blocks, so it is added as decimal text. Everything
    // before it is fixed in order, which lets a test report the first differing position.
    out += QByteArray::number(s.general.fDefaultClockCount) + "," + QByteArray::number(s.general.iClockCount);
    return out;
}

} // namespace

// Pins the default limits and their enable and no-limit bits. Times are in picoseconds, voltages
// in microvolts and frequencies in Hz.
TEST(EvI2CSettings, DefaultsAndTheirBits)
{
    EVI2C_Struct d;
    d.SetDefaults();
    const uint8_t *l = d.limits.get();
    EXPECT_EQ(std::memcmp(l, "I2CV", 4), 0);
    // 0x3FFF has bits 0 to 13 set, so the last two time rows start switched off.
    EXPECT_EQ(get<uint16_t>(l, kTimeEnabled), 0x3FFF);
    EXPECT_EQ(l[kTargetTimeEnabled], 0);
    EXPECT_EQ(l[kVoltEnabled], 0xFF);
    EXPECT_EQ(get<uint64_t>(l, kVolt2Enabled), 0x5Fu);
    EXPECT_EQ(l[kFreqEnabled], 1);
    uint16_t noMax = 0, noMin = 0;
    for (int r : {0, 1, 2, 3, 4, 5, 6, 11})
        noMax |= 1 << r;
    for (int r : {7, 8, 9, 10, 12, 13, 14, 15})
        noMin |= 1 << r;
    // The two lists split the sixteen rows without overlap: 0x087F has no maximum and 0xF780 has
    // no minimum. Each time row therefore starts with exactly one limit.
    EXPECT_EQ(get<uint16_t>(l, kTimeNoMax), noMax);
    EXPECT_EQ(get<uint16_t>(l, kTimeNoMin), noMin);
    EXPECT_EQ(get<uint64_t>(l, kVolt2NoMax), uint64_t(0x0F | 0x20 | 0x80));
    // 4700000 ps is 4.7 us and 25000000000 ps is 25 ms. The second does not fit in 32 bits, so the
    // limits need 64.
    EXPECT_EQ(d.limitMin(1, 1), 4700000);
    EXPECT_EQ(d.limitMax(1, 14), 25000000000LL);
    // -330000 uV is a tenth of the default 3.3 V below zero, so voltage limits have to be signed.
    EXPECT_EQ(d.limitMin(2, 5), -330000);
    EXPECT_EQ(d.limitMax(0, 0), 100000);
    EXPECT_EQ(d.lines[1].sSource, 1);
    EXPECT_EQ(d.lines[0].ucReserved, 1);
    EXPECT_EQ(d.triggerParams[kAddressBytes], 1);
    // The value 6 has bit 0 clear, which means any offset, and bits 1 and 2 set.
    EXPECT_EQ(d.triggerParams[kFlags] & 7, 6);
    EXPECT_EQ(get<uint64_t>(d.busParams.get(), kSampleRate), 50000000u);
    // 248 is 11111000, so the top five bits of the start byte are compared and the low three are
    // left open.
    EXPECT_EQ(d.busParams[kHsStartMask], 248);
    EXPECT_TRUE(d.hasPage(kEVPageTrigger) && d.hasPage(kEVPageDecode) && d.hasPage(kEVPageValidation));
}

// Fills the blocks with a changing pattern, stores them, and loads them over a marked record.
// Bytes the load names must match the source and all others must keep the mark.
TEST(EvI2CSettings, StoreThenLoadKeepsNamedBytesOnly)
{
    EVI2C_Struct a;
    a.SetDefaults();
    for (int i = 0; i < EVI2C_Struct::kTriggerSize; ++i)
        a.triggerParams[i] = uint8_t(i * 5 + 1);
    for (int i = 0; i < EVI2C_Struct::kBusSize; ++i)
        a.busParams[i] = uint8_t(i * 3 + 2);
    // Starts at 4 to keep the "I2CV" tag. Without the tag the block would be taken for the earlier
    // layout and converted, and the bytes could not be compared one to one.
    for (int i = 4; i < EVI2C_Struct::kLimitSize; ++i)
        a.limits[i] = uint8_t(i * 7 + 3);
    a.lines[0].i64Threshold = -77;
    EV_SETTINGS s;
    a.StoreToSettings(s);
    EXPECT_EQ(s.fDefault, 1);
    EXPECT_EQ(std::memcmp(s.limitBlock, "I2CV", 4), 0);

    EVI2C_Struct b;
    // 0xAA marks bytes the load does not touch. With zeros, a byte that was wrongly cleared would
    // look the same as one left alone.
    std::memset(b.limits.get(), 0xAA, EVI2C_Struct::kLimitSize);
    std::memset(b.busParams.get(), 0xAA, EVI2C_Struct::kBusSize);
    std::memset(b.triggerParams.get(), 0xAA, EVI2C_Struct::kTriggerSize);
    s.fDefault = 0;
    b.LoadFromSettings(s);
    EXPECT_EQ(b.fSettingsDefault, 0);
    EXPECT_EQ(b.lines[0].i64Threshold, -77);
    // Nearly the ranges of ownedBytes, but starting at 4: the tag belongs to the stored record and
    // is not copied into the limits on load.
    auto named = [](int i) {
        const int r[][2] = {{4, 5}, {8, 27}, {32, 390}, {392, 651}, {656, 755}, {760, 912}};
        for (const auto &x : r)
            if (i >= x[0] && i < x[1])
                return true;
        return false;
    };
    for (int i = 0; i < EVI2C_Struct::kLimitSize; ++i)
        ASSERT_EQ(b.limits[i], named(i) ? a.limits[i] : 0xAA) << "limit byte " << i;
    for (int i = 0; i < EVI2C_Struct::kBusSize; ++i)
        ASSERT_EQ(b.busParams[i], i < 33 ? a.busParams[i] : 0xAA) << "bus byte " << i;
    for (int i = 0; i < EVI2C_Struct::kTriggerSize; ++i) {
        // The flags byte is merged: the upper five bits stay from the target and the low three
        // come from the source. At index 22 the source is 22 x 5 + 1 = 111 = 0x6F, so the result
        // is 0xA8 | 7 = 0xAF.
        const uint8_t want = i == kFlags ? uint8_t((0xAA & ~7) | (a.triggerParams[i] & 7))
                             : (i < 22 || i == 23 || i == 24) ? a.triggerParams[i] : 0xAA;
        ASSERT_EQ(b.triggerParams[i], want) << "trigger byte " << i;
    }
}

// A limit area without the tag is in the earlier layout. The upgrade moves its flags to their
// present places and adds the tag, which keeps a second call from moving them again.
TEST(EvI2CSettings, UntaggedLimitAreaUpgradesOnce)
{
    EV_SETTINGS s; // limit area all zero
    EVI2C_Struct d;
    d.LoadFromSettings(s);
    const uint8_t *l = d.limits.get();
    // In an all-zero area, bits 4 to 7 of the second voltage group come out as having neither
    // limit. Left at zero they would read as real limits of 0.
    EXPECT_EQ(get<uint64_t>(l, kVolt2NoMin), 0xF0u);
    EXPECT_EQ(get<uint64_t>(l, kVolt2NoMax), 0xF0u);
    EXPECT_EQ(get<uint64_t>(l, kVolt2Enabled), 0u);
    EXPECT_EQ(get<uint16_t>(l, kTimeEnabled), 0);

    uint8_t area[4096] = {};
    // In the earlier layout the custom flag sits in byte 0, where the tag goes now, so it has to
    // be saved before the tag is written.
    area[0] = 1;                 // custom flag
    area[584] = 0x05;            // earlier voltage NoMin
    area[776] = 0x03;            // earlier volt2 Enabled
    // Pair 11 is the last one before the earlier flags: 392 + 16 x 11 = 568, and its 16 bytes end
    // at 584. It must keep its value while the flags behind it move.
    put<int64_t>(area, 392 + 16 * 11, 1234);
    // True means the area was converted, false that nothing was done. The later calls expect false
    // for a tagged area and for a null pointer.
    ASSERT_TRUE(EVI2C_Struct::upgradeLimitBlock(area));
    EXPECT_EQ(std::memcmp(area, "I2CV", 4), 0);
    EXPECT_EQ(area[kCustomLimits], 1);
    EXPECT_EQ(area[kVoltNoMin], 0x05);
    EXPECT_EQ(get<int64_t>(area, kVolt + 16 * 11), 1234);
    EXPECT_EQ(get<uint64_t>(area, kVolt2Enabled), 3u);
    uint8_t again[4096];
    // A full copy is taken because the return value alone would not show whether the second call
    // had changed a byte.
    std::memcpy(again, area, sizeof again);
    EXPECT_FALSE(EVI2C_Struct::upgradeLimitBlock(area));
    EXPECT_EQ(std::memcmp(again, area, sizeof again), 0);
    EXPECT_FALSE(EVI2C_Struct::upgradeLimitBlock(nullptr));
}

// A file with nothing but the protocol gives a complete record. The general settings take their
// defaults, yet the limits are all off and fDefault is 0, unlike after SetDefaults.
TEST(EvI2CJson, ProtocolAloneImportsTheDefaults)
{
    bool ok = false;
    const EV_SETTINGS s = imported(R"({"protocol": "I2C"})", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(get<uint64_t>(s.busBlockA, kWorkingVoltage), 3300000u);
    EXPECT_EQ(s.busBlockA[kSpeedMode], 0);
    EXPECT_EQ(get<uint64_t>(s.busBlockA, kSampleRate), 50000000u);
    EXPECT_EQ(get<uint64_t>(s.busBlockA, kBusSpeed), 100000u);
    // The period follows from the default speed: 10^12 ps / 100000 Hz = 10000000 ps.
    EXPECT_EQ(s.general.i64ClockPeriod, 10000000u);
    EXPECT_EQ(s.general.iClockCount, 1200u);
    EXPECT_EQ(s.general.fDefaultClockCount, 1);
    EXPECT_EQ(s.general.iTriggerPosition, -40);
    EXPECT_EQ(s.general.dbVerticalPosition, -3.5);
    EXPECT_EQ(s.iBusType, 0u);
    EXPECT_EQ(s.iLineCount, 2u);
    EXPECT_EQ(s.fDefault, 0);
    EXPECT_EQ(s.limitBlock[kCustomLimits], 0);
    EXPECT_EQ(get<uint16_t>(s.limitBlock, kTimeEnabled), 0);
    // With no items in the file, each of the sixteen time rows is marked as having no minimum, so
    // their zeros are not taken for limits.
    EXPECT_EQ(get<uint16_t>(s.limitBlock, kTimeNoMin), 0xFFFF);
    EXPECT_EQ(s.limitBlock[kVoltEnabled], 0);
    EXPECT_EQ(s.limitBlock[kFreqEnabled], 0);
    EXPECT_EQ(s.lines[1].sSource, 1);
}

// Covers units, repeated names, unknown words, wrong types and address packing. Leaving a key out,
// using an unknown word and using the wrong type have different results.
TEST(EvI2CJson, ItemsWordsAndAddresses)
{
    bool ok = false;
    int32_t error = -1;
    EV_SETTINGS s = imported(
        R"({"protocol": "I2C", "validation": {"general": {"workingVoltage": 5000},
            "specification": {"time": [{"name": "t_LOW", "enable": true, "minimum": 4.7}],
                              "voltage": [{"name": "V_Low", "minimum": 1}, {"name": "V_Low", "minimum": 2}]}},
            "channel": [{"label": "SDA", "source": 3, "probe": "direct-in"}]})",
        &ok, &error);
    ASSERT_TRUE(ok) << error;
    // Time items are in nanoseconds and the record is in picoseconds, so 4.7 becomes 4700 in row
    // 5. The maximum is not in the item, so its no-limit bit is set.
    EXPECT_EQ(get<int64_t>(s.limitBlock, kTime + 16 * 5), 4700);
    EXPECT_EQ(get<uint16_t>(s.limitBlock, kTimeNoMin) >> 5 & 1, 0);
    EXPECT_EQ(get<uint16_t>(s.limitBlock, kTimeNoMax) >> 5 & 1, 1);
    EXPECT_EQ(get<uint16_t>(s.limitBlock, kTimeEnabled), 1 << 5);
    // The file does not set this flag itself; having limit items is enough to turn custom limits
    // on.
    EXPECT_EQ(s.limitBlock[kCustomLimits], 1);
    // The second "V_Low" is the data line's.
    EXPECT_EQ(get<int64_t>(s.limitBlock, kVolt), 1000);
    // Voltage items are in millivolts, so 2 becomes 2000 uV. Offset 32 is slot 2, since each pair
    // takes 16 bytes.
    EXPECT_EQ(get<int64_t>(s.limitBlock, kVolt + 32), 2000);
    EXPECT_EQ(s.lines[1].sSource, 2);
    EXPECT_EQ(s.lines[1].ucProbeAtten, 0);
    // Half of the 5000 mV working voltage, in microvolts. Only a line with a channel item gets
    // this value.
    EXPECT_EQ(s.lines[1].i64Threshold, 2500000);
    EXPECT_EQ(s.lines[0].i64Threshold, 1600000); // no item: the default

    s = imported(R"({"protocol": "I2C", "validation": {"general": {"speedMode": "Ultra Fast"}}})", &ok);
    ASSERT_TRUE(ok);
    // An unknown word is accepted and falls back to mode 0, whereas a number in place of the word
    // fails the import with code 10.
    EXPECT_EQ(s.busBlockA[kSpeedMode], 0);
    imported(R"({"protocol": "I2C", "validation": {"general": {"speedMode": 3}}})", &ok, &error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, 10);

    s = imported(R"({"protocol": "I2C", "trigger": {"address": "50h", "RW": "Read"}})", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(s.busBlockB[kAddressValue], 0xA1);
    EXPECT_EQ(s.busBlockB[kAddressMask], 0xFF);
    s = imported(R"({"protocol": "I2C", "decode": {"addressMode": "10-bit"}, "trigger": {"address": "3FFh", "RW": "Write"}})",
                 &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(s.busBlockB[kAddressBytes], 2);
    // The 10-bit form is 11110, address bits 9 and 8, then read/write: F0h + (3 << 1) + 0 = F6h.
    // The low eight address bits fill the second byte.
    EXPECT_EQ(s.busBlockB[kAddressValue], 0xF6);
    EXPECT_EQ(s.busBlockB[kAddressValue + 1], 0xFF);
    EXPECT_EQ(s.busBlockB[kAddressMask], 0xFF);
    EXPECT_EQ(s.busBlockB[kAddressMask + 1], 0xFF);
    // "ofsMode" as the writer writes it (boolean) and as files may carry it (string).
    s = imported(R"({"protocol": "I2C", "trigger": {"ofsMode": true, "ofsByte": 3}})", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(s.busBlockB[kFlags] & 1, 1);
    EXPECT_EQ(s.busBlockB[kOffsetByte], 3);
    s = imported(R"({"protocol": "I2C", "trigger": {"ofsMode": "true", "dataAck": "2 nack"}})", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(s.busBlockB[kFlags] & 1, 1);
    // The word is matched without regard to case here. The value bit and the care bit are the same
    // one, 0x02, so the acknowledge is both set and compared.
    EXPECT_EQ(s.busBlockB[kDataAckValue], 0x02);
    EXPECT_EQ(s.busBlockB[kDataByteAckCare], 0x02);
    // The number before the pattern picks one of the four data bytes, 0 to 3, so 4 is out of range
    // and fails the import.
    imported(R"({"protocol": "I2C", "trigger": {"dataByte": "4 12h"}})", &ok, &error);
    EXPECT_FALSE(ok);
    EXPECT_NE(error, 0); // a failure never reads as success
}

// Each kind of bad input has its own code, and a failed load must leave the caller's record as it
// was.
TEST(EvJsonFrame, ErrorCodes)
{
    struct Case
    {
        const char *json;
        bool ok;
        int error;
    };
    // Protocol, probe and label words must match exactly, so "i2c" and "X10" fail. A source must
    // be a whole number from 1: 1.0 is refused as a real, and 65537 is refused because cut to 16
    // bits it would pass as 1. The minimum of 1e300 cannot fit a 64-bit limit.
    const Case cases[] = {
        {R"({"protocol": "I2C"})", true, 0},
        {R"({"protocol": "i2c"})", false, 5},
        {R"({"protocol": 0})", false, 5},
        {R"({"reportModified": true})", false, 5},
        {R"({"protocol": "SPMI"})", false, 5},
        {R"({"protocol": "I2C", "channel": [{"label": "SCL", "source": 0, "probe": "x10"}]})", false, 8},
        {R"({"protocol": "I2C", "channel": [{"label": "SCL", "source": 1.0, "probe": "x10"}]})", false, 8},
        {R"({"protocol": "I2C", "channel": [{"label": "SCL", "source": 65537, "probe": "x10"}]})", false, 8},
        {R"({"protocol": "I2C", "channel": [{"label": "SCL", "source": 1, "probe": "x1"}]})", false, 7},
        {R"({"protocol": "I2C", "channel": [{"label": "SCL", "source": 1, "probe": "X10"}]})", false, 7},
        {R"({"protocol": "I2C", "channel": [{"label": "CLK", "source": 1, "probe": "x10"}]})", false, 6},
        {R"({"protocol": "I2C", "validation": {"specification": {"time": [{"name": "t_rCL1"}]}}})", false, 9},
        {R"({"protocol": "I2C", "validation": {"specification": {"time": [{"name": "t_LOW", "minimum": 1e300}]}}})",
         false, 9},
        {R"({"protocol": "I2C", "decode": {"addressMode": 7}})", false, 10},
        {R"({"protocol": "I2C", "trigger": {"RW": 1}})", false, 10},
        {R"({"protocol": "I2C",)", false, 4},
        {"", false, 4},
    };
    for (const Case &c : cases) {
        EV_SETTINGS before;
        // Two unusual values in distant places make the record differ from a fresh one, so a load
        // that resets it before failing is noticed.
        before.iBusType = 7;
        before.busBlockA[500] = 9;
        EV_SETTINGS s = before;
        // Starts at -1, which is no expected code, so a successful load has to write the 0 itself.
        int32_t error = -1;
        RegisterEVI2C();
        EXPECT_EQ(LoadEVSettingsJson(QByteArray(c.json), s, &error), c.ok) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
        if (!c.ok) {
            EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << c.json << ": record changed";
        }
    }
    // "enable": 1 is off, "minimum": "5" is present with 0.
    bool ok = false;
    const EV_SETTINGS s = imported(
        R"({"protocol": "I2C", "validation": {"specification": {"time": [{"name": "t_HIGH", "enable": 1, "minimum": "5"}]}}})",
        &ok);
    ASSERT_TRUE(ok);
    // Only a JSON true switches a row on, so the number 1 leaves it off.
    EXPECT_EQ(get<uint16_t>(s.limitBlock, kTimeEnabled), 0);
    // The key being there is what counts: the no-minimum bit is cleared even though the string
    // gives no number, and the limit is 0.
    EXPECT_EQ(get<uint16_t>(s.limitBlock, kTimeNoMin) >> 6 & 1, 0);
    EXPECT_EQ(get<int64_t>(s.limitBlock, kTime + 16 * 6), 0);
}

// Covers the file functions and the size limits of the text export, which have rules of their own
// beyond those of the JSON content.
TEST(EvJsonFrame, ReportModifiedFilesAndBuffers)
{
    RegisterEVI2C();
    QTemporaryDir dir;
    // The space and the non-ASCII letter check that the path reaches the file system unharmed.
    const QString path = dir.filePath("ev settings ü.json");
    for (const char *flag : {"true", "\"true\"", "1", "false"}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(R"({"protocol": "I2C", "reportModified": )") + flag + "}");
        // Closing writes the buffered text out. Without it the load on the next lines could find
        // an empty file.
        f.close();
        EV_SETTINGS s;
        // Starts as the opposite of the expected result, so a load that does not write the flag
        // fails the check. Only the bare JSON true counts as modified; the string and the number 1
        // do not.
        bool modified = std::strcmp(flag, "true") != 0;
        ASSERT_TRUE(LoadEVSettingsJsonFile(path, s, &modified)) << flag;
        EXPECT_EQ(modified, std::strcmp(flag, "true") == 0) << flag;
    }
    EV_SETTINGS s;
    int32_t error = -1;
    EXPECT_FALSE(LoadEVSettingsJsonFile(dir.filePath("missing.json"), s));
    QFile bad(path);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{ nope");
    bad.close();
    EXPECT_FALSE(LoadEVSettingsJsonFile(path, s, nullptr, &error));
    // Unreadable JSON from a file gives code 3, while the same kind of fault in a text passed
    // directly gives 4.
    EXPECT_EQ(error, 3);

    // Both lines are given as channel items because their import sets the reserved byte and
    // threshold. A record with default lines would not come back equal.
    EV_SETTINGS rec = imported(R"({"protocol": "I2C", "channel": [{"label": "SCL", "source": 1, "probe": "x10"}, {"label": "SDA", "source": 2, "probe": "x10"}]})");
    rec.limitBlock[kCustomLimits] = 1; // every export carries limit items
    ASSERT_TRUE(SaveEVSettingsJsonFile(path, rec, true));
    bool modified = false;
    EV_SETTINGS back;
    ASSERT_TRUE(LoadEVSettingsJsonFile(path, back, &modified));
    EXPECT_TRUE(modified);
    EXPECT_EQ(ownedBytes(back), ownedBytes(rec));

    // Exactly the text's length fits without a NUL; one byte less writes nothing.
    size_t written = 0;
    const QByteArray text = SaveEVSettingsJson(rec, 1 << 20, &written);
    ASSERT_EQ(written, size_t(text.size()));
    JsonEVSettings doc(rec);
    // One byte longer than the text and filled with '#', so the last byte shows whether the save
    // wrote past the size it was given.
    std::vector<char> buffer(text.size() + 1, '#');
    ASSERT_TRUE(doc.saveBuffer(buffer.data(), size_t(text.size()), &written));
    EXPECT_EQ(written, size_t(text.size()));
    EXPECT_EQ(buffer[text.size()], '#');
    // A buffer that is too small fails as a whole and reports 0 bytes written, so a caller cannot
    // mistake a cut-off text for a usable one.
    EXPECT_FALSE(doc.saveBuffer(buffer.data(), size_t(text.size()) - 1, &written));
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(SaveEVSettingsJson(rec, size_t(text.size()) - 1, &written).isEmpty());
    EXPECT_EQ(written, 0u);

    // Exports that cannot be read back are refused: no bus 9, no word for speed mode 4, a line
    // without a channel.
    evtest::expectRefused(rec, {{"bus 9", [](EV_SETTINGS &o) { o.iBusType = 9; }, 5},
                                {"speed mode 4", [](EV_SETTINGS &o) { o.busBlockA[kSpeedMode] = 4; }, 1},
                                {"no channel", [](EV_SETTINGS &o) { o.lines[1].sSource = -1; }, 8}});
    // The save does not create missing folders; it reports failure.
    EXPECT_FALSE(SaveEVSettingsJsonFile(dir.filePath("no/folder/x.json"), rec, false));
}

// Takes each record through export, a look at the JSON by Python, and import. Python's reader is
// independent, so a mistake shared by this program's writer and reader still shows.
TEST(EvI2CJson, ExportReadByPythonAndImportedBack)
{
    // The edit function is for states the JSON text does not set up. It may be null, and the loop
    // checks that before calling it.
    struct Case
    {
        const char *what;
        const char *json; // imported first, so the record is one an import can give
        void (*edit)(EV_SETTINGS &);
    };
    const Case cases[] = {
        // Lines an import gives: the channel items set the reserved byte 0 and the threshold to
        // half the working voltage.
        // Every export carries limit items, so its import sets customLimits.
        {"defaults", R"({"protocol": "I2C", "channel": [{"label": "SCL", "source": 1, "probe": "x10"}, {"label": "SDA", "source": 2, "probe": "x10"}]})",
         [](EV_SETTINGS &s) { s.limitBlock[kCustomLimits] = 1; }},
        {"custom limits, fast mode, 8-bit",
         R"({"protocol": "I2C", "decode": {"addressMode": "8-bit"},
             "validation": {"general": {"workingVoltage": 1800.5, "speedMode": "Fast Mode"}, "advanced": {"clockCount": 4000},
                            "specification": {"frequency": [{"name": "f_SCL", "enable": true, "minimum": 1, "maximum": 400000}],
                                              "time": [{"name": "t_LOW", "enable": true, "minimum": 1.001}]}},
             "trigger": {"address": "A5h", "addrAck": "NACK", "ofsMode": true, "ofsByte": 7,
                         "dataByte": "0 1X0Xb", "dataByte": "3 FFh", "dataAck": "1 ACK", "dataAck": "3 NACK"},
             "channel": [{"label": "SCL", "source": 4, "probe": "direct-in"}, {"label": "SDA", "source": 2, "probe": "x10"}]})",
         nullptr},
        {"10-bit read, every voltage",
         R"({"protocol": "I2C", "decode": {"addressMode": "10-bit"},
             "trigger": {"address": "2X5h", "RW": "Read"}, "channel": [{"label": "SCL", "source": 1, "probe": "x10"}, {"label": "SDA", "source": 2, "probe": "x10"}]})",
         [](EV_SETTINGS &s) {
             // A limit that is off holds 0.
             s.limitBlock[kVoltNoMin] = 0x81;
             // The minimum is off in slots 0 and 7 (0x81) and the maximum in slots 1 and 6 (0x42),
             // so together with the other slots there are items with both limits and items with
             // just one.
             s.limitBlock[kVoltNoMax] = 0x42;
             // The extra -1 and +1 microvolt test the fraction of a millivolt. Slot 3 gets -300001
             // and 1000000 uV, and its minimum must come back from -300.001 mV without loss.
             for (int slot = 0; slot < 8; ++slot)
                 putPair(s.limitBlock, kVolt, slot, (0x81 >> slot & 1) ? 0 : -100000 * slot - 1,
                         (0x42 >> slot & 1) ? 0 : 333333 * slot + 1);
             // 0x3C enables slots 2 to 5 only. The other slots still have limits, which must
             // survive the export although their rows are off.
             s.limitBlock[kVoltEnabled] = 0x3C;
             // Slots 7, 8 and 15 are left out because they get no item in the export. The
             // remaining thirteen have values that are not whole nanoseconds, such as 2002 ps in
             // slot 2.
             for (int slot : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14})
                 putPair(s.limitBlock, kTime, slot, slot * 1001, -slot);
             put<uint16_t>(s.limitBlock, kTimeNoMin, 0x8180);
             // Bits 7, 8 and 15 are set here and in the no-minimum mask, since an import marks
             // rows without an item that way. Bit 0 is extra: slot 0 has a minimum but no maximum.
             put<uint16_t>(s.limitBlock, kTimeNoMax, 0x8181);
             putPair(s.limitBlock, kTime, 0, 0, 0);
             // Enables rows 0 to 5 and 9 to 14. Row 6 is exported with its limits but switched
             // off.
             put<uint16_t>(s.limitBlock, kTimeEnabled, 0x7E3F);
             s.limitBlock[kCustomLimits] = 1;
         }},
    };
    for (const Case &c : cases) {
        bool ok = false;
        int32_t error = -1;
        EV_SETTINGS rec = imported(c.json, &ok, &error);
        ASSERT_TRUE(ok) << c.what << " " << error;
        if (c.edit)
            c.edit(rec);
        const QByteArray text = exported(rec, &ok, &error);
        ASSERT_TRUE(ok) << c.what << " " << error;
        const std::vector<Leaf> leaves = pythonLeaves(text);

        // The comparison includes the order and the type of the members, so a moved key or a
        // boolean written as a string fails.
        EXPECT_EQ(members(leaves, ""), (std::vector<std::string>{"importSchema:str", "reportModified:bool",
                                                                 "protocol:str", "channel:array", "decode:object",
                                                                 "trigger:object", "validation:object"}))
            << c.what;
        EXPECT_EQ(leaf(leaves, "/importSchema")->value, "Electrical Validation");
        EXPECT_EQ(leaf(leaves, "/protocol")->value, "I2C");
        for (int i = 0; i < 2; ++i) {
            const std::string item = "/channel[" + std::to_string(i) + "]";
            EXPECT_EQ(members(leaves, item), (std::vector<std::string>{"label:str", "source:int", "probe:str"}));
            EXPECT_EQ(leaf(leaves, item + "/label")->value, i == 0 ? "SCL" : "SDA");
            // The record counts channels from 0 and the file from 1.
            EXPECT_EQ(leaf(leaves, item + "/source")->value, std::to_string(rec.lines[i].sSource + 1));
            EXPECT_EQ(leaf(leaves, item + "/probe")->value, rec.lines[i].ucProbeKind ? "direct-in" : "x10");
        }
        // The four data bytes repeat one key, and so do the acknowledges. The list keeps the
        // repeats; a plain Python dictionary would keep only the last of each.
        EXPECT_EQ(members(leaves, "/trigger"),
                  (std::vector<std::string>{"address:str", "RW:str", "addrAck:str", "ofsMode:bool", "ofsByte:int",
                                            "dataByte:str", "dataByte:str", "dataByte:str", "dataByte:str",
                                            "dataAck:str", "dataAck:str", "dataAck:str", "dataAck:str"}));
        // The advanced section is written only for a clock count that is not the default, as in
        // the case that imports 4000.
        const bool advanced = rec.general.fDefaultClockCount == 0;
        std::vector<std::string> validation{"general:object"};
        if (advanced)
            validation.push_back("advanced:object");
        validation.push_back("specification:object");
        EXPECT_EQ(members(leaves, "/validation"), validation);
        EXPECT_EQ(members(leaves, "/validation/general"),
                  (std::vector<std::string>{"workingVoltage:float", "speedMode:str"}));
        // The record has microvolts and the file millivolts: 1800500 / 1000 = 1800.5, so the half
        // millivolt has to survive.
        EXPECT_EQ(std::stod(leaf(leaves, "/validation/general/workingVoltage")->value),
                  double(get<uint64_t>(rec.busBlockA, kWorkingVoltage)) / 1000);
        if (advanced) {
            EXPECT_EQ(leaf(leaves, "/validation/advanced/clockCount")->type, "int");
        }
        EXPECT_EQ(members(leaves, "/validation/specification"),
                  (std::vector<std::string>{"frequency:array", "time:array", "voltage:array"}));
        // For an array the leaf's value is its length. Thirteen of the sixteen time rows are
        // written, but all eight voltage slots are.
        EXPECT_EQ(leaf(leaves, "/validation/specification/time")->value, "13");
        EXPECT_EQ(leaf(leaves, "/validation/specification/voltage")->value, "8");
        // Items: name, enable, then the limits that are on; reals for ns and mV, integers for Hz.
        for (const Leaf &l : leaves) {
            if (l.path.find("/specification/frequency[") != std::string::npos &&
                (l.path.find("/minimum") != std::string::npos || l.path.find("/maximum") != std::string::npos)) {
                EXPECT_EQ(l.type, "int") << l.path;
            }
            if ((l.path.find("/specification/time[") != std::string::npos ||
                 l.path.find("/specification/voltage[") != std::string::npos) &&
                (l.path.find("/minimum") != std::string::npos || l.path.find("/maximum") != std::string::npos)) {
                EXPECT_EQ(l.type, "float") << l.path;
            }
        }
        // Names occur twice, so an item is told apart only by how many of the same name came
        // before it. The writer must therefore keep slot order and write a slot even when it is
        // off.
        const char *voltNames[8] = {"V_Low", "V_High", "V_Low", "V_High", "V_Max", "V_Min", "V_Max", "V_Min"};
        for (int slot = 0; slot < 8; ++slot) {
            const std::string item = "/validation/specification/voltage[" + std::to_string(slot) + "]";
            EXPECT_EQ(leaf(leaves, item + "/name")->value, voltNames[slot]);
            // Builds the expected keys from the no-limit bits. In the third case slot 0 has its
            // minimum off, so its item has name, enable and maximum only.
            std::vector<std::string> keys{"name:str", "enable:bool"};
            if (!(rec.limitBlock[kVoltNoMin] >> slot & 1))
                keys.push_back("minimum:float");
            if (!(rec.limitBlock[kVoltNoMax] >> slot & 1))
                keys.push_back("maximum:float");
            EXPECT_EQ(members(leaves, item), keys) << c.what << item;
        }

        EV_SETTINGS back;
        // Fills the target with a value no fresh record has, so a byte the import forgets to write
        // differs from the export instead of matching a default by chance.
        std::memset(static_cast<void *>(&back), 0x5C, sizeof back);
        ASSERT_TRUE(LoadEVSettingsJson(text, back, &error)) << c.what << " " << error << text.constData();
        const QByteArray got = ownedBytes(back), want = ownedBytes(rec);
        int at = 0;
        // Finds the first differing character for the message. Both lengths are checked, as one
        // text may end early. In the hex part two characters stand for one byte.
        while (at < got.size() && at < want.size() && got[at] == want[at])
            ++at;
        EXPECT_EQ(got, want) << c.what << " differ from " << at << ": " << got.mid(at, 40).constData() << " / "
                             << want.mid(at, 40).constData();
    }
}
