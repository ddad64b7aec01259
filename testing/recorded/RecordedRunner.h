#pragma once
// The runner of recorded-capture tables: one GoogleTest case per row, named after its expected
// file. A plug-in's table file defines its table and instantiates the runner over it:
//
//     const RecordedTable &SpiTable() { static const RecordedTable t{...}; return t; }
//     JX_RECORDED_TABLE(Spi, SpiTable());
//
// Each case decodes the row through the test decode host, compares the records with the
// expected file (JX_RECORDED_WRITE=1 rewrites it first) and, where the table has a cross-check
// and the row a sigrok-cli decoder, compares both decoders' events.

#include "testing/recorded/ExpectedRecords.h"
#include "testing/recorded/RecordedTable.h"
#include "testing/RequireOrSkip.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// The one place a case gives up for a missing recording or tool (a failure under CI=true).
#define JX_RECORDED_UNAVAILABLE(why) JX_REQUIRE_OR_SKIP(false, why)

struct RecordedCase {
    const RecordedTable *table;
    size_t row;
};

// The table must outlive the tests (a function-local static).
std::vector<RecordedCase> RecordedCases(const RecordedTable &table);
std::string RecordedCaseName(const ::testing::TestParamInfo<RecordedCase> &info);
void PrintTo(const RecordedCase &c, std::ostream *os);

class RecordedCaptureTest : public ::testing::TestWithParam<RecordedCase>
{
};

#define JX_RECORDED_TABLE(prefix, table) \
    INSTANTIATE_TEST_SUITE_P(prefix, RecordedCaptureTest, ::testing::ValuesIn(RecordedCases(table)), RecordedCaseName)

// The session file of a row, below the recorded captures.
QString RecordedCapturePath(const RecordedRow &row);
// The expected file of a row in its table's folder.
QString RecordedExpectedPath(const RecordedTable &table, const RecordedRow &row);
// True when JX_RECORDED_WRITE asks for the expected files to be rewritten.
bool RecordedWriteRequested();

struct RecordedDecode {
    SigrokSession session;
    LabelledRecords decoded;
};

// Loads the session and the plug-in, applies the row's channels and settings over the defaults,
// decodes, and labels the records through DataConv.
::testing::AssertionResult DecodeRecordedRow(const RecordedTable &table, const RecordedRow &row, RecordedDecode *out);

// Rewrites the expected file first when asked, then compares with it.
::testing::AssertionResult CheckExpectedRecords(const RecordedTable &table, const RecordedRow &row,
                                                const LabelledRecords &decoded);

// Every session file below `folder` (recursively) is the capture of a row, and the table has at
// least `minimumRows` rows.
::testing::AssertionResult RecordedFolderCovered(const RecordedTable &table, const QString &folder, size_t minimumRows);

// Both sides' events alike: same count, same texts, positions within the tolerance; sigrok-cli
// must have given some.
::testing::AssertionResult SameEvents(const CrossComparison &comparison);
