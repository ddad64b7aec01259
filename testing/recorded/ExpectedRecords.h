#pragma once
// The expected-records file of a recorded-capture case: plain text, "#" lines first, then one
// record a line: position and code in hex, then the label DataConv gives (records of one
// position share a label, written on the group's first line). Only position and code are
// compared; the label is there for the reviewer.

#include "testing/decodehost/PluginHostFixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

// Failures list this many differing records (or events) at the most.
constexpr size_t kRecordedListedDifferences = 8;

// The first indices where two lists of these lengths differ: past the end of either, or where
// same(i) is false.
template <class Same>
std::vector<size_t> FirstDifferences(size_t a, size_t b, Same same)
{
    std::vector<size_t> out;
    for (size_t i = 0; i < std::max(a, b) && out.size() < kRecordedListedDifferences; ++i)
        if (i >= a || i >= b || !same(i))
            out.push_back(i);
    return out;
}

struct LabelledRecords {
    std::vector<Record> records; // (code, position)
    std::vector<QString> labels; // one per record, may be empty
};

struct ExpectedRecords {
    bool ok = false;
    QString error;               // why the file could not be read, with the line
    LabelledRecords records;
};

// "00001a2b 00000001 label"; a negative position keeps its sign ("-00000001").
QString ExpectedRecordLine(const Record &record, const QString &label);

// The whole file: the header lines (each written after "# ") and the records.
QByteArray FormatExpectedRecords(const QStringList &header, const LabelledRecords &records);

// Writes through a sibling file renamed into place; false with the reason in error.
bool WriteExpectedRecords(const QString &path, const QByteArray &text, QString *error);

ExpectedRecords ReadExpectedRecords(const QString &path);

// Success when the decoded records are the expected ones; else a message naming both counts and
// listing the first differing records (index, expected line, decoded line).
::testing::AssertionResult SameRecords(const ExpectedRecords &expected, const LabelledRecords &decoded,
                                       const QString &expectedPath);
