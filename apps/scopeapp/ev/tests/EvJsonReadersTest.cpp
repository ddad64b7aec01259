// The JSON value readers every bus section uses, and the contract of the settings data base:
// pages, general block, limit conversions.
#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

namespace {

// Runs the JSON readers and the general settings block of VirtualEVStruct through a subclass whose
// overrides do nothing, so just the base class is at work. The reader tests are tables: each row
// parses a small JSON text, presets the outputs with values the reader would not give, calls it
// and compares the result, iLastError and the outputs. A preset that survives shows how far a
// failing reader got before it stopped. The remaining tests cover repeated keys, the scaling of
// limits and the page flags.
class Plain : public VirtualEVStruct
{
public:
    void SetDefaults() override {}
    void StoreToSettings(EV_SETTINGS &) override {}
    void LoadFromSettings(const EV_SETTINGS &) override {}
    bool readJson(const rapidjson::Value &) override { return true; }
    bool writeJson(rapidjson::Document &) override { return true; }
};

const EVWord kLabels[] = {{"SCL", 0}, {"SDA", 1}};
// The values differ from the positions in the array, so a reader that returned the index of the
// match in place of its value would be caught.
const EVWord kNames[] = {{"t_LOW", 5}, {"t_HIGH", 6}};
const EVWord kModes[] = {{"Standard Mode", 0}, {"Fast Mode", 1}};

rapidjson::Document parse(const char *text)
{
    rapidjson::Document d;
    d.Parse(text);
    // An ASSERT needs a function returning void, so a bad text is only recorded here and the
    // document is returned all the same.
    EXPECT_FALSE(d.HasParseError()) << text;
    return d;
}

} // namespace

TEST(EvJsonReaders, ChannelItems)
{
    struct Case
    {
        const char *item;
        bool ok;
        int error;
        int line;
        int source;
        int kind;
    };
    // JSON counts sources from 1 and the output from 0, so 4 gives 3. The label is read first,
    // then the probe, then the source: a wrong source (error 8) leaves line and kind set, an
    // unknown probe word (7) leaves just the line, and a missing or mistyped label or probe gives
    // 6. The highest source taken is 32768, stored as 32767, the top of int16_t; 1.0 is refused
    // because it is not written as an integer.
    const Case cases[] = {
        {R"({"label": "SDA", "source": 1, "probe": "x10"})", true, 0, 1, 0, 0},
        {R"({"label": "SCL", "source": 4, "probe": "direct-in"})", true, 0, 0, 3, 1},
        {R"({"label": "SCL", "source": 0, "probe": "x10"})", false, 8, 0, -7, 0},
        {R"({"label": "SCL", "source": 1.0, "probe": "x10"})", false, 8, 0, -7, 0},
        {R"({"label": "SCL", "source": 65537, "probe": "x10"})", false, 8, 0, -7, 0},
        {R"({"label": "SCL", "source": 32768, "probe": "x10"})", true, 0, 0, 32767, 0},
        {R"({"label": "SCL", "source": 4294967297, "probe": "x10"})", true, 0, 0, 0, 0}, // low 32 bits: 1
        {R"({"label": "SCL", "source": -1, "probe": "x10"})", false, 8, 0, -7, 0},
        {R"({"label": "SCL", "probe": "x10"})", false, 8, 0, -7, 0},
        {R"({"label": "SCL", "source": 1, "probe": "x1"})", false, 7, 0, -7, -7},
        {R"({"label": "SCL", "source": 1, "probe": "X10"})", false, 7, 0, -7, -7},
        {R"({"label": "SCL", "source": 1})", false, 6, 0, -7, -7},
        {R"({"label": "SCL", "source": 1, "probe": 10})", false, 6, 0, -7, -7},
        {R"({"label": "scl", "source": 1, "probe": "x10"})", false, 6, -7, -7, -7},
        {R"({"source": 1, "probe": "x10"})", false, 6, -7, -7, -7},
        {R"(["SCL"])", false, 6, -7, -7, -7},
    };
    for (const Case &c : cases) {
        Plain p;
        // A leftover error code must not outlive a successful read, so success has to bring this
        // to 0.
        p.iLastError = 99;
        const rapidjson::Document d = parse(c.item);
        int line = -7;
        int16_t source = -7;
        // -7 wraps to 249 in an unsigned byte, so the expected kind goes through the same cast
        // before it is compared.
        uint8_t kind = uint8_t(-7);
        EXPECT_EQ(p.readChannel(d, kLabels, line, source, kind), c.ok) << c.item;
        EXPECT_EQ(p.iLastError, c.error) << c.item;
        EXPECT_EQ(line, c.line) << c.item;
        EXPECT_EQ(source, c.source) << c.item;
        EXPECT_EQ(kind, uint8_t(c.kind)) << c.item;
    }
}

TEST(EvJsonReaders, SpecificationItems)
{
    struct Case
    {
        const char *item;
        bool ok;
        int error;
        int index;
        bool enable, minAbsent, maxAbsent;
        double minimum, maximum;
    };
    // Only an unknown or missing name fails, and then no output is touched. A missing enable, or
    // one that is not a boolean such as 1, reads as false. The absent flags say whether the member
    // is there at all: the text "5" as minimum counts as present, yet its value is 0.0.
    const Case cases[] = {
        {R"({"name": "t_LOW", "enable": true, "minimum": 4.7})", true, 0, 5, true, false, true, 4.7, 0.0},
        {R"({"name": "t_HIGH", "enable": 1, "minimum": "5", "maximum": 7})", true, 0, 6, false, false, false, 0.0, 7.0},
        {R"({"name": "t_HIGH", "enable": false, "maximum": 18446744073709551615})", true, 0, 6, false, true, false, 0.0,
         18446744073709551615.0},
        {R"({"name": "t_HIGH", "minimum": -3})", true, 0, 6, false, false, true, -3.0, 0.0},
        {R"({"name": "t_high", "enable": true})", false, 9, -1, true, true, true, 9.0, 9.0},
        {R"({"name": 5})", false, 9, -1, true, true, true, 9.0, 9.0},
        {R"({"enable": true})", false, 9, -1, true, true, true, 9.0, 9.0},
    };
    for (const Case &c : cases) {
        Plain p;
        const rapidjson::Document d = parse(c.item);
        int index = -1;
        // The flags start as true and the limits as 9.0, so the false and 0.0 expected for missing
        // members prove that the reader writes them.
        bool enable = true, minAbsent = true, maxAbsent = true;
        double minimum = 9.0, maximum = 9.0;
        EXPECT_EQ(p.readSpecItem(d, kNames, index, enable, minAbsent, maxAbsent, minimum, maximum), c.ok) << c.item;
        EXPECT_EQ(p.iLastError, c.error) << c.item;
        EXPECT_EQ(index, c.index) << c.item;
        EXPECT_EQ(enable, c.enable) << c.item;
        EXPECT_EQ(minAbsent, c.minAbsent) << c.item;
        EXPECT_EQ(maxAbsent, c.maxAbsent) << c.item;
        EXPECT_EQ(minimum, c.minimum) << c.item;
        EXPECT_EQ(maximum, c.maximum) << c.item;
    }
}

TEST(EvJsonReaders, EnumeratedWords)
{
    struct Case
    {
        const char *value; // the "v" member; null = absent
        bool required;
        bool ok;
        int error;
        int out;
    };
    // A missing member or an unknown word is accepted when the value is optional, and the old 42
    // stays. When it is required, both give error 10. A value that is not text fails either way,
    // and words must match in letter case.
    const Case cases[] = {
        {nullptr, false, true, 0, 42},
        {nullptr, true, false, 10, 42},
        {R"("Fast Mode")", false, true, 0, 1},
        {R"("Fast Mode")", true, true, 0, 1},
        {R"("fast mode")", false, true, 0, 42},
        {R"("fast mode")", true, false, 10, 42},
        {"10", false, false, 10, 42},
        {"true", false, false, 10, 42},
        {"{}", true, false, 10, 42},
    };
    for (const Case &c : cases) {
        // Without a value the object is empty, so the member lookup returns null and the readers
        // are called with that null.
        const std::string text = c.value ? std::string("{\"v\": ") + c.value + "}" : "{}";
        const rapidjson::Document d = parse(text.c_str());
        const rapidjson::Value *v = EVJsonMember(d, "v");
        Plain p;
        uint8_t b = 42;
        int32_t i = 42;
        int64_t w = 42;
        // Set again before each of the three readers, so that none of them passes on the error
        // code left by the one before.
        p.iLastError = 99;
        EXPECT_EQ(p.readEnumByte(v, kModes, b, c.required), c.ok) << text;
        EXPECT_EQ(p.iLastError, c.error);
        p.iLastError = 99;
        EXPECT_EQ(p.readEnumInt(v, kModes, i, c.required), c.ok) << text;
        EXPECT_EQ(p.iLastError, c.error);
        p.iLastError = 99;
        EXPECT_EQ(p.readEnumWide(v, kModes, w, c.required), c.ok) << text;
        EXPECT_EQ(p.iLastError, c.error);
        EXPECT_EQ(b, c.out);
        EXPECT_EQ(i, c.out);
        EXPECT_EQ(w, c.out);
    }
}

TEST(EvJsonReaders, FirstOfRepeatedKeys)
{
    // The parser keeps both members of the same name, so the lookup decides, and it has to take
    // the first.
    const rapidjson::Document d = parse(R"({"dataByte": "0 1", "dataByte": "1 0"})");
    ASSERT_NE(EVJsonMember(d, "dataByte"), nullptr);
    EXPECT_STREQ(EVJsonMember(d, "dataByte")->GetString(), "0 1");
    EXPECT_EQ(EVJsonMember(d, "none"), nullptr);
}

TEST(EvJsonReaders, LimitsReadBackAsWritten)
{
    int64_t out = 0;
    ASSERT_TRUE(EVJsonLimitToBase(1.001, 1000, out));
    EXPECT_EQ(out, 1001); // truncation would give 1000
    ASSERT_TRUE(EVJsonLimitToBase(-0.3, 1000, out));
    EXPECT_EQ(out, -300);
    // 1e17 x 1000 is 1e20, beyond the roughly 9.2e18 an int64_t can hold, so the conversion must
    // refuse it and not overflow.
    EXPECT_FALSE(EVJsonLimitToBase(1e17, 1000, out));
    EXPECT_FALSE(EVJsonLimitToBase(-1e17, 1000, out));
    // Every value of three decimals the writer gives comes back.
    for (int64_t ps = -2000000; ps <= 2000000; ps += 997) {
        ASSERT_TRUE(EVJsonLimitToBase(EVJsonLimitFromBase(ps, 1000), 1000, out));
        ASSERT_EQ(out, ps);
    }
}

TEST(EvSettingsData, PagesAndGeneralBlock)
{
    Plain p;
    p.setPages(true, true, false, true); // as UART
    // One bit for each page in argument order: 1 + 2 + 8 is 0x0B, with the third bit clear for the
    // trigger page.
    EXPECT_EQ(p.ucPageFlags, 0x0B);
    EXPECT_TRUE(p.hasPage(kEVPageGeneral));
    EXPECT_TRUE(p.hasPage(kEVPageDecode));
    EXPECT_TRUE(p.hasPage(kEVPageValidation));
    EXPECT_FALSE(p.hasPage(kEVPageTrigger));
    // Numbers outside the four pages must answer false, including a negative one, which could not
    // be used as a shift.
    EXPECT_FALSE(p.hasPage(4));
    EXPECT_FALSE(p.hasPage(-1));

    // This field belongs to neither the defaults nor the copying. The 77 has to survive
    // SetGeneralDefaults and LoadGeneral, and StoreGeneral must leave the target's own 123 alone.
    p.general.i64ReservedA = 77;
    p.SetGeneralDefaults(1200, 500000000, 3, 7, -40);
    EXPECT_EQ(p.general.fDefaultClockCount, 1);
    // The one count passed in fills both the current and the default clock count.
    EXPECT_EQ(p.general.iClockCount, 1200u);
    EXPECT_EQ(p.general.iDefaultClockCount, 1200u);
    EXPECT_EQ(p.general.i64ClockPeriod, 0u);
    EXPECT_EQ(p.general.i64ReservedB, 1000000u);
    EXPECT_EQ(p.general.iTriggerPosition, -40);
    EXPECT_EQ(p.general.i64ReservedA, 77u);

    EV_SETTINGS_GENERAL g;
    g.i64ReservedA = 5;
    g.iClockCount = 9;
    p.LoadGeneral(g);
    EXPECT_EQ(p.general.iClockCount, 9u);
    EXPECT_EQ(p.general.i64ReservedA, 77u);
    EV_SETTINGS_GENERAL out;
    out.i64ReservedA = 123;
    p.StoreGeneral(out);
    EXPECT_EQ(out.iClockCount, 9u);
    EXPECT_EQ(out.i64ReservedA, 123u);
}
