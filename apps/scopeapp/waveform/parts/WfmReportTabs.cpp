// The report tabs under a waveform window's drawing: one entry point creates or refreshes the
// tab a title names (measurement table, FFT pages, decode and power-sequence tables, the EV
// overview and detail tables with their modified copies), and one removes a tab or resets all
// EV reports.
#include "apps/scopeapp/waveform/parts/WfmReportTabs.h"
#include "apps/scopeapp/waveform/parts/WfmEvNav.h"
#include "apps/scopeapp/waveform/parts/WfmMeasPanel.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "apps/scopeapp/reports/MeasHeaderProxy.h"
#include "apps/scopeapp/reports/ReportTabTitles.h"
#include "apps/scopeapp/waveform/FFTReport.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

const QString kMeasurement = QStringLiteral("Measurement");
const QString kModifiedSuffix = QStringLiteral(" [Modified]");
constexpr int kMeasValueRole = Qt::UserRole + 10;   // 266
constexpr int kMeasHighlightRole = Qt::UserRole + 11; // 267

QString WithoutSuffix(const QString &text)
{
    return text.endsWith(kModifiedSuffix) ? text.left(text.size() - kModifiedSuffix.size()) : text;
}

// The second word of an FFT title: the FFT's number from 1, 0 when there is none.
int FftNumber(const QString &title) { return title.split(QLatin1Char(' ')).value(1).toInt(); }

// The icon and tool tips of a row of an item that measures the entire waveform, and the
// alignment of every value cell.
void Decorate(QStandardItemModel *model, int row, const CtrlPanelParam &settings)
{
    for (int c = 1; c < model->columnCount(); ++c)
        if (QStandardItem *item = model->item(row, c))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (row >= settings.listMeasItem.size())
        return;
    QStandardItem *one = model->item(row, 1);
    QStandardItem *two = model->item(row, 2);
    if (settings.listMeasItem[row].allEdges == 1) {
        if (one) {
            one->setIcon(QIcon(QStringLiteral(":/Pic/res/Info.png")));
            one->setToolTip(QCoreApplication::translate("WfmSubWnd", "Average Value of Entire Waveform"));
        }
        if (two)
            two->setToolTip(QCoreApplication::translate("WfmSubWnd", "Average Value of All Waveform"));
    } else {
        if (one)
            one->setToolTip(QString());
        if (two)
            two->setToolTip(QString());
    }
}

void RewriteCell(QStandardItemModel *d, QAbstractItemModel *s, int r, int c)
{
    auto *item = new QStandardItem(s->data(s->index(r, c)).toString());
    if (c == 0)
        item->setData(s->data(s->index(r, 0), kMeasValueRole), Qt::UserRole + 1);
    d->setItem(r, c, item);
}

void CopyMeasRoles(QStandardItemModel *d, QAbstractItemModel *s)
{
    for (int r = 0; r < s->rowCount() && r < d->rowCount(); ++r)
        for (int c = 0; c < s->columnCount() && c < d->columnCount(); ++c) {
            const QModelIndex at = d->index(r, c);
            d->setData(at, s->data(s->index(r, c), kMeasValueRole), kMeasValueRole);
            d->setData(at, s->data(s->index(r, c), kMeasHighlightRole), kMeasHighlightRole);
        }
    QFont bold = UserFont(2);
    bold.setWeight(75);
    for (int c = 0; c < d->columnCount(); ++c) {
        QStandardItem *h = d->horizontalHeaderItem(c);
        if (!h) {
            h = new QStandardItem(s->headerData(c, Qt::Horizontal).toString());
            d->setHorizontalHeaderItem(c, h);
        }
        h->setFont(bold);
    }
}

// Whether every row of a detail table is labelled with the waveform number the source gives
// the same row (the label is "waveform-frame", or the bare number of an untagged table).
bool SameWaveforms(const JxRichTextTable &table, const QStandardItemModel &source)
{
    const QAbstractItemModel *shown = table.tableModel();
    for (int r = 0; r < source.rowCount(); ++r) {
        const QString label = shown->data(shown->index(r, 0)).toString();
        if (label.section(QLatin1Char('-'), 0, 0).toInt() != source.data(source.index(r, 0)).toString().toInt())
            return false;
    }
    return true;
}

// The measurement table's columns as wide as their headers and values need, the type column at
// least its 200 pixels, and what the view has over shared by the value columns, so that every
// column shows whole, "Acq. Counter" too, without a scroll bar where the view is wide enough.
void FitMeasColumns(QTableView *table)
{
    const QAbstractItemView *view = table;   // its size hints are public here
    QHeaderView *header = table->horizontalHeader();
    const int n = header->count();
    if (n == 0)
        return;
    QVector<int> widths(n);
    int total = 0;
    for (int c = 0; c < n; ++c) {
        widths[c] = std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c));
        if (c == 0)
            widths[c] = std::max(widths[c], 200);
        total += widths[c];
    }
    const int spare = view->viewport()->width() - total;
    if (spare > 0 && n > 1)
        for (int c = 1; c < n; ++c)
            widths[c] += spare / (n - 1) + (c == n - 1 ? spare % (n - 1) : 0);
    for (int c = 0; c < n; ++c)
        header->resizeSection(c, widths[c]);
}

// Whether a column's header or a value no longer fits its width (a longer value came in).
bool MeasColumnsCut(const QTableView *table)
{
    const QAbstractItemView *view = table;
    const QHeaderView *header = table->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        if (std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c)) > header->sectionSize(c))
            return true;
    return false;
}

// Fits the measurement table's columns again whenever its view changes width.
class MeasColumnFit : public QObject
{
public:
    explicit MeasColumnFit(QTableView *view) : QObject(view), m_view(view), m_viewport(view->viewport())
    {
        m_viewport->installEventFilter(this);
    }
    // The viewport is kept apart from the view: it still sends events while the view is being
    // destroyed, when the view can no longer be asked for it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_viewport && event->type() == QEvent::Resize &&
            static_cast<QResizeEvent *>(event)->oldSize().width() != static_cast<QResizeEvent *>(event)->size().width())
            FitMeasColumns(m_view);
        return false;
    }

private:
    QTableView *m_view;
    QObject *m_viewport;
};

// The table a report page shows: the page itself, the FFT page's peak table, or the first table
// of a page of sub-tabs.
const QTableView *PageTable(const QWidget *page)
{
    if (auto *table = qobject_cast<const QTableView *>(page))
        return table;
    if (auto *fft = qobject_cast<const FFTReport *>(page))
        return fft->peakTable();
    return page ? page->findChild<const QTableView *>() : nullptr;
}

constexpr int kReportRowsShown = 5;   // the default number of FFT peaks, a handful of measurements

} // namespace

WfmReportTabs::WfmReportTabs(WfmSubWnd &window) : WfmPart(window) {}

QList<int> WfmReportTabs::reportPaneSizes() const
{
    // A fifth of the window's height for the reports, as the drawing needs the most, but at
    // least what shows the table's headers and five whole rows below the tab bar (the bar of a
    // second tab included), with half a row over for the few pixels by which the other pages'
    // headers and frames differ (the FFT page's peak table), and never more than half.
    const int h = m_wnd.height();
    const int fifth = int(0.2 * h);
    int pane = fifth;
    if (const QTableView *table = PageTable(m_wnd.m_reportTabs->currentWidget())) {
        // The EV overview is what a validation run is read from: room for all its rows (the
        // cap below still keeps half the window for the drawing).
        int rowsShown = kReportRowsShown;
        if (table == pEvOverviewTable && table->model())
            rowsShown = std::max(rowsShown, table->model()->rowCount());
        const int frame = 2 * m_wnd.m_reportTabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr,
                                                                      m_wnd.m_reportTabs);
        const int needed = m_wnd.m_reportTabs->tabBar()->sizeHint().height() + frame + 2 * table->frameWidth() +
                           table->horizontalHeader()->sizeHint().height() +
                           (2 * rowsShown + 1) * table->verticalHeader()->defaultSectionSize() / 2 +
                           (table->horizontalHeader()->length() + table->verticalHeader()->sizeHint().width() > m_wnd.width()
                                ? table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table)
                                : 0);
        pane = std::max(fifth, std::min(needed, h / 2));
    }
    return {pane == fifth ? int(0.8 * h) : h - pane, pane};
}

bool WfmReportTabs::isDecodeTabText(const QString &text)
{
    return text != kMeasurement && !text.startsWith(QLatin1String("FFT")) &&
           !text.startsWith(QLatin1String("Overview"), Qt::CaseInsensitive) &&
           !text.startsWith(QLatin1String("Detail"), Qt::CaseInsensitive);
}

int WfmReportTabs::findReportTab(const QString &title) const
{
    const bool overviewMod = title == QLatin1String("EVOverviewModified");
    const bool detailMod = title.startsWith(QLatin1String("EVDetailModified"));
    QString bare = title;
    bare.remove(QStringLiteral("EV"), Qt::CaseInsensitive);
    for (int i = 0; i < m_wnd.m_reportTabs->count(); ++i) {
        const QString t = WithoutSuffix(ReportTabTitle(m_wnd.m_reportTabs, i));
        if (overviewMod && t == QLatin1String("Overview[Modified]"))
            return i;
        if (detailMod && t == QLatin1String("Detail[Modified]"))
            return i;
        if (t == title)
            return i;
        if (!title.startsWith(QLatin1String("EVOverviewModified")) && !detailMod &&
            title.startsWith(QLatin1String("EV"), Qt::CaseInsensitive) && bare.startsWith(t, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void WfmReportTabs::connectTable(JxRptTableView *view)
{
    QObject::connect(view, &JxRptTableView::sig_clicked, &m_wnd, &WfmSubWnd::on_RptTableClicked);
    QObject::connect(view, &JxRptTableView::sig_doubleClicked, &m_wnd, &WfmSubWnd::on_RptTableDbClicked);
}

QLabel *WfmReportTabs::nameLabel(const QString &title) const
{
    // The name is the title's second part: rich text such as "t<sub>SU,STA</sub>" shows formatted.
    const QStringList parts = title.split(QLatin1Char('-'));
    auto *label = new QLabel(parts.size() > 1 ? parts[1] : QString());
    label->setFont(UserFont(2));
    return label;
}

JxRichTextTable *WfmReportTabs::newEvTable(bool richText, int iRptType, bool detail)
{
    auto *table = new JxRichTextTable(UserFont(2), richText, iRptType, m_wnd.m_reportTabs);
    table->setFont(UserFont(2));
    if (detail)
        table->setObjectName(QStringLiteral("EvDetailTable"));
    return table;
}

FFTReport *WfmReportTabs::fftReportPage(int k) const
{
    const int i = [&] {
        for (int t = 0; t < m_wnd.m_reportTabs->count(); ++t)
            if (ReportTabTitle(m_wnd.m_reportTabs, t) == QStringLiteral("FFT %1").arg(k))
                return t;
        return -1;
    }();
    return i < 0 ? nullptr : qobject_cast<FFTReport *>(m_wnd.m_reportTabs->widget(i));
}

void WfmReportTabs::showReport(const QString &strRptTitle, QAbstractItemModel *pModel, int iRptType, int iRptFlag,
                           const int *pRptColWidth)
{
    if (strRptTitle == kMeasurement && m_wnd.workMode() != WfmSubWnd::kScopeMode)
        return;
    const bool hadTabs = m_wnd.m_reportTabs->count() > 0;
    const CtrlPanelParam settings = m_wnd.ctrlParam();
    const int found = findReportTab(strRptTitle);
    const QFont font2 = UserFont(2);
    QList<JxRptTableView *> created;

    if (found < 0) {
        if (strRptTitle == kMeasurement) {
            auto *view = new JxRptTableView(iRptType, m_wnd.m_reportTabs);
            view->installEventFilter(&m_wnd);
            view->viewport()->installEventFilter(&m_wnd);
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            view->setFont(font2);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
            AddReportTab(m_wnd.m_reportTabs, view, kMeasurement);
            pMeasRptView = view;
            // The view shows a model of the window's own: the analysis replaces (and deletes)
            // its models on its workers while the view still paints.
            refreshMeasurement(view, pModel, settings);
            view->clearSelection();
            view->setCurrentIndex(QModelIndex());
            if (m_wnd.m_meas->btnMeasEditData)
                m_wnd.m_meas->btnMeasEditData->setEnabled(false);
            created << view;
        } else if (strRptTitle.startsWith(QLatin1String("FFT"))) {
            const int k = FftNumber(strRptTitle);
            const QList<WAVE_CAL_DATA> results = m_wnd.fftResults();
            if (k < 1 || k > results.size() || results[k - 1].values.isEmpty())
                return;
            auto *page = new FFTReport(m_wnd.m_reportTabs);
            if (k == 1)
                m_wnd.setFftDrawingArea(page->drawingArea());
            else
                page->drawingArea()->installEventFilter(&m_wnd);
            m_wnd.m_reportTabs->addTab(page, strRptTitle);
            pFFTReport = page;
        } else if (strRptTitle.startsWith(QLatin1String("EVOverviewModified"))) {
            JxRichTextTable *t = newEvTable(true, iRptType, false);
            pEvOverviewModTable = t;
            t->copyModel(pModel, -1);
            t->resizeColumnToContents(1);
            m_wnd.enableEvReportMenu(t);
            m_wnd.m_reportTabs->addTab(t, QStringLiteral("Overview[Modified]"));
            created << t;
        } else if (strRptTitle.startsWith(QLatin1String("EVOverview"))) {
            JxRichTextTable *t = newEvTable(true, iRptType, false);
            pEvOverviewTable = t;
            // The dialog of the last overview serves the new one; the old one goes with its rows.
            if (pEvDetailDlg) {
                pEvDetailDlg->hide();
                pEvDetailDlg->deleteLater();
            }
            pEvDetailDlg = new JxEVDetailDialog(UserFont(2), &m_wnd);
            t->loadModel(pModel, pModel ? pModel->columnCount() - 1 : -1, false);
            t->resizeColumnToContents(1);
            m_wnd.enableEvReportMenu(t);
            m_wnd.m_reportTabs->insertTab(0, t, QStringLiteral("Overview"));
            created << t;
        } else if (strRptTitle.startsWith(QLatin1String("EVDetailModified"))) {
            JxRichTextTable *t = newEvTable(false, iRptType, true);
            t->copyModel(pModel, -1);
            t->clearStrikeOut();
            m_wnd.enableEvReportMenu(t);
            lstEvDetailModTables << t;
            if (!pEvDetailModTabs) {
                pEvDetailModTabs = new QTabWidget(m_wnd.m_reportTabs);
                pEvDetailModTabs->setFont(font2);
                m_wnd.m_reportTabs->addTab(pEvDetailModTabs, QStringLiteral("Detail[Modified]"));
            }
            const int sub = pEvDetailModTabs->addTab(t, QString());
            pEvDetailModTabs->tabBar()->setTabButton(sub, QTabBar::LeftSide, nameLabel(strRptTitle));
            created << t;
        } else if (strRptTitle.startsWith(QLatin1String("EVDetail"))) {
            JxRichTextTable *t = newEvTable(false, iRptType, true);
            t->loadModel(pModel, pModel ? pModel->columnCount() - 1 : -1, true);
            lstEvDetailTables << t;
            m_wnd.enableEvReportMenu(t);
            pEvDetailTabs = new QTabWidget(m_wnd.m_reportTabs);
            pEvDetailTabs->setFont(font2);
            m_wnd.buildEvNavBar();
            pEvDetailTabs->setCornerWidget(m_wnd.m_evNav->wdEvNav, Qt::TopRightCorner);
            m_wnd.m_evNav->wdEvNav->show();
            QObject::connect(pEvDetailTabs, &QTabWidget::currentChanged, &m_wnd, &WfmSubWnd::onEVDetailSubTabChanged,
                    Qt::UniqueConnection);
            m_wnd.m_reportTabs->insertTab(1, pEvDetailTabs, QStringLiteral("Detail"));
            const int sub = pEvDetailTabs->addTab(t, QString());
            pEvDetailTabs->tabBar()->setTabButton(sub, QTabBar::LeftSide, nameLabel(strRptTitle));
            created << t;
        } else {
            auto *view = new JxRptTableView(iRptType, m_wnd.m_reportTabs);
            view->installEventFilter(&m_wnd);
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            view->setFont(font2);
            view->setModel(pModel);
            m_wnd.m_reportTabs->addTab(view, strRptTitle);
            if (pRptColWidth && pModel) {
                QList<int> widths;
                if (iRptFlag != 4)
                    widths << 100;
                for (const int *w = pRptColWidth; *w != 0; ++w)
                    widths << *w;
                for (int j = 0; j < pModel->columnCount() && j < widths.size(); ++j)
                    view->setColumnWidth(j, widths[j]);
            }
            created << view;
        }
        m_wnd.m_reportTabs->setCurrentIndex(m_wnd.m_reportTabs->count() - 1);
        for (JxRptTableView *view : created)
            connectTable(view);
    } else {
        QWidget *page = m_wnd.m_reportTabs->widget(found);
        const QString text = ReportTabTitle(m_wnd.m_reportTabs, found);
        if (strRptTitle == kMeasurement) {
            if (auto *view = qobject_cast<JxRptTableView *>(page)) {
                pMeasRptView = view;
                refreshMeasurement(view, pModel, settings);
            }
        } else if (strRptTitle.startsWith(QLatin1String("EVOverviewModified"))) {
            if (pEvOverviewModTable)
                pEvOverviewModTable->copyModel(pModel, -1);
        } else if (strRptTitle.startsWith(QLatin1String("EVDetailModified"))) {
            const int n = iRptFlag;
            if (n >= 0 && n < lstEvDetailModTables.size()) {
                lstEvDetailModTables[n]->copyModel(pModel, -1);
                lstEvDetailModTables[n]->clearStrikeOut();
            } else if (pEvDetailModTabs) {
                JxRichTextTable *t = newEvTable(false, iRptType, true);
                t->copyModel(pModel, -1);
                t->clearStrikeOut();
                m_wnd.enableEvReportMenu(t);
                connectTable(t);
                lstEvDetailModTables << t;
                const int sub = pEvDetailModTabs->addTab(t, QString());
                pEvDetailModTabs->tabBar()->setTabButton(sub, QTabBar::LeftSide, nameLabel(strRptTitle));
            }
        } else if (strRptTitle.startsWith(QLatin1String("EVOverview"))) {
            if (pEvOverviewTable)
                pEvOverviewTable->updateModel(qobject_cast<QStandardItemModel *>(pModel));
        } else if (strRptTitle.startsWith(QLatin1String("EVDetail"))) {
            const int n = iRptFlag;
            if (pEvDetailTabs && n >= 0 && pEvDetailTabs->count() > n && n < lstEvDetailTables.size()) {
                JxRichTextTable *t = lstEvDetailTables[n];
                auto *standard = qobject_cast<QStandardItemModel *>(pModel);
                // The rows keep their labels and tags: in place when the shape holds and the rows
                // are still those of the acquisitions they were labelled with, else reloaded as
                // detail rows. A later acquisition may well have as many packets as the last one;
                // its rows labelled with the old numbers would point the clicks and the browse at
                // the wrong waveform.
                if (standard && standard->rowCount() == t->tableModel()->rowCount() &&
                    standard->columnCount() == t->tableModel()->columnCount() && SameWaveforms(*t, *standard))
                    t->updateModel(standard);
                else
                    t->loadModel(pModel, pModel ? pModel->columnCount() - 1 : -1, true);
            } else if (pEvDetailTabs) {
                JxRichTextTable *t = newEvTable(false, iRptType, true);
                connectTable(t);
                lstEvDetailTables << t;
                t->loadModel(pModel, pModel ? pModel->columnCount() - 1 : -1, true);
                m_wnd.enableEvReportMenu(t);
                const int sub = pEvDetailTabs->addTab(t, QString());
                pEvDetailTabs->tabBar()->setTabButton(sub, QTabBar::LeftSide, nameLabel(strRptTitle));
            }
        } else if (text.startsWith(QLatin1String("FFT"))) {
            refreshFftTab(found, settings);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(page)) {
            view->setModel(pModel);
        }
    }

    m_wnd.m_reportTabs->setVisible(m_wnd.m_reportTabs->count() > 0);
    if (!hadTabs && m_wnd.m_reportTabs->count() > 0)
        m_wnd.m_reportSplit->setSizes(reportPaneSizes());
    if (m_wnd.m_reportTabs->count() > 0 && ReportTabTitle(m_wnd.m_reportTabs, m_wnd.m_reportTabs->currentIndex()) == kMeasurement) {
        m_wnd.on_MeasBtnShow(true);
    } else if (m_wnd.m_meas->btnMeasClrStatic) {
        m_wnd.m_meas->btnMeasClrStatic->hide();
        m_wnd.m_meas->btnMeasClrData->hide();
        m_wnd.m_meas->btnMeasEditData->hide();
    }
}

void WfmReportTabs::refreshFftTab(int index, const CtrlPanelParam &settings)
{
    // Each FFT tab keeps its own page: FFT k's peaks go to tab k.
    auto *page = qobject_cast<FFTReport *>(m_wnd.m_reportTabs->widget(index));
    const int k = FftNumber(ReportTabTitle(m_wnd.m_reportTabs, index));
    if (!page || k < 1 || k > settings.listFftItem.size())
        return;
    if (k == 1 && m_wnd.m_display) {
        refreshSpectrumPeaks(page, settings.listFftItem[0]);
        return;
    }
    const QList<WAVE_CAL_DATA> results = m_wnd.fftResults();
    refreshPeakTable(page, settings.listFftItem[k - 1], results.value(k - 1), settings.i64SampleRate);
}

void WfmReportTabs::refreshSpectrumPeaks(FFTReport *page, const CtrlPanelSubItem &s)
{
    // The spectrum of FFT 1 is the renderer's last drawing, which a newer result reaches only
    // with the next draw pass: the table lists the peaks that drawing marks, at the rate of the
    // acquisition it came from, not those of a result or a rate the spectrum does not show yet.
    // Before the renderer has drawn a spectrum there is none to agree with: the window's result.
    const DsoDisplay::DrawnSpectrum drawn = m_wnd.m_display->DrawnFFT();
    if (drawn.result.values.isEmpty())
        refreshPeakTable(page, s, m_wnd.fftResults().value(0), m_wnd.ctrlParam().i64SampleRate);
    else
        refreshPeakTable(page, s, drawn.result, drawn.sampleRate);
}

void WfmReportTabs::refreshPeakTable(FFTReport *page, const CtrlPanelSubItem &s, const WAVE_CAL_DATA &r,
                                 int64_t sampleRate)
{
    // Shown or hidden only on a change: a change lays the page out and repaints the spectrum.
    if (page->peakTable()->isHidden() == s.bPeakOn)
        page->setPeakTableVisible(s.bPeakOn);
    if (!s.bPeakOn)
        return;
    const int points = r.values.size();
    if (points < 2) {
        // No spacing between bins to tell: the table shows its headers only.
        page->updatePeakTable(0, {}, {}, s.iPeakUnit, s.iVertUnit);
        return;
    }
    const int64_t binWidth = int64_t(double(sampleRate) * 1000 * 0.5) / int64_t(points - 1);
    page->updatePeakTable(binWidth, r.markIndices, r.marks, s.iPeakUnit, s.iVertUnit);
}

void WfmReportTabs::refreshMeasurement(JxRptTableView *view, QAbstractItemModel *source, const CtrlPanelParam &settings)
{
    if (!source)
        return;
    const QModelIndex current = view->currentIndex();
    const int scroll = view->verticalScrollBar()->value();
    if (fMeasSelReset && current.isValid())
        view->clearSelection();
    const int rows = source->rowCount();
    const int cols = source->columnCount();
    auto *d = qobject_cast<QStandardItemModel *>(MeasHeaderProxy::tableOf(view->model()));
    if (d) {
        auto rewriteRow = [&](int r) {
            for (int c = 0; c < cols && c < d->columnCount(); ++c)
                RewriteCell(d, source, r, c);
            Decorate(d, r, settings);
        };
        if (rows > d->rowCount()) {
            d->insertRows(0, rows - d->rowCount());
            for (int r = 0; r < rows; ++r)
                rewriteRow(r);
            m_wnd.m_reportTabs->setCurrentIndex(m_wnd.m_meas->measurementTab());
        } else if (rows < d->rowCount()) {
            d->removeRows(0, d->rowCount() - rows);
            for (int r = 0; r < rows; ++r)
                rewriteRow(r);
        } else {
            for (int r = 0; r < rows && r < settings.listMeasItem.size(); ++r)
                rewriteRow(r);
        }
        CopyMeasRoles(d, source);
    } else {
        d = new QStandardItemModel(rows, cols, view);
        for (int c = 0; c < cols; ++c)
            d->setHorizontalHeaderItem(c, new QStandardItem(source->headerData(c, Qt::Horizontal).toString()));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c)
                RewriteCell(d, source, r, c);
            Decorate(d, r, settings);
        }
        CopyMeasRoles(d, source);
        view->setModel(new MeasHeaderProxy(d, view));
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        view->setColumnWidth(0, 200);
        new MeasColumnFit(view);
        FitMeasColumns(view);
    }
    if (MeasColumnsCut(view))
        FitMeasColumns(view);
    if (fMeasSelReset) {
        fMeasSelReset = false;
    } else if (current.isValid()) {
        view->setCurrentIndex(d->index(current.row(), current.column()));
    }
    if (m_wnd.m_meas->btnMeasEditData)
        m_wnd.m_meas->btnMeasEditData->setEnabled(view->currentIndex().isValid());
    view->verticalScrollBar()->setValue(scroll);
}

void WfmReportTabs::resetEvReports()
{
    delete pEvOverviewTable;
    pEvOverviewTable = nullptr;
    if (pEvDetailTabs) {
        while (pEvDetailTabs->count() > 0)
            pEvDetailTabs->removeTab(0);
        qDeleteAll(lstEvDetailTables);
    }
    lstEvDetailTables.clear();
    // The navigation bar goes with the detail tabs; its kind stays for the next run.
    delete pEvDetailTabs;
    pEvDetailTabs = nullptr;
    m_wnd.m_evNav->wdEvNav = nullptr;
    m_wnd.m_evNav->btnEvNavPrev = m_wnd.m_evNav->btnEvNavKind = m_wnd.m_evNav->btnEvNavNext = nullptr;
    m_wnd.m_evNav->edEvNavPos = nullptr;
    m_wnd.m_evNav->lbEvNavTotal = nullptr;
    delete pEvOverviewModTable;
    pEvOverviewModTable = nullptr;
    lstEvDetailModTables.clear();
    delete pEvDetailModTabs;
    pEvDetailModTabs = nullptr;
    // The other tabs go as well, with their pages.
    while (m_wnd.m_reportTabs->count() > 0) {
        QWidget *page = m_wnd.m_reportTabs->widget(0);
        m_wnd.m_reportTabs->removeTab(0);
        delete page;
    }
    pMeasRptView = nullptr;
    pFFTReport = nullptr;
    if (m_wnd.m_meas->btnMeasClrStatic) {
        m_wnd.m_meas->btnMeasClrStatic->hide();
        m_wnd.m_meas->btnMeasClrData->hide();
        m_wnd.m_meas->btnMeasEditData->hide();
    }
}

void WfmReportTabs::removeReportTab(const QString &title)
{
    if (!m_wnd.m_reportTabs)
        return;
    if (title.startsWith(QLatin1String("EV"), Qt::CaseInsensitive)) {
        resetEvReports();
    } else {
        int found = -1;
        for (int i = 0; i < m_wnd.m_reportTabs->count() && found < 0; ++i)
            if (ReportTabTitle(m_wnd.m_reportTabs, i) == title)
                found = i;
        if (found >= 0) {
            QWidget *page = m_wnd.m_reportTabs->widget(found);
            if (title == kMeasurement) {
                if (m_wnd.m_meas->btnMeasClrStatic) {
                    m_wnd.m_meas->btnMeasClrStatic->hide();
                    m_wnd.m_meas->btnMeasClrData->hide();
                    m_wnd.m_meas->btnMeasEditData->hide();
                }
                pMeasRptView = nullptr;
            } else if (title.startsWith(QLatin1String("FFT")) && pFFTReport == page) {
                pFFTReport = nullptr;
            }
            if (QWidget *current = m_wnd.m_reportTabs->currentWidget()) {
                const QSize size = current->size();
                m_wnd.layoutFFTScreen(size);
                emit m_wnd.sigResizeMeasUi();
                emit m_wnd.sigRepaintRequire();
            }
            m_wnd.m_reportTabs->removeTab(found);
            delete page;
        }
    }
    m_wnd.m_reportTabs->setVisible(m_wnd.m_reportTabs->count() > 0);
}

void WfmReportTabs::clearModifiedTabSuffix()
{
    for (int i = 0; i < m_wnd.m_reportTabs->count(); ++i) {
        const QString t = m_wnd.m_reportTabs->tabText(i);
        if (t == QLatin1String("Overview") + kModifiedSuffix || t == QLatin1String("Detail") + kModifiedSuffix)
            m_wnd.m_reportTabs->setTabText(i, WithoutSuffix(t));
    }
}

void WfmReportTabs::onFFTSetReport(const QString &strRptTitle) { showReport(strRptTitle, nullptr, 0, 0, nullptr); }

void WfmReportTabs::onFFTRemoveReport(const QString &strRptTitle) { removeReportTab(strRptTitle); }

void WfmReportTabs::on_ReportTabSelectChanged(int index)
{
    if (index >= 0 && ReportTabTitle(m_wnd.m_reportTabs, index).compare(kMeasurement, Qt::CaseInsensitive) == 0) {
        m_wnd.on_MeasBtnShow(true);
    } else if (m_wnd.m_meas->btnMeasClrStatic) {
        m_wnd.m_meas->btnMeasClrStatic->hide();
        m_wnd.m_meas->btnMeasClrData->hide();
        m_wnd.m_meas->btnMeasEditData->hide();
    }
}
