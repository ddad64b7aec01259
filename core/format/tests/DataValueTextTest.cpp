/*
 * Checks the texts of data values, hex numbers and channel numbers in two ways. Hand-written rows
 * cover the radix kinds, bit widths and edge values, while the ASCII names of bytes 0-127 are
 * compared with a list printed by a Python process.
 */
#include "core/format/DataValueFormat.h"

#include "TextCases.h"

#include "testing/python/RunPython.h"

#include <QStringList>

TEST(DataValueText, RadixKindsHexAndChannelNames)
{
    // The arguments are the Gray flag, the value, the radix kind and the width in bits. With the
    // flag set, 6 (0110) becomes 6 ^ 3 = 5, hence "0101". Kind 4 looks at the low byte, so 0x141
    // gives 'A', and a kind outside 0-4 gives an empty text. A width is rounded up to whole hex
    // digits: 5 bits show two digits, "34", not the value masked to 5 bits.
    ExpectTextCases({
        TEXT_CASE(FormatDataValue(false, 0x41, 4, 8), "'A'"),
        TEXT_CASE(FormatDataValue(false, 0x0A, 4, 8), "<LF>"),
        TEXT_CASE(FormatDataValue(false, 0x8F, 4, 8), "<8fh>"),
        TEXT_CASE(FormatDataValue(false, 0x8F, 4, 12), "<08fh>"),
        TEXT_CASE(FormatDataValue(false, 0x141, 4, 16), "'A'"),
        TEXT_CASE(FormatDataValue(false, 5, 3, 4), "0101"),
        TEXT_CASE(FormatDataValue(true, 6, 3, 4), "0101"),
        TEXT_CASE(FormatDataValue(false, 0xAB, 0, 12), "0AB"),
        TEXT_CASE(FormatDataValue(false, 8, 2, 16), "10"),
        TEXT_CASE(FormatDataValue(false, ~0ull, 1, 64), "18446744073709551615"),
        TEXT_CASE(FormatDataValue(false, ~0ull, 0, 64), "FFFFFFFFFFFFFFFF"),
        // The Gray conversion shifts the value unsigned: the top bit does not spread.
        TEXT_CASE(FormatDataValue(true, 0x8000000000000000ull, 0, 64), "C000000000000000"),
        TEXT_CASE(FormatDataValue(false, 0x41, 5, 8), ""),
        TEXT_CASE(FormatDataValue(false, 0x41, -1, 8), ""),
        TEXT_CASE(HexText(0x1F, 8), "1F"),
        TEXT_CASE(HexTextH(0x1F, 8), "1Fh"),
        TEXT_CASE(HexText(0x1234, 8), "34"),
        TEXT_CASE(HexText(0x1234, 5), "34"),
        TEXT_CASE(HexText(0x123456789ABCDEF0ull, 64), "123456789ABCDEF0"),
        TEXT_CASE(HexText(0x123456789ABCDEF0ull, 60), "23456789ABCDEF0"),
        TEXT_CASE(ChannelNumberText(5), "5"),
        TEXT_CASE(ChannelNumberText(4096), "EXT DSO CH1"),
        TEXT_CASE(ChannelNumberText(8191), "EXT DSO CH4096"),
        TEXT_CASE(ChannelNumberText(8192), "DSO CH0"),
        TEXT_CASE(ChannelNumberTextFrom1(8192), "DSO CH1"),
        TEXT_CASE(ChannelNumberTextFrom1(4096), "EXT DSO CH1"),
    });
}

// Every byte 0-127 against names built by Python from its own table of ASCII control names.
TEST(DataValueText, AsciiNamesMatchAnIndependentTable)
{
    const jxtest::PythonRun python =
        jxtest::RunPython({QStringLiteral("-c"),
                           QStringLiteral("import curses.ascii as a\n"
                                          "for b in range(128):\n"
                                          "    print('<%s>' % a.controlnames[b] if b < 32 else\n"
                                          "          '<Space>' if b == 32 else '<DEL>' if b == 127 else\n"
                                          "          \"'%c'\" % b)\n")});
    ASSERT_TRUE(python.ok()) << python;
    // The output ends with a newline; skipping empty parts drops the piece after it, which would
    // otherwise make 129 entries.
    const QStringList expected = QString::fromLatin1(python.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Fatal on purpose: the loop below indexes expected up to 127.
    ASSERT_EQ(expected.size(), 128);
    for (int byte = 0; byte < 128; ++byte)
        EXPECT_EQ(FormatDataValue(false, static_cast<uint64_t>(byte), 4, 8), expected[byte]) << byte;
}
