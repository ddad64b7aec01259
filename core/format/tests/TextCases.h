#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>

// One row of a table of formatter calls: the text the call gave, the text expected, and the call
// itself as written, so that a failing row names itself.
struct TextCase
{
    QString actual;
    const char *expected;
    const char *call;
};

#define TEXT_CASE(call, expected) TextCase{(call), (expected), #call}

inline void ExpectTextCases(std::initializer_list<TextCase> cases)
{
    for (const TextCase &row : cases)
        EXPECT_EQ(row.actual.toStdString(), row.expected) << row.call;
}
