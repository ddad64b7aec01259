// The library's dynamic symbols: the measurement and decode workers, their base, the decode host
// with its catalogue and waveform lists, and the clock and load hooks; nothing of the name lists,
// the formatters, the records or the shared decode module it links.
#include "libs/scopecalc/scopecalc.h"
#include "testing/TimeFactor.h"

#include <gtest/gtest.h>

#include <QLibrary>
#include <QProcess>

namespace {

const QString kLibrary = QStringLiteral(JX_BUILD_DIR "/lib/libscopecalc.so");

TEST(ScopecalcExports, OnlyTheWorkersTheirBaseTheDecodeHostAndTheHooksAreExported)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", "-C", kLibrary});
    ASSERT_TRUE(nm.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList symbols;
    for (const QString &line : lines) {
        const QString symbol = line.section(' ', 2);
        symbols << symbol;
        const bool ours = symbol == "ScopecalcSetClock" || symbol == "ScopecalcSetPluginLoadObserver" ||
                          symbol.contains("JxMeasurement") || symbol.contains("VirtualAnalysisTh") ||
                          symbol.contains("JxDecode") || symbol.contains("dso::LaDecodeHandler") ||
                          symbol.contains("LaDecodeInfoLoader") || symbol.contains("WfmList") ||
                          symbol.startsWith("BuildLogicWaveList(") || symbol.startsWith("BuildAnalogWaveList(") ||
                          symbol.contains("DsoAnalysis") || symbol.contains("JxMath") || symbol.contains("JxFFT") ||
                          symbol.contains("CalWaveWorker") ||
                          symbol.contains("AnalysisSettingsDialog") || symbol.startsWith("RegisterAnalysisDialog(") ||
                          symbol.startsWith("GetAllMeasSettings(") || symbol.startsWith("GetSingleMeasSettings(") ||
                          symbol == "ScopecalcSetLogSink" || symbol == "ScopecalcSetFftDeviceFile";
        EXPECT_TRUE(ours) << symbol.toStdString();
    }
    EXPECT_TRUE(symbols.contains("JxMeasurement::pMeasureName"));
    // The measurement lists the remote commands build without the dialogs.
    EXPECT_TRUE(symbols.contains("GetAllMeasSettings(int)"));
    EXPECT_TRUE(symbols.contains("GetSingleMeasSettings(int, int, int, bool)"));
    EXPECT_TRUE(symbols.contains(
        "JxMeasurement::BuildMeasSettings(MEAS_SETTINGS*, int, QString, int, bool, int, double, double, double, int, "
        "int, int, int, int, double, double, double, int, int, int, int, long, long, long, int, long)"));
    EXPECT_TRUE(symbols.contains("JxMeasurement::WaveBase2DSDATA(CtrlPanelParam const&)"));
    // The decode handler is exported whole, its stop flag included.
    EXPECT_TRUE(symbols.contains("dso::LaDecodeHandler::m_fForceStop"));
    EXPECT_TRUE(symbols.contains("vtable for dso::LaDecodeHandler"));
    EXPECT_TRUE(symbols.contains("LaDecodeInfoLoader::ScanAllDecodeDLL()"));
    // The facade: by name, except what a host binds by ordinal through its one look-up.
    EXPECT_TRUE(symbols.contains("DsoAnalysisOrdinal"));
    EXPECT_TRUE(symbols.contains("DsoAnalysis::Run_Single(CtrlPanelParam const&, WAVE_DATA*, bool, QByteArray, bool)"));
    for (const char *ordinalOnly : {"DsoAnalysis::StopAllThreads(bool)", "DsoAnalysis::Run()",
                                    "DsoAnalysis::IsRunSingleBusy()", "DsoAnalysis::StartMeasurementThread()",
                                    "DsoAnalysis::IsDecodeThreadRunning()", "DsoAnalysis::ClearMeasurementResults()",
                                    "DsoAnalysis::GetMeasModel()"})
        EXPECT_FALSE(symbols.contains(ordinalOnly)) << ordinalOnly;
    // No OpenCL or back-end internals leave the library.
    EXPECT_FALSE(symbols.filter("FftOpenCL").size() + symbols.filter("FftEngine").size() > 0);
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
