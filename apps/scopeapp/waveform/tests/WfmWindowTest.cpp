// The waveform window grown whole: its settings slots and work modes, the data it takes with the
// position range a new acquisition opens, the EV settings check, the wave-buffer files read back
// by the stream reader and by an independent Python reader, the zone tables, the status box
// and pictures without data.
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include "apps/scopeapp/waveform/WfmFftLayout.h"
#include "apps/scopeapp/waveform/WfmPositionRange.h"
#include "apps/scopeapp/waveform/WfmZones.h"
#include "common/scope/wave/WaveBase.h"
#include "libs/scopehw/scopehw.h"
#include "platform/files/PlaceFile.h"
#include "testing/EventLoopWait.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

template <typename F> F HwOrdinal(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

// A demo instrument opened through the hardware library.
struct DemoScope
{
    DsoHwCtrl ctrl{QString()};
    bool open()
    {
        using namespace DsoHwOrdinal;
        return !HwOrdinal<DevList>(kScanDemoDevices)(&ctrl).isEmpty() &&
               HwOrdinal<Open>(kOpenDevices)(&ctrl, {QStringLiteral("Demo 1")}) == 1;
    }
    bool acquire(WAVE_DATA *out)
    {
        using namespace DsoHwOrdinal;
        CtrlPanelParam s;
        s.SetDefault();
        s.SetChannelLayout(1, 4);
        if (!HwOrdinal<Apply>(kApplySettings)(&ctrl, s) || !HwOrdinal<RunFn>(kRun)(&ctrl, 1))
            return false;
        const WAVE_DATA *w = HwOrdinal<Read>(kReadWaveform)(&ctrl, 1);
        if (!w || !w->dataPresent)
            return false;
        *out = DeepCopyWave(*w);
        return true;
    }
    ~DemoScope() { HwOrdinal<DsoHwOrdinal::Flag>(DsoHwOrdinal::kCloseDevices)(&ctrl); }
};

WAVE_DATA SmallRecord(int64_t rate, int64_t timeDiv, int64_t position)
{
    WAVE_DATA w;
    w.dataPresent = true;
    w.analogCodes = {1};
    w.recordLength = 1000;
    w.i64Item4 = 1000;
    w.analogSampleRate = rate;
    w.i64Item7 = timeDiv;
    w.acqHorzPosition = position;
    w.buffers.append(MakeWaveBuffer(1000));
    w.bufferSizes.append(1000);
    return w;
}

TEST(WfmWindowStructure, TheFormCarriesItsObjectNamesAndTheTriggerObjectsTheirOrder)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    for (const char *name : {"verticalLayout_4", "splitter", "horizontalLayoutWidget", "ScreenLayout", "MeasWidget",
                             "MeasTabWidget", "tabTimeMeas", "TimeMeasList", "tabVerticalMeas", "VerticalMeasList",
                             "wdWave", "tabReport"})
        EXPECT_TRUE(wnd.findChild<QObject *>(QLatin1String(name))) << name;
    EXPECT_EQ(wnd.drawingWidget()->objectName(), QStringLiteral("wdWave"));
    EXPECT_EQ(wnd.drawingWidget()->minimumSize(), QSize(600, 400));
    EXPECT_EQ(wnd.windowName(), QStringLiteral("untitled"));
    auto *meas = wnd.findChild<QTabWidget *>(QStringLiteral("MeasTabWidget"));
    ASSERT_TRUE(meas);
    EXPECT_EQ(meas->tabText(0), QStringLiteral("  Time Meas  "));
    EXPECT_EQ(meas->tabPosition(), QTabWidget::East);

    const QList<int32_t> ids = wnd.trigTypeIds();
    ASSERT_EQ(ids.size(), 12 + 32 + 2);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ids[i], i);
    EXPECT_EQ(ids[12], 4097);
    EXPECT_EQ(ids[43], 4128);
    EXPECT_EQ(ids[44], 4130);
    EXPECT_EQ(ids[45], 4129);
    // Only the standard slot carries them.
    EXPECT_EQ(wnd.ctrlParam(0).listTrigType, ids);
    EXPECT_TRUE(wnd.ctrlParam(1).listTrigType.isEmpty());
    EXPECT_TRUE(wnd.ctrlParam(2).listTrigParam.isEmpty());
    // EV defaults: the I2C row of the bus table.
    const EV_SETTINGS ev = wnd.evSettings();
    EXPECT_EQ(ev.fDefault, 0);
    EXPECT_EQ(ev.iBusType, 0u);
    EXPECT_EQ(ev.iLineCount, 2u);
    EXPECT_EQ(ev.general.iDefaultClockCount, 1200u);
    EXPECT_EQ(ev.general.i64SampleRate, 500000000u);
}

TEST(WfmWindowStructure, DeviceTablesComeFromTheInstrumentIntoEverySlot)
{
    DemoScope scope;
    ASSERT_TRUE(scope.open());
    DsoDisplay display;
    WfmSubWnd wnd(4, &scope.ctrl, &display, nullptr);
    const CtrlPanelParam std = wnd.ctrlParam(0);
    EXPECT_FALSE(std.listTimeDiv.isEmpty());
    EXPECT_FALSE(std.listVoltDiv.isEmpty());
    EXPECT_EQ(std.listOffsetMax.size(), std.listOffsetStep.size());
    EXPECT_EQ(std.iChannelCount, 4);
    EXPECT_TRUE(std.IsDemo());
    for (int ch = 0; ch < 6; ++ch)
        EXPECT_EQ(std.IsChannelOn(ch), ch < 4) << ch;
    // Channels per device, for the renderer.
    EXPECT_EQ(wnd.paintSetting().analogChannelCount,
              HwOrdinal<DsoHwOrdinal::Count>(DsoHwOrdinal::kGetChannelCount)(&scope.ctrl) /
                  HwOrdinal<DsoHwOrdinal::Count>(DsoHwOrdinal::kGetDeviceCount)(&scope.ctrl));
    EXPECT_EQ(wnd.paintSetting().icons.size(), 1);
    for (int mode : {1, 2}) {
        EXPECT_EQ(wnd.ctrlParam(mode).listTimeDiv, std.listTimeDiv) << mode;
        EXPECT_TRUE(wnd.ctrlParam(mode).listTrigParam.isEmpty()) << mode;
    }
}

// The edge cases of the slots, the modes and the data exchange, one row each.
TEST(WfmWindowSettings, EdgeCasesOfSlotsModesAndData)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.show();
    CtrlPanelParam std = wnd.ctrlParam(0);
    std.iChannelCount = 4;
    wnd.setCtrlParam(std, 0);

    // Mode 0 in EV mode: the EV slot takes it, the standard slot stays.
    wnd.setWorkMode(1);
    CtrlPanelParam ev = wnd.ctrlParam();
    ev.i64TimeDiv = 777;
    wnd.setCtrlParam(ev, 0);
    EXPECT_EQ(wnd.ctrlParam(1).i64TimeDiv, 777);
    EXPECT_NE(wnd.ctrlParam(0).i64TimeDiv, 777);
    // Mode 2 from standard mode: switched to power sequence, the record lands there.
    wnd.setWorkMode(0);
    CtrlPanelParam ps = wnd.ctrlParam();
    ps.i64TimeDiv = 888;
    wnd.setCtrlParam(ps, 2);
    EXPECT_EQ(wnd.workMode(), 2);
    EXPECT_EQ(wnd.ctrlParam(2).i64TimeDiv, 888);
    EXPECT_NE(wnd.ctrlParam(0).i64TimeDiv, 888);
    wnd.setWorkMode(0);

    // The selected channel: -1 keeps the last one, 3 sets it.
    CtrlPanelParam sel = wnd.ctrlParam();
    sel.iCurChannel = 3;
    wnd.setCtrlParam(sel, 0);
    EXPECT_EQ(wnd.lastSelectedChannel(), 3);
    sel.iCurChannel = -1;
    wnd.setCtrlParam(sel, 0);
    EXPECT_EQ(wnd.lastSelectedChannel(), 3);

    // A removed decoder's report tab goes; the others stay.
    CtrlPanelParam dec = wnd.ctrlParam();
    for (const char *name : {"I2C", "SPI"}) {
        _BUS_DECODE_CFG bus{};
        qstrncpy(bus.szDecodeName, name, sizeof bus.szDecodeName);
        dec.listBus.append(bus);
    }
    wnd.setCtrlParam(dec, 0);
    wnd.reportTabs()->addTab(new QWidget, QStringLiteral("I2C"));
    wnd.reportTabs()->addTab(new QWidget, QStringLiteral("SPI"));
    dec.listBus.removeFirst();
    wnd.setCtrlParam(dec, 0);
    ASSERT_EQ(wnd.reportTabs()->count(), 1);
    EXPECT_EQ(wnd.reportTabs()->tabText(0), QStringLiteral("SPI"));

    // The work mode shows the measurement column only in the standard mode.
    wnd.setWorkMode(1);
    EXPECT_FALSE(wnd.measPanel()->isVisible());
    wnd.setWorkMode(0);
    EXPECT_TRUE(wnd.measPanel()->isVisible());

    // EV settings: a line without a source passes, one naming a channel beyond the count fails.
    EV_SETTINGS e = wnd.evSettings();
    e.iLineCount = 2;
    e.lines[0].sSource = -1;
    e.lines[1].sSource = 3;
    e.general.iClockCount = 42;
    EXPECT_TRUE(wnd.setEvSettings(e));
    EXPECT_EQ(wnd.evSettings().general.iClockCount, 42u);
    e.lines[1].sSource = 4;
    e.general.iClockCount = 43;
    EXPECT_FALSE(wnd.setEvSettings(e));
    EXPECT_EQ(wnd.evSettings().general.iClockCount, 42u);
    // Lines past the count are not looked at.
    e.iLineCount = 1;
    EXPECT_TRUE(wnd.setEvSettings(e));

    // A null record only forgets the loaded file's name.
    wnd.setWaveData(SmallRecord(1000000000, 1000000, 0));
    wnd.setLoadedFile(QStringLiteral("/tmp/a.MOW"));
    EXPECT_TRUE(wnd.hasLoadedFile());
    wnd.setWaveData(nullptr);
    EXPECT_FALSE(wnd.hasLoadedFile());
    EXPECT_TRUE(wnd.hasWaveData());
    EXPECT_EQ(wnd.waveData().recordLength, 1000);
}

// A decoder renamed in the stored record loses the tab of its old name; the work modes hide
// the measurement column with its show button and scroll buttons, and the standard mode shows
// them again.
TEST(WfmWindowSettings, ARenamedDecoderLosesItsTabAndTheModesHideTheMeasurementColumn)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.resize(933, 706);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
    CtrlPanelParam dec = wnd.ctrlParam();
    _BUS_DECODE_CFG bus{};
    qstrncpy(bus.szDecodeName, "I2C", sizeof bus.szDecodeName);
    dec.listBus.append(bus);
    wnd.setCtrlParam(dec, 0);
    wnd.reportTabs()->addTab(new QWidget, QStringLiteral("I2C"));
    qstrncpy(dec.listBus[0].szDecodeName, "I2C 2", sizeof bus.szDecodeName);
    wnd.setCtrlParam(dec, 0);
    EXPECT_EQ(wnd.reportTabs()->count(), 0);

    ASSERT_TRUE(wnd.btnShowMeasButton());
    struct Case
    {
        int mode;
        bool shown;
    };
    for (const Case &c : {Case{1, false}, Case{0, true}, Case{2, false}, Case{0, true}}) {
        ASSERT_TRUE(wnd.setWorkMode(c.mode));
        EXPECT_EQ(wnd.measPanel()->isVisible(), c.shown) << c.mode;
        EXPECT_EQ(wnd.btnShowMeasButton()->isVisible(), c.shown) << c.mode;
        // The shown tab's pair of scroll buttons is the standard mode's; the other pair stays
        // hidden in every mode.
        EXPECT_EQ(wnd.scrollButton(0)->isVisible() || wnd.scrollButton(1)->isVisible() ||
                      wnd.scrollButton(2)->isVisible() || wnd.scrollButton(3)->isVisible(),
                  c.shown)
            << c.mode;
    }
    EXPECT_FALSE(wnd.setWorkMode(3));
    EXPECT_EQ(wnd.workMode(), 0);
}

TEST(WfmWindowData, APositionRangeOpensForEveryRecord)
{
    struct Case
    {
        const char *what;
        int64_t rate, timeDiv, position, trigger, memory;
        bool roll;
        int64_t lower, upper;
    };
    const Case cases[] = {
        {"1 GS/s: p 1000 ps, five divisions past the position", 1000000000, 1000000, 2000000, 0, 1000, false,
         kWfmPositionLower, 7000000},
        {"the trigger index beyond", 1000000000, 1000, 0, 900000, 1000, false, kWfmPositionLower, 900000 * 1000},
        {"spare memory halves off the trigger", 1000000000, 1000, 0, 900000, 3001, false, kWfmPositionLower,
         (900000 - 1000) * 1000},
        {"3 S/s: p truncated", 3, 1, 0, 2, 1000, false, kWfmPositionLower, 2 * 333333333333},
        {"a roll record reaches its length", 1000, 1, 0, 0, 1000, true, kWfmPositionLower, 0},
        {"no timing, position above 0", 0, 1000, 500, 0, 1000, false, 0, 500},
        {"no timing, position below 0", 0, 1000, -500, 0, 1000, false, -500, 0},
    };
    EXPECT_EQ(WfmSamplePeriod(3), 333333333333);
    EXPECT_EQ(WfmSamplePeriod(1000000000), 1000);
    for (const Case &c : cases) {
        WAVE_DATA w = SmallRecord(c.rate, c.timeDiv, c.position);
        w.deviceStart[0] = c.trigger;
        w.i64Item4 = c.memory;
        if (c.roll)
            w.flags |= kWaveRollFlag;
        const WfmPositionRange r = WfmPositionRangeOf(w);
        EXPECT_EQ(r.lower, c.lower) << c.what;
        if (c.roll) {
            std::unique_ptr<WaveBase> wave(w.CreateWave(0));
            ASSERT_TRUE(wave);
            ASSERT_GT(wave->GetLength(), 0);
            EXPECT_EQ(r.upper, int64_t(wave->GetLength()) * 1000000000) << c.what;
        } else {
            EXPECT_EQ(r.upper, c.upper) << c.what;
        }
    }
}

TEST(WfmWindowData, RunStatesAndPositionFlagsPerMode)
{
    struct Case
    {
        int mode;
        int runBefore;
        int runAfter;
        bool emits;
    };
    for (const Case &c : {Case{0, -1, -1, true}, Case{0, 5, 0, true}, Case{1, 5, 5, false}, Case{2, 5, 5, false}}) {
        DsoDisplay display;
        WfmSubWnd wnd(4, nullptr, &display, nullptr);
        wnd.setWorkMode(c.mode);
        CtrlPanelParam p = wnd.ctrlParam();
        p.SetDefault();
        p.iRunState = c.runBefore;
        p.SetHorzPosLimits(-1000, 1000);
        p.i64HorzPos = 900000000000;   // beyond the new range's reach of a 1 µs record: clamped
        wnd.setCtrlParam(p, 0);
        QSignalSpy updates(&wnd, &WfmSubWnd::sigUpdateData);
        wnd.setWaveData(SmallRecord(1000000000, 1000000, 0));
        const CtrlPanelParam after = wnd.ctrlParam();
        EXPECT_EQ(after.iRunState, c.runAfter) << c.mode;
        EXPECT_EQ(after.i64HorzPosMin, kWfmPositionLower) << c.mode;
        EXPECT_EQ(after.i64HorzPosMax, 5000000) << c.mode;
        EXPECT_EQ(!updates.isEmpty(), c.emits) << c.mode;
    }
}

class WfmWaveBuffers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/Temp/";
        QDir().mkpath(folder);
        wnd.setTempFolderSource([this] { return folder; });
    }
    QTemporaryDir dir;
    QString folder;
    DsoDisplay display;
    WfmSubWnd wnd{4, nullptr, &display, nullptr};
};

TEST_F(WfmWaveBuffers, AStoreWithoutDataAddsNothing)
{
    EXPECT_EQ(wnd.storeWaveBufferFile(), 0);
    EXPECT_FALSE(wnd.loadWaveBufferFile(0));
    EXPECT_FALSE(wnd.loadWaveBufferFile(-1));
    EXPECT_TRUE(wnd.waveBufferFileBytes(0).isEmpty());
}

TEST_F(WfmWaveBuffers, AcquisitionsAreKeptAndReadBackByBothReaders)
{
    DemoScope scope;
    ASSERT_TRUE(scope.open());
    WAVE_DATA first, second;
    ASSERT_TRUE(scope.acquire(&first));
    ASSERT_TRUE(scope.acquire(&second));
    second.acqHorzPosition = first.acqHorzPosition + 12345;
    wnd.setWaveData(first);
    EXPECT_EQ(wnd.storeWaveBufferFile(), 1);
    wnd.setWaveData(second);
    EXPECT_EQ(wnd.storeWaveBufferFile(), 2);
    const QStringList files = wnd.waveBufferFiles();
    ASSERT_EQ(files.size(), 2);
    const QString id = QString::number(quint64(quintptr(&wnd)));
    EXPECT_EQ(files[0], folder + "WaveBuf" + id + "1.bin");
    EXPECT_EQ(files[1], folder + "WaveBuf" + id + "2.bin");
    // No sibling is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);

    // Index cases: the live data is no file; each file loads; the loaded one answers at once.
    EXPECT_EQ(wnd.waveBufferIndex(), -1);
    EXPECT_FALSE(wnd.loadWaveBufferFile(2));
    ASSERT_TRUE(wnd.loadWaveBufferFile(0));
    EXPECT_EQ(wnd.waveBufferIndex(), 0);
    EXPECT_EQ(wnd.waveData().acqHorzPosition, first.acqHorzPosition);
    EXPECT_EQ(wnd.waveData().bufferSizes, first.bufferSizes);
    ASSERT_FALSE(first.buffers.isEmpty());
    const WAVE_DATA loaded = wnd.waveData();
    ASSERT_TRUE(loaded.buffers[0]);
    ASSERT_GE(int64_t(loaded.buffers[0]->size()), first.bufferSizes[0]);
    EXPECT_TRUE(std::equal(first.buffers[0]->begin(), first.buffers[0]->begin() + first.bufferSizes[0],
                           loaded.buffers[0]->begin()));
    QFile::remove(files[0]);
    EXPECT_TRUE(wnd.loadWaveBufferFile(0));   // already loaded: not read again
    ASSERT_TRUE(wnd.loadWaveBufferFile(1));
    EXPECT_EQ(wnd.waveData().acqHorzPosition, second.acqHorzPosition);
    EXPECT_FALSE(wnd.loadWaveBufferFile(0));  // gone from the disk
    EXPECT_EQ(wnd.waveBufferIndex(), 1);

    // The independent reader sees the same head.
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/scopeapp/waveform/tests/read_wave_buffer.py"), {files[1]});
    ASSERT_TRUE(run.ok()) << run;
    auto v = jxtest::NameValueLines<int64_t>(run.out);
    EXPECT_EQ(v["recordLength"], second.recordLength);
    EXPECT_EQ(v["sampleRate"], second.analogSampleRate);
    EXPECT_EQ(v["horzPos"], second.acqHorzPosition);
    EXPECT_EQ(v["size"], wnd.waveBufferFileBytes(1).size());

    // A project's bytes become a further file; the removal empties the folder.
    EXPECT_TRUE(wnd.addWaveBufferFile(wnd.waveBufferFileBytes(1)));
    EXPECT_EQ(wnd.waveBufferFileCount(), 3);
    wnd.removeTempFiles();
    EXPECT_EQ(wnd.waveBufferFileCount(), 0);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(WfmWaveBuffers, ATakenNameIsSkippedAndARefusedFolderListsNothing)
{
    wnd.setWaveData(SmallRecord(1000000, 1000, 0));
    WaveBufferStore names([this] { return folder; }, quint64(quintptr(&wnd)));
    QFile taken(names.fileName(1));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("keep");
    taken.close();
    EXPECT_EQ(wnd.storeWaveBufferFile(), 1);
    EXPECT_EQ(wnd.waveBufferFiles()[0], names.fileName(1, 0));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("keep"));
    taken.close();

    // A folder that cannot exist (under a plain file): nothing is written, nothing listed.
    wnd.setTempFolderSource([this] { return folder + "WaveBuf-not-a-folder/"; });
    QFile plain(folder + "WaveBuf-not-a-folder");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(wnd.storeWaveBufferFile(), 0);
    EXPECT_FALSE(wnd.addWaveBufferFile(QByteArray("x")));
    EXPECT_EQ(wnd.waveBufferFileCount(), 0);
}

// The loaded buffer's index across a null record and a store without data; a number whose
// hundred names are all taken writes nothing, and a file another process holds open is removed
// all the same (on Linux the holder keeps its copy).
TEST_F(WfmWaveBuffers, TheLoadedIndexTakenNamesAndAFileHeldOpenElsewhere)
{
    wnd.setWaveData(SmallRecord(1000000, 1000, 0));
    ASSERT_EQ(wnd.storeWaveBufferFile(), 1);
    wnd.setWaveData(SmallRecord(1000000, 1000, 4000));
    ASSERT_EQ(wnd.storeWaveBufferFile(), 2);
    ASSERT_TRUE(wnd.loadWaveBufferFile(0));
    wnd.setWaveData(nullptr);
    EXPECT_EQ(wnd.waveBufferIndex(), 0);
    EXPECT_EQ(wnd.waveData().acqHorzPosition, 0);
    wnd.clearWaveData();
    EXPECT_EQ(wnd.waveBufferIndex(), -1);
    EXPECT_EQ(wnd.storeWaveBufferFile(), 2);   // no data: the count as it was

    WaveBufferStore names([this] { return folder; }, quint64(quintptr(&wnd)));
    auto take = [&](int attempt) {
        QFile f(names.fileName(3, attempt));
        return f.open(QIODevice::WriteOnly) && f.write("taken") == 5;
    };
    for (int attempt = -1; attempt < WaveBufferStore::kNameAttempts - 1; ++attempt)
        ASSERT_TRUE(take(attempt)) << attempt;
    wnd.setWaveData(SmallRecord(1000000, 1000, 8000));
    EXPECT_EQ(wnd.storeWaveBufferFile(), 2);
    EXPECT_EQ(wnd.waveBufferFiles().size(), 2);
    const QString last = names.fileName(3, WaveBufferStore::kNameAttempts - 2);
    ASSERT_TRUE(QFile::remove(last));
    EXPECT_EQ(wnd.storeWaveBufferFile(), 3);
    EXPECT_EQ(wnd.waveBufferFiles().value(2), last);

    // Another process opens the first file for writing and keeps it open until told to end.
    const QString held = wnd.waveBufferFiles().value(0);
    QProcess holder;
    holder.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\nf = open(sys.argv[1], 'ab')\nprint('open', flush=True)\n"
                                 "sys.stdin.read()\nf.close()\n"),
                  held});
    ASSERT_TRUE(holder.waitForStarted(jx::test::HangBound()));
    ASSERT_TRUE(holder.waitForReadyRead(jx::test::HangBound()));
    EXPECT_EQ(holder.readAllStandardOutput().trimmed(), QByteArray("open"));
    wnd.removeTempFiles();
    EXPECT_EQ(wnd.waveBufferFileCount(), 0);
    EXPECT_FALSE(QFile::exists(held));
    EXPECT_FALSE(QFile::exists(last));
    EXPECT_EQ(holder.state(), QProcess::Running);
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(jx::test::HangBound()));
    EXPECT_EQ(holder.exitCode(), 0);
    // The taken names belong to nobody in the window and stay.
    EXPECT_TRUE(QFile::exists(names.fileName(3)));
}

// A disk that fills during the write: the failure is reported, nothing is listed and no cut
// file is left beside the earlier ones.
TEST_F(WfmWaveBuffers, AFullDiskListsNothingAndLeavesNoCutFile)
{
    wnd.setWaveData(SmallRecord(1000000, 1000, 0));
    ASSERT_EQ(wnd.storeWaveBufferFile(), 1);
    jxfiles::FileCalls calls = jxfiles::realFileCalls();
    calls.fdatasync = [](int) {
        errno = ENOSPC;
        return -1;
    };
    jxfiles::setFileCalls(&calls);
    EXPECT_EQ(wnd.storeWaveBufferFile(), 1);
    EXPECT_FALSE(wnd.addWaveBufferFile(QByteArray(100, 'x')));
    jxfiles::setFileCalls(nullptr);
    EXPECT_EQ(wnd.waveBufferFileCount(), 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(wnd.waveBufferFileBytes(0).isEmpty());
}

TEST(WfmWindowLayout, ZoneGridsAndTheZoomBar)
{
    for (int layout : {0, 8, -1})
        EXPECT_EQ(WfmZoneGridOf(layout).zones(), 1) << layout;
    EXPECT_EQ(WfmZoneGridOf(3).zones(), 4);
    EXPECT_EQ(WfmZoneGridOf(4).columns, 3);

    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    const QSize size(1000, 700);
    const int h = QFontMetrics(wnd.screenFont()).height();
    struct Case
    {
        int zoomView;
        QRect screen, band;
    };
    for (const Case &c : {Case{1, QRect(QPoint(0, 3 * h), QPoint(999, 699)), QRect(QPoint(0, 0), QPoint(999, 3 * h - 1))},
                          Case{2, QRect(QPoint(0, 0), QPoint(999, 699 - 3 * h)),
                               QRect(QPoint(0, 699 - 3 * h), QPoint(999, 698))},
                          Case{0, QRect(QPoint(0, 0), QPoint(999, 699)), QRect(QPoint(0, 0), QPoint(999, -1))}}) {
        CtrlPanelParam p = wnd.ctrlParam();
        p.SetDefault();
        p.SetChannelLayout(1, 4);
        p.iZoomView = c.zoomView;
        p.iDisplayLayout = 0;
        wnd.setCtrlParam(p, 0);
        wnd.layoutScreen(&size);
        const QList<QRect> t = wnd.hitRects(0);
        ASSERT_EQ(t.size(), kCtrlRectCount);
        EXPECT_EQ(t[CtrlRect::kScreen], c.screen) << c.zoomView;
        EXPECT_EQ(t[CtrlRect::kZoomBand], c.band) << c.zoomView;
        EXPECT_EQ(t[CtrlRect::kIconCell], QRect(QPoint(981, 681), QPoint(999, 699)));
        if (c.band.isValid())
            EXPECT_EQ(t[CtrlRect::kZoomView], c.band.adjusted(50, 3, -50, -1));
        else
            EXPECT_FALSE(t[CtrlRect::kZoomView].isValid());
        // One zone: the others hold null rectangles only.
        EXPECT_FALSE(wnd.hitRects(1)[CtrlRect::kPlot].isValid());
        // The cell starts under the information bar.
        EXPECT_EQ(t[CtrlRect::kCell].top(), (c.zoomView == 1 ? 3 * h : 0) + 2 * h + 16);
    }
}

TEST(WfmWindowLayout, AReferenceHasItsMarkerOnlyInTheZonesOfItsBits)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    CtrlPanelParam p = wnd.ctrlParam();
    p.SetDefault();
    p.SetChannelLayout(1, 4);
    p.iDisplayLayout = 1;   // two zones side by side
    wnd.setCtrlParam(p, 0);
    REF_CH_INFO ref;
    ref.paneMask = 0x2;
    ref.position = 1.0;
    wnd.setRefChannels({ref});
    const QSize size(1200, 700);
    wnd.layoutScreen(&size);
    EXPECT_FALSE(wnd.hitRects(0)[CtrlRect::RefMarker(0)].isValid());
    const QRect marker = wnd.hitRects(1)[CtrlRect::RefMarker(0)];
    ASSERT_TRUE(marker.isValid());
    const QRect plot = wnd.hitRects(1)[CtrlRect::kPlot];
    // One division above the centre.
    EXPECT_NEAR(marker.center().y(), (plot.top() + plot.bottom()) / 2 - plot.height() / 8, 2);
}

// Only math channel 0 gets an information box and a marker: with channel 1 alone on, neither.
TEST(WfmWindowLayout, OnlyMathChannelZeroHasABoxAndAMarker)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    const QSize size(1252, 800);
    struct Case
    {
        bool math0, math1;
        bool laidOut;
    };
    for (const Case &c : {Case{true, false, true}, Case{true, true, true}, Case{false, true, false},
                          Case{false, false, false}}) {
        CtrlPanelParam p = wnd.ctrlParam();
        p.SetDefault();
        p.SetChannelLayout(1, 4);
        ASSERT_FALSE(p.listMathItem.isEmpty());
        while (p.listMathItem.size() < 2)
            p.listMathItem.append(p.listMathItem.constFirst());
        p.listMathItem[0].bOn = c.math0;
        p.listMathItem[1].bOn = c.math1;
        wnd.setCtrlParam(p, 0);
        wnd.layoutScreen(&size);
        const QList<QRect> t = wnd.hitRects(0);
        EXPECT_EQ(t[CtrlRect::MathBox(0)].isValid(), c.laidOut) << c.math0 << c.math1;
        EXPECT_EQ(t[CtrlRect::MathGround(0)].isValid(), c.laidOut) << c.math0 << c.math1;
        for (int m = 1; m < 4; ++m) {
            EXPECT_FALSE(t[CtrlRect::MathBox(m)].isValid()) << m;
            EXPECT_FALSE(t[CtrlRect::MathGround(m)].isValid()) << m;
        }
    }
}

TEST(WfmWindowLayout, TheFftTableThinsItsLabelsToFit)
{
    const QFont font(QStringLiteral("Arial"), 10);
    struct Case
    {
        QSize size;
        QList<int> frequencySlots;
    };
    const QFontMetrics fm(font);
    const int wd = fm.horizontalAdvance(QStringLiteral(" 100.000dbkm "));
    // g = (W - wd - 10) / 10: wide enough for every label, for every second, for every third.
    const int wide = 10 * (wd + 5) + wd + 10 + 10;
    const int mid = 10 * (wd * 3 / 4) + wd + 10;
    const int narrow = 10 * (wd / 2 - 1) + wd + 10;
    for (const Case &c : {Case{QSize(wide, 400), {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
                          Case{QSize(mid, 400), {3, 5, 7, 9, 11, 13}}, Case{QSize(narrow, 400), {3, 6, 9, 12}}}) {
        const QList<QRect> t = WfmFftLayout(c.size, font);
        ASSERT_EQ(t.size(), 23);
        EXPECT_EQ(t[0], QRect(QPoint(0, 0), c.size));
        EXPECT_EQ(t[2].left(), t[1].left() + 10);
        QList<int> laid;
        for (int slot = 3; slot <= 13; ++slot)
            if (t[slot].isValid())
                laid << slot;
        EXPECT_EQ(laid, c.frequencySlots) << c.size.width();
        // A tall area has all nine level labels.
        EXPECT_TRUE(t[15].isValid());
    }
}

WfmSubWnd *g_host = nullptr;

// The renderer's host callbacks answering for one window, as the main window's do.
void BindHost(DsoDisplay &display, WfmSubWnd *wnd)
{
    g_host = wnd;
    auto bind = reinterpret_cast<DsoOrdinal::SetHostCallbacks>(DsoDisplayOrdinal(DsoOrdinal::kSetHostCallbacks));
    bind(
        &display, [] { return DsoStatus::kWaveform | DsoStatus::kRedraw; },
        [](bool l) { return g_host && g_host->lockData(l); }, [](bool l) { return g_host && g_host->lockDecodeList(l); },
        [](bool l) { return g_host && g_host->lockMathList(l); }, [](bool l) { return g_host && g_host->lockFFTList(l); },
        [] { return g_host ? g_host->waveData() : WAVE_DATA(); },
        [] { return g_host ? g_host->refChannels() : QList<REF_CH_INFO>(); },
        [] { return g_host ? g_host->decodeHandlers() : QList<dso::LaDecodeHandler *>(); },
        [] { return g_host ? g_host->mathResults() : QList<WAVE_CAL_DATA>(); },
        [] { return g_host ? g_host->fftResults() : QList<WAVE_CAL_DATA>(); },
        [] { return g_host ? g_host->paintSetting() : PAINT_SETTING(); },
        [] { return g_host ? g_host->evSettings() : EV_SETTINGS(); }, [] { return 1; }, [](int) { return QVariant(); });
}

// The renderer draws into the window's tables: the voltage cursors appear in the rows of their
// slots, as an independent PNG reader counts them in the window's picture.
TEST(WfmWindowPainting, CursorsAreDrawnWhereTheirSlotsLie)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    CtrlPanelParam p = wnd.ctrlParam();
    p.SetDefault();
    p.SetChannelLayout(1, 4);
    p.iCurChannel = 0;
    p.wCursorFlags[0] = 2;
    p.cCursorSource[0] = 0;
    p.fHBar1[0] = 2.0f;
    p.fHBar2[0] = -1.0f;
    wnd.setCtrlParam(p, 0);
    DemoScope scope;
    ASSERT_TRUE(scope.open());
    WAVE_DATA frame;
    ASSERT_TRUE(scope.acquire(&frame));
    wnd.setWaveData(frame);
    wnd.resize(900, 600);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
    wnd.relayout();
    BindHost(display, &wnd);
    display.UpdateThDraw();
    // The window's screen, drawn through the host callbacks with the window's tables.
    const QImage screen = wnd.drawingWidget()->grab().toImage();
    g_host = nullptr;
    ASSERT_EQ(screen.size(), wnd.drawingWidget()->size());
    const QString dir = QStringLiteral(JX_BUILD_DIR "/grabs");
    QDir().mkpath(dir);
    const QString png = dir + "/wfm-cursors.png";
    ASSERT_TRUE(screen.save(png));
    const QRect a = wnd.hitRects(0)[27];
    const QRect b = wnd.hitRects(0)[26];
    ASSERT_TRUE(a.isValid() && b.isValid());
    const QRect between(QPoint(a.left(), a.bottom() + 4), QPoint(a.right(), b.top() - 4));
    auto count = [&](const QRect &r) {
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            QStringLiteral("apps/scopeapp/shell/mainwindow/tests/png_colours.py"),
            {png, QString::number(r.left()), QString::number(r.top()), QString::number(r.width()),
             QString::number(r.height()), QStringLiteral("ff7f27")});
        EXPECT_TRUE(run.ok()) << run;
        return run.out.trimmed().toInt();
    };
    EXPECT_GT(count(a), 50);
    EXPECT_GT(count(b), 50);
    EXPECT_EQ(count(between), 0);
}

TEST(WfmWindowPainting, TheStatusBoxGrowsWithItsLinesAndAPictureNeedsNoData)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.resize(900, 600);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
    EXPECT_TRUE(wnd.statusBoxRect().isNull());
    const int h = QFontMetrics(wnd.screenFont()).height();
    for (int n : {1, 3}) {
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines << QStringLiteral("line %1").arg(i);
        wnd.setStatusText(lines.join('\n'));
        EXPECT_EQ(wnd.statusBoxRect().height(), 3 * n + n * h + 7) << n;
    }
    const QImage screen = wnd.drawingWidget()->grab().toImage();
    const QRect box = wnd.statusBoxRect();
    EXPECT_EQ(screen.pixelColor(box.left() + 2, box.top() + 2), QColor(Qt::lightGray));
    wnd.setStatusText(QString());

    const QPixmap picture = wnd.GetPixmap(QSize(640, 480));
    EXPECT_EQ(picture.size(), QSize(640, 480));
    // The report form: its own size, white background, a settings record of the caller's.
    EXPECT_EQ(wnd.GetPixmap(0x8000 | 7, true, 800, 500).size(), QSize(800, 500));
    CtrlPanelParam other = wnd.ctrlParam();
    other.iDisplayLayout = 3;
    EXPECT_EQ(wnd.GetPixmap(0x8000 | 7, false, other, 320, 240).size(), QSize(320, 240));
    EXPECT_TRUE(wnd.GetPixmap(7, false, 0, 240).isNull());
}

} // namespace
