// The generator of the SD tables refuses a broken data file and names the row, and writes the
// tables from good ones: run on copies of the data files in a temporary folder.

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Runs the Python table generator as a separate process and checks its exit code, error text and
// output file. The input starts as the data files of the source tree; a refusal test swaps one
// piece of text in one file and hands the result to Generate, which writes the set into a
// temporary folder. The source files are opened read-only. This list's order is also the order of
// the script's data file arguments, so reordering it changes the command line.
const QStringList kDataFiles = {"SdValueNames.json", "SdRegisterGroups.json", "SdCommandLayouts.json",
                                "SdResponseLayouts.json", "SdLayoutLists.json"};

// Uses EXPECT because ASSERT returns without a value and doesn't compile in a function that
// returns one. A file that can't be opened marks the test failed, and the read then gives empty
// data.
QByteArray ReadData(const QString &name)
{
    QFile f(QStringLiteral(JX_SOURCE_DIR "/apps/mixscope/tables/data/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Runs the generator on the data files, `edited` replacing the one it names.
jxtest::PythonRun Generate(const QTemporaryDir &dir, const QString &editedName = {}, const QByteArray &edited = {})
{
    QStringList args = {QStringLiteral(JX_SOURCE_DIR "/apps/mixscope/tables/tools/sd_tables_gen.py"),
                        dir.filePath("out.cpp")};
    for (const QString &name : kDataFiles) {
        // f goes out of scope at the end of each pass, which flushes and closes the file before
        // the script starts.
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The default editedName is empty and matches no file, so a call without it runs on
        // unchanged data.
        f.write(name == editedName ? edited : ReadData(name));
        args << f.fileName();
    }
    return jxtest::RunPython(args);
}

struct BrokenRow
{
    const char *name;
    const char *file;
    // Must match the file's text byte for byte; the first occurrence is the one replaced.
    const char *from;
    const char *to;
    const char *message; // what stderr must hold
};

class SdTableGeneratorRefuses : public ::testing::TestWithParam<BrokenRow>
{
};

} // namespace

TEST(SdTableGenerator, WritesTheTablesFromTheDataFiles)
{
    // Has to outlive the reading of out.cpp below, as its destructor deletes the folder.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun run = Generate(dir);
    ASSERT_TRUE(run.ok()) << run;
    QFile out(dir.filePath("out.cpp"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray text = out.readAll();
    EXPECT_TRUE(text.contains("constexpr SdLayoutEntry SdCommandList[] = {"));
    EXPECT_TRUE(text.contains("{\"CMD 17 - READ_SINGLE_BLOCK\", CmdAddress},"));
}

TEST_P(SdTableGeneratorRefuses, NamingTheRow)
{
    const BrokenRow &c = GetParam();
    QByteArray data = ReadData(c.file);
    const int at = data.indexOf(c.from);
    // Stops the case when the data file no longer holds the text, as there would be no position to
    // edit.
    ASSERT_GE(at, 0) << c.from;
    data.replace(at, int(qstrlen(c.from)), c.to);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun run = Generate(dir, c.file, data);
    EXPECT_TRUE(run.finished);
    // Exactly 1 is wanted, so another failing code doesn't pass as a refusal.
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    // A refusal must leave no output that a later step could take for finished tables.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.cpp")));
}

// GroupWidth widens 39:24 (39 - 24 + 1 = 16 bits) to 39:23, 17 bits, against a group of 16;
// BadBits swaps 38:36 so that the high bit is below the low one. The messages quote row numbers
// and names, so moving those data rows means changing them here.
INSTANTIATE_TEST_SUITE_P(
    Rows, SdTableGeneratorRefuses,
    ::testing::Values(
        BrokenRow{"MissingField", "SdCommandLayouts.json",
                  R"({"name": "DSR[7:0]", "label": "DSR[7:0]", "bits": "31:24", "flags": ["SDF_NOMENU"], "fixed": null, )",
                  R"({"name": "DSR[7:0]", "label": "DSR[7:0]", "bits": "31:24", "flags": ["SDF_NOMENU"], )",
                  "layouts CmdDsr row 5 ('DSR[7:0]'): missing field fixed"},
        BrokenRow{"UnknownFlag", "SdRegisterGroups.json",
                  R"({"name": "ERASE_PARAM", "label": "E", "bits": "27", "flags": [])",
                  R"({"name": "ERASE_PARAM", "label": "E", "bits": "27", "flags": ["SDF_NOMENUE"])",
                  "groups SdCardStatusHi row 5 ('ERASE_PARAM'): unknown flag 'SDF_NOMENUE'"},
        BrokenRow{"UnknownField", "SdResponseLayouts.json", R"("description": "Stuff bits"})",
                  R"("description": "Stuff bits", "colour": 1})", "('s'): unknown field colour"},
        BrokenRow{"GroupWidth", "SdResponseLayouts.json", R"("bits": "39:24", "flags": [], "fixed": null, "values": null, "members": "SdCardStatusHi")",
                  R"("bits": "39:23", "flags": [], "fixed": null, "values": null, "members": "SdCardStatusHi")",
                  "record 'Card Status' spans 17 bits, its group SdCardStatusHi 16"},
        BrokenRow{"UnknownList", "SdRegisterGroups.json", R"("values": "ValLockBit")",
                  R"("values": "ValLockBits")", "value list 'ValLockBits' is not defined"},
        BrokenRow{"UnknownShared", "SdCommandLayouts.json", R"({"use": "TokenCrc"})", R"({"use": "TokenCRC"})",
                  "uses 'TokenCRC', which is no shared record"},
        BrokenRow{"BadBits", "SdCommandLayouts.json", R"("bits": "38:36")", R"("bits": "36:38")",
                  "bit range '36:38' is empty"}),
    [](const ::testing::TestParamInfo<BrokenRow> &info) { return std::string(info.param.name); });
