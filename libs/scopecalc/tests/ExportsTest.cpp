// The library's dynamic symbols: the measurement engine, its worker base and the clock hook,
// nothing of the name lists, the formatters or the records it links.
#include "libs/scopecalc/scopecalc.h"

#include <gtest/gtest.h>

#include <QLibrary>
#include <QProcess>

namespace {

const QString kLibrary = QStringLiteral(JX_BUILD_DIR "/lib/libscopecalc.so");

TEST(ScopecalcExports, OnlyTheEngineItsBaseAndTheClockHookAreExported)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", "-C", kLibrary});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList symbols;
    for (const QString &line : lines) {
        const QString symbol = line.section(' ', 2);
        symbols << symbol;
        const bool ours = symbol == "ScopecalcSetClock" || symbol.contains("JxMeasurement") ||
                          symbol.contains("VirtualAnalysisTh");
        EXPECT_TRUE(ours) << symbol.toStdString();
    }
    EXPECT_TRUE(symbols.contains("JxMeasurement::pMeasureName"));
    EXPECT_TRUE(symbols.contains(
        "JxMeasurement::BuildMeasSettings(MEAS_SETTINGS*, int, QString, int, bool, int, double, double, double, int, "
        "int, int, int, int, double, double, double, int, int, int, int, long, long, long, int, long)"));
    EXPECT_TRUE(symbols.contains("JxMeasurement::WaveBase2DSDATA(CtrlPanelParam const&)"));
}

TEST(ScopecalcExports, TheProgramImportsTheTypeNamesByTheirMangledName)
{
    QLibrary library(kLibrary);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    const auto *names = reinterpret_cast<const QString *>(library.resolve("_ZN13JxMeasurement12pMeasureNameE"));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names, JxMeasurement::pMeasureName); // one copy, the library's
    EXPECT_EQ(names[0], "Frequency");
    EXPECT_EQ(names[27], "Pulse Low Count");
}

} // namespace
