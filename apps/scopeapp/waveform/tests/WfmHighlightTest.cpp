// What a measurement leaves on the traces and how the window places a range on screen: the
// marks of a measurement row (written by Python in the analysis' stream form) reaching the
// renderer's record, the zoom to a time range with the fine-offset correction of packed and math
// waves, the highlighted range over zone 0, the row height of the environment, the FFT peak
// table that follows the painted spectrum and the power-sequence table with its name.
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include "apps/scopeapp/waveform/FFTReport.h"
#include "apps/scopeapp/waveform/WfmHighlights.h"
#include "common/scope/wave/WaveBase.h"
#include "libs/scopedraw/scopedraw.h"
#include "testing/EventLoopWait.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

WAVE_DATA Record(QList<int32_t> codes, int64_t rate, int64_t position, int64_t fineOffset)
{
    WAVE_DATA w;
    w.dataPresent = true;
    w.analogCodes = codes;
    w.channelsPerDevice = 1;
    w.recordLength = 1000;
    w.i64Item4 = 1000;
    w.analogSampleRate = rate;
    w.i64Item7 = 1000000;
    w.acqHorzPosition = position;
    w.trigFineOffset = fineOffset;
    for (int d = 0; d < codes.size(); ++d) {
        w.buffers.append(MakeWaveBuffer(8000));
        w.bufferSizes.append(8000);
        w.scaleRecords.append(WaveScaleRecord());
    }
    return w;
}

// The analysis' form of a row's marks, packed by Python's struct: a big-endian count, then per
// mark two channels, four doubles, a kind and four bytes (flag, style, 0, 0).
QByteArray PythonMarks(const QString &marks, int count)
{
    const QString script = QStringLiteral(
                               "import struct,sys\n"
                               "marks=%1\n"
                               "b=struct.pack('>i',%2)\n"
                               "for m in marks: b+=struct.pack('>ii4dibbbb',*m)\n"
                               "sys.stdout.write(b.hex())\n")
                               .arg(marks)
                               .arg(count);
    const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral("-c"), script});
    EXPECT_TRUE(run.ok()) << run;
    return QByteArray::fromHex(run.out);
}

TEST(WfmHighlights, ARowsMarksFromPythonReachTheRendererAndANewAcquisitionClearsThem)
{
    const QString two = QStringLiteral("[(0,0,100.5,220.25,0.75,-0.25,0,1,2,0,0),(1,1,300.0,300.0,1.5,1.5,0,0,2,0,0)]");
    struct Case
    {
        const char *what;
        QByteArray blob;
        QVariant count;
        int records;
    };
    const QByteArray marks = PythonMarks(two, 2);
    ASSERT_EQ(marks.size(), 4 + 2 * kHighlightRecordBytes);
    const Case cases[] = {
        {"the analysis' form", marks, QVariant(), 2},
        {"a count beyond the bytes stops at the last whole mark", PythonMarks(two, 3), QVariant(), 2},
        {"a cut mark is left out", marks.left(4 + kHighlightRecordBytes + 20), QVariant(), 1},
        {"a negative count", PythonMarks(two, -1), QVariant(), 0},
        {"shorter than its count", marks.left(3), QVariant(), 0},
        {"a cell with its own count holds the marks alone", marks.mid(4), QVariant(2), 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WfmHighlightRecords(c.count, c.blob).size(), c.records) << c.what;

    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.resize(900, 600);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
    wnd.setWaveData(Record({1, 1}, 1000000000, 0, 0));
    wnd.setHighlights(WfmHighlightRecords(QVariant(), marks));
    const PAINT_SETTING s = wnd.paintSetting();
    ASSERT_EQ(s.refPoints.size(), 2);
    const RefPointPair &a = s.refPoints[0];
    EXPECT_EQ(a.channel[0], 0);
    EXPECT_DOUBLE_EQ(a.index[0], 100.5);
    EXPECT_DOUBLE_EQ(a.index[1], 220.25);
    EXPECT_DOUBLE_EQ(a.value[0], 750000.0); // volts to the renderer's microvolts
    EXPECT_DOUBLE_EQ(a.value[1], -250000.0);
    EXPECT_EQ(a.shown, 1);
    EXPECT_EQ(s.refPoints[1].channel[1], 1);
    EXPECT_EQ(s.refPoints[1].shown, 0); // its flag is clear: the renderer passes it over
    // The marks belong to the acquisition they were measured on.
    wnd.setWaveData(Record({1, 1}, 1000000000, 0, 0));
    EXPECT_TRUE(wnd.highlights().isEmpty());
    EXPECT_TRUE(wnd.paintSetting().refPoints.isEmpty());
}

TEST(WfmZoomRange, ThePositionCentresTheRangeAndPackedAndMathWavesOfTheFirstDeviceMoveByTheFineOffset)
{
    // 1 GS/s: p = 1000 ps; the record's position T = 0; the range 470 ... 510 lies 10 samples
    // before the record's middle, so the position is 10 ns, plus E - p where the correction
    // applies. 40 samples of 1 ns fit eight divisions of 20 ns first.
    struct Case
    {
        const char *what;
        QList<int32_t> codes;
        int64_t fineOffset;
        int64_t position;
    };
    const Case cases[] = {
        {"16-bit samples: no correction", {1}, 250, 10000},
        {"packed samples of device 0", {50}, 250, 10000 + 250 - 1000},
        {"a math wave of device 0", {84}, 250, 10000 + 250 - 1000},
        {"no fine offset", {50}, 0, 10000},
        {"a negative fine offset", {50}, -250, 10000},
        {"the first channel with samples lies on device 1", {0, 50}, 250, 10000},
    };
    for (const Case &c : cases) {
        DsoDisplay display;
        WfmSubWnd wnd(4, nullptr, &display, nullptr);
        CtrlPanelParam s = wnd.ctrlParam();
        s.listTimeDiv = {1000, 20000, 50000, 100000, 1000000};
        s.SetTimeDiv(1000000);
        wnd.setCtrlParam(s, 0);
        wnd.setWaveData(Record(c.codes, 1000000000, 0, c.fineOffset));
        wnd.zoomToTimeRange(470, 510, true);
        const CtrlPanelParam after = wnd.ctrlParam();
        EXPECT_EQ(after.i64TimeDiv, 20000) << c.what;
        EXPECT_EQ(after.i64HorzPos, c.position) << c.what;
    }
    // A record without timing changes nothing.
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    CtrlPanelParam s = wnd.ctrlParam();
    s.listTimeDiv = {1000, 20000};
    s.SetTimeDiv(1000);
    wnd.setCtrlParam(s, 0);
    wnd.setWaveData(Record({50}, 0, 0, 250));
    wnd.zoomToTimeRange(470, 510, true);
    EXPECT_EQ(wnd.ctrlParam().i64TimeDiv, 1000);
    EXPECT_EQ(wnd.ctrlParam().i64HorzPos, 0);
}

TEST(WfmZoomRange, TheHighlightedRangeLiesOverZoneZerosPlotUntilTheZoomIsTurnedOff)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.resize(900, 600);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
    EXPECT_TRUE(wnd.paintSetting().highlightRange.isNull());
    CtrlPanelParam settings = wnd.ctrlParam();
    settings.listTimeDiv = {1000, 20000, 50000, 100000, 1000000};
    settings.SetTimeDiv(1000000);
    settings.iChannelCount = 0; // no channel: no range
    wnd.setCtrlParam(settings, 0);
    wnd.setWaveData(Record({50}, 1000000000, 0, 0));
    wnd.zoomToTimeRange(600, 400, true);
    EXPECT_TRUE(wnd.paintSetting().highlightRange.isNull());
    settings = wnd.ctrlParam();
    settings.iChannelCount = 4;
    wnd.setCtrlParam(settings, 0);
    wnd.zoomToTimeRange(600, 400, true); // either order
    const PAINT_SETTING s = wnd.paintSetting();
    const QRect plot = s.Rect(0, CtrlRect::kPlot);
    ASSERT_TRUE(plot.isValid());
    std::unique_ptr<WaveBase> wave(wnd.waveData().CreateWave(0));
    ASSERT_TRUE(wave);
    const int left = int(wave->IndexToPixel(s.param, 400, 0, plot.width()));
    const int right = int(wave->IndexToPixel(s.param, 600, 0, plot.width()));
    ASSERT_LT(left, right);
    EXPECT_EQ(s.highlightRange.left(), left);
    EXPECT_EQ(s.highlightRange.right(), right - 1);
    EXPECT_EQ(s.highlightRange.top(), plot.top());
    EXPECT_EQ(s.highlightRange.bottom(), plot.bottom());
    // The zoom took the first time base whose eight divisions hold the range: 50 ns, so the
    // 200 ns span four of the screen's ten divisions, centred.
    EXPECT_EQ(s.param.i64TimeDiv, 50000);
    EXPECT_NEAR(right - left, plot.width() * 0.4, 2.0);
    EXPECT_NEAR((left + right) / 2.0, plot.width() / 2.0, 2.0);
    wnd.zoomToTimeRange(0, 0, false);
    EXPECT_TRUE(wnd.paintSetting().highlightRange.isNull());
    // A window without data has no range to show.
    WfmSubWnd empty(4, nullptr, &display, nullptr);
    empty.zoomToTimeRange(1, 2, true);
    EXPECT_TRUE(empty.paintSetting(QSize(900, 600), false).highlightRange.isNull());
}

TEST(WfmRowHeight, TheEnvironmentSizesTheDecodeAndDigitalRowHandles)
{
    struct Case
    {
        const char *what;
        QVariant value;
        bool withSource;
        int row;
    };
    const Case cases[] = {
        {"the user's height", 30, true, 30},
        {"below the least", 5, true, 15},
        {"above the most", 250, true, 100},
        {"not a number", QStringLiteral("tall"), true, 15},
        {"no environment", QVariant(), false, 15},
    };
    for (const Case &c : cases) {
        DsoDisplay display;
        WfmSubWnd wnd(4, nullptr, &display, nullptr);
        if (c.withSource)
            wnd.setEnvSource([v = c.value](int key) { return key == WfmSubWnd::kEnvRowHeight ? v : QVariant(); });
        CtrlPanelParam s = wnd.ctrlParam();
        s.bDigitalOn = 1;
        s.bDigitalPanel = 0;
        s.listDigitalLine = QList<DigitalLine>() << DigitalLine() << DigitalLine();
        s.bBusPanel = 0;
        s.listBus = QList<_BUS_DECODE_CFG>() << _BUS_DECODE_CFG();
        s.dbDigitalPos = 0;
        s.dbBusPos = 0;
        wnd.setCtrlParam(s, 0);
        const PAINT_SETTING p = wnd.paintSetting(QSize(1200, 900), false);
        EXPECT_EQ(p.rowHeight, c.row) << c.what;
        const int plotH = p.Rect(0, CtrlRect::kPlot).height();
        EXPECT_EQ(p.Rect(0, CtrlRect::kDigitalLabels).height(), std::min(plotH, 2 * c.row + 2)) << c.what;
        EXPECT_EQ(p.Rect(0, CtrlRect::kDecodeLabels).height(), std::min(plotH, c.row + 2)) << c.what;
    }
}

TEST(WfmFftPeaks, ThePaintedSpectrumRefreshesItsPeakTable)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.resize(1000, 700);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
    CtrlPanelParam s = wnd.ctrlParam();
    CtrlPanelSubItem f;
    f.bOn = true;
    f.bPeakOn = true;
    s.listFftItem = {f};
    wnd.setCtrlParam(s, 0);
    WAVE_CAL_DATA fft;
    fft.valid = true;
    for (int i = 0; i < 101; ++i)
        fft.values << 0.0;
    fft.markIndices = {10, 30, 50};
    fft.marks = {0.5, 0.25, 0.125};
    wnd.setFFTResults({fft});
    QCoreApplication::processEvents();
    FFTReport *page = wnd.fftReportPage(1);
    ASSERT_NE(page, nullptr);
    wnd.reportTabs()->setCurrentWidget(page);
    QCoreApplication::processEvents();
    // Emptied behind the window's back, the table is rebuilt by the next paint of the spectrum.
    page->updatePeakTable(0, {}, {}, 2, 0);
    ASSERT_EQ(page->peakTable()->model()->rowCount(), 0);
    page->drawingArea()->repaint();
    ASSERT_NE(page->peakTable()->model(), nullptr);
    EXPECT_EQ(page->peakTable()->model()->rowCount(), 3);
    EXPECT_FALSE(page->peakTable()->isHidden());
    // Peaks turned off: the next paint hides the table.
    CtrlPanelParam off = wnd.ctrlParam();
    off.listFftItem[0].bPeakOn = false;
    wnd.setCtrlParam(off, 0);
    page->drawingArea()->repaint();
    EXPECT_TRUE(page->peakTable()->isHidden());
}

TEST(WfmPowerSeq, TheNamedTableIsCopiedAndTheReportNoteStaysEmpty)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    PowerSeqItem row;
    row.firstCode = 3;
    row.values = {QVariant(1.5), QVariant(QStringLiteral("VDD"))};
    QList<PowerSeqItem> table{row, row};
    EXPECT_TRUE(wnd.setPowerSeqSettings(table, QStringLiteral("rails")));
    table[0].values.clear(); // the window holds its own copy
    ASSERT_EQ(wnd.powerSeqSettings().size(), 2);
    EXPECT_EQ(wnd.powerSeqSettings()[0].values.size(), 2);
    EXPECT_TRUE(wnd.setPowerSeqSettings({}, QString()));
    EXPECT_TRUE(wnd.powerSeqSettings().isEmpty());
    EXPECT_TRUE(wnd.reportNote().isEmpty());
}

} // namespace
