/*
 * Keeps the table and m_entries aligned by index: setEntries sorts its copy first and then builds
 * row i from entry i, so both handlers can turn a row number straight into an entry. Requests
 * leave as signals that carry whole entries, and the handlers change neither the list nor the
 * table. A cleared mark therefore stays visible until setEntries is called again.
 */
#include "apps/scopeapp/reports/JxEVMarkListPanel.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

JxEVMarkListPanel::JxEVMarkListPanel(QWidget *parent) : QWidget(parent)
{
    // Registers both signal argument types by name, so that they can also travel through queued
    // connections; the function statics do it once for all panels.
    static const int entryType = qRegisterMetaType<JxEVMarkListPanel::Entry>("JxEVMarkListPanel::Entry");
    static const int listType = qRegisterMetaType<QList<JxEVMarkListPanel::Entry>>("QList<JxEVMarkListPanel::Entry>");
    Q_UNUSED(entryType);
    Q_UNUSED(listType);
    setMinimumWidth(280);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    m_table = new QTableWidget(0, 2, this);
    m_table->setHorizontalHeaderLabels({tr("Metric"), tr("Waveform")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_table->setColumnWidth(1, 110);
    m_table->horizontalHeader()->setMinimumSectionSize(40);
    layout->addWidget(m_table, 1);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &JxEVMarkListPanel::on_TableDoubleClicked);
    // Key presses go to the table while it has the focus, so the panel has to watch them there.
    m_table->installEventFilter(this);
}

void JxEVMarkListPanel::setEntries(const QList<Entry> &entries)
{
    m_entries = entries;
    // "All" (-1) comes first within its frame; equal entries keep the order given.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        return std::tie(a.tab, a.waveform, a.frame, a.measurement) < std::tie(b.tab, b.waveform, b.frame, b.measurement);
    });
    m_table->setRowCount(m_entries.size());
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries[i];
        m_table->setItem(i, 0, new QTableWidgetItem(e.name));
        // Frame and measurement count from 0 but are shown from 1, while the waveform is shown as
        // stored: waveform 3, frame 0, measurement 1 reads "3-1-2", and measurement -1 reads
        // "3-1-All".
        const QString measurement = e.measurement == -1 ? tr("All") : QString::number(e.measurement + 1);
        auto *where = new QTableWidgetItem(QStringLiteral("%1-%2-%3").arg(e.waveform).arg(e.frame + 1).arg(measurement));
        where->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        m_table->setItem(i, 1, where);
    }
}

bool JxEVMarkListPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            QList<Entry> selected;
            for (const QModelIndex &row : m_table->selectionModel()->selectedRows())
                if (row.row() >= 0 && row.row() < m_entries.size())
                    selected << m_entries[row.row()];
            if (!selected.isEmpty())
                emit sig_ClearRequested(selected);
            // The key is consumed even with nothing selected, so the table does not handle it as
            // well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JxEVMarkListPanel::on_TableDoubleClicked(int iRow, int iCol)
{
    Q_UNUSED(iCol);
    if (iRow >= 0 && iRow < m_entries.size())
        emit sig_NavigateRequested(m_entries[iRow]);
}
