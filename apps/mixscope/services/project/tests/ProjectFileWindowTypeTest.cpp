// The kind check reads headers written by an independent writer (Python): every version rule of
// the header, and files that are not project files at all.
#include "apps/mixscope/services/project/ProjectFileWindowType.h"

#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One header for the Python writer to produce, and the window type expected back. The word, magic
// and length are kept as text because they go to the script as arguments, in decimal or
// hexadecimal.
struct HeaderCase
{
    const char *name;
    const char *word;
    const char *magic;
    const char *length;   // "file": the real length
    const char *text;
    int kind;             // -1: no kind field (before version 8)
    int windowType;
    // The same as windowType for an accepted header, 0 for a refused one.
    int expected;
};

// Each refused row changes one field of an accepted row, so the field at fault is clear: version
// 13 for 12, or a magic ending in 04 for 03. The old type text passes with versions 4 and 5 but
// not with 6.
const HeaderCase kCases[] = {
    {"Version12LogicAnalyser", "12", "0x16118B03", "file", "Mirel PA files", 19, 1, 1},
    {"Version12ProtocolAnalyser", "12", "0x16118B03", "file", "Mirel PA files", 19, 2, 2},
    {"OtherWindowTypeAsStored", "12", "0x16118B03", "file", "Mirel PA files", 19, 3, 3},
    {"PlainBody", "0x800C", "0x16118B03", "file", "Mirel PA files", 19, 2, 2},
    {"LengthNotYetPatched", "12", "0x16118B03", "0", "Mirel PA files", 19, 1, 1},
    {"WaveformOnlyKindStillHasAType", "12", "0x16118B03", "file", "Mirel PA files", 7, 1, 1},
    {"LongerThanTheFile", "12", "0x16118B03", "100000", "Mirel PA files", 19, 1, 0},
    {"NewerVersion", "13", "0x16118B03", "file", "Mirel PA files", 19, 1, 0},
    {"WrongMagic", "12", "0x16118B04", "file", "Mirel PA files", 19, 1, 0},
    {"WrongTypeText", "12", "0x16118B03", "file", "Mirel LA files", 19, 1, 0},
    {"Version10WithoutLength", "10", "0x16118B03", "file", "Mirel PA files", 19, 2, 2},
    {"Version7WithoutKind", "7", "0x16118B03", "file", "Mirel PA files", -1, 2, 2},
    {"Version5OldTypeText", "5", "0", "file", "Ravolen files01", -1, 1, 1},
    {"Version6NeedsNewTypeText", "6", "0", "file", "Ravolen files01", -1, 1, 0},
    {"Version4PlainOldText", "4", "0", "file", "Ravolen files01", -1, 2, 2},
};

// The test framework builds a new fixture for each row, so no row sees the file of another.
class ProjectFileKind : public ::testing::TestWithParam<HeaderCase>
{
protected:
    QTemporaryDir dir;
};

} // namespace

TEST_P(ProjectFileKind, FromTheHeader)
{
    const HeaderCase &c = GetParam();
    const QString path = dir.filePath("p.MSW");
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/services/project/tests/write_project_header.py"),
        {path, c.word, c.magic, c.length, c.text, QString::number(c.kind), QString::number(c.windowType)});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(ProjectFileWindowType(path), c.expected);
}

// The row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Headers, ProjectFileKind, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HeaderCase> &info) { return std::string(info.param.name); });

TEST(ProjectFileKindOfOtherFiles, AreZero)
{
    QTemporaryDir dir;
    EXPECT_EQ(ProjectFileWindowType(dir.filePath("missing.MSW")), 0);
    EXPECT_EQ(ProjectFileWindowType(dir.path()), 0);   // a folder
    const QString empty = dir.filePath("empty.MSW");
    // Opening for writing creates the file, and closing it at once leaves it with zero bytes.
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(ProjectFileWindowType(empty), 0);

    // A whole header cut after the type text: the window type is missing.
    const QString full = dir.filePath("full.MSW");
    // The length is written as 0, which the reader accepts as not yet patched. The shortened file
    // is thus not refused for its length, and the read has to fail on the missing field itself.
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/services/project/tests/write_project_header.py"),
                                {full, "0x800C", "0x16118B03", "0", "Mirel PA files", "19", "1"});
    ASSERT_TRUE(run.ok()) << run;
    QFile whole(full);
    ASSERT_TRUE(whole.open(QIODevice::ReadWrite));
    ASSERT_TRUE(whole.resize(whole.size() - 6));
    whole.close();
    EXPECT_EQ(ProjectFileWindowType(full), 0);

    // Text that happens to start like a header.
    const QString text = dir.filePath("notes.MSW");
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // The count of 35, four leading bytes and 31 characters, must be given because the text begins
    // with a zero byte. Those four bytes read as version 12, so the refusal has to come from what
    // follows them.
    t.write("\0\0\0\x0Cjust some notes about a capture", 35);
    t.close();
    EXPECT_EQ(ProjectFileWindowType(text), 0);
}
