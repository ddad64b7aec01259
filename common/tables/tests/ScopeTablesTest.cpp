// The oscilloscope's start-up tables.
#include "common/tables/ScopeTables.h"

#include <gtest/gtest.h>

namespace {

TEST(ScopeTables, PrefixesAndUnitWords)
{
    const QStringList prefixes = SIPrefixTable();
    ASSERT_EQ(prefixes.size(), 9);
    EXPECT_EQ(prefixes[2], QString(QChar(0x03BC)));
    EXPECT_EQ(prefixes[4], QString());
    EXPECT_EQ(prefixes.join(','), QString::fromUtf8("p,n,\u03bc,m,,k,M,G,T"));
    EXPECT_EQ(SIMicroAlternative(), "u");
    EXPECT_EQ(UnitWords().mid(0, 4), (QStringList{"bps", "u", "S", "S/s"}));
    EXPECT_EQ(UnitWords().size(), 13);
}

TEST(ScopeTables, PaletteAndEvBuses)
{
    EXPECT_EQ(ColourPalette(51), QColor(255, 116, 29));
    EXPECT_EQ(ColourPalette(42), QColor(255, 255, 251));
    EXPECT_EQ(ColourPalette(52), QColor(204, 204, 204));
    EXPECT_EQ(ColourPalette(55), QColor(128, 128, 128));
    EXPECT_FALSE(ColourPalette(-1).isValid());
    const char *names[] = {"I2C", "MIPI I3C", "SPI", "UART(RS232)", "I2S", "MIPI RFFE", "PDM", "MIPI SPMI", "SMBus"};
    for (int kind = 0; kind < 9; ++kind)
        EXPECT_EQ(EVBusName(kind), QString(names[kind])) << kind;
    EXPECT_EQ(EVBusName(9), QString());
    EXPECT_EQ(EVBusTable()[8].sampleRate, 1000000000u);
    EXPECT_EQ(EVBusTable()[2].triggerPosition, -30);
}

} // namespace
