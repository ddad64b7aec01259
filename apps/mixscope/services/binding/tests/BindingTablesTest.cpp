// The binding's fixed tables: the names it resolves against the built run time, the model
// families, and the built-in 8b/10b table against an independent generator.
#include "apps/mixscope/services/binding/ModelFamilyTable.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "testing/TimeFactor.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(BindingTables, EveryBoundNameIsExportedByTheBuiltRunTime)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(JX_BUILD_DIR "/lib/libacqlink.so")});
    ASSERT_TRUE(nm.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QSet<QString> exported;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 3 && fields[1] == "T")
            exported.insert(QString::fromLatin1(fields[2]));
    }
    QStringList missing;
    int names = 0;
#define JX_CHECK_EXPORTED(name)                                                                    \
    ++names;                                                                                       \
    if (!exported.contains(QStringLiteral(#name)))                                                 \
        missing << QStringLiteral(#name);
    JX_ACQLINK_ENTRY_POINTS(JX_CHECK_EXPORTED)
#undef JX_CHECK_EXPORTED
    EXPECT_EQ(names, 107);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
    // The variant's own pair is not the run time's.
    EXPECT_FALSE(exported.contains("Init"));
    EXPECT_FALSE(exported.contains("Close"));
}

TEST(BindingTables, ModelFamilies)
{
    struct Case
    {
        uint32_t model;
        int32_t family;     // -1: no row
        uint32_t protocol;
    };
    const Case cases[] = {
        {450, 4, 2240}, {400, 4, 2240}, {554, 4, 2240}, {399, 3, 1302}, {300, 3, 1302}, {299, 2, 2730},
        {270, 2, 2730}, {269, 1, 2730}, {200, 1, 2730}, {199, 0, 2730}, {100, 0, 2730}, {99, -1, 0}, {0, -1, 0},
    };
    for (const Case &c : cases) {
        const ModelFamilyRow *row = FindModelFamilyRow(c.model);
        if (c.family < 0) {
            EXPECT_EQ(row, nullptr) << c.model;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.model;
        EXPECT_EQ(row->family, c.family) << c.model;
        EXPECT_EQ(row->startupProtocol, c.protocol) << c.model;
    }
    EXPECT_EQ(kDefaultStartupProtocol, 2730u);
}

// What the program sends is generated from the code-group tables at build time; an independent
// generator works from the standard's running-disparity rules and whole special code groups.
TEST(BindingTables, BuiltIn8b10bTableMatchesAnIndependentGenerator)
{
    QFile resource(QString::fromLatin1(RuntimeLibraryLoader::kProtocolTableResource));
    // The resource is registered on first use.
    RuntimeLibraryLoader::writeProtocolTable(0, 2000);
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray builtIn = resource.readAll();

    QTemporaryDir dir;
    const QString path = dir.filePath("table.bin");
    const jxtest::PythonRun gen =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/services/binding/tests/gen_8b10b_table.py"), {path});
    ASSERT_TRUE(gen.ok()) << gen;
    EXPECT_EQ(gen.out.trimmed(), QByteArray("464 560"));
    QFile reference(path);
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    EXPECT_EQ(builtIn.size(), 4120);
    EXPECT_EQ(builtIn, reference.readAll());
}
