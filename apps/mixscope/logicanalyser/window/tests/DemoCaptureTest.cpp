// The demo road: no instrument, the run time's demo analyser, its start, the demo warning, the
// pack's demo block read once and handed to the conversion, and the capture's end.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/DecodeHostRecords.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/decode/LaDecodeReport.h"
#include "common/stream/jXDataStream.h"
#include "core/decode/tests/ShippedDecodersFixture.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterThread.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/reports/custom/LaCustomizeRptHandler.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas_Unit.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/python/RunPython.h"
#include "apps/mixscope/logicanalyser/window/HtmlEnvFile.h"
#include "apps/mixscope/logicanalyser/window/LaConversions.h"
#include "apps/mixscope/logicanalyser/window/TransitionReportMaker.h"
#include "apps/mixscope/services/project/SAVE_AS_OPTION.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "libs/fwstore/packtool/DemoCapture.h"
#include "apps/mixscope/logicanalyser/window/tests/DemoRunFixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "testing/EventLoopWait.h"
#include <QImage>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <QSet>
#include <QSpinBox>
#include <QApplication>
#include <QTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstring>
#include <memory>
#include <vector>

namespace RL = RuntimeLibraryLoader;

namespace {

uint32_t EntryValue(const CaptureLists &lists, uint64_t i)
{
    const uint8_t *sample = lists.Sample(i);
    uint32_t v = 0;
    for (int b = 0; b < std::min<int>(lists.m_u16SampleBytes, 4); ++b)
        v |= uint32_t(sample[b]) << (8 * b);
    return v;
}

// The capture's channels 0-7 as one byte a sample period, read by sigrok-cli's UART decoder on
// channel 5 at the demo's 100 periods a bit: the greeting twice.
void ExpectDemoUartText(const CaptureLists &lists, uint64_t period, uint64_t duration)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "sigrok-cli is not installed";
    QByteArray raw(int(duration), '\0');
    for (uint64_t i = 0; i < lists.EntryCount(); ++i) {
        const uint64_t from = lists.TimeStamp(i) / period;
        const uint64_t to = i + 1 < lists.EntryCount() ? lists.TimeStamp(i + 1) / period : duration;
        std::fill(raw.begin() + int(std::min(from, duration)), raw.begin() + int(std::min(to, duration)),
                  char(EntryValue(lists, i) & 0xFF));
    }
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(raw);
    file.flush();
    const uint64_t rate = 1000000000000ull / period;
    const SigrokResult result = RunSigrokDecoder(SigrokRawInput(file.fileName(), rate, 8),
                                                 QStringLiteral("uart:rx=5:baudrate=%1").arg(rate / 100), "uart=rx-data");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    QByteArray text;
    for (const auto &value : SigrokHexValues(result))
        text.append(char(value.first));
    EXPECT_EQ(text, QByteArray("Hello from the demo!\r\nHello from the demo!\r\n"));
}

// A decode label of decoder on channels of the window's capture, bound with the decoder's
// defaults and not yet decoded; its handler (null when it has none).
LaDecodeHandler *BindDemoDecodeLabel(WaveformArea &view, const QString &decoder, const char *name,
                                     const std::vector<int32_t> &channels)
{
    CHINFO r;
    r.iType = kLabelDecode;
    r.iDecodeIndex = GetDecodeIndexFromDecodeName(decoder);
    std::strcpy(r.szName, name);
    r.iHeight = 45;
    r.SetChannels(channels.data(), int(channels.size()));
    EXPECT_TRUE(view.onAddLabel(&r));
    const int label = view.LabelCount() - 1;
    DecodeRowsControl &control = DecodeRowsControl::Of(view);
    control.m_fNoAutoDecode = true;
    view.RunDecode(label);
    control.m_fNoAutoDecode = false;
    LaDecodeHandler *h = view.DecodeHandler(label);
    if (h)
        h->DefaultSetting();
    return h;
}

// The last label's decode run to its end.
void DecodeLastLabel(WaveformArea &view, LaDecodeHandler *h)
{
    view.RunDecode(view.LabelCount() - 1);
    EXPECT_TRUE(WaitUntil([&] { return !h->IsDecodeProcessing() && view.DecodeRunning() == 0; }));
}

// A UART decode label on channel 5 of the window's capture, at the demo's 100 periods a bit,
// decoded to its end; its handler (null when it has none).
LaDecodeHandler *AddDemoUartLabel(WaveformArea &view, uint64_t rate, const char *name)
{
    const int32_t channel = 5;
    LaDecodeHandler *h = BindDemoDecodeLabel(view, QStringLiteral("UART(RS232)"), name, {channel});
    if (!h)
        return nullptr;
    h->Settings().dwSettings[0] = uint32_t(rate / 100);
    h->Settings().iChannelMap[0] = channel;
    DecodeLastLabel(view, h);
    return h;
}

// The bytes of a UART label's report value cells (two hexadecimal digits each), in order.
QByteArray DemoUartReport(WaveformArea &view, uint64_t rate)
{
    LaDecodeHandler *h = AddDemoUartLabel(view, rate, "UART5");
    if (!h)
        return "no handler";
    const LaDecodeReport *report = h->Report();
    QByteArray bytes;
    static const QRegularExpression hexByte(QStringLiteral("^[0-9A-F]{2}$"));
    for (int row = 0; report && row < report->rowCount(); ++row)
        for (int column = 1; column < report->columnCount(); ++column) {
            const QString cell = report->CellText(row, column);
            if (hexByte.match(cell).hasMatch())
                bytes.append(char(cell.toInt(nullptr, 16)));
        }
    return bytes;
}

} // namespace

class DemoCapture : public ShippedDecodersTest
{
protected:
    void SetUp() override
    {
        ShippedDecodersTest::SetUp();
        ScanShippedDecoders();
        RegisterDecodeRows();
    }
    void TearDown() override
    {
        SetWaveformDecodeRows({});
        ShippedDecodersTest::TearDown();
    }
};

// Four rows of three empty cells, in place of the transition report.
class StandInTransitions : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex & = {}) const override { return 4; }
    int columnCount(const QModelIndex & = {}) const override { return 3; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
};

// A demo capture's test: the scripted clock and boxes and the run time with its demo analyser.
class DemoRun : public DemoCapture
{
protected:
    void SetUp() override
    {
        DemoCapture::SetUp();
        if (!realStoreBuilt())
            GTEST_SKIP() << "the firmware store and its default pack are not built";
        clock.setAutoAdvance(true);
        runtime = std::make_unique<DemoRuntime>();
        ASSERT_TRUE(runtime->ready()) << runtime->why();
    }
    void TearDown() override
    {
        runtime.reset();
        DemoCapture::TearDown();
    }

    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    std::unique_ptr<DemoRuntime> runtime;
};

TEST_F(DemoRun, TheDemoAnalyserRunsToTheEndOfItsCapture)
{
    {
        TestSubWindowHost host;
        LaSubWindow window(&host);
        RunDemoCapture(window);
        QStringList titles;
        for (const ShownMessageBox &box : dialogs.shown())
            titles << box.title;
        EXPECT_TRUE(titles.contains("Demo Mode")) << titles.join('|').toStdString();
        // With decode rows the capture's end runs the (empty) decode pass, which has the last word.
        EXPECT_TRUE(window.ProgressBar()->format() == "Capture Finished!!" ||
                    window.ProgressBar()->format() == "Analysis Finished!!")
            << window.ProgressBar()->format().toStdString();
        const CaptureLists *lists = window.Waveform()->GetCaptureLists();
        ASSERT_NE(lists, nullptr);
        // The demo block reaches the conversion (its words are read once, as device memory) and
        // the lists hold the pack's change list at the demo sample period.
        uint64_t triggerTime = 0, duration = 0;
        const std::vector<DemoChange> changes = demoCaptureChanges(triggerTime, duration);
        const uint64_t period = 1000000000000ull / uint64_t(window.Capture()->GetSampleRate(false));
        ASSERT_GE(lists->EntryCount(), changes.size());
        for (size_t i = 0; i < changes.size(); ++i) {
            ASSERT_EQ(lists->TimeStamp(i), changes[i].time * period) << i;
            ASSERT_EQ(EntryValue(*lists, i), changes[i].value & 0xFFFFu) << i;
        }
        ExpectDemoUartText(*lists, period, duration);
        // Our own UART decoder on the same channel reads the same greeting in its report.
        EXPECT_EQ(DemoUartReport(*window.Waveform(), 1000000000000ull / period),
                  QByteArray("Hello from the demo!\r\nHello from the demo!\r\n"));
        window.resize(1200, 700);
        window.show();
        QCoreApplication::processEvents();
        window.grab().toImage().save(QDir::current().absoluteFilePath("lawindow_demo.png"));
    }
}

namespace demo_analog_rows {

// Per column of the left three quarters of a row's waveform area (the scale texts sit on the
// right), the mean height of the pixels in about the label's colour (a trace's smoothed edges
// included); columns without any are left out.
std::vector<double> ColumnMeans(const QImage &image, const QRect &area, int top, int height, const QColor &colour)
{
    auto near = [&](const QColor &c) {
        return std::abs(c.red() - colour.red()) <= 60 && std::abs(c.green() - colour.green()) <= 60
               && std::abs(c.blue() - colour.blue()) <= 60;
    };
    std::vector<double> means;
    for (int x = area.left(); x < area.left() + area.width() * 3 / 4; ++x) {
        double sum = 0;
        int n = 0;
        for (int y = std::max(top, 0); y < std::min(top + height, image.height()); ++y)
            if (near(image.pixelColor(x, y))) {
                sum += y;
                ++n;
            }
        if (n > 0)
            means.push_back(sum / n - top);
    }
    return means;
}

} // namespace demo_analog_rows

// The demo window's analog rows (DSO CH0 and CH1) draw the captured signals: a trace that rises
// and falls across the row, where a row without data shows its even hatching.
TEST_F(DemoRun, TheDemosAnalogRowsDrawTheirTraces)
{
    TestSubWindowHost host;
    LaSubWindow window(&host);
    window.resize(1200, 700);
    window.show();
    QCoreApplication::processEvents();
    RunDemoCapture(window, DemoChannels::WindowDefault);
    int count = 0;
    ASSERT_NE(window.Capture()->GetSeriesAnalogData(&count), nullptr) << "the capture holds analog records";
    WaveformArea &view = *window.Waveform();
    std::vector<int> rows;
    for (int i = 0; i < view.LabelCount(); ++i)
        if (view.LabelTable()[i].iType == kLabelScope)
            rows.push_back(i);
    ASSERT_EQ(rows.size(), size_t(2));
    // Per analog row, how far the mean height of its coloured pixels moves across the row.
    int grabs = 0;
    auto spreads = [&] {
        view.update();
        QCoreApplication::processEvents();
        const QImage image = view.grab().toImage();
        SaveWidgetGrab(QPixmap::fromImage(image), QStringLiteral("lawindow_demo_analog_rows%1").arg(grabs++));
        std::vector<double> out;
        for (int i : rows) {
            const CHINFO &label = view.LabelTable()[i];
            const std::vector<double> means =
                demo_analog_rows::ColumnMeans(image, view.WaveformRect(), view.RowTop(i), label.iHeight,
                                              jx::waveform::PaletteColour(int(label.uiColor)));
            EXPECT_GT(means.size(), size_t(view.WaveformRect().width() / 2)) << label.szName;
            out.push_back(means.empty() ? 0.0
                                        : *std::max_element(means.begin(), means.end())
                                              - *std::min_element(means.begin(), means.end()));
        }
        return out;
    };
    const std::vector<double> traced = spreads();
    for (size_t k = 0; k < rows.size(); ++k)
        EXPECT_GT(traced[k], view.LabelTable()[rows[k]].iHeight / 6.0) << view.LabelTable()[rows[k]].szName;
    // The same rows without data show the even hatching, which this measure tells apart.
    view.SetAnalogData(nullptr, 0, nullptr, nullptr, 0);
    const std::vector<double> hatched = spreads();
    for (size_t k = 0; k < rows.size(); ++k)
        EXPECT_LT(hatched[k], view.LabelTable()[rows[k]].iHeight / 12.0) << view.LabelTable()[rows[k]].szName;
}

TEST_F(DemoRun, ATimeStampModeChangeRewritesTheDecodeReportsTimeColumn)
{
    isolatedHome(); // the setting is written into the test program's own home
    ReloadEnvSettingCache();
    ASSERT_TRUE(SetEnvSettingValue(16, 0));
    TestSubWindowHost host;
    LaSubWindow window(&host);
    RunDemoCapture(window);
    LaDecodeHandler *h = AddDemoUartLabel(*window.Waveform(), uint64_t(window.Capture()->GetSampleRate(false)), "U5");
    ASSERT_TRUE(h && h->Report() && h->Report()->rowCount() > 2);
    LaDecodeReport *report = h->Report();
    const QString relative = report->CellText(2, 0);
    QSignalSpy changed(report, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(SetEnvSettingValue(16, 2));
    window.ApplyEnvSettings({16});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().column(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), report->rowCount() - 1);
    EXPECT_NE(report->CellText(2, 0), relative) << relative.toStdString();
    window.ApplyEnvSettings({16});
    EXPECT_EQ(changed.count(), 1) << "an unchanged mode announces nothing";
    ASSERT_TRUE(SetEnvSettingValue(16, 1));
}

TEST_F(DemoRun, AnActiveSoftwareGlitchFilterRunsOnTheNewCaptureBeforeAnythingElse)
{
    QTemporaryDir blocks;
    ASSERT_TRUE(blocks.isValid());
    TestSubWindowHost host;
    LaSubWindow window(&host);
    RunDemoCapture(window);
    // The filter rewrites the samples of a glitch in place: the lists' sample bytes tell.
    const auto samples = [&window] {
        const CaptureLists &lists = *window.Waveform()->GetCaptureLists();
        QByteArray bytes;
        for (uint64_t i = 0; i < lists.EntryCount(); ++i)
            bytes.append(reinterpret_cast<const char *>(lists.Sample(i)), lists.m_u16SampleBytes);
        return bytes;
    };
    const QByteArray unfiltered = samples();
    ASSERT_FALSE(unfiltered.isEmpty());

    // Every channel filtered, pulses under 120 samples dropped (the demo's fastest channel
    // changes every 50 samples).
    uint8_t flags[128] = {};
    for (int c = 0; c < 16; ++c)
        flags[c] = 1;
    window.Capture()->SetSWFilterFolder(blocks.path());
    window.Capture()->onSWFilterUpdate(flags, 0, 120.0);
    ASSERT_TRUE(WaitUntil([&] { return !window.Capture()->SWFilter().IsBusy(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.ProgressBar()->format(), "SWFilter Finished");
    const QByteArray filteredOnce = samples();
    ASSERT_NE(filteredOnce, unfiltered) << "the filter changes the demo capture";

    RunDemoCapture(window);
    EXPECT_TRUE(window.IsSWFilterRunning() || window.Capture()->SWFilter().IsBusy() ||
                window.ProgressBar()->format() == "SWFilter Finished")
        << window.ProgressBar()->format().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return !window.IsSWFilterRunning(); }));
    EXPECT_EQ(window.ProgressBar()->format(), "SWFilter Finished");
    EXPECT_TRUE(samples() == filteredOnce) << "the new capture is filtered as the first one was";
}

TEST_F(DemoRun, ACustomisedReportOfTwoDecodeLabelsIsSavedAsCsvThatCsvReadersOpen)
{
    // A stand-in transition report, until its own part installs the real one.
    StandInTransitions transitions;
    QVector<int> transitionLabels;
    SetTransitionReportMaker([&](LaSubWindow &, QAbstractTableModel *, const QVector<int> &labels) {
        transitionLabels = labels;
        return &transitions;
    });
    TestSubWindowHost host;
    LaSubWindow window(&host);
    window.resize(1200, 800);
    window.show();
    RunDemoCapture(window);
    SetTransitionReportMaker({});
    // Without decode labels the capture shows "All Label".
    EXPECT_EQ(window.ReportKind(), 1);
    EXPECT_TRUE(window.TransReportMenu()->actions()[0]->isChecked());
    EXPECT_EQ(window.ReportView()->SourceModel(), &transitions);
    EXPECT_EQ(transitionLabels.size(), window.Waveform()->LabelCount() + 1);
    WaveformArea &view = *window.Waveform();
    const uint64_t rate = uint64_t(window.Capture()->GetSampleRate(false));
    ASSERT_NE(AddDemoUartLabel(view, rate, "RX"), nullptr);
    ASSERT_NE(AddDemoUartLabel(view, rate, "RX2"), nullptr);

    // The decode menu: one entry a decode label, "Customized Report..." last.
    const QList<QAction *> entries = window.DecodeReportMenu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.last()->text(), "Customized Report...");

    // The user ticks the two labels' report fields in the dialog and accepts.
    QList<CUST_RPT_COLUMN> columns = LaCustomizeRptHandler::BuildAllColumns(&view);
    QList<CUST_RPT_COLUMN> chosen;
    for (CUST_RPT_COLUMN c : columns)
        if (c.iKind == 0) {
            c.iOrder = chosen.size();
            chosen << c;
        }
    ASSERT_GE(chosen.size(), 2);
    window.CustomReport()->SetColumns(chosen);
    dialogs.acceptNextDialog();
    window.onDecodeRptMenuSel(entries.last());
    LaCustomizeRptHandler *handler = window.CustomReport();
    ASSERT_TRUE(WaitUntil(
        [&] { return !handler->IsRunning() && window.ReportView()->SourceModel() == handler->Report(); }));
    EXPECT_EQ(window.ReportKind(), 2);
    EXPECT_EQ(window.Form()->pbDecodeRpt->text(), "Customized Report");
    EXPECT_TRUE(window.DecodeReportMenu()->actions().last()->isChecked());
    const int rows = window.ReportView()->SourceRowCount();
    ASSERT_GT(rows, 0);
    QCoreApplication::processEvents();
    window.grab().toImage().save(QCoreApplication::applicationDirPath() + "/lawindow_custom_report.png");

    // The next capture brings the customised report back by itself once both labels decoded.
    {
        QSignalSpy reports(handler, &LaCustomizeRptHandler::sig_UpdateDecodeReport);
        RunDemoCapture(window);
        ASSERT_TRUE(WaitUntil([&] { return reports.count() > 0 && !handler->IsRunning(); }));
        EXPECT_EQ(window.ReportKind(), 2);
        EXPECT_EQ(window.ReportView()->SourceModel(), handler->Report());
        EXPECT_EQ(window.ReportView()->SourceRowCount(), rows);
    }

    // A project saved with its report (type 5): the report as text beside it, its name kept
    // inside a folder with a "." in its name.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("my.dir"));
    SAVE_AS_OPTION option;
    option.strFileName = dir.path() + "/my.dir/demo.MSW";
    option.iFileType = SAVE_AS_OPTION::kProjectAndReport;
    option.uiOptions = SAVE_AS_OPTION::kIncludeHeader | SAVE_AS_OPTION::kIncludeTime;
    int status = -1;
    EXPECT_TRUE(window.SaveHtmlReport(&option, &status));
    EXPECT_EQ(status, 0);
    EXPECT_GT(QFileInfo(dir.path() + "/my.dir/demo.TXT").size(), 0);

    // Saved as CSV through the save thread, with its progress, beside the window's file.
    window.SetFileNameOnly(dir.path() + "/demo.MSW");
    dialogs.acceptNextDialog();
    window.Form()->tbSaveReport->click();
    ASSERT_TRUE(WaitUntil([&] { return !window.IsReportSaving(); }));
    const QString csv = dir.path() + "/demo.CSV";
    ASSERT_TRUE(QFileInfo::exists(csv));
    // The accepted dialog's HTML choices are kept for the next save.
    EXPECT_TRUE(QFileInfo::exists(HtmlEnvFilePath()));
    EXPECT_TRUE(window.ToolBar()->isEnabled());

    // Python's csv reads every row with the header's column count (rows end in a comma: one
    // empty cell more), the cells in the formula form that keeps a spreadsheet from reading hex
    // as numbers, and the greeting's "H" (48) is in both labels' columns.
    const jxtest::PythonRun run = jxtest::RunPython(
        {"-c",
         "import csv,sys\n"
         "rows=list(csv.reader(open(sys.argv[1],newline='')))\n"
         "head=[i for i,r in enumerate(rows) if len(r)>=3][0]\n"
         "n=len(rows[head])\n"
         "body=[r[:n] if len(r)==n+1 and r[n]=='' else r for r in rows[head+1:] if r]\n"
         "assert all(len(r)==n for r in body), 'ragged rows: '+repr(rows[:4])\n"
         "cell=lambda c: c[2:-1] if c.startswith('=\"') and c.endswith('\"') else c\n"
         "print(n, len(body))\n"
         "print('|'.join(rows[head]))\n"
         "print(sum(1 for r in body for c in r if cell(c)=='48'))\n",
         csv});
    ASSERT_TRUE(run.ok()) << run;
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    const QList<QByteArray> counts = lines[0].split(' ');
    EXPECT_GE(counts[0].toInt(), 3) << lines[1].toStdString();
    EXPECT_EQ(counts[1].toInt(), rows) << lines[1].toStdString();
    EXPECT_EQ(lines[2].toInt(), 4) << lines[1].toStdString(); // two greetings in each of two labels
}

TEST_F(DemoRun, ExportsCoverTheCursorRangeAndAFailedOneAnswersFalse)
{
    TestSubWindowHost host;
    LaSubWindow window(&host);
    RunDemoCapture(window);
    const CaptureLists *lists = window.Waveform()->GetCaptureLists();
    ASSERT_TRUE(lists && lists->EntryCount() > 2);
    const qint64 entries = qint64(lists->EntryCount());
    QTemporaryDir dir;

    // Cursors 0/0: the whole capture, one record an element, with the data bits of types 7-10.
    for (int bits : {16, 32, 64, 128}) {
        const QString file = dir.filePath(QStringLiteral("tr%1.bin").arg(bits));
        ASSERT_TRUE(window.SaveTrBinFile(file, 0, 0, 0, bits)) << bits;
        EXPECT_EQ(QFileInfo(file).size(), entries * (8 + bits / 8)) << bits;
    }
    // Cursors A to B bound the range: fewer records.
    CURSOR_INFO &cursors = window.Waveform()->CursorInfo();
    cursors.i64Position[0] = qint64(lists->TimeStamp(1));
    cursors.i64Position[1] = qint64(lists->TimeStamp(uint64_t(entries) / 2));
    const QString ranged = dir.filePath("ranged.bin");
    ASSERT_TRUE(window.SaveTrBinFile(ranged, 1, 2, 0, 16));
    EXPECT_GT(QFileInfo(ranged).size(), 0);
    EXPECT_LT(QFileInfo(ranged).size(), entries * 10);

    // The text and VCD writers run over the same source.
    ASSERT_TRUE(window.SaveTransText(dir.filePath("t.txt"), 0, 0, 3));
    ASSERT_TRUE(window.SaveVCDFile(dir.filePath("t.vcd"), 0, 0, 0));
    EXPECT_GT(QFileInfo(dir.filePath("t.vcd")).size(), 0);

    // A file that cannot be written answers false (the main window then keeps the modified mark).
    EXPECT_FALSE(window.SaveTransText(dir.filePath("missing/t.txt"), 0, 0, 3));
    EXPECT_FALSE(window.SaveTrBinFile(dir.filePath("missing/t.bin"), 0, 0, 0, 32));
    EXPECT_FALSE(window.SaveTrBinFile(dir.filePath("t24.bin"), 0, 0, 0, 24));

    // With a capture the pattern export runs its installed part.
    int runs = 0;
    laConversionParts().runPatternExport = [&](LaSubWindow &) { ++runs; };
    window.on_SaveDGclicked();
    laConversionParts().runPatternExport = nullptr;
    EXPECT_EQ(runs, 1);
}

TEST_F(DemoRun, ADecodeLabelsColumnInTheTextExportHoldsItsDecodedRecords)
{
    TestSubWindowHost host;
    LaSubWindow window(&host);
    RunDemoCapture(window);
    WaveformArea &view = *window.Waveform();
    const uint64_t rate = uint64_t(window.Capture()->GetSampleRate(false));
    LaDecodeHandler *h = AddDemoUartLabel(view, rate, "RX");
    ASSERT_NE(h, nullptr);
    QTemporaryDir dir;
    const QString file = dir.filePath("rx.txt");
    ASSERT_TRUE(window.SaveTransText(file, 0, 0, SAVE_AS_OPTION::kIncludeTime));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GT(lines.size(), 2);
    // Time, the four channel labels, then RX, the label added last.
    const int column = 1 + view.LabelCount() - 1;
    // The column's texts, each taken once where it begins, in the order of the records.
    QByteArrayList shown;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> cells = line.trimmed().split(',');
        if (cells.size() != column + 1)
            continue;
        const QByteArray cell = cells[column].trimmed();
        if (!cell.isEmpty() && (shown.isEmpty() || shown.last() != cell))
            shown << cell;
    }
    // What the label's decode report lists, read through the same records.
    QByteArrayList decoded;
    h->GetDecodeGetNextText(nullptr);
    DECODE_DATA_LITE row{};
    while (h->GetDecodeGetNextText(&row)) {
        const QByteArray text(row.szText, int(qstrnlen(row.szText, sizeof row.szText)));
        if (!text.isEmpty() && (decoded.isEmpty() || decoded.last() != text))
            decoded << text;
    }
    ASSERT_FALSE(decoded.isEmpty());
    EXPECT_EQ(shown, decoded);
    // The greeting's first byte is among them ("H" is 48 in hexadecimal).
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const QByteArray &t) { return t.contains("48"); }))
        << shown.join('|').toStdString();
}

namespace {

// An I2C decode label on channels 6 (SCL) and 7 (SDA) of the window's capture, decoded to its
// end; its handler (null when it has none).
LaDecodeHandler *AddDemoI2cLabel(WaveformArea &view)
{
    LaDecodeHandler *h = BindDemoDecodeLabel(view, QStringLiteral("I2C"), "I2C", {6, 7});
    if (!h)
        return nullptr;
    // The channel assignment as the label set-ups give it.
    DecodeDataSetting assignment;
    std::memset(&assignment, 0, sizeof assignment);
    assignment.channels[0] = 6;
    assignment.channels[1] = 7;
    assignment.inputCount = 2;
    h->ApplyDecodeDataSetting(&assignment, false);
    DecodeLastLabel(view, h);
    return h;
}

// The pixels of the second picture's right two thirds (the traces, past the label and channel
// columns) in colours that the first has nowhere: the boxes of a new decode row are drawn in
// fills of their own.
int NewColourPixels(const QImage &before, const QImage &after)
{
    QSet<QRgb> old;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            old.insert(before.pixel(x, y));
    int n = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = after.width() / 3; x < after.width(); ++x)
            n += !old.contains(after.pixel(x, y));
    return n;
}

// The transactions of the report without their time stamps.
QStringList Transactions(LaDecodeHandler &h)
{
    QStringList out;
    const LaDecodeReport *report = h.Report();
    for (int row = 0; report && row < report->rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column < report->columnCount(); ++column)
            if (!report->CellText(row, column).trimmed().isEmpty())
                cells << report->CellText(row, column);
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace

TEST_F(DemoRun, AnI2cLabelShowsItsBoxesAndReportAndItsSettingsDialogDecodesAgain)
{
    LaSubWindow window(nullptr);
    window.resize(1200, 700);
    window.show();
    RunDemoCapture(window);
    WaveformArea &view = *window.Waveform();
    ASSERT_GT(view.GetCaptureLists()->EntryCount(), 1000u);
    const QImage before = view.grab().toImage();
    LaDecodeHandler *h = AddDemoI2cLabel(view);
    ASSERT_NE(h, nullptr);
    ASSERT_GT(h->RecordCount(), 0u);
    // The pack's transactions: the write of 0x12 0x34 to register 0, the register set again and
    // the two bytes read back after a repeated start.
    const QStringList kTransactions = {"Start Wr 50 00 12 34", "Start Wr 50 00", "Repeat Start Rd 50 12 34"};
    EXPECT_EQ(Transactions(*h), kTransactions);
    // The window's report pane shows them.
    ASSERT_NE(window.ReportView()->SourceModel(), nullptr);
    EXPECT_EQ(window.ReportView()->SourceModel()->rowCount(), kTransactions.size());
    // Its row shows boxes in colours that the view had nowhere before.
    const QImage after = view.grab().toImage();
    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    if (!grabs.isEmpty())
        window.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/la_window_demo_i2c.png"));
    EXPECT_GT(NewColourPixels(before, after), 3000) << "no box of the row's records was drawn";

    // The decoder's own dialog from the toolbar's settings button, answered with its OK as soon
    // as it shows (closed unanswered when it has none, so that the test cannot hang).
    view.SelectLabels({view.LabelCount() - 1});
    QString answered;
    int tries = 0;
    std::function<void()> answer = [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            if (++tries < 200)
                QTimer::singleShot(5, answer);
            return;
        }
        // A block the dialog never stored opens on its defaults (SCL 0, SDA 1): the user picks
        // the demo's channels in its first two channel rows.
        const QList<QSpinBox *> spins = dialog->findChildren<QSpinBox *>();
        if (spins.size() >= 2) {
            spins[0]->setValue(6);
            spins[1]->setValue(7);
        }
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
                answered = dialog->windowTitle();
                b->click();
                return;
            }
        dialog->close();
    };
    QTimer::singleShot(0, answer);
    QSignalSpy decodes(&view, &WaveformArea::sig_UpdateDecodeProgress);
    emit window.ToolBar()->sig_bnLaProtocolSetting_clicked();
    EXPECT_FALSE(answered.isNull()) << "the decoder's dialog was not answered with OK";
    ASSERT_TRUE(WaitUntil([&] { return !h->IsDecodeProcessing() && view.DecodeRunning() == 0; }));
    EXPECT_GT(decodes.count(), 0) << "no decode ran after the dialog";
    EXPECT_EQ(view.DecodeHandler(view.LabelCount() - 1), h);
    EXPECT_EQ(h->Settings().iChannelMap[0], 6);
    EXPECT_EQ(h->Settings().iChannelMap[1], 7);
    EXPECT_EQ(Transactions(*h), kTransactions);
}

// The save dialog's estimates: the whole demo capture, a cursor range (the same either way
// round) that is smaller, nothing without a capture, and never one for VCD.
TEST_F(DemoRun, TheExportSizeEstimatesFollowTheCursorRange)
{
    TestSubWindowHost host;
    LaSubWindow empty(&host);
    LaSubWindow window(&host);
    RunDemoCapture(window);
    const CaptureLists *lists = window.Waveform()->GetCaptureLists();
    ASSERT_TRUE(lists && lists->EntryCount() > 4);
    CURSOR_INFO &cursors = window.Waveform()->CursorInfo();
    cursors.i64Position[0] = qint64(lists->TimeStamp(1));
    cursors.i64Position[1] = qint64(lists->TimeStamp(lists->EntryCount() / 4));
    using Estimate = qint64 (LaSubWindow::*)(int, int);
    const struct
    {
        const char *name;
        Estimate estimate;
    } kRows[] = {
        {"transitions", &LaSubWindow::GetEstimateTransFileSize},
        {"samples", &LaSubWindow::GetEstimateSampleFileSize},
        {"Matlab", &LaSubWindow::GetEstimateMatlabFileSize},
        {"binary", &LaSubWindow::GetEstimateBinFileSize},
    };
    for (const auto &r : kRows) {
        const qint64 whole = (window.*r.estimate)(-1, -1);
        const qint64 ranged = (window.*r.estimate)(1, 2);
        EXPECT_GT(ranged, 0) << r.name;
        EXPECT_LT(ranged, whole) << r.name;
        EXPECT_EQ((window.*r.estimate)(2, 1), ranged) << r.name;
        EXPECT_EQ((empty.*r.estimate)(-1, -1), 0) << r.name;
    }
    EXPECT_EQ(window.GetEstimateVCDFileSize(-1, -1), 0);
    EXPECT_EQ(window.GetEstimateVCDFileSize(1, 2), 0);
}

// A capture loaded into a window whose glitch filter is active: the loaded samples go through
// the filter before any decode label decodes them, and the decode runs once the filter ended.
TEST_F(DemoRun, ALoadedCaptureIsFilteredBeforeItsDecodeLabelsDecode)
{
    QTemporaryDir blocks;
    ASSERT_TRUE(blocks.isValid());
    TestSubWindowHost host;
    LaSubWindow saved(&host);
    RunDemoCapture(saved);
    const uint64_t rate = uint64_t(saved.Capture()->GetSampleRate(false));
    ASSERT_NE(AddDemoUartLabel(*saved.Waveform(), rate, "UART5"), nullptr);
    LaSubWindow window(&host);
    ASSERT_TRUE(CopySection(saved, window, QStringLiteral("filtered.MSW")));
    uint8_t flags[128] = {};
    flags[0] = 1;
    window.Capture()->SetSWFilterFolder(blocks.path());
    QSignalSpy filterPhases(window.Capture(), &ZUV_LaCapture::sig_UpdateWFTConvertProgress);
    window.Capture()->onSWFilterUpdate(flags, 0, 20.0);
    window.FinishFileLoad();
    bool decodedUnfiltered = window.Waveform()->IsDecoding();
    ASSERT_TRUE(WaitUntil(
        [&] {
            decodedUnfiltered |= window.Waveform()->IsDecoding() && window.IsSWFilterRunning();
            return !window.IsSWFilterRunning() && !window.Capture()->SWFilter().IsBusy();
        }));
    EXPECT_FALSE(decodedUnfiltered) << "a decode ran on the unfiltered samples";
    ASSERT_FALSE(filterPhases.isEmpty());
    EXPECT_EQ(filterPhases.first().at(1).toInt(), 17);
    LaDecodeHandler *h = window.Waveform()->DecodeHandler(window.Waveform()->LabelCount() - 1);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !window.Waveform()->IsDecoding() && h->Report() && h->Report()->rowCount() > 0; }));
}

namespace {

// The Capture Settings closed with OK after their digital sample rate was changed: no capture.
void ChooseCaptureRate(LaSubWindow &window, int64_t rate)
{
    ConfigDialogOutcome chosen;
    chosen.accepted = true;
    chosen.config = window.Capture()->BeginConfigChange();
    chosen.config.i64SampleRate = rate;
    window.Capture()->onMemoryChanged(&chosen);
}

// What the window makes of its capture: the bytes and report rows' times of a UART label, added
// at the demo's 100 capture periods a bit (capturedRate) and removed again, the VCD export, and
// the sample count of 1 us between two cursors.
struct CaptureReading {
    QByteArray uart;
    std::vector<qlonglong> reportTimes;
    QByteArray vcd;
    QString cursorSamples;
};

CaptureReading ReadCapture(LaSubWindow &window, uint64_t capturedRate, const QString &vcdFile)
{
    CaptureReading r;
    WaveformArea &view = *window.Waveform();
    r.uart = DemoUartReport(view, capturedRate);
    const LaDecodeHandler *h = view.DecodeHandler(view.LabelCount() - 1);
    const LaDecodeReport *report = h ? h->Report() : nullptr;
    for (int row = 0; report && row < report->rowCount(); ++row)
        r.reportTimes.push_back(report->data(report->index(row, 0), LaDecodeReport::TimeRole).toLongLong());
    view.onDelLabel(view.LabelCount() - 1); // the export holds the capture's own labels only
    if (window.SaveVCDFile(vcdFile, 0, 0, 0)) {
        QFile f(vcdFile);
        if (f.open(QIODevice::ReadOnly))
            r.vcd = f.readAll();
    }
    CURSOR_INFO &cursors = view.CursorInfo();
    cursors.fShow[0] = cursors.fShow[1] = 1;
    cursors.i64Position[0] = 0;
    cursors.i64Position[1] = 1000000;
    LaCursorMeas &panel = *window.CursorMeas();
    panel.onCursorUpdate(&cursors);
    panel.on_pbTrans_clicked();
    panel.Row(0)->SetCursors(0, 1);
    r.cursorSamples = panel.Row(0)->ValueText();
    return r;
}

void ExpectSameReading(const CaptureReading &got, const CaptureReading &want)
{
    EXPECT_EQ(got.uart, want.uart);
    EXPECT_EQ(got.reportTimes, want.reportTimes);
    EXPECT_TRUE(got.vcd == want.vcd) << "the VCD export changed";
    EXPECT_EQ(got.cursorSamples, want.cursorSamples);
}

} // namespace

// A capture keeps the rate it was taken at: after Capture Settings and the tool bar chose other
// rates without a capture, and again after the project was written, opened and given yet another
// rate, a UART decode reads the greeting at the same times, and the VCD export and the cursors'
// sample count are those of the capture.
TEST_F(DemoRun, ACaptureIsReadAtTheRateItWasTakenAtWhateverRateIsSetSince)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TestSubWindowHost host;
    LaSubWindow window(&host);
    RunDemoCapture(window);
    const int64_t rate = window.Capture()->GetSampleRate(false);
    ASSERT_GE(rate, 1000000);
    const CaptureReading taken = ReadCapture(window, uint64_t(rate), dir.filePath("taken.vcd"));
    ASSERT_EQ(taken.uart, QByteArray("Hello from the demo!\r\nHello from the demo!\r\n"));
    ASSERT_FALSE(taken.reportTimes.empty());
    ASSERT_FALSE(taken.vcd.isEmpty());
    EXPECT_EQ(taken.cursorSamples, QString::number(rate / 1000000));

    ChooseCaptureRate(window, rate / 1000);
    ASSERT_EQ(window.Capture()->GetSampleRate(false), rate / 1000);
    EXPECT_EQ(window.GetSampleRate(), rate);
    EXPECT_EQ(window.GetEffectiveSampleRate(), rate);
    ExpectSameReading(ReadCapture(window, uint64_t(rate), dir.filePath("set.vcd")), taken);
    // The tool bar's rate menu, which the project then keeps as the rate to capture at.
    emit window.ToolBar()->sig_SampleRateChanged(rate / 200);
    ASSERT_EQ(window.Capture()->GetSampleRate(false), rate / 200);
    EXPECT_EQ(window.GetSampleRate(), rate);

    LaSubWindow reopened(&host);
    ASSERT_TRUE(CopySection(window, reopened, dir.filePath("rate.MSW")));
    reopened.FinishFileLoad();
    ASSERT_TRUE(WaitUntil([&] { return !reopened.Waveform()->IsDecoding(); }));
    EXPECT_EQ(reopened.GetSampleRate(), rate);
    ChooseCaptureRate(reopened, rate / 500);
    EXPECT_EQ(reopened.GetSampleRate(), rate);
    ExpectSameReading(ReadCapture(reopened, uint64_t(rate), dir.filePath("reopened.vcd")), taken);
}
