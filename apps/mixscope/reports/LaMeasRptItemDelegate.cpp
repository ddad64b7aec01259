/*
 * Edits a report cell through a combo box whose pick commits at once. The view calls createEditor,
 * then setEditorData, which opens the list; a change of index emits commitData, which brings the
 * view to setModelData, and then closeEditor.
 */
#include "apps/mixscope/reports/LaMeasRptItemDelegate.h"

#include "apps/mixscope/reports/LaMeasReport.h"

#include <QComboBox>

LaMeasRptItemDelegate::LaMeasRptItemDelegate(LaMeasReport *report, QObject *parent)
    : QStyledItemDelegate(parent), m_pReport(report)
{
}

QWidget *LaMeasRptItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *combo = new QComboBox(parent);
    for (const LaMeasReport::Choice &c : m_pReport->ChoicesFor(index.row(), index.column()))
        combo->addItem(c.icon, c.text, c.value);
    m_pReport->SetEditingCell(index.row(), index.column());
    return combo;
}

void LaMeasRptItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    const QVariant value = index.data(LaMeasReport::ValueRole);
    // Gives -1 when no choice holds the cell's value; the combo then shows no selection, and
    // setModelData writes nothing unless one is picked.
    const int at = combo->findData(value, Qt::UserRole, Qt::MatchExactly);
    combo->blockSignals(true);
    combo->setCurrentIndex(at);
    combo->blockSignals(false);
    // The view may call this again for an open editor; the unique connection keeps one pick from
    // committing twice.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LaMeasRptItemDelegate::on_ComboBoxIndexChanged, Qt::UniqueConnection);
    combo->showPopup();
}

void LaMeasRptItemDelegate::on_ComboBoxIndexChanged(int)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        return;
    emit commitData(combo);
    emit closeEditor(combo, QAbstractItemDelegate::NoHint);
}

void LaMeasRptItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    m_pReport->SetEditingCell(-1, -1);
    if (combo && combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(Qt::UserRole), Qt::EditRole);
}
