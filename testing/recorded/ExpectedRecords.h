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

#include <vector>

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
