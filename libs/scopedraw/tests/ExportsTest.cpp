// The library's dynamic symbols: the class's members and the ordinal lookup, nothing else; the
// seven ordinal-only operations have no name, and the lookup binds them through the loader.
#include "libs/scopedraw/scopedraw.h"
#include "testing/TimeFactor.h"

#include <gtest/gtest.h>

#include <QLibrary>
#include <QProcess>

namespace {

const QString kLibrary = QStringLiteral(JX_BUILD_DIR "/lib/libscopedraw.so");

TEST(ScopedrawExports, OnlyTheClassAndTheOrdinalLookupAreExported)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", "-C", kLibrary});
    ASSERT_TRUE(nm.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    int members = 0;
    for (const QString &line : lines) {
        const QString symbol = line.section(' ', 2);
        if (symbol == "DsoDisplayOrdinal")
            continue;
        EXPECT_TRUE(symbol.startsWith("DsoDisplay::")) << symbol.toStdString();
        for (const char *hidden : {"StartDrawThread", "StopDrawThread", "DrawThreadLoop", "SetHostCallbacks",
                                   "WakeDrawThread", "GetCtrlParam", "ResetPersistence"})
            EXPECT_FALSE(symbol.contains(QString("::") + hidden + "(")) << symbol.toStdString();
        ++members;
    }
    EXPECT_GT(members, 30);
}

TEST(ScopedrawExports, TheLoaderFindsTheLookupAndItsSevenEntries)
{
    QLibrary library(kLibrary);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto lookup = reinterpret_cast<void *(*)(int32_t)>(library.resolve("DsoDisplayOrdinal"));
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup(0), nullptr);
    EXPECT_EQ(lookup(8), nullptr);
    for (int ordinal = 1; ordinal <= 7; ++ordinal)
        EXPECT_EQ(lookup(ordinal), DsoDisplayOrdinal(ordinal)) << ordinal;
    DsoDisplay display;
    auto param = reinterpret_cast<DsoOrdinal::GetCtrlParam>(lookup(DsoOrdinal::kGetCtrlParam));
    ASSERT_NE(param(&display), nullptr);
    EXPECT_EQ(param(&display), param(&display)); // owned by the renderer, the same each time
    // A null renderer is refused quietly.
    reinterpret_cast<DsoOrdinal::WakeDrawThread>(lookup(DsoOrdinal::kWakeDrawThread))(nullptr);
    EXPECT_EQ(param(nullptr), nullptr);
}

} // namespace
