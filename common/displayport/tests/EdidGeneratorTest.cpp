// The EDID table generator refuses a broken data file, naming the row, and writes nothing.

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// Makes a copy of the shipped EdidTables.json with one text replaced, runs the generator script on
// the copy and expects exit code 1. The case's message must appear in the error output, and
// neither t.h nor t.cpp may exist afterwards. The shipped file is opened read-only, and the copy
// and the output paths lie in a temporary directory.
struct Broken
{
    const char *name;
    const char *from; // first occurrence replaced
    const char *to;
    const char *message;
};

class EdidGeneratorRefuses : public ::testing::TestWithParam<Broken>
{
};

TEST_P(EdidGeneratorRefuses, NamingTheRow)
{
    QFile in(QStringLiteral(JX_SOURCE_DIR "/common/displayport/data/EdidTables.json"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray data = in.readAll();
    const int at = data.indexOf(GetParam().from);
    // The text is matched byte for byte, quotes and spacing included. If the data file no longer
    // holds it, the case stops here instead of running the generator on unbroken data.
    ASSERT_GE(at, 0) << GetParam().from;
    data.replace(at, int(qstrlen(GetParam().from)), GetParam().to);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile out(dir.filePath("EdidTables.json"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(data);
    // Closing flushes the copy, so the generator's own process reads it whole.
    out.close();
    const jxtest::PythonRun run = jxtest::RunPython(
        {QStringLiteral(JX_SOURCE_DIR "/common/displayport/tools/edid_tables_gen.py"), dir.filePath("t.h"),
         dir.filePath("t.cpp"), out.fileName()});
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("t.h")));
    EXPECT_FALSE(QFile::exists(dir.filePath("t.cpp")));
}

// Since the first occurrence is replaced, the text must be unique enough to hit the row its
// message names: UnknownNames runs on into the following string for that. Rows count from 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, EdidGeneratorRefuses,
    ::testing::Values(
        Broken{"BadBits", "\"B0[6:5]\"", "\"B0[5:6]\"", "EdidVideoInputFields row 1: bad bits 'B0[5:6]'"},
        Broken{"UnknownFlag", "\"NoFormatter RememberValue IfValue:240\"", "\"NoFormater RememberValue IfValue:240\"",
               "EdidVideoInputFields row 0: unknown flag 'NoFormater'"},
        Broken{"MissingLabel", "IfValue:240", "IfValue:239",
               "EdidVideoInputFields row 0: jumps to label 239, which the list does not hold"},
        Broken{"UnknownNames", "\"AnalogDigital\", \"NoFormatter", "\"AnalogDigitl\", \"NoFormatter",
               "EdidVideoInputFields row 0: no value names 'AnalogDigitl'"},
        Broken{"UnknownFormatter", "\"FmtGamma\"", "\"FmtGama\"", "EdidBaseBlockTable entry 9: unknown formatter 'FmtGama'"},
        Broken{"CrossingNotNext", "\"B7[1:0]+B8[7]\"", "\"B7[1:0]+B9[7]\"", "bad position 'B7[1:0]+B9[7]'"}),
    [](const ::testing::TestParamInfo<Broken> &info) { return std::string(info.param.name); });

} // namespace
