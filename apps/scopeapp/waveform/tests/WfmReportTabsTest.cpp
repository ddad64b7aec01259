// The report tabs of a waveform window: the FFT peak table, how each title creates or refreshes
// its tab, the decode tabs and their counts, the row double clicks and their signals, the EV
// tables kept in a project block and restored in two stages, and a picture of a window with
// every kind of tab.
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "apps/scopeapp/waveform/FFTReport.h"
#include "common/stream/jXDataStream.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopecalc/tests/FacadeHost.h"
#include "libs/scopedraw/tests/DrawFixture.h"
#include "testing/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyle>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

std::unique_ptr<QStandardItemModel> Table(const QStringList &headers, const QList<QStringList> &rows)
{
    auto m = std::make_unique<QStandardItemModel>(rows.size(), headers.size());
    m->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows[i].size(); ++j)
            m->setItem(i, j, new QStandardItem(rows[i][j]));
    return m;
}

// A measurement model of n rows in the analysis library's eight columns.
std::unique_ptr<QStandardItemModel> MeasModel(int n, const QString &tag = QStringLiteral("v"))
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows << QStringList{QStringLiteral("CH1 Item %1").arg(i), tag + QString::number(i), "a", "b", "c", "d", "e", "f"};
    return Table({"Name", "Current", "Mean", "Min", "Max", "Std", "Count", "Unit"}, rows);
}

std::unique_ptr<QStandardItemModel> Overview(const QStringList &names)
{
    QList<QStringList> rows;
    for (const QString &n : names)
        rows << QStringList{n, "1.0", "2.0", "PASS"};
    return Table({"Parameter", "Min", "Max", "Result"}, rows);
}

// Detail rows: waveform number, a value, the measurement count and the result.
std::unique_ptr<QStandardItemModel> Detail(const QList<QStringList> &rows)
{
    return Table({"Waveform No.", "Value", "Count", "Result"}, rows);
}

CtrlPanelParam WithMeasItems(CtrlPanelParam s, int n)
{
    s.listMeasItem.clear();
    s.listMeasState.clear();
    for (int i = 0; i < n; ++i) {
        MeasItem m;
        m.source1 = 0;
        m.type = 0;
        m.allEdges = i == 0 ? 1 : 0;
        s.listMeasItem << m;
        s.listMeasState << 0;
    }
    return s;
}

WAVE_CAL_DATA FftResult(int points, QList<int64_t> bins = {}, QList<double> values = {})
{
    WAVE_CAL_DATA r;
    r.valid = true;
    for (int i = 0; i < points; ++i)
        r.values << 0.0;
    r.markIndices = bins;
    r.marks = values;
    return r;
}

struct Window
{
    DsoDisplay display;
    std::unique_ptr<WfmSubWnd> wnd;
    explicit Window(int w = 1000, int h = 800)
    {
        wnd = std::make_unique<WfmSubWnd>(&display);
        wnd->resize(w, h);
        wnd->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wnd.get(), jx::test::HangBound()));
    }
    WfmSubWnd *operator->() { return wnd.get(); }
    QStringList tabs() const
    {
        QStringList t;
        for (int i = 0; i < wnd->reportTabs()->count(); ++i)
            t << wnd->reportTabs()->tabText(i);
        return t;
    }
};

} // namespace

TEST(FFTReport, PeakTableTexts)
{
    FFTReport r;
    r.updatePeakTable(1500, {}, {}, 2, 0);
    ASSERT_NE(r.peakTable()->model(), nullptr);
    EXPECT_EQ(r.peakTable()->model()->rowCount(), 0);
    EXPECT_EQ(r.peakTable()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Frequence"));
    EXPECT_EQ(r.peakTable()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Magnitude(V)"));

    // kind 2 with prefix 1: mdBm, and a value of -0.012 in the base unit reads -12.000.
    r.updatePeakTable(1500, {1000, 0}, {-0.012, -0.020}, 1, 2);
    QAbstractItemModel *m = r.peakTable()->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("1.5KHz"));
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("-12.000"));
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("0Hz"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Magnitude(mdBm)"));

    // The phase: the degree sign whatever the prefix; rows by their numbers, highest first.
    r.updatePeakTable(1000, {1, 2, 3, 4}, {9e-6, 10e-6, -5e-6, -55e-6}, 0, 3);
    m = r.peakTable()->model();
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Degree(") + QChar(176) + QLatin1Char(')'));
    const QStringList order = {"10.000", "9.000", "-5.000", "-55.000"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m->data(m->index(i, 1)).toString(), order[i]);
    EXPECT_EQ(FFTReport::unitText(1, 1), QStringLiteral("dBmV"));
    EXPECT_EQ(FFTReport::unitText(4, 0), QStringLiteral("MV"));
    EXPECT_EQ(r.peakTable()->minimumWidth(), r.peakTable()->maximumWidth());
    EXPECT_TRUE(r.peakTable()->isHidden());
    r.setPeakTableVisible(true);
    EXPECT_FALSE(r.peakTable()->isHidden());
}

// ---- showReport and removeReportTab, one case each.

struct TabCase
{
    const char *name;
    std::function<void(Window &)> run;
};

class ReportTabCases : public ::testing::TestWithParam<TabCase>
{
};

TEST_P(ReportTabCases, Holds)
{
    Window w;
    GetParam().run(w);
}

const TabCase kTabCases[] = {
    {"first tab splits 80 to 20 where a fifth holds five rows, later tabs leave the splitter",
     [](Window &w) {
         w->resize(1000, 1400);
         auto m = Table({"Time", "Data"}, {{"1", "a"}});
         w->showReport("I2C", m.get(), 1, 0, nullptr);
         const QList<int> sizes = w->reportSplitter()->sizes();
         EXPECT_NEAR(double(sizes[1]) / (sizes[0] + sizes[1]), 0.2, 0.01);
         EXPECT_TRUE(w->reportTabs()->isVisible());
         w->reportSplitter()->setSizes({300, 200});
         const QList<int> set = w->reportSplitter()->sizes();
         w->showReport("SPI", m.get(), 1, 0, nullptr);
         EXPECT_EQ(w->reportSplitter()->sizes(), set);
         EXPECT_EQ(w->reportTabs()->currentIndex(), 1);
     }},
    {"Measurement in EV mode creates and changes nothing",
     [](Window &w) {
         w->setWorkMode(WfmSubWnd::kEvMode);
         auto m = MeasModel(2);
         w->showReport("Measurement", m.get(), 2, 0, nullptr);
         EXPECT_EQ(w->reportTabs()->count(), 0);
         EXPECT_FALSE(w->reportTabs()->isVisible());
         w->setWorkMode(WfmSubWnd::kPowerSeqMode);
         w->showReport("Measurement", m.get(), 2, 0, nullptr);
         EXPECT_EQ(w->reportTabs()->count(), 0);
     }},
    {"FFT 2 only with points; its own page fills on the next call",
     [](Window &w) {
         CtrlPanelParam s = w->ctrlParam();
         CtrlPanelSubItem f;
         f.bOn = true;
         f.bPeakOn = true;
         f.iPeakUnit = 2;
         f.iVertUnit = 0;
         s.listFftItem = {f, f};
         s.i64SampleRate = 1000000;
         w->setCtrlParam(s, 0);
         w->setFFTResults({FftResult(3), FftResult(0)});   // FFT 2 without points
         QCoreApplication::processEvents();
         EXPECT_EQ(w.tabs(), QStringList{"FFT 1"});
         w->showReport("FFT 2", nullptr, 0, 0, nullptr);
         EXPECT_EQ(w.tabs(), QStringList{"FFT 1"});
         // With points: a page whose peak table starts empty, then fills with FFT 2's peaks.
         w->setFFTResults({FftResult(3, {1}, {1.0}), FftResult(501, {100, 10}, {0.5, 2.0})});
         QCoreApplication::processEvents();
         ASSERT_EQ(w.tabs(), (QStringList{"FFT 1", "FFT 2"}));
         FFTReport *second = w->fftReportPage(2);
         ASSERT_NE(second, nullptr);
         EXPECT_EQ(w->fftReport(), second);
         EXPECT_EQ(second->peakTable()->model(), nullptr);
         w->showReport("FFT 2", nullptr, 0, 0, nullptr);
         QAbstractItemModel *peaks = second->peakTable()->model();
         ASSERT_NE(peaks, nullptr);
         ASSERT_EQ(peaks->rowCount(), 2);
         // Bin width trunc(1e6 * 1000 * 0.5) / 500 = 1,000,000 mHz.
         EXPECT_EQ(peaks->data(peaks->index(0, 0)).toString(), QStringLiteral("10KHz"));
         EXPECT_EQ(peaks->data(peaks->index(0, 1)).toString(), QStringLiteral("2.000"));
         EXPECT_FALSE(second->peakTable()->isHidden());
         // FFT 1 keeps its own page: a result of one point shows headers only.
         w->setFFTResults({FftResult(1, {0}, {1.0}), FftResult(501, {100}, {0.5})});
         QCoreApplication::processEvents();
         FFTReport *first = w->fftReportPage(1);
         ASSERT_NE(first, nullptr);
         ASSERT_NE(first->peakTable()->model(), nullptr);
         EXPECT_EQ(first->peakTable()->model()->rowCount(), 0);
         EXPECT_EQ(second->peakTable()->model()->rowCount(), 1);
         EXPECT_EQ(w->fftDrawingArea(), first->drawingArea());
         // An FFT switched off loses its tab.
         s.listFftItem[1].bOn = false;
         w->setCtrlParam(s, 0);
         w->setFFTResults({FftResult(3), FftResult(501)});
         QCoreApplication::processEvents();
         EXPECT_EQ(w.tabs(), QStringList{"FFT 1"});
     }},
    {"measurement rows inserted and removed at the top keep selection and scroll; the reset clears once",
     [](Window &w) {
         w->setCtrlParam(WithMeasItems(w->ctrlParam(), 30), 0);
         auto m = MeasModel(30);
         w->showReport("Measurement", m.get(), 2, 0, nullptr);
         JxRptTableView *view = w->measRptView();
         ASSERT_NE(view, nullptr);
         EXPECT_FALSE(view->currentIndex().isValid());
         EXPECT_FALSE(w->measButton(2)->isEnabled());
         // The window's own model: the decorations, the alignment and the bold headers.
         QAbstractItemModel *d = view->model();
         EXPECT_NE(d, m.get());
         EXPECT_EQ(d->data(d->index(0, 1), Qt::ToolTipRole).toString(), QStringLiteral("Average Value of Entire Waveform"));
         EXPECT_EQ(d->data(d->index(0, 2), Qt::ToolTipRole).toString(), QStringLiteral("Average Value of All Waveform"));
         EXPECT_FALSE(d->data(d->index(1, 1), Qt::ToolTipRole).toString().size() > 0);
         EXPECT_EQ(d->data(d->index(3, 4), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
         EXPECT_TRUE(d->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
         EXPECT_EQ(view->columnWidth(0), 200);

         view->setCurrentIndex(d->index(5, 1));
         view->verticalScrollBar()->setValue(3);
         auto more = MeasModel(32, "w");
         w->setCtrlParam(WithMeasItems(w->ctrlParam(), 32), 0);
         w->showReport("Measurement", more.get(), 2, 0, nullptr);
         EXPECT_EQ(view->currentIndex().row(), 5);
         EXPECT_EQ(view->verticalScrollBar()->value(), 3);
         EXPECT_EQ(d->rowCount(), 32);
         EXPECT_EQ(d->data(d->index(0, 1)).toString(), QStringLiteral("w0"));
         auto fewer = MeasModel(29, "x");
         w->showReport("Measurement", fewer.get(), 2, 0, nullptr);
         EXPECT_EQ(d->rowCount(), 29);
         EXPECT_EQ(view->currentIndex().row(), 5);
         EXPECT_EQ(d->data(d->index(28, 1)).toString(), QStringLiteral("x28"));

         // Delete (which finds no "Yes" scripted) still sets the reset: the next refresh clears
         // the selection once, the one after restores it again.
         w->on_btnMeasClrStaticClicked();
         EXPECT_TRUE(w->measSelReset());
         w->showReport("Measurement", fewer.get(), 2, 0, nullptr);
         EXPECT_FALSE(w->measSelReset());
         EXPECT_FALSE(view->selectionModel()->hasSelection());
         view->setCurrentIndex(d->index(2, 0));
         w->showReport("Measurement", fewer.get(), 2, 0, nullptr);
         EXPECT_EQ(view->currentIndex().row(), 2);
         EXPECT_TRUE(w->measButton(2)->isEnabled());
     }},
    {"rich-text detail names and the cut at a second -; Detail at index 1 with the navigation bar",
     [](Window &w) {
         auto o = Overview({"t<sub>SU,STA</sub>", "a-b-c"});
         auto d = Detail({{"1", "2", "1", "PASS"}});
         auto dec = Table({"Time", "Data"}, {{"1", "a"}});
         w->showReport("I2C", dec.get(), 1, 0, nullptr);
         w->showReport("EVOverview", o.get(), 4, 0, nullptr);
         w->showReport("EVDetail-t<sub>SU,STA</sub>", d.get(), 5, 0, nullptr);
         w->showReport("EVDetail-a-b-c", d.get(), 5, 1, nullptr);
         EXPECT_EQ(w.tabs(), (QStringList{"Overview", "Detail", "I2C"}));
         ASSERT_NE(w->evDetailTabs(), nullptr);
         EXPECT_EQ(w->reportTabs()->widget(1), w->evDetailTabs());
         EXPECT_EQ(w->evDetailTabs()->count(), 2);
         EXPECT_EQ(w->evDetailTabs()->tabText(0), QString());
         EXPECT_EQ(w->detailTabName(0), QStringLiteral("t<sub>SU,STA</sub>"));
         EXPECT_EQ(w->detailTabName(1), QStringLiteral("a"));
         EXPECT_EQ(w->detailTabName(2), QString());
         EXPECT_EQ(w->evDetailTabs()->cornerWidget(Qt::TopRightCorner), w->evNavBar());
         EXPECT_EQ(w->detailTableCount(), 2);
         EXPECT_EQ(w->detailTable(0)->resultColumn(), 3);
         EXPECT_EQ(w->currentDetailTab(), 0);
         // A refresh of the same shape keeps the tagged rows; another shape reloads them tagged.
         auto two = Detail({{"1", "2", "1", "FAIL"}, {"1", "3", "1", "PASS"}});
         w->showReport("EVDetail-t<sub>SU,STA</sub>", two.get(), 5, 0, nullptr);
         EXPECT_EQ(w->detailFailRows(0), QList<int>{0});
         EXPECT_EQ(w->detailRowValue(0, 1).frame, 1);
         EXPECT_EQ(w->reportModel(0)->data(w->reportModel(0)->index(1, 0)).toString(), QStringLiteral("1-2"));
     }},
    {"a detail refresh of the same shape from a later acquisition labels its rows anew; one of the same acquisition refreshes in place",
     [](Window &w) {
         auto o = Overview({"tSU"});
         auto first = Detail({{"1", "2", "1", "PASS"}, {"1", "3", "1", "FAIL"}});
         w->showReport("EVOverview", o.get(), 4, 0, nullptr);
         w->showReport("EVDetail-tSU", first.get(), 5, 0, nullptr);
         const auto labels = [&w] {
             QStringList out;
             for (int r = 0; r < w->reportModel(0)->rowCount(); ++r)
                 out << w->reportModel(0)->data(w->reportModel(0)->index(r, 0)).toString();
             return out;
         };
         EXPECT_EQ(labels(), (QStringList{"1-1", "1-2"}));
         auto second = Detail({{"2", "4", "1", "PASS"}, {"2", "5", "1", "PASS"}});
         w->showReport("EVDetail-tSU", second.get(), 5, 0, nullptr);
         EXPECT_EQ(labels(), (QStringList{"2-1", "2-2"}));
         EXPECT_EQ(w->detailRowValue(0, 1).waveform, 2);
         EXPECT_EQ(w->detailRowValue(0, 1).frame, 1);
         EXPECT_EQ(w->detailFailRows(0), QList<int>());
         EXPECT_EQ(w->reportModel(0)->data(w->reportModel(0)->index(1, 1)).toString(), QStringLiteral("5"));
         // The same acquisition again (its results refreshed): the rows stay, their cells change.
         auto again = Detail({{"2", "6", "1", "FAIL"}, {"2", "7", "1", "PASS"}});
         w->showReport("EVDetail-tSU", again.get(), 5, 0, nullptr);
         EXPECT_EQ(labels(), (QStringList{"2-1", "2-2"}));
         EXPECT_EQ(w->detailFailRows(0), QList<int>{0});
         EXPECT_EQ(w->reportModel(0)->data(w->reportModel(0)->index(0, 1)).toString(), QStringLiteral("6"));
     }},
    {"removing EV empties and hides the tabs; a new run builds Overview, Detail and the modified tabs anew",
     [](Window &w) {
         auto meas = MeasModel(1);
         auto dec = Table({"Time", "Data"}, {{"1", "a"}});
         auto o = Overview({"tSU"});
         auto d = Detail({{"1", "2", "1", "PASS"}});
         w->setCtrlParam(WithMeasItems(w->ctrlParam(), 1), 0);
         w->showReport("Measurement", meas.get(), 2, 0, nullptr);
         w->showReport("I2C", dec.get(), 1, 0, nullptr);
         w->showReport("EVOverview", o.get(), 4, 0, nullptr);
         w->showReport("EVDetail-tSU", d.get(), 5, 0, nullptr);
         const int kind = w->evNavKind();
         w->removeReportTab("EV");
         EXPECT_EQ(w->reportTabs()->count(), 0);
         EXPECT_FALSE(w->reportTabs()->isVisible());
         EXPECT_EQ(w->measRptView(), nullptr);
         EXPECT_EQ(w->evDetailTabs(), nullptr);
         EXPECT_EQ(w->evNavBar(), nullptr);
         EXPECT_EQ(w->detailTableCount(), 0);
         w->showReport("EVOverview", o.get(), 4, 0, nullptr);
         w->showReport("EVDetail-tSU", d.get(), 5, 0, nullptr);
         w->showReport("EVOverviewModified", w->evOverviewTable()->tableModel(), 4, 0, nullptr);
         w->showReport("EVDetailModified-tSU", w->reportModel(0), 5, 0, nullptr);
         EXPECT_EQ(w.tabs(), (QStringList{"Overview", "Detail", "Overview[Modified]", "Detail[Modified]"}));
         EXPECT_EQ(w->evNavKind(), kind);
         EXPECT_EQ(w->modDetailTableCount(), 1);
         EXPECT_EQ(w->modDetailRowWave(0, 0), 1);
         EXPECT_EQ(w->modDetailRowFrame(5, 0), -1);
         EXPECT_NE(w->modOverviewReportModel(), nullptr);
         // A second modified detail of another index is appended to its tabs.
         w->showReport("EVDetailModified-tHD", w->reportModel(0), 5, 1, nullptr);
         EXPECT_EQ(w->modDetailTableCount(), 2);
         EXPECT_EQ(w->evDetailModTabs()->count(), 2);
     }},
    {"Detail [Modified] is found by the detail titles and loses its suffix",
     [](Window &w) {
         auto o = Overview({"tSU", "tHD"});
         auto d = Detail({{"1", "2", "1", "PASS"}});
         w->showReport("EVOverview", o.get(), 4, 0, nullptr);
         w->showReport("EVDetail-tSU", d.get(), 5, 0, nullptr);
         w->reportTabs()->setTabText(0, "Overview [Modified]");
         w->reportTabs()->setTabText(1, "Detail [Modified]");
         w->showReport("EVDetail-tHD", d.get(), 5, 1, nullptr);
         EXPECT_EQ(w->reportTabs()->count(), 2);
         EXPECT_EQ(w->evDetailTabs()->count(), 2);
         w->clearModifiedTabSuffix();
         EXPECT_EQ(w.tabs(), (QStringList{"Overview", "Detail"}));
     }},
    {"removing Measurement leaves the decode tab after it",
     [](Window &w) {
         auto meas = MeasModel(1);
         auto dec = Table({"Time", "Data"}, {{"1", "a"}});
         w->setCtrlParam(WithMeasItems(w->ctrlParam(), 1), 0);
         w->showReport("Measurement", meas.get(), 2, 0, nullptr);
         w->showReport("I2C", dec.get(), 1, 0, nullptr);
         w->removeReportTab("Measurement");
         EXPECT_EQ(w.tabs(), QStringList{"I2C"});
         EXPECT_EQ(w->measRptView(), nullptr);
         EXPECT_TRUE(w->measButton(1)->isHidden());
     }},
    {"decode report count, the model of the first, and the power-sequence tabs among them",
     [](Window &w) {
         CtrlPanelParam s = w->ctrlParam();
         CtrlPanelSubItem f;
         f.bOn = true;
         s.listFftItem = {f};
         w->setCtrlParam(WithMeasItems(s, 1), 0);
         w->setFFTResults({FftResult(3)});
         QCoreApplication::processEvents();
         auto meas = MeasModel(1);
         auto dec = Table({"Time", "Data"}, {{"1", "a"}});
         auto o = Overview({"tSU"});
         w->showReport("Measurement", meas.get(), 2, 0, nullptr);
         w->showReport("I2C", dec.get(), 1, 0, nullptr);
         w->showReport("EVOverview", o.get(), 4, 0, nullptr);
         EXPECT_EQ(w.tabs(), (QStringList{"Overview", "FFT 1", "Measurement", "I2C"}));
         EXPECT_EQ(w->decodeReportCount(), 1);
         EXPECT_EQ(w->findReportModel(-1), dec.get());
         EXPECT_EQ(w->findReportModel(1), nullptr);
         auto ps = Table({"No.", "Result"}, {{"1", "PASS"}});
         const int widths[] = {250, 150, 0};
         w->showReport("Test Overview", ps.get(), 6, 4, widths);
         EXPECT_EQ(w->decodeReportCount(), 2);
         auto *view = qobject_cast<QTableView *>(w->reportTabs()->widget(4));
         ASSERT_NE(view, nullptr);
         EXPECT_EQ(view->columnWidth(0), 250);   // flag 4: no leading 100
         w->showReport("I2C", ps.get(), 1, 0, nullptr);   // a refresh takes the new model
         EXPECT_EQ(w->findReportModel(0), ps.get());
         w->selectDecodeReport(1);
         EXPECT_EQ(w->currentReportTab(), 4);
         w->removeDecodeReportTabs();
         EXPECT_EQ(w.tabs(), (QStringList{"Overview", "FFT 1", "Measurement"}));
     }},
};

INSTANTIATE_TEST_SUITE_P(WfmReportTabs, ReportTabCases, ::testing::ValuesIn(kTabCases),
                         [](const ::testing::TestParamInfo<TabCase> &info) {
                             return "case" + std::to_string(info.index);
                         });

// The renderer's FFT layer drawn from `result`, of an acquisition at `rate`.
void DrawSpectrum(DsoDisplay &display, const WAVE_CAL_DATA &result, int64_t rate, const CtrlPanelSubItem &item)
{
    WAVE_DATA wave = MakeAnalogWave({QByteArray(1000, char(128))}, rate);
    PAINT_SETTING paint = MakePaintSetting(QRect(0, 0, 10, 10), QRect(), 1);
    paint.ctrlRectsAux = NullCtrlRects();
    paint.ctrlRectsAux[CtrlRect::kPlot] = QRect(50, 30, 200, 100);
    paint.param.listFftItem = {item};
    display.ConvertFFTToPixmap({result}, &wave, paint);
}

// In a window of the program's size (1280 x 800 screen), the first report tab opens with room for
// the headers and five whole rows of the measurement table and, under a second tab, of the FFT
// peak table; every measurement column is as wide as its header and values, "Acq. Counter" too,
// across the view without a scroll bar, and so is every frequency of the peak table.
TEST(WfmReportPane, TheTablesShowTheirHeadersFiveWholeRowsAndEveryColumnWhole)
{
    Window w(930, 640);
    w->setCtrlParam(WithMeasItems(w->ctrlParam(), 6), 0);
    const QStringList headers = {"Type", "Current", "Average", "Minimum", "Maximum", "STD", "Ref. Counter", "Acq. Counter"};
    QList<QStringList> values;
    for (int i = 0; i < 6; ++i)
        values << QStringList{"Frequency(CH1, Edge: Rise)", "100.000 kHz", "99.764 kHz", "99.010 kHz", "100.000 kHz",
                              "421.701 Hz", "21", "21"};
    auto m = Table(headers, values);
    w->showReport("Measurement", m.get(), 2, 0, nullptr);
    QCoreApplication::processEvents();
    JxRptTableView *view = w->measRptView();
    ASSERT_NE(view, nullptr);
    const int row = view->verticalHeader()->defaultSectionSize();
    EXPECT_GE(view->viewport()->height(), 5 * row) << "rows of " << row << " px";
    EXPECT_LE(w->reportSplitter()->sizes().value(1), 640 / 2);
    auto whole = [](const QTableView *t, const char *what) {
        const QAbstractItemView *v = t;
        const QHeaderView *h = t->horizontalHeader();
        for (int c = 0; c < h->count(); ++c) {
            EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << what << ": the header of column " << c;
            EXPECT_GE(h->sectionSize(c), v->sizeHintForColumn(c)) << what << ": the values of column " << c;
        }
    };
    whole(view, "measurement");
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_EQ(view->horizontalHeader()->length(), view->viewport()->width());
    EXPECT_EQ(view->columnWidth(0), 200);

    // A narrower window: still every column whole, now with a scroll bar across.
    w->resize(560, 640);
    QCoreApplication::processEvents();
    whole(view, "narrow measurement");

    // FFT 1 beside it: its five peaks under the tab bar, each frequency whole.
    w->resize(930, 640);
    CtrlPanelSubItem f;
    f.bOn = true;
    f.bPeakOn = true;
    f.iPeakUnit = 2;
    CtrlPanelParam s = w->ctrlParam();
    s.listFftItem = {f};
    s.i64SampleRate = 10000000;
    w->setCtrlParam(s, 0);
    // 4097 points at 10 MS/s: bins of 1,220,703 mHz, bin 244 at 297.852KHz.
    WAVE_CAL_DATA r = FftResult(4097, {81, 244, 408, 572, 575}, {0.896, 0.303, 0.186, 0.132, 0.130});
    r.channel = 0;
    DrawSpectrum(w.display, r, 10000000, f);
    w->setFFTResults({r});
    QCoreApplication::processEvents();
    w->showReport("FFT 1", nullptr, 0, 0, nullptr);
    w->reportTabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    FFTReport *page = w->fftReportPage(1);
    ASSERT_NE(page, nullptr);
    const QTableView *peaks = page->peakTable();
    ASSERT_EQ(peaks->model()->rowCount(), 5);
    EXPECT_EQ(peaks->model()->index(1, 0).data().toString(), QStringLiteral("297.852KHz"));
    EXPECT_GE(peaks->viewport()->height(), 5 * peaks->verticalHeader()->defaultSectionSize());
    whole(peaks, "peaks");
}

// The EV overview of a UART run in a window of the program's size (1280 x 800 screen): the pane
// opens with room for every row of the overview, and every value shows whole, the bit rates
// ("114.624 Kbps", wider than a frequency text) too; so does a later refresh with a longer value.
TEST(WfmReportPane, TheEvOverviewShowsEveryRowAndEveryValueWhole)
{
    Window w(930, 770);
    const QStringList headers = {"Name", "Description", "Limit Min", "Limit Max", "Min",
                                 "Mean", "Max", "Standard Deviation", "Count", "Result"};
    const QList<QStringList> rows = {
        {"f<sub>UART</sub>", "Baud rate for UART", "-0.5 %", "0.5 %", "0.1 %", "0.1 %", "0.1 %", "0.0 %", "24", "Pass"},
        {"f<sub>Baud</sub>", "Actual measured baud rate", "114.624 Kbps", "115.776 Kbps", "115.384 Kbps",
         "115.384 Kbps", "115.384 Kbps", "0.000 bps", "24", "Pass"},
        {"T<sub>Bit</sub>", "Bit time (one bit period)", "271.000 ns", "---", "8.667 us", "8.667 us", "8.667 us",
         "0.000 ps", "24", "Pass"},
        {"V<sub>Low</sub>", "Low-level input voltage", "-5.500 V", "-4.500 V", "-4.984 V", "-4.984 V", "-4.984 V",
         "0.000 uV", "2", "Pass"},
        {"V<sub>High</sub>", "High-level input voltage", "4.500 V", "5.500 V", "5.015 V", "5.015 V", "5.015 V",
         "0.000 uV", "2", "Pass"},
        {"V<sub>Max</sub>", "Maximum voltage", "---", "15.000 V", "5.210 V", "5.210 V", "5.210 V", "0.000 uV", "2", "Pass"},
        {"V<sub>Min</sub>", "Minimum voltage", "-15.000 V", "---", "-5.190 V", "-5.190 V", "-5.190 V", "0.000 uV", "2",
         "Pass"}};
    auto m = Table(headers, rows);
    w->showReport("EVOverview", m.get(), 4, 0, nullptr);
    QCoreApplication::processEvents();
    JxRichTextTable *view = w->evOverviewTable();
    ASSERT_NE(view, nullptr);
    const int row = view->verticalHeader()->defaultSectionSize();
    EXPECT_GE(view->viewport()->height(), 7 * row) << "rows of " << row << " px";
    EXPECT_LE(w->reportSplitter()->sizes().value(1), 770 / 2);

    auto whole = [&](const char *what) {
        // A cell shows its text whole when the text, the delegate's margins and the grid line fit.
        const QFontMetrics fm(view->font());
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
        const QAbstractItemModel *shown = view->model();
        for (int c = 2; c < shown->columnCount(); ++c)
            for (int r = 0; r < shown->rowCount(); ++r) {
                const QString text = shown->index(r, c).data().toString();
                EXPECT_GE(view->columnWidth(c), fm.horizontalAdvance(text) + margins)
                    << what << ": \"" << text.toStdString() << "\" in column " << c;
            }
    };
    whole("first acquisition");

    // The next acquisition's overview: a longer reading comes in.
    auto next = Table(headers, rows);
    next->setItem(1, 7, new QStandardItem("11.543 Kbps"));
    next->setItem(1, 4, new QStandardItem("114.999999 Kbps"));
    w->showReport("EVOverview", next.get(), 4, 0, nullptr);
    QCoreApplication::processEvents();
    whole("next acquisition");
}

// FFT 1's peak table beside the spectrum: the peaks the renderer's drawing marks, at the rate of
// the acquisition it was drawn from, also once a newer result and a new rate have come in that
// the next draw pass has not drawn yet.
TEST(WfmFftPeaks, TheTableListsThePeaksOfTheSpectrumShownAtItsAcquisitionsRate)
{
    Window w;
    CtrlPanelSubItem f;
    f.bOn = true;
    f.bPeakOn = true;
    f.iPeakUnit = 2;   // V
    f.iVertUnit = 0;   // linear
    CtrlPanelParam s = w->ctrlParam();
    s.listFftItem = {f};
    s.i64SampleRate = 1000000;
    w->setCtrlParam(s, 0);

    // Drawn: 501 points of an acquisition at 1 MS/s, bins 1 kHz apart, the peak at bin 100.
    WAVE_CAL_DATA shown = FftResult(501, {100}, {0.432});
    shown.channel = 0;
    DrawSpectrum(w.display, shown, 1000000, f);
    ASSERT_FALSE(w.display.FftLayers().isEmpty());

    // Newer: another result and 250 MS/s, which the spectrum shows only after its next pass.
    s.i64SampleRate = 250000000;
    w->setCtrlParam(s, 0);
    WAVE_CAL_DATA newer = FftResult(501, {101, 99}, {0.465, 0.3});
    newer.channel = 0;
    w->setFFTResults({newer});
    QCoreApplication::processEvents();
    FFTReport *page = w->fftReportPage(1);
    ASSERT_NE(page, nullptr);
    auto rows = [&] {
        QStringList texts;
        const QAbstractItemModel *m = page->peakTable()->model();
        for (int r = 0; m && r < m->rowCount(); ++r)
            texts << m->index(r, 0).data().toString() + QLatin1Char(' ') + m->index(r, 1).data().toString();
        return texts.join(QStringLiteral("; "));
    };
    // The refresh of the tab and the paint of the spectrum both list what the spectrum marks.
    w->showReport("FFT 1", nullptr, 0, 0, nullptr);
    EXPECT_EQ(rows(), QStringLiteral("100KHz 0.432"));
    page->drawingArea()->repaint();
    EXPECT_EQ(rows(), QStringLiteral("100KHz 0.432"));

    // Once the renderer draws the newer result, the table follows it at its acquisition's rate.
    DrawSpectrum(w.display, newer, 250000000, f);
    page->drawingArea()->repaint();
    EXPECT_EQ(rows(), QStringLiteral("25.25MHz 0.465; 24.75MHz 0.300"));
}

// ---- Decode tabs and handlers.

TEST(WfmDecodeTabs, HandlersAreOwnedAndShownOnlyWithAReportEnabledEntry)
{
    Window w;
    QTemporaryDir temp;
    auto handler = [&](const char *name) {
        auto *h = new dso::LaDecodeHandler(temp.path(), temp.path(), nullptr);
        h->SetDecodeName(QString::fromLatin1(name), QString(), QString::fromLatin1(name));
        return h;
    };
    // No decode entries: nothing shown, the handlers taken all the same.
    dso::LaDecodeHandler *a = handler("I2C");
    QSignalSpy goneA(a, &QObject::destroyed);
    w->updateDecodeTabs({a, nullptr});
    EXPECT_EQ(w->reportTabs()->count(), 0);
    EXPECT_EQ(w->decodeHandlers().size(), 2);
    // An empty list destroys the held handlers and keeps the list empty.
    w->updateDecodeTabs({});
    EXPECT_EQ(goneA.count(), 1);
    EXPECT_TRUE(w->decodeHandlers().isEmpty());

    // Entries whose report is off (bit 4): no tab, the handlers owned still.
    CtrlPanelParam s = w->ctrlParam();
    _BUS_DECODE_CFG bus{};
    qstrncpy(bus.szDecodeName, "I2C", sizeof bus.szDecodeName);
    bus.byRowFlags = 0x10;
    s.listBus = {bus};
    w->setCtrlParam(s, 0);
    dso::LaDecodeHandler *b = handler("I2C");
    QSignalSpy goneB(b, &QObject::destroyed);
    w->updateDecodeTabs({b});
    EXPECT_EQ(w->reportTabs()->count(), 0);
    EXPECT_EQ(w->decodeHandlers(), QList<dso::LaDecodeHandler *>{b});
    w.wnd.reset();
    EXPECT_EQ(goneB.count(), 1);
}

// ---- Row double clicks.

TEST(WfmReportRows, DecodeDoubleClicksWithoutATimeOrDataDoNothing)
{
    Window w;
    QSignalSpy repaint(w.wnd.get(), &WfmSubWnd::sigRepaintRequire);
    auto dec = Table({"Time", "Data"}, {{"1", "a"}});
    dec->item(0, 0)->setData(qlonglong(5000000), Qt::UserRole + 2);
    w->showReport("I2C", dec.get(), 1, 0, nullptr);
    auto *view = qobject_cast<JxRptTableView *>(w->reportTabs()->widget(0));
    ASSERT_NE(view, nullptr);
    repaint.clear();
    // A time, but no waveform held; then a waveform, but a cell without a time.
    emit view->sig_doubleClicked(1, view->model()->index(0, 0));
    EXPECT_EQ(repaint.count(), 0);
    WAVE_DATA wave = FacadeAcquisition(sim::SignalModel(), 1000);
    w->setWaveData(wave);
    repaint.clear();
    emit view->sig_doubleClicked(1, view->model()->index(0, 1));
    EXPECT_EQ(repaint.count(), 0);
    emit view->sig_doubleClicked(1, view->model()->index(0, 0));
    EXPECT_EQ(repaint.count(), 1);
}

TEST(WfmReportRows, MeasurementOverviewDetailAndPowerSequenceDoubleClicks)
{
    Window w;
    // Measurement: n highlight records of 48 bytes.
    w->setCtrlParam(WithMeasItems(w->ctrlParam(), 1), 0);
    auto meas = MeasModel(1);
    meas->item(0, 0)->setData(2, Qt::UserRole + 10);
    meas->item(0, 0)->setData(QByteArray(96, 'h') + QByteArray(48, 'x'), Qt::UserRole + 11);
    w->showReport("Measurement", meas.get(), 2, 0, nullptr);
    QSignalSpy repaint(w.wnd.get(), &WfmSubWnd::sigRepaintRequire);
    emit w->measRptView()->sig_doubleClicked(2, w->measRptView()->model()->index(0, 0));
    EXPECT_EQ(w->highlights().size(), 2);
    EXPECT_EQ(repaint.count(), 1);
    emit w->measRptView()->sig_clicked(2, QModelIndex());
    EXPECT_FALSE(w->measButton(2)->isEnabled());

    // EV overview row 1 goes to detail sub-tab 1; a detail row signals its acquisition and frame.
    auto o = Overview({"tSU", "tHD"});
    auto d = Detail({{"4", "1", "1", "PASS"}, {"4", "1", "1", "FAIL"}});
    w->removeReportTab("EV");
    w->showReport("EVOverview", o.get(), 4, 0, nullptr);
    w->showReport("EVDetail-tSU", d.get(), 5, 0, nullptr);
    w->showReport("EVDetail-tHD", d.get(), 5, 1, nullptr);
    emit w->evOverviewTable()->sig_doubleClicked(4, w->evOverviewTable()->model()->index(1, 0));
    EXPECT_EQ(w->currentReportTab(), 1);
    EXPECT_EQ(w->currentDetailTab(), 1);
    QSignalSpy detail(w.wnd.get(), &WfmSubWnd::sigEVDetailReportClicked);
    emit w->detailTable(1)->sig_doubleClicked(5, w->detailTable(1)->model()->index(1, 2));
    ASSERT_EQ(detail.count(), 1);
    EXPECT_EQ(detail.at(0), (QList<QVariant>{1, 1, 4, 1}));
    // A modified table answers from its own rows.
    auto mod = Detail({{"9", "1", "1", "PASS"}});
    w->showReport("EVDetailModified-tSU", mod.get(), 5, 0, nullptr);
    emit w->modDetailTable(0)->sig_doubleClicked(5, w->modDetailTable(0)->model()->index(0, 0));
    ASSERT_EQ(detail.count(), 2);
    EXPECT_EQ(detail.at(1).at(2).toInt(), 0);   // copied rows carry no tag of their own here

    // Power sequence: the overview row opens its waveform; a detail row names the shown waveform,
    // the count of wave-buffer files while the live acquisition shows.
    QTemporaryDir temp;
    w->setTempFolderSource([&] { return temp.path() + "/"; });
    w->setWaveData(FacadeAcquisition(sim::SignalModel(), 200));
    for (int i = 0; i < 7; ++i)
        w->storeWaveBufferFile();
    ASSERT_EQ(w->waveBufferFileCount(), 7);
    w->removeReportTab("EV");
    auto ps = Table({"No.", "Result"}, {{"1", "PASS"}, {"2", "FAIL"}});
    w->showReport("Test Overview", ps.get(), 6, 4, nullptr);
    w->showReport("Spec. Overview", ps.get(), 7, 4, nullptr);
    w->showReport("Test Detail", ps.get(), 8, 4, nullptr);
    QSignalSpy overview(w.wnd.get(), &WfmSubWnd::sigPSTestOverviewReportClicked);
    QSignalSpy psDetail(w.wnd.get(), &WfmSubWnd::sigPSDetailReportClicked);
    auto *testDetail = qobject_cast<JxRptTableView *>(w->reportTabs()->widget(2));
    auto *testOverview = qobject_cast<JxRptTableView *>(w->reportTabs()->widget(0));
    emit testOverview->sig_doubleClicked(6, ps->index(1, 0));
    EXPECT_EQ(overview.at(0).at(0).toInt(), 2);
    EXPECT_EQ(w->currentReportTab(), 2);
    emit testDetail->sig_doubleClicked(8, ps->index(1, 0));
    ASSERT_EQ(psDetail.count(), 1);
    EXPECT_EQ(psDetail.at(0), (QList<QVariant>{1, 7}));
    w->removeTempFiles();
}

// ---- The EV tables of a project.

TEST(WfmReportTables, ABlockWithThreeDetailsIsRestoredInTwoStages)
{
    QByteArray block;
    {
        Window w;
        auto o = Overview({"t<sub>SU,STA</sub>", "tHD", "tLOW"});
        w->showReport("EVOverview", o.get(), 4, 0, nullptr);
        for (int k = 0; k < 3; ++k) {
            auto d = Detail({{"1", QString::number(k), "1", "PASS"}, {"1", "7", "1", "FAIL"}});
            w->showReport(QStringLiteral("EVDetail-%1").arg(o->item(k, 0)->text()), d.get(), 5, k, nullptr);
        }
        block = w->saveReportTables();
    }
    // The block's first word: three rows + 1.
    ASSERT_GE(block.size(), 4);
    EXPECT_EQ(int(uchar(block[3])), 4);

    Window back;
    ASSERT_TRUE(back->loadReportTables(block, true));
    EXPECT_EQ(back->reportTabs()->count(), 0);
    ASSERT_TRUE(back->loadReportTables(QByteArray(), false));
    EXPECT_EQ(back.tabs(), (QStringList{"Overview", "Detail"}));
    ASSERT_EQ(back->detailTableCount(), 3);
    EXPECT_EQ(back->detailTabName(0), QStringLiteral("t<sub>SU,STA</sub>"));
    EXPECT_EQ(back->detailTabName(2), QStringLiteral("tLOW"));
    EXPECT_EQ(back->reportModel(1)->data(back->reportModel(1)->index(0, 1)).toString(), QStringLiteral("1"));
    EXPECT_EQ(back->detailFailRows(2), QList<int>{1});
    EXPECT_EQ(back->detailPassRows(2), QList<int>{0});
    EXPECT_EQ(back->findDetailRow(2, 1, 1), 1);
    EXPECT_EQ(back->detailRowRefCount(2, 1), 1);
    EXPECT_EQ(back->detailRowRefCount(7, 1), 0);
    std::unique_ptr<QAbstractItemModel> plain(back->overviewReportModel(true));
    EXPECT_EQ(plain->data(plain->index(0, 0)).toString(), QStringLiteral("t_SU,STA"));

    // A short or damaged block is refused and leaves nothing held.
    Window bad;
    EXPECT_FALSE(bad->loadReportTables(block.left(block.size() - 3), true));
    QByteArray huge = block;
    huge[0] = char(0x7f);
    EXPECT_FALSE(bad->loadReportTables(huge, true));
    EXPECT_FALSE(bad->loadReportTables(QByteArray("\x00\x00", 2), true));
    ASSERT_TRUE(bad->loadReportTables(QByteArray(), false));
    EXPECT_EQ(bad->detailTableCount(), 0);
    // A block whose table bytes are garbled restores and reports it.
    QByteArray garbled;
    {
        jXDataStream out(&garbled, QIODevice::WriteOnly);
        out << qint32(2) << QByteArray("\x00\x00\x00\x05junk", 8) << QByteArray("\x00\x00\x00\x02\x00", 5);
        out.finish();
    }
    EXPECT_TRUE(bad->loadReportTables(garbled, true));
    EXPECT_FALSE(bad->loadReportTables(QByteArray(), false));
}

// What is written without an overview table, or with fewer detail tables than overview rows,
// is a block the staged load accepts: the count, then the tables that exist in order.
TEST(WfmReportTables, AWindowWithoutTablesOrWithMissingDetailsWritesABlockTheLoadAccepts)
{
    struct Case
    {
        const char *what;
        QStringList rows;   // overview rows; empty: no overview shown
        int details;        // detail tables shown, the first ones
        int count;          // the block's first word
    };
    for (const Case &c : {Case{"no overview", {}, 0, 1}, Case{"three rows, one detail", {"tHD", "tLOW", "tSU"}, 1, 4},
                          Case{"two rows, no detail", {"tHD", "tLOW"}, 0, 3}}) {
        QByteArray block;
        {
            Window w;
            if (!c.rows.isEmpty()) {
                auto o = Overview(c.rows);
                w->showReport("EVOverview", o.get(), 4, 0, nullptr);
                for (int k = 0; k < c.details; ++k) {
                    auto d = Detail({{"1", QString::number(k), "1", "PASS"}});
                    w->showReport(QStringLiteral("EVDetail-%1").arg(c.rows[k]), d.get(), 5, k, nullptr);
                }
            }
            block = w->saveReportTables();
        }
        ASSERT_GE(block.size(), 8) << c.what;
        EXPECT_EQ(int(uchar(block[3])), c.count) << c.what;
        Window back;
        ASSERT_TRUE(back->loadReportTables(block, true)) << c.what;
        back->loadReportTables(QByteArray(), false);
        EXPECT_EQ(back->detailTableCount(), c.details) << c.what;
        if (c.details > 0)
            EXPECT_EQ(back->detailTabName(0), c.rows[0]) << c.what;
    }
}

TEST(WfmReportTables, TheEvClearsEmptyEachTableAndKeepTheTabs)
{
    Window w;
    // Nothing shown yet: every clear passes over the missing tables.
    w->clearEvOverviewTable();
    w->clearEvDetailTables();
    w->clearEvOverviewModTable();
    w->clearEvDetailModTables();
    auto o = Overview({"tSU", "tHD"});
    w->showReport("EVOverview", o.get(), 4, 0, nullptr);
    for (int k = 0; k < 2; ++k) {
        auto d = Detail({{"1", QString::number(k), "1", "PASS"}, {"1", "7", "1", "FAIL"}});
        w->showReport(QStringLiteral("EVDetail-%1").arg(o->item(k, 0)->text()), d.get(), 5, k, nullptr);
    }
    ASSERT_EQ(w->detailTableCount(), 2);
    ASSERT_EQ(w->evOverviewTable()->tableModel()->rowCount(), 2);
    const QStringList tabs = w.tabs();
    w->clearEvDetailTables();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(w->reportModel(k)->rowCount(), 0) << k;
        EXPECT_TRUE(w->detailFailRows(k).isEmpty()) << k;
    }
    EXPECT_EQ(w->evOverviewTable()->tableModel()->rowCount(), 2); // each clear empties its own tables
    w->clearEvOverviewTable();
    EXPECT_EQ(w->evOverviewTable()->tableModel()->rowCount(), 0);
    EXPECT_EQ(w.tabs(), tabs);
    EXPECT_EQ(w->detailTableCount(), 2);
}

TEST(WfmReportRows, TheMeasurementViewPassesTheSpaceKeyAndAPressOnTheScreenEndsItsChoice)
{
    Window w;
    w->setCtrlParam(WithMeasItems(w->ctrlParam(), 2), 0);
    auto meas = MeasModel(2);
    w->showReport("Measurement", meas.get(), 2, 0, nullptr);
    JxRptTableView *view = w->measRptView();
    QSignalSpy keys(w.wnd.get(), &WfmSubWnd::sigKeyPress);
    view->setCurrentIndex(view->model()->index(1, 0));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(QCoreApplication::sendEvent(view, &space));
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), 0x20);
    EXPECT_EQ(view->currentIndex().row(), 1);   // the view never saw the key

    w->on_RptTableClicked(2, view->currentIndex());
    EXPECT_TRUE(w->measButton(2)->isEnabled());
    QTest::mouseClick(w->drawingWidget(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(w->measButton(2)->isEnabled());
    EXPECT_FALSE(view->selectionModel()->hasSelection());
}
