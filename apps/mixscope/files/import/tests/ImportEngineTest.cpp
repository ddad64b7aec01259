// The engine's shared operations: labels, appending samples, reading cells.
#include "apps/mixscope/files/import/tests/ImportFixture.h"

#include "core/settings/EnvProperties.h"

using namespace importtest;

// Radix 0 is binary, 1 hexadecimal and 2 decimal; 7 reads as decimal too. Leading blanks are
// skipped and parsing stops at the first character that is no digit, so "101," gives 4 + 1 = 5.
// Empty text gives 0.
TEST(ImportEngineCells, ParseInEachRadix)
{
    const struct {
        const char *text;
        int radix;
        uint32_t value;
    } cases[] = {
        {"101,", 0, 5},
        {"1F\t", 1, 31},
        {"8000000\t", 1, 0x8000000},
        {"", 1, 0},
        {"-5", 2, uint32_t(-5)},
        {"123456789AB", 1, 0x456789AB}, // digits beyond eight fall off the top
        {"  42x", 7, 42},
        {"99999999999", 2, 0x7FFFFFFF},  // saturates as strtol's 32-bit value
    };
    for (const auto &c : cases)
        EXPECT_EQ(ImportEngine::parseCellValue(c.text, c.radix), c.value) << c.text << " radix " << c.radix;
}

TEST(ImportEngineSamples, FirstStampIsTheDeltaAndStillTimesAreDropped)
{
    ImportEngine engine;
    engine.appendSample(7, 0x1);
    // A step of 0 would put a second entry at time 7, so the sample is dropped although its word
    // differs. The next step counts on from 7, giving 7 + 3 = 10.
    engine.appendSample(0, 0x2);
    engine.appendSample(3, 0x3);
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{7, 0x1}, {10, 0x3}}));
    EXPECT_EQ(engine.runningTime, 10u);
    EXPECT_EQ(engine.lists.m_i64LastTimeStamp, 10);
    // entriesOf() copies eight bytes for each sample, which relies on this width.
    EXPECT_EQ(engine.lists.m_u16SampleBytes, 8);
}

TEST(ImportEngineLabels, NamesTypesColoursAndChannels)
{
    ImportEngine engine;
    // One name is longer than the 31 bytes a label keeps and the next fits exactly, so both sides
    // of the cut are tested.
    engine.addChannelLabel(QString(40, QLatin1Char('a')), 1, 0);
    engine.addChannelLabel(QString(31, QLatin1Char('b')), 1, 1);
    engine.addChannelLabel(QStringLiteral("BUS"), 8, 13);
    // One channel wide like the first two labels, but the channel number 8192 makes it a scope
    // label instead of a signal.
    engine.addChannelLabel(QStringLiteral("S"), 1, 8192);
    engine.addAnalogLabel(QStringLiteral("CH1DSO"), 2, 4096, 500000);
    ASSERT_EQ(engine.labelCount, 5);
    EXPECT_EQ(QByteArray(engine.labels[0].szName), QByteArray(31, 'a'));
    EXPECT_EQ(QByteArray(engine.labels[1].szName), QByteArray(31, 'b'));
    const CHINFO &bus = engine.labels[2];
    EXPECT_EQ(bus.iType, kLabelGroup);
    EXPECT_EQ(bus.uiColor, 2u);
    ASSERT_EQ(bus.iChCount, 8);
    EXPECT_EQ(bus.Channel(0), 13);
    // A group's channels run upward from the first: 13 + 7 = 20.
    EXPECT_EQ(bus.Channel(7), 20);
    // Read from the settings, so the test holds whatever height is set there.
    EXPECT_EQ(bus.iHeight, EnvSettingValue(0).toInt());
    EXPECT_EQ(engine.labels[0].iType, kLabelSignal);
    EXPECT_EQ(engine.labels[3].iType, kLabelScope);
    const CHINFO &analog = engine.labels[4];
    EXPECT_EQ(analog.iType, kLabelExtScope);
    ASSERT_EQ(analog.iChCount, 2);
    // An analog label lists its channels from the highest down, the reverse of a group.
    EXPECT_EQ(analog.Channel(0), 4097);
    EXPECT_EQ(analog.Channel(1), 4096);
    EXPECT_EQ(analog.uiColor, 5u);
    EXPECT_EQ(analog.i64VoltDiv, 500000);
}

TEST(ImportEngineLabels, TableEndsAtItsSize)
{
    ImportEngine engine;
    // Five more than the table holds; the extra calls must leave the count alone. i % 64 keeps the
    // channel numbers within 0 to 63.
    for (int i = 0; i < ImportEngine::kMaxLabels + 5; ++i)
        engine.addChannelLabel(QStringLiteral("L"), 1, i % 64);
    EXPECT_EQ(engine.labelCount, ImportEngine::kMaxLabels);
}
