// The pack builder's output, read back by the independent Python reader (read_pack.py).

#include "PythonPack.h"

#include "testing/TimeFactor.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh folder for the whole round trip: build writes the manifest there and runs
// the pack tool, readBack has the Python reader unpack the result into out, and readOut fetches
// single blocks for comparison.
class PackBuilder : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Runs the builder on `manifest`; its exit code.
    int build(const QJsonObject &manifest, const QString &pack, QString *errors = nullptr)
    {
        // The manifest lies in the same folder as the block files, which the tests name in it by
        // bare file name.
        QFile file(dir.filePath("manifest.json"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(manifest).toJson());
        file.close();
        QProcess tool;
        tool.start(QString(JX_BUILD_DIR) + "/tools/fwpacktool", {file.fileName(), pack});
        EXPECT_TRUE(tool.waitForFinished(jx::test::HangBound()));
        if (errors)
            *errors = QString::fromLocal8Bit(tool.readAllStandardError());
        // A crash gives -1, so it cannot be mistaken for exit code 1, with which the tool refuses
        // a manifest.
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    // Reads `pack` with the Python reader; its index (empty on failure).
    QJsonObject readBack(const QString &pack)
    {
        // The reader gets the default key, counter and name constant, so it can decode only packs
        // built with these defaults. It leaves index.json and one file per block in out.
        QDir(dir.path()).mkpath("out");
        const jxtest::PythonRun run =
            jxtest::RunPythonScript(QStringLiteral("libs/fwstore/tests/read_pack.py"),
                                    {pack, dir.filePath("out"), defaultKeyHex(), defaultCounterHex(),
                                     QString::number(defaultNameConstant())});
        EXPECT_TRUE(run.ok()) << run;
        QFile index(dir.filePath("out/index.json"));
        // An empty object makes the mode list empty as well, so the callers fail on their size
        // checks.
        if (!index.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(index.readAll()).object();
    }

    // Block files are named by position in the pack, not by uid: index 0 and kind "image" give
    // out/mode0.image.
    std::vector<uint8_t> readOut(int index, const char *kind)
    {
        return readBytes(dir.filePath(QString("out/mode%1.%2").arg(index).arg(kind)));
    }

    QTemporaryDir dir;
};

// Runs the same manifest once for each format version, which GetParam supplies.
class PackBuilderLayouts : public PackBuilder, public ::testing::WithParamInterface<int>
{
};

TEST_P(PackBuilderLayouts, WritesWhatTheManifestNames)
{
    // Random bytes hardly compress and patterns compress well, so both modes hold one block of
    // each sort, in opposite order.
    const std::vector<uint8_t> image0 = randomBytes(9000, 1), demo0 = patternBytes(20000, 2);
    const std::vector<uint8_t> image1 = patternBytes(40000, 3), demo1 = randomBytes(100, 4);
    writeBytes(dir.filePath("a.img"), image0);
    writeBytes(dir.filePath("a.demo"), demo0);
    writeBytes(dir.filePath("b.img"), image1);
    writeBytes(dir.filePath("b.demo"), demo1);
    // The second mode is an alias and names no image or demo. The third gives its image as an
    // absolute path and has a name of 15 characters, the longest that leaves room for a terminator
    // in 16 bytes.
    const QJsonObject manifest{
        {"version", GetParam()},
        {"innerVersion", 2001},
        {"modes",
         QJsonArray{QJsonObject{{"uid", 200}, {"type", 1}, {"name", "First mode"}, {"image", QJsonObject{{"file", "a.img"}}},
                                {"demo", QJsonObject{{"file", "a.demo"}}}, {"normalFreq", QJsonArray{100, 200}},
                                {"normalChMode", "AB"}, {"triggerMask", QJsonArray{5, 0, 1}}},
                    QJsonObject{{"uid", 2730}, {"type", 1}, {"name", "Alias"}, {"aliasOf", 200}},
                    QJsonObject{{"uid", 300}, {"type", 2}, {"name", "Fifteen chars.."},
                                {"image", QJsonObject{{"file", dir.filePath("b.img")}}},
                                {"demo", QJsonObject{{"file", "b.demo"}}}}}}};
    ASSERT_EQ(build(manifest, dir.filePath("pack.bin")), 0);
    const QJsonObject index = readBack(dir.filePath("pack.bin"));
    const QJsonArray modes = index["modes"].toArray();
    ASSERT_EQ(modes.size(), 3);
    EXPECT_EQ(index["version"].toInt(), GetParam());
    EXPECT_EQ(modes[0]["uid"].toInt(), 200);
    EXPECT_EQ(modes[0]["name"].toString(), "First mode");
    EXPECT_EQ(modes[1]["uid"].toInt(), 2730);
    EXPECT_EQ(modes[1]["name"].toString(), "Alias");
    EXPECT_EQ(modes[2]["name"].toString(), "Fifteen chars..");
    EXPECT_EQ(modes[2]["type"].toInt(), 2);
    EXPECT_EQ(readOut(0, "image"), image0);
    EXPECT_EQ(readOut(0, "demo"), demo0);
    // The alias must read back the blocks of uid 200, and the mode after it must still find its
    // own.
    EXPECT_EQ(readOut(1, "image"), image0);
    EXPECT_EQ(readOut(1, "demo"), demo0);
    EXPECT_EQ(readOut(2, "image"), image1);
    EXPECT_EQ(readOut(2, "demo"), demo1);
    // The inner version and the lists are checked for the old layout; format 2000 carries no
    // lists.
    if (GetParam() != 2000) {
        EXPECT_EQ(index["innerVersion"].toInt(), 2001);
        EXPECT_EQ(modes[0]["normalFreq"].toArray(), (QJsonArray{100, 200}));
        EXPECT_EQ(modes[0]["normalChMode"].toString(), "AB");
        // The manifest gives three mask words and the pack holds eight, the rest filled with zero.
        EXPECT_EQ(modes[0]["triggerMask"].toArray(), (QJsonArray{5, 0, 1, 0, 0, 0, 0, 0}));
    }
}

// 1002 and 1999 are the ends of the old layout's version range; 2000 selects the other layout.
INSTANTIATE_TEST_SUITE_P(Versions, PackBuilderLayouts, ::testing::Values(1002, 1003, 1004, 1999, 2000));

// Runs of variant ids become one alias each, in order; ids the pack lists on their own keep
// their entry (listed before or after the runs).
TEST_F(PackBuilder, IdRangesBecomeAliasesOfOneImage)
{
    const std::vector<uint8_t> image = randomBytes(5000, 7);
    writeBytes(dir.filePath("a.img"), image);
    const QJsonObject manifest{
        {"version", 2000},
        {"modes",
         QJsonArray{QJsonObject{{"uid", 2230}, {"type", 1}, {"name", "Own"}, {"image", QJsonObject{{"file", "a.img"}}}},
                    QJsonObject{{"uid", 2232}, {"type", 1}, {"name", "Listed"}, {"aliasOf", 2230}},
                    QJsonObject{{"uidRanges", QJsonArray{QJsonArray{2230, 2233}, QJsonArray{9230, 9230}}},
                                {"type", 0}, {"name", "Variant"}, {"aliasOf", 2230}},
                    QJsonObject{{"uid", 2233}, {"type", 2}, {"name", "Later"}, {"aliasOf", 2230}}}}};
    ASSERT_EQ(build(manifest, dir.filePath("pack.bin")), 0);
    const QJsonArray modes = readBack(dir.filePath("pack.bin"))["modes"].toArray();
    ASSERT_EQ(modes.size(), 5);
    // The run 2230 to 2233 shrinks to 2231, because 2230 and 2232 are listed before it and 2233
    // after it. The run 9230 to 9230 adds one id, so four manifest entries become five modes.
    const int uids[] = {2230, 2232, 2231, 9230, 2233};
    const int types[] = {1, 1, 0, 0, 2};
    // Types tell the entries apart: 0 comes from the runs, while 1 and 2 show that the ids listed
    // on their own kept their entries.
    for (int i = 0; i < modes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(modes[i]["uid"].toInt(), uids[i]);
        EXPECT_EQ(modes[i]["type"].toInt(), types[i]);
        EXPECT_EQ(readOut(i, "image"), image);
    }
    EXPECT_EQ(modes[2]["name"].toString(), "Variant");
}

TEST_F(PackBuilder, RefusesManifestsItCannotWrite)
{
    // A valid mode that the cases below vary. Its image is synthetic, so no case fails for want of
    // a file unless it names one.
    const QJsonObject mode{{"uid", 1}, {"type", 1}, {"name", "m"}, {"image", QJsonObject{{"synthetic", "fpga"}}}};
    QJsonObject longName = mode;
    longName["name"] = "Sixteen chars..."; // the old layout needs room for a terminator
    // No mode has uid 99, so this alias has no target.
    QJsonObject badAlias{{"uid", 2}, {"type", 1}, {"aliasOf", 99}};
    auto ranges = [](const QJsonArray &list) {
        return QJsonObject{{"uidRanges", list}, {"type", 0}, {"aliasOf", 1}};
    };
    const QJsonObject cases[] = {
        {{"version", 1004}, {"modes", QJsonArray{mode}}},              // record 1 missing
        {{"version", 2001}, {"modes", QJsonArray{mode, mode}}},        // no such layout
        {{"version", 1004}, {"modes", QJsonArray{longName, mode}}},
        {{"version", 2000}, {"modes", QJsonArray{mode, badAlias}}},
        {{"version", 1004}, {"innerVersion", 4000}, {"modes", QJsonArray{mode, mode}}},
        {{"version", 2000}, {"modes", QJsonArray{QJsonObject{{"uid", 1}, {"type", 1}, {"image", QJsonObject{{"file", "absent.bin"}}}}}}},
        {{"version", 2000}, {"modes", QJsonArray{mode, ranges({QJsonArray{5, 4}})}}},            // backwards
        {{"version", 2000}, {"modes", QJsonArray{mode, ranges({QJsonArray{5}})}}},               // not a pair
        {{"version", 2000}, {"modes", QJsonArray{mode, ranges({QJsonArray{0, 70000}})}}},        // too many ids
        {{"version", 2000}, {"modes", QJsonArray{ranges({QJsonArray{2, 3}}), mode}}},            // alias of a later mode
    };
    for (const QJsonObject &manifest : cases) {
        SCOPED_TRACE(QJsonDocument(manifest).toJson(QJsonDocument::Compact).toStdString());
        QString errors;
        // The exit code must be exactly 1, with a message and without an output file. That tells a
        // refusal from a crash and makes sure no partial pack is left behind.
        EXPECT_EQ(build(manifest, dir.filePath("refused.bin"), &errors), 1);
        EXPECT_FALSE(errors.isEmpty());
        EXPECT_FALSE(QFile::exists(dir.filePath("refused.bin")));
    }
}

TEST_F(PackBuilder, DefaultPackHoldsOneModePerFamilyWithImageAndDemoData)
{
    // This reads the pack that the build itself produced, not one made in the test folder.
    const QJsonObject index = readBack(QString(JX_BUILD_DIR) + "/lib/LAFwPack.bin");
    const QJsonArray modes = index["modes"].toArray();
    // The family-4 start-up, idle, stack-identity and histogram modes, and the variants of the
    // family's modes (rate, storage and channel option) that the program downloads, are there too.
    ASSERT_GT(modes.size(), 2000);
    int withDemo = 0, variants = 0;
    // QFileInfo reports size 0 for a file that does not exist, so a mode whose demo was not
    // written counts as one without demo data.
    auto size = [&](int i, const char *kind) { return QFileInfo(dir.filePath(QString("out/mode%1.%2").arg(i).arg(kind))).size(); };
    for (int i = 0; i < modes.size(); ++i) {
        EXPECT_GT(size(i, "image"), 0) << i;
        withDemo += size(i, "demo") > 0 ? 1 : 0;
        // Type 0 marks the variants. The last check leaves 63 modes of other types, so a mode
        // added to the default pack under its own type changes that number.
        variants += modes[i]["type"].toInt() == 0 ? 1 : 0;
    }
    EXPECT_EQ(withDemo, modes.size() - 2); // all but the two start-up images
    EXPECT_EQ(variants, modes.size() - 63);
}

} // namespace
