// The MIPI I3C EV test of the built automation library, end to end as the oscilloscope program
// meets it: the library loaded by hand and bound by ordinal, a run on a simulated scope playing
// the EV bus kit's I3C traffic through the shipped I3C decoder, the same acquisition analysed
// again synchronously, and the run's capture log walked by the replay's record loop into the
// library once more, with the MIPI I3C test and, as a log of that standard replays it, with the
// JEDEC I3C (DDR5) test. One test in its own program: the library keeps one core per process.
#include "apps/scopeapp/shell/support/CaptureLogReplay.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "libs/scopeapi/ScopeApiOrdinals.h"
#include "libs/scopeapi/ev/i3c/tests/I3cEvFixture.h"
#include "libs/scopeapi/scopeapi.h"
#include "testing/EventLoopWait.h"
#include "testing/evbus/EvBusI3c.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDataStream>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Library
{
    QLibrary lib{QStringLiteral(JX_BUILD_DIR "/lib/libscopeapi.so")};
    void *(*ordinal)(int32_t) = nullptr;
    template <typename F>
    F entry(int number) const
    {
        return reinterpret_cast<F>(ordinal(number));
    }
    template <typename F>
    F plain(const char *name)
    {
        return reinterpret_cast<F>(lib.resolve(name));
    }
};

// Every cell of a model as text, row by row.
QStringList Cells(QAbstractItemModel *m)
{
    QStringList out;
    if (!m)
        return out;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m->columnCount(); ++c)
            row << m->index(r, c).data().toString();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

TEST(I3cCaptureLogRun, TheRunItsReanalysisAndItsReplayGiveOneOverview)
{
    using namespace DsoAPIOrdinalNo;
    qputenv("JX_SIM_SCOPE", "1");
    QLibrary sims(QStringLiteral(JX_BUILD_DIR "/tests/libscopeapi_simscopes.so"));
    sims.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    ASSERT_TRUE(sims.load()) << sims.errorString().toStdString();
    auto play = reinterpret_cast<void (*)(int)>(sims.resolve("simscopes_play_i3c"));
    ASSERT_NE(play, nullptr);
    play(1);
    Library l;
    ASSERT_TRUE(l.lib.load()) << l.lib.errorString().toStdString();
    l.ordinal = reinterpret_cast<void *(*)(int32_t)>(l.lib.resolve("DsoAPIOrdinal"));
    ASSERT_NE(l.ordinal, nullptr);
    auto setWorkingDirectory = l.plain<decltype(&SetWorkingDirectory)>("SetWorkingDirectory");
    auto scanDeviceList = l.plain<decltype(&ScanDeviceList)>("ScanDeviceList");
    auto initDevice = l.plain<decltype(&InitDevice)>("InitDevice");
    auto setOpMode = l.plain<decltype(&SetOPMode)>("SetOPMode");
    auto evSetSettings = l.plain<decltype(&EV_SetSettings)>("EV_SetSettings");
    auto evClear = l.plain<decltype(&EV_ClearResult)>("EV_ClearResult");
    auto evStart = l.plain<decltype(&EV_StartAnalysis)>("EV_StartAnalysis");
    auto evStatus = l.plain<decltype(&EV_GetAcquisitionStatus)>("EV_GetAcquisitionStatus");
    auto evCount = l.plain<decltype(&EV_GetTestCount)>("EV_GetTestCount");
    auto evFails = l.plain<decltype(&EV_GetTestFailCount)>("EV_GetTestFailCount");
    auto evTerminate = l.plain<decltype(&EV_Terminate)>("EV_Terminate");
    ASSERT_TRUE(setWorkingDirectory && scanDeviceList && initDevice && setOpMode && evSetSettings && evClear &&
                evStart && evStatus && evCount && evFails && evTerminate);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString work = dir.path() + "/work/";
    ASSERT_TRUE(setWorkingDirectory(work.toLatin1().constData()));
    ASSERT_EQ(scanDeviceList(), 1);
    ASSERT_TRUE(initDevice("ZS-SIM01"));
    ASSERT_TRUE(setOpMode(1));
    // The kit's bus at 1.8 V with its legacy device, every parameter tested without limits.
    i3ctest::Bus bus;
    bus.clocks = 1500;
    auto settings = i3ctest::Settings(bus);
    i3ctest::EnableAll(settings->limitBlock);
    settings->limitBlock[947] |= 0x04;
    evbus::I3cDeviceList(settings->busBlockA, 0x50);
    // The settings once more after a clear, as the program applies them before every acquisition
    // (a clear empties the tested parameters with the results).
    ASSERT_TRUE(evSetSettings("MIPI I3C", settings.get()));
    ASSERT_TRUE(evClear());
    ASSERT_TRUE(evSetSettings("MIPI I3C", settings.get()));
    ASSERT_TRUE(evStart());
    ASSERT_TRUE(WaitUntil([&] { return evStatus() == 7 || evStatus() == 9; }))
        << "waited for the EV pass; status " << evStatus();
    ASSERT_EQ(evStatus(), 7);
    EXPECT_EQ(evCount(), 1);
    const QStringList names = l.entry<VaUtilGetReportList>(kVaUtilGetReportList)();
    EXPECT_EQ(names, (QStringList{"I3C", "I3C_State"}));
    std::unique_ptr<QAbstractItemModel> run(l.entry<VaUtilGetReportModel>(kVaUtilGetReportModel)(0, 0));
    const QStringList measured = Cells(run.get());
    ASSERT_GT(measured.size(), 20);
    int counted = 0;
    for (int r = 0; r < run->rowCount(); ++r)
        counted += run->index(r, 8).data().toLongLong() > 0;
    EXPECT_GT(counted, 20);

    // The same acquisition analysed again on this thread gives the same overview.
    const WAVE_DATA *taken = l.entry<GetWaveData>(kGetWaveData)();
    ASSERT_NE(taken, nullptr);
    WAVE_DATA copy = *taken;
    ASSERT_TRUE(evClear());
    ASSERT_TRUE(evSetSettings("MIPI I3C", settings.get()));
    ASSERT_TRUE(l.entry<AnalyseWaveData>(kAnalyseWaveData)(&copy, true, true));
    EXPECT_EQ(evCount(), 1);
    std::unique_ptr<QAbstractItemModel> again(l.entry<VaUtilGetReportModel>(kVaUtilGetReportModel)(0, 0));
    EXPECT_EQ(Cells(again.get()), measured);

    // The capture log of the run, as the program's replay walks it: one record of the MIPI I3C
    // standard, whose acquisition gives the overview once more.
    const auto replay = [&](const char *standard, bool defaultLimits, QStringList *cells) {
        QFile log(work + "Temp/EVWorkFile.bin");
        if (!log.open(QIODevice::ReadOnly))
            return -1;
        // The header, read here by its layout: magic, version, two words and 16 bytes, the
        // standard type, the result blob and the EV settings, numbers most significant byte first.
        QDataStream head(&log);
        quint32 magic = 0, version = 0, type = 0, unused = 0;
        head >> magic >> version >> unused >> unused;
        log.seek(32);
        head >> type;
        QByteArray blob, evSettings;
        head >> blob >> evSettings;
        if (magic != 0x43525645u || version != 3 || type != 1 || head.status() != QDataStream::Ok)
            return -2;
        EV_SETTINGS stored = *settings;
        if (!DeserializeEVSettings(stored, evSettings))
            return -3;
        if (defaultLimits)
            stored.limitBlock[947] &= uint8_t(~0x04);
        evSetSettings(standard, &stored);
        evClear();
        evSetSettings(standard, &stored);
        CaptureLogReplaySteps steps;
        steps.take = [&](const CtrlPanelParam &, WAVE_DATA &waves) {
            return l.entry<AnalyseWaveData>(kAnalyseWaveData)(&waves, true, true);
        };
        const CaptureLogReplayCounts counts = WalkCaptureLogRecords(&log, log.size(), CtrlPanelParam(), nullptr, steps);
        std::unique_ptr<QAbstractItemModel> m(l.entry<VaUtilGetReportModel>(kVaUtilGetReportModel)(0, 0));
        *cells = Cells(m.get());
        return counts.taken;
    };
    QStringList replayed;
    EXPECT_EQ(replay("MIPI I3C", false, &replayed), 1);
    EXPECT_EQ(replayed, measured);
    EXPECT_EQ(evCount(), 1);

    // Replayed with the JEDEC I3C (DDR5) test and the settings' limits not customised: its
    // default limits apply. The kit's SDA changes
    // 16 ns after SCL falls, past DDR5's 12 ns t_SCO maximum.
    QStringList ddr5;
    EXPECT_EQ(replay("JEDEC I3C (DDR5)", true, &ddr5), 1);
    EXPECT_EQ(evCount(), 1);
    EXPECT_EQ(evFails(), 1);
    const QString sco = ddr5.filter(QStringLiteral("t<sub>SCO</sub>")).value(0);
    EXPECT_TRUE(sco.contains(QStringLiteral("|500.000 ps|12.000 ns|"))) << sco.toStdString();
    EXPECT_TRUE(sco.endsWith(QStringLiteral("|Fail"))) << sco.toStdString();
    EXPECT_NE(ddr5, measured);

    ASSERT_TRUE(evTerminate(1));
    run.reset();
    again.reset();
    copy = WAVE_DATA();
    l.lib.unload();
    sims.unload();
}

} // namespace
