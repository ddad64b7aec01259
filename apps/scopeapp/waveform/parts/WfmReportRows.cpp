// Around the report tabs of a waveform window: the decode tabs built from the decode handlers of
// each analysis, what a click and a double click on a report row do, the EV tables of a project
// file restored in two stages and the block they are kept in, and the accessors the main window
// and the remote commands read the reports through.
#include "apps/scopeapp/waveform/parts/WfmReportTabs.h"
#include "apps/scopeapp/waveform/parts/WfmMeasPanel.h"
#include "apps/scopeapp/waveform/WfmHighlights.h"

#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "apps/scopeapp/reports/ReportTabTitles.h"
#include "common/stream/jXDataStream.h"
#include "core/decode/LaDecodeReport.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>

#include <memory>

namespace {

// Ties the report tabs to the data behind them: decode handlers become tabs, and clicks on rows
// become a zoom, highlights, a tab change or a signal. Decode tabs are found by title and numbered
// among themselves, while EV detail tables are found by their place in a list that follows the
// overview's rows. Clicks, the saved block and the accessors all rely on that numbering. A
// project's tables return in two calls of loadReportTables: one reads the block into a store, the
// next builds the tabs from it.
constexpr uint8_t kReportOff = 0x10; // decode entry flag: no report tab
constexpr int kDecodeTimeRole = Qt::UserRole + 2;  // 258
constexpr int kHighlightCountRole = Qt::UserRole + 10;
constexpr int kHighlightRole = Qt::UserRole + 11;

// The EV tables of a project between the file's reading and the window's building of them,
// kept once for the whole program: the reader runs first, then the main window builds.
struct HeldReportTables
{
    QByteArray overview;
    QList<QByteArray> details;
};
HeldReportTables &Held()
{
    // Created at the first call and shared by all windows, so tables read through one window can
    // be built by another.
    static HeldReportTables held;
    return held;
}

// A name that fills its field has no zero byte at the end; qstrnlen stops at size, so nothing past
// the field is read.
QString Latin1Name(const char *text, size_t size) { return QString::fromLatin1(text, int(qstrnlen(text, size))); }

} // namespace

void WfmReportTabs::removeDecodeReportTabs()
{
    QStringList texts;
    // The titles are collected first because a removal shifts the tabs after it, and a loop
    // removing by index would skip some.
    for (int i = 0; i < m_wnd.m_reportTabs->count(); ++i)
        texts << ReportTabTitle(m_wnd.m_reportTabs, i);
    for (const QString &t : texts)
        if (isDecodeTabText(t))
            removeReportTab(t);
}

void WfmReportTabs::updateDecodeTabs(const QList<dso::LaDecodeHandler *> &handlers)
{
    const CtrlPanelParam settings = m_wnd.ctrlParam();
    // Widgets may be touched only on their own thread. A call from another thread builds no tabs,
    // but the handlers are still stored at the end.
    if (!settings.listBus.isEmpty() && QThread::currentThread() == m_wnd.thread()) {
        for (dso::LaDecodeHandler *h : handlers) {
            if (!h)
                continue;
            const QString name = h->GetDecodeRptName();
            for (const _BUS_DECODE_CFG &bus : settings.listBus) {
                // An entry that is switched off or has another name does not end the search, so a
                // later entry of the same name can still open the tab. The first match ends it,
                // which gives a handler one showReport call at most.
                if ((bus.byRowFlags & kReportOff) || Latin1Name(bus.szDecodeName, sizeof bus.szDecodeName) != name)
                    continue;
                const int32_t *widths = h->GetDecodeTableSize();
                showReport(name, h->GetDecodeTable(), 1, 0, widths);
                break;
            }
        }
    }
    m_wnd.setDecodeHandlers(handlers);
}

void WfmReportTabs::on_RptTableClicked(int iRptType, const QModelIndex &index)
{
    // Only reports of type 2 drive the edit button; an invalid index disables it.
    if (iRptType == 2 && m_wnd.m_meas->btnMeasEditData)
        m_wnd.m_meas->btnMeasEditData->setEnabled(index.isValid());
}

void WfmReportTabs::on_RptTableDbClicked(int iRptType, const QModelIndex &index)
{
    switch (iRptType) {
    case 1: {
        bool zoom = false;
        double from = 0, to = 0;
        {
            // The lock covers the reading of the waveform only; its scope closes before the zoom,
            // which needs the data lock itself.
            WfmLock::Holder hold(m_wnd.m_model.m_dataLock);
            bool ok = false;
            const qlonglong t = index.data(kDecodeTimeRole).toLongLong(&ok);
            if (ok && m_wnd.m_model.m_wave.dataPresent && m_wnd.m_model.m_wave.analogSampleRate > 0) {
                // The length of one sample in picoseconds, 4000 at 250 MS/s. A rate above 1e12
                // gives 0, which the check below keeps from becoming a divisor.
                const int64_t p = int64_t(1e12 / double(m_wnd.m_model.m_wave.analogSampleRate));
                const double d = double(m_wnd.ctrlParam().i64TimeDiv);
                if (p > 0) {
                    // Five divisions centred on the row's time, turned into sample positions. At
                    // 4000 a sample, a row at 1000000 with a division of 100000 gives 187.5 to
                    // 312.5.
                    from = (double(t) - 2.5 * d) / double(p);
                    to = (double(t) + 2.5 * d) / double(p);
                    zoom = true;
                }
            }
        }
        if (zoom) {
            emit m_wnd.sigRepaintRequire();
            m_wnd.zoomToTimeRange(from, to, true);
        }
        break;
    }
    case 2: {
        const QVariant blob = index.data(kHighlightRole);
        // A row that carries no highlight bytes leaves the current highlights as they are.
        if (!blob.canConvert<QByteArray>())
            break;
        m_wnd.setHighlights(WfmHighlightRecords(index.data(kHighlightCountRole), blob.toByteArray()));
        emit m_wnd.sigRepaintRequire();
        break;
    }
    case 4:
        // Row k of the overview belongs to detail tab k.
        selectDetailTab(index.row());
        break;
    case 5: {
        // Resolved in the table clicked: a modified table has rows of its own.
        auto *table = qobject_cast<JxRichTextTable *>(m_wnd.sender());
        int n = lstEvDetailTables.indexOf(table);
        if (n < 0)
            n = lstEvDetailModTables.indexOf(table);
        if (n < 0 && pEvDetailTabs) {
            // When the sender is in neither list, the detail tab in front stands in for it.
            n = pEvDetailTabs->currentIndex();
            table = detailTable(n);
        }
        if (!table)
            break;
        const EVRowValue v = table->rowValue(index.row());
        emit m_wnd.sigEVDetailReportClicked(n, index.row(), v.waveform, v.frame);
        break;
    }
    case 6:
        emit m_wnd.sigPSTestOverviewReportClicked(index.row() + 1);
        m_wnd.m_reportTabs->setCurrentIndex(2);
        break;
    case 8: {
        int shown = 0;
        {
            WfmLock::Holder hold(m_wnd.m_model.m_dataLock);
            // At -1 the number sent is the file count; otherwise it is the index counted from 1,
            // so 4 gives 5.
            shown = m_wnd.m_model.iWaveBufIdx == -1 ? m_wnd.waveBufferFileCount() : m_wnd.m_model.iWaveBufIdx + 1;
        }
        emit m_wnd.sigPSDetailReportClicked(index.row(), shown);
        break;
    }
    default:
        break;
    }
}

QByteArray WfmReportTabs::saveReportTables() const
{
    QByteArray bytes;
    jXDataStream out(&bytes, QIODevice::WriteOnly);
    // An EV project saved before any overview report was shown: a block of no rows and an empty
    // overview, which the project's load takes as "no tables" rather than refusing it.
    if (!pEvOverviewTable) {
        out << qint32(1) << QByteArray();
        out.finish();
        return bytes;
    }
    // The count includes the overview: three rows give n = 4, then the overview and three detail
    // entries. Entry k must stay with overview row k, because the loader takes the table's name
    // from that row; this is why tables without content still get an entry.
    const int n = pEvOverviewTable->tableModel()->rowCount() + 1;
    out << qint32(n);
    out << pEvOverviewTable->saveToByteArray();
    // A parameter whose detail table was never shown keeps an empty entry.
    for (int k = 0; k < n - 1; ++k)
        out << (k < lstEvDetailTables.size() ? lstEvDetailTables[k]->saveToByteArray() : QByteArray());
    out.finish();
    return bytes;
}

// With stage true the block is only parsed into the store, and no widget is touched. With stage
// false the tabs are built from the store, and bytes is not looked at. The result tells whether
// everything was read or loaded whole.
bool WfmReportTabs::loadReportTables(const QByteArray &bytes, bool stage)
{
    HeldReportTables &held = Held();
    if (stage) {
        // The block comes from a project file: N is held against the bytes left before the
        // arrays are read, and a block that does not read whole is dropped.
        jXDataStream in(const_cast<QByteArray *>(&bytes), QIODevice::ReadOnly);
        qint32 n = 0;
        in >> n;
        QByteArray overview;
        in >> overview;
        // A detail entry is reckoned at 4 bytes or more, against the size of the whole block. With
        // 100 bytes n may be 26, as 25 * 4 = 100, but not 27. The 64-bit product cannot overflow,
        // and a huge n is refused before the loop starts.
        if (in.status() != jXDataStream::Ok || n < 1 || qint64(n - 1) * 4 > bytes.size()) {
            held = HeldReportTables();
            return false;
        }
        // Entries gather in a local list, so a block that breaks off halfway leaves none of them
        // in the store, which is emptied as well.
        QList<QByteArray> details;
        for (int k = 0; k < n - 1; ++k) {
            QByteArray d;
            in >> d;
            if (in.status() != jXDataStream::Ok) {
                held = HeldReportTables();
                return false;
            }
            details << d;
        }
        held.overview = overview;
        held.details << details;
        return true;
    }
    bool whole = true;
    {
        // The report is opened with an empty model, and the saved content goes into its table
        // afterwards.
        auto empty = std::make_unique<QStandardItemModel>();
        showReport(QStringLiteral("EVOverview"), empty.get(), 4, 0, nullptr);
    }
    // An empty overview is what saveReportTables writes when it had no table, so it does not count
    // as a failure.
    if (pEvOverviewTable && !held.overview.isEmpty())
        whole = pEvOverviewTable->loadFromByteArray(held.overview) && whole;
    held.overview.clear();
    for (int k = 0; k < held.details.size(); ++k) {
        // An empty entry opens no tab, but k still advances and the later entries keep their rows.
        if (held.details[k].isEmpty())
            continue;
        QString name;
        // The name is the first cell of overview row k, so the overview has to be loaded before
        // the details.
        if (pEvOverviewTable)
            name = pEvOverviewTable->tableModel()->data(pEvOverviewTable->tableModel()->index(k, 0)).toString();
        auto empty = std::make_unique<QStandardItemModel>();
        showReport(QStringLiteral("EVDetail-%1").arg(name), empty.get(), 5, k, nullptr);
        // The load stands to the left of whole, so an earlier failure does not keep this table
        // from loading.
        if (JxRichTextTable *t = detailTable(k))
            whole = t->loadFromByteArray(held.details[k]) && whole;
    }
    // The store is used up: a second build would find no details to open.
    held.details.clear();
    return whole;
}

// ---- Accessors.

int WfmReportTabs::currentReportTab() const { return m_wnd.m_reportTabs->currentIndex(); }

int WfmReportTabs::decodeReportCount() const
{
    int n = 0;
    for (int i = 0; i < m_wnd.m_reportTabs->count(); ++i)
        n += isDecodeTabText(ReportTabTitle(m_wnd.m_reportTabs, i)) ? 1 : 0;
    return n;
}

// n counts decode tabs only: with one other tab in front, n = 1 is the third tab. A value of -1
// asks for the first decode tab. The result is the view's own model, or null if there is no such
// tab or its page is not an item view.
QAbstractItemModel *WfmReportTabs::findReportModel(int n) const
{
    int seen = 0;
    for (int i = 0; i < m_wnd.m_reportTabs->count(); ++i) {
        if (!isDecodeTabText(ReportTabTitle(m_wnd.m_reportTabs, i)))
            continue;
        if (n == -1 || seen == n) {
            auto *view = qobject_cast<QAbstractItemView *>(m_wnd.m_reportTabs->widget(i));
            return view ? view->model() : nullptr;
        }
        ++seen;
    }
    return nullptr;
}

// Counts as findReportModel does, but -1 has no special meaning here: without a match the
// selection stays.
void WfmReportTabs::selectDecodeReport(int n)
{
    int seen = 0;
    for (int i = 0; i < m_wnd.m_reportTabs->count(); ++i) {
        if (!isDecodeTabText(ReportTabTitle(m_wnd.m_reportTabs, i)))
            continue;
        if (seen++ == n) {
            m_wnd.m_reportTabs->setCurrentIndex(i);
            return;
        }
    }
}

// Without plainText the caller gets the table's own model, so a change made through it reaches the
// table.
QAbstractItemModel *WfmReportTabs::overviewReportModel(bool plainText) const
{
    if (!pEvOverviewTable)
        return nullptr;
    return plainText ? CloneItemModel(pEvOverviewTable->tableModel()) : pEvOverviewTable->tableModel();
}

QAbstractItemModel *WfmReportTabs::modOverviewReportModel() const
{
    return pEvOverviewModTable ? pEvOverviewModTable->tableModel() : nullptr;
}

int WfmReportTabs::detailTableCount() const { return lstEvDetailTables.size(); }

// Checks the range for the detail accessors below, which test for null instead of checking n
// themselves.
JxRichTextTable *WfmReportTabs::detailTable(int n) const { return n >= 0 && n < lstEvDetailTables.size() ? lstEvDetailTables[n] : nullptr; }

void WfmReportTabs::showEvDetailRow(int iItemIdx, int iRowIdx, const QList<const EVParamRecord *> &records)
{
    if (!pEvDetailDlg)
        return;
    // The dialog gets the first five columns at most; a narrower table gives fewer.
    constexpr int kPairs = 5;
    QString name;
    if (pEvOverviewTable) {
        const QAbstractItemModel *m = pEvOverviewTable->tableModel();
        if (m && iItemIdx >= 0 && iItemIdx < m->rowCount())
            name = m->data(m->index(iItemIdx, 0)).toString();
    }
    QStringList headers, cells;
    if (const JxRichTextTable *t = detailTable(iItemIdx)) {
        const QAbstractItemModel *m = t->tableModel();
        for (int c = 0; m && c < kPairs && c < m->columnCount(); ++c) {
            headers << m->headerData(c, Qt::Horizontal).toString();
            // A row outside the table still adds an empty cell, so headers and cells stay equal in
            // number.
            cells << (iRowIdx >= 0 && iRowIdx < m->rowCount() ? m->data(m->index(iRowIdx, c)).toString() : QString());
        }
    }
    // A window without a waveform shows times at the instrument's top rate.
    int64_t rate = 250000000;
    {
        // Only the rate is read under the lock; the dialog is shown and filled after its release.
        WfmLock::Holder hold(m_wnd.m_model.m_dataLock);
        if (m_wnd.m_model.m_wave.dataPresent && m_wnd.m_model.m_wave.analogSampleRate > 0)
            rate = int64_t(m_wnd.m_model.m_wave.analogSampleRate);
    }
    if (pEvDetailDlg->isHidden())
        pEvDetailDlg->show();
    pEvDetailDlg->setDetailData(name, headers, cells, kPairs, records, rate);
}

JxRichTextTable *WfmReportTabs::modDetailTable(int n) const
{
    return n >= 0 && n < lstEvDetailModTables.size() ? lstEvDetailModTables[n] : nullptr;
}

QAbstractItemModel *WfmReportTabs::reportModel(int n) const
{
    JxRichTextTable *t = detailTable(n);
    return t ? t->tableModel() : nullptr;
}

QAbstractItemModel *WfmReportTabs::detailReportModel(int n, bool plainText) const
{
    JxRichTextTable *t = detailTable(n);
    if (!t)
        return nullptr;
    return plainText ? CloneItemModel(t->tableModel()) : t->tableModel();
}

QString WfmReportTabs::detailTabName(int n) const
{
    if (!pEvDetailTabs || n < 0 || n >= pEvDetailTabs->count())
        return QString();
    // The title can sit in a label placed as the tab's left button, so that label is asked before
    // the tab's own text.
    if (auto *label = qobject_cast<QLabel *>(pEvDetailTabs->tabBar()->tabButton(n, QTabBar::LeftSide)))
        return label->text();
    return pEvDetailTabs->tabText(n);
}

int WfmReportTabs::currentDetailTab() const { return pEvDetailTabs ? pEvDetailTabs->currentIndex() : -1; }

void WfmReportTabs::selectDetailTab(int n)
{
    // The detail tables are on the second main tab, which comes to the front even when n matches
    // no detail tab.
    if (m_wnd.m_reportTabs->count() > 1)
        m_wnd.m_reportTabs->setCurrentIndex(1);
    if (pEvDetailTabs && n >= 0 && n < pEvDetailTabs->count())
        pEvDetailTabs->setCurrentIndex(n);
}

EVRowValue WfmReportTabs::detailRowValue(int n, int row) const
{
    JxRichTextTable *t = detailTable(n);
    return t ? t->rowValue(row) : EVRowValue();
}

// The row is checked before the table is asked, so 0 can mean an unknown table or row as well as a
// count of zero.
int WfmReportTabs::detailRowRefCount(int n, int row) const
{
    JxRichTextTable *t = detailTable(n);
    if (!t || row < 0 || row >= t->tableModel()->rowCount())
        return 0;
    return t->rowValue(row).count;
}

int WfmReportTabs::findDetailRow(int n, int acquisition, int frame) const
{
    JxRichTextTable *t = detailTable(n);
    return t ? t->findRow(acquisition, frame) : -1;
}

QList<int> WfmReportTabs::detailFailRows(int n) const
{
    JxRichTextTable *t = detailTable(n);
    return t ? t->failRows() : QList<int>();
}

QList<int> WfmReportTabs::detailPassRows(int n) const
{
    JxRichTextTable *t = detailTable(n);
    return t ? t->passRows() : QList<int>();
}

int WfmReportTabs::modDetailTableCount() const { return lstEvDetailModTables.size(); }

QAbstractItemModel *WfmReportTabs::modDetailReportModel(int n) const
{
    JxRichTextTable *t = modDetailTable(n);
    return t ? t->tableModel() : nullptr;
}

// A result of -1 tells the caller that there is no modified table n.
int WfmReportTabs::modDetailRowFrame(int n, int row) const
{
    JxRichTextTable *t = modDetailTable(n);
    return t ? t->rowValue(row).frame : -1;
}

int WfmReportTabs::modDetailRowWave(int n, int row) const
{
    JxRichTextTable *t = modDetailTable(n);
    return t ? t->rowValue(row).waveform : -1;
}

void WfmReportTabs::clearEvOverviewTable()
{
    if (pEvOverviewTable)
        pEvOverviewTable->clear();
}

// The tables are emptied in place and stay in the list, so a number still reaches the same table
// afterwards.
void WfmReportTabs::clearEvDetailTables()
{
    for (JxRichTextTable *t : lstEvDetailTables)
        if (t)
            t->clear();
}

void WfmReportTabs::clearEvOverviewModTable()
{
    if (pEvOverviewModTable)
        pEvOverviewModTable->clear();
}

// The modified tables have a list of their own, so this leaves the rows of the other detail tables
// alone.
void WfmReportTabs::clearEvDetailModTables()
{
    for (JxRichTextTable *t : lstEvDetailModTables)
        if (t)
            t->clear();
}
