// The catalogue generator refuses a broken data file with its line number, and writes both builds
// from the real one: run on edited copies in a temporary folder.

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Reads the real data file from the source tree, so the tests follow its current contents. The
// check is an EXPECT because ASSERT cannot be used in a function that returns a value.
QByteArray Data()
{
    QFile f(QStringLiteral(JX_SOURCE_DIR "/common/displayport/data/DpcdCatalogue.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Writes the data into the temporary folder and runs the generator on that copy, so the source
// file is never touched. Truncating lets one folder serve several runs, and closing first makes
// sure the script sees all the bytes.
jxtest::PythonRun Generate(const QTemporaryDir &dir, const char *build, const QByteArray &data)
{
    QFile in(dir.filePath("DpcdCatalogue.txt"));
    EXPECT_TRUE(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
    in.write(data);
    in.close();
    return jxtest::RunPython({QStringLiteral(JX_SOURCE_DIR "/common/displayport/tools/dpcd_catalogue_gen.py"),
                              QString::fromLatin1(build), dir.filePath("out.cpp"), in.fileName()});
}

struct Broken
{
    // Becomes the test's name, so it may hold only letters and digits and must differ from the
    // others.
    const char *name;
    const char *from; // first occurrence replaced
    const char *to;
    const char *message;
};

class DpcdGeneratorRefuses : public ::testing::TestWithParam<Broken>
{
};

} // namespace

TEST(DpcdGenerator, WritesBothBuilds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both runs write the same out.cpp; looking for the build's own namespace shows that the
    // second run replaced the first one's output.
    for (const char *build : {"plugin", "analyser"}) {
        const jxtest::PythonRun run = Generate(dir, build, Data());
        ASSERT_TRUE(run.ok()) << run;
        QFile out(dir.filePath("out.cpp"));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_TRUE(out.readAll().contains(QByteArray("namespace jx::dpcd::") + build + " {"));
    }
}

TEST_P(DpcdGeneratorRefuses, NamingTheLine)
{
    const Broken &c = GetParam();
    QByteArray data = Data();
    const int at = data.indexOf(c.from);
    // If an edit of the data file removes the text to be replaced, the test stops here instead of
    // running on data that was not broken.
    ASSERT_GE(at, 0) << c.from;
    data.replace(at, int(qstrlen(c.from)), c.to);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun run = Generate(dir, "plugin", data);
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    // A refused file must leave no output behind, not even a partial one.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.cpp")));
}

// The expected line numbers are those of the real data file, so lines added near its top shift
// them. The row case sits right at the limit: with 245 rows the last index is 244, and 245 is the
// first one refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, DpcdGeneratorRefuses,
    ::testing::Values(
        Broken{"UnknownTable", "text 00000h[7:0]\n", "text 00000h[7:1]\n", ":39: table 00000h[7:1] is not defined"},
        Broken{"RowPastTheCount", "  20 \"DPCD r1.4\"", "  245 \"DPCD r1.4\"", ":36: row 245 is beyond table 00000h[7:0]'s 245 rows"},
        Broken{"Descending", "entry 00001h\n", "entry 00000h\n", ":60: entry 00000h does not follow 00000h"},
        Broken{"ReversedBits", "field [4:0] \"MAX_LANE_COUNT\"", "field [0:4] \"MAX_LANE_COUNT\"", "bit range [0:4] is reversed"},
        Broken{"Unparsable", "  register \"DPCD_REV\" dp 1FF", "  register \"DPCD_REV\" dp XYZ", ":38: this line does not parse"},
        Broken{"MissingEntry", "entry FFF01h\n  register \"MyDP_POWR_CAP\" dp 1F0 edp 0 coding 3 starts 1\n  default-fields\n", "",
               "the catalogue holds 1349 entries, not 1350"},
        Broken{"TooLongText", "\"DPCD r1.0\"",
               "\"0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
               "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
               "0123456789012345678901234567890123456789012345678901234567\"",
               "does not fit 256 bytes with its NUL"}),
    [](const ::testing::TestParamInfo<Broken> &info) { return std::string(info.param.name); });
