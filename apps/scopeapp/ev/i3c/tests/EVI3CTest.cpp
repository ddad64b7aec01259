// The MIPI I3C bus's EV settings data and JSON sections: defaults at their offsets, the owned
// bytes of the record, the word tables, exports read by Python's json and imported back.
#include "apps/scopeapp/ev/EvSettingsFile.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"
#include "testing/fulldisk/FullDisk.h"
#include "apps/scopeapp/ev/tests/EvBusTestKit.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace i3cev;

namespace {

using evtest::Leaf;
using evtest::members;
using evtest::leaf;
using evtest::pythonLeaves;

// The names of an array's items, in order.
std::vector<std::string> names(const std::vector<Leaf> &leaves, const std::string &array)
{
    std::vector<std::string> out;
    // Keeps the leaves whose path starts with the array's own path and "[" and ends in "/name".
    // The bracket keeps "time" from matching "timeI2C". The length check comes first because
    // size() - 5 is unsigned and would wrap on a shorter path.
    for (const Leaf &l : leaves)
        if (l.path.compare(0, array.size() + 1, array + "[") == 0 && l.path.size() > 5 &&
            l.path.compare(l.path.size() - 5, 5, "/name") == 0)
            out.push_back(l.value);
    return out;
}

// Carries no comma before or after itself, so the texts that include it add their own. JSON counts
// sources from 1 where the record counts from 0: SDA on source 2 is stored as 1.
const char *kChannels = R"("channel": [{"label": "SCL", "source": 1, "probe": "x10"}, {"label": "SDA", "source": 2, "probe": "x10"}])";

// Imports a text on top of start and returns the record even when the import failed, so callers
// must look at ok first. Registering the bus here lets a test run on its own, without another
// having done it.
EV_SETTINGS imported(const std::string &json, bool *ok = nullptr, int32_t *error = nullptr, EV_SETTINGS start = EV_SETTINGS())
{
    RegisterEVI3C();
    EV_SETTINGS s = start;
    const bool r = LoadEVSettingsJson(QByteArray::fromStdString(json), s, error);
    if (ok)
        *ok = r;
    return s;
}

// Turns the bytes and bits that the I3C settings own into readable text for comparing two records.
// Left out are the gaps at 51 to 55 in the limit block and at byte 19 in the bus block, and the
// unowned bits of the flag bytes, since these may differ after an export and import.
QByteArray ownedBytes(const EV_SETTINGS &s)
{
    QByteArray out = evtest::lineFields(s.lines, 2);
    auto bytes = [](const uint8_t *p, int from, int to) {
        return QByteArray(reinterpret_cast<const char *>(p) + from, to - from).toHex() + "|";
    };
    // Byte 947 holds the bus flags in its low three bits; the five above them are masked away. The
    // other flag bytes below are cut down in the same way, to one bit and to two.
    out += bytes(s.limitBlock, 0, 51) + bytes(s.limitBlock, 56, 947) + QByteArray::number(s.limitBlock[947] & 7);
    out += bytes(s.busBlockA, 0, 16) + QByteArray::number(s.busBlockA[16] & 1) + bytes(s.busBlockA, 17, 19) +
           bytes(s.busBlockA, 20, 152);
    out += bytes(s.busBlockB, 0, 3) + QByteArray::number(s.busBlockB[3] & 3);
    out += QByteArray::number(s.general.fDefaultClockCount) + "," + QByteArray::number(s.general.iClockCount);
    return out;
}

// Builds a row mask from ranges that include both ends: {{0, 2}, {5, 5}} gives 0x27. The 1 is
// widened to 64 bits because row numbers go past 31, and a row must lie between 0 and 63.
uint64_t bits(std::initializer_list<std::pair<int, int>> ranges)
{
    uint64_t m = 0;
    for (const auto &r : ranges)
        for (int n = r.first; n <= r.second; ++n)
            m |= uint64_t(1) << n;
    return m;
}

} // namespace

// Pins the default limits to fixed offsets in the record, because other users of EV_SETTINGS read
// the same bytes.
TEST(EvI3CSettings, DefaultsAtTheirOffsets)
{
    EVI3C_Struct d;
    // The constructor alone already sets "any command", before SetDefaults has run.
    EXPECT_EQ(d.pTrigger[kTriggerFlags], 1);
    d.SetDefaults();
    EV_SETTINGS s;
    // Cleared first, so that the 1 expected after the store must have been written by it.
    s.fDefault = 0;
    d.StoreToSettings(s);
    EXPECT_EQ(s.fDefault, 1);
    const uint8_t *l = s.limitBlock;
    // Row 1 is the one frequency row checked by default; its limits follow below.
    EXPECT_EQ(l[kFreqEnabled], 0x02);
    EXPECT_EQ(l[kFreqMinUnlimited], 0);
    EXPECT_EQ(l[kFreqMaxUnlimited], 0);
    EXPECT_EQ(get<uint64_t>(l, 904), bits({{0, 18}, {21, 26}, {28, 32}, {35, 44}}));
    EXPECT_EQ(get<uint64_t>(l, 888), bits({{7, 7}, {19, 20}, {23, 23}, {37, 39}, {45, 46}, {48, 48}}));
    // Written as the complement: the rows named after the tilde have a maximum, the others have
    // none. Row 7 is unlimited on both sides, which is why its pair is expected to be 0 and 0
    // further down.
    EXPECT_EQ(get<uint64_t>(l, 896),
              bits({{0, 51}}) & ~bits({{8, 12}, {15, 15}, {19, 20}, {23, 23}, {34, 34}, {37, 39}, {45, 46}, {48, 48}}));
    EXPECT_EQ(l[kVoltEnabled], 0x03);
    EXPECT_EQ(l[kVoltMinUnlimited] | l[kVoltMaxUnlimited], 0);
    EXPECT_EQ(l[947] & 7, 0);
    // Frequencies are in Hz: 0.01 MHz and 12.9 MHz.
    EXPECT_EQ(get<int64_t>(l, kFreqLimits + 16), 10000);
    EXPECT_EQ(get<int64_t>(l, kFreqLimits + 24), 12900000);
    // Voltages are in microvolts: -10 and 30 percent of 1.8 V.
    EXPECT_EQ(get<int64_t>(l, kVoltLimits), -180000);
    EXPECT_EQ(get<int64_t>(l, kVoltLimits + 8), 540000);
    // Times are in picoseconds, so this is 6.55 ns.
    EXPECT_EQ(get<int64_t>(l, kTimeLimits + 16 * 9), 6550);
    EXPECT_EQ(get<int64_t>(l, kTimeLimits + 16 * 7), 0);
    EXPECT_EQ(get<int64_t>(l, kTimeLimits + 16 * 7 + 8), 0);
    // Row 46 is a count of bytes kept in a time row, so 1024 is the plain number and not
    // picoseconds.
    EXPECT_EQ(get<int64_t>(l, kTimeLimits + 16 * 46 + 8), 1024);
    EXPECT_EQ(get<int64_t>(s.busBlockA, kBusClock), 12500000);
    // Half of the 1.8 V working voltage.
    EXPECT_EQ(s.lines[0].i64Threshold, 900000);
}

// Stores into a record filled with 0xAA and looks for bytes that changed without belonging to the
// I3C data. Then it loads the result into a second object and stores it again, which must change
// nothing.
TEST(EvI3CSettings, StoreAndLoadLeaveOtherBytes)
{
    EVI3C_Struct a;
    a.SetDefaults();
    // Multiplying by 11 makes neighbouring bytes differ, so data stored at a shifted offset would
    // be noticed. The cast wraps values above 255.
    for (int i = 0; i < EVI3C_Struct::kBusSize; ++i)
        a.pBus[i] = uint8_t(i * 11 + 1);
    // All eight bits are set, yet bits 0 and 1 alone may reach the record: 0xAA with both set is
    // 0xAB.
    a.pTrigger[3] = 0xFF;
    EV_SETTINGS s;
    std::memset(s.limitBlock, 0xAA, sizeof s.limitBlock);
    std::memset(s.busBlockA, 0xAA, sizeof s.busBlockA);
    std::memset(s.busBlockB, 0xAA, sizeof s.busBlockB);
    a.StoreToSettings(s);
    for (int i = 948; i < 4096; ++i)
        ASSERT_EQ(s.limitBlock[i], 0xAA) << i;
    // The upper five bits of 0xAA are 0xA8; they share the byte with the three bus flags.
    EXPECT_EQ(s.limitBlock[947] & 0xF8, 0xA8);
    EXPECT_EQ(s.busBlockA[19], 0xAA);
    for (int i = 152; i < 1024; ++i)
        ASSERT_EQ(s.busBlockA[i], 0xAA) << i;
    // Bit 0 comes from the bus block and the other seven stay as they were. Here pBus[16] is 177,
    // an odd number, so the byte becomes 0xAB.
    EXPECT_EQ(s.busBlockA[16], uint8_t((0xAA & ~1) | (a.pBus[16] & 1)));
    for (int i = 4; i < 2048; ++i)
        ASSERT_EQ(s.busBlockB[i], 0xAA) << i;
    EXPECT_EQ(s.busBlockB[3], uint8_t(0xAB));

    EVI3C_Struct b;
    // The store above set fDefault, so it is cleared to see that a load takes over the record's
    // value.
    s.fDefault = 0;
    b.LoadFromSettings(s);
    EXPECT_EQ(b.fSettingsDefault, 0);
    EV_SETTINGS again = s;
    b.StoreToSettings(again);
    // Whole blocks are compared, so the gaps and foreign bits count here as well.
    EXPECT_EQ(std::memcmp(again.limitBlock, s.limitBlock, 4096), 0);
    EXPECT_EQ(std::memcmp(again.busBlockA, s.busBlockA, 1024), 0);
    EXPECT_EQ(std::memcmp(again.busBlockB, s.busBlockB, 2048), 0);
}

// Checks what an import fills in by itself, how words and units become numbers, and which error
// code a bad text gives.
TEST(EvI3CJson, ImportsAndWords)
{
    bool ok = false;
    int32_t error = -1;
    // A text with nothing but the protocol is enough; the remaining settings come from the
    // import's own starting values.
    EV_SETTINGS s = imported(R"({"protocol": "MIPI I3C"})", &ok, &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(s.iBusType, 1u);
    EXPECT_EQ(s.general.i64ClockPeriod, 80000u);
    EXPECT_EQ(s.general.iClockCount, 1500u);
    EXPECT_EQ(s.general.iTriggerPosition, -30);
    EXPECT_EQ(s.lines[1].sSource, 1);
    EXPECT_EQ(s.busBlockB[kTriggerFlags] & 3, 1);
    EXPECT_EQ(s.limitBlock[kBusFlags] & 7, 0);
    // An import starts with no timing check enabled, unlike SetDefaults, which enables a whole set
    // of rows.
    EXPECT_EQ(get<uint64_t>(s.limitBlock, kTimeEnabled), 0u);
    EXPECT_EQ(get<int32_t>(s.busBlockA, kDecoderTag), 4097);

    s = imported(R"({"protocol": "MIPI I3C", "trigger": {"address": "5Xh"}})", &ok);
    ASSERT_TRUE(ok);
    // "5Xh" is value 0x50 and mask 0x70, both moved up by one to leave room for the read/write
    // bit.
    EXPECT_EQ(s.busBlockB[kAddressValue], 0xA0);
    EXPECT_EQ(s.busBlockB[kAddressMask], 0xE0);
    s = imported(R"({"protocol": "MIPI I3C", "trigger": {"commonCommandCode": "Direct DISEC"}})", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(s.busBlockB[kCccCode], 0x81);
    EXPECT_EQ(s.busBlockB[kTriggerFlags] & 3, 2);
    // Command words are matched letter for letter against the word table: "Braodcast DISEC" is
    // found as 01h, while the spelling in the next text is not found. That does not fail the
    // import but leaves the trigger on any command.
    s = imported(R"({"protocol": "MIPI I3C", "trigger": {"commonCommandCode": "Braodcast DISEC"}})", &ok);
    EXPECT_EQ(s.busBlockB[kCccCode], 0x01);
    s = imported(R"({"protocol": "MIPI I3C", "trigger": {"commonCommandCode": "Broadcast DISEC"}})", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(s.busBlockB[kTriggerFlags] & 3, 3); // unknown word: any command
    s = imported(R"({"protocol": "MIPI I3C", "validation": {"general": {"workingVoltage": 3300},
                     "specification": {"time": [{"name": "t_LOW_OD", "enable": true, "minimum": 200},
                                                {"name": "t_LOW", "minimum": 1}],
                                       "timeI2C": [{"name": "t_LOW", "maximum": 2}]}}, )" +
                     std::string(kChannels) + "}",
                 &ok);
    ASSERT_TRUE(ok);
    // The voltage is given in millivolts: 3300 is 3.3 V, and half of it is 1650000 microvolts.
    EXPECT_EQ(s.lines[0].i64Threshold, 1650000);
    // An entry without "enable" sets its limit but leaves the check off, so row 16 is the sole bit
    // here.
    EXPECT_EQ(get<uint64_t>(s.limitBlock, kTimeEnabled), uint64_t(1) << 16);
    EXPECT_EQ(get<int64_t>(s.limitBlock, kTimeLimits + 16 * 16), 200000);
    // The name t_LOW exists in both arrays, so a lookup by name alone would be ambiguous; the
    // array decides the row. Both limits are nanoseconds times 1000.
    EXPECT_EQ(get<int64_t>(s.limitBlock, kTimeLimits + 16 * 31), 1000); // "time" t_LOW is row 31
    EXPECT_EQ(get<int64_t>(s.limitBlock, kTimeLimits + 16 * 2 + 8), 2000); // "timeI2C" t_LOW is row 2
    // Limits given in the text set bit 2, the mark for customised limits.
    EXPECT_EQ(s.limitBlock[kBusFlags] & 4, 4);

    struct Case
    {
        std::string json;
        int error;
    };
    // Builds a text with n equal devices, with a comma before each one but the first.
    auto devices = [](int n) {
        std::string json = R"({"protocol": "MIPI I3C", "decode": {"device": [)";
        for (int i = 0; i < n; ++i)
            json += std::string(i ? ", " : "") + R"({"type": "I2C", "staticAddress": "50h"})";
        return json + "]}}";
    };
    const std::string fifteen = devices(15);
    // Code 10 is a value of the wrong type, here a number or true where a word belongs. Code 9 is
    // a value out of bounds: a row name that is foreign to its array, or fifteen devices where
    // fourteen fit. Code 8 concerns the channels.
    const Case failures[] = {
        {R"({"protocol": "MIPI I3C", "validation": {"general": {"speedMode": 1}}})", 10},
        {R"({"protocol": "MIPI I3C", "validation": {"general": {"busConfiguration": true}}})", 10},
        {R"({"protocol": "MIPI I3C", "trigger": {"commonCommandCode": 129}})", 10},
        {R"({"protocol": "MIPI I3C", "validation": {"specification": {"timeI2C": [{"name": "t_LOW_OD"}]}}})", 9},
        {R"({"protocol": "MIPI I3C", "channel": [{"label": "SDA", "source": 0, "probe": "x10"}]})", 8},
        {fifteen, 9},
    };
    for (const Case &c : failures) {
        imported(c.json, &ok, &error);
        EXPECT_FALSE(ok) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
    const std::string fourteen = devices(14);
    s = imported(fourteen, &ok, &error);
    ASSERT_TRUE(ok) << error << fourteen;
    // Fourteen fill the list to its end. The count is in the top byte, and the last entry has
    // index 13, so its address word is at kDeviceEntries + 108.
    EXPECT_EQ(get<uint32_t>(s.busBlockA, kDeviceWord) >> 24, 14u);
    EXPECT_EQ(get<uint32_t>(s.busBlockA, kDeviceWord) >> 19 & 1, 1u);
    EXPECT_EQ(get<uint32_t>(s.busBlockA, kDeviceEntries + 8 * 13 + 4) >> 16 & 0xFF, 0x50u);
}

// Exports four records, lets Python's json module check names, order and types, and imports the
// text again. The owned bytes must then equal those of the exported record.
TEST(EvI3CJson, ExportsReadByPythonAndImportedBack)
{
    struct Case
    {
        const char *what;
        std::string json;
        void (*edit)(EV_SETTINGS &);
        // The expected item counts depend on the speed mode and the bus type, because an export
        // lists just the rows that apply.
        int frequencyItems, timeItems, timeI2CItems;
    };
    const Case cases[] = {
        {"SDR pure", R"({"protocol": "MIPI I3C", )" + std::string(kChannels) + "}",
         [](EV_SETTINGS &s) { s.limitBlock[kBusFlags] |= 4; }, 1, 25, 0},
        {"HDR-BT pure, t_BT_DBD 1024",
         R"({"protocol": "MIPI I3C", "validation": {"general": {"speedMode": "HDR-BT", "workingVoltage": 1.2},
             "specification": {"time": [{"name": "t_BT_DBD", "enable": true, "maximum": 1.024}]}}, )" +
             std::string(kChannels) + "}",
         nullptr, 1, 27, 0},
        {"HDR-TSL mixed, devices, CCC, clock count",
         R"({"protocol": "MIPI I3C", "decode": {"device": [{"type": "I2C", "staticAddress": "50h"}, {"staticAddress": "7Fh"}]},
             "trigger": {"commonCommandCode": "Braodcast ENTHDR3"},
             "validation": {"general": {"speedMode": "HDR-TSL", "busConfiguration": "Mixed Bus", "i2cMode": "Fast Mode Plus"},
                            "advanced": {"clockCount": 3000},
                            "specification": {"frequency": [{"name": "f_SCL", "enable": true, "minimum": 5, "maximum": 400000}],
                                              "timeI2C": [{"name": "t_SPIKE", "enable": true, "minimum": 0.001, "maximum": 50}],
                                              "voltage": [{"name": "V_High", "enable": true, "minimum": -1.001}]}},
             "channel": [{"label": "SCL", "source": 3, "probe": "direct-in"}, {"label": "SDA", "source": 4, "probe": "x10"}]})",
         nullptr, 2, 30, 16},
        {"address trigger", R"({"protocol": "MIPI I3C", "trigger": {"address": "1X01XX0b"}, )" + std::string(kChannels) + "}",
         [](EV_SETTINGS &s) { s.limitBlock[kBusFlags] |= 4; }, 1, 25, 0},
    };
    for (const Case &c : cases) {
        bool ok = false;
        int32_t error = -1;
        EV_SETTINGS rec = imported(c.json, &ok, &error);
        ASSERT_TRUE(ok) << c.what << " " << error;
        // An export contains the limit arrays, and importing limits sets bit 2 of the bus flags.
        // Records imported without a specification lack that bit, so the edit sets it beforehand;
        // without it the comparison of owned bytes would differ.
        if (c.edit)
            c.edit(rec);
        size_t written = 0;
        const QByteArray text = SaveEVSettingsJson(rec, 1 << 20, &written, &error);
        ASSERT_FALSE(text.isEmpty()) << c.what << " " << error;
        const std::vector<Leaf> leaves = pythonLeaves(text);
        const bool mixed = rec.limitBlock[kBusFlags] & 1;
        std::vector<std::string> root{"importSchema:str", "reportModified:bool", "protocol:str", "channel:array"};
        // The decode section is written when the list has at least one device, and it comes before
        // the trigger, since the member order is compared too.
        if (get<uint32_t>(rec.busBlockA, kDeviceWord) >> 24)
            root.push_back("decode:object");
        root.insert(root.end(), {"trigger:object", "validation:object"});
        EXPECT_EQ(members(leaves, ""), root) << c.what;
        EXPECT_EQ(leaf(leaves, "/protocol")->value, "MIPI I3C");
        std::vector<std::string> general{"workingVoltage:float", "speedMode:str", "busConfiguration:str"};
        // The I2C mode has a meaning on a mixed bus alone and is left out otherwise.
        if (mixed)
            general.push_back("i2cMode:str");
        EXPECT_EQ(members(leaves, "/validation/general"), general) << c.what;
        EXPECT_EQ(members(leaves, "/validation/specification"),
                  (std::vector<std::string>{"frequency:array", "time:array", "timeI2C:array", "voltage:array"}));
        // For an array, the leaf's value is the number of its items.
        EXPECT_EQ(leaf(leaves, "/validation/specification/frequency")->value, std::to_string(c.frequencyItems)) << c.what;
        EXPECT_EQ(leaf(leaves, "/validation/specification/time")->value, std::to_string(c.timeItems)) << c.what;
        EXPECT_EQ(leaf(leaves, "/validation/specification/timeI2C")->value, std::to_string(c.timeI2CItems)) << c.what;
        const std::vector<std::string> time = names(leaves, "/validation/specification/time");
        const std::vector<std::string> freq = names(leaves, "/validation/specification/frequency");
        const uint8_t speed = rec.busBlockA[kSpeedMode];
        auto has = [](const std::vector<std::string> &v, const char *n) {
            return std::find(v.begin(), v.end(), n) != v.end();
        };
        // Speed code 4 is HDR-BT, which replaces f_SCL_PP by f_BT_FREQ and adds its own time rows.
        // Codes 2 and 3 are the modes with t_EDGE and t_CLOCK.
        EXPECT_EQ(has(freq, "f_BT_FREQ"), speed == 4) << c.what;
        EXPECT_EQ(has(freq, "f_SCL_PP"), speed != 4) << c.what;
        EXPECT_EQ(has(time, "t_BT_HO") && has(time, "t_BT_DBD"), speed == 4) << c.what;
        EXPECT_EQ(has(time, "t_EDGE") && has(time, "t_CLOCK"), speed == 2 || speed == 3) << c.what;
        for (const Leaf &l : leaves) {
            const bool limit = l.path.find("/minimum") != std::string::npos || l.path.find("/maximum") != std::string::npos;
            if (limit) {
                // Frequencies are exported as whole numbers, while times and voltages keep a
                // decimal point even when the value is whole.
                EXPECT_EQ(l.type, l.path.find("/frequency[") != std::string::npos ? "int" : "float") << l.path;
            }
        }
        if (speed == 4) {
            // names() returns the items in array order, so the position found here is also the
            // index in the path.
            for (size_t i = 0; i < time.size(); ++i)
                if (time[i] == "t_BT_DBD") {
                    const Leaf *max = leaf(leaves, "/validation/specification/time[" + std::to_string(i) + "]/maximum");
                    ASSERT_NE(max, nullptr);
                    // The byte count goes through the same division by 1000 as the times: 1024 is
                    // written as 1.024.
                    EXPECT_EQ(max->value, "1.024");
                }
        }

        EV_SETTINGS back = imported(std::string(text.constData()), &ok, &error);
        ASSERT_TRUE(ok) << c.what << " " << error;
        const QByteArray got = ownedBytes(back), want = ownedBytes(rec);
        // Finds the first position where the two texts part, so that a failure prints the spot and
        // not just two long strings.
        int at = 0;
        while (at < got.size() && at < want.size() && got[at] == want[at])
            ++at;
        EXPECT_EQ(got, want) << c.what << " differ from " << at << ": " << got.mid(at, 40).constData() << " / "
                             << want.mid(at, 40).constData();
        if (speed == 4) {
            // The count must come back from the decimal 1.024 as exactly 1024.
            EXPECT_EQ(get<int64_t>(back.limitBlock, kTimeLimits + 16 * 46 + 8), 1024);
        }
    }
}

// Covers values that JSON has no word for, and the customised speed, whose clock has to be
// recovered from the clock period of the record being loaded into.
TEST(EvI3CJson, CodesWithoutWordsAndCustomisedSpeed)
{
    bool ok = false;
    int32_t error = -1;
    const EV_SETTINGS base = imported(R"({"protocol": "MIPI I3C", )" + std::string(kChannels) + "}", &ok);
    ASSERT_TRUE(ok);
    // The edits are applied to a record that exports without error, so each refusal is due to its
    // one change. Error 1 is expected for values without a word and 8 for a line without a source.
    evtest::expectRefused(base, {{"CCC 7Fh",
                                  [](EV_SETTINGS &o) {
                                      o.busBlockB[kTriggerFlags] = 2;
                                      o.busBlockB[kCccCode] = 0x7F;
                                  },
                                  1},
                                 {"speed mode 6", [](EV_SETTINGS &o) { o.busBlockA[kSpeedMode] = 6; }, 1},
                                 {"no channel", [](EV_SETTINGS &o) { o.lines[0].sSource = -1; }, 8},
                                 {"probe kind 2", [](EV_SETTINGS &o) { o.lines[1].ucProbeKind = 2; }, 1}});

    // "Customized Speed" comes back as code 5 with the clock of the general block's period.
    size_t written = 0;
    EV_SETTINGS s = base;
    s.busBlockA[kSpeedMode] = 5;
    put<int64_t>(s.busBlockA, kBusClock, 2000000);
    // 500000 ps is the period of the 2 MHz set above, so the two agree and the clock can be
    // rebuilt from it.
    s.general.i64ClockPeriod = 500000;
    const QByteArray text = SaveEVSettingsJson(s, 1 << 20, &written, &error);
    ASSERT_FALSE(text.isEmpty()) << error;
    // The target starts as a copy because the speed is taken from its period; an empty record
    // would have none to offer.
    EV_SETTINGS back = s;
    ASSERT_TRUE(LoadEVSettingsJson(text, back, &error)) << error;
    EXPECT_EQ(back.busBlockA[kSpeedMode], 5);
    EXPECT_EQ(get<int64_t>(back.busBlockA, kBusClock), 2000000);
    EXPECT_EQ(back.general.i64ClockPeriod, 500000u);
    back = s;
    // A period of 0 gives no frequency, so the import must fail with 9. The comparison of the
    // whole record shows that a failed import leaves the target as it was and not half filled.
    back.general.i64ClockPeriod = 0;
    const EV_SETTINGS before = back;
    EXPECT_FALSE(LoadEVSettingsJson(text, back, &error));
    EXPECT_EQ(error, 9);
    EXPECT_EQ(std::memcmp(&back, &before, sizeof back), 0);
    back.general.i64ClockPeriod = 2000000000000ULL; // two seconds: below 1 Hz
    EXPECT_FALSE(LoadEVSettingsJson(text, back, &error));
    EXPECT_EQ(error, 9);
}

// Saves both file kinds once with space available and again on a full disk. The second save has to
// report failure, and the first files must remain byte for byte.
TEST(EvSettingsSaves, FullDiskLeavesTheOldFilesWhole)
{
    jxtest::FullDiskOptions options;
    // No space at all is left for the second save.
    options.room = 0;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [](const std::string &folder) {
            RegisterEVI3C();
            const EV_SETTINGS s = imported(R"({"protocol": "MIPI I3C", )" + std::string(kChannels) + "}");
            SaveEVSettingsJsonFile(QString::fromStdString(folder + "/ev.json"), s, false);
            EvSettingsFile::saveSettingsFile(QString::fromStdString(folder + "/ev.MEV"), s);
        },
        [](const std::string &folder) -> std::string {
            RegisterEVI3C();
            // Uses another speed mode than the first record, so a file that was replaced or partly
            // overwritten would differ from the old one.
            EV_SETTINGS s = imported(R"({"protocol": "MIPI I3C", "validation": {"general": {"speedMode": "HDR-BT"}}, )" +
                                     std::string(kChannels) + "}");
            s.busBlockA[500] = 7;
            // Collects the saves that claimed success; an empty text means that both reported the
            // failure.
            std::string outcome;
            if (SaveEVSettingsJsonFile(QString::fromStdString(folder + "/ev.json"), s, true))
                outcome += "json reported success;";
            if (EvSettingsFile::saveSettingsFile(QString::fromStdString(folder + "/ev.MEV"), s))
                outcome += "mev reported success;";
            return outcome;
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    EXPECT_EQ(run.after, run.before);
    // Two empty folders would also compare equal, so the presence of the files is checked
    // separately. It also keeps at() below from throwing.
    ASSERT_EQ(run.after.count("ev.MEV"), 1u);
    EXPECT_EQ(run.after.at("ev.MEV").size(), 10204u);
    ASSERT_EQ(run.after.count("ev.json"), 1u);
}
