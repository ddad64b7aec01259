// The description-table generators refuse a broken data file and name the row, and write the
// tables from good ones: run on copies of the data files in a temporary folder.

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// One generator script with the folder and files it is fed. ReadData uses the folder alone, so an
// entry that is there only for its data may leave the script and the file list empty, as
// kAnalyserData does.
struct Generator
{
    const char *script;     // from the source folder
    const char *dataFolder; // likewise
    // These become the script's last arguments in this same order, after the output path.
    QStringList dataFiles;  // in the order the build passes them
};

// The SD tables are both programs' and sit with their generator under common/.
const Generator kSd = {"common/tables/sd/tools/sd_tables_gen.py", "common/tables/sd/data/",
                       {"SdValueNames.json", "SdRegisterGroups.json", "SdCommandLayouts.json",
                        "SdResponseLayouts.json", "SdLayoutLists.json"}};
const Generator kDp = {"apps/mixscope/tables/tools/dp_mainlink_tables_gen.py", "apps/mixscope/tables/data/",
                       {"DpPacketKinds.json", "DpLaneLayouts.json"}};
// The analyser's own data files, for the constant-table generator.
const Generator kAnalyserData = {"", "apps/mixscope/tables/data/", {}};

// Reads a data file as it stands in the source tree. A file that does not open fails the test but
// does not end it: ASSERT macros need a function returning void, so the caller goes on with empty
// data.
QByteArray ReadData(const Generator &g, const QString &name)
{
    QFile f(QStringLiteral(JX_SOURCE_DIR "/") + QLatin1String(g.dataFolder) + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Runs a generator on copies of its data files, `edited` in place of the one it names.
jxtest::PythonRun Generate(const Generator &g, const QTemporaryDir &dir, const QString &editedName = {},
                           const QByteArray &edited = {})
{
    // The script runs from the source folder, but its output goes to the temporary one, so a test
    // run leaves the source tree as it was.
    QStringList args = {QStringLiteral(JX_SOURCE_DIR "/") + QLatin1String(g.script),
                        dir.filePath("out.cpp")};
    // Each file is copied under its own name, because the generator's messages and the `file` of a
    // BrokenRow go by the real names.
    for (const QString &name : g.dataFiles) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // With the default empty editedName no file name matches, so all copies are unchanged.
        f.write(name == editedName ? edited : ReadData(g, name));
        args << f.fileName();
    }
    // Each QFile was closed at the end of its loop pass, so the copies are fully on disk before
    // Python starts.
    return jxtest::RunPython(args);
}

// What the generator wrote. A missing file gives an empty array, so a contains() check on it fails
// instead of reading an unopened file.
QByteArray Output(const QTemporaryDir &dir)
{
    QFile out(dir.filePath("out.cpp"));
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

// One way to spoil a data file by a text replacement, and the complaint it must cause. The test
// takes its name from the first field, so that has to be unique in the suite.
struct BrokenRow
{
    const char *name;
    // Only the address is stored when the rows are registered; the generator is first read when
    // the test runs.
    const Generator *generator;
    const char *file;
    const char *from; // the first occurrence is replaced
    const char *to;
    // Looked for as a part of the error output, so it may leave out the start of the line.
    const char *message; // what the generator must say
};

class TableGeneratorRefuses : public ::testing::TestWithParam<BrokenRow>
{
};

} // namespace

// Runs both description-table generators on unchanged data and looks for one known line in each
// result, which shows that names and values reach the C++ text.
TEST(TableGenerators, WriteTheTablesFromTheDataFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    jxtest::PythonRun run = Generate(kSd, dir);
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_TRUE(Output(dir).contains("{\"CMD 17 - READ_SINGLE_BLOCK\", CmdAddress},"));
    // The same folder serves again: out.cpp is overwritten, so the first result has to be checked
    // before this run.
    run = Generate(kDp, dir);
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_TRUE(Output(dir).contains("{&AudioTimeStamp, 1, 0, DpSymbolNames[25], 0x659659},"));
}

// Spoils one file in memory, runs the generator on it and expects exit code 1, the right message
// and no output file.
TEST_P(TableGeneratorRefuses, NamingTheRow)
{
    const BrokenRow &c = GetParam();
    QByteArray data = ReadData(*c.generator, c.file);
    const int at = data.indexOf(c.from);
    // If the data file is reworded so that the text is gone, the test must fail here; otherwise
    // the generator would run on good data and the row would test nothing.
    ASSERT_GE(at, 0) << c.from;
    data.replace(at, int(qstrlen(c.from)), c.to);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun run = Generate(*c.generator, dir, c.file, data);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1) << run;
    // Python also exits with 1 on an uncaught exception, so the exit code alone does not prove a
    // deliberate refusal. The message does.
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    // A refused run may leave no half-written table behind, which a build could take for a
    // finished one.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.cpp")));
}

// Each row changes just enough to break one rule. In SdGroupWidth, 39:24 is 16 bits and becomes
// 39:23, which is 17, while the group still has 16; in SdBadBits the range 38:36 is turned round
// to 36:38. The raw strings must match the data file character for character, spaces included.
INSTANTIATE_TEST_SUITE_P(
    Rows, TableGeneratorRefuses,
    ::testing::Values(
        BrokenRow{"SdMissingField", &kSd, "SdCommandLayouts.json",
                  R"({"name": "DSR[7:0]", "label": "DSR[7:0]", "bits": "31:24", "flags": ["SDF_NOMENU"], "fixed": null, )",
                  R"({"name": "DSR[7:0]", "label": "DSR[7:0]", "bits": "31:24", "flags": ["SDF_NOMENU"], )",
                  "layouts CmdDsr row 5 ('DSR[7:0]'): missing field fixed"},
        BrokenRow{"SdUnknownFlag", &kSd, "SdRegisterGroups.json",
                  R"({"name": "ERASE_PARAM", "label": "E", "bits": "27", "flags": [])",
                  R"({"name": "ERASE_PARAM", "label": "E", "bits": "27", "flags": ["SDF_NOMENUE"])",
                  "groups SdCardStatusHi row 5 ('ERASE_PARAM'): unknown flag 'SDF_NOMENUE'"},
        BrokenRow{"SdUnknownField", &kSd, "SdResponseLayouts.json", R"("description": "Stuff bits"})",
                  R"("description": "Stuff bits", "colour": 1})", "('s'): unknown field colour"},
        BrokenRow{"SdGroupWidth", &kSd, "SdResponseLayouts.json",
                  R"("bits": "39:24", "flags": [], "fixed": null, "values": null, "members": "SdCardStatusHi")",
                  R"("bits": "39:23", "flags": [], "fixed": null, "values": null, "members": "SdCardStatusHi")",
                  "record 'Card Status' spans 17 bits, its group SdCardStatusHi 16"},
        BrokenRow{"SdUnknownList", &kSd, "SdRegisterGroups.json", R"("values": "ValLockBit")",
                  R"("values": "ValLockBits")", "value list 'ValLockBits' is not defined"},
        BrokenRow{"SdUnknownShared", &kSd, "SdCommandLayouts.json", R"({"use": "TokenCrc"})",
                  R"({"use": "TokenCRC"})", "uses 'TokenCRC', which is no shared record"},
        BrokenRow{"SdBadBits", &kSd, "SdCommandLayouts.json", R"("bits": "38:36")", R"("bits": "36:38")",
                  "bit range '36:38' is empty"},
        BrokenRow{"DpMissingField", &kDp, "DpLaneLayouts.json", R"({"name": "Naud", "msb": 7, "lsb": 0, )",
                  R"({"name": "Naud", "msb": 7, )",
                  "sets AudioTimeStamp lanes 1, row 3 ('DB1') field 1 ('Naud'): missing field lsb"},
        BrokenRow{"DpBadSlot", &kDp, "DpLaneLayouts.json", R"({"slot": "DB16", "label": "DB1")",
                  R"({"slot": "DB32", "label": "DB1")", "row 3 ('DB1'): 'DB32' is no byte slot"},
        BrokenRow{"DpSharedSymbol", &kDp, "DpLaneLayouts.json", R"({"slot": "DB16", "label": "DB1")",
                  R"({"slot": "DB0", "label": "DB1")", "lane 0 position 8 is taken by DB0"},
        BrokenRow{"DpUnknownMask", &kDp, "DpLaneLayouts.json", R"("mask": "0xFFFF")", R"("mask": "0xFFF")",
                  "unknown mask 0xFFF"},
        BrokenRow{"DpLongValueList", &kDp, "DpLaneLayouts.json", R"([1, 1, "80h"])",
                  R"([1, 2, "80h"])", "value list DpInfoFrameHb1 is longer than the field's values"},
        BrokenRow{"DpUnknownKindSet", &kDp, "DpPacketKinds.json", R"({"layouts": "BlankingStartData")",
                  R"({"layouts": "BlankingStart")", "kinds DpPacketKinds row 19: layout set 'BlankingStart' is not defined"}),
    [](const ::testing::TestParamInfo<BrokenRow> &info) { return std::string(info.param.name); });

namespace {

// The constant-table generator on a copy of one data file, `from` replaced by `to`.
jxtest::PythonRun GenerateConst(const QTemporaryDir &dir, const char *file, const char *from, const char *to)
{
    QByteArray data = ReadData(kAnalyserData, file);
    // An empty `from` is found at 0 and replaces no bytes, so passing two empty strings copies the
    // file unchanged.
    const int at = data.indexOf(from);
    EXPECT_GE(at, 0) << from;
    // The failed EXPECT above does not return, so a position of -1 must be kept away from
    // replace().
    if (at >= 0)
        data.replace(at, int(qstrlen(from)), to);
    QFile f(dir.filePath(file));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
    // The file object is still alive when Python starts, so without this close the script could
    // read a copy whose last bytes are still in the buffer.
    f.close();
    return jxtest::RunPython({QStringLiteral(JX_SOURCE_DIR "/apps/mixscope/tables/tools/const_tables_gen.py"),
                              dir.filePath("out.h"), dir.filePath("out.cpp"), "jx::pa", "records.h",
                              f.fileName()});
}

// Like BrokenRow, but without generator and file: these rows all edit PaUsbTables.json.
struct BrokenConstRow
{
    const char *name;
    const char *from;
    const char *to;
    const char *message;
};

// A parameterised suite has one parameter type, so these rows need a class of their own.
class ConstTableGeneratorRefuses : public ::testing::TestWithParam<BrokenConstRow>
{
};

} // namespace

// Checks the header and the source of one run: the header must give the array length, so that code
// including it knows the size without seeing the table.
TEST(TableGenerators, WriteConstantTablesWithTheirLengths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun run = GenerateConst(dir, "PaUsbTables.json", "", "");
    ASSERT_TRUE(run.ok()) << run;
    QFile h(dir.filePath("out.h"));
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_TRUE(h.readAll().contains("extern const char *const UsbPdValueNames[112];"));
    // 3221225472 is 3 x 2^30, more than a signed 32-bit number holds, so this line also shows that
    // large values are written with the ull suffix.
    EXPECT_TRUE(Output(dir).contains("{3221225472ull, 30, 3, UsbPdOp::UsbPdFormatAugmentedPdo},"));
    EXPECT_TRUE(Output(dir).contains("{0, nullptr, Usb11Op::None},"));
}

// The same check as for the description tables, but this generator has two outputs and a refusal
// must leave neither.
TEST_P(ConstTableGeneratorRefuses, NamingTheTable)
{
    const BrokenConstRow &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun run = GenerateConst(dir, "PaUsbTables.json", c.from, c.to);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("out.cpp")));
    EXPECT_FALSE(QFile::exists(dir.filePath("out.h")));
}

// ShortRow drops the last of six values. TooWide uses 18446744073709551616, which is 2^64 and so
// one more than the largest unsigned 64-bit number. The UnknownKey text runs over several lines,
// so it depends on the line breaks and indentation of the data file.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConstTableGeneratorRefuses,
    ::testing::Values(
        BrokenConstRow{"ShortRow", "[2, 0, \"\", 0, 0, -1]", "[2, 0, \"\", 0, 0]",
                       "UsbPdMessageNode row 0: needs 6 values"},
        BrokenConstRow{"BadOperation", "\"UsbPdFormatBatteryPdo\"", "\"Usb Pd\"",
                       "UsbPdPdoKinds row 1: 'Usb Pd' is no operation name"},
        BrokenConstRow{"NotAText", "\"Chunked Bit\"", "4", "UsbPdErrorNames: texts must be a list of strings"},
        BrokenConstRow{"UnknownKey", "\"texts\": [\n    \"\",\n    \"SOP\"", "\"text\": [\n    \"\",\n    \"SOP\"",
                       "UsbPdErrorNames: neither texts, colors nor rows"},
        BrokenConstRow{"TooWide", "[3221225472, 30, 0,", "[18446744073709551616, 30, 0,",
                       "does not fit 64 bits"}),
    [](const ::testing::TestParamInfo<BrokenConstRow> &info) { return std::string(info.param.name); });
