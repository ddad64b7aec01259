// Around the EV detail tables of a waveform window: the navigation bar that steps through the
// FAIL or PASS rows of the shown detail table, the display of exclusion marks on detail rows,
// the context menu of every EV table and the CSV export, which leaves out excluded rows.
#include "apps/scopeapp/waveform/parts/WfmEvNav.h"
#include "apps/scopeapp/waveform/parts/WfmReportTabs.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "core/seams/ModalDialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace {

// Steps through the detail rows whose last cell reads Fail or Pass, shows where the current row
// stands among them, and marks or exports rows. The table's current row is the only cursor:
// stepping and jumping move it, and the counter is worked out from it afresh. iEvNavKind, 1 for
// FAIL and otherwise PASS, picks the rows that count, so a change of it must be followed by a
// refresh of the button and the counter. Exclusion shows in two places, the model's mark list and
// the strike-out font of a row, and the export heeds both.
const char kNavStyle[] =
    "QPushButton#navArrow {  min-width: 18px; padding: 1px 5px; border: 1px solid #9aa0a6;  border-radius: 3px; "
    "font-weight: bold; background: #f5f6f7;}QPushButton#navArrow:hover   { background: #e3f0ff; border-color: "
    "#5b9bd5; }QPushButton#navArrow:pressed { background: #cfe2ff; }QPushButton#navKindFail {  min-width: 52px; "
    "padding: 1px 8px; color: #000; font-weight: bold;  border: 1px solid #962d22; border-radius: 3px; background: "
    "#e74c3c;}QPushButton#navKindFail:hover { background: #ec6759; }QPushButton#navKindPass {  min-width: 52px; "
    "padding: 1px 8px; color: #000; font-weight: bold;  border: 1px solid #1e8449; border-radius: 3px; background: "
    "#2ecc71;}QPushButton#navKindPass:hover { background: #4cd884; }QLabel#navTotal { color: #333; padding-right: "
    "2px; }QLineEdit#navPos{ border: 1px solid #9aa0a6; border-radius: 3px;                  padding: 1px 3px; "
    "font-weight: bold; }";

// Whether the row's result (last cell, tags and white space taken off) is of the kind.
bool IsEvRowOfKind(const QAbstractItemModel *model, int row, bool fail)
{
    if (!model || model->columnCount() == 0)
        return false;
    QString text = model->data(model->index(row, model->columnCount() - 1)).toString();
    // Static, because the test runs for row after row on each step and recount, and compiling the
    // pattern every time would be costly.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    text.remove(tags);
    text = text.trimmed();
    // The whole text must match, in any case: a bold "FAIL" followed by a blank counts as Fail,
    // while "Fail (2)" is of neither kind.
    return text.compare(fail ? QLatin1String("Fail") : QLatin1String("Pass"), Qt::CaseInsensitive) == 0;
}

// Takes off the subscript tags that a tab name may hold but a file name must not, and keeps the
// text between them. Other tags stay.
QString StripSubTags(QString text)
{
    text.remove(QStringLiteral("<sub>"));
    text.remove(QStringLiteral("</sub>"));
    return text;
}

// The warning triangle of a partly excluded row, drawn once for the whole program.
const QIcon &WarningIcon()
{
    // Built on first use and not at program start, since a QPixmap needs a running
    // QGuiApplication.
    static const QIcon icon = [] {
        QPixmap pixmap(14, 14);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.moveTo(7, 1);
        path.lineTo(13, 13);
        path.lineTo(1, 13);
        path.closeSubpath();
        painter.setPen(QColor(150, 0, 0));
        painter.setBrush(QColor(220, 0, 0));
        painter.drawPath(path);
        // The painter must let go of the pixmap before the icon takes it.
        painter.end();
        return QIcon(pixmap);
    }();
    return icon;
}

// The object name ties a button to its rule in kNavStyle, so it has to match a name used there.
// Without a focus policy, a click leaves the keyboard focus where it was.
QPushButton *NavButton(const QString &name, const QString &text, const QString &tip, const QFont &font, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setFont(font);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedHeight(20);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

WfmEvNav::WfmEvNav(WfmSubWnd &window) : WfmPart(window) {}

// Numbers the buttons from left to right as 0, 1 and 2; another number gives null.
QPushButton *WfmEvNav::evNavButton(int which) const
{
    return which == 0 ? btnEvNavPrev : which == 1 ? btnEvNavKind : which == 2 ? btnEvNavNext : nullptr;
}

void WfmEvNav::buildEvNavBar()
{
    // The bar is built once. A second pass would make a second bar, so later calls end here.
    if (wdEvNav)
        return;
    const QFont font2 = UserFont(2);
    wdEvNav = new QWidget(&m_wnd);
    auto *layout = new QHBoxLayout(wdEvNav);
    layout->setContentsMargins(4, 1, 6, 1);
    layout->setSpacing(3);
    btnEvNavPrev = NavButton(QStringLiteral("navArrow"), WfmSubWnd::tr("<"), WfmSubWnd::tr("Previous row of the active kind"), font2, wdEvNav);
    btnEvNavKind = NavButton(QStringLiteral("navKindFail"), WfmSubWnd::tr("FAIL"), WfmSubWnd::tr("Click to switch between FAIL and PASS"), font2,
                             wdEvNav);
    btnEvNavNext = NavButton(QStringLiteral("navArrow"), WfmSubWnd::tr(">"), WfmSubWnd::tr("Next row of the active kind"), font2, wdEvNav);
    auto *line = new QFrame(wdEvNav);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(18);
    edEvNavPos = new QLineEdit(wdEvNav);
    edEvNavPos->setObjectName(QStringLiteral("navPos"));
    // With a validator set, QLineEdit holds back returnPressed until the text is acceptable, so
    // Enter on an empty field or on 0 starts no jump.
    edEvNavPos->setValidator(new QIntValidator(1, 1000000, edEvNavPos));
    edEvNavPos->setFixedWidth(44);
    edEvNavPos->setFixedHeight(20);
    edEvNavPos->setAlignment(Qt::AlignCenter);
    edEvNavPos->setFont(font2);
    edEvNavPos->setToolTip(WfmSubWnd::tr("Type a number and press Enter to jump to the Nth match"));
    lbEvNavTotal = new QLabel(WfmSubWnd::tr("/ 0"), wdEvNav);
    lbEvNavTotal->setObjectName(QStringLiteral("navTotal"));
    lbEvNavTotal->setFont(font2);
    for (QWidget *w : std::initializer_list<QWidget *>{btnEvNavPrev, btnEvNavKind, btnEvNavNext, line, edEvNavPos,
                                                       lbEvNavTotal})
        layout->addWidget(w);
    wdEvNav->setStyleSheet(QLatin1String(kNavStyle));
    // The button was made as FAIL; this brings its text and colour in line with iEvNavKind,
    // whatever that says by now.
    updateEvNavKindButton();
    // The window is the context object, so these connections end with it. The lambdas hold this
    // part's pointer, so the part must live as long as the buttons can be clicked.
    QObject::connect(btnEvNavPrev, &QPushButton::clicked, &m_wnd, [this] { onEVNavPrev(); });
    QObject::connect(btnEvNavNext, &QPushButton::clicked, &m_wnd, [this] { onEVNavNext(); });
    QObject::connect(btnEvNavKind, &QPushButton::clicked, &m_wnd, [this] { onEVNavToggleKind(); });
    QObject::connect(edEvNavPos, &QLineEdit::returnPressed, &m_wnd, [this] { onEVNavJump(); });
}

void WfmEvNav::updateEvNavKindButton()
{
    // Lets the kind be switched before the bar exists.
    if (!btnEvNavKind)
        return;
    const bool fail = iEvNavKind == 1;
    btnEvNavKind->setText(fail ? WfmSubWnd::tr("FAIL") : WfmSubWnd::tr("PASS"));
    btnEvNavKind->setObjectName(fail ? QStringLiteral("navKindFail") : QStringLiteral("navKindPass"));
    // The style sheet picks its rule by object name: applied again for the new one.
    btnEvNavKind->style()->unpolish(btnEvNavKind);
    btnEvNavKind->style()->polish(btnEvNavKind);
}

// Uses the tab index as an index into lstEvDetailTables, so tabs and list must be kept in the same
// order. Gives null when there are no tabs, no tab is current or the list has no table for it;
// callers test for that.
JxRichTextTable *WfmEvNav::currentEvDetailTable() const
{
    if (!m_wnd.m_reports->pEvDetailTabs)
        return nullptr;
    const int i = m_wnd.m_reports->pEvDetailTabs->currentIndex();
    return i >= 0 && i < m_wnd.m_reports->lstEvDetailTables.size() ? m_wnd.m_reports->lstEvDetailTables[i] : nullptr;
}

// Selects the nearest row of the active kind in one direction. There is no wrap-around: when no
// match is left on that side, the selection stays where it is.
void WfmEvNav::evNavStep(bool next)
{
    JxRichTextTable *table = currentEvDetailTable();
    QAbstractItemModel *model = table ? table->model() : nullptr;
    if (!model || model->rowCount() < 1)
        return;
    const bool fail = iEvNavKind == 1;
    const int rows = model->rowCount();
    // -1 means no current row. In a table of 10 rows the search then starts at row 0 going forward
    // and at row 9 going back; from row 4 it starts at 5 or 3. The current row itself need not be
    // of the active kind.
    const int c = table->currentIndex().isValid() ? table->currentIndex().row() : -1;
    int found = -1;
    if (next) {
        for (int r = c + 1; r < rows && found < 0; ++r)
            if (IsEvRowOfKind(model, r, fail))
                found = r;
    } else {
        for (int r = c == -1 ? rows - 1 : c - 1; r >= 0 && found < 0; --r)
            if (IsEvRowOfKind(model, r, fail))
                found = r;
    }
    if (found >= 0) {
        table->selectRow(found);
        table->scrollTo(model->index(found, 0), QAbstractItemView::PositionAtCenter);
    }
    // Has to follow the selection, because the counter reads the table's current row.
    updateEvNavCounter();
}

void WfmEvNav::onEVNavPrev() { evNavStep(false); }
void WfmEvNav::onEVNavNext() { evNavStep(true); }

// The selected row stays as it is. If it was a match for the old kind it can't be one for the new,
// so the position field goes blank while the total changes to that of the new kind.
void WfmEvNav::onEVNavToggleKind()
{
    iEvNavKind = iEvNavKind == 1 ? 0 : 1;
    updateEvNavKindButton();
    updateEvNavCounter();
}

void WfmEvNav::onEVNavJump()
{
    if (!edEvNavPos)
        return;
    bool ok = false;
    const int n = edEvNavPos->text().toInt(&ok, 10);
    JxRichTextTable *table = currentEvDetailTable();
    QAbstractItemModel *model = table ? table->model() : nullptr;
    if (!ok || n < 1 || !model)
        return;
    const bool fail = iEvNavKind == 1;
    int seen = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        // The count rises only for rows of the kind, because the first test cuts the second one
        // off. With rows Fail, Pass, Fail, kind FAIL and n = 2, row 0 makes seen 1, row 1 is
        // passed over, and row 2 makes it 2 and is selected.
        if (!IsEvRowOfKind(model, r, fail) || ++seen != n)
            continue;
        table->selectRow(r);
        table->scrollTo(model->index(r, 0), QAbstractItemView::PositionAtCenter);
        break;
    }
    // If n is larger than the number of matches nothing is selected, and this replaces the typed
    // number with the real position.
    updateEvNavCounter();
}

void WfmEvNav::onEVDetailSubTabChanged(int iIdx)
{
    Q_UNUSED(iIdx);
    // The counter asks the tab widget for its current tab, so this must run after the switch and
    // needs no index.
    updateEvNavCounter();
}

// Counts the whole model anew each time and stores no result outside the widgets. Code that
// changes the rows, the selection or the kind therefore has to call it.
void WfmEvNav::updateEvNavCounter()
{
    if (!edEvNavPos || !lbEvNavTotal)
        return;
    JxRichTextTable *table = currentEvDetailTable();
    QAbstractItemModel *model = table ? table->model() : nullptr;
    if (!model) {
        edEvNavPos->clear();
        lbEvNavTotal->setText(WfmSubWnd::tr("/ %1").arg(0));
        return;
    }
    const bool fail = iEvNavKind == 1;
    const QModelIndex current = table->currentIndex();
    int total = 0, pos = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (!IsEvRowOfKind(model, r, fail))
            continue;
        ++total;
        // Takes the running total at the current row. With matches in rows 1, 4 and 6 and row 4
        // current, the field shows 2 and the label "/ 3"; with row 5 current, pos stays 0 and the
        // field is left empty.
        if (current.isValid() && current.row() == r)
            pos = total;
    }
    edEvNavPos->setText(pos > 0 ? QString::number(pos) : QString());
    lbEvNavTotal->setText(WfmSubWnd::tr("/ %1").arg(total));
}

// May be called again for the same table: the unique connection keeps one click from opening the
// menu twice. Qt can check this only for a member function, so the slot must not become a lambda.
void WfmEvNav::enableEvReportMenu(JxRichTextTable *table)
{
    if (!table)
        return;
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(table, &QWidget::customContextMenuRequested, &m_wnd, &WfmSubWnd::OnEVReportContextMenuRequested,
            Qt::UniqueConnection);
}

// Changes the look of a row and not the mark list. State 2 strikes the row out in red, state 1
// puts the warning triangle in the first cell, and any other state restores the plain look. The
// strike-out is more than decoration, as isDetailRowExcluded reads it back.
void WfmEvNav::setDetailRowMarkState(int detailIdx, int row, int state)
{
    JxRichTextTable *table = m_wnd.detailTable(detailIdx);
    if (!table)
        return;
    QStandardItemModel *model = table->tableModel();
    if (row < 0 || row >= model->rowCount())
        return;
    const int cols = model->columnCount();
    for (int c = 0; c < cols; ++c) {
        QStandardItem *item = model->item(row, c);
        // A cell that was never filled has no item to carry the font, so it gets an empty one,
        // which the model then owns.
        if (!item) {
            item = new QStandardItem;
            model->setItem(row, c, item);
        }
        // Starts from the table's font, so a font the cell had of its own is replaced and a
        // strike-out is cleared as well as set.
        QFont font = table->font();
        font.setStrikeOut(state == 2);
        item->setFont(font);
        // The last cell holds the result and keeps its own colour.
        if (c != cols - 1)
            item->setForeground(state == 2 ? QColor(255, 0, 0) : QColor(0, 0, 0));
        // The empty icon takes away a triangle left by an earlier state.
        if (c == 0)
            item->setIcon(state == 1 ? WarningIcon() : QIcon());
    }
}

// A row is out when a mark covers it whole, when marks cover all its measurements, or when it is
// struck out.
bool WfmEvNav::isDetailRowExcluded(int detailIdx, int row, JxRichTextTable *table) const
{
    if (!table || detailIdx < 0 || row < 0)
        return false;
    const EVRowValue v = table->rowValue(row);
    const int count = v.count;
    int n = 0;
    for (const EVExclusionMark &m : m_wnd.m_model.lstExclusionMarks) {
        // Marks are matched by detail, waveform and frame and not by row number, so they still
        // find their row when the rows change places.
        if (m.iDetailIdx != detailIdx || m.iAcqIdx != v.waveform || m.iFrameIdx != v.frame)
            continue;
        if (m.iMeasIdx == -1)
            return true;
        // Marks on measurements outside 0 to count - 1 are ignored.
        if (m.iMeasIdx >= 0 && m.iMeasIdx < count)
            ++n;
    }
    // With count = 3, marks on measurements 0 and 2 give n = 2 and the row stays in; a further
    // mark on 1 takes it out. Since n counts marks, the list must not hold the same measurement
    // twice.
    if ((count <= 1 && n > 0) || (count > 0 && n >= count))
        return true;
    // Catches a row that is struck out though the list doesn't settle it. The first cell is
    // enough, as setDetailRowMarkState sets the font across the row; a cell without a font reads
    // as a default one, which isn't struck out.
    return table->tableModel()->data(table->tableModel()->index(row, 0), Qt::FontRole).value<QFont>().strikeOut();
}

// Only proposes a name for the file dialog. The table is recognised by its pointer, and one found
// nowhere gets the general name.
QString WfmEvNav::evReportCsvFileName(JxRichTextTable *table) const
{
    if (table && table == m_wnd.m_reports->pEvOverviewTable)
        return QStringLiteral("EV_Overview_Report.csv");
    if (table && table == m_wnd.m_reports->pEvOverviewModTable)
        return QStringLiteral("EV_Overview_Modified_Report.csv");
    int n = m_wnd.m_reports->lstEvDetailTables.indexOf(table);
    if (table && n >= 0) {
        const QString name = StripSubTags(m_wnd.detailTabName(n));
        // A third tab without a name gives "EV_Detail_Detail_3_Report.csv".
        return QStringLiteral("EV_Detail_%1_Report.csv").arg(name.isEmpty() ? QStringLiteral("Detail_%1").arg(n + 1) : name);
    }
    n = m_wnd.m_reports->lstEvDetailModTables.indexOf(table);
    if (table && n >= 0) {
        QString name;
        // The name is read from a label set as the tab's left button, not from the tab's text.
        // Without such a label it stays empty and the number stands in.
        if (m_wnd.m_reports->pEvDetailModTabs && n < m_wnd.m_reports->pEvDetailModTabs->count())
            if (auto *label = qobject_cast<QLabel *>(m_wnd.m_reports->pEvDetailModTabs->tabBar()->tabButton(n, QTabBar::LeftSide)))
                name = StripSubTags(label->text());
        return QStringLiteral("EV_Detail_%1_Modified_Report.csv")
            .arg(name.isEmpty() ? QStringLiteral("Detail_Modified_%1").arg(n + 1) : name);
    }
    return QStringLiteral("EV_Report.csv");
}

bool WfmEvNav::saveEvReportCsv(JxRichTextTable *table)
{
    // Tells a dismissed dialog from a failure, as both return false. Reset first, so that an
    // earlier cancel can't hide a later failure.
    fCsvCancelled = false;
    if (!table || !table->model())
        return false;
    QString path = modalDialogs().saveFileName(&m_wnd, WfmSubWnd::tr("Save EV Report to CSV"), evReportCsvFileName(table),
                                               WfmSubWnd::tr("CSV Files (*.csv)"));
    if (path.isEmpty()) {
        fCsvCancelled = true;
        return false;
    }
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        path += QLatin1String(".csv");
    std::unique_ptr<QStandardItemModel> plain(CloneItemModel(table->model()));
    if (!plain)
        return false;
    // Written aside and put in place whole: a failed write leaves no partial file and an older
    // file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A modified table shares its number with the original detail table, so both are filtered by
    // the same marks. The overview tables are in neither list, keep -1 and are written in full.
    int detail = m_wnd.m_reports->lstEvDetailTables.indexOf(table);
    if (detail < 0)
        detail = m_wnd.m_reports->lstEvDetailModTables.indexOf(table);
    int waveColumn = -1;
    QStringList header;
    for (int c = 0; c < plain->columnCount(); ++c) {
        const QString h = plain->headerData(c, Qt::Horizontal).toString();
        header << h;
        if (waveColumn < 0 && h.compare(QLatin1String("Waveform No."), Qt::CaseInsensitive) == 0)
            waveColumn = c;
    }
    // Every line must reach the file whole: a short write (a full disk) fails the export.
    auto put = [&file](const QString &line) {
        const QByteArray bytes = line.toLocal8Bit();
        return file.write(bytes) == bytes.size();
    };
    if (!put(header.join(QLatin1Char(',')) + QLatin1Char('\n'))) {
        file.cancelWriting();
        return false;
    }
    for (int r = 0; r < plain->rowCount(); ++r) {
        // r counts rows of the clone but is looked up in the table itself, so the clone must keep
        // the table's row order.
        if (detail >= 0 && isDetailRowExcluded(detail, r, table))
            continue;
        QStringList cells;
        for (int c = 0; c < plain->columnCount(); ++c) {
            QString text = plain->data(plain->index(r, c)).toString();
            // Quotes within a cell are doubled, as CSV asks, and this must happen before the cell
            // gets its outer quotes.
            text.replace(QLatin1Char('"'), QLatin1String("\"\""));
            // The Greek letter mu may be absent from the local 8-bit encoding used by put, so a
            // plain u is written for it.
            text.replace(QChar(0x03bc), QLatin1Char('u'));
            // A waveform number is written as a formula that yields text, such as ="12", so that a
            // spreadsheet doesn't convert it to a number.
            cells << (c == waveColumn ? QStringLiteral("=\"%1\"").arg(text) : QStringLiteral("\"%1\"").arg(text));
        }
        if (!put(cells.join(QLatin1Char(',')) + QLatin1Char('\n'))) {
            file.cancelWriting();
            return false;
        }
    }
    // Bytes that only reached the buffer count as written, so they are pushed out before the error
    // state is read.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void WfmEvNav::OnEVReportContextMenuRequested(const QPoint &pos)
{
    // The table is known only as the sender of the signal the window is handling; outside such a
    // slot call there is none, and nothing happens.
    auto *table = qobject_cast<JxRichTextTable *>(m_wnd.sender());
    if (!table)
        return;
    // -1 for the overview and modified tables, which get the save entry alone.
    const int d = m_wnd.m_reports->lstEvDetailTables.indexOf(table);
    const QModelIndex at = table->indexAt(pos);
    const int r = at.isValid() ? at.row() : -1;
    QMenu menu(&m_wnd);
    QAction *save = menu.addAction(WfmSubWnd::tr("Save to CSV..."));
    QAction *markAll = nullptr;
    QAction *unmarkAll = nullptr;
    // Filled only when a row of a detail table was hit. The two mark actions are made under the
    // same condition, so their branches below always find it filled.
    EVRowValue v;
    if (d >= 0 && r >= 0) {
        v = table->rowValue(r);
        bool whole = false;
        int m = 0;
        for (const EVExclusionMark &mark : m_wnd.m_model.lstExclusionMarks) {
            if (mark.iDetailIdx != d || mark.iAcqIdx != v.waveform || mark.iFrameIdx != v.frame)
                continue;
            if (mark.iMeasIdx == -1)
                whole = true;
            else
                ++m;
        }
        menu.addSeparator();
        markAll = menu.addAction(WfmSubWnd::tr("Mark all (%1) measurements to exclude").arg(v.count, 0, 10));
        // With 4 measurements, marks on 3 leave both entries enabled; marks on all 4, or one mark
        // on the whole row, leave only "Unmark all".
        markAll->setEnabled(!(whole || (v.count > 0 && m >= v.count)));
        unmarkAll = menu.addAction(WfmSubWnd::tr("Unmark all"));
        unmarkAll->setEnabled(whole || m > 0);
    }
    // A scroll area reports the position in its viewport's coordinates, so the viewport has to map
    // it; the table would put the menu off by the size of its headers.
    QAction *chosen = modalDialogs().execMenu(menu, table->viewport()->mapToGlobal(pos));
    // Beyond this test chosen isn't null, so it can't equal a mark action that was never made.
    if (!chosen)
        return;
    if (chosen == save) {
        // A cancelled file dialog is no failure: only a table or a file that could not be
        // written is reported.
        if (!saveEvReportCsv(table) && !fCsvCancelled)
            ShowJxMessageBox(WfmSubWnd::tr("Save EV Report"), WfmSubWnd::tr("Failed to save the report to CSV."), 2, WfmSubWnd::tr("OK"), QString(), &m_wnd);
    } else if (chosen == markAll) {
        // Only the look of the row is changed here. The mark list is left to the receivers of the
        // signal, whose last argument is true for marking and false for unmarking.
        setDetailRowMarkState(d, r, 2);
        emit m_wnd.sig_EVDetailBulkMarkChanged(d, r, v.waveform, v.frame, v.count, true);
    } else if (chosen == unmarkAll) {
        setDetailRowMarkState(d, r, 0);
        emit m_wnd.sig_EVDetailBulkMarkChanged(d, r, v.waveform, v.frame, v.count, false);
    }
}
