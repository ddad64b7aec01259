/*
 * Checks the parsing of numbers with K, M or G prefixes, of bit quantities, and the search for a
 * character out of a set. Each test runs over its own table and prints the failing row's input.
 */
#include "common/text/ValueParse.h"

#include <gtest/gtest.h>

TEST(ValueParse, NumbersWithPrefixes)
{
    const struct
    {
        const char *text;
        double expected;
    } cases[] = {
        {"10k", 10000},
        {"2.5M", 2500000},
        {"3m", 3000000}, // upper-cased first: m is mega
        {"abc", 0},
        {"", 0},
        {" \t12.5 kHz", 12500},
        {"+4G", 4e9},
        {"-1.5e2", -150},
        {"7 units", 7}, // no K, M or G
    };
    for (const auto &row : cases)
        EXPECT_DOUBLE_EQ(ParseValueWithPrefix(QString::fromLatin1(row.text)), row.expected) << row.text;
}

TEST(ValueParse, BitQuantities)
{
    // The case of the last letter matters: "b" counts bits and "B" bytes, so "2KB" is 2 * 1000 * 8
    // = 16000. The number is truncated before scaling, which makes "1.5Mb" 1000000. Without both a
    // prefix and a b or B the result is 0, the same as for a real zero. Results beyond 64 bits
    // saturate.
    const struct
    {
        const char *text;
        int64_t expected;
    } cases[] = {
        {"2Kb", 2000},
        {"2KB", 16000},
        {"1.5Mb", 1000000},
        {"100b", 0},
        {"5K", 0},
        {"8B", 0},
        {"2kb", 2000},
        {"3GB", 24000000000},
        {"", 0},
        {"1e30GB", INT64_MAX},
        {"-1e30Gb", INT64_MIN},
    };
    for (const auto &row : cases)
        EXPECT_EQ(ParseBitQuantity(QString::fromLatin1(row.text)), row.expected) << row.text;
}

TEST(ValueParse, FindAnyChar)
{
    // The result is an index into the whole text, not relative to start: from 2, "1291" gives 2
    // for the 9, where a search from 0 would stop at the 2 at index 1.
    const struct
    {
        const char *text;
        const char *set;
        int start;
        int expected;
    } cases[] = {
        {"10a9", "23456789", 0, 3},
        {"1291", "23456789", 2, 2},
        {"1010", "23456789", 0, -1},
        {"1291", "23456789", 4, -1},   // start at the end
        {"1291", "23456789", 100, -1}, // start past the end
        {"1291", "", 0, -1},           // empty set
        {"", "1", 0, -1},
        {"1291", "9", -5, 2},          // a negative start searches from the beginning
    };
    for (const auto &row : cases)
        EXPECT_EQ(FindAnyChar(QString::fromLatin1(row.text), row.set, row.start), row.expected)
            << row.text << " / " << row.set << " / " << row.start;
}
