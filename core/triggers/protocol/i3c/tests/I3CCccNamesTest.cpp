// The CCC list of the I3C condition editor against the one a Python script writes from the
// command codes (code, name, direction) and the reserved ranges, row for row.
#include "core/triggers/protocol/i3c/I3CCccNames.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

using namespace jx::triggers::i3c;

TEST(I3CCccNames, The257RowsAreTheCommandCodesInOrder)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(QStringLiteral("core/triggers/protocol/i3c/tests/ccc_names.py"));
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    QStringList expected = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    ASSERT_EQ(expected.takeLast(), QString());
    const QStringList &rows = I3CCccNames();
    ASSERT_EQ(rows.size(), kCccRowCount);
    ASSERT_EQ(expected.size(), kCccRowCount);
    for (int row = 0; row < kCccRowCount; ++row)
        EXPECT_EQ(rows[row].toStdString(), expected[row].toStdString()) << row;
    EXPECT_EQ(rows[CccRow(0x07)], QStringLiteral("07h ENTDAA(Broadcast)"));
    EXPECT_EQ(rows[0].size(), kCccPaddedWidth);
    EXPECT_EQ(rows[CccRow(0x0D)].size(), kCccPaddedWidth);
    EXPECT_EQ(CccOfRow(0), -1);
    EXPECT_EQ(CccOfRow(256), 0xFF);
}
