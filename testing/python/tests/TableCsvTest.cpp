// The table comparison itself: a dump that matches passes, and a slipped cell, a missing row, a
// missing table or an extra one are each reported.
#include "testing/python/TableCsv.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QStringList kHeader = {"pos", "symbol", "flag"};
const std::vector<QStringList> kRows = {{"0", "t<sub>HD,STA</sub>", "1"}, {"1", "say \"X\"", "0"}};

TEST(TableCsv, TheComparisonReportsEveryKindOfDifference)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The expected files as a test keeps them below the source folder: here below a temporary
    // folder given as a path relative to the source folder.
    const QString expected = root.filePath("expected");
    const QString dump = root.filePath("dump");
    ASSERT_TRUE(QDir().mkpath(expected));
    ASSERT_TRUE(QDir().mkpath(dump));
    ASSERT_TRUE(jxtest::WriteTableCsv(expected, "Table", kHeader, kRows));
    const QString relative = QDir(QStringLiteral(JX_SOURCE_DIR)).relativeFilePath(expected);

    ASSERT_TRUE(jxtest::WriteTableCsv(dump, "Table", kHeader, kRows));
    jxtest::PythonRun run = jxtest::CompareTableCsv(relative, dump);
    EXPECT_TRUE(run.ok()) << run << run.out.constData();
    EXPECT_NE(run.out.indexOf("rows=2"), -1);

    ASSERT_TRUE(jxtest::WriteTableCsv(dump, "Table", kHeader, {{"0", "t<sub>HD,STA</sub>", "0"}}));
    ASSERT_TRUE(jxtest::WriteTableCsv(dump, "Extra", kHeader, kRows));
    run = jxtest::CompareTableCsv(relative, dump);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.indexOf("Table.csv row 0 flag: '1', dumped '0'"), -1) << run.out.constData();
    EXPECT_NE(run.out.indexOf("Table.csv: 2 rows, dumped 1"), -1) << run.out.constData();
    EXPECT_NE(run.out.indexOf("Extra.csv: dumped without a data file"), -1) << run.out.constData();

    ASSERT_TRUE(QFile::remove(dump + "/Table.csv"));
    run = jxtest::CompareTableCsv(relative, dump);
    EXPECT_NE(run.out.indexOf("Table.csv: not dumped"), -1) << run.out.constData();
}

} // namespace
