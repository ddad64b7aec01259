// The PMBus condition editor's command list against the one a Python script writes from the
// PMBus command codes, row for row, and the rows the editor and the record agree on.
#include "core/triggers/protocol/pmbus/PMBusCommandNames.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace jx::triggers::pmbus;

TEST(PMBusCommandNames, The257RowsAreTheCommandCodesInOrder)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("core/triggers/protocol/pmbus/tests/pmbus_command_names.py"));
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    QStringList expected = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    ASSERT_EQ(expected.takeLast(), QString());
    ASSERT_EQ(expected.size(), kPMBusCommandRows);
    for (int row = 0; row < kPMBusCommandRows; ++row)
        EXPECT_EQ(std::string(kPMBusCommandNames[row]), expected[row].toStdString()) << row;
    EXPECT_STREQ(kPMBusCommandNames[0], "XXh");
    EXPECT_STREQ(kPMBusCommandNames[RowOfCommand(0x7A)], "STATUS_VOUT (7Ah)");
    EXPECT_STREQ(kPMBusCommandNames[RowOfCommand(0xFF)], "PMBUS_COMMAND_EXT (FFh)");
    EXPECT_EQ(CommandOfRow(256), 0xFF);
}
